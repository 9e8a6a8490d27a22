/*
 * Measures hex distances with cube coordinates and finds routes by breadth-first search over a
 * grid whose columns wrap but whose rows do not. The land route is the same search with isLandStep
 * as its rule.
 */
#include "core/map/Routes.h"

#include <algorithm>
#include <cstdlib>

#include "core/model/GameDocument.h"

namespace marl {
namespace {

// Cube coordinates of an offset cell whose odd rows are shifted right by half a cell.
struct Cube {
    int q = 0;
    int r = 0;
};

// Takes out the half-cell shift of the rows, so that straight lines keep constant coordinates: (3,
// 5) becomes q = 3 - (5 - 1) / 2 = 1, r = 5.
Cube cubeOf(int x, int y) { return {x - (y - (y & 1)) / 2, y}; }

int cubeDistance(Cube a, Cube b)
{
    int dq = a.q - b.q;
    int dr = a.r - b.r;
    // The third cube difference is -(dq + dr), and each step changes two of the three by one,
    // hence the half. For dq = 2, dr = -1 this is (2 + 1 + 1) / 2 = 2.
    return (std::abs(dq) + std::abs(dr) + std::abs(dq + dr)) / 2;
}

bool inside(const MapGrid& grid, MapPoint p) { return p.x >= 0 && p.x <= grid.xLast && grid.rowInside(p.y); }

int wrapped(const MapGrid& grid, int x)
{
    if (x < 0)
        return x + grid.ncols;
    if (x > grid.xLast)
        return x - grid.ncols;
    return x;
}

}  // namespace

int hexDistance(const MapGrid& grid, MapPoint a, MapPoint b)
{
    Cube from = cubeOf(a.x, a.y);
    int best = cubeDistance(from, cubeOf(b.x, b.y));
    // The map is a cylinder: the same cell one map width to the left or right may be nearer.
    if (grid.ncols > 0) {
        best = std::min(best, cubeDistance(from, cubeOf(b.x + grid.ncols, b.y)));
        // With 40 columns, columns 1 and 38 of one row are 37 apart directly, but 3 apart once 38
        // is shifted to -2.
        best = std::min(best, cubeDistance(from, cubeOf(b.x - grid.ncols, b.y)));
    }
    return best;
}

std::optional<std::vector<MapPoint>> shortestRoute(const MapGrid& grid, MapPoint from, MapPoint to,
                                                   const RouteStepRule& allowed)
{
    if (!inside(grid, from) || !inside(grid, to))
        return std::nullopt;
    if (from == to)
        return std::vector<MapPoint>{};
    const int rows = grid.nrows;
    // Cells are numbered column by column; with 10 rows, (3, 4) is 34, and / and % by rows give it
    // back.
    auto index = [rows](MapPoint p) { return p.x * rows + p.y; };
    const size_t cells = static_cast<size_t>(grid.ncols) * static_cast<size_t>(rows);
    std::vector<int> previous(cells, -1);
    std::vector<int> queue;
    queue.reserve(cells);
    // An entry of -1 means not reached. The start points to itself, which marks it as visited.
    previous[static_cast<size_t>(index(from))] = index(from);
    queue.push_back(index(from));
    const int goal = index(to);
    // Cells leave the queue in order of distance, so the first arrival at the goal is a shortest
    // one.
    for (size_t head = 0; head < queue.size() && previous[static_cast<size_t>(goal)] < 0; ++head) {
        MapPoint at{queue[head] / rows, queue[head] % rows};
        for (int e = 0; e < 6; ++e) {
            MapPoint n = edgeNeighbour(at.x, at.y, e);
            if (!grid.rowInside(n.y))
                continue;
            n.x = wrapped(grid, n.x);
            if (!inside(grid, n))
                continue;
            size_t i = static_cast<size_t>(index(n));
            // The rule is asked about the wrapped cell, in the direction of travel, and only if
            // that cell is still unreached.
            if (previous[i] >= 0 || !allowed(at, n))
                continue;
            previous[i] = queue[head];
            queue.push_back(static_cast<int>(i));
        }
    }
    if (previous[static_cast<size_t>(goal)] < 0)
        return std::nullopt;
    std::vector<MapPoint> route;
    // Follows the predecessors back from the goal and leaves out the start, so the list must be
    // reversed.
    for (int i = goal; i != index(from); i = previous[static_cast<size_t>(i)])
        route.push_back({i / rows, i % rows});
    std::reverse(route.begin(), route.end());
    return route;
}

bool isLandStep(const GameDocument& doc, MapPoint from, MapPoint to)
{
    // Only the cell entered is tested, so a route may start from sea or an unknown province.
    if (!isKnownProvince(doc, to.x, to.y) || doc.province(to.x, to.y).terrain == TERRAIN_SEA)
        return false;
    return !isWaterLinked(doc, from.x + 1, from.y + 1, to.x + 1, to.y + 1) &&
           !isWaterLinked(doc, to.x + 1, to.y + 1, from.x + 1, from.y + 1);
}

std::optional<std::vector<MapPoint>> shortestLandRoute(const GameDocument& doc, MapPoint from, MapPoint to)
{
    return shortestRoute(MapGrid::of(doc), from, to,
                         [&doc](MapPoint a, MapPoint b) { return isLandStep(doc, a, b); });
}

}  // namespace marl
