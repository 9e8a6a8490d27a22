#pragma once
// A child frame of the main window on one document.  The standard frame shows the document's
// panes; the results, analysis and search frames hold a single text view.
#include <QList>
#include <QMdiSubWindow>

#include "core/game/CMarlDoc.h"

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

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    CMarlDoc* doc_;
    FrameKind kind_;
    QList<CMarlTextView*> views_;
};

}  // namespace marl::gui
