// The map pane's ways of finding the way: the province under the pointer in the status bar and
// a tooltip, panning with the middle button (and the left one on empty ground), the order menu
// of the selected character on a right click or the Menu key, scrolling while a token is dragged
// near the edge, and the measuring tool.
#include <QComboBox>
#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTimer>
#include <QToolTip>

#include "core/document/NoteCommands.h"
#include "core/formats/NotesFile.h"
#include "core/map/MapPlace.h"
#include "core/map/ProvinceHover.h"
#include "core/orders/MoveRoute.h"
#include "core/support/UserInterface.h"
#include "gui/Application.h"
#include "gui/Encoding.h"
#include "gui/map/MapContextMenus.h"
#include "gui/map/NoteDialog.h"
#include "gui/map/MapView.h"

namespace marl::gui {

namespace {

// How near the pane's edge a dragged token scrolls the map, in pixels.
constexpr int kEdgeScrollMargin = 24;
// At 40 ms there are 25 ticks a second. A tick moves a quarter of a scroll bar's single step, so a
// held token scrolls about six single steps a second.
constexpr int kEdgeScrollInterval = 40;  // milliseconds

// The order matters: line ends are folded to a bare newline first, so that no carriage return is
// left over, and the text is escaped before the breaks go in, or the break tags would be escaped
// too and show as text. The pre style keeps runs of blanks, so columns in the text stay aligned.
QString tooltipHtml(const std::string& text)
{
    QString plain = fromGameText(text);
    plain.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return QStringLiteral("<p style='white-space:pre'>") + plain.toHtmlEscaped().replace('\n', QStringLiteral("<br>")) +
           QStringLiteral("</p>");
}

}  // namespace

std::optional<MapPoint> MapView::provinceAt(QPoint viewportPos) const
{
    // The layout works in map units, so the scroll position is added before the hit test. A point
    // that hexAtPoint finds no cell for gives an empty result, which callers have to handle.
    QPoint p = viewportPos + scrollPosition();
    std::optional<HexHit> cell = MapLayout::screen(MapGrid::of(*doc_), state_).hexAtPoint(p.x(), p.y());
    if (!cell)
        return std::nullopt;
    return MapPoint{cell->x, cell->y};
}

QPoint MapView::cellCentreInViewport(int x, int y) const
{
    // The way back from provinceAt: x comes from vertex 1, y from half way between vertices 1 and
    // 4, less the scroll position. With those vertices at y 100 and 160 and the map scrolled down
    // by 50, the result is y 80. A cell scrolled out of sight gives a point outside the viewport,
    // possibly a negative one.
    Hexagon v = MapLayout::screen(MapGrid::of(*doc_), state_).cellVertices(x, y);
    return QPoint(v[1].x, (v[1].y + v[4].y) / 2) - scrollPosition();
}

// With nothing else to say under the pointer the status bar names the province and the zoom;
// the tooltip shows what the detail window would, beside and below the pointer, not under it.
void MapView::hoverProvince(QPoint viewportPos, QPoint globalPos, std::optional<std::string>& text)
{
    std::optional<MapPoint> cell = provinceAt(viewportPos);
    // The text is passed in and out: a line the caller already has wins over the province line.
    if (!text && cell)
        text = provinceStatusText(*doc_, cell->x, cell->y, zoom_);
    if (!cell) {
        tooltipCell_.reset();
        QToolTip::hideText();
        return;
    }
    // Within one province the tooltip stays where it first appeared instead of following the
    // pointer. Once Qt has hidden it, the next move over the same province shows it again.
    if (tooltipCell_ == cell && QToolTip::isVisible())
        return;
    tooltipCell_ = cell;
    QToolTip::showText(globalPos + QPoint(18, 22), tooltipHtml(provinceTooltipText(*doc_, cell->x, cell->y)), viewport());
}

// Returns true when the press is used up here, and false when the caller should go on with its own
// handling. A left press on empty ground does both: it notes a possible pan and returns false, so
// the press still works as an ordinary click.
bool MapView::pressForNavigation(QMouseEvent* event, const MapHit& hit)
{
    QPoint pos = event->position().toPoint();
    bool ctrl = event->modifiers() & Qt::ControlModifier;
    QToolTip::hideText();
    // A press counts as the player taking over the map, so from here on the opening place is no
    // longer held in the middle, and keepPlace stores what is really shown.
    pendingCentre_.reset();
    if (event->button() == Qt::MiddleButton) {
        panFrom_ = pos;
        panMoved_ = false;
        viewport()->setCursor(Qt::ClosedHandCursor);
        return true;
    }
    if (event->button() != Qt::LeftButton || (event->modifiers() & Qt::ShiftModifier))
        return false;
    // This has to come before a new measurement starts, because clearMeasurement also empties
    // measureFrom_.
    if (!measuredRouteEmpty())
        clearMeasurement();
    if (ctrl || measuring_) {
        std::optional<MapPoint> cell = provinceAt(pos);
        // With the tool on, a press beside the cells is still used up, but no start is set and the
        // drag measures nothing.
        if (!cell)
            return true;
        measureFrom_ = cell;
        // Without this, measureTo would return early if the last measurement had ended on this
        // same cell, and the new start would show no text.
        measureTo_.reset();
        measureTo(pos);
        return true;
    }
    // Empty ground: anything but an own leader's token.
    if (hit.kind != HIT_LEADER) {
        panFrom_ = pos;
        panMoved_ = false;
    }
    return false;
}

// Measuring goes before panning, and panning before edge scrolling. The edge scroll returns false,
// so that the caller still handles the dragged token itself.
bool MapView::moveForNavigation(QMouseEvent* event)
{
    QPoint pos = event->position().toPoint();
    if (measureFrom_ && (event->buttons() & Qt::LeftButton)) {
        measureTo(pos);
        return true;
    }
    if (panFrom_ && (event->buttons() & (Qt::LeftButton | Qt::MiddleButton))) {
        QPoint delta = pos - *panFrom_;
        // A hand tremor is not a pan: a move of (2, 1) has length 3 and is swallowed, (2, 2) has
        // length 4 and starts the pan. panFrom_ stays put until then, so the first step makes up
        // the whole distance.
        if (!panMoved_ && delta.manhattanLength() < 4)
            return true;
        if (!panMoved_)
            viewport()->setCursor(Qt::ClosedHandCursor);
        panMoved_ = true;
        // The scroll value goes against the pointer: dragging 10 pixels to the right lowers it by
        // 10, and the map follows the hand. The scroll bars clamp the value at the map's ends.
        horizontalScrollBar()->setValue(horizontalScrollBar()->value() - delta.x());
        verticalScrollBar()->setValue(verticalScrollBar()->value() - delta.y());
        panFrom_ = pos;
        return true;
    }
    if (state_.dragging)
        scrollNearEdge(pos);
    return false;
}

bool MapView::releaseForNavigation(QMouseEvent* event)
{
    if (measureFrom_ && event->button() == Qt::LeftButton) {
        measureFrom_.reset();  // the route stays drawn, the line stays in the status bar
        return true;
    }
    if (panFrom_ && (event->button() == Qt::LeftButton || event->button() == Qt::MiddleButton)) {
        panFrom_.reset();
        viewport()->setCursor(Qt::ArrowCursor);
        // A left press that never became a pan returns false, so the caller can finish it as a
        // click.
        return panMoved_ || event->button() == Qt::MiddleButton;
    }
    return false;
}

void MapView::scrollNearEdge(QPoint pos)
{
    QSize size = viewport()->size();
    // In a pane 800 pixels wide, x below 24 gives -1, x above 776 gives 1 and the rest 0; points
    // outside the pane count as its edge. In a corner both directions are set and the map scrolls
    // diagonally.
    int dx = pos.x() < kEdgeScrollMargin ? -1 : (pos.x() > size.width() - kEdgeScrollMargin ? 1 : 0);
    int dy = pos.y() < kEdgeScrollMargin ? -1 : (pos.y() > size.height() - kEdgeScrollMargin ? 1 : 0);
    edgeDirection_ = QPoint(dx, dy);
    if (!edgeScroll_) {
        edgeScroll_ = new QTimer(this);
        edgeScroll_->setInterval(kEdgeScrollInterval);
        connect(edgeScroll_, &QTimer::timeout, this, &MapView::edgeScrollTick);
    }
    // A running timer is not started again, since that would restart its interval, and a steadily
    // moving pointer could hold off the tick for good.
    if (edgeDirection_.isNull())
        edgeScroll_->stop();
    else if (!edgeScroll_->isActive())
        edgeScroll_->start();
}

void MapView::edgeScrollTick()
{
    // The timer keeps the map moving while the pointer rests and sends no move events. The drag
    // may have ended since the last move, so the tick checks for that and stops itself.
    if (!state_.dragging || edgeDirection_.isNull()) {
        edgeScroll_->stop();
        return;
    }
    QScrollBar* h = horizontalScrollBar();
    QScrollBar* v = verticalScrollBar();
    // The lower bound of 1 keeps the map moving where the quarter rounds to zero: a single step of
    // 20 gives 5, one of 3 gives 1 instead of 0.
    h->setValue(h->value() + edgeDirection_.x() * std::max(1, h->singleStep() / 4));
    v->setValue(v->value() + edgeDirection_.y() * std::max(1, v->singleStep() / 4));
}

// What a drop or a right click came to: a menu of orders, a Move, or the Enter Moves dialog.
void MapView::carryOutDrop(DropAction action, QPoint globalPos)
{
    if (action == DROP_NONE)
        return;
    // The drop selected the dragged character: its route is shown while the player chooses.
    rebuildRoute();
    emit characterSelected(state_.currentCharacter, state_.currentPlan);
    if (std::optional<MapMenu> position = menuOfDrop(action)) {
        std::unique_ptr<QMenu> menu = buildMapMenu(*position, this);
        QAction* chosen = menu->exec(globalPos - QPoint(5, 5));
        // The command number is read while the menu still exists, as the chosen action may go with
        // it. The menu is then destroyed before the command runs, and 0 means that nothing was
        // chosen.
        int id = mapCommandOf(chosen);
        menu.reset();
        if (id != 0)
            runCommand(id);
    } else if (action == DROP_MOVE) {
        runCommand(ID_MAP_MOVE);
    } else if (action == DROP_RECRUIT) {
        requestPhaseEdit(recruitRequest(*doc_, state_));
    }
}

bool MapView::openOrderMenuAt(QPoint viewportPos, QPoint globalPos)
{
    // A right click is treated as if the selected character had been dropped on the item under the
    // pointer. When that comes to nothing, false leaves the click to the caller.
    DropAction action = dropSelectedCharacter(*doc_, state_, hitAt(viewportPos));
    if (action == DROP_NONE)
        return false;
    carryOutDrop(action, globalPos);
    return true;
}

void MapView::openSelectedCharacterMenu()
{
    if (readOnly_)
        return;
    // The selected character is dropped on its own place, so this takes the same path as a real
    // drop. The menu opens at the character's cell, wherever the pointer is.
    MapHit own = selectedCharacterHit(*doc_, state_);
    DropAction action = dropSelectedCharacter(*doc_, state_, own);
    if (action == DROP_NONE) {
        doc_->ui().beep();
        return;
    }
    carryOutDrop(action, viewport()->mapToGlobal(cellCentreInViewport(own.x, own.y)));
}

// ---- where the map opens -----------------------------------------------------------------------

void MapView::centreOnCell(int x, int y)
{
    bool placing = placing_;
    placing_ = pendingCentre_.has_value();
    // The scroll ranges have to fit the present pane and zoom first, because setValue clamps to
    // them. A cell centred at map x 1000 in a pane 600 wide gives the value 700; near the map's
    // border the clamp leaves the cell off the middle.
    updateScrollBars();
    QPoint centre = cellCentreInViewport(x, y) + scrollPosition();
    horizontalScrollBar()->setValue(centre.x() - viewport()->width() / 2);
    verticalScrollBar()->setValue(centre.y() - viewport()->height() / 2);
    placing_ = placing;
}

void MapView::openAtPlayersPlace()
{
    // The kept place is where the turn opens; a further window of an open turn (Window > New)
    // opens on the kingdom at the zoom last chosen.
    Application* app = Application::instance();
    bool firstPane = mapViewsOf(*doc_).size() <= 1;
    std::optional<MapPlace> place = openingPlace(*doc_, app && firstPane ? &app->profile() : nullptr, zoom_);
    if (!place)
        return;
    // The zoom comes first, since a cell's position in map units depends on it.
    if (place->zoom != zoom_)
        setZoom(place->zoom);
    pendingCentre_ = place->centre;
    placing_ = true;
    centreOnCell(place->centre.x, place->centre.y);
    placing_ = false;
}

void MapView::keepPlace() const
{
    // An earlier turn shown read-only is not where the player left the game.
    Application* app = Application::instance();
    if (!app || doc_->pathName.empty() || readOnly_)
        return;
    // While the opening place is still pending it is written back as it was. Near the map's border
    // the cell in the middle of the pane can be a different one, and the kept place would drift
    // from one opening to the next.
    std::optional<MapPoint> centre = pendingCentre_;
    if (!centre)
        centre = provinceAt(QPoint(viewport()->width() / 2, viewport()->height() / 2));
    if (centre)
        writeMapPlace(app->profile(), mapPlaceKey(doc_->pathName), MapPlace{*centre, zoom_});
}

// ---- notes ------------------------------------------------------------------------------------

std::optional<MapPoint> MapView::noteProvince() const
{
    QPoint pointer = viewport()->mapFromGlobal(QCursor::pos());
    if (viewport()->rect().contains(pointer))
        if (std::optional<MapPoint> cell = provinceAt(pointer))
            return cell;
    if (GameDocument::validProvince(state_.selectedColumn, state_.selectedRow))
        return MapPoint{state_.selectedColumn, state_.selectedRow};
    if (MapHit own = selectedCharacterHit(*doc_, state_))
        return MapPoint{own.x, own.y};
    // The last resort is the province in the middle of the pane; without one there, the result is
    // empty and editNote beeps.
    return provinceAt(QPoint(viewport()->width() / 2, viewport()->height() / 2));
}

void MapView::editNote()
{
    std::optional<MapPoint> at = noteProvince();
    if (!at) {
        doc_->ui().beep();
        return;
    }
    std::vector<std::pair<NoteSubject, int>> subjects{{NoteSubject::Province, provinceIndex(at->x, at->y)}};
    int first = 0;
    int end = std::min<int>(doc_->maxCharacters, kCharacterSlots);
    for (int c = 0; c < end; ++c) {
        const Character& ch = doc_->character(c);
        if (ch.x == at->x && ch.y == at->y && ch.status != 0 && !ch.name.empty()) {
            // The index is taken before the character is added. The province holds index 0, so a
            // selected character that is the second one found gets index 2. If it is not in this
            // province, first stays 0 and the dialog opens on the province.
            if (c == state_.currentCharacter)
                first = static_cast<int>(subjects.size());
            subjects.emplace_back(NoteSubject::Character, c);
        }
    }
    NoteDialog dialog(*doc_, subjects, this);
    if (first > 0)
        dialog.findChild<QComboBox*>(QStringLiteral("noteSubject"))->setCurrentIndex(first);
    if (dialog.exec() != QDialog::Accepted)
        return;
    Note note = dialog.note();
    // A damaged notes file is not overwritten unasked. After a Yes the same note is set again with
    // the last argument true; any other answer drops the note.
    if (setNote(*doc_, note) == NoteOutcome::DamagedFile) {
        std::string question = "The notes file of this game is damaged (" + doc_->notesDamage +
                               ").\r\nWrite it afresh with this note? Whatever else it held is lost.";
        if (doc_->ui().messageBox(question, kNotesCaption, MessageIcon::Question, MessageButtons::YesNo) == MessageResult::Yes)
            setNote(*doc_, note, true);
    }
}

void MapView::hideEvent(QHideEvent* event)
{
    keepPlace();
    QAbstractScrollArea::hideEvent(event);
}

// ---- the measuring tool ------------------------------------------------------------------------

void MapView::setMeasuring(bool on)
{
    measuring_ = on;
    viewport()->setCursor(on ? Qt::CrossCursor : Qt::ArrowCursor);
    if (!on)
        clearMeasurement();
}

bool MapView::measuredRouteEmpty() const { return state_.measuredRoute.empty(); }

void MapView::setMeasuredRoute(std::vector<std::pair<int, int>> route)
{
    // The cells the old and the new route cross are painted again, nothing else.
    std::vector<std::pair<int, int>> old = std::move(state_.measuredRoute);
    // The new route is stored before any cell is marked, so the repaint draws the new state. A
    // cell on both routes is simply marked twice.
    state_.measuredRoute = std::move(route);
    for (const auto& cell : old)
        invalidateHex(cell.first, cell.second);
    for (const auto& cell : state_.measuredRoute)
        invalidateHex(cell.first, cell.second);
}

void MapView::clearMeasurement()
{
    // Emptying the start also ends a measuring drag in progress: later moves with the button held
    // no longer measure.
    measureFrom_.reset();
    measureTo_.reset();
    measurementText_.clear();
    setMeasuredRoute({});
}

void MapView::measureTo(QPoint viewportPos)
{
    std::optional<MapPoint> cell = provinceAt(viewportPos);
    // The route is worked out again when the pointer enters another cell, not for every pixel. Off
    // the cells the last result stays.
    if (!measureFrom_ || !cell || cell == measureTo_)
        return;
    measureTo_ = cell;
    int c = state_.currentCharacter;
    // The plan is used if the selected character is valid, belongs to the player's kingdom and the
    // current plan is really its own. Otherwise the measurement runs without a plan, from phase 0;
    // with one, a firstPhase of 3 gives 3 and a negative one gives 0.
    const PhasePlan* plan = doc_->validCharacter(c) && doc_->kingdomOfCharacter(c) == doc_->kingNumber &&
                                    isPlanOf(*doc_, state_.currentPlan, c)
                                ? state_.currentPlan
                                : nullptr;
    int phase = plan && plan->firstPhase > 0 ? plan->firstPhase : 0;
    Measurement m = measureRoute(*doc_, *measureFrom_, *cell, c, plan, phase);
    std::vector<std::pair<int, int>> route;
    for (MapPoint p : m.drawn)
        route.emplace_back(p.x, p.y);
    setMeasuredRoute(std::move(route));
    measurementText_ = m.text;
    lastHoverText_ = m.text;
    doc_->ui().statusText(m.text);
}

}  // namespace marl::gui
