// Coats of arms that the sample turn file carries for three kingdoms.  Drawn here in code: a
// tower for Dunmere, waves for Brightwater, a saltire for Feldgrave.
#include <cmath>
#include <cstring>

#include "samples/SampleHeraldry.h"

namespace marl::sample {

namespace {

// Patterns take the row i (0 to 27) and the column j (0 to 31) and return true for the foreground.
bool tower(int i, int j)
{
    // Four battlements, each two columns wide.
    if (i >= 2 && i <= 3)
        return j == 9 || j == 10 || j == 13 || j == 14 || j == 17 || j == 18 || j == 21 || j == 22;
    if (i >= 4 && i <= 25) {
        // The last two rows form a base wider than the walls. They return here, so the door
        // further down ends at row 23.
        if (i >= 24)
            return j >= 8 && j <= 23;
        if (i == 4)
            return j >= 9 && j <= 22;
        if (j < 10 || j > 21)
            return false;
        if (i >= 9 && i <= 12 && (j == 15 || j == 16))
            return false;
        if (i >= 18 && j >= 14 && j <= 17)
            return false;
        return true;
    }
    return false;
}

bool waves(int i, int j)
{
    // Moves the bands up or down by at most 2 rows. At column 4 the shift is 2, so the band that
    // starts at row 8 in column 0 starts at row 6.
    int shift = static_cast<int>(std::lround(2.0 * std::sin(j / 2.5)));
    int r = i + shift;
    return r >= 2 && r < 26 && (r % 8) < 3;
}

bool saltire(int i, int j)
{
    // Stretches the 28 rows over the 32 columns, so row 14 crosses at column 16.
    double d = i * 32.0 / 28.0;
    return std::fabs(j - d) <= 2.5 || std::fabs(j - (31.0 - d)) <= 2.5;
}

}  // namespace

HeraldryRecord makeHeraldry(bool (*pattern)(int row, int column), const uint8_t foreground[4],
                            const uint8_t background[4], bool pointFlag, const char* motto)
{
    HeraldryRecord r{};
    for (int g = 0; g < 4; ++g) {
        for (int row = 0; row < 28; ++row) {
            uint8_t bits = 0;
            // The leftmost pixel goes into the highest bit.
            for (int b = 0; b < 8; ++b)
                if (pattern(row, g * 8 + b))
                    bits = static_cast<uint8_t>(bits | (0x80 >> b));
            // A strip of eight columns takes 30 bytes, with two skipped after row 13: row 14 of
            // strip 1 lands at 30 + 16 = 46.
            int offset = g * 30 + (row < 14 ? row : row + 2);
            r[static_cast<size_t>(offset)] = bits;
        }
    }
    r[HERALDRY_FLAG] = pointFlag ? 1 : 0;
    for (int q = 0; q < 4; ++q) {
        r[static_cast<size_t>(HERALDRY_COLOURS_A + q)] = foreground[q];
        r[static_cast<size_t>(HERALDRY_COLOURS_B + q)] = background[q];
    }
    // Shorter mottoes are padded with zeros to 60 bytes; one of 60 or more would get no closing
    // zero.
    std::strncpy(reinterpret_cast<char*>(r.data() + HERALDRY_MOTTO), motto, 60);
    return r;
}

std::vector<std::pair<int, HeraldryRecord>> sampleHeraldry()
{
    // Quadrant order: top-left, bottom-left, top-right, bottom-right.
    static const uint8_t dunmereFg[4] = {15, 14, 14, 15};
    static const uint8_t dunmereBg[4] = {1, 4, 4, 1};
    static const uint8_t brightFg[4] = {15, 15, 15, 15};
    static const uint8_t brightBg[4] = {9, 3, 3, 9};
    static const uint8_t feldFg[4] = {14, 14, 14, 14};
    static const uint8_t feldBg[4] = {0, 5, 5, 0};
    return {
        {3, makeHeraldry(tower, dunmereFg, dunmereBg, true, "Steadfast in the Storm")},
        {1, makeHeraldry(waves, brightFg, brightBg, false, "Light upon the Waters")},
        {5, makeHeraldry(saltire, feldFg, feldBg, true, "We Endure")},
    };
}

}  // namespace marl::sample
