#pragma once
// A child frame of the main window on one document.  The standard frame shows the document's
// panes; the results, analysis and search frames hold a single text view.
#include <QList>
#include <QMdiSubWindow>

#include "core/model/GameDocument.h"
#include "gui/DocumentFrameLayout.h"

namespace marl::gui {

class TextView;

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
    MapView* mapView() const { return panes_.map; }
    OrdersView* ordersView() const { return panes_.orders; }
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
};

}  // namespace marl::gui
