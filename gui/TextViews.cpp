#include "gui/TextViews.h"

#include <QMouseEvent>

#include "core/model/PlanOperations.h"
#include "gui/MapLocate.h"
#include "gui/TextFont.h"

namespace marl::gui {

OrdersView::OrdersView(GameDocument& doc, QWidget* parent) : TextView(doc, parent)
{
    setObjectName(QStringLiteral("actionView"));
}

void OrdersView::OnInitialUpdate() { bindStore(document().actionsText); }

void OrdersView::OnUpdate(DocumentView*, Hint hint)
{
    if (hint != Hint::Initial && !has(hint, Hint::Orders | Hint::Texts))
        return;
    viewport()->update();
    recomputeScrollRanges();
}

const ActionIndexEntry* OrdersView::entryAt(int y) const
{
    // The row of the store under the click, counted as a click on a number is: the text starts
    // one row down, below the empty top margin.  Comparing the pixel with the blocks' first lines
    // without that row would give a block's last row, and the header row, to the next block.
    int row = (y + baseFontHeight_ * topLine()) / baseFontHeight_ - 1;
    if (row < 0)
        return nullptr;
    // The last block that begins at or above that row.
    const ActionIndexEntry* found = nullptr;
    for (const ActionIndexEntry& e : document().actionIndex) {
        if (e.firstLine > row)
            break;
        found = &e;
    }
    return found;
}

void OrdersView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || (event->modifiers() & Qt::ShiftModifier)) {
        QAbstractScrollArea::mousePressEvent(event);
        return;
    }
    const ActionIndexEntry* e = entryAt(event->position().toPoint().y());
    if (!e || !e->plan || !document().validCharacter(e->character))
        return;
    GameDocument& doc = document();
    ensurePlan(doc, *e->plan, e->character);
    const Character& ch = doc.character(e->character);
    if (e->plan->firstPhase > 0)
        locateOnMap(doc, e->plan->startX, e->plan->startY, e->character, e->plan);
    else
        locateOnMap(doc, ch.x, ch.y, e->character, e->plan);
}

int OrdersView::phaseAt(int x) const
{
    // A summary column is 13 characters wide, the character's column included.
    int phaseColumnWidth = 13 * textViewCharWidth(textViewFont(lineHeight()));
    return (x + hScrollPos()) / phaseColumnWidth - 1;
}

// A double click asks for order entry on the clicked phase; whoever shows the Enter Moves dialog
// listens to phaseEditRequested.
void OrdersView::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QAbstractScrollArea::mouseDoubleClickEvent(event);
        return;
    }
    QPoint pos = event->position().toPoint();
    const ActionIndexEntry* e = entryAt(pos.y());
    if (!e || !e->plan || !document().validCharacter(e->character))
        return;
    // Right of the last phase column there is no phase to edit.
    int phase = phaseAt(pos.x());
    if (phase > kPhaseCount - 1)
        return;
    ensurePlan(document(), *e->plan, e->character);
    emit phaseEditRequested(e->character, e->plan, phase);
}

TurnTextView::TurnTextView(GameDocument& doc, QWidget* parent) : TextView(doc, parent)
{
    setObjectName(QStringLiteral("turnView"));
}

void TurnTextView::OnInitialUpdate() { bindStore(document().turnText); }

AnalysisView::AnalysisView(GameDocument& doc, QWidget* parent) : TextView(doc, parent)
{
    setObjectName(QStringLiteral("analysisView"));
}

void AnalysisView::OnInitialUpdate() { bindStore(document().analysisText); }

SearchView::SearchView(GameDocument& doc, QWidget* parent) : TextView(doc, parent)
{
    setObjectName(QStringLiteral("searchView"));
}

void SearchView::OnInitialUpdate() { bindStore(document().searchText); }

}  // namespace marl::gui
