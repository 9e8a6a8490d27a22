#pragma once
// A child frame of the main window on one document.  The standard frame shows the document's
// panes; the results, analysis and search frames hold a single text view.
#include <QList>
#include <QMdiSubWindow>
#include <memory>

#include "core/model/GameDocument.h"
#include "gui/DocumentFrameLayout.h"

namespace marl::gui {

class TextView;
struct EarlierTurnView;

enum class FrameKind { Standard, Results, Analysis, Search };

class DocumentFrame : public QMdiSubWindow {
    Q_OBJECT
public:
    DocumentFrame(GameDocument& doc, FrameKind kind, QWidget* parent = nullptr);
    ~DocumentFrame() override;

    GameDocument& document() const { return *doc_; }
    FrameKind kind() const { return kind_; }
    const QList<TextView*>& textViews() const { return views_; }
    // The pane that has the focus, or the first one.
    TextView* activeTextView() const;
    // Next Pane and Previous Pane: move the focus among the frame's panes.
    void activateNextPane(bool forward);

    // The standard frame's three panes in their splitters (all null in a single-view frame).
    bool isThreePane() const { return panes_.outer != nullptr; }
    const ThreePanes& panes() const { return panes_; }
    // The map pane shown: the earlier turn's while one is shown (see below).
    MapView* mapView() const;
    OrdersView* ordersView() const { return panes_.orders; }

    // View > Previous Turn / Next Turn: another turn of the game (a turn file of the same game and
    // king in the folder) shown read-only in place of the open turn's panes; the open turn's
    // document, orders, undo history and draft stay as they are.  stepTurn moves one turn back
    // (-1) or forward (+1); forward from the last earlier turn comes back to the open one.
    // Returns false when there is no such turn (the status bar says so) or it did not open (a
    // message says why).
    bool stepTurn(int direction);
    bool canStepTurn(int direction) const;
    // Back to the open turn's panes.
    void showOpenTurn();
    bool showingEarlierTurn() const { return earlier_ != nullptr; }
    // The document shown: the earlier turn's while one is shown, else the frame's own.
    GameDocument& shownDocument() const;
    // "XK12T4.K3 - earlier turn, read-only" while an earlier turn is shown, else empty.
    QString earlierTurnTitle() const;
    // Adjust Vertical Split (the divider right of the map) and Adjust Horizontal Split (between
    // the orders and the results).
    void adjustSplit(Qt::Orientation divider);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    GameDocument* doc_;
    FrameKind kind_;
    QList<TextView*> views_;
    ThreePanes panes_;
    std::unique_ptr<EarlierTurnView> earlier_;
    // The open turn's panes while an earlier turn's stand in their place.
    QWidget* openPanes_ = nullptr;
};

}  // namespace marl::gui
