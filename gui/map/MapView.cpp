#include "gui/map/MapView.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>
#include <memory>

#include "core/map/MapZoom.h"
#include "core/support/UserInterface.h"
#include "gui/Application.h"
#include "gui/Encoding.h"
#include "gui/map/DropCursors.h"
#include "gui/map/MapContextMenus.h"
#include "gui/map/ProvinceDetailWindow.h"
#include "gui/map/QtMapPainter.h"

namespace marl::gui {

MapView::MapView(GameDocument& doc, QWidget* parent) : QAbstractScrollArea(parent), doc_(&doc)
{
    setObjectName(QStringLiteral("mapView"));
    setFocusPolicy(Qt::StrongFocus);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Every paint covers its whole exposed area itself: the background between the cells first.
    viewport()->setAutoFillBackground(false);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    viewport()->setCursor(Qt::ArrowCursor);
    // The status bar follows the pointer over leaders and route markers.
    viewport()->setMouseTracking(true);
    // The right button drags leaders: its presses and releases come to the mouse handlers, never
    // as a context-menu request to this pane or its parents.
    setContextMenuPolicy(Qt::PreventContextMenu);
    viewport()->setContextMenuPolicy(Qt::PreventContextMenu);
    // A new pane opens at the zoom the player last chose.
    if (Application* app = Application::instance())
        zoom_ = validZoom(readMapZoom(app->profile()));
    state_.metrics = zoomedMetrics(zoom_);
    doc_->addView(this);
}

MapView::~MapView()
{
    keepPlace();
    doc_->removeView(this);
}

void MapView::OnInitialUpdate()
{
    OnUpdate(nullptr, Hint::Initial);
    openAtPlayersPlace();
}

void MapView::OnUpdate(DocumentView*, Hint hint)
{
    Hint flags = mapUpdateFlags(hint);
    // Whatever changed in the document may show anywhere on the map.
    tiles_.clear();
    // An order stored elsewhere may have taken the selected nested plan with it; the route
    // rebuild lets the selection fall back to the character's own plan.
    bool selectionGone = has(flags, Hint::Orders) && state_.currentPlan && !isPlanOf(*doc_, state_.currentPlan, state_.currentCharacter);
    if (has(flags, Hint::Route) || selectionGone)
        rebuildRoute();
    if (has(flags, Hint::Texts)) {
        changes_.reset();
        history_.reset();
        refreshSightings();
        scanKnownArea(*doc_, state_);
        updateScrollBars();
        viewport()->update();
    }
    emit mapRedrawn();
}

void MapView::rebuildRoute()
{
    lastHoverText_.clear();
    for (const MapPoint& cell : marl::rebuildRoute(*doc_, state_))
        invalidateHex(cell.x, cell.y);
}

MapHit MapView::hitAt(QPoint viewportPos) const
{
    if (!smallMetrics_)
        smallMetrics_.emplace(QtMapPainter::smallFont(state_.metrics.smallFontHeight(), false), viewport());
    const QFontMetrics& metrics = *smallMetrics_;
    SmallTextWidth width = [&metrics](std::string_view text) { return metrics.horizontalAdvance(fromGameText(text)); };
    QPoint p = viewportPos + scrollPosition();
    return hitItem(*doc_, state_, p.x(), p.y(), width);
}

void MapView::showStatus(const std::optional<std::string>& text)
{
    if (!text) {
        lastHoverText_.clear();
        return;
    }
    if (*text == lastHoverText_)
        return;
    lastHoverText_ = *text;
    doc_->ui().statusText(*text);
}

void MapView::mousePressEvent(QMouseEvent* event)
{
    bool shift = event->modifiers() & Qt::ShiftModifier;
    MapHit hit = hitAt(event->position().toPoint());
    // Panning and measuring only look: an earlier turn's pane takes them too.
    if (pressForNavigation(event, hit) || readOnly_) {
        event->accept();
        return;
    }
    if (event->button() == Qt::RightButton || (event->button() == Qt::LeftButton && shift)) {
        startDrag(event);
        // Not on a token that can be picked up: the selected character's menu for that place.
        if (!state_.dragging && event->button() == Qt::RightButton)
            openOrderMenuAt(event->position().toPoint(), event->globalPosition().toPoint());
    } else if (event->button() == Qt::LeftButton) {
        if (selectLeader(*doc_, state_, hit)) {
            rebuildRoute();
            emit characterSelected(state_.currentCharacter, state_.currentPlan);
        }
    } else {
        QAbstractScrollArea::mousePressEvent(event);
        return;
    }
    // Accepted, so that the viewport keeps the pointer until the button goes up.
    event->accept();
}

void MapView::startDrag(QMouseEvent* event)
{
    if (state_.dragging)
        return;
    MapHit hit = hitAt(event->position().toPoint());
    if (!beginDrag(*doc_, state_, hit))
        return;
    dragButton_ = event->button();
    DropAction action = dropAction(state_, hit);
    if (action != DROP_NONE) {
        savedCursor_ = viewport()->cursor();
        viewport()->setCursor(dropCursor(action));
    }
}

void MapView::mouseMoveEvent(QMouseEvent* event)
{
    if (state_.dragging && !(event->buttons() & dragButton_)) {
        // The button went up where this view did not see it.
        abandonDrag();
    }
    if (moveForNavigation(event)) {
        event->accept();
        return;
    }
    MapHit hit = hitAt(event->position().toPoint());
    if (state_.dragging) {
        DropAction action = dropAction(state_, hit);
        if (action == DROP_NONE)
            return;
        if (!savedCursor_)
            savedCursor_ = viewport()->cursor();
        viewport()->setCursor(dropCursor(action));
    } else if (event->buttons() == Qt::NoButton) {
        std::optional<std::string> text = hoverStatusText(*doc_, state_, hit);
        // Over a province where foreign heroes were seen, the sightings say so when nothing
        // else under the pointer has a word to say.
        Application* app = Application::instance();
        if (!text && app && app->showChanges()) {
            std::optional<HexHit> cell = MapLayout::screen(MapGrid::of(*doc_), state_)
                                             .hexAtPoint(event->position().toPoint().x() + scrollPosition().x(),
                                                         event->position().toPoint().y() + scrollPosition().y());
            if (cell && changesSincePrevious().report) {
                std::string changed = changeStatusText(*changesSincePrevious().report, cell->x, cell->y);
                if (!changed.empty())
                    text = changed;
            }
        }
        if (!text && !sightings_.empty()) {
            std::optional<HexHit> cell = MapLayout::screen(MapGrid::of(*doc_), state_)
                                             .hexAtPoint(event->position().toPoint().x() + scrollPosition().x(),
                                                         event->position().toPoint().y() + scrollPosition().y());
            if (cell) {
                std::string seen = sightingStatusText(sightings_, cell->x, cell->y);
                if (!seen.empty())
                    text = seen;
            }
        }
        hoverProvince(event->position().toPoint(), event->globalPosition().toPoint(), text);
        showStatus(text);
    }
    event->accept();
}

void MapView::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
    if (releaseForNavigation(event))
        return;
    // The drag ends with the button that started it; a right release always drops.
    if (state_.dragging && (event->button() == dragButton_ || event->button() == Qt::RightButton))
        drop(event);
}

void MapView::endDragCursor()
{
    if (savedCursor_)
        viewport()->setCursor(*savedCursor_);
    savedCursor_.reset();
    dragButton_ = Qt::NoButton;
}

void MapView::abandonDrag()
{
    if (!state_.dragging)
        return;
    endDragCursor();
    cancelDrag(state_);
}

void MapView::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::ActivationChange && !isActiveWindow())
        abandonDrag();
    QAbstractScrollArea::changeEvent(event);
}

void MapView::drop(QMouseEvent* event)
{
    endDragCursor();
    MapHit hit = hitAt(event->position().toPoint());
    DropAction action = finishDrag(*doc_, state_, hit);
    if (action == DROP_NONE)
        return;
    carryOutDrop(action, event->globalPosition().toPoint());
}

void MapView::runCommand(int id)
{
    MapCommandResult result = runMapCommand(*doc_, state_, id);
    if (result.outcome == MapCommandResult::OpenDialog)
        requestPhaseEdit(result);
}

void MapView::requestPhaseEdit(const MapCommandResult& request)
{
    if (request.outcome != MapCommandResult::OpenDialog)
        return;
    emit phaseEditRequested(request.character, request.plan, request.phase, request.preset);
    // The dialog has had its say: the route follows what it stored.
    rebuildRoute();
}

void MapView::keyPressEvent(QKeyEvent* event)
{
    if (readOnly_ && event->key() == Qt::Key_Escape)
        return;
    pendingCentre_.reset();
    QScrollBar* h = horizontalScrollBar();
    QScrollBar* v = verticalScrollBar();
    bool ctrl = event->modifiers() & Qt::ControlModifier;
    switch (event->key()) {
    case Qt::Key_Escape:
        clearMeasurement();
        clearSelection(state_);
        rebuildRoute();
        emit characterSelected(state_.currentCharacter, state_.currentPlan);
        break;
    case Qt::Key_Menu: openSelectedCharacterMenu(); return;
    case Qt::Key_F10:
        if (event->modifiers() & Qt::ShiftModifier) {
            openSelectedCharacterMenu();
            return;
        }
        break;
    case Qt::Key_PageUp: v->triggerAction(QAbstractSlider::SliderPageStepSub); return;
    case Qt::Key_PageDown: v->triggerAction(QAbstractSlider::SliderPageStepAdd); return;
    case Qt::Key_Up: v->triggerAction(QAbstractSlider::SliderSingleStepSub); return;
    case Qt::Key_Down: v->triggerAction(QAbstractSlider::SliderSingleStepAdd); return;
    case Qt::Key_Left: h->triggerAction(QAbstractSlider::SliderSingleStepSub); return;
    case Qt::Key_Right: h->triggerAction(QAbstractSlider::SliderSingleStepAdd); return;
    case Qt::Key_Home: (ctrl ? v : h)->triggerAction(QAbstractSlider::SliderToMinimum); return;
    case Qt::Key_End: (ctrl ? v : h)->triggerAction(QAbstractSlider::SliderToMaximum); return;
    default: break;
    }
    QAbstractScrollArea::keyPressEvent(event);
}

MapDisplayOptions MapView::displayOptions() const
{
    if (options_)
        return *options_;
    MapDisplayOptions options;
    if (Application* app = Application::instance()) {
        options = mapDisplayOptions(app->settings());
        // Screen, image and printer all paint with these, so the sightings go everywhere.
        if (app->showHeroSightings())
            options.markers = &sightingMarkers_;
        options.showNotes = app->showNotes();
        if (app->showChanges())
            options.changes = &changeOverlay_;
        if (app->showAgeOfKnowledge())
            options.knowledge = &knowledgeOverlay_;
        options.overlayGeneration = overlayGeneration_;
    }
    return options;
}

const ChangesSincePrevious& MapView::changesSincePrevious()
{
    if (!changes_) {
        OpenContext scratch;
        Application* app = Application::instance();
        changes_ = marl::changesSincePrevious(*doc_, app ? app->openContext() : scratch);
        changeOverlay_ = changes_->report ? changeOverlay(*changes_->report) : MapChangeOverlay{};
        ++overlayGeneration_;
    }
    return *changes_;
}

const TurnHistory& MapView::turnHistory()
{
    if (!history_) {
        OpenContext scratch;
        Application* app = Application::instance();
        history_ = TurnHistory::build(*doc_, app ? app->openContext() : scratch);
        knowledgeOverlay_ = knowledgeOverlay(*history_);
        ++overlayGeneration_;
    }
    return *history_;
}

void MapView::refreshTurnMemory()
{
    changes_.reset();
    history_.reset();
    refreshSightings();
}

void MapView::refreshSightings()
{
    sightings_.clear();
    Application* app = Application::instance();
    if (app && app->showHeroSightings()) {
        std::vector<GameDocument*> open = app->documents();
        sightings_ = heroSightings(*doc_, std::vector<const GameDocument*>(open.begin(), open.end()));
        // The turn files of the game in the folder add what they saw later.
        sightings_ = withHistorySightings(std::move(sightings_), turnHistory(), *doc_);
    }
    // The overlays are worked out before the paint reads them.
    if (app && app->showChanges())
        changesSincePrevious();
    if (app && app->showAgeOfKnowledge())
        turnHistory();
    sightingMarkers_ = sightingMarkers(sightings_);
    ++overlayGeneration_;
    tileInputs_.reset();
    tiles_.clear();
    lastHoverText_.clear();
    viewport()->update();
}

void MapView::setDisplayOptions(std::optional<MapDisplayOptions> options)
{
    options_ = options;
    tiles_.clear();
    viewport()->update();
}

void MapView::setZoom(int percent, std::optional<QPoint> anchor)
{
    percent = validZoom(percent);
    if (Application* app = Application::instance(); app && readMapZoom(app->profile()) != percent)
        writeMapZoom(app->profile(), percent);
    if (percent == zoom_)
        return;
    QPoint at = anchor.value_or(QPoint(viewport()->width() / 2, viewport()->height() / 2));
    QPoint scroll = scrollPosition();
    MapMetrics before = state_.metrics;
    zoom_ = percent;
    state_.metrics = zoomedMetrics(percent);
    smallMetrics_.reset();
    lastHoverText_.clear();
    updateScrollBars();
    ZoomScroll target = scrollKeepingAnchor(before, state_.metrics, scroll.x(), scroll.y(), at.x(), at.y());
    horizontalScrollBar()->setValue(target.x);
    verticalScrollBar()->setValue(target.y);
    viewport()->update();
    doc_->ui().statusText("Zoom " + std::to_string(percent) + "%");
    emit mapRedrawn();
}

void MapView::wheelEvent(QWheelEvent* event)
{
    pendingCentre_.reset();
    if (!(event->modifiers() & Qt::ControlModifier)) {
        QAbstractScrollArea::wheelEvent(event);
        return;
    }
    int notches = event->angleDelta().y() / 120;
    int percent = zoom_;
    for (int i = 0; i < std::abs(notches); ++i)
        percent = notches > 0 ? zoomIn(percent) : zoomOut(percent);
    setZoom(percent, event->position().toPoint());
    event->accept();
}

QPoint MapView::scrollPosition() const
{
    return {horizontalScrollBar()->value(), verticalScrollBar()->value()};
}

void MapView::updateScrollBars()
{
    MapExtent extent = mapExtent(state_);
    state_.totalWidth = extent.width;
    state_.totalHeight = extent.height;
    ScrollSteps steps = scrollSteps(state_.metrics);
    QSize client = viewport()->size();
    QScrollBar* h = horizontalScrollBar();
    QScrollBar* v = verticalScrollBar();
    h->setRange(0, std::max(0, extent.width - client.width()));
    v->setRange(0, std::max(0, extent.height - client.height()));
    h->setSingleStep(steps.lineX);
    v->setSingleStep(steps.lineY);
    // A page is five columns or five rows, but never more than the pane shows.
    h->setPageStep(std::max(1, std::min(steps.pageX, client.width())));
    v->setPageStep(std::max(1, std::min(steps.pageY, client.height())));
}

void MapView::resizeEvent(QResizeEvent* event)
{
    placing_ = pendingCentre_.has_value();
    QAbstractScrollArea::resizeEvent(event);
    updateScrollBars();
    if (pendingCentre_)
        centreOnCell(pendingCentre_->x, pendingCentre_->y);
    placing_ = false;
    emit scrolled();
}

void MapView::scrollContentsBy(int dx, int dy)
{
    // The patterns are fixed to the map, so the pixels already drawn stay right where they move
    // to; only the uncovered strip is painted.
    viewport()->scroll(dx, dy);
    // Scrolled by the player (a scroll bar, the overview, a locate): the opening place is done.
    if (!placing_)
        pendingCentre_.reset();
    emit scrolled();
}

void MapView::OnDraw(QPainter& painter, const MapRect& clip)
{
    MapDisplayOptions options = displayOptions();
    // The selection, the route, the zoom and the options are read by the paint: any change of
    // them since the tiles were painted drops the tiles, and what this paint does not cover of
    // the pane is painted again too (a change shows wherever it may).
    TileInputs inputs{options, state_};
    if (tileInputs_ != inputs) {
        tiles_.clear();
        if (tileInputs_)
            viewport()->update();
        tileInputs_ = std::move(inputs);
    }
    auto paintArea = [&](QPainter& p, const MapRect& area) {
        QtMapPainter canvas(p, &paintCache_);
        MapPaintRequest request;
        request.clip = area;
        paintMap(*doc_, state_, options, request, canvas);
    };
    // A label may be wider than its cell (a long name, a route marker, a hero sighting).
    MapPoint reach{2 * state_.metrics.hexWidth, state_.metrics.hexHeight};
    if (!tiles_.paint(painter, clip, reach, paintArea))
        paintArea(painter, clip);
}

void MapView::paintEvent(QPaintEvent* event)
{
    QPainter painter(viewport());
    QPoint scroll = scrollPosition();
    QRect exposed = event->rect();
    painter.fillRect(exposed, Qt::white);
    painter.translate(-scroll.x(), -scroll.y());
    QRect logical = exposed.translated(scroll);
    OnDraw(painter, MapRect{logical.left(), logical.top(), logical.right() + 1, logical.bottom() + 1});
}

void MapView::invalidateHex(int x, int y)
{
    MapRect r = invalidateHexRect(MapGrid::of(*doc_), state_, x, y);
    tiles_.invalidate(MapRect{r.left - 2 * state_.metrics.hexWidth, r.top - state_.metrics.hexHeight,
                              r.right + 2 * state_.metrics.hexWidth, r.bottom + state_.metrics.hexHeight});
    QPoint scroll = scrollPosition();
    viewport()->update(QRect(r.left - scroll.x(), r.top - scroll.y(), r.right - r.left, r.bottom - r.top));
}

void MapView::centreOnHex(int x, int y)
{
    updateScrollBars();
    QSize client = viewport()->size();
    MapPoint p = centreOnHexPosition(MapGrid::of(*doc_), state_, x, y, client.width(), client.height());
    horizontalScrollBar()->setValue(p.x);
    verticalScrollBar()->setValue(p.y);
}

void MapView::locateOnMap(int x, int y, int c, PhasePlan* plan)
{
    centreOnHex(x, y);
    state_.currentCharacter = c;
    if (!plan && c >= 0 && c < kNoCharacter && static_cast<size_t>(c) < doc_->orderTable.size())
        plan = &doc_->plan(c);
    state_.currentPlan = plan;
    if (state_.selectedColumn >= 0 && state_.selectedRow >= 0)
        invalidateHex(state_.selectedColumn, state_.selectedRow);
    state_.selectedColumn = x;
    state_.selectedRow = y;
    invalidateHex(x, y);
    rebuildRoute();
}

void MapView::mouseDoubleClickEvent(QMouseEvent* event)
{
    // With Shift the left button drags as the right one does, so its second press stays a press,
    // as does the right button's: a second drag may start at once.
    if (event->button() == Qt::LeftButton && !(event->modifiers() & Qt::ShiftModifier))
        showProvinceDetail(*this, event->position().toPoint());
    else
        mousePressEvent(event);
}

std::vector<MapView*> mapViewsOf(const GameDocument& doc)
{
    std::vector<MapView*> views;
    for (DocumentView* v : doc.views())
        if (auto* map = dynamic_cast<MapView*>(v))
            views.push_back(map);
    return views;
}

}  // namespace marl::gui
