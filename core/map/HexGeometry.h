#pragma once
// Hex grid geometry: where each province's cell lies in the map view, which cell a point falls
// in, the column order of a map that wraps around east to west, and the neighbourhood rules
// shared by the map, order entry and the move checks.
//
// Coordinates: x (column) and y (row) are 0-based unless a name ends in 1 (x1, y1), which are the
// 1-based numbers of the four-digit province id.  Logical units are those of the map view.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "core/map/MapViewState.h"

namespace marl {

class GameDocument;

struct MapPoint {
    int x = 0;
    int y = 0;
    bool operator==(const MapPoint&) const = default;
};

// A rectangle with exclusive right and bottom edges.
struct MapRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    bool operator==(const MapRect&) const = default;
    bool empty() const { return right <= left || bottom <= top; }
    bool intersects(const MapRect& o) const
    {
        return !empty() && !o.empty() && left < o.right && o.left < right && top < o.bottom && o.top < bottom;
    }
};

// Vertices V0..V5 of a pointy-top cell: upper left, top, upper right, lower right, bottom, lower
// left.  Edge k runs from Vk to V(k+1 mod 6) and faces north-west, north-east, east, south-east,
// south-west, west for k = 0..5.
using Hexagon = std::array<MapPoint, 6>;
Hexagon hexVertices(int left, int top, int width, int height);

// The rectangle of provinces the turn file describes, cut to the tables' 30 x 15.
struct MapGrid {
    int ncols = 0;  // xLast + 1
    int nrows = 0;  // yLast + 1
    int xFirst = 0;
    int xLast = -1;
    int yFirst = 0;
    int yLast = -1;

    static MapGrid of(const GameDocument& doc);
    bool rowInside(int y) const { return y >= 0 && y <= yLast; }
};

// The four-digit id "%02d%02d" of (x+1, y+1).
std::string provinceId(int x, int y);

// A province is known when its name is not "?Province?".
bool isKnownProvince(const GameDocument& doc, int x, int y);

// ---- neighbours --------------------------------------------------------------------------------

enum HexEdge { EDGE_NORTH_WEST = 0, EDGE_NORTH_EAST, EDGE_EAST, EDGE_SOUTH_EAST, EDGE_SOUTH_WEST, EDGE_WEST };

// The cell across edge 0..5, not wrapped.
MapPoint edgeNeighbour(int x, int y, int edge);
// The cell across an edge for drawing borders: the column wraps once (-1 is xLast, xLast+1 is 0),
// the row does not.
MapPoint borderNeighbour(const MapGrid& grid, int x, int y, int edge);

// The size of the game's world and its wrap rule.
struct WorldShape {
    int columns = 18;
    int rows = 9;
    int variant = 0;
    static WorldShape of(const GameDocument& doc);
};

enum HexDirection { DIR_NORTH_EAST = 1, DIR_EAST, DIR_SOUTH_EAST, DIR_SOUTH_WEST, DIR_WEST, DIR_NORTH_WEST };

struct Neighbour {
    int x1 = 0;
    int y1 = 0;
    bool counts = false;
};
// 1-based coordinates and a direction 1..6.
Neighbour neighbourInDirection(const WorldShape& world, int x1, int y1, int dir);
Neighbour neighbourInDirection(const GameDocument& doc, int x1, int y1, int dir);

// True when (x2, y2) is (x1, y1) or one of its six neighbours, columns wrapping around the map.
bool isAdjacent(const MapGrid& grid, int x1, int y1, int x2, int y2);
bool isAdjacent(const GameDocument& doc, int x1, int y1, int x2, int y2);

// The province and its neighbours in the order order entry lists them: north-west, north-east,
// west, the province itself, east, south-west, south-east.  Columns wrap; rows outside the map
// are left out.
std::vector<MapPoint> adjacentProvinces(const MapGrid& grid, int x, int y);

// ---- water links -------------------------------------------------------------------------------

// The 1-based provinces of the water-link table, by table position.
inline constexpr std::array<MapPoint, 18> kWaterLinkProvinces = {{
    {25, 6}, {26, 6}, {26, 7}, {27, 7}, {26, 8}, {27, 6}, {15, 3}, {15, 4}, {16, 3},
    {1, 2}, {14, 14}, {22, 5}, {22, 6}, {24, 1}, {25, 1}, {17, 3}, {17, 4}, {18, 3},
}};
inline constexpr int kNoWaterLink = -2;

int waterLinkIndex(const GameDocument& doc, int x1, int y1);
// Not symmetric: false whenever a is not in the table.
bool isWaterLinked(const GameDocument& doc, int ax1, int ay1, int bx1, int by1);
bool isWaterLinkedInDirection(const GameDocument& doc, int x1, int y1, int dir);

// ---- the view's columns, cells and extent ------------------------------------------------------

bool isWrapMode(const MapViewState& view, const MapGrid& grid);

// Recomputes the known area from the document, resets the print area and the origin column, and
// sets the scroll size.
void scanKnownArea(const GameDocument& doc, MapViewState& view);

struct MapExtent {
    int width = 0;
    int height = 0;
};
// Scroll size of the map on screen.
MapExtent mapExtent(const MapViewState& view);

struct ScrollSteps {
    int pageX = 0;
    int pageY = 0;
    int lineX = 0;
    int lineY = 0;
};
ScrollSteps scrollSteps(const MapMetrics& metrics);

// The columns laid out from left to right.
struct DrawnColumns {
    std::array<int, 30> column{};
    int count = 0;
    const int* begin() const { return column.data(); }
    const int* end() const { return column.data() + count; }
};

struct HexHit {
    int x = 0;
    int y = 0;
    int distanceBelowTop = 0;  // py - top of the cell
};

// Where the cells lie for one paint (screen or printed page) or one hit test.
class MapLayout {
public:
    // Screen: the view's metrics, a left margin of W/4 and, in wrap mode, the origin column.
    static MapLayout screen(const MapGrid& grid, const MapViewState& view);
    // Printing: the given (scaled) metrics, no margin, no origin column, the print area's rows.
    // The page loop sets the view's column bounds to the page's columns.
    static MapLayout printing(const MapGrid& grid, const MapViewState& view, const MapMetrics& metrics);

    const DrawnColumns& columns() const { return columns_; }
    int firstRow() const { return firstRow_; }
    int endRow() const { return endRow_; }
    const MapMetrics& metrics() const { return metrics_; }

    MapPoint cellOrigin(int x, int y) const;
    Hexagon cellVertices(int x, int y) const;
    // The cell's bounding box (left, top) .. (left + W, top + H), right and bottom included.
    MapRect cellBounds(int x, int y) const { MapPoint o = cellOrigin(x, y); return {o.x, o.y, o.x + metrics_.hexWidth + 1, o.y + metrics_.hexHeight + 1}; }

    // The first cell in drawing order that contains the logical point, if any.
    std::optional<HexHit> hexAtPoint(int px, int py) const;

    // The scroll position that puts the cell's upper-left vertex in the middle of the client
    // area, clamped to the scroll ranges 0..total-client.
    MapPoint centreScrollPosition(int x, int y, int clientWidth, int clientHeight, int totalWidth, int totalHeight) const;

private:
    MapLayout(const MapGrid& grid, const MapViewState& view, const MapMetrics& metrics, bool printing);

    MapGrid grid_;
    MapMetrics metrics_;
    int start_ = 0;
    int margin_ = 0;
    int firstRow_ = 0;
    int endRow_ = 0;
    DrawnColumns columns_;
};

DrawnColumns drawnColumns(const MapGrid& grid, const MapViewState& view, bool printing);

// What a selection or route change repaints without erasing: the cell's box on screen.
MapRect invalidateHexRect(const MapGrid& grid, const MapViewState& view, int x, int y);
// Where centring on a province scrolls to, within the view's scroll size.
MapPoint centreOnHexPosition(const MapGrid& grid, const MapViewState& view, int x, int y, int clientWidth,
                             int clientHeight);

}  // namespace marl
