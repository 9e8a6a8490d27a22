/*
 * Builds a document's child window, with either three panes or a single text view, and carries it
 * through focus moves to its close. The constructor fills views_, which the focus lookups search,
 * and gives the views their first update only once they sit in the frame. Closing asks the
 * application first; an accepted close deletes the frame, and the destructor takes the views down
 * before it reports the frame gone.
 */
#include "gui/DocumentFrame.h"

#include <QApplication>
#include <QCloseEvent>
#include <QSplitter>

#include "gui/Application.h"
#include "gui/TextView.h"
#include "gui/TextViews.h"
#include "gui/map/MapView.h"

namespace marl::gui {

DocumentFrame::DocumentFrame(GameDocument& doc, FrameKind kind, QWidget* parent) : QMdiSubWindow(parent), doc_(&doc), kind_(kind)
{
    setAttribute(Qt::WA_DeleteOnClose);
    TextView* view = nullptr;
    switch (kind) {
    case FrameKind::Search:
        setObjectName(QStringLiteral("searchFrame"));
        view = new SearchView(doc);
        break;
    case FrameKind::Results:
        setObjectName(QStringLiteral("resultsFrame"));
        view = new TurnTextView(doc);
        break;
    case FrameKind::Analysis:
        setObjectName(QStringLiteral("analysisFrame"));
        view = new AnalysisView(doc);
        break;
    case FrameKind::Standard:
        // The map on the left, the orders over the results on the right.
        setObjectName(QStringLiteral("documentFrame"));
        panes_ = buildThreePanes(doc, currentWindowArrangement());
        // Results come first, so activeTextView() falls back to them while the map has the focus.
        views_ = {panes_.results, panes_.orders};
        setWidget(panes_.outer);
        panes_.map->OnInitialUpdate();
        for (TextView* v : views_)
            v->OnInitialUpdate();
        installPaneTabCycling(*this, panes_);
        setFocusProxy(panes_.map);
        return;
    }
    views_.push_back(view);
    setWidget(view);
    for (TextView* v : views_)
        v->OnInitialUpdate();
    setFocusProxy(view);
}

DocumentFrame::~DocumentFrame()
{
    // The views unregister from the document, which must still be there.
    QWidget* content = widget();
    setWidget(nullptr);
    delete content;
    views_.clear();
    if (Application* app = Application::instance())
        app->frameGone(*doc_, this);
}

TextView* DocumentFrame::activeTextView() const
{
    for (TextView* v : views_)
        if (v->hasFocus())
            return v;
    return views_.isEmpty() ? nullptr : views_.front();
}

void DocumentFrame::activateNextPane(bool forward)
{
    if (isThreePane()) {
        QList<QWidget*> order{panes_.orders, panes_.results, panes_.map};
        qsizetype i = 0;
        while (i < order.size() && !(order[i]->hasFocus() || order[i]->isAncestorOf(QApplication::focusWidget())))
            ++i;
        // With no pane focused i is 3, and either direction starts at the orders. Otherwise adding
        // size - 1 steps back without going negative: from the orders, (0 + 2) % 3 = 2, the map.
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

void DocumentFrame::adjustSplit(Qt::Orientation divider)
{
    // The argument names the divider line, not the splitter's orientation: a vertical divider
    // belongs to the outer splitter, which is horizontal.
    if (isThreePane())
        startKeyboardSplit(divider == Qt::Vertical ? panes_.outer : panes_.inner);
}

void DocumentFrame::closeEvent(QCloseEvent* event)
{
    // Without an application instance the frame closes unasked.
    if (Application* app = Application::instance(); app && !app->canCloseFrame(*this)) {
        event->ignore();
        return;
    }
    QMdiSubWindow::closeEvent(event);
}

}  // namespace marl::gui
