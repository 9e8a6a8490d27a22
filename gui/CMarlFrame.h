#pragma once
// A child frame of the main window on one document.  The standard frame shows the document's
// panes; the results, analysis and search frames hold a single text view.
#include <QList>
#include <QMdiSubWindow>

#include "core/model/CMarlDoc.h"
#include "gui/MarlFrameLayout.h"

namespace marl::gui {

class CMarlTextView;

enum class FrameKind { Standard, Results, Analysis, Search };

class CMarlFrame : public QMdiSubWindow {
    Q_OBJECT
public:
    CMarlFrame(CMarlDoc& doc, FrameKind kind, QWidget* parent = nullptr);
    ~CMarlFrame() override;

    CMarlDoc& document() const { return *doc_; }
    FrameKind kind() const { return kind_; }
    const QList<CMarlTextView*>& textViews() const { return views_; }
    // The pane that has the focus, or the first one.
    CMarlTextView* activeTextView() const;
    // Next Pane and Previous Pane: move the focus among the frame's panes.
    void activateNextPane(bool forward);

    // The standard frame's three panes in their splitters (all null in a single-view frame).
    bool isThreePane() const { return panes_.outer != nullptr; }
    const ThreePanes& panes() const { return panes_; }
    CMarlView* mapView() const { return panes_.map; }
    CActionView* ordersView() const { return panes_.orders; }
    // Adjust Vertical Split (the divider right of the map) and Adjust Horizontal Split (between
    // the orders and the results).
    void adjustSplit(Qt::Orientation divider);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    CMarlDoc* doc_;
    FrameKind kind_;
    QList<CMarlTextView*> views_;
    ThreePanes panes_;
};

}  // namespace marl::gui
