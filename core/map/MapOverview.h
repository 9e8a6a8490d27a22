#pragma once
// The overview map: the whole known map small, each province in its owner's colour, and the part
// the map pane shows as a rectangle.  The cells are those of the pane's own layout, scaled down.
#include <optional>

#include "core/map/HexGeometry.h"
#include "core/map/TerrainPatterns.h"

namespace marl {

class GameDocument;

// The colour of a province on the overview: sea blue, a kingdom's land in that kingdom's colour
// (the player's own always the same green), land nobody owns pale; none for a province that is not
// known.
std::optional<Rgb> overviewColour(const GameDocument& doc, int x, int y);

// How the map's scroll area (total width x height, map units) fits into the overview's
// width x height: one factor for both directions, the map centred.
struct OverviewScale {
    double factor = 1;
    int offsetX = 0;
    int offsetY = 0;

    MapPoint toOverview(MapPoint map) const;
    MapPoint toMap(MapPoint overview) const;
};
OverviewScale overviewScale(int totalWidth, int totalHeight, int width, int height);

}  // namespace marl
