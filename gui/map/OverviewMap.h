#pragma once
// The overview map, shown in a dock of the main window: the whole known map of the active
// frame's map pane, small, in owner colours, with the part the pane shows as a rectangle.  A
// click or a drag in it scrolls the pane there; it follows the pane's zoom and scrolling.
#include <QImage>
#include <QPointer>
#include <QWidget>

#include "core/map/MapOverview.h"

namespace marl::gui {

class MapView;

class OverviewMap : public QWidget {
    Q_OBJECT
public:
    explicit OverviewMap(QWidget* parent = nullptr);

    // The pane it shows and steers; none shows an empty overview.
    void setMapView(MapView* view);
    MapView* mapView() const { return view_; }

    // Paints the overview at its size (the paint event, tests and the benchmark).
    void render(QPainter& painter);
    // The part of the map the pane shows, in overview coordinates.
    QRect visibleArea() const;
    QSize sizeHint() const override { return {300, 140}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    OverviewScale scale() const;
    void rebuildCells();
    void scrollMapTo(QPoint overviewPos);

    QPointer<MapView> view_;
    QMetaObject::Connection scrolled_;
    QMetaObject::Connection redrawn_;
    // The cells, painted once per change of the map or of the size; a repaint only adds the
    // rectangle.
    QImage cells_;
    bool stale_ = true;
};

}  // namespace marl::gui
