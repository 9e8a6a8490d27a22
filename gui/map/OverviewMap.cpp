/*
 * Draws a reduced picture of a MapView's map and scrolls that view from mouse input. The coloured
 * cells are kept in an image and the rectangle of the visible part is drawn over it at each paint.
 * Scrolling the view therefore only asks for a repaint, while a redrawn map, another view or a new
 * size marks the image stale, and the next render rebuilds it. Painting and mouse input share
 * scale(), so a click lands on the place drawn under it.
 */
#include "gui/map/OverviewMap.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPolygon>
#include <QScrollBar>

#include "core/map/HexGeometry.h"
#include "gui/map/MapView.h"

namespace marl::gui {

OverviewMap::OverviewMap(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("overviewMap"));
    setMinimumSize(120, 60);
    // Qt may skip clearing the background because render covers the whole widget with the cell
    // image.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setCursor(Qt::PointingHandCursor);
}

void OverviewMap::setMapView(MapView* view)
{
    if (view == view_)
        return;
    // Without this the previous view would go on triggering repaints; on the first call the
    // handles are empty and disconnecting does nothing.
    disconnect(scrolled_);
    disconnect(redrawn_);
    view_ = view;
    if (view_) {
        scrolled_ = connect(view_, &MapView::scrolled, this, [this] { update(); });
        redrawn_ = connect(view_, &MapView::mapRedrawn, this, [this] {
            stale_ = true;
            update();
        });
    }
    stale_ = true;
    update();
}

OverviewScale OverviewMap::scale() const
{
    if (!view_)
        return {};
    const MapViewState& s = view_->state();
    return overviewScale(s.totalWidth, s.totalHeight, width(), height());
}

void OverviewMap::rebuildCells()
{
    stale_ = false;
    cells_ = QImage(size(), QImage::Format_RGB32);
    cells_.fill(Qt::white);
    if (!view_)
        return;
    const GameDocument& doc = view_->document();
    const MapViewState& state = view_->state();
    OverviewScale sc = scale();
    MapLayout layout = MapLayout::screen(MapGrid::of(doc), state);
    QPainter p(&cells_);
    p.setPen(Qt::NoPen);
    for (int x : layout.columns()) {
        for (int y = layout.firstRow(); y < layout.endRow(); ++y) {
            // A cell without a colour is skipped and keeps the white of the fill above.
            std::optional<Rgb> colour = overviewColour(doc, x, y);
            if (!colour)
                continue;
            QPolygon polygon;
            for (MapPoint v : layout.cellVertices(x, y)) {
                MapPoint o = sc.toOverview(v);
                polygon << QPoint(o.x, o.y);
            }
            p.setBrush(QColor(colour->r, colour->g, colour->b));
            p.drawPolygon(polygon);
        }
    }
}

QRect OverviewMap::visibleArea() const
{
    if (!view_)
        return {};
    QPoint scroll = view_->scrollPosition();
    QSize client = view_->viewport()->size();
    OverviewScale sc = scale();
    MapPoint a = sc.toOverview({scroll.x(), scroll.y()});
    MapPoint b = sc.toOverview({scroll.x() + client.width(), scroll.y() + client.height()});
    // QRect takes inclusive corners, so an end at 50 becomes 49. The clip leaves one pixel free
    // because drawRect puts its far lines one past the rectangle: in a widget 300 wide the right
    // edge stops at 298 and is drawn at 299.
    return QRect(QPoint(a.x, a.y), QPoint(b.x - 1, b.y - 1)).intersected(rect().adjusted(0, 0, -1, -1));
}

void OverviewMap::render(QPainter& painter)
{
    if (stale_ || cells_.size() != size())
        rebuildCells();
    painter.drawImage(0, 0, cells_);
    if (!view_)
        return;
    QPen pen(QColor(200, 0, 0));
    pen.setWidth(2);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(visibleArea());
}

void OverviewMap::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    render(painter);
}

void OverviewMap::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    stale_ = true;
}

void OverviewMap::scrollMapTo(QPoint overviewPos)
{
    if (!view_)
        return;
    MapPoint m = scale().toMap({overviewPos.x(), overviewPos.y()});
    QSize client = view_->viewport()->size();
    // Half the viewport is taken off to centre the point. With a viewport 800 wide, a point at 300
    // gives -100, which the scroll bar limits to its minimum.
    view_->horizontalScrollBar()->setValue(m.x - client.width() / 2);
    view_->verticalScrollBar()->setValue(m.y - client.height() / 2);
}

void OverviewMap::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        scrollMapTo(event->position().toPoint());
}

void OverviewMap::mouseMoveEvent(QMouseEvent* event)
{
    // A move event has no button of its own, so the held buttons are tested here, not button() as
    // in the press handler.
    if (event->buttons() & Qt::LeftButton)
        scrollMapTo(event->position().toPoint());
}

}  // namespace marl::gui
