#include "gui/CMarlFrame.h"

#include <QCloseEvent>

#include "gui/CMarlApp.h"
#include "gui/CMarlTextView.h"
#include "gui/TextViews.h"

namespace marl::gui {

CMarlFrame::CMarlFrame(CMarlDoc& doc, FrameKind kind, QWidget* parent) : QMdiSubWindow(parent), doc_(&doc), kind_(kind)
{
    setAttribute(Qt::WA_DeleteOnClose);
    CMarlTextView* view = nullptr;
    switch (kind) {
    case FrameKind::Search:
        setObjectName(QStringLiteral("searchFrame"));
        view = new CSearchView(doc);
        break;
    case FrameKind::Results:
        setObjectName(QStringLiteral("resultsFrame"));
        view = new CTurnView(doc);
        break;
    case FrameKind::Analysis:
        setObjectName(QStringLiteral("analysisFrame"));
        view = new CAnalysisView(doc);
        break;
    case FrameKind::Standard:
        // The results text pane; the map and the orders pane join it in splitters.
        setObjectName(QStringLiteral("documentFrame"));
        view = new CMarlTextView(doc);
        break;
    }
    views_.push_back(view);
    setWidget(view);
    for (CMarlTextView* v : views_)
        v->OnInitialUpdate();
    setFocusProxy(view);
}

CMarlFrame::~CMarlFrame()
{
    // The views unregister from the document, which must still be there.
    QWidget* content = widget();
    setWidget(nullptr);
    delete content;
    views_.clear();
    if (CMarlApp* app = CMarlApp::instance())
        app->frameGone(*doc_, this);
}

CMarlTextView* CMarlFrame::activeTextView() const
{
    for (CMarlTextView* v : views_)
        if (v->hasFocus())
            return v;
    return views_.isEmpty() ? nullptr : views_.front();
}

void CMarlFrame::activateNextPane(bool forward)
{
    if (views_.size() < 2)
        return;
    qsizetype i = views_.indexOf(activeTextView());
    i = (i + (forward ? 1 : views_.size() - 1)) % views_.size();
    views_[i]->setFocus(Qt::OtherFocusReason);
}

void CMarlFrame::closeEvent(QCloseEvent* event)
{
    if (CMarlApp* app = CMarlApp::instance(); app && !app->canCloseFrame(*this)) {
        event->ignore();
        return;
    }
    QMdiSubWindow::closeEvent(event);
}

}  // namespace marl::gui
