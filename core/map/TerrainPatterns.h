#pragma once
// The eight 8 x 8 terrain patterns of the screen map: white with a few pixels of one or two
// colours.  The platform side turns them into brushes; the pattern's pixel (0, 0) lies on the map
// point kPatternOrigin (modulo 8), so the patterns stay fixed to the map while it scrolls.
#include <array>
#include <cstdint>
#include <string_view>

#include "core/map/HexGeometry.h"

namespace marl {

struct Rgb {
    uint8_t r = 255;
    uint8_t g = 255;
    uint8_t b = 255;
    bool operator==(const Rgb&) const = default;
};

inline constexpr Rgb kWhite{255, 255, 255};
inline constexpr Rgb kBlack{0, 0, 0};

struct TerrainPattern {
    int resource;                          // the bitmap's resource number
    Rgb a;                                 // colour of the "A" pixels
    Rgb b;                                 // colour of the "B" pixels
    std::array<std::string_view, 8> rows;  // top to bottom; "." white, "A", "B"
};

enum PatternIndex {
    PATTERN_WHITE = 0,
    PATTERN_DESERT,
    PATTERN_JUNGLE,
    PATTERN_FOREST,
    PATTERN_MOUNTAIN,
    PATTERN_SEA,
    PATTERN_SWAMP,
    PATTERN_LAVA,
    PATTERN_COUNT
};

extern const std::array<TerrainPattern, PATTERN_COUNT> kTerrainPatterns;

// The pattern of a terrain number: Plain, No Terrain and unknown numbers are white.
int patternForTerrain(int terrain);
// The colour of pixel (column, row) 0..7 of a pattern.
Rgb patternPixel(int pattern, int column, int row);

// Map point that pixel (0, 0) of every pattern is aligned to, modulo 8.
inline constexpr MapPoint kPatternOrigin{7, 7};

}  // namespace marl
