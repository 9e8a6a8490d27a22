/*
 * Checks the map's geometry: where each cell is drawn, which cell a point hits, which cells are
 * neighbours and which part of the world is known. A scan of the document fills the view state
 * with bounds, the layout turns them into an ordered list of columns, and drawing positions, hit
 * tests and scrolling all follow from that list. Two numberings are in use: layout, adjacency and
 * border functions count columns and rows from 0, direction and water link functions from 1. Odd
 * rows, counted from 0, are shifted right by half a cell.
 */
#include <gtest/gtest.h>

#include "core/map/HexGeometry.h"
#include "core/support/UserInterface.h"
#include "tests/support/MapFixtures.h"
#include "tests/support/SilentUserInterface.h"

namespace marl {
namespace {

using testing::makeMapDocument;
using testing::setKnown;

// Builds a grid without a document. The last column and row are inclusive, one less than the
// counts.
MapGrid grid(int columns, int rows, int xFirst = 0)
{
    MapGrid g;
    g.ncols = columns;
    g.nrows = rows;
    g.xFirst = xFirst;
    g.xLast = columns - 1;
    g.yLast = rows - 1;
    return g;
}

// The end column and end row are exclusive, and the print area is set to the same bounds. Without
// an origin the map starts at its first known column.
MapViewState knownArea(int firstColumn, int endColumn, int firstRow, int endRow, int origin = -1)
{
    MapViewState v;
    v.firstColumn = v.printFirstColumn = firstColumn;
    v.endColumn = v.printEndColumn = endColumn;
    v.firstRow = v.printFirstRow = firstRow;
    v.endRow = v.printEndRow = endRow;
    v.originColumn = origin < 0 ? firstColumn : origin;
    return v;
}

std::vector<int> columnsOf(const DrawnColumns& d) { return {d.begin(), d.end()}; }

// Both ends are included, unlike the end columns of a known area, so area 2 to 6 is matched by
// range(2, 5).
std::vector<int> range(int from, int to)
{
    std::vector<int> out;
    for (int i = from; i <= to; ++i)
        out.push_back(i);
    return out;
}

TEST(HexGeometry, VerticesOfTheStandardCell)
{
    // The vertices run clockwise from the upper left, so index 1 is the top and index 4 the
    // bottom. The slanted parts take a quarter of the height each: 116 / 4 = 29.
    Hexagon v = hexVertices(0, 0, 100, 116);
    Hexagon expected{{{0, 29}, {50, 0}, {100, 29}, {100, 87}, {50, 116}, {0, 87}}};
    EXPECT_EQ(v, expected);
    // Printed cells at scale 2.
    Hexagon big = hexVertices(200, 174, 200, 232);
    Hexagon expectedBig{{{200, 232}, {300, 174}, {400, 232}, {400, 348}, {300, 406}, {200, 348}}};
    EXPECT_EQ(big, expectedBig);
}

TEST(HexGeometry, ProvinceIds)
{
    // The id puts the column first, counts both from 1 and pads them to two digits, so (13, 2)
    // becomes 1403.
    EXPECT_EQ(provinceId(0, 0), "0101");
    EXPECT_EQ(provinceId(29, 14), "3015");
    EXPECT_EQ(provinceId(13, 2), "1403");
}

TEST(HexGeometry, ScaledMetricsAreMultiplesOfFour)
{
    // Sizes are rounded down to a multiple of four so that halves and quarters of a cell stay
    // whole: at 1.5 the width 150 becomes 148 and the height 174 becomes 172. Tiny or negative
    // scales end at 4 by 4 with font height 1, never at zero.
    struct Case {
        double scale;
        int w, h, font;
    } cases[] = {{2.0, 200, 232, 28}, {1.5, 148, 172, 21}, {1.0, 100, 116, 14}, {0.01, 4, 4, 1}, {-3.0, 4, 4, 1}};
    for (const Case& c : cases) {
        MapMetrics m = scaledMetrics(c.scale);
        EXPECT_EQ(m.hexWidth, c.w) << c.scale;
        EXPECT_EQ(m.hexHeight, c.h) << c.scale;
        EXPECT_EQ(m.mapFontHeight, c.font) << c.scale;
    }
}

TEST(HexGeometry, DrawnColumns)
{
    struct Case {
        const char* what;
        MapGrid g;
        MapViewState view;
        bool printing;
        std::vector<int> expected;
    };
    // On the screen, a known area that touches both side edges is drawn as a ring from the origin
    // column: 10 to 29, then 0 to 9.
    std::vector<int> wrapped = range(10, 29);
    for (int c : range(0, 9))
        wrapped.push_back(c);
    // For a printed page, a first column greater than the end column means that the page crosses
    // the seam: 25 to 29, then 0 to 3. On the screen such inverted bounds mean that nothing is
    // known, and the list is empty.
    std::vector<int> seam = range(25, 29);
    for (int c : range(0, 3))
        seam.push_back(c);
    std::vector<Case> cases = {
        {"inner area", grid(30, 15), knownArea(2, 6, 0, 15), false, range(2, 5)},
        {"touching the east edge only", grid(30, 15), knownArea(25, 30, 0, 15), false, range(25, 29)},
        {"wrap mode from the origin column", grid(30, 15), knownArea(0, 30, 0, 15, 10), false, wrapped},
        {"printing ignores the origin column", grid(30, 15), knownArea(0, 30, 0, 15, 10), true, range(0, 29)},
        {"origin column used only in wrap mode", grid(30, 15), knownArea(2, 6, 0, 15, 10), false, range(2, 5)},
        {"printed page across the seam", grid(30, 15), knownArea(25, 4, 0, 15), true, seam},
        {"nothing known", grid(30, 15), knownArea(30, 0, 15, 0), false, {}},
        {"small world", grid(18, 9), knownArea(0, 18, 0, 9, 17), false, [] {
             std::vector<int> v{17};
             for (int c : range(0, 16)) v.push_back(c);
             return v;
         }()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(columnsOf(drawnColumns(c.g, c.view, c.printing)), c.expected) << c.what;
}

TEST(HexGeometry, CellOrigins)
{
    // On screen, x is a margin of 25 plus 100 for each slot plus 50 in an odd row; y is 87 for
    // each row below the first. Oddness goes by the row's own number, not its place on the screen:
    // row 1 is drawn first in the inner area and still starts at 25 + 50 = 75. Printing has no
    // margin.
    struct Case {
        const char* what;
        MapLayout layout;
        int x, y;
        MapPoint expected;
    };
    MapViewState inner = knownArea(2, 6, 1, 5);
    // In a ring the slot is counted from the origin column: column 3 gives 3 - 10 + 30 = 23, so x
    // is 25 + 2300 = 2325.
    MapViewState wrap = knownArea(0, 30, 0, 15, 10);
    std::vector<Case> cases = {
        {"first cell, odd row shifted, margin", MapLayout::screen(grid(30, 15), inner), 2, 1, {75, 0}},
        {"even row", MapLayout::screen(grid(30, 15), inner), 3, 2, {125, 87}},
        {"last cell", MapLayout::screen(grid(30, 15), inner), 5, 4, {325, 261}},
        {"printed, scale 2, no margin", MapLayout::printing(grid(30, 15), inner, scaledMetrics(2)), 3, 2, {200, 174}},
        {"printed odd row", MapLayout::printing(grid(30, 15), inner, scaledMetrics(2)), 2, 3, {100, 348}},
        {"wrap: origin column at the left", MapLayout::screen(grid(30, 15), wrap), 10, 0, {25, 0}},
        {"wrap: column 3 sits at slot 23", MapLayout::screen(grid(30, 15), wrap), 3, 0, {2325, 0}},
        {"wrap: column 29 at slot 19", MapLayout::screen(grid(30, 15), wrap), 29, 1, {1975, 87}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.layout.cellOrigin(c.x, c.y), c.expected) << c.what;
}

TEST(HexGeometry, MapExtentAndScrollSteps)
{
    // Four columns and four rows. Rows overlap and are 87 apart, but the last one shows its full
    // 116: 3 * 87 + 116 = 377, and the height is one more.
    MapViewState v = knownArea(2, 6, 1, 5);
    MapExtent e = mapExtent(v);
    EXPECT_EQ(e.width, 501);
    EXPECT_EQ(e.height, 378);
    MapViewState all = knownArea(0, 30, 0, 15);
    EXPECT_EQ(mapExtent(all).width, 3101);
    EXPECT_EQ(mapExtent(all).height, 1335);
    // A page is five lines in both directions, and a line is one column or one row of standard
    // cells.
    ScrollSteps s = scrollSteps(MapMetrics{});
    EXPECT_EQ(s.pageX, 500);
    EXPECT_EQ(s.pageY, 435);
    EXPECT_EQ(s.lineX, 100);
    EXPECT_EQ(s.lineY, 87);
}

// Goes from cell to point and back. The centre lies under the top vertex, halfway between top and
// bottom, so it is 58 below the top of a 116 high cell.
void expectEveryCentreHitsItsCell(const MapLayout& layout, const char* what)
{
    int cells = 0;
    for (int x : layout.columns())
        for (int y = layout.firstRow(); y < layout.endRow(); ++y) {
            Hexagon v = layout.cellVertices(x, y);
            std::optional<HexHit> hit = layout.hexAtPoint(v[1].x, (v[1].y + v[4].y) / 2);
            ASSERT_TRUE(hit.has_value()) << what << " " << x << "," << y;
            EXPECT_EQ(hit->x, x) << what;
            EXPECT_EQ(hit->y, y) << what;
            EXPECT_EQ(hit->distanceBelowTop, 58) << what;
            ++cells;
        }
    // Without this check a layout with no cells would pass, since the loops would never run.
    EXPECT_GT(cells, 0) << what;
}

TEST(HexGeometry, EveryCellCentreHitsItsCell)
{
    expectEveryCentreHitsItsCell(MapLayout::screen(grid(30, 15), knownArea(0, 30, 0, 15)), "whole map");
    expectEveryCentreHitsItsCell(MapLayout::screen(grid(30, 15), knownArea(0, 30, 0, 15, 10)), "wrap origin 10");
    // This area starts at an odd column and an even row above 0, so a hit test that forgot the
    // offsets would give the wrong cell.
    expectEveryCentreHitsItsCell(MapLayout::screen(grid(30, 15), knownArea(3, 9, 2, 11)), "inner area");
    expectEveryCentreHitsItsCell(MapLayout::screen(grid(18, 9), knownArea(0, 18, 0, 9, 5)), "small world wrapped");
}

TEST(HexGeometry, HitTestingEdgesCornersAndMargins)
{
    MapLayout layout = MapLayout::screen(grid(30, 15), knownArea(0, 30, 0, 15));
    // Cell (0,0) spans x 25 to 125 and y 0 to 116. Its lower right edge runs from (125,87) to
    // (75,116) and is at about 101.5 for x = 100, so y = 101 is still inside. At x = 101 the edge
    // is just above 101, and the point belongs to row 1, whose top is 87: 101 - 87 = 14.
    struct Case {
        const char* what;
        int px, py;
        std::optional<MapPoint> cell;
        int d;
    } cases[] = {
        // The slanted edge between (0,0) and the shifted row below: the upper cell is tested first.
        {"on the shared slanted edge", 100, 101, MapPoint{0, 0}, 101},
        {"just right of it", 101, 101, MapPoint{0, 1}, 14},
        {"top vertex", 75, 0, MapPoint{0, 0}, 0},
        {"near the top vertex", 75, 5, MapPoint{0, 0}, 5},
        {"bottom vertex", 75, 116, MapPoint{0, 0}, 116},
        {"left margin", 10, 50, std::nullopt, 0},
        {"above row 0 beside the top triangle", 30, 5, std::nullopt, 0},
        {"below the last row", 80, 1340, std::nullopt, 0},
        {"right of the last column", 3090, 40, std::nullopt, 0},
        {"shared vertical edge belongs to the left cell", 125, 50, MapPoint{0, 0}, 50},
    };
    for (const Case& c : cases) {
        std::optional<HexHit> hit = layout.hexAtPoint(c.px, c.py);
        ASSERT_EQ(hit.has_value(), c.cell.has_value()) << c.what;
        if (hit) {
            EXPECT_EQ((MapPoint{hit->x, hit->y}), *c.cell) << c.what;
            EXPECT_EQ(hit->distanceBelowTop, c.d) << c.what;
        }
    }
}

TEST(HexGeometry, WrapModeHitsFollowTheOriginColumn)
{
    MapLayout layout = MapLayout::screen(grid(30, 15), knownArea(0, 30, 0, 15, 10));
    // The point is the centre of slot 23. Read without the origin column, it would be taken for
    // column 23.
    std::optional<HexHit> hit = layout.hexAtPoint(2325 + 50, 58);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->x, 3);
    EXPECT_EQ(hit->y, 0);
}

TEST(HexGeometry, CentreScrollPositionIsClamped)
{
    MapLayout layout = MapLayout::screen(grid(30, 15), knownArea(0, 30, 0, 15));
    // The cell's upper left vertex is brought to the middle of the window: 1025 - 200 = 825 and
    // 377 - 150 = 227. The result is then kept between 0 and the map size less the window size,
    // 3101 - 400 = 2701 at the far corner, or 0 when the window is larger than the map.
    EXPECT_EQ(layout.centreScrollPosition(10, 4, 400, 300, 3101, 1335), (MapPoint{825, 227}));
    EXPECT_EQ(layout.centreScrollPosition(0, 0, 400, 300, 3101, 1335), (MapPoint{0, 0}));
    EXPECT_EQ(layout.centreScrollPosition(29, 14, 400, 300, 3101, 1335), (MapPoint{2701, 1035}));
    EXPECT_EQ(layout.centreScrollPosition(29, 14, 4000, 3000, 3101, 1335), (MapPoint{0, 0}));
}

TEST(HexGeometry, RepaintAndCentringUseTheScreenLayout)
{
    // Centring takes the map size from the view state, so the totals have to be set before it is
    // called. The repaint rectangle is one pixel larger than the cell on the right and at the
    // bottom, to take in the border drawn there.
    MapViewState v = knownArea(0, 30, 0, 15, 10);
    v.totalWidth = 3101;
    v.totalHeight = 1335;
    // Column 1 sits at slot 21 when the map starts at column 10.
    EXPECT_EQ(invalidateHexRect(grid(30, 15), v, 1, 1), (MapRect{2175, 87, 2276, 204}));
    EXPECT_EQ(centreOnHexPosition(grid(30, 15), v, 10, 4, 400, 300), (MapPoint{0, 227}));
    EXPECT_EQ(centreOnHexPosition(grid(30, 15), v, 1, 1, 400, 300), (MapPoint{1975, 0}));
}

TEST(HexNeighbours, DirectionsMatchTheEdgeTable)
{
    // Direction d crosses edge d mod 6; away from the world's edges both rules must agree.
    WorldShape world{30, 15, 0};
    for (int x = 1; x < 29; ++x)
        for (int y = 1; y < 14; ++y)
            for (int d = 1; d <= 6; ++d) {
                // This function counts from 1 and the edge function from 0, hence the added ones
                // here and in the comparison. Direction 6 becomes edge 0.
                Neighbour n = neighbourInDirection(world, x + 1, y + 1, d);
                MapPoint e = edgeNeighbour(x, y, d % 6);
                ASSERT_TRUE(n.counts);
                ASSERT_EQ(n.x1, e.x + 1) << x << "," << y << " dir " << d;
                ASSERT_EQ(n.y1, e.y + 1) << x << "," << y << " dir " << d;
            }
}

TEST(HexNeighbours, NeighbourInDirectionAtTheWorldsEdges)
{
    // The column is wrapped even where the step does not count, as in variant 2, so the flag has
    // to be tested before the coordinates are used. Rows are never wrapped: 0 or 10 comes back as
    // it is. Counted from 1, the shifted rows are the even ones, so north-east of (5,2) is (6,1).
    // An unknown direction returns the start.
    struct Case {
        const char* what;
        WorldShape world;
        int x1, y1, dir;
        Neighbour expected;
    } cases[] = {
        {"west from column 1 wraps", {18, 9, 0}, 1, 1, DIR_WEST, {18, 1, true}},
        {"west on the large world", {30, 15, 0}, 1, 5, DIR_WEST, {30, 5, true}},
        {"east from the last column", {18, 9, 0}, 18, 4, DIR_EAST, {1, 4, true}},
        {"variant 2 does not wrap", {18, 9, 2}, 1, 1, DIR_WEST, {18, 1, false}},
        {"variant 2 east", {30, 15, 2}, 30, 2, DIR_NORTH_EAST, {1, 1, false}},
        {"row 0 does not count", {18, 9, 0}, 5, 1, DIR_NORTH_EAST, {5, 0, false}},
        {"below the small world", {18, 9, 0}, 3, 9, DIR_SOUTH_EAST, {3, 10, false}},
        {"inside the large world", {30, 15, 0}, 3, 9, DIR_SOUTH_EAST, {3, 10, true}},
        {"shifted row north-east", {18, 9, 0}, 5, 2, DIR_NORTH_EAST, {6, 1, true}},
        {"unshifted row south-west", {18, 9, 0}, 5, 3, DIR_SOUTH_WEST, {4, 4, true}},
        {"no such direction", {18, 9, 0}, 5, 3, 7, {5, 3, false}},
    };
    for (const Case& c : cases) {
        Neighbour n = neighbourInDirection(c.world, c.x1, c.y1, c.dir);
        EXPECT_EQ(n.x1, c.expected.x1) << c.what;
        EXPECT_EQ(n.y1, c.expected.y1) << c.what;
        EXPECT_EQ(n.counts, c.expected.counts) << c.what;
    }
}

TEST(HexNeighbours, WorldShapeFromTheDocument)
{
    SilentUserInterface ui;
    auto doc = makeMapDocument(ui);
    struct Case {
        // Variants 3 and 10 use the large world even when the flag is off; variant 2 follows the
        // flag.
        int largeWorld, variant, columns, rows;
    } cases[] = {{0, 0, 18, 9}, {1, 0, 30, 15}, {0, 3, 30, 15}, {0, 10, 30, 15}, {0, 2, 18, 9}};
    for (const Case& c : cases) {
        doc->largeWorld = static_cast<uint8_t>(c.largeWorld);
        doc->variant = static_cast<int16_t>(c.variant);
        WorldShape w = WorldShape::of(*doc);
        EXPECT_EQ(w.columns, c.columns);
        EXPECT_EQ(w.rows, c.rows);
    }
}

TEST(HexNeighbours, AdjacencyWrapsAcrossTheEastWestEdge)
{
    // Row 4 is not shifted, so its upper neighbours are at x - 1 and x; row 3 is shifted, and they
    // are at x and x + 1. That is why (0,4) reaches (29,3) but not (1,3). A cell also counts as
    // adjacent to itself.
    MapGrid g = grid(30, 15);
    EXPECT_TRUE(isAdjacent(g, 29, 4, 0, 4));   // east of the last column
    EXPECT_TRUE(isAdjacent(g, 0, 4, 29, 4));   // west of column 0
    EXPECT_TRUE(isAdjacent(g, 0, 4, 29, 3));   // north-west of an unshifted row
    EXPECT_TRUE(isAdjacent(g, 29, 3, 0, 2));   // north-east of a shifted row
    EXPECT_TRUE(isAdjacent(g, 7, 7, 7, 7));
    EXPECT_FALSE(isAdjacent(g, 0, 4, 2, 4));
    EXPECT_FALSE(isAdjacent(g, 0, 4, 1, 3));   // not a neighbour of an unshifted row
    EXPECT_FALSE(isAdjacent(g, 5, 0, 5, 14));  // rows do not wrap
    MapGrid small = grid(18, 9);
    EXPECT_TRUE(isAdjacent(small, 17, 2, 0, 2));
    // Only the step is wrapped, not the argument: column 18 does not exist in a world of 18
    // columns and is not taken for column 0.
    EXPECT_FALSE(isAdjacent(small, 17, 2, 18, 2));
}

TEST(HexNeighbours, AdjacentProvinceListOrder)
{
    MapGrid g = grid(30, 15);
    // The list goes row by row from the top, and within a row by offset from west to east, so
    // column 29 comes before column 0 at the seam. The cell itself is in the middle. In the top
    // row the two cells above are left out, which leaves five.
    std::vector<MapPoint> expected{{29, 3}, {0, 3}, {29, 4}, {0, 4}, {1, 4}, {29, 5}, {0, 5}};
    EXPECT_EQ(adjacentProvinces(g, 0, 4), expected);
    std::vector<MapPoint> shifted{{5, 2}, {6, 2}, {4, 3}, {5, 3}, {6, 3}, {5, 4}, {6, 4}};
    EXPECT_EQ(adjacentProvinces(g, 5, 3), shifted);
    std::vector<MapPoint> topRow{{4, 0}, {5, 0}, {6, 0}, {4, 1}, {5, 1}};
    EXPECT_EQ(adjacentProvinces(g, 5, 0), topRow);
}

TEST(HexNeighbours, BorderNeighbourWrapsColumnsOnce)
{
    MapGrid g = grid(30, 15);
    EXPECT_EQ(borderNeighbour(g, 0, 2, EDGE_WEST), (MapPoint{29, 2}));
    EXPECT_EQ(borderNeighbour(g, 29, 2, EDGE_EAST), (MapPoint{0, 2}));
    EXPECT_EQ(borderNeighbour(g, 29, 3, EDGE_SOUTH_EAST), (MapPoint{0, 4}));
    // Rows are returned unwrapped, so -1 and 15 are possible and must be checked before the result
    // is used as an index.
    EXPECT_EQ(borderNeighbour(g, 3, 0, EDGE_NORTH_WEST), (MapPoint{2, -1}));
    EXPECT_EQ(borderNeighbour(g, 3, 14, EDGE_SOUTH_WEST), (MapPoint{2, 15}));
}

class WaterLinks : public ::testing::Test {
protected:
    SilentUserInterface ui;
    std::unique_ptr<GameDocument> doc = makeMapDocument(ui);
    // Water links exist only in variant 3, so without this the tests that expect a link would
    // fail.
    void SetUp() override { doc->variant = 3; }
};

TEST_F(WaterLinks, PairsOfTheTable)
{
    // The index is a position in the table of linked provinces, starting at 0, so a result of 0 is
    // a valid position and not a "no".
    EXPECT_EQ(waterLinkIndex(*doc, 25, 6), 0);
    EXPECT_EQ(waterLinkIndex(*doc, 18, 3), 17);
    EXPECT_EQ(waterLinkIndex(*doc, 10, 10), kNoWaterLink);
    EXPECT_TRUE(isWaterLinked(*doc, 25, 6, 26, 6));   // positions 0 and 1
    EXPECT_TRUE(isWaterLinked(*doc, 27, 7, 27, 6));   // positions 3 and 5, sum 8
    EXPECT_FALSE(isWaterLinked(*doc, 26, 7, 26, 8));  // positions 2 and 4
    // 2608 and 2706 are positions 4 and 5 but not neighbours: no direction from 2608 reaches 2706.
    for (int d = 1; d <= 6; ++d) {
        Neighbour n = neighbourInDirection(*doc, 26, 8, d);
        EXPECT_FALSE(n.x1 == 27 && n.y1 == 6);
    }
    EXPECT_TRUE(isWaterLinkedInDirection(*doc, 25, 6, DIR_EAST));   // towards 2606
    EXPECT_TRUE(isWaterLinkedInDirection(*doc, 26, 6, DIR_WEST));   // and back
    EXPECT_FALSE(isWaterLinkedInDirection(*doc, 25, 6, DIR_WEST));  // 2406 is not in the table
}

TEST_F(WaterLinks, Position10LinksTowardsEveryNeighbourOutsideTheTable)
{
    for (int d = 1; d <= 6; ++d) {
        // For this province the direction query says yes in all six directions while the pair
        // query says no for the same six neighbours, so one cannot stand in for the other.
        EXPECT_TRUE(isWaterLinkedInDirection(*doc, 14, 14, d)) << d;
        Neighbour n = neighbourInDirection(*doc, 14, 14, d);
        EXPECT_FALSE(isWaterLinked(*doc, n.x1, n.y1, 14, 14)) << d;
    }
}

TEST_F(WaterLinks, OnlyInVariant3AndNotForFlaggedProvinces)
{
    // Provinces are stored counting from 0, so 2506 is at (24, 5). With the flag set it drops out
    // of the lookup, and its links go with it.
    doc->province(24, 5).flags = 1;  // 2506
    EXPECT_EQ(waterLinkIndex(*doc, 25, 6), kNoWaterLink);
    EXPECT_FALSE(isWaterLinked(*doc, 25, 6, 26, 6));
    EXPECT_EQ(waterLinkIndex(*doc, 31, 6), kNoWaterLink);  // outside the tables
    for (int variant : {0, 2, 4, 10, 11}) {
        doc->variant = static_cast<int16_t>(variant);
        // The table holds coordinates counted from 1, so they are passed on unchanged.
        for (const MapPoint& p : kWaterLinkProvinces)
            for (int d = 1; d <= 6; ++d)
                EXPECT_FALSE(isWaterLinkedInDirection(*doc, p.x, p.y, d)) << variant;
    }
}

TEST(KnownArea, ScanSetsBoundsPrintAreaOriginAndScrollSize)
{
    SilentUserInterface ui;
    auto doc = makeMapDocument(ui);
    setKnown(*doc, 4, 2, "Ayr");
    setKnown(*doc, 7, 9, "Brill");
    MapViewState v;
    // Column 12 lies outside the known columns 4 to 7, so the scan has to move the origin to the
    // first known column.
    v.originColumn = 12;
    scanKnownArea(*doc, v);
    EXPECT_EQ(v.firstColumn, 4);
    EXPECT_EQ(v.endColumn, 8);
    EXPECT_EQ(v.firstRow, 2);
    EXPECT_EQ(v.endRow, 10);
    EXPECT_EQ(v.originColumn, 4);
    EXPECT_EQ(v.printFirstColumn, 4);
    EXPECT_EQ(v.printEndColumn, 8);
    EXPECT_EQ(v.printFirstRow, 2);
    EXPECT_EQ(v.printEndRow, 10);
    EXPECT_EQ(v.totalWidth, 4 * 100 + 101);
    EXPECT_EQ(v.totalHeight, 8 * 87 + 30);
    EXPECT_FALSE(isWrapMode(v, MapGrid::of(*doc)));
}

TEST(KnownArea, TouchingBothEdgesIsWrapMode)
{
    SilentUserInterface ui;
    auto doc = makeMapDocument(ui);
    // Columns 1 and 27 are close to the edges but do not touch them, and that is not enough for a
    // ring. Only columns 0 and 29 together make the second scan one.
    setKnown(*doc, 27, 3, "East");
    setKnown(*doc, 1, 5, "West");
    MapViewState v;
    scanKnownArea(*doc, v);
    EXPECT_FALSE(isWrapMode(v, MapGrid::of(*doc)));
    setKnown(*doc, 0, 5, "Edge");
    setKnown(*doc, 29, 5, "Other edge");
    scanKnownArea(*doc, v);
    EXPECT_TRUE(isWrapMode(v, MapGrid::of(*doc)));
    EXPECT_EQ(v.firstColumn, 0);
    EXPECT_EQ(v.endColumn, 30);
}

TEST(KnownArea, NothingKnownLeavesInvertedBoundsAndNoColumns)
{
    SilentUserInterface ui;
    auto doc = makeMapDocument(ui, 18, 9);
    // Column 20 is known but lies outside a world of 18 columns, so the scan passes over it. The
    // bounds then keep first values at the column and row counts and end values at 0, which gives
    // a layout without columns, and a hit test finds nothing.
    setKnown(*doc, 20, 3, "Outside the region");
    MapViewState v;
    scanKnownArea(*doc, v);
    EXPECT_EQ(v.firstColumn, 18);
    EXPECT_EQ(v.endColumn, 0);
    EXPECT_EQ(v.firstRow, 9);
    EXPECT_EQ(v.endRow, 0);
    MapLayout layout = MapLayout::screen(MapGrid::of(*doc), v);
    EXPECT_EQ(layout.columns().count, 0);
    EXPECT_FALSE(layout.hexAtPoint(100, 100).has_value());
}

TEST(KnownArea, RegionLimitsFromTheFileAreCutToTheTables)
{
    SilentUserInterface ui;
    auto doc = makeMapDocument(ui);
    // Limits far outside the world are cut to 30 columns, 15 rows and a first column of 0. Used as
    // they are, they would lead the scan beyond the province table.
    doc->xLast = 400;
    doc->yLast = 99;
    doc->xFirst = -7;
    MapGrid g = MapGrid::of(*doc);
    EXPECT_EQ(g.ncols, 30);
    EXPECT_EQ(g.nrows, 15);
    EXPECT_EQ(g.xFirst, 0);
    // The last cell must still be reached, so the cut may not take off a column or row too many.
    setKnown(*doc, 29, 14, "Far corner");
    MapViewState v;
    scanKnownArea(*doc, v);
    EXPECT_EQ(v.endColumn, 30);
    EXPECT_EQ(v.endRow, 15);
}

}  // namespace
}  // namespace marl
