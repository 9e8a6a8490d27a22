/*
 * Checks map printing from the split into pages down to the strokes of one terrain symbol. A job
 * goes through beginMapPrinting, then layoutPrintPage for a page number counted from 1, then
 * paintMap with that page's view and request, and a recording canvas keeps the calls to compare.
 * With auto scaling the job changes the scale in the shared settings, so endMapPrinting has to
 * follow before they are used for anything else. The later tests call drawTerrainSymbol and
 * drawWaveLine directly, with coordinates worked out by hand.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <map>

#include "core/map/MapPrinting.h"
#include "core/support/Settings.h"
#include "core/support/UserInterface.h"
#include "tests/support/MapFixtures.h"
#include "tests/support/SilentUserInterface.h"

namespace marl {
namespace {

using testing::makeFilledMapDocument;
using testing::makeMapDocument;
using testing::RecordingMapCanvas;
using testing::setKnown;
using Kind = RecordingMapCanvas::Kind;

// The columns a page draws, as 0-based columns in drawing order.
std::vector<int> pageColumns(const GameDocument& doc, const MapPrintPage& page)
{
    std::vector<int> out;
    for (int x : drawnColumns(MapGrid::of(doc), page.view, true))
        out.push_back(x);
    return out;
}

// A page reduced to one of its bands, to read the band's columns.
MapPrintPage bandOf(const MapPrintPage& page, size_t band)
{
    // Only the view is carried over; the request and the rest stay at their defaults, so the
    // result serves pageColumns but is not a page to paint. An index past the last band throws.
    MapPrintPage one;
    one.view = page.bands.at(band).view;
    return one;
}

// Both ends are included and columns wrap at 30, so range(27, 30) gives 27, 28, 29, 0. Callers
// write columns past the seam as 30 and up to keep the run ascending.
std::vector<int> range(int from, int to)
{
    std::vector<int> out;
    for (int x = from; x <= to; ++x)
        out.push_back(x % 30);
    return out;
}

class MapPrinting : public ::testing::Test {
protected:
    SilentUserInterface ui;
    std::unique_ptr<GameDocument> doc = makeFilledMapDocument(ui);
    MapViewState view;
    AppSettings settings;

    void SetUp() override { scanKnownArea(*doc, view); }

    // Columns and rows are 0-based and the end is exclusive. An end below the first column runs
    // across the seam: area(27, 3) covers 27, 28, 29, 0, 1 and 2. Call it before beginMapPrinting,
    // which works out the pages from the view.
    void area(int first, int end, int firstRow = 0, int endRow = 15)
    {
        view.printFirstColumn = first;
        view.printEndColumn = end;
        view.printFirstRow = firstRow;
        view.printEndRow = endRow;
    }

    // Every page of a job, as the print loop runs them: up to the page count, stopping after the
    // page that says printing ends.
    std::vector<MapPrintPage> runJob(const MapPrintJob& job)
    {
        // Both stops matter: a page that ends the job too early leaves fewer pages than pageCount,
        // and the size checks in the tests then fail.
        std::vector<MapPrintPage> pages;
        for (int k = 1; k <= job.pageCount; ++k) {
            pages.push_back(layoutPrintPage(*doc, view, settings, job, k));
            if (!pages.back().continuePrinting)
                break;
        }
        return pages;
    }
};

TEST_F(MapPrinting, HeaderTextHeightAndDefaultCells)
{
    doc->gameNumber = 12;
    doc->turn = 5;
    doc->kingNumber = 3;
    doc->kingdoms[3].title = "Baron";
    doc->kingdoms[3].secondName = "of Ayr";
    doc->characters[3].name = "Odo";
    doc->dueMonth = 3;
    doc->dueDay = 14;
    EXPECT_EQ(printHeaderText(*doc), "Game 12 Turn 5 King 3  - Baron Odo of Ayr  (Due Mar. 14)");
    // Month 0 has no name, but the full stop after it and the day are still printed.
    doc->dueMonth = 0;
    EXPECT_EQ(printHeaderText(*doc), "Game 12 Turn 5 King 3  - Baron Odo of Ayr  (Due . 14)");

    // The height grows in step with the scale, 14 units for a scale of 1: 2.0 gives 28 and 1.5
    // gives 21.
    EXPECT_EQ(printHeaderHeight(view.metrics, 2.0), 28);
    EXPECT_EQ(printHeaderHeight(view.metrics, 1.5), 21);
    MapMetrics m = scaledMetrics(settings.mapScale);
    EXPECT_EQ(m.hexWidth, 200);
    EXPECT_EQ(m.hexHeight, 232);

    area(0, 4);
    MapPrintJob job = beginMapPrinting(*doc, view, settings, 3000, 2000);
    // The 42 units of the header are already taken off the drawing height, and mapTop below is the
    // same 42, so the map starts under the header and still ends on the page.
    EXPECT_EQ(job.drawRect, (MapRect{0, 0, 3000, 2000 - 42}));
    MapPrintPage page = layoutPrintPage(*doc, view, settings, job, 1);
    EXPECT_EQ(page.headerAt, (MapPoint{140, 0}));
    EXPECT_EQ(page.mapTop, 42);
    EXPECT_EQ(page.request.printMetrics.hexWidth, 200);
    EXPECT_TRUE(page.request.printing);
    EXPECT_NE(page.request.printSymbols, nullptr);
}

TEST_F(MapPrinting, PagesOfWholeColumnsOverlapByOne)
{
    // A page 1000 wide holds (1000 - 100) / 200 = 4 columns of 200.
    struct Case {
        int first, end;
        int pages;
        std::vector<std::vector<int>> columns;
    };
    // With one column repeated, a page after the first adds only three new ones. Ten columns take
    // 4 + 3 + 3, so three pages; seven take 4 + 3, so exactly two; five need a second page that
    // holds just the repeated column and one more.
    const Case cases[] = {
        {0, 10, 3, {range(0, 3), range(3, 6), range(6, 9)}},
        {5, 6, 1, {range(5, 5)}},
        {0, 4, 1, {range(0, 3)}},
        {0, 5, 2, {range(0, 3), range(3, 4)}},
        {0, 7, 2, {range(0, 3), range(3, 6)}},
        // Across the seam: Left 28, Right 3.
        {27, 3, 2, {range(27, 30), range(30, 32)}},
    };
    for (const Case& c : cases) {
        area(c.first, c.end);
        MapPrintJob job = beginMapPrinting(*doc, view, settings, 1000, 2000);
        EXPECT_EQ(job.pageCount, c.pages) << c.first << ".." << c.end;
        std::vector<MapPrintPage> pages = runJob(job);
        ASSERT_EQ(pages.size(), c.columns.size()) << c.first << ".." << c.end;
        for (size_t k = 0; k < pages.size(); ++k)
            EXPECT_EQ(pageColumns(*doc, pages[k]), c.columns[k]) << c.first << ".." << c.end << " page " << k + 1;
        // The last page must itself say that printing ends, since runJob would also stop at
        // pageCount and hide a flag left on.
        EXPECT_FALSE(pages.back().continuePrinting);
    }
}

TEST_F(MapPrinting, AShallowAreaStacksBandsOfColumnsDownThePage)
{
    // Four rows take (3 * 4 + 1) * 232 / 4 = 754 units; with a gap of 58 the bands are 812 apart,
    // and a page 2000 high (1930 below its header) holds two of them.
    area(0, 10, 0, 4);
    // Ten columns make three bands, as in the test above. Two fit on a page, since 812 + 754 =
    // 1566 is within 1930 and a third would end at 2378, so the job takes two pages and the second
    // holds one band.
    MapPrintJob job = beginMapPrinting(*doc, view, settings, 1000, 2000);
    EXPECT_EQ(printBandHeight(4, 232), 754);
    EXPECT_EQ(job.bandsPerPage, 2);
    EXPECT_EQ(job.pageCount, 2);
    std::vector<MapPrintPage> pages = runJob(job);
    ASSERT_EQ(pages.size(), 2u);
    ASSERT_EQ(pages[0].bands.size(), 2u);
    EXPECT_EQ(pageColumns(*doc, bandOf(pages[0], 0)), range(0, 3));
    EXPECT_EQ(pageColumns(*doc, bandOf(pages[0], 1)), range(3, 6));
    EXPECT_EQ(pages[0].bands[1].top, 812);
    // A band keeps to its own rows; the page's last band is the last one of the job.
    EXPECT_EQ(pages[0].request.clip.bottom, 812);
    ASSERT_EQ(pages[1].bands.size(), 1u);
    EXPECT_EQ(pageColumns(*doc, pages[1]), range(6, 9));
    EXPECT_FALSE(pages[1].continuePrinting);

    // All rows fill the page: one band a page, as many pages as bands.
    area(0, 10);
    // Fifteen rows take (3 * 15 + 1) * 232 / 4 = 2668 units, more than the page offers, yet the
    // count of bands must not fall to 0.
    job = beginMapPrinting(*doc, view, settings, 1000, 2000);
    EXPECT_EQ(job.bandsPerPage, 1);
    EXPECT_EQ(job.pageCount, 3);
    // Bands are never more than the job needs.
    area(0, 4, 0, 2);
    // Two rows take only 406 units, so several bands would fit in 4000, but the four columns fill
    // just one.
    job = beginMapPrinting(*doc, view, settings, 1000, 4000);
    EXPECT_EQ(job.bandsPerPage, 1);
    EXPECT_EQ(runJob(job).front().bands.size(), 1u);
}

TEST_F(MapPrinting, AreaAcrossTheSeamPrintsColumnsAfterTheSeamLast)
{
    // Six columns fit on one page here, as it holds (3000 - 100) / 200 = 14. The single row leaves
    // one label for a column.
    area(27, 3, 0, 1);
    MapPrintJob job = beginMapPrinting(*doc, view, settings, 3000, 2000);
    ASSERT_EQ(job.pageCount, 1);
    MapPrintPage page = layoutPrintPage(*doc, view, settings, job, 1);
    EXPECT_FALSE(page.continuePrinting);
    RecordingMapCanvas canvas;
    paintMap(*doc, page.view, mapDisplayOptions(settings), page.request, canvas);
    std::vector<std::string> ids;
    // Keeps the labels made of exactly four digits, which are the province numbers, and drops
    // names and other text. The numbers count from 1, so column 27 in row 0 reads 2801.
    for (const std::string& t : canvas.labelTexts())
        if (t.size() == 4 && t.find_first_not_of("0123456789") == std::string::npos)
            ids.push_back(t);
    EXPECT_EQ(ids, (std::vector<std::string>{"2801", "2901", "3001", "0101", "0201", "0301"}));
    // The column after the seam continues to the right of the last one before it.
    EXPECT_EQ(canvas.labels("0101").front()->centreX, 3 * 200 + 100);
}

TEST_F(MapPrinting, AutoScaleFitsOnePageAndRestoresTheMapScale)
{
    settings.autoScale = true;
    settings.mapScale = 1.25;
    // The three areas are the full width, a part of it and one across the seam. The scale has to
    // be back at 1.25 at the end of a pass, or the next one would start from the wrong value.
    for (auto [first, end] : {std::pair{0, 30}, std::pair{3, 9}, std::pair{25, 4}}) {
        area(first, end, 2, 12);
        MapPrintJob job = beginMapPrinting(*doc, view, settings, 4000, 3000);
        EXPECT_EQ(job.pageCount, 1);
        // The fitted scale is written into the settings themselves, so it stays in force until
        // endMapPrinting puts the old one back.
        EXPECT_NE(settings.mapScale, 1.25);
        MapPrintPage page = layoutPrintPage(*doc, view, settings, job, 1);
        EXPECT_FALSE(page.continuePrinting) << first << ".." << end;
        // The end column is kept modulo 30: an end of 30 becomes 0, which for the full width
        // equals the first column and must still mean all thirty.
        EXPECT_EQ(page.view.endColumn, end % 30);
        // The cells fit the page: n columns and half a cell across, the rows with a quarter.
        int n = end - first > 0 ? end - first : end - first + 30;
        // For 25 to 4, n is 4 - 25 + 30 = 9, so nine and a half cells must fit across. The check
        // allows four units over.
        EXPECT_LE((2 * n + 1) * page.request.printMetrics.hexWidth / 2, job.drawRect.right + 4);
        EXPECT_LE((3 * 10 + 1) * page.request.printMetrics.hexHeight / 4, job.drawRect.bottom + 4);
        endMapPrinting(job, settings);
        EXPECT_EQ(settings.mapScale, 1.25);
    }
    // Without auto scaling the job leaves the scale alone.
    settings.autoScale = false;
    area(0, 10);
    MapPrintJob job = beginMapPrinting(*doc, view, settings, 1000, 2000);
    EXPECT_EQ(settings.mapScale, 1.25);
    // A change made during the job must survive its end: without auto scaling, endMapPrinting has
    // nothing to restore and must not write back 1.25.
    settings.mapScale = 3;
    endMapPrinting(job, settings);
    EXPECT_EQ(settings.mapScale, 3);
}

TEST_F(MapPrinting, NarrowPagesStillAdvance)
{
    // A page narrower than two cells takes two columns a page and still ends.
    area(0, 6);
    // (150 - 100) / 200 gives 0 columns, and even one would never advance, as the next page
    // repeats it. With two, a page moves on by one column, so six columns take five pages, from 0
    // and 1 to 4 and 5.
    MapPrintJob job = beginMapPrinting(*doc, view, settings, 150, 2000);
    EXPECT_EQ(job.pageCount, 5);
    std::vector<MapPrintPage> pages = runJob(job);
    ASSERT_EQ(pages.size(), 5u);
    EXPECT_EQ(pageColumns(*doc, pages[4]), range(4, 5));
}

// ---- symbols and waves ---------------------------------------------------------------------------

class PrintSymbols : public ::testing::Test {
protected:
    SilentUserInterface ui;
    std::unique_ptr<GameDocument> doc = makeMapDocument(ui, 4, 4);
    MapViewState view;
    AppSettings settings;
    RecordingMapCanvas canvas;

    // Set up the provinces first, as the known area is scanned here. The vertices of cell x, y are
    // taken from the same view and metrics as the painted page, so tests can compare them with
    // drawn points exactly.
    void print(int x = 1, int y = 1)
    {
        scanKnownArea(*doc, view);
        MapPrintJob job = beginMapPrinting(*doc, view, settings, 3000, 3000);
        MapPrintPage page = layoutPrintPage(*doc, view, settings, job, 1);
        canvas.calls.clear();
        paintMap(*doc, page.view, mapDisplayOptions(settings), page.request, canvas);
        cell = MapLayout::printing(MapGrid::of(*doc), page.view, page.request.printMetrics).cellVertices(x, y);
    }
    std::vector<const RecordingMapCanvas::Call*> linesWith(bool dotted) const
    {
        std::vector<const RecordingMapCanvas::Call*> out;
        for (const auto* c : canvas.ofKind(Kind::Polyline))
            if (c->pen.kind == PenKind::Symbol && c->pen.dotted == dotted)
                out.push_back(c);
        return out;
    }
    Hexagon cell;
};

TEST_F(PrintSymbols, SeaWithAForestIsland)
{
    Province& p = setKnown(*doc, 1, 1, "Isle", TERRAIN_SEA);
    p.islandTerrain = 3;
    print();
    auto waves = linesWith(true);
    ASSERT_EQ(waves.size(), 7u);
    for (const auto* w : waves)
        EXPECT_EQ(w->pen.colour, kBlack);
    // Full-width lines carry two crests.
    EXPECT_EQ(waves[0]->points.size(), 10u);
    // A line has its two end points and eight points for a crest, so one crest gives 10 points and
    // two give 2 + 2 * 8 = 18.
    EXPECT_EQ(waves[1]->points.size(), 18u);
    EXPECT_EQ(waves[1]->points.front(), cell[0]);
    EXPECT_EQ(waves[1]->points.back(), (MapPoint{cell[2].x, cell[0].y}));
    EXPECT_EQ(waves[5]->points.front(), cell[5]);

    // The ellipse comes after the waves, then the firs in the reduced hexagon.
    size_t ellipseAt = 0, lastWave = 0, firstFir = 0;
    // Index 0 stands for not found. A two-point outline stroke counts as the first fir only once
    // the ellipse has been passed, so earlier strokes of that kind cannot be mistaken for it.
    for (size_t i = 0; i < canvas.calls.size(); ++i) {
        const auto& c = canvas.calls[i];
        if (c.kind == Kind::Ellipse)
            ellipseAt = i;
        if (c.kind == Kind::Polyline && c.pen.dotted)
            lastWave = i;
        if (c.kind == Kind::Polyline && c.pen.kind == PenKind::Outline && c.points.size() == 2 && !firstFir &&
            ellipseAt)
            firstFir = i;
    }
    EXPECT_GT(ellipseAt, lastWave);
    EXPECT_GT(firstFir, ellipseAt);
    EXPECT_EQ(canvas.calls[ellipseAt].fill, MapFill::plain());

    // 18 firs of five strokes; each trunk starts d above the symbol's centre on a circle of
    // radius 2 (W' - 30) / 5 around the reduced hexagon's middle.
    int W = 200, s = (cell[4].y - (cell[1].y + 9)) / 24, d = (2 * s) / 4;
    // For this cell s is (232 - 9) / 24 = 9, d is 18 / 4 = 4 and rho is 340 / 5 = 68, all in whole
    // units.
    int rho = (2 * (W - 30)) / 5;
    MapPoint c{(cell[0].x + 15 + cell[3].x - 15) / 2, (cell[0].y + cell[3].y - 9) / 2};
    int trunks = 0;
    for (size_t i = firstFir; i < canvas.calls.size(); ++i) {
        const auto& call = canvas.calls[i];
        if (call.kind != Kind::Polyline || call.pen.kind != PenKind::Outline || call.points.size() != 2)
            continue;
        // Of a fir's five strokes only the trunk is vertical, and it is 6 * 9 / 4 = 13 units long,
        // so counting these counts the firs.
        if (call.points[0].x != call.points[1].x || call.points[1].y - call.points[0].y != (6 * s) / 4)
            continue;
        ++trunks;
        // Adding d undoes the trunk's start above the centre. The tolerance of 1.5 leaves room for
        // positions rounded to whole units.
        double dx = call.points[0].x - c.x, dy = call.points[0].y + d - c.y;
        EXPECT_NEAR(std::sqrt(dx * dx + dy * dy), rho, 1.5);
    }
    EXPECT_EQ(trunks, 18);
}

TEST_F(PrintSymbols, ColoursOfSymbolsAndWaves)
{
    settings.inColor = true;
    setKnown(*doc, 0, 0, "Sea", TERRAIN_SEA);
    setKnown(*doc, 1, 0, "Wood", 3);
    setKnown(*doc, 2, 0, "Fen", 7);
    setKnown(*doc, 3, 0, "Fire", 8);
    setKnown(*doc, 0, 1, "Peaks", 4);
    setKnown(*doc, 1, 1, "Field", 0);
    print();
    // Counts strokes by their colour written as "r,g,b". A colour that was never drawn reads as 0,
    // so a missing symbol fails the checks below.
    std::map<std::string, int> byColour;
    for (const auto* c : linesWith(true))
        EXPECT_EQ(c->pen.colour, (Rgb{0, 255, 255}));
    EXPECT_EQ(linesWith(true).size(), 7u);
    for (const auto* c : linesWith(false)) {
        EXPECT_EQ(c->pen.width, 1);
        ++byColour[std::to_string(c->pen.colour.r) + "," + std::to_string(c->pen.colour.g) + "," +
                   std::to_string(c->pen.colour.b)];
    }
    // Firs of five strokes, swamp two, lava two and mountain one; plain nothing.
    EXPECT_EQ(byColour["0,255,0"], 18 * 5);
    EXPECT_EQ(byColour["255,0,255"], 18 * 2);
    EXPECT_EQ(byColour["255,0,0"], 18 * 2);
    EXPECT_EQ(byColour["0,0,0"], 18);
}

TEST(PrintSymbolShapes, DesertSquares)
{
    struct Case {
        int s;
        bool colour;
        int halfWidth;
        Rgb fill;
    };
    // In black the half width is s / 8 in whole numbers, at most 5: 15 gives 1 and 16 gives 2. The
    // two coloured rows are four times the black ones of the same size, 4 against 1 and 20 against
    // 5.
    const Case cases[] = {
        {8, false, 1, kBlack},    // s/8 = 1
        {15, false, 1, kBlack},
        {16, false, 2, kBlack},
        {24, false, 3, kBlack},
        {80, false, 5, kBlack},   // lowered to 5
        {8, true, 4, Rgb{192, 192, 0}},
        {80, true, 20, Rgb{192, 192, 0}},
    };
    for (const Case& c : cases) {
        RecordingMapCanvas canvas;
        drawTerrainSymbol(canvas, 1, 100, 50, c.s, c.colour);
        ASSERT_EQ(canvas.calls.size(), 1u);
        const auto& sq = canvas.calls[0];
        int d = c.halfWidth;
        // The far corner lies one unit further out, so a square is 2 * d + 1 wide and d = 1 gives
        // 3.
        EXPECT_EQ(sq.points.front(), (MapPoint{100 - d, 50 - d})) << c.s;
        EXPECT_EQ(sq.points[2], (MapPoint{100 + d + 1, 50 + d + 1})) << c.s;
        EXPECT_EQ(sq.fill, MapFill::solid(c.fill));
        EXPECT_EQ(sq.pen.kind, PenKind::None);
    }
    // Below 16 the squares are 3 units wide.
    RecordingMapCanvas canvas;
    drawTerrainSymbol(canvas, 1, 10, 10, 9, false);
    EXPECT_EQ(canvas.calls[0].points[2].x - canvas.calls[0].points[0].x, 3);
}

TEST(PrintSymbolShapes, StrokesOfEachTerrain)
{
    using P = std::vector<MapPoint>;
    struct Case {
        int terrain;
        std::vector<P> lines;
    };
    // Centre (100, 50), size 24.
    const Case cases[] = {
        {4, {P{{88, 62}, {100, 50}, {113, 63}}}},
        {8, {P{{88, 62}, {100, 50}, {113, 63}}, P{{112, 50}, {100, 62}, {88, 50}}}},
        {7, {P{{76, 74}, {84, 58}, {100, 50}}, P{{100, 74}, {104, 58}, {108, 58}}}},
        {3, {P{{100, 38}, {100, 74}}, P{{88, 50}, {100, 38}}, P{{112, 50}, {100, 38}}, P{{88, 62}, {100, 50}},
             P{{112, 62}, {100, 50}}}},
        // (100 XOR 50) is even: the trunk bends right.
        {2, {P{{100, 50}, {94, 44}, {88, 41}}, P{{100, 50}, {106, 44}, {112, 41}}, P{{100, 50}, {106, 56}, {112, 59}},
             P{{100, 50}, {94, 56}, {88, 59}}, P{{100, 50}, {100, 68}, {103, 72}, {106, 72}, {109, 72}}}},
        {0, {}},
        {6, {}},
    };
    // The strokes are compared in drawing order, so a reordering fails here even if the picture
    // stays the same. Terrains 0 and 6 must draw nothing at all.
    for (const Case& c : cases) {
        RecordingMapCanvas canvas;
        drawTerrainSymbol(canvas, c.terrain, 100, 50, 24, false);
        std::vector<P> lines;
        for (const auto& call : canvas.calls) {
            EXPECT_EQ(call.kind, Kind::Polyline);
            EXPECT_EQ(call.pen, MapPen::outline());
            lines.push_back(call.points);
        }
        EXPECT_EQ(lines, c.lines) << "terrain " << c.terrain;
    }
}

TEST(PrintSymbolShapes, WaveLineShape)
{
    // A full-width line of a 200-wide cell: e 200, d 9, shift (y XOR x1) mod 50.
    RecordingMapCanvas canvas;
    MapPen pen{PenKind::Symbol, true, 1, kBlack};
    drawWaveLine(canvas, 58, 0, 200, 9, 200, pen);
    ASSERT_EQ(canvas.calls.size(), 1u);
    // Here 58 XOR 0 is 58, so the shift is 8 and the first crest runs from x 33 to 57. The largest
    // shift, 49, would end it at 98, still short of the second half's start at 100, so x never
    // runs backwards.
    int o = (58 ^ 0) % 50;
    std::vector<MapPoint> expected{{0, 58},           {25, 58},          {25 + o, 58},      {37 + o, 56},
                                   {43 + o, 54},      {46 + o, 52},      {47 + o, 49},      {48 + o, 54},
                                   {49 + o, 58},      {100, 58},         {100 + o, 58},     {112 + o, 56},
                                   {118 + o, 54},     {121 + o, 52},     {122 + o, 49},     {123 + o, 54},
                                   {124 + o, 58},     {200, 58}};
    // The crest peaks at y 49, which is the line's 58 less the 9 passed as d. Both crests use the
    // same shift, 75 units apart.
    EXPECT_EQ(canvas.calls[0].points, expected);
    EXPECT_EQ(canvas.calls[0].pen, pen);
}

}  // namespace
}  // namespace marl
