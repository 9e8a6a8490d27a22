/*
 * Turns province coordinates into cell positions, and points back into provinces, on a grid of
 * pointy-top hexes whose odd 0-based rows sit half a cell to the right. A document is first
 * reduced to a MapGrid, scanKnownArea fills the view's bounds and scroll size from it, and a
 * MapLayout built from grid and view fixes column order, margin and rows for drawing and hit
 * testing alike. The neighbour functions follow the same half-cell shift; where they wrap, it is
 * the columns and not the rows. A layout keeps its own copies, so build a new one after the grid
 * or view changes.
 */
#include "core/map/HexGeometry.h"

#include <algorithm>

#include "core/model/GameDocument.h"
#include "core/support/Format.h"

namespace marl {

MapMetrics scaledMetrics(double mapScale)
{
    // Cells stay a multiple of 4 so that the quarter and half heights stay exact.  A scale too
    // small to give a drawable cell keeps the smallest one.
    auto scale = [mapScale](int base) {
        // Adding 0.5 makes the cast round to nearest. At scale 0.75 the width comes to 75 and the
        // mask cuts it to 72, the height goes from 87 to 84, and the font height is 11.
        double v = base * mapScale + 0.5;
        // Written as a negation so that NaN, which fails every ordered comparison, is caught as
        // well.
        if (!(v >= 0.0))
            v = 0.0;
        // Casting a double beyond the int range is undefined, so huge scales are capped first.
        if (v > 1.0e6)
            v = 1.0e6;
        return static_cast<int>(v);
    };
    MapMetrics m;
    m.hexWidth = std::max(4, scale(100) & ~3);
    m.hexHeight = std::max(4, scale(116) & ~3);
    m.mapFontHeight = std::max(1, scale(14));
    return m;
}

Hexagon hexVertices(int left, int top, int width, int height)
{
    // The slanted sides take the top and bottom quarters, the upright sides the half between: 116
    // gives 29, 58 and 29. A height that is not a multiple of 4 would make the lower slants taller
    // than the upper ones.
    int q = height / 4;
    int h = height / 2;
    return {{{left, top + q},
             {left + width / 2, top},
             {left + width, top + q},
             {left + width, top + q + h},
             {left + width / 2, top + height},
             {left, top + q + h}}};
}

MapGrid MapGrid::of(const GameDocument& doc)
{
    MapGrid g;
    g.xLast = std::clamp<int>(doc.xLast, -1, kMapColumns - 1);
    g.yLast = std::clamp<int>(doc.yLast, -1, kMapRows - 1);
    g.ncols = g.xLast + 1;
    g.nrows = g.yLast + 1;
    // With xLast at -1 the inner max keeps the upper limit at 0, because std::clamp needs low <=
    // high.
    g.xFirst = std::clamp<int>(doc.xFirst, 0, std::max(g.xLast, 0));
    g.yFirst = std::clamp<int>(doc.yFirst, 0, std::max(g.yLast, 0));
    return g;
}

std::string provinceId(int x, int y) { return format("%02d%02d", x + 1, y + 1); }

bool isKnownProvince(const GameDocument& doc, int x, int y)
{
    // The range test has to come first, since it guards the table lookup.
    return GameDocument::validProvince(x, y) && !(doc.province(x, y).name == "?Province?");
}

// ---- neighbours --------------------------------------------------------------------------------

MapPoint edgeNeighbour(int x, int y, int edge)
{
    // An odd row touches columns x and x + 1 in the rows above and below, an even row x - 1 and x.
    // North-west of (4, 3) is (4, 2), but north-west of (4, 2) is (3, 1).
    bool shifted = (y & 1) != 0;
    switch (edge) {
    case EDGE_NORTH_WEST: return {shifted ? x : x - 1, y - 1};
    case EDGE_NORTH_EAST: return {shifted ? x + 1 : x, y - 1};
    case EDGE_EAST: return {x + 1, y};
    case EDGE_SOUTH_EAST: return {shifted ? x + 1 : x, y + 1};
    case EDGE_SOUTH_WEST: return {shifted ? x : x - 1, y + 1};
    case EDGE_WEST: return {x - 1, y};
    default: return {x, y};
    }
}

MapPoint borderNeighbour(const MapGrid& grid, int x, int y, int edge)
{
    // The row may come back as -1 or nrows, so it needs checking before the province is read.
    MapPoint n = edgeNeighbour(x, y, edge);
    if (n.x == -1)
        n.x = grid.xLast;
    else if (n.x == grid.xLast + 1)
        n.x = 0;
    return n;
}

WorldShape WorldShape::of(const GameDocument& doc)
{
    WorldShape w;
    w.variant = doc.variant;
    if (doc.largeWorld != 0 || doc.variant == 3 || doc.variant == 10) {
        w.columns = 30;
        w.rows = 15;
    }
    return w;
}

Neighbour neighbourInDirection(const WorldShape& world, int x1, int y1, int dir)
{
    // These are the rows edgeNeighbour calls shifted: y1 counts from 1, so an even y1 is an odd y.
    bool shifted = (y1 % 2) == 0;
    Neighbour n{x1, y1, false};
    switch (dir) {
    case DIR_NORTH_EAST:
        n.y1 = y1 - 1;
        if (shifted) n.x1 = x1 + 1;
        break;
    case DIR_EAST: n.x1 = x1 + 1; break;
    case DIR_SOUTH_EAST:
        n.y1 = y1 + 1;
        if (shifted) n.x1 = x1 + 1;
        break;
    case DIR_SOUTH_WEST:
        n.y1 = y1 + 1;
        if (!shifted) n.x1 = x1 - 1;
        break;
    case DIR_WEST: n.x1 = x1 - 1; break;
    case DIR_NORTH_WEST:
        n.y1 = y1 - 1;
        if (!shifted) n.x1 = x1 - 1;
        break;
    default: return n;
    }
    // The row has already been moved here, so test counts before using the coordinates.
    if (n.y1 < 1 || n.y1 > world.rows)
        return n;
    bool acrossSeam = false;
    if (n.x1 < 1) {
        n.x1 = world.columns;
        acrossSeam = true;
    } else if (n.x1 > world.columns) {
        n.x1 = 1;
        acrossSeam = true;
    }
    // In variant 2 a step east from the last column still yields column 1, but it does not count
    // as a neighbour.
    n.counts = !(acrossSeam && world.variant == 2);
    return n;
}

Neighbour neighbourInDirection(const GameDocument& doc, int x1, int y1, int dir)
{
    return neighbourInDirection(WorldShape::of(doc), x1, y1, dir);
}

static int wrapColumn(const MapGrid& grid, int col)
{
    // One correction is enough because a neighbour lies at most one column outside the grid.
    if (col < 0)
        col += grid.ncols;
    else if (col > grid.xLast)
        col -= grid.ncols;
    return col;
}

bool isAdjacent(const MapGrid& grid, int x1, int y1, int x2, int y2)
{
    // Despite their names the arguments are 0-based, as edgeNeighbour and rowInside expect. A
    // province counts as adjacent to itself.
    if (x1 == x2 && y1 == y2)
        return true;
    for (int e = 0; e < 6; ++e) {
        MapPoint n = edgeNeighbour(x1, y1, e);
        if (!grid.rowInside(n.y))
            continue;
        if (wrapColumn(grid, n.x) == x2 && n.y == y2)
            return true;
    }
    return false;
}

bool isAdjacent(const GameDocument& doc, int x1, int y1, int x2, int y2)
{
    return isAdjacent(MapGrid::of(doc), x1, y1, x2, y2);
}

std::vector<MapPoint> adjacentProvinces(const MapGrid& grid, int x, int y)
{
    // The -1 marks the place of the province itself. In the top row of a taller map the two
    // northern entries drop out, leaving five.
    static constexpr int kOrder[7] = {EDGE_NORTH_WEST, EDGE_NORTH_EAST, EDGE_WEST, -1, EDGE_EAST, EDGE_SOUTH_WEST, EDGE_SOUTH_EAST};
    std::vector<MapPoint> out;
    out.reserve(7);
    for (int e : kOrder) {
        if (e < 0) {
            out.push_back({x, y});
            continue;
        }
        MapPoint n = edgeNeighbour(x, y, e);
        if (!grid.rowInside(n.y))
            continue;
        out.push_back({wrapColumn(grid, n.x), n.y});
    }
    return out;
}

// ---- water links -------------------------------------------------------------------------------

int waterLinkIndex(const GameDocument& doc, int x1, int y1)
{
    // The table holds 1-based numbers while validProvince takes 0-based ones, hence the - 1.
    if (doc.variant != 3 || !GameDocument::validProvince(x1 - 1, y1 - 1))
        return kNoWaterLink;
    if (doc.province(x1 - 1, y1 - 1).flags & 1)
        return kNoWaterLink;
    int found = kNoWaterLink;
    for (int i = 0; i < static_cast<int>(kWaterLinkProvinces.size()); ++i)
        if (kWaterLinkProvinces[static_cast<size_t>(i)] == MapPoint{x1, y1})
            found = i;
    return found;
}

bool isWaterLinked(const GameDocument& doc, int ax1, int ay1, int bx1, int by1)
{
    int i = waterLinkIndex(doc, ax1, ay1);
    if (i < 0)
        return false;
    int j = waterLinkIndex(doc, bx1, by1);
    // Two table entries link when their positions differ by one or add up to 8: (25, 6) and (26,
    // 6) are at 0 and 1, (27, 7) and (27, 6) at 3 and 5.
    return i - j == 1 || j - i == 1 || i + j == 8;
}

bool isWaterLinkedInDirection(const GameDocument& doc, int x1, int y1, int dir)
{
    Neighbour n = neighbourInDirection(doc, x1, y1, dir);
    return n.counts && isWaterLinked(doc, x1, y1, n.x1, n.y1);
}

// ---- known area --------------------------------------------------------------------------------

bool isWrapMode(const MapViewState& view, const MapGrid& grid)
{
    // Without the ncols test an empty grid with both bounds at 0 would pass as a full circle.
    return grid.ncols > 0 && view.firstColumn == 0 && view.endColumn == grid.ncols;
}

void scanKnownArea(const GameDocument& doc, MapViewState& view)
{
    MapGrid grid = MapGrid::of(doc);
    // The bounds start inverted so that the first known province sets all four. The end values are
    // exclusive. If nothing is known they stay inverted.
    view.firstColumn = grid.ncols;
    view.endColumn = 0;
    view.firstRow = grid.nrows;
    view.endRow = 0;
    for (int x = 0; x <= grid.xLast; ++x)
        for (int y = 0; y <= grid.yLast; ++y) {
            if (!isKnownProvince(doc, x, y))
                continue;
            view.firstColumn = std::min(view.firstColumn, x);
            view.firstRow = std::min(view.firstRow, y);
            view.endColumn = std::max(view.endColumn, x + 1);
            view.endRow = std::max(view.endRow, y + 1);
        }
    view.printFirstColumn = view.firstColumn;
    view.printEndColumn = view.endColumn;
    view.printFirstRow = view.firstRow;
    view.printEndRow = view.endRow;
    view.originColumn = view.firstColumn;
    // Reads the bounds just stored and view.metrics, which must already be set.
    MapExtent e = mapExtent(view);
    view.totalWidth = e.width;
    view.totalHeight = e.height;
}

MapExtent mapExtent(const MapViewState& view)
{
    const MapMetrics& m = view.metrics;
    // The extra cell width holds the quarter margin, the half-cell shift of odd rows and a quarter
    // on the right. Three columns of width 100 give 401, and the last shifted cell ends at 375.
    return {(view.endColumn - view.firstColumn) * m.hexWidth + (m.hexWidth / 2) * 2 + 1,
            (view.endRow - view.firstRow) * m.rowPitch() + m.hexHeight / 4 + 1};
}

ScrollSteps scrollSteps(const MapMetrics& m)
{
    return {5 * m.hexWidth, 5 * m.rowPitch(), m.hexWidth, m.rowPitch()};
}

// ---- layout ------------------------------------------------------------------------------------

static int firstDrawnColumn(const MapGrid& grid, const MapViewState& view, bool printing)
{
    if (!printing && isWrapMode(view, grid) && view.originColumn >= 0 && view.originColumn < grid.ncols)
        return view.originColumn;
    return view.firstColumn;
}

DrawnColumns drawnColumns(const MapGrid& grid, const MapViewState& view, bool printing)
{
    DrawnColumns out;
    if (grid.ncols <= 0)
        return out;
    int start = firstDrawnColumn(grid, view, printing);
    // A region reaching the last column has an end that wraps to 0, so the difference drops below
    // 1 and gets ncols added. With 30 columns, 0..30 gives 0 and then 30, and 5..30 gives -5 and
    // then 25.
    int count = view.endColumn % grid.ncols - view.firstColumn;
    if (count < 1)
        count += grid.ncols;
    // Bounds outside the table (nothing known, or a page loop gone astray) draw at most every
    // column once and never a column the tables do not have.
    count = std::min(count, grid.ncols);
    // Also catches a map with nothing known, where firstColumn equals ncols.
    if (start < 0 || start >= grid.ncols)
        return out;
    int col = start;
    for (int i = 0; i < count; ++i) {
        out.column[static_cast<size_t>(out.count++)] = col;
        if (++col >= grid.ncols)
            col = grid.xFirst;
        if (col == start)  // a region starting after column 0 has fewer columns to go round
            break;
    }
    return out;
}

MapLayout::MapLayout(const MapGrid& grid, const MapViewState& view, const MapMetrics& metrics, bool printing)
    : grid_(grid), metrics_(metrics)
{
    start_ = firstDrawnColumn(grid, view, printing);
    margin_ = printing ? 0 : metrics.hexWidth / 4;
    firstRow_ = printing ? view.printFirstRow : view.firstRow;
    endRow_ = printing ? view.printEndRow : view.endRow;
    firstRow_ = std::max(firstRow_, 0);
    endRow_ = std::min(endRow_, grid.nrows);
    columns_ = drawnColumns(grid, view, printing);
}

MapLayout MapLayout::screen(const MapGrid& grid, const MapViewState& view)
{
    return MapLayout(grid, view, view.metrics, false);
}

MapLayout MapLayout::printing(const MapGrid& grid, const MapViewState& view, const MapMetrics& metrics)
{
    return MapLayout(grid, view, metrics, true);
}

MapPoint MapLayout::cellOrigin(int x, int y) const
{
    const int W = metrics_.hexWidth;
    // Columns left of the start come after the seam: starting at 28 of 30, column 1 is in slot 3,
    // behind 28, 29 and 0.
    int slot = x >= start_ ? x - start_ : x - start_ + grid_.ncols;
    int left = slot * W + ((y & 1) ? W / 2 : 0) + margin_;
    // Rows overlap by a quarter height. Multiplying before dividing avoids losing a fraction per
    // row.
    int top = ((y - firstRow_) * metrics_.hexHeight * 3) / 4;
    return {left, top};
}

Hexagon MapLayout::cellVertices(int x, int y) const
{
    MapPoint o = cellOrigin(x, y);
    return hexVertices(o.x, o.y, metrics_.hexWidth, metrics_.hexHeight);
}

std::optional<HexHit> MapLayout::hexAtPoint(int px, int py) const
{
    const int W = metrics_.hexWidth;
    const int H = metrics_.hexHeight;
    const int quarter = H / 4;
    for (int x : columns_) {
        // Cheap rejection of the whole column: its cells span [left, left + W + W/2].
        MapPoint even = cellOrigin(x, 0);
        // Row 0 is unshifted, so its left edge is the column's leftmost; the extra W / 2 covers
        // the shifted rows.
        if (px < even.x || px > even.x + W + W / 2)
            continue;
        for (int y = firstRow_; y < endRow_; ++y) {
            MapPoint o = cellOrigin(x, y);
            if (px < o.x || px > o.x + W || py < o.y || py > o.y + H)
                continue;
            Hexagon v = hexVertices(o.x, o.y, W, H);
            if (quarter > 0 && (py < v[0].y || py > v[5].y)) {
                // f runs from 0 at the tip to 1 where the upright sides begin. For a 100 x 116
                // cell with left at 25, a point 10 below the top has f = 10/29, so px must lie in
                // 57..92.
                double f = py < v[0].y ? static_cast<double>(py - o.y) / quarter
                                       : static_cast<double>(o.y + H - py) / quarter;
                int lo = static_cast<int>(v[1].x - f * (W / 2));
                int hi = static_cast<int>(v[1].x + f * (W - W / 2));
                if (px < lo || px > hi)
                    continue;
            }
            // Edges count as inside, so a point on a shared edge goes to the cell reached first.
            return HexHit{x, y, py - o.y};
        }
    }
    return std::nullopt;
}

MapPoint MapLayout::centreScrollPosition(int x, int y, int clientWidth, int clientHeight, int totalWidth,
                                         int totalHeight) const
{
    MapPoint v0 = cellVertices(x, y)[0];
    // The inner max keeps the clamp range valid when the window is larger than the map; the
    // position is then 0.
    int sx = std::clamp(v0.x - clientWidth / 2, 0, std::max(0, totalWidth - clientWidth));
    int sy = std::clamp(v0.y - clientHeight / 2, 0, std::max(0, totalHeight - clientHeight));
    return {sx, sy};
}

MapRect invalidateHexRect(const MapGrid& grid, const MapViewState& view, int x, int y)
{
    return MapLayout::screen(grid, view).cellBounds(x, y);
}

MapPoint centreOnHexPosition(const MapGrid& grid, const MapViewState& view, int x, int y, int clientWidth,
                             int clientHeight)
{
    // The totals must be current, as scanKnownArea leaves them.
    return MapLayout::screen(grid, view).centreScrollPosition(x, y, clientWidth, clientHeight, view.totalWidth,
                                                              view.totalHeight);
}

}  // namespace marl
