/*
 * Shows a document's map in a scrolling pane and keeps it current as the document or the selection
 * changes. Changes reach the pane through OnUpdate, which, as the hint demands, scans the known
 * area again, adjusts the scroll ranges and asks for a paint. Painting and invalidating translate
 * between viewport and map coordinates by the scroll position, while the drawing itself is left to
 * paintMap, fed from state_ and the display options. The view registers with its document when
 * built and leaves it when destroyed.
 */
#include "gui/map/CMarlView.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>

#include "gui/CMarlApp.h"
#include "gui/map/ProvinceDetailWindow.h"
#include "gui/map/QtMapPainter.h"

namespace marl::gui {

CMarlView::CMarlView(CMarlDoc& doc, QWidget* parent) : QAbstractScrollArea(parent), doc_(&doc)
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
    doc_->addView(this);
}

// The document is used here, so it must outlive its views.
CMarlView::~CMarlView() { doc_->removeView(this); }

void CMarlView::OnInitialUpdate() { OnUpdate(nullptr, 0); }

void CMarlView::OnUpdate(DocumentView*, unsigned hint)
{
    unsigned flags = mapUpdateFlags(hint);
    if (flags & HINT_ROUTE)
        rebuildRoute();
    if (flags & HINT_TEXTS) {
        // The scan fills state_, from which the scroll ranges are computed, so it comes first and
        // the repaint last.
        scanKnownArea(*doc_, state_);
        updateScrollBars();
        viewport()->update();
    }
}

void CMarlView::rebuildRoute()
{
    // The route through the selected character's phases is computed by the map's order entry;
    // this view has none of its own to compute, so the route it holds is kept as it is.
}

MapDisplayOptions CMarlView::displayOptions() const
{
    // Options set on this view win over the application's settings; without an application the
    // defaults serve. Setting an empty optional returns the view to the settings.
    if (options_)
        return *options_;
    if (CMarlApp* app = CMarlApp::instance())
        return mapDisplayOptions(app->settings());
    return MapDisplayOptions{};
}

void CMarlView::setDisplayOptions(std::optional<MapDisplayOptions> options)
{
    options_ = options;
    viewport()->update();
}

QPoint CMarlView::scrollPosition() const
{
    return {horizontalScrollBar()->value(), verticalScrollBar()->value()};
}

void CMarlView::updateScrollBars()
{
    MapExtent extent = mapExtent(state_);
    state_.totalWidth = extent.width;
    state_.totalHeight = extent.height;
    ScrollSteps steps = scrollSteps(state_.metrics);
    QSize client = viewport()->size();
    QScrollBar* h = horizontalScrollBar();
    QScrollBar* v = verticalScrollBar();
    // The range is the part of the map that does not fit: a map 1000 wide in a pane 300 wide
    // scrolls from 0 to 700, and one that fits gets 0 to 0.
    h->setRange(0, std::max(0, extent.width - client.width()));
    v->setRange(0, std::max(0, extent.height - client.height()));
    h->setSingleStep(steps.lineX);
    v->setSingleStep(steps.lineY);
    // A page is five columns or five rows, but never more than the pane shows.
    h->setPageStep(std::max(1, std::min(steps.pageX, client.width())));
    v->setPageStep(std::max(1, std::min(steps.pageY, client.height())));
}

void CMarlView::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    updateScrollBars();
}

void CMarlView::scrollContentsBy(int dx, int dy)
{
    // The patterns are fixed to the map, so the pixels already drawn stay right where they move
    // to; only the uncovered strip is painted.
    viewport()->scroll(dx, dy);
}

void CMarlView::OnDraw(QPainter& painter, const MapRect& clip)
{
    QtMapPainter canvas(painter);
    MapPaintRequest request;
    request.clip = clip;
    paintMap(*doc_, state_, displayOptions(), request, canvas);
}

void CMarlView::paintEvent(QPaintEvent* event)
{
    QPainter painter(viewport());
    QPoint scroll = scrollPosition();
    QRect exposed = event->rect();
    // The exposed rectangle is in viewport coordinates, so it is filled before the painter is
    // moved to map coordinates.
    painter.fillRect(exposed, Qt::white);
    painter.translate(-scroll.x(), -scroll.y());
    QRect logical = exposed.translated(scroll);
    // QRect::right() and bottom() name the last pixel inside, while MapRect ends one past it. With
    // 100 pixels exposed from 0 and a scroll of 200, the rectangle runs from 200 to 299 and the
    // clip from 200 to 300.
    OnDraw(painter, MapRect{logical.left(), logical.top(), logical.right() + 1, logical.bottom() + 1});
}

void CMarlView::invalidateHex(int x, int y)
{
    MapRect r = invalidateHexRect(MapGrid::of(*doc_), state_, x, y);
    QPoint scroll = scrollPosition();
    viewport()->update(QRect(r.left - scroll.x(), r.top - scroll.y(), r.right - r.left, r.bottom - r.top));
}

void CMarlView::centreOnHex(int x, int y)
{
    // The ranges are brought up to date first because setValue clamps to them; for the same reason
    // a hex near the map's edge may end up off centre.
    updateScrollBars();
    QSize client = viewport()->size();
    MapPoint p = centreOnHexPosition(MapGrid::of(*doc_), state_, x, y, client.width(), client.height());
    horizontalScrollBar()->setValue(p.x);
    verticalScrollBar()->setValue(p.y);
}

void CMarlView::locateOnMap(int x, int y, int c, PhasePlan* plan)
{
    centreOnHex(x, y);
    state_.currentCharacter = c;
    // Without a given plan, the character's own entry in the order table is used, by address and
    // not as a copy. An index outside the table leaves the current plan null.
    if (!plan && c >= 0 && c < kNoCharacter && static_cast<size_t>(c) < doc_->orderTable.size())
        plan = &doc_->orderTable[static_cast<size_t>(c)];
    state_.currentPlan = plan;
    // The old cell is invalidated while its coordinates are still held, or its highlight would
    // stay on screen. Negative coordinates mean that nothing was selected.
    if (state_.selectedColumn >= 0 && state_.selectedRow >= 0)
        invalidateHex(state_.selectedColumn, state_.selectedRow);
    state_.selectedColumn = x;
    state_.selectedRow = y;
    invalidateHex(x, y);
    rebuildRoute();
}

void CMarlView::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        showProvinceDetail(*this, event->position().toPoint());
    else
        QAbstractScrollArea::mouseDoubleClickEvent(event);
}

std::vector<CMarlView*> mapViewsOf(const CMarlDoc& doc)
{
    // The pointers are not owned and follow the order of the document's views; views of other
    // kinds are skipped.
    std::vector<CMarlView*> views;
    for (DocumentView* v : doc.views())
        if (auto* map = dynamic_cast<CMarlView*>(v))
            views.push_back(map);
    return views;
}

}  // namespace marl::gui
