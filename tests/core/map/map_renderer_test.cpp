/*
 * Paints small maps onto a canvas that records its calls, then checks the recorded labels,
 * polygons, lines and ellipses to the unit, along with the predicates that decide where border
 * lines go. The fixture builds a document with three known provinces. A test alters the document,
 * view, options or request, calls paint() and reads the recording directly or through
 * labelsOfCell() and onlyLabel(). A second paint() replaces the recording, so results have to be
 * fetched again after it. Provinces added outside the scanned area need another scanKnownArea()
 * first. Columns and rows are 0-based in setKnown() and the layout but 1-based in cell ids, so (2,
 * 1) is 0302.
 */
#include <gtest/gtest.h>

#include "core/map/HexContents.h"
#include "core/map/MapBorders.h"
#include "core/map/MapRenderer.h"
#include "core/support/Settings.h"
#include "core/support/UserInterface.h"
#include "tests/support/MapFixtures.h"
#include "tests/support/SilentUserInterface.h"

namespace marl {
namespace {

using testing::addArmy;
using testing::makeMapDocument;
using testing::placeCharacter;
using testing::RecordingMapCanvas;
using testing::setKnown;
using Kind = RecordingMapCanvas::Kind;

// The part of a MapLabel that decides where and how text appears. Left edge and inverted spans are
// left out, so tests that care about those look at the MapLabel itself. The defaulted comparison
// lets a whole list of labels be checked in one expectation, order included.
struct LabelAt {
    std::string text;
    MapFont font;
    int centreX;
    int top;
    bool operator==(const LabelAt&) const = default;
};

// GoogleTest picks this up when an expectation fails; without it a mismatch between two label
// lists would be shown as raw bytes.
std::ostream& operator<<(std::ostream& os, const LabelAt& l)
{
    return os << "'" << l.text << "' " << (l.font == MapFont::Main ? "main" : "small") << " centred at " << l.centreX
              << ", top " << l.top;
}

// GoogleTest builds a new fixture object for each TEST_F, so a test may change the document, view
// and options freely without affecting the next one.
class MapPaint : public ::testing::Test {
protected:
    SilentUserInterface ui;
    // Made from ui, which is declared first and is therefore constructed before the document and
    // destroyed after it. Keep the two in this order.
    std::unique_ptr<GameDocument> doc = makeMapDocument(ui);
    MapViewState view;
    MapDisplayOptions options;
    MapPaintRequest request;
    RecordingMapCanvas canvas;

    void SetUp() override
    {
        // The player's province 0101 with leader 12 and his armies, and a foreign neighbour.
        Province& home = setKnown(*doc, 0, 0, "Ayr", 3);
        home.owner = 3;
        home.tax = 12;
        home.infoLevel = 100;
        home.race = 1;
        // These types give the "Bo Ax" of the info line. The armies actually standing here are
        // added below and give the contents line instead: types 1, 1 and 2 under leader 12 read
        // "L12=2BoAx", and the type 4 army without a leader reads "M=Le".
        home.armyTypes = {1, 2};
        placeCharacter(*doc, 12, 0, 0, 3);
        addArmy(*doc, 0, 0, 12, 1);
        addArmy(*doc, 0, 0, 12, 1);
        addArmy(*doc, 0, 0, 12, 2);
        addArmy(*doc, 0, 0, NONE_REF, 4, 2);
        Province& next = setKnown(*doc, 1, 0, "Brill", 1);
        next.owner = 4;
        next.tax = 8;
        next.infoLevel = 50;
        setKnown(*doc, 2, 1, "Cale", 4);
        // Has to follow the setKnown() calls, since it takes the area to draw from the provinces
        // known at that moment: here columns 0 to 2 and rows 0 to 1.
        scanKnownArea(*doc, view);
    }

    void paint()
    {
        // Keeps one recording per paint, so counts and "last call" checks refer to the latest
        // paint only. Pointers from canvas.ofKind() point into this list and must not be used
        // after the next paint().
        canvas.calls.clear();
        paintMap(*doc, view, options, request, canvas);
    }

    // Finds a cell's labels by position, as a recorded label does not say which cell it belongs
    // to. Cells of the next row are shifted by half a width, so their centres differ. A cell two
    // rows down has the same centre and starts only 174 units lower, inside the window searched
    // here, so callers use this on maps of two rows.
    std::vector<LabelAt> labelsOfCell(int x, int y)
    {
        // Labels are centred on the cell's top vertex.
        MapLayout layout = request.printing ? MapLayout::printing(MapGrid::of(*doc), view, request.printMetrics)
                                            : MapLayout::screen(MapGrid::of(*doc), view);
        // Vertices run clockwise from the upper left: 0 upper left, 1 top, 2 upper right, 3 lower
        // right, 4 bottom, 5 lower left.
        int cx = layout.cellVertices(x, y)[1].x;
        int top = layout.cellOrigin(x, y).y;
        std::vector<LabelAt> out;
        for (const auto& c : canvas.calls)
            if (c.kind == Kind::Label && c.label.centreX == cx && c.label.top >= top - 20 && c.label.top < top + 116 * 2)
                out.push_back({c.label.text, c.label.font, c.label.centreX, c.label.top});
        return out;
    }

    // Returns a reference, so it cannot use ASSERT, which needs a void function. A wrong count is
    // reported and the test goes on: with no match the caller gets the empty static label, with
    // several the first one.
    const MapLabel& onlyLabel(std::string_view text)
    {
        auto found = canvas.labels(text);
        EXPECT_EQ(found.size(), 1u) << text;
        static MapLabel none;
        return found.empty() ? none : *found.front();
    }
};

TEST_F(MapPaint, HeaderContentsAndInfoLinesOfAKnownCell)
{
    paint();
    EXPECT_EQ(canvas.paints, 1);
    EXPECT_EQ(canvas.endedPaints, 1);
    EXPECT_EQ(canvas.setup.mainFontHeight, 14);
    EXPECT_EQ(canvas.setup.smallFontHeight, 10);
    // Cell 0101 lies at (25, 0): its top vertex is at x 75 and V0 at y 29, so the id's top is
    // 29 - 21 + 2 = 10.
    std::vector<LabelAt> expected = {
        {"0101", MapFont::Main, 75, 10},
        {"Ayr", MapFont::Small, 75, 24},
        {"12g/100% #3", MapFont::Main, 75, 34},
        {"L12=2BoAx M=Le", MapFont::Small, 75, 48},
        {"Elf Bo Ax", MapFont::Main, 75, 58},
    };
    // Each label starts where the one above ends, 14 units down after the main font and 10 after
    // the small one: 10, 24, 34, 48, 58.
    EXPECT_EQ(labelsOfCell(0, 0), expected);
    const MapLabel& id = onlyLabel("0101");
    // Four characters of 7 units make the id 28 wide, so it starts 14 left of its centre.
    EXPECT_EQ(id.left, 75 - 14);
    EXPECT_TRUE(id.inverted.empty());
    // The terrain fill comes first, then the labels.
    ASSERT_FALSE(canvas.calls.empty());
    const auto& fill = canvas.calls.front();
    EXPECT_EQ(fill.kind, Kind::Polygon);
    EXPECT_EQ(fill.fill, MapFill::withPattern(PATTERN_FOREST));
    EXPECT_EQ(fill.pen, MapPen::outline());
    std::vector<MapPoint> hexagon{{25, 29}, {75, 0}, {125, 29}, {125, 87}, {75, 116}, {25, 87}};
    EXPECT_EQ(fill.points, hexagon);
}

// An owner such as 20, which is a character and not a kingdom, adds a line with the holder's name
// between the money line and the contents.
TEST_F(MapPaint, HolderNameLineMovesTheContentsDown)
{
    doc->province(0, 0).owner = 20;  // held by character 20
    paint();
    std::vector<LabelAt> labels = labelsOfCell(0, 0);
    ASSERT_EQ(labels.size(), 6u);
    EXPECT_EQ(labels[2], (LabelAt{"12g/100% #20", MapFont::Main, 75, 34}));
    EXPECT_EQ(labels[3], (LabelAt{"Hero20", MapFont::Main, 75, 48}));
    // The name line is in the main font, so the contents start at 48 + 14 = 62 instead of 48.
    EXPECT_EQ(labels[4].top, 62);
}

// The measured route is one line through the cell centres with a dot on each province, drawn
// after every cell, and not on paper.
TEST_F(MapPaint, MeasuredRouteIsALineThroughTheCellCentres)
{
    setKnown(*doc, 1, 1, "Dale", 0);
    scanKnownArea(*doc, view);
    view.measuredRoute = {{0, 0}, {1, 0}, {1, 1}};
    paint();
    // The route is expected to be the last polyline; the check against canvas.calls.back() further
    // down then shows that no call of another kind follows it either.
    auto lines = canvas.ofKind(Kind::Polyline);
    ASSERT_FALSE(lines.empty());
    const auto* route = lines.back();
    EXPECT_EQ(route->pen.colour, kMeasuredRouteColour);
    MapLayout layout = MapLayout::screen(MapGrid::of(*doc), view);
    ASSERT_EQ(route->points.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        Hexagon v = layout.cellVertices(view.measuredRoute[i].first, view.measuredRoute[i].second);
        // A cell's centre has the x of its top vertex and the y halfway between the top and bottom
        // vertices.
        EXPECT_EQ(route->points[i], (MapPoint{v[1].x, (v[1].y + v[4].y) / 2})) << i;
    }
    // Comparing addresses works because ofKind() hands out pointers into the recording. As the
    // line is the very last call, the dots must have been drawn before it.
    EXPECT_EQ(&canvas.calls.back(), route);  // over everything
    int dots = 0;
    for (const auto* e : canvas.ofKind(Kind::Ellipse))
        dots += e->fill.colour == kMeasuredRouteColour;
    EXPECT_EQ(dots, 3);

    request.printing = true;
    // Default metrics and an unchanged view.measuredRoute leave the printing flag as the only
    // reason for the route to vanish. Paper has polylines of its own for the cell outlines, hence
    // the test by colour.
    request.printMetrics = MapMetrics{};
    paint();
    for (const auto* l : canvas.ofKind(Kind::Polyline))
        EXPECT_NE(l->pen.colour, kMeasuredRouteColour);
}

TEST_F(MapPaint, EmptyHexesOnlyWhenAskedFor)
{
    // A route through the empty hex 0202 and sea-land borders must not show it either.
    view.pathCharacter = 12;
    // The length counts the starting cell, so 2 means one step and gives "After_1" and the marker
    // "<1>". Slots beyond the length hold -1.
    view.pathLength = 2;
    view.pathColumns = {0, 1, -1, -1, -1, -1};
    view.pathRows = {0, 1, -1, -1, -1, -1};
    options.borderType = BORDERS_SEA_LAND;
    paint();
    std::vector<std::string> ids;
    // Picks the cell ids out of all label texts. The digit test is needed because names like
    // "Cale" also have four characters; the cast keeps isdigit() defined for bytes above 127.
    for (const std::string& t : canvas.labelTexts())
        if (t.size() == 4 && isdigit(static_cast<unsigned char>(t[0])))
            ids.push_back(t);
    EXPECT_EQ(ids, (std::vector<std::string>{"0101", "0201", "0302"}));
    EXPECT_TRUE(canvas.labels("<<< L12_After_1 >>>").empty());
    for (const auto* c : canvas.ofKind(Kind::Polygon))
        EXPECT_NE(c->pen.kind, PenKind::EmptyHex);

    options.showEmptyHexes = true;
    paint();
    // Columns 0..2, rows 0..1, column by column.
    std::vector<std::string> all;
    for (const std::string& t : canvas.labelTexts())
        if (t.size() == 4 && isdigit(static_cast<unsigned char>(t[0])))
            all.push_back(t);
    EXPECT_EQ(all, (std::vector<std::string>{"0101", "0102", "0201", "0202", "0301", "0302"}));
    int dotted = 0;
    for (const auto* c : canvas.ofKind(Kind::Polygon))
        if (c->pen == MapPen::emptyHex()) {
            EXPECT_EQ(c->fill, MapFill::withPattern(PATTERN_WHITE));
            ++dotted;
        }
    // The scanned area has 3 x 2 = 6 cells and three of them are known, which leaves 0102, 0202
    // and 0301 dotted.
    EXPECT_EQ(dotted, 3);
    // An empty hex shows its id and the route markers right under it, nothing else.
    std::vector<LabelAt> expected = {{"0202", MapFont::Main, 225, 97},
                                     {"<<< L12_After_1 >>>", MapFont::Small, 225, 111},
                                     {"<1>", MapFont::Small, 225, 121}};
    // Row 1 starts 87 units below row 0, so the id moves from 10 to 97. The small lines follow at
    // 97 + 14 = 111 and 111 + 10 = 121.
    EXPECT_EQ(labelsOfCell(1, 1), expected);
    EXPECT_EQ(labelsOfCell(0, 1), (std::vector<LabelAt>{{"0102", MapFont::Main, 125, 97}}));
}

TEST_F(MapPaint, SelectedProvinceIdIsInvertedWhileNoRouteIsShown)
{
    view.selectedColumn = 0;
    view.selectedRow = 0;
    paint();
    const MapLabel& id = onlyLabel("0101");
    ASSERT_EQ(id.inverted.size(), 1u);
    // When a whole label is inverted, the box reaches one unit past the text on both sides. The id
    // runs from 61 to 89, which gives 60 to 90; vertically it goes from top + 1 = 11 to top + 14 =
    // 24.
    EXPECT_EQ(id.inverted[0], (InvertedSpan{0, 4, {60, 11, 90, 24}}));
    EXPECT_TRUE(onlyLabel("0201").inverted.empty());

    // With a route shown the id is plain and the character's own token is inverted instead.
    view.pathCharacter = 12;
    paint();
    EXPECT_TRUE(onlyLabel("0101").inverted.empty());
    const MapLabel& line = onlyLabel("L12=2BoAx M=Le");
    ASSERT_EQ(line.inverted.size(), 1u);
    // A token inside a longer label gets no side margin. The 14 characters of 5 units are 70 wide
    // and start at 75 - 35 = 40, so the three characters of "L12" cover 40 to 55.
    EXPECT_EQ(line.inverted[0], (InvertedSpan{0, 3, {40, 49, 55, 58}}));

    // On paper the token stays plain.
    request.printing = true;
    // pathCharacter stays 12, so the plain token comes from printing and not from a route that was
    // switched off.
    request.printMetrics = scaledMetrics(2);
    paint();
    EXPECT_TRUE(onlyLabel("L12=2BoAx M=Le").inverted.empty());
}

TEST_F(MapPaint, SelectedCharacterTokenMatchesWholeTokensOnly)
{
    RecordingMapCanvas c;
    // layoutLabel() is called here without a paint, so the setup that a paint would leave in the
    // canvas is filled in by hand.
    c.setup = MapPaintSetup{};
    // "L1" must not match inside "L12", nor "h2" inside an army list.
    MapLabel a = layoutLabel(c, "L12=Ph2Bo L1:4", MapFont::Small, 100, 0, false, 1);
    ASSERT_EQ(a.inverted.size(), 1u);
    // "L12=Ph2Bo" takes positions 0 to 8 and the space 9, so the separate "L1" is the span from 10
    // up to, but not including, 12.
    EXPECT_EQ(a.inverted[0].begin, 10u);
    EXPECT_EQ(a.inverted[0].end, 12u);
    MapLabel b = layoutLabel(c, "L12=Ph2Bo", MapFont::Small, 100, 0, false, 2);
    EXPECT_TRUE(b.inverted.empty());
    // Without an "L" token the "H", then the "h" token is taken.
    MapLabel d = layoutLabel(c, "h7 H7=Le", MapFont::Small, 100, 0, false, 7);
    ASSERT_EQ(d.inverted.size(), 1u);
    // "h7" stands first in the text, yet the match is at 3: the kind of token decides before its
    // position does.
    EXPECT_EQ(d.inverted[0].begin, 3u);
    MapLabel e = layoutLabel(c, "F3 h7", MapFont::Small, 100, 0, false, 7);
    ASSERT_EQ(e.inverted.size(), 1u);
    EXPECT_EQ(e.inverted[0].begin, 3u);
}

TEST_F(MapPaint, RouteMarkersAreInverted)
{
    view.pathCharacter = 12;
    view.pathLength = 3;
    // The route stays in 0201 for two steps, so that one cell has to carry both markers on a
    // single line, and "After_2" names the last step.
    view.pathColumns = {0, 1, 1, -1, -1, -1};
    view.pathRows = {0, 0, 0, -1, -1, -1};
    paint();
    std::vector<LabelAt> cell = labelsOfCell(1, 0);
    ASSERT_GE(cell.size(), 5u);
    // Entries 0 to 2 are the id, the name and the money line. The route lines come next, ahead of
    // whatever else the cell may show.
    EXPECT_EQ(cell[3], (LabelAt{"<<< L12_After_2 >>>", MapFont::Small, 175, 48}));
    EXPECT_EQ(cell[4], (LabelAt{"<1> <2>", MapFont::Small, 175, 58}));
    const MapLabel& after = onlyLabel("<<< L12_After_2 >>>");
    ASSERT_EQ(after.inverted.size(), 1u);
    EXPECT_EQ(after.inverted[0].begin, 0u);
    EXPECT_EQ(after.inverted[0].end, after.text.size());
    // The text has 19 characters of 5 units, 95 in all, and is inverted as a whole, so the box
    // gains one unit at either side.
    EXPECT_EQ(after.inverted[0].box, (MapRect{after.left - 1, 49, after.left + 95 + 1, 58}));
    const MapLabel& markers = onlyLabel("<1> <2>");
    ASSERT_EQ(markers.inverted.size(), 2u);
    // Seven characters of 5 units are 35 wide; half of that is rounded down to 17.
    int left = 175 - 17;
    EXPECT_EQ(markers.left, left);
    EXPECT_EQ(markers.inverted[0], (InvertedSpan{0, 3, {left, 59, left + 15, 68}}));
    // Each marker is a span of its own and the space between them stays plain. The second starts
    // at character 4, so 4 x 5 = 20 units in.
    EXPECT_EQ(markers.inverted[1], (InvertedSpan{4, 7, {left + 20, 59, left + 35, 68}}));

    // The printout has no route.
    request.printing = true;
    request.printMetrics = scaledMetrics(2);
    paint();
    EXPECT_TRUE(canvas.labels("<<< L12_After_2 >>>").empty());
    EXPECT_TRUE(canvas.labels("<1> <2>").empty());
}

TEST_F(MapPaint, TagsAndTheirTriangle)
{
    paint();
    EXPECT_TRUE(canvas.labels("LM").empty());  // foreign heroes only by default
    EXPECT_TRUE(canvas.ofKind(Kind::Triangle).empty());

    // Sets the bits for leaders, heroes and mercenaries together. The cell has leader 12 and the
    // "M" army but no foreign hero, hence "LM" without an "H".
    options.tagProvinces = 7;
    paint();
    std::vector<LabelAt> cell = labelsOfCell(0, 0);
    ASSERT_EQ(cell.size(), 6u);
    EXPECT_EQ(cell.back(), (LabelAt{"LM", MapFont::Small, 75, 101}));
    auto triangles = canvas.ofKind(Kind::Triangle);
    ASSERT_EQ(triangles.size(), 1u);
    // The triangle stands on the cell's bottom vertex (75, 116) and widens upwards, below the top
    // of the tag line at 101.
    EXPECT_EQ(triangles[0]->points, (std::vector<MapPoint>{{75, 116}, {65, 110}, {84, 110}}));

    options.bigTags = true;
    options.emphasizeTags = false;
    paint();
    // The larger tag needs more room and starts at 95 instead of 101, still measured up from the
    // bottom vertex.
    EXPECT_EQ(labelsOfCell(0, 0).back(), (LabelAt{"LM", MapFont::Main, 75, 95}));
    EXPECT_TRUE(canvas.ofKind(Kind::Triangle).empty());
}

TEST_F(MapPaint, NoTagWhenTheTextReachesTheTagLine)
{
    // The tag line's top is 116 - 15 = 101; the running top after the info line is
    // 48 + 10 per contents line + 14.  Foreign heroes are added until the text passes it.
    options.tagProvinces = 7;
    // Record that the loop met both outcomes. Without them the test would also pass if the heroes
    // never filled enough lines to push the tag out.
    bool drawn = false, dropped = false;
    for (int c = 40; c < 60; ++c) {
        placeCharacter(*doc, c, 0, 0, 5);
        paint();
        size_t lines = contentsLines(hexContents(*doc, view, 0, 0).text).size();
        // Three contents lines end at 48 + 30 + 14 = 92 and leave room for the tag; a fourth makes
        // it 102, past 101, and the tag is dropped together with its triangle.
        bool expectTag = 48 + 10 * static_cast<int>(lines) + 14 < 101;
        EXPECT_EQ(!canvas.labels("LHM").empty(), expectTag) << lines << " lines";
        EXPECT_EQ(canvas.ofKind(Kind::Triangle).size(), expectTag ? 1u : 0u);
        (expectTag ? drawn : dropped) = true;
    }
    EXPECT_TRUE(drawn);
    EXPECT_TRUE(dropped);
}

TEST_F(MapPaint, IslandsAndPureSea)
{
    // Both sea cells lie inside the area that SetUp() scanned, so no new scan is needed.
    Province& isle = setKnown(*doc, 1, 1, "the Isle of Dunn", TERRAIN_SEA);
    isle.islandTerrain = 3;
    setKnown(*doc, 0, 1, "Mare Nostrum", TERRAIN_SEA);
    paint();
    auto ellipses = canvas.ofKind(Kind::Ellipse);
    // Two sea provinces are known but only the one with an island terrain gets an ellipse.
    ASSERT_EQ(ellipses.size(), 1u);
    // Cell 0202 lies at (175, 87).
    EXPECT_EQ(ellipses[0]->box, (MapRect{190, 121, 260, 183}));
    EXPECT_EQ(ellipses[0]->fill, MapFill::withPattern(PATTERN_FOREST));
    EXPECT_EQ(canvas.labels("the Isle of Dunn").size(), 1u);
    // An island keeps its name as entered, while the pure sea "Mare Nostrum" is relabelled.
    EXPECT_EQ(canvas.labels("Nostrum Sea").size(), 1u);

    isle.islandTerrain = TERRAIN_SEA;  // an island of sea shows the white pattern
    paint();
    ellipses = canvas.ofKind(Kind::Ellipse);
    ASSERT_EQ(ellipses.size(), 1u);
    EXPECT_EQ(ellipses[0]->fill, MapFill::withPattern(PATTERN_WHITE));
}

TEST_F(MapPaint, WaterBandsOnWaterLinkedEdges)
{
    doc->variant = 3;
    setKnown(*doc, 24, 5, "Westmere", 0);  // 2506
    setKnown(*doc, 25, 5, "Eastmere", 0);  // 2606
    // Columns 24 and 25 are far outside the area scanned in SetUp(); without this call they would
    // not be drawn.
    scanKnownArea(*doc, view);
    paint();
    MapLayout layout = MapLayout::screen(MapGrid::of(*doc), view);
    // The band below lies inside the cell along its right side. Its inner corners are 7 units to
    // the left and 5 units towards the middle: with the cell at (0, 0) the side from (100, 29) to
    // (100, 87) gets the inner corners (93, 82) and (93, 34).
    Hexagon v = layout.cellVertices(24, 5);
    // 2506 is linked east to 2606: the band along edge 2.
    std::vector<MapPoint> band{v[2], v[3], {v[3].x - 7, v[3].y - 5}, {v[2].x - 7, v[2].y + 5}};
    int bands = 0;
    bool found = false;
    // Cells are polygons of six points, so a count of four singles out the bands.
    for (const auto* c : canvas.ofKind(Kind::Polygon))
        if (c->points.size() == 4) {
            ++bands;
            EXPECT_EQ(c->fill, MapFill::withPattern(PATTERN_SEA));
            found = found || c->points == band;
        }
    EXPECT_TRUE(found);
    // 2606 draws its own band back towards 2506; 2506 has no other linked neighbour, 2606 none
    // towards 2706 or 2607, which are not known but still linked by the table.
    int expected = 0;
    for (MapPoint p : {MapPoint{25, 6}, MapPoint{26, 6}})
        for (int d = 1; d <= 6; ++d)
            expected += isWaterLinkedInDirection(*doc, p.x, p.y, d) ? 1 : 0;
    // The expected count comes from the link table itself, asked with 1-based coordinates: (25, 6)
    // is 2506. A linked neighbour counts even when it is not known.
    EXPECT_EQ(bands, expected);
    EXPECT_GE(bands, 2);
}

TEST_F(MapPaint, BorderLinesFollowTheCellsEdges)
{
    options.borderType = BORDERS_SEA_LAND;  // 0101 and 0201 are in the first row
    paint();
    MapLayout layout = MapLayout::screen(MapGrid::of(*doc), view);
    Hexagon v = layout.cellVertices(0, 0);
    std::vector<std::vector<MapPoint>> lines;
    for (const auto* c : canvas.ofKind(Kind::Polyline)) {
        EXPECT_EQ(c->pen, MapPen::border(3));
        lines.push_back(c->points);
    }
    // 0101: north-west and north-east edges face outside; 0201 the same; 0302 none.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], (std::vector<MapPoint>{v[0], v[1]}));
    EXPECT_EQ(lines[1], (std::vector<MapPoint>{v[1], v[2]}));

    request.printing = true;
    request.printMetrics = scaledMetrics(2);
    paint();
    int thick = 0;
    for (const auto* c : canvas.ofKind(Kind::Polyline))
        thick += c->pen == MapPen::border(5) ? 1 : 0;
    // Cell outlines are polylines too on paper, so the borders are counted by their pen. At scale
    // 2 the pen grows from 3 to 5, and thinBorders brings it back to 3.
    EXPECT_EQ(thick, 4);
    options.thinBorders = true;
    paint();
    thick = 0;
    for (const auto* c : canvas.ofKind(Kind::Polyline))
        thick += c->pen == MapPen::border(3) ? 1 : 0;
    EXPECT_EQ(thick, 4);
}

TEST_F(MapPaint, OnlyCellsMeetingTheClipAreDrawn)
{
    request.clip = {130, 0, 220, 60};  // inside 0201 only
    paint();
    std::vector<std::string> ids;
    for (const std::string& t : canvas.labelTexts())
        if (t.size() == 4 && isdigit(static_cast<unsigned char>(t[0])))
            ids.push_back(t);
    // 0201 covers x 125 to 225 and the second row starts at y 87, so the clip touches no other
    // cell.
    EXPECT_EQ(ids, std::vector<std::string>{"0201"});
    request.clip = {5000, 5000, 6000, 6000};
    paint();
    EXPECT_TRUE(canvas.calls.empty());
}

TEST_F(MapPaint, MarkersGoOverEveryCellAtTheLowerLeftCorner)
{
    // 0101 appears twice with another cell in between; its lines must still be stacked together,
    // in list order. The options hold only a pointer to this vector, so it has to outlive the
    // paints that use it.
    std::vector<ProvinceMarker> markers = {{0, 0, {"45 T4"}}, {2, 1, {"7 T2"}}, {0, 0, {"60 T3"}}, {20, 9, {"9 T1"}}};
    options.markers = &markers;
    paint();
    // Cell 0101's lower left corner is (25, 87): its two lines end there, drawn inverted in the
    // main font (7 units a character, 14 high) from two units right of the corner.  Cell 0302 is later in
    // drawing order but its cells are all drawn first; 2110 lies outside the known area.
    ASSERT_GE(canvas.calls.size(), 3u);
    std::vector<std::string> last;
    for (size_t i = canvas.calls.size() - 3; i < canvas.calls.size(); ++i)
        last.push_back(canvas.calls[i].label.text);
    EXPECT_EQ(last, (std::vector<std::string>{"45 T4", "60 T3", "7 T2"}));
    const MapLabel& first = onlyLabel("45 T4");
    EXPECT_EQ(first.font, MapFont::Main);
    EXPECT_EQ(first.left, 27);
    // The lines are stacked upwards from the corner: the last one starts at 87 - 14 = 73, the one
    // before it at 59.
    EXPECT_EQ(first.top, 87 - 2 * 14);
    EXPECT_EQ(onlyLabel("60 T3").top, 87 - 14);
    ASSERT_EQ(first.inverted.size(), 1u);
    EXPECT_EQ(first.inverted[0].box, (MapRect{26, 60, 63, 73}));
    EXPECT_TRUE(canvas.labels("9 T1").empty());

    // Only cells meeting the clip get their markers; printing draws them too.
    request.clip = {0, 0, 130, 120};
    paint();
    EXPECT_EQ(canvas.labels("7 T2").size(), 0u);
    EXPECT_EQ(canvas.labels("45 T4").size(), 1u);
    // A fresh request also drops the clip, which would otherwise keep 0302 off the printout.
    request = MapPaintRequest{};
    request.printing = true;
    request.printMetrics = scaledMetrics(2.0);
    paint();
    EXPECT_EQ(canvas.labels("7 T2").size(), 1u);

    // No markers, no extra labels.
    options.markers = nullptr;
    request = MapPaintRequest{};
    paint();
    size_t without = canvas.ofKind(Kind::Label).size();
    std::vector<ProvinceMarker> none;
    options.markers = &none;
    paint();
    // An empty list must behave exactly like no list at all.
    EXPECT_EQ(canvas.ofKind(Kind::Label).size(), without);
    EXPECT_TRUE(canvas.labels("45 T4").empty());
}

TEST_F(MapPaint, WrapModeDrawsFromTheOriginColumn)
{
    setKnown(*doc, 29, 0, "Far East");
    scanKnownArea(*doc, view);
    // Drawing starts at this column and goes on past the last one to column 0. That makes 3001 the
    // leftmost cell, centred at 75, and moves 0101 one cell width to the right.
    view.originColumn = 29;
    paint();
    std::vector<std::string> ids;
    for (const std::string& t : canvas.labelTexts())
        if (t.size() == 4 && isdigit(static_cast<unsigned char>(t[0])))
            ids.push_back(t);
    EXPECT_EQ(ids, (std::vector<std::string>{"3001", "0101", "0201", "0302"}));
    EXPECT_EQ(onlyLabel("3001").centreX, 75);
    EXPECT_EQ(onlyLabel("0101").centreX, 175);
}

// Stands in for the symbol drawing on paper: it paints nothing and keeps a copy of each hexagon
// with its terrain, in call order. The list is mutable because drawTerrain() is const.
class RecordingSymbols : public PrintTerrainSymbols {
public:
    mutable std::vector<std::pair<Hexagon, int>> drawn;
    void drawTerrain(MapCanvas&, const Hexagon& h, int terrain, bool) const override { drawn.emplace_back(h, terrain); }
};

TEST_F(MapPaint, PrintingUsesScaledCellsOutlinesAndTheSymbolHook)
{
    Province& isle = setKnown(*doc, 1, 1, "Dunn", TERRAIN_SEA);
    isle.islandTerrain = 3;
    RecordingSymbols symbols;
    request.printing = true;
    request.printMetrics = scaledMetrics(2);
    request.printSymbols = &symbols;
    paint();
    EXPECT_TRUE(canvas.setup.printing);
    EXPECT_EQ(canvas.setup.mainFontHeight, 28);
    // 21 and not 20: the small font is not simply twice its screen height of 10.
    EXPECT_EQ(canvas.setup.smallFontHeight, 21);
    // No margin: 0101's top vertex is at x 100; the id's top is 58 - 42 + 2.
    EXPECT_EQ(onlyLabel("0101").centreX, 100);
    EXPECT_EQ(onlyLabel("0101").top, 18);
    for (const auto* c : canvas.ofKind(Kind::Polygon))
        EXPECT_NE(c->fill.kind, MapFill::Pattern);
    // Each outline edge runs from its left (or upper) end.
    for (const auto* c : canvas.ofKind(Kind::Polyline)) {
        if (c->pen.kind != PenKind::Outline)
            continue;
        ASSERT_EQ(c->points.size(), 2u);
        const MapPoint& a = c->points[0];
        const MapPoint& b = c->points[1];
        // With a fixed direction, an edge shared by two cells runs from the same end whichever of
        // them draws it.
        EXPECT_TRUE(a.x < b.x || (a.x == b.x && a.y <= b.y));
    }
    // Forest, Desert, Mountain cells, then the island: the sea over the whole cell and the
    // island's forest in the reduced hexagon.
    ASSERT_EQ(symbols.drawn.size(), 5u);
    MapLayout layout = MapLayout::printing(MapGrid::of(*doc), view, request.printMetrics);
    Hexagon v = layout.cellVertices(1, 1);
    EXPECT_EQ(symbols.drawn[2].first, v);
    EXPECT_EQ(symbols.drawn[2].second, TERRAIN_SEA);
    EXPECT_EQ(symbols.drawn[3].second, 3);
    EXPECT_EQ(symbols.drawn[3].first[0], (MapPoint{v[0].x + 15, v[0].y}));
    // The island's hexagon is pulled in by 15 units at the sides, and its lower right corner also
    // moves up by 9, so the sea symbols remain visible around it.
    EXPECT_EQ(symbols.drawn[3].first[3], (MapPoint{v[3].x - 15, v[3].y - 9}));
    auto ellipses = canvas.ofKind(Kind::Ellipse);
    ASSERT_EQ(ellipses.size(), 1u);
    EXPECT_EQ(ellipses[0]->fill, MapFill::plain());
}

TEST(MapDisplayOptions, DefaultsMatchAFirstRun)
{
    // No empty hexes, no borders, foreign-hero tags only, emphasised.
    MapDisplayOptions o = mapDisplayOptions(AppSettings{});
    EXPECT_FALSE(o.showEmptyHexes);
    EXPECT_EQ(o.borderType, 0);
    EXPECT_EQ(o.tagProvinces, 2u);
    EXPECT_TRUE(o.emphasizeTags);
    EXPECT_FALSE(o.bigTags);
    // Values that differ from the defaults show that the settings really are copied; inColor
    // arrives as printInColour.
    AppSettings s;
    s.borderType = 3;
    s.thinBorders = true;
    s.inColor = true;
    o = mapDisplayOptions(s);
    EXPECT_EQ(o.borderType, 3);
    EXPECT_TRUE(o.thinBorders);
    EXPECT_TRUE(o.printInColour);
}

TEST(MapBorders, PredicatesOfTheFourBorderTypes)
{
    SilentUserInterface ui;
    auto doc = makeMapDocument(ui);
    MapGrid g = MapGrid::of(*doc);
    // A land cell (5,4) surrounded by: east (6,4) sea, west (4,4) unknown, north-west (4,3) land.
    Province& h = setKnown(*doc, 5, 4, "Home", 0);
    Province& east = setKnown(*doc, 6, 4, "Sea", TERRAIN_SEA);
    Province& nw = setKnown(*doc, 4, 3, "Hill", 4);
    Province& sea = setKnown(*doc, 5, 0, "North Sea", TERRAIN_SEA);
    setKnown(*doc, 7, 14, "Coast", 0);
    // BORDERS_ALLIES compares these relations and not the owners, so 3 and 5 count as one side and
    // 4 as the other.
    doc->kingdoms[3].relation = 0;
    doc->kingdoms[4].relation = 1;
    doc->kingdoms[5].relation = 0;

    using Edges = std::array<bool, 6>;
    EXPECT_EQ(cellBorders(*doc, g, BORDERS_NONE, 5, 4), Edges{});
    // A type outside the known ones draws nothing, the same as BORDERS_NONE.
    EXPECT_EQ(cellBorders(*doc, g, 9, 5, 4), Edges{});
    // Sea and land: land borders towards sea and off the map, sea towards known land only.
    EXPECT_EQ(cellBorders(*doc, g, BORDERS_SEA_LAND, 5, 4), (Edges{false, false, true, false, false, false}));
    EXPECT_EQ(cellBorders(*doc, g, BORDERS_SEA_LAND, 6, 4), (Edges{false, false, false, false, false, true}));
    EXPECT_EQ(cellBorders(*doc, g, BORDERS_SEA_LAND, 7, 14), (Edges{false, false, false, true, true, false}));
    EXPECT_EQ(cellBorders(*doc, g, BORDERS_SEA_LAND, 5, 0), Edges{});
    EXPECT_EQ(cellBorders(*doc, g, BORDERS_SEA_LAND, 4, 4), Edges{});  // unknown cells never
    (void)sea;

    // Allies and enemies.
    h.owner = 3;
    east.owner = 4;  // different relation
    nw.owner = 5;    // same relation
    EXPECT_EQ(cellBorders(*doc, g, BORDERS_ALLIES, 5, 4), (Edges{false, false, true, false, false, false}));
    nw.owner = 40;  // not a kingdom
    EXPECT_TRUE(hasBorder(*doc, g, BORDERS_ALLIES, 5, 4, EDGE_NORTH_WEST));
    // An unowned neighbour gives no border, unlike an owner outside the kingdoms just above. If
    // the cell itself is unowned it has no borders at all, as the next case shows.
    nw.owner = NONE_REF;
    EXPECT_FALSE(hasBorder(*doc, g, BORDERS_ALLIES, 5, 4, EDGE_NORTH_WEST));
    h.owner = NONE_REF;
    EXPECT_EQ(cellBorders(*doc, g, BORDERS_ALLIES, 5, 4), Edges{});
    doc->province(7, 14).owner = 3;
    EXPECT_EQ(cellBorders(*doc, g, BORDERS_ALLIES, 7, 14), (Edges{false, false, false, true, true, false}));

    // Kingdoms.
    h.owner = 3;
    east.owner = 3;
    // Owner 5 has the same relation as owner 3, which gave no line under BORDERS_ALLIES; here a
    // different owner is enough.
    nw.owner = 5;
    EXPECT_EQ(cellBorders(*doc, g, BORDERS_KINGDOMS, 5, 4), (Edges{true, false, false, false, false, false}));
    nw.owner = NONE_REF;
    EXPECT_EQ(cellBorders(*doc, g, BORDERS_KINGDOMS, 5, 4), Edges{});
    EXPECT_EQ(cellBorders(*doc, g, BORDERS_KINGDOMS, 7, 14), (Edges{false, false, false, true, true, false}));
}

// The map closes on itself from east to west: column 0 and column 29 are neighbours in row 4, and
// both sides report the border. The other side of column 0 meets an unknown cell and has none.
TEST(MapBorders, NeighboursAcrossTheEastWestEdge)
{
    SilentUserInterface ui;
    auto doc = makeMapDocument(ui);
    MapGrid g = MapGrid::of(*doc);
    setKnown(*doc, 0, 4, "West end", 0).owner = 3;
    setKnown(*doc, 29, 4, "East end", 0).owner = 4;
    EXPECT_TRUE(hasBorder(*doc, g, BORDERS_KINGDOMS, 0, 4, EDGE_WEST));
    EXPECT_TRUE(hasBorder(*doc, g, BORDERS_KINGDOMS, 29, 4, EDGE_EAST));
    EXPECT_FALSE(hasBorder(*doc, g, BORDERS_KINGDOMS, 0, 4, EDGE_EAST));
}

}  // namespace
}  // namespace marl
