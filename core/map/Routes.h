#pragma once
// Distances and routes on the hex grid: the number of steps between two provinces (columns
// wrapping around the map as the neighbourhood rules say) and the shortest chain of adjacent
// provinces between them over the steps a rule allows.  Works on a grid of any size; the
// document's own grid is MapGrid::of(doc).
#include <functional>
#include <optional>
#include <vector>

#include "core/map/HexGeometry.h"

namespace marl {

class GameDocument;

// The number of steps between two cells of the grid, every cell passable: the row offset of odd
// rows and the wrap from column xLast to column 0 taken into account.
int hexDistance(const MapGrid& grid, MapPoint a, MapPoint b);

// Whether a step from one cell to an adjacent one is allowed.
using RouteStepRule = std::function<bool(MapPoint from, MapPoint to)>;

// The shortest route from `from` to `to` over allowed steps: the cells entered, in order, ending
// with `to` (empty when from == to); nullopt when no route exists or a cell lies outside the grid.
// Among routes of the same length the one found first in edge order (north-west, north-east,
// east, south-east, south-west, west) wins, so the answer is the same on every run.
std::optional<std::vector<MapPoint>> shortestRoute(const MapGrid& grid, MapPoint from, MapPoint to,
                                                   const RouteStepRule& allowed);

// A step on land: into a known province that is not sea, and not across a water link in either
// direction.
bool isLandStep(const GameDocument& doc, MapPoint from, MapPoint to);

// The shortest land route of the document's map (isLandStep).
std::optional<std::vector<MapPoint>> shortestLandRoute(const GameDocument& doc, MapPoint from, MapPoint to);

}  // namespace marl
