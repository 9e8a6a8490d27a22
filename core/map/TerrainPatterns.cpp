/*
 * Holds the pixel rows of the patterns and answers two questions about them: which pattern belongs
 * to a terrain number, and which colour one pixel has. The index from patternForTerrain is what
 * patternPixel expects, and unknown input to either ends in white.
 */
#include "core/map/TerrainPatterns.h"

namespace marl {

// The entries must stand in PatternIndex order, and every row needs eight characters because
// patternPixel indexes them without a length check.
const std::array<TerrainPattern, PATTERN_COUNT> kTerrainPatterns = {{
    {101, kWhite, kWhite, {"........", "........", "........", "........", "........", "........", "........", "........"}},
    {105, {191, 191, 0}, {255, 255, 0}, {"......A.", "A.......", ".....B..", ".B......", "...A...A", ".....B..", ".B......", "A.....A."}},
    {103, {255, 0, 0}, kWhite, {"......A.", ".....A..", ".....A..", "........", "..A.....", ".A......", ".A......", "........"}},
    {102, {0, 191, 0}, kWhite, {"........", "...A....", "..AAA...", "..AAA...", "..AAA...", "...A....", "...A....", "........"}},
    {104, {128, 128, 128}, kWhite, {"........", "...A....", "..A.A...", ".A...A..", "........", "........", "........", "........"}},
    {106, {0, 191, 191}, kWhite, {".....A..", ".....A..", "....A.A.", "...A..A.", "..A...AA", "AA.....A", "........", "........"}},
    {146, {191, 0, 191}, kWhite, {"........", "........", "........", "...A....", ".AA.....", ".A..A...", "A..A....", "A..A...."}},
    {147, {255, 0, 0}, kWhite, {"........", "........", "........", "........", "..AA....", ".AAAA...", "AA.AAA..", "A.A..A.."}},
}};

// Terrains 1 to 5 equal their pattern index, but 7 and 8 map to 6 and 7, since terrain 6 has no
// pattern of its own.
int patternForTerrain(int terrain)
{
    switch (terrain) {
    case 1: return PATTERN_DESERT;
    case 2: return PATTERN_JUNGLE;
    case 3: return PATTERN_FOREST;
    case 4: return PATTERN_MOUNTAIN;
    case 5: return PATTERN_SEA;
    case 7: return PATTERN_SWAMP;
    case 8: return PATTERN_LAVA;
    default: return PATTERN_WHITE;
    }
}

Rgb patternPixel(int pattern, int column, int row)
{
    if (pattern < 0 || pattern >= PATTERN_COUNT || column < 0 || column > 7 || row < 0 || row > 7)
        return kWhite;
    const TerrainPattern& p = kTerrainPatterns[static_cast<size_t>(pattern)];
    // Pattern 1, column 6, row 0 reads "A" from "......A." and so gives {191, 191, 0}.
    char c = p.rows[static_cast<size_t>(row)][static_cast<size_t>(column)];
    return c == 'A' ? p.a : c == 'B' ? p.b : kWhite;
}

}  // namespace marl
