/*
 * Builds the content of a document's child frame and ties its life to the document. The
 * constructor makes the panes for the given kind and gives them their first update; closing asks
 * the application for leave and then deletes the frame. The destructor takes the panes down first
 * and then reports to frameGone, which may free the document. In between, the pane commands move
 * the focus or start a keyboard split.
 */
#include "gui/CMarlFrame.h"

#include <QApplication>
#include <QCloseEvent>
#include <QSplitter>

#include "gui/CMarlApp.h"
#include "gui/CMarlTextView.h"
#include "gui/TextViews.h"
#include "gui/map/CMarlView.h"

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
        // The map on the left, the orders over the results on the right.
        setObjectName(QStringLiteral("documentFrame"));
        panes_ = buildThreePanes(doc, currentWindowArrangement());
        views_ = {panes_.results, panes_.orders};
        setWidget(panes_.outer);
        panes_.map->OnInitialUpdate();
        for (CMarlTextView* v : views_)
            v->OnInitialUpdate();
        installPaneTabCycling(*this, panes_);
        setFocusProxy(panes_.map);
        return;
    }
    // Shared by the three single-view kinds; the standard kind has returned above.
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
    // Deleted by hand here: left to the base class destructor, the views would go after frameGone
    // below, when the document may already be freed.
    delete content;
    views_.clear();
    if (CMarlApp* app = CMarlApp::instance())
        app->frameGone(*doc_, this);
}

// The map is not in views_: with the focus there, a standard frame answers with its results pane,
// which is first in the list.
CMarlTextView* CMarlFrame::activeTextView() const
{
    for (CMarlTextView* v : views_)
        if (v->hasFocus())
            return v;
    return views_.isEmpty() ? nullptr : views_.front();
}

void CMarlFrame::activateNextPane(bool forward)
{
    if (isThreePane()) {
        QList<QWidget*> order{panes_.orders, panes_.results, panes_.map};
        qsizetype i = 0;
        while (i < order.size() && !(order[i]->hasFocus() || order[i]->isAncestorOf(QApplication::focusWidget())))
            ++i;
        // With three panes, going back from orders gives (0 + 2) % 3 = 2, the map, and going
        // forward from the map gives (2 + 1) % 3 = 0, orders. When no pane has the focus, either
        // direction starts at orders.
        i = i == order.size() ? 0 : (i + (forward ? 1 : order.size() - 1)) % order.size();
        order[i]->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (views_.size() < 2)
        return;
    qsizetype i = views_.indexOf(activeTextView());
    i = (i + (forward ? 1 : views_.size() - 1)) % views_.size();
    views_[i]->setFocus(Qt::OtherFocusReason);
}

void CMarlFrame::adjustSplit(Qt::Orientation divider)
{
    if (isThreePane())
        startKeyboardSplit(divider == Qt::Vertical ? panes_.outer : panes_.inner);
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
