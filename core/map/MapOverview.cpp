/*
 * Supplies the colours and the scaling for a small picture of the whole map. overviewColour picks
 * one colour per province, while overviewScale fits the map's size into a given area and returns
 * the factor and offsets that toOverview and toMap use to convert points in either direction.
 */
#include "core/map/MapOverview.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "core/model/GameDocument.h"

namespace marl {
namespace {

constexpr Rgb kOwnLand{40, 170, 60};
constexpr Rgb kSea{150, 190, 230};
constexpr Rgb kNobodysLand{225, 220, 200};
// Other kingdoms by number; wide apart in hue, none of them the player's green or the sea's blue.
constexpr std::array<Rgb, 12> kKingdomColours = {{
    {200, 60, 50}, {230, 150, 40}, {150, 90, 200}, {200, 180, 40}, {120, 70, 40}, {220, 100, 160},
    {60, 130, 130}, {140, 140, 140}, {170, 40, 110}, {90, 90, 200}, {160, 200, 80}, {240, 120, 100},
}};

}  // namespace

std::optional<Rgb> overviewColour(const GameDocument& doc, int x, int y)
{
    if (!isKnownProvince(doc, x, y))
        return std::nullopt;
    const Province& p = doc.province(x, y);
    // Tested before the owner, so a sea province stays blue whoever holds it.
    if (p.terrain == TERRAIN_SEA)
        return kSea;
    if (!doc.validKingdom(p.owner))
        return kNobodysLand;
    if (p.owner == doc.kingNumber)
        return kOwnLand;
    // Kingdom numbers 12 apart share a colour: 2 and 14 both take entry 2.
    return kKingdomColours[static_cast<size_t>(p.owner) % kKingdomColours.size()];
}

OverviewScale overviewScale(int totalWidth, int totalHeight, int width, int height)
{
    OverviewScale s;
    if (totalWidth <= 0 || totalHeight <= 0 || width <= 0 || height <= 0)
        return s;
    // The smaller ratio keeps the proportions: 1000 x 500 in 200 x 200 gives 0.2, with offsetY 50.
    s.factor = std::min(static_cast<double>(width) / totalWidth, static_cast<double>(height) / totalHeight);
    s.offsetX = static_cast<int>((width - totalWidth * s.factor) / 2);
    s.offsetY = static_cast<int>((height - totalHeight * s.factor) / 2);
    return s;
}

MapPoint OverviewScale::toOverview(MapPoint map) const
{
    return {offsetX + static_cast<int>(std::lround(map.x * factor)), offsetY + static_cast<int>(std::lround(map.y * factor))};
}

MapPoint OverviewScale::toMap(MapPoint overview) const
{
    // Needs a non-zero factor. Points beside the picture land outside the map: y 10 becomes -200
    // in that example.
    return {static_cast<int>(std::lround((overview.x - offsetX) / factor)),
            static_cast<int>(std::lround((overview.y - offsetY) / factor))};
}

}  // namespace marl
