#include "gui/TextViews.h"

#include <QMouseEvent>

namespace marl::gui {

CActionView::CActionView(CMarlDoc& doc, QWidget* parent) : CMarlTextView(doc, parent)
{
    setObjectName(QStringLiteral("actionView"));
}

void CActionView::OnInitialUpdate() { bindStore(document().actionsText); }

void CActionView::OnUpdate(DocumentView*, unsigned hint)
{
    if (hint != 0 && !(hint & (HINT_ORDERS | HINT_TEXTS)))
        return;
    viewport()->update();
    recomputeScrollRanges();
}

// Selecting a character and opening the order entry for a phase need the orders summary's index
// of characters; until that index exists a click in the orders pane only takes the focus.
void CActionView::mousePressEvent(QMouseEvent* event) { QAbstractScrollArea::mousePressEvent(event); }

void CActionView::mouseDoubleClickEvent(QMouseEvent* event) { QAbstractScrollArea::mouseDoubleClickEvent(event); }

CTurnView::CTurnView(CMarlDoc& doc, QWidget* parent) : CMarlTextView(doc, parent)
{
    setObjectName(QStringLiteral("turnView"));
}

void CTurnView::OnInitialUpdate() { bindStore(document().turnText); }

CAnalysisView::CAnalysisView(CMarlDoc& doc, QWidget* parent) : CMarlTextView(doc, parent)
{
    setObjectName(QStringLiteral("analysisView"));
}

void CAnalysisView::OnInitialUpdate() { bindStore(document().analysisText); }

CSearchView::CSearchView(CMarlDoc& doc, QWidget* parent) : CMarlTextView(doc, parent)
{
    setObjectName(QStringLiteral("searchView"));
}

void CSearchView::OnInitialUpdate() { bindStore(document().searchText); }

}  // namespace marl::gui
