#pragma once
// The three panes of a document frame and what arranges them: the map on the left, the orders
// over the results on the right, in two splitters sized from the saved window arrangement; Tab
// cycling the panes; moving a divider from the keyboard; saving the arrangement.

#include "core/model/GameDocument.h"
#include "core/support/Profile.h"
#include "core/support/Settings.h"
#include "core/support/UserInterface.h"

class QSplitter;
class QWidget;

namespace marl::gui {

class OrdersView;
class DocumentFrame;
class TextView;
class MapView;

struct ThreePanes {
    QSplitter* outer = nullptr;  // map | right side
    QSplitter* inner = nullptr;  // orders over results
    MapView* map = nullptr;
    OrdersView* orders = nullptr;
    TextView* results = nullptr;
};

// Builds the splitters and the three views of `doc`.  The map pane starts `mapWidth` wide and
// the orders pane `orderHeight` high (zero or negative: the pane starts closed); the other panes
// take the rest and every later change of the frame's size.
ThreePanes buildThreePanes(GameDocument& doc, const WindowArrangement& arrangement);

// The pane that Tab moves the focus to from `focus`: orders to results, results to the map,
// anything else to the orders.
QWidget* nextPaneForTab(const ThreePanes& panes, const QWidget* focus);
// Tab without Ctrl (with or without Shift) cycles the panes of the frame and goes no further.
void installPaneTabCycling(DocumentFrame& frame, const ThreePanes& panes);

// Adjust Vertical Split / Adjust Horizontal Split: the divider follows the arrow keys, Enter or a
// click keeps it, Escape puts it back.
void startKeyboardSplit(QSplitter* splitter);
// True while a keyboard move of a divider is in progress.
bool keyboardSplitActive();

inline constexpr const char* kNotNormalSizeMessage = "The current window must be at normal size to save properties";

// Save Window Arrangement for the active frame: refused for a minimized frame, nothing for a
// single-view frame, else the pane and frame sizes are written.  Returns whether it wrote.
bool saveWindowArrangement(DocumentFrame* active, Profile& profile, UserInterface& ui);

// The arrangement to create a frame with: the application's profile, or the defaults.
WindowArrangement currentWindowArrangement();

}  // namespace marl::gui
