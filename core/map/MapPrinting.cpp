/*
 * Splits the print area's columns into bands, fits the bands onto pages and draws the line symbols
 * that mark terrain on paper. beginMapPrinting fixes the page count and may replace the map scale
 * in the settings; layoutPrintPage reads that same scale for each page, so the settings must stay
 * unchanged until endMapPrinting puts the old scale back. The page count and the page layout both
 * rest on printColumnsPerPage and on bands that share one column, and must change together.
 */
#include "core/map/MapPrinting.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "core/model/GameDocument.h"
#include "core/model/Vocabulary.h"
#include "core/support/Format.h"
#include "core/support/Settings.h"

namespace marl {

namespace {

// Cell size in logical units at map scale 1, as the auto-scaling sums below assume.
constexpr int kUnscaledWidth = 100;
constexpr int kUnscaledHeight = 116;

constexpr Rgb kRed{255, 0, 0};
constexpr Rgb kGreen{0, 255, 0};
constexpr Rgb kMagenta{255, 0, 255};
constexpr Rgb kCyan{0, 255, 255};
constexpr Rgb kDesertColour{192, 192, 0};

enum PrintedTerrain { PLAIN = 0, DESERT = 1, JUNGLE = 2, FOREST = 3, MOUNTAIN = 4, SEA = 5, NONE = 6, SWAMP = 7, LAVA = 8 };

// Lines drawn as "move to" and "line to" steps: every move starts a new polyline.
class Strokes {
public:
    Strokes(MapCanvas& canvas, MapPen pen) : canvas_(canvas), pen_(pen) {}
    // The last polyline is drawn only here, so the canvas must outlive the Strokes object.
    ~Strokes() { flush(); }
    Strokes(const Strokes&) = delete;
    Strokes& operator=(const Strokes&) = delete;

    void move(int x, int y)
    {
        flush();
        points_.push_back({x, y});
    }
    void to(int x, int y) { points_.push_back({x, y}); }

private:
    void flush()
    {
        // A move with no line after it leaves a single point and draws nothing.
        if (points_.size() >= 2)
            canvas_.polyline(points_, pen_);
        points_.clear();
    }
    MapCanvas& canvas_;
    MapPen pen_;
    std::vector<MapPoint> points_;
};

MapPen symbolPen(int terrain, bool inColour)
{
    if (!inColour)
        return MapPen::outline();
    Rgb colour = kBlack;
    if (terrain == JUNGLE || terrain == LAVA)
        colour = kRed;
    else if (terrain == FOREST)
        colour = kGreen;
    else if (terrain == SWAMP)
        colour = kMagenta;
    return {PenKind::Symbol, false, 1, colour};
}

void mountain(Strokes& s, int x, int y, int d)
{
    s.move(x - d, y + d);
    s.to(x, y);
    s.to(x + d + 1, y + d + 1);
}

// Seven lines from top to bottom. The first and last join the midpoints of the slanting edges and
// are half a cell wide; the five between span the full width e, which makes drawWaveLine add a
// second crest.
void seaWaves(MapCanvas& canvas, const Hexagon& p, bool inColour)
{
    int d = (p[4].y - p[1].y) / 24;
    int e = p[2].x - p[0].x;
    MapPen pen{PenKind::Symbol, true, 1, inColour ? kCyan : kBlack};
    drawWaveLine(canvas, (p[0].y + p[1].y) / 2, (p[0].x + p[1].x) / 2, (p[2].x + p[1].x) / 2, d, e, pen);
    drawWaveLine(canvas, p[0].y, p[0].x, p[2].x, d, e, pen);
    drawWaveLine(canvas, (3 * p[0].y + p[5].y) / 4, p[0].x, p[2].x, d, e, pen);
    drawWaveLine(canvas, (p[0].y + p[5].y) / 2, p[0].x, p[2].x, d, e, pen);
    drawWaveLine(canvas, (3 * p[5].y + p[0].y) / 4, p[0].x, p[2].x, d, e, pen);
    drawWaveLine(canvas, p[5].y, p[0].x, p[2].x, d, e, pen);
    drawWaveLine(canvas, (p[4].y + p[5].y) / 2, (p[4].x + p[5].x) / 2, (p[4].x + p[3].x) / 2, d, e, pen);
}

}  // namespace

std::string printHeaderText(const GameDocument& doc)
{
    std::string title, secondName, king;
    // The king number indexes both kingdoms and characters, each with its own range check; a
    // number out of range leaves its texts empty.
    int k = doc.kingNumber;
    if (k >= 0 && k < static_cast<int>(doc.kingdoms.size())) {
        title = doc.kingdom(k).title.str();
        secondName = doc.kingdom(k).secondName.str();
    }
    if (k >= 0 && k < static_cast<int>(doc.characters.size()))
        king = doc.character(k).name.str();
    std::string month(monthAbbreviation(doc.dueMonth));
    return format("Game %d Turn %d King %d  - %s %s %s  (Due %s. %d)", doc.gameNumber, doc.turn, doc.kingNumber,
                  title.c_str(), king.c_str(), secondName.c_str(), month.c_str(), doc.dueDay);
}

int printHeaderHeight(const MapMetrics& screenMetrics, double textScale)
{
    double h = screenMetrics.mapFontHeight * textScale + 0.5;
    // A scale the dialog would never store (read unchecked from the profile) keeps a usable font.
    if (!(h >= 1.0))
        return 1;
    // The cap comes before the cast because converting a double too large for int is undefined.
    // The negated test above also catches NaN.
    return h > 1.0e5 ? 100000 : static_cast<int>(h);
}

int printColumnsPerPage(int pageRight, int hexWidth)
{
    // Half a cell is kept free for the rows that are shifted sideways: width 1000 with cells of
    // 200 gives (1000 - 100) / 200 = 4 columns.
    int w = std::max(hexWidth, 1);
    return std::max((pageRight - w / 2) / w, 2);
}

MapPrintJob beginMapPrinting(const GameDocument& doc, const MapViewState& view, AppSettings& settings, int pageWidth,
                             int pageHeight)
{
    MapPrintJob job;
    job.headerHeight = printHeaderHeight(view.metrics, settings.textScale);
    job.drawRect = {0, 0, pageWidth, pageHeight - (3 * job.headerHeight) / 2};
    job.savedMapScale = settings.mapScale;

    int ncols = MapGrid::of(doc).ncols;
    // An end at or before the first column means the range wraps: first 20, end 5 of 30 columns
    // gives -15 + 30 = 15. Equal bounds mean the whole width.
    int n = view.printEndColumn - view.printFirstColumn;
    if (n <= 0)
        n += ncols;
    int r = view.printEndRow - view.printFirstRow;

    if (settings.autoScale) {
        job.autoScaled = true;
        job.pageCount = 1;
        // n columns plus the half-cell shift take (2n + 1) / 2 cell widths, and 0.99 leaves a
        // small margin. With n = 10 and a width of 2100 the scale is 0.99 * 4200 / 2100 = 1.98.
        double across = 0.99 * (2.0 * job.drawRect.right) / ((2.0 * n + 1.0) * kUnscaledWidth);
        double scale = across;
        // An area without rows sets no bound of its own.
        if (3 * r + 1 > 0)
            scale = std::min(scale, 0.99 * (4.0 * job.drawRect.bottom) / ((3.0 * r + 1.0) * kUnscaledHeight));
        settings.mapScale = scale;
        return job;
    }

    MapMetrics metrics = scaledMetrics(settings.mapScale);
    int p = printColumnsPerPage(job.drawRect.right, metrics.hexWidth);
    // Each band after the first repeats one column and so adds p - 1 new ones. For n = 10 and p =
    // 4, m runs 7, 4, 1 and gives 3 bands: 4 + 3 + 3 columns. The loop ends because p is at least
    // 2.
    int bands = 1;
    for (int m = n - p + 1; m > 1; m = m - p + 1)
        ++bands;
    // Bands are stacked with a gap of a quarter cell; the page's own height (the header's line
    // taken off, as each page does) decides how many fit.
    int bandHeight = printBandHeight(r, metrics.hexHeight);
    job.bandPitch = bandHeight + std::max(metrics.hexHeight / 4, 1);
    int room = job.drawRect.bottom - job.headerHeight;
    // The first band needs its bare height, each further one a full pitch. If not even one fits,
    // the default of one band stays.
    if (bandHeight > 0 && room >= bandHeight)
        job.bandsPerPage = 1 + (room - bandHeight) / job.bandPitch;
    job.bandsPerPage = std::clamp(job.bandsPerPage, 1, bands);
    // Rounds up: 5 bands at 2 per page need 3 pages.
    job.pageCount = (bands + job.bandsPerPage - 1) / job.bandsPerPage;
    return job;
}

// Rows interlock, so each adds three quarters of a cell height and the last one a further quarter:
// 4 rows of height 100 take 13 * 100 / 4 = 325.
int printBandHeight(int rows, int hexHeight) { return rows > 0 ? (3 * rows + 1) * hexHeight / 4 : 0; }

void endMapPrinting(const MapPrintJob& job, AppSettings& settings)
{
    if (job.autoScaled)
        settings.mapScale = job.savedMapScale;
}

MapPrintPage layoutPrintPage(const GameDocument& doc, const MapViewState& view, const AppSettings& settings,
                             const MapPrintJob& job, int page)
{
    MapPrintPage out;
    MapMetrics metrics = scaledMetrics(settings.mapScale);
    int h = job.headerHeight;
    out.header = printHeaderText(doc);
    out.headerHeight = h;
    out.headerAt = {5 * h, 0};
    out.mapTop = (3 * h) / 2;
    MapRect draw = job.drawRect;
    draw.bottom -= h;

    int ncols = std::max(MapGrid::of(doc).ncols, 1);
    // Unwraps the end so that columns can be counted upwards without a break: first 25, end 5 of
    // 30 becomes 35. The remainders below turn the counts back into real columns.
    int end = view.printEndColumn;
    if (view.printFirstColumn >= view.printEndColumn)
        end += ncols;
    int target = view.printEndColumn % ncols;

    int bandsPerPage = job.autoScaled ? 1 : std::max(job.bandsPerPage, 1);
    // Bands are numbered from 0 through the whole job: with 2 per page, page 2 starts at band 2.
    int firstBand = (std::max(page, 1) - 1) * bandsPerPage;
    for (int b = 0; b < bandsPerPage; ++b) {
        MapPrintBand band;
        band.view = view;
        band.top = b * job.bandPitch;
        bool more = false;
        int w = metrics.hexWidth;
        for (;;) {
            int p = printColumnsPerPage(draw.right, w);
            // Advances by p - 1, so a band opens with the last column of the one before, matching
            // the count in beginMapPrinting.
            int first = view.printFirstColumn + (firstBand + b) * (p - 1);
            int last = std::min(first + p, end);
            band.view.firstColumn = first % ncols;
            band.view.endColumn = last % ncols;
            band.view.firstRow = view.printFirstRow;
            band.view.endRow = view.printEndRow;
            more = band.view.endColumn != target;
            // The single auto-scaled page must reach the last column: narrow the cells' pitch in
            // the page count until it does.
            if (!job.autoScaled || !more || w <= 1)
                break;
            // Only the column count sees the smaller w; the metrics, and with them the drawn
            // cells, keep their size.
            --w;
        }
        // Stored before the test for the end, so a page has at least one band and front() below is
        // valid.
        out.bands.push_back(band);
        out.continuePrinting = more;
        if (!more)
            break;
    }
    out.view = out.bands.front().view;

    out.request.printing = true;
    out.request.printMetrics = metrics;
    // One band fills the page down to its foot; stacked bands keep to their own rows.
    int bottom = out.bands.size() > 1 ? std::min(draw.bottom, job.bandPitch) : draw.bottom;
    out.request.clip = {0, 0, draw.right, std::max(bottom, 1)};
    out.request.printSymbols = &vectorTerrainSymbols();
    return out;
}

void drawWaveLine(MapCanvas& canvas, int y, int x1, int x2, int d, int e, const MapPen& pen)
{
    int shift = e / 4;
    // Shifts the crests by an amount from 0 to shift - 1 that depends on the line's position, so
    // lines differ but repaint alike. For y = 10, x1 = 3, e = 40: shift is 10, 10 ^ 3 is 9, o is
    // 9. The double remainder keeps negative values in range, and the test avoids dividing by zero
    // when e is below 4.
    int o = shift > 0 ? ((y ^ x1) % shift + shift) % shift : 0;
    int a1 = e / 16, a2 = e / 32, a3 = e / 64, a4 = e / 128;
    Strokes s(canvas, pen);
    s.move(x1, y);
    int f = x1 + (x2 - x1) / 8;
    s.to(f, y);
    f += o;
    s.to(f, y);
    s.to(f + a1, y - d / 4);
    f += a1 + a2;
    s.to(f, y - d / 2);
    s.to(f + a3, y - (3 * d) / 4);
    f += a3 + a4;
    s.to(f, y - d);
    s.to(f + a4, y - d / 2);
    s.to(f + 2 * a4, y);
    // Full-width lines get a second crest, starting from the middle.
    if (x2 - x1 == e) {
        int g = (x1 + x2) / 2;
        s.to(g, y);
        g += o;
        s.to(g, y);
        g += a1;
        s.to(g, y - d / 4);
        g += a2;
        s.to(g, y - d / 2);
        g += a3;
        s.to(g, y - (3 * d) / 4);
        s.to(g + a4, y - d);
        g += 2 * a4;
        s.to(g, y - d / 2);
        s.to(g + a4, y);
    }
    s.to(x2, y);
}

void drawTerrainSymbol(MapCanvas& canvas, int terrain, int x, int y, int s, bool inColour)
{
    if (terrain == DESERT) {
        // The half side stays within 1 to 5 and is enlarged only afterwards for colour: s = 48
        // gives 6, cut to 5, or 20 in colour.
        int d = s / 8;
        if (d < 2)
            d = 1;
        if (d > 5)
            d = 5;
        if (inColour)
            d *= 4;
        std::array<MapPoint, 4> square{{{x - d, y - d}, {x + d + 1, y - d}, {x + d + 1, y + d + 1}, {x - d, y + d + 1}}};
        canvas.polygon(square, MapPen::none(), MapFill::solid(inColour ? kDesertColour : kBlack));
        return;
    }
    Strokes st(canvas, symbolPen(terrain, inColour));
    switch (terrain) {
    case JUNGLE: {
        int q = s / 4;
        st.move(x, y);
        st.to(x - q, y - q);
        st.to(x - 2 * q, y - (3 * q) / 2);
        st.move(x, y);
        st.to(x + q, y - q);
        st.to(x + 2 * q, y - (3 * q) / 2);
        st.move(x, y);
        st.to(x + q, y + q);
        st.to(x + 2 * q, y + (3 * q) / 2);
        st.move(x, y);
        st.to(x - q, y + q);
        st.to(x - 2 * q, y + (3 * q) / 2);
        st.move(x, y);
        // The trunk falls in shrinking steps while it leans sideways, left when x and y differ in
        // parity, otherwise right. For s = 16 it drops by 12, 3, 0 and 0 while x moves by 0, 2, 4
        // and 6.
        int t = s, v = y, u = 0;
        for (int i = 0; i < 4; ++i) {
            v += (3 * t) / 4;
            st.to(x + u / 2, v);
            u += ((x ^ y) & 1) != 0 ? -q : q;
            t /= 4;
        }
        break;
    }
    case FOREST: {
        // A trunk with two tiers of branches, the second starting where the first ends: for s = 16
        // the tips lie at y - 8 and y, and the trunk ends at y + 16.
        int d = (2 * s) / 4;
        int v = y - d;
        st.move(x, v);
        st.to(x, v + (6 * s) / 4);
        for (int i = 0; i < 2; ++i) {
            int w = v + d;
            st.move(x - d, w);
            st.to(x, v);
            st.move(x + d, w);
            st.to(x, v);
            v = w;
        }
        break;
    }
    case MOUNTAIN:
        mountain(st, x, y, s / 2);
        break;
    case SWAMP:
        st.move(x - s, y + s);
        st.to(x - (2 * s) / 3, y + s / 3);
        st.to(x, y);
        st.move(x, y + s);
        st.to(x + s / 6, y + (2 * s) / 6);
        st.to(x + s / 3, y + s / 3);
        break;
    case LAVA: {
        int d = s / 2;
        mountain(st, x, y, d);
        st.move(x + d, y);
        st.to(x, y + d);
        st.to(x - d, y);
        break;
    }
    default:
        break;
    }
}

void VectorTerrainSymbols::drawTerrain(MapCanvas& canvas, const Hexagon& p, int terrain, bool inColour) const
{
    if (terrain == PLAIN || terrain == NONE)
        return;
    if (terrain == SEA) {
        seaWaves(canvas, p, inColour);
        return;
    }
    if (terrain != DESERT && terrain != JUNGLE && terrain != FOREST && terrain != MOUNTAIN && terrain != SWAMP &&
        terrain != LAVA)
        return;
    // Corners 0 and 3 lie opposite each other, so their midpoint is the cell's centre.
    int cx = (p[0].x + p[3].x) / 2;
    int cy = (p[0].y + p[3].y) / 2;
    // Two fifths of the width keeps the ring's centres inside the half width: 80 of 100 for a cell
    // 200 wide. The loop sets 18 symbols, 20 degrees apart.
    int rho = (2 * (p[2].x - p[0].x)) / 5;
    int s = (p[4].y - p[1].y) / 24;
    for (int a = 0; a < 360; a += 20) {
        double rad = a * 3.14159 / 180.0;
        int x = cx + static_cast<int>(std::cos(rad) * rho);
        int y = cy + static_cast<int>(std::sin(rad) * rho);
        drawTerrainSymbol(canvas, terrain, x, y, s, inColour);
    }
}

const PrintTerrainSymbols& vectorTerrainSymbols()
{
    // One shared object without state that lasts as long as the program, so a page's request can
    // hold its address.
    static const VectorTerrainSymbols symbols;
    return symbols;
}

}  // namespace marl
