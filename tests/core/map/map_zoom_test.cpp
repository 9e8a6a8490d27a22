// The zoom steps of the map pane, the cell metrics of each and the scroll position that keeps the
// point under the pointer in place.
#include <gtest/gtest.h>

#include "core/map/HexGeometry.h"
#include "core/map/MapZoom.h"

namespace marl {
namespace {

TEST(MapZoom, StepsUpAndDownAndSettingsOutsideTheSteps)
{
    struct Case {
        int percent;
        int valid;
        int in;
        int out;
    } cases[] = {
        {100, 100, 125, 75}, {50, 50, 75, 50}, {300, 300, 300, 250}, {150, 150, 200, 125},
        // A hand-edited setting snaps to the nearest step; nonsense gives the actual size.
        {110, 100, 125, 75}, {190, 200, 250, 150}, {1000, 300, 300, 250}, {0, 100, 125, 75}, {-40, 100, 125, 75},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(validZoom(c.percent), c.valid) << c.percent;
        EXPECT_EQ(zoomIn(c.percent), c.in) << c.percent;
        EXPECT_EQ(zoomOut(c.percent), c.out) << c.percent;
    }
}

TEST(MapZoom, MetricsScaleTheCellAndTheFonts)
{
    // 100 % is exactly the unzoomed map.
    MapMetrics actual = zoomedMetrics(100);
    EXPECT_EQ(actual.hexWidth, MapMetrics{}.hexWidth);
    EXPECT_EQ(actual.hexHeight, MapMetrics{}.hexHeight);
    EXPECT_EQ(actual.mapFontHeight, MapMetrics{}.mapFontHeight);
    MapMetrics twice = zoomedMetrics(200);
    EXPECT_EQ(twice.hexWidth, 200);
    EXPECT_EQ(twice.hexHeight, 232);
    EXPECT_EQ(twice.mapFontHeight, 28);
    EXPECT_EQ(twice.smallFontHeight(), 21);
    // Cells stay a multiple of 4 wide and high, so the half and quarter heights stay exact.
    for (int zoom : kZoomSteps) {
        MapMetrics m = zoomedMetrics(zoom);
        EXPECT_EQ(m.hexWidth % 4, 0) << zoom;
        EXPECT_EQ(m.hexHeight % 4, 0) << zoom;
    }
}

TEST(MapZoom, ThePointUnderTheAnchorStaysPut)
{
    // Which cell is under the anchor before and after the zoom, on a map scrolled somewhere.
    MapGrid grid;
    grid.ncols = 30;
    grid.nrows = 15;
    grid.xLast = 29;
    grid.yLast = 14;
    MapViewState view;
    view.endColumn = 30;
    view.endRow = 15;
    struct Case {
        int from;
        int to;
        int scrollX, scrollY, anchorX, anchorY;
    } cases[] = {
        {100, 200, 640, 300, 210, 170}, {200, 100, 1300, 800, 20, 400}, {100, 300, 0, 0, 350, 260},
        {300, 50, 2400, 1500, 200, 150},
    };
    for (const Case& c : cases) {
        view.metrics = zoomedMetrics(c.from);
        auto before = MapLayout::screen(grid, view).hexAtPoint(c.scrollX + c.anchorX, c.scrollY + c.anchorY);
        MapMetrics was = view.metrics;
        view.metrics = zoomedMetrics(c.to);
        ZoomScroll s = scrollKeepingAnchor(was, view.metrics, c.scrollX, c.scrollY, c.anchorX, c.anchorY);
        auto after = MapLayout::screen(grid, view).hexAtPoint(s.x + c.anchorX, s.y + c.anchorY);
        ASSERT_TRUE(before && after) << c.from << " to " << c.to;
        EXPECT_EQ(after->x, before->x) << c.from << " to " << c.to;
        EXPECT_EQ(after->y, before->y) << c.from << " to " << c.to;
    }
    // Near the top left corner the scroll position cannot go below 0.
    ZoomScroll s = scrollKeepingAnchor(zoomedMetrics(200), zoomedMetrics(50), 10, 10, 100, 100);
    EXPECT_EQ(s.x, 0);
    EXPECT_EQ(s.y, 0);
}

}  // namespace
}  // namespace marl
