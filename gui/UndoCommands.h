#pragma once
// Edit > Undo and Edit > Redo on the active document's orders: the handlers, and the menu texts
// that name the step ("&Undo Move of Tobin Reed"), enabled only while there is a step.
#include <functional>

namespace marl {
class GameDocument;
}

namespace marl::gui {

class MainWindow;

// Connects Undo and Redo (Ctrl+Y and Ctrl+Shift+Z) through `handle`, the way the main window
// connects its own commands.
void installUndoCommands(MainWindow& frame, const std::function<void(int, std::function<void()>)>& handle);
// Texts and enabled state of Undo and Redo for `doc` (none: nothing to undo).
void updateUndoCommands(MainWindow& frame, const GameDocument* doc);

}  // namespace marl::gui
