// Distances and routes on the hex grid: known pairs across odd and even rows and the wrap from the
// last column to the first, water links, and routes over the sample game's map.
#include <gtest/gtest.h>

#include <random>

#include "core/map/Routes.h"
#include "core/model/GameDocument.h"
#include "core/support/UserInterface.h"
#include "samples/SampleWorld.h"
#include "tests/support/MapFixtures.h"

namespace marl {
namespace {

MapGrid gridOf(int columns, int rows)
{
    MapGrid g;
    g.ncols = columns;
    g.nrows = rows;
    g.xLast = columns - 1;
    g.yLast = rows - 1;
    return g;
}

TEST(HexDistance, KnownPairs)
{
    struct Case {
        int columns;
        MapPoint a, b;
        int distance;
    } cases[] = {
        {30, {0, 0}, {0, 0}, 0},
        {30, {0, 0}, {1, 0}, 1},
        {30, {0, 0}, {0, 1}, 1},    // south-east of an even row keeps the column
        {30, {0, 0}, {1, 1}, 2},
        {30, {0, 1}, {1, 0}, 1},    // an odd row is shifted right: north-east is x + 1
        {30, {0, 1}, {1, 2}, 1},
        {30, {5, 2}, {4, 1}, 1},
        {30, {5, 2}, {6, 1}, 2},
        {30, {0, 0}, {0, 14}, 14},
        {30, {3, 4}, {10, 4}, 7},
        {30, {29, 0}, {0, 0}, 1},   // the wrap from column xLast to column 0
        {30, {0, 0}, {29, 1}, 1},   // south-west of column 0 is column xLast
        {30, {29, 1}, {0, 2}, 1},
        {30, {0, 5}, {28, 5}, 2},
        {30, {0, 0}, {15, 0}, 15},  // half way round: both ways are as long
        {30, {0, 0}, {16, 0}, 14},  // the other way round is shorter
        {18, {17, 3}, {0, 3}, 1},   // the small world wraps at its own width
        {18, {2, 7}, {16, 2}, 7},
    };
    for (const Case& c : cases) {
        MapGrid g = gridOf(c.columns, 15);
        EXPECT_EQ(hexDistance(g, c.a, c.b), c.distance) << c.a.x << "," << c.a.y << " " << c.b.x << "," << c.b.y;
        EXPECT_EQ(hexDistance(g, c.b, c.a), c.distance) << "symmetric";
    }
}

// With every step allowed the route is exactly as long as the distance, on grids of both
// parities, through the wrap and over the whole height.
TEST(HexDistance, EqualsTheOpenRouteOnRandomPairs)
{
    std::mt19937 random(26);
    auto open = [](MapPoint, MapPoint) { return true; };
    for (int columns : {18, 30, 31, 64}) {
        MapGrid g = gridOf(columns, columns == 64 ? 64 : 15);
        std::uniform_int_distribution<int> x(0, g.xLast), y(0, g.yLast);
        for (int i = 0; i < 300; ++i) {
            MapPoint a{x(random), y(random)}, b{x(random), y(random)};
            auto route = shortestRoute(g, a, b, open);
            ASSERT_TRUE(route);
            EXPECT_EQ(static_cast<int>(route->size()), hexDistance(g, a, b))
                << columns << ": " << a.x << "," << a.y << " " << b.x << "," << b.y;
        }
    }
}

TEST(ShortestRoute, GoesRoundWhatIsNotAllowedAndFailsWhenCutOff)
{
    MapGrid g = gridOf(10, 6);
    // A wall down column 4 with a gap in row 5.
    auto wall = [](MapPoint, MapPoint to) { return to.x != 4 || to.y == 5; };
    auto route = shortestRoute(g, {2, 1}, {6, 1}, wall);
    ASSERT_TRUE(route);
    EXPECT_GT(static_cast<int>(route->size()), hexDistance(g, {2, 1}, {6, 1}));
    EXPECT_EQ(route->back(), (MapPoint{6, 1}));
    bool throughGap = false;
    for (MapPoint p : *route) {
        EXPECT_TRUE(p.x != 4 || p.y == 5);
        throughGap |= p == MapPoint{4, 5};
    }
    // The wrap is the shorter way round a wall on a narrow map, or the gap: either way no wall cell.
    EXPECT_TRUE(throughGap || route->front().x < 2);

    auto sealed = [](MapPoint, MapPoint to) { return to.x != 4 && to.x != 8; };
    EXPECT_FALSE(shortestRoute(g, {2, 1}, {6, 1}, sealed));
    EXPECT_EQ(shortestRoute(g, {2, 1}, {2, 1}, sealed), std::vector<MapPoint>{});
    EXPECT_FALSE(shortestRoute(g, {2, 1}, {10, 1}, sealed));  // outside the grid
    EXPECT_FALSE(shortestRoute(g, {2, 6}, {3, 1}, sealed));
}

TEST(LandRoute, CrossesNoSeaAndNoWaterLink)
{
    RecordingUserInterface ui;
    auto doc = testing::makeMapDocument(ui, 30, 15);
    testing::setAllKnown(*doc, "Moor");
    // 2506 and 2606 are water-linked in the Orb variant: next to each other, yet a land route
    // goes round the strait.
    MapPoint a{24, 5}, b{25, 5};
    EXPECT_EQ(hexDistance(MapGrid::of(*doc), a, b), 1);
    doc->variant = 0;
    auto direct = shortestLandRoute(*doc, a, b);
    ASSERT_TRUE(direct);
    EXPECT_EQ(direct->size(), 1u);
    doc->variant = 3;
    auto round = shortestLandRoute(*doc, a, b);
    ASSERT_TRUE(round);
    EXPECT_EQ(round->size(), 2u);
    EXPECT_FALSE(isLandStep(*doc, a, b));
    EXPECT_FALSE(isLandStep(*doc, b, a));

    // A sea cell is never entered; a province that is not known neither.
    doc->variant = 0;
    doc->province(5, 5).terrain = TERRAIN_SEA;
    auto byLand = shortestLandRoute(*doc, {4, 5}, {6, 5});
    ASSERT_TRUE(byLand);
    EXPECT_EQ(byLand->size(), 3u);
    EXPECT_NE((*byLand)[0], (MapPoint{5, 5}));
    doc->province(6, 5).name = "?Province?";
    EXPECT_FALSE(shortestLandRoute(*doc, {4, 5}, {6, 5}));
}

// Routes between random land provinces of the sample game's map: every step is adjacent and on
// land, and no route is shorter than the distance.
TEST(LandRoute, RandomPairsOfTheSampleMap)
{
    RecordingUserInterface ui;
    auto doc = testing::makeMapDocument(ui, sample::kColumns, sample::kRows);
    std::vector<MapPoint> land;
    for (const sample::ProvinceInfo& p : sample::buildSampleWorld().provinces) {
        Province& province = testing::setKnown(*doc, p.x, p.y, p.name, p.terrain);
        if (province.terrain != TERRAIN_SEA)
            land.push_back({p.x, p.y});
    }
    ASSERT_GT(land.size(), 50u);
    MapGrid grid = MapGrid::of(*doc);
    std::mt19937 random(1403);
    std::uniform_int_distribution<size_t> pick(0, land.size() - 1);
    int found = 0;
    for (int i = 0; i < 500; ++i) {
        MapPoint a = land[pick(random)], b = land[pick(random)];
        auto route = shortestLandRoute(*doc, a, b);
        if (!route)
            continue;  // on another island
        ++found;
        EXPECT_GE(static_cast<int>(route->size()), hexDistance(grid, a, b));
        MapPoint at = a;
        for (MapPoint step : *route) {
            EXPECT_TRUE(isAdjacent(*doc, at.x, at.y, step.x, step.y));
            EXPECT_FALSE(step == at);
            EXPECT_TRUE(isLandStep(*doc, at, step));
            at = step;
        }
        EXPECT_EQ(at, b);
    }
    EXPECT_GT(found, 100);
}

}  // namespace
}  // namespace marl
