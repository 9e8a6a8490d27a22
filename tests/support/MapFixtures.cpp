/*
 * Builds game documents in memory for map tests and records the drawing calls made on a canvas.
 * The placing helpers fill a table entry and enter its number in the matching sorted list, and
 * makeFilledMapDocument stacks them on an empty document. Its contents come from index arithmetic,
 * not chance, so every run gives the same world. The canvas appends each drawing call to one list,
 * which the query methods then filter.
 */
#include "tests/support/MapFixtures.h"

#include <algorithm>

#include "core/support/Format.h"

namespace marl::testing {

std::unique_ptr<GameDocument> makeMapDocument(UserInterface& ui, int columns, int rows)
{
    auto doc = std::make_unique<GameDocument>(ui);
    doc->formatVersion = 5;
    doc->largeWorld = 1;
    doc->setCapacityLimits();
    doc->kingNumber = 3;
    doc->kingdomCount = 8;
    doc->characterCount = 60;
    doc->turn = 12;
    doc->featureCount = 40;
    doc->xFirst = 0;
    doc->xLast = static_cast<int16_t>(columns - 1);
    doc->yFirst = 0;
    doc->yLast = static_cast<int16_t>(rows - 1);
    // Names go to every slot, also those past characterCount, so whichever number a test places
    // already has one.
    for (int c = 0; c < kCharacterSlots; ++c)
        doc->character(c).name = format("Hero%d", c);
    return doc;
}

// Writes name and terrain only; owner, tax and the rest keep their values, and the returned
// reference lets the caller set them.
Province& setKnown(GameDocument& doc, int x, int y, std::string_view name, int terrain)
{
    Province& p = doc.province(x, y);
    p.name = name;
    p.terrain = terrain;
    return p;
}

void setAllKnown(GameDocument& doc, std::string_view name, int terrain)
{
    for (int x = doc.xFirst; x <= doc.xLast; ++x)
        for (int y = doc.yFirst; y <= doc.yLast; ++y)
            setKnown(doc, x, y, name, terrain);
}

void placeCharacter(GameDocument& doc, int c, int x, int y, int kingdom, int status)
{
    Character& ch = doc.character(c);
    ch.x = static_cast<uint8_t>(x);
    ch.y = static_cast<uint8_t>(y);
    ch.kingdom = static_cast<uint8_t>(kingdom);
    ch.status = status;
    // A character with status 0 is not listed, and one already listed is not added twice. Nothing
    // is removed here, so placing an own hero again under another kingdom leaves his number in the
    // list.
    if (doc.kingdomOfCharacter(c) == doc.kingNumber && status != 0 && !doc.isOwnCharacter(c)) {
        doc.ownCharacters.push_back(static_cast<uint8_t>(c));
        std::sort(doc.ownCharacters.begin(), doc.ownCharacters.end());
    }
}

int addArmy(GameDocument& doc, int x, int y, int leader, int type, int status)
{
    // The list's length is the next free army number, which holds only while every army is added
    // through here. Sorting changes the order but not the length, so the returned number indexes
    // the army table, not the list.
    int a = static_cast<int>(doc.visibleArmies.size());
    Army& army = doc.army(a);
    army.x = static_cast<uint8_t>(x);
    army.y = static_cast<uint8_t>(y);
    army.leader = static_cast<uint8_t>(leader);
    army.type = type;
    army.status = status;
    doc.visibleArmies.push_back(static_cast<int16_t>(a));
    doc.sortVisibleArmies();
    return a;
}

void addFeature(GameDocument& doc, int f, int x, int y, int monster)
{
    Feature& feature = doc.feature(f);
    feature.present = 1;
    feature.x = static_cast<uint8_t>(x);
    feature.y = static_cast<uint8_t>(y);
    feature.monster = monster;
    // Duplicates are not checked: adding the same number twice lists it twice.
    doc.presentFeatures.push_back(static_cast<uint8_t>(f));
    std::sort(doc.presentFeatures.begin(), doc.presentFeatures.end());
}

std::unique_ptr<GameDocument> makeFilledMapDocument(UserInterface& ui)
{
    auto doc = makeMapDocument(ui);
    GameDocument& d = *doc;
    static constexpr int kTerrains[] = {0, 1, 2, 3, 4, 5, 7, 8, 5, 0, 3};
    for (int x = 0; x < 30; ++x)
        for (int y = 0; y < 15; ++y) {
            // For example (1, 2) gives 13 % 11 = 2, the third entry.
            int terrain = kTerrains[(x * 7 + y * 3) % 11];
            Province& p = setKnown(d, x, y, format("Province %d-%d", x, y), terrain);
            if (terrain == TERRAIN_SEA && (x + y) % 3 == 0)
                p.islandTerrain = 3;
            // Sums ending in 8 or 9 leave the province without an owner; a sum of 13 gives kingdom
            // 5.
            p.owner = static_cast<uint8_t>((x + y) % 10 < 8 ? (x + y) % 8 : NONE_REF);
            p.tax = static_cast<int8_t>((x * 3 + y) % 11);
            p.infoLevel = static_cast<uint8_t>((x * 11 + y * 7) % 101);
            p.race = (x + y) % 4;
            p.armyTypes = {(x + 2 * y) % 23, (x + y) % 23};
        }
    for (int k = 0; k < d.kingdomCount; ++k)
        d.kingdom(k).relation = static_cast<uint8_t>(k % 3);
    // The player's king and heroes with armies, foreign heroes, a dead hero.
    for (int c = 0; c < 60; ++c) {
        // Positions repeat after 30 characters, so 1 and 31 share cell (7, 5).
        int x = (c * 7) % 30, y = (c * 5) % 15;
        // Besides the multiples of 4, numbers such as 11 also fall to kingdom 3, through c % 8.
        int kingdom = c < d.kingdomCount ? 255 : (c % 4 == 0 ? d.kingNumber : c % 8);
        placeCharacter(d, c, x, y, kingdom, c % 13 == 0 ? 0 : 2);
        if (c % 3 == 0)
            for (int n = 0; n < 1 + c % 4; ++n)
                addArmy(d, x, y, c, (c + n / 2) % 15);
    }
    // Cells repeat every 30 armies, so 30 cells get four leaderless armies each, all of one type.
    // Odd i give status 1 throughout; even i alternate between 2 and 3.
    for (int i = 0; i < 120; ++i) {
        int x = (i * 11) % 30, y = (i * 4) % 15;
        addArmy(d, x, y, NONE_REF, i % 5, i % 4 == 0 ? 2 : (i % 2 ? 1 : 3));
    }
    for (int f = 0; f < 40; ++f)
        addFeature(d, f, (f * 13) % 30, (f * 2) % 15, f % 5 == 0 ? NO_MONSTER : f % 30);
    return doc;
}

// ---- recording canvas ----------------------------------------------------------------------------

void RecordingMapCanvas::beginPaint(const MapPaintSetup& s)
{
    // Earlier calls are kept, so a second paint adds to the first one's record.
    setup = s;
    ++paints;
}

int RecordingMapCanvas::lineHeight(MapFont font)
{
    return font == MapFont::Main ? setup.mainFontHeight : setup.smallFontHeight;
}

int RecordingMapCanvas::textWidth(std::string_view text, MapFont font)
{
    // Counts bytes, so "Arden" is 35 wide in the main font and 25 in the small one by default.
    return static_cast<int>(text.size()) * (font == MapFont::Main ? mainCharWidth : smallCharWidth);
}

void RecordingMapCanvas::polygon(std::span<const MapPoint> points, const MapPen& pen, const MapFill& fill)
{
    Call c;
    c.kind = Kind::Polygon;
    // The span only borrows the caller's points, so they are copied to outlive the call.
    c.points.assign(points.begin(), points.end());
    c.pen = pen;
    c.fill = fill;
    calls.push_back(std::move(c));
}

void RecordingMapCanvas::polyline(std::span<const MapPoint> points, const MapPen& pen)
{
    Call c;
    c.kind = Kind::Polyline;
    c.points.assign(points.begin(), points.end());
    c.pen = pen;
    calls.push_back(std::move(c));
}

void RecordingMapCanvas::ellipse(const MapRect& box, const MapPen& pen, const MapFill& fill)
{
    Call c;
    c.kind = Kind::Ellipse;
    c.box = box;
    c.pen = pen;
    c.fill = fill;
    calls.push_back(std::move(c));
}

void RecordingMapCanvas::label(const MapLabel& l)
{
    Call c;
    c.kind = Kind::Label;
    c.label = l;
    calls.push_back(std::move(c));
}

void RecordingMapCanvas::tagTriangle(const std::array<MapPoint, 3>& points)
{
    Call c;
    c.kind = Kind::Triangle;
    c.points.assign(points.begin(), points.end());
    calls.push_back(std::move(c));
}

void RecordingMapCanvas::shade(std::span<const MapPoint> points, Rgb colour, int opacity)
{
    Call c;
    c.kind = Kind::Shade;
    c.points.assign(points.begin(), points.end());
    // The colour is kept as a solid fill, so tests read it from there.
    c.fill = MapFill::solid(colour);
    c.opacity = opacity;
    calls.push_back(std::move(c));
}

std::vector<const RecordingMapCanvas::Call*> RecordingMapCanvas::ofKind(Kind kind) const
{
    // The pointers lead into calls and may dangle once more drawing is recorded.
    std::vector<const Call*> out;
    for (const Call& c : calls)
        if (c.kind == kind)
            out.push_back(&c);
    return out;
}

std::vector<const MapLabel*> RecordingMapCanvas::labels(std::string_view text) const
{
    std::vector<const MapLabel*> out;
    for (const Call& c : calls)
        if (c.kind == Kind::Label && c.label.text == text)
            out.push_back(&c.label);
    return out;
}

std::vector<std::string> RecordingMapCanvas::labelTexts() const
{
    std::vector<std::string> out;
    for (const Call& c : calls)
        if (c.kind == Kind::Label)
            out.push_back(c.label.text);
    return out;
}

}  // namespace marl::testing
