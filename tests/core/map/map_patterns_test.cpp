/*
 * Pins the terrain patterns from three sides: which pattern a terrain number selects, which
 * resource number goes with it, and what colour single pixels come out in. The first test follows
 * a terrain number through patternForTerrain into kTerrainPatterns; the second reads pixels and
 * then checks the row text in the same table. Numbers outside the tables must give white instead
 * of failing.
 */
#include <gtest/gtest.h>

#include "core/map/TerrainPatterns.h"

namespace marl {
namespace {

TEST(TerrainPatterns, TerrainsChooseTheirPattern)
{
    // The result of patternForTerrain is used as a table index below, so even terrain 9 and -1
    // must come back as a valid pattern, which is white.
    struct Case {
        int terrain, pattern, resource;
    } cases[] = {{0, PATTERN_WHITE, 101}, {1, PATTERN_DESERT, 105}, {2, PATTERN_JUNGLE, 103},
                 {3, PATTERN_FOREST, 102}, {4, PATTERN_MOUNTAIN, 104}, {5, PATTERN_SEA, 106},
                 {6, PATTERN_WHITE, 101}, {7, PATTERN_SWAMP, 146}, {8, PATTERN_LAVA, 147},
                 {9, PATTERN_WHITE, 101}, {-1, PATTERN_WHITE, 101}};
    for (const Case& c : cases) {
        EXPECT_EQ(patternForTerrain(c.terrain), c.pattern) << c.terrain;
        EXPECT_EQ(kTerrainPatterns[static_cast<size_t>(patternForTerrain(c.terrain))].resource, c.resource);
    }
}

TEST(TerrainPatterns, PixelsAndColours)
{
    // Column 8 is one past the eight pixels of a row and pattern 99 is past the table; both must
    // read as white, like the empty desert pixel at 0, 0.
    struct Case {
        int pattern, column, row;
        Rgb expected;
    } cases[] = {
        {PATTERN_DESERT, 6, 0, {191, 191, 0}}, {PATTERN_DESERT, 5, 2, {255, 255, 0}}, {PATTERN_DESERT, 0, 0, kWhite},
        {PATTERN_JUNGLE, 6, 0, {255, 0, 0}},   {PATTERN_FOREST, 3, 1, {0, 191, 0}},   {PATTERN_FOREST, 4, 4, {0, 191, 0}},
        {PATTERN_MOUNTAIN, 5, 3, {128, 128, 128}}, {PATTERN_SEA, 7, 5, {0, 191, 191}}, {PATTERN_SEA, 0, 5, {0, 191, 191}},
        {PATTERN_SWAMP, 0, 7, {191, 0, 191}},  {PATTERN_LAVA, 5, 7, {255, 0, 0}},     {PATTERN_LAVA, 7, 7, kWhite},
        {PATTERN_WHITE, 3, 3, kWhite},         {PATTERN_SEA, 8, 0, kWhite},           {99, 0, 0, kWhite},
    };
    for (const Case& c : cases)
        EXPECT_EQ(patternPixel(c.pattern, c.column, c.row), c.expected) << c.pattern << " " << c.column << "," << c.row;

    // Every row is eight pixels of ".", "A" or "B", and only the desert uses B.
    for (int p = 0; p < PATTERN_COUNT; ++p)
        for (std::string_view row : kTerrainPatterns[static_cast<size_t>(p)].rows) {
            ASSERT_EQ(row.size(), 8u);
            for (char ch : row) {
                EXPECT_TRUE(ch == '.' || ch == 'A' || ch == 'B');
                if (ch == 'B') {
                    EXPECT_EQ(p, PATTERN_DESERT);
                }
            }
        }
}

}  // namespace
}  // namespace marl
