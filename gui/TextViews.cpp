/*
 * Gives each kind of text pane the line store it shows, and makes the orders summary a place to
 * select and edit a character's plan. OrdersView keeps one selected block, an index into the
 * document's actionIndex, and one selected phase; mouse, keyboard and showCharacter() set the
 * block and paintEvent() frames the phase in it. A selection made here is passed on to the map,
 * while one that arrives through showCharacter() is not sent back. The index can change under the
 * stored block, so selectable() is asked before that block is used.
 */
#include "gui/TextViews.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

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
    // The summary was rebuilt: the blocks keep their order, only a vanished one loses the mark.
    if (!selectable(selectedEntry_))
        selectedEntry_ = -1;
    viewport()->update();
    recomputeScrollRanges();
}

const ActionIndexEntry* OrdersView::entryAt(int y) const
{
    // The row of the store under the click, counted as a click on a number is: the text starts
    // one row down, below the empty top margin.  Comparing the pixel with the blocks' first lines
    // without that row would give a block's last row, and the header row, to the next block.
    int row = (y + baseFontHeight_ * topLine()) / baseFontHeight_ - 1;
    // Only the top margin of an unscrolled pane gives a negative row. With rows 14 pixels high and
    // topLine() 10, y = 30 gives (30 + 140) / 14 - 1 = 11.
    if (row < 0)
        return nullptr;
    // The last block that begins at or above that row.
    const ActionIndexEntry* found = nullptr;
    // Relies on the index being sorted by first line. A row below the last block's text still
    // falls to that block.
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
    if (!e)
        return;
    int entry = static_cast<int>(e - document().actionIndex.data());
    if (!selectable(entry))
        return;
    // A click right of the last phase column picks the last phase, whereas a double click there
    // asks for no order entry.
    selectedPhase_ = std::clamp(phaseAt(event->position().toPoint().x()), -1, kPhaseCount - 1);
    selectEntry(entry);
}

// Takes any number, -1 and positions left over from an older index included, so callers need no
// range check of their own. A block counts only with a plan and a valid character.
bool OrdersView::selectable(int entry) const
{
    const std::vector<ActionIndexEntry>& index = document().actionIndex;
    if (entry < 0 || entry >= static_cast<int>(index.size()))
        return false;
    const ActionIndexEntry& e = index[static_cast<size_t>(entry)];
    return e.plan && document().validCharacter(e.character);
}

// The entry must have passed selectable(), as index and plan are used unchecked here. A plan whose
// first phase is after 0 centres the map on the plan's start, any other on the character's own
// hex.
void OrdersView::selectEntry(int entry)
{
    GameDocument& doc = document();
    const ActionIndexEntry& e = doc.actionIndex[static_cast<size_t>(entry)];
    selectedEntry_ = entry;
    viewport()->update();
    int c = e.character;
    PhasePlan* plan = e.plan;
    ensurePlan(doc, *plan, c);
    const Character& ch = doc.character(c);
    if (plan->firstPhase > 0)
        locateOnMap(doc, plan->startX, plan->startY, c, plan);
    else
        locateOnMap(doc, ch.x, ch.y, c, plan);
}

void OrdersView::showCharacter(int c, PhasePlan* plan)
{
    const std::vector<ActionIndexEntry>& index = document().actionIndex;
    int found = -1;
    for (size_t i = 0; i < index.size(); ++i) {
        if (index[i].character != c)
            continue;
        // The block of the very plan first (a hired hero's nested plan), else the character's.
        if (index[i].plan == plan) {
            found = static_cast<int>(i);
            break;
        }
        if (found < 0)
            found = static_cast<int>(i);
    }
    if (found >= 0 && !selectable(found))
        found = -1;
    selectedEntry_ = found;
    scrollSelectionIntoView();
    viewport()->update();
}

std::pair<int, int> OrdersView::entryRows(int entry) const
{
    const std::vector<ActionIndexEntry>& index = document().actionIndex;
    int first = index[static_cast<size_t>(entry)].firstLine;
    int end = static_cast<size_t>(entry + 1) < index.size() ? index[static_cast<size_t>(entry) + 1].firstLine
                                                            : static_cast<int>(lineStore() ? lineStore()->size() : 0);
    return {first, std::max(first + 1, end)};
}

void OrdersView::scrollSelectionIntoView()
{
    if (!selectable(selectedEntry_))
        return;
    auto [first, end] = entryRows(selectedEntry_);
    int rows = std::max(1, viewport()->height() / baseFontHeight_ - 1);
    if (first < topLine())
        scrollVertically(ScrollStep::ThumbTrack, first);
    else if (end > topLine() + rows)
        scrollVertically(ScrollStep::ThumbTrack, std::min(first, end - rows));
    int columnWidth = 13 * textViewCharWidth(textViewFont(lineHeight()));
    int left = (selectedPhase_ + 1) * columnWidth;
    // Brings the column before the selected one into view too: with columns 104 pixels wide, phase
    // 3 starts at 416 and scrolls to 312, if the scroll bar reaches that far.
    if (left < hScrollPos() || left + columnWidth > hScrollPos() + viewport()->width())
        scrollHorizontally(ScrollStep::ThumbTrack, std::clamp(left - columnWidth, 0, horizontalScrollBar()->maximum()));
}

void OrdersView::keyPressEvent(QKeyEvent* event)
{
    int count = static_cast<int>(document().actionIndex.size());
    switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down: {
        int step = event->key() == Qt::Key_Up ? -1 : 1;
        // Without a usable selection Down begins at the first block and Up at the last. Blocks
        // that cannot be selected are stepped over; past either end the old selection stays.
        int entry = selectable(selectedEntry_) ? selectedEntry_ + step : (step > 0 ? 0 : count - 1);
        while (entry >= 0 && entry < count && !selectable(entry))
            entry += step;
        if (selectable(entry)) {
            selectEntry(entry);
            scrollSelectionIntoView();
        }
        break;
    }
    case Qt::Key_Left:
    case Qt::Key_Right:
        selectedPhase_ = std::clamp(selectedPhase_ + (event->key() == Qt::Key_Left ? -1 : 1), -1, kPhaseCount - 1);
        viewport()->update();
        scrollSelectionIntoView();
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (selectable(selectedEntry_)) {
            const ActionIndexEntry& e = document().actionIndex[static_cast<size_t>(selectedEntry_)];
            ensurePlan(document(), *e.plan, e.character);
            emit phaseEditRequested(e.character, e.plan, selectedPhase_);
        }
        break;
    default: TextView::keyPressEvent(event); return;
    }
    event->accept();
}

void OrdersView::paintEvent(QPaintEvent* event)
{
    TextView::paintEvent(event);
    if (!selectable(selectedEntry_))
        return;
    // The selected phase of the selected block, framed.
    auto [first, end] = entryRows(selectedEntry_);
    int columnWidth = 13 * textViewCharWidth(textViewFont(lineHeight()));
    int left = (selectedPhase_ + 1) * columnWidth - hScrollPos() + baseFontHeight_ / 2 - 2;
    int top = (first - topLine() + 1) * baseFontHeight_;
    QPainter painter(viewport());
    QPen pen(hasFocus() ? QColor(0, 90, 200) : QColor(150, 150, 150));
    pen.setWidth(2);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRect(left, top, columnWidth, (end - first) * baseFontHeight_).adjusted(1, 1, -1, -1));
}

int OrdersView::phaseAt(int x) const
{
    // A summary column is 13 characters wide, the character's column included.
    int phaseColumnWidth = 13 * textViewCharWidth(textViewFont(lineHeight()));
    // With 8-pixel characters a column is 104 pixels: x = 250 unscrolled gives 2 - 1 = 1, and x =
    // 50 gives -1, the character's own column.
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

// Apart from an object name, binding its store is all that this pane adds to TextView; the
// analysis and search panes below do the same.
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
