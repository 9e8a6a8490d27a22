/*
 * Checks the text drawn in a map cell, from the game state to the finished lines. The fixture puts
 * a province, characters, armies and features into one cell, and the tests read back the owner,
 * holder and province lines and the contents string with its tag bits. A route being planned is
 * kept in the view state and goes in front of the contents. The last tests take such strings by
 * themselves and split them into lines of at most 19 characters, the width that the token format
 * has to survive.
 */
#include <gtest/gtest.h>

#include "core/map/HexContents.h"
#include "core/map/HexGeometry.h"
#include "core/support/UserInterface.h"
#include "tests/support/MapFixtures.h"
#include "tests/support/SilentUserInterface.h"

namespace marl {
namespace {

using testing::addArmy;
using testing::addFeature;
using testing::makeMapDocument;
using testing::placeCharacter;
using testing::setKnown;

class CellTexts : public ::testing::Test {
protected:
    // Declared before the document that is built with it, so it is destroyed after it.
    SilentUserInterface ui;
    std::unique_ptr<GameDocument> doc = makeMapDocument(ui);
    MapViewState view;

    // Sets up the same cell again on each call, so a loop over cases overwrites the previous case.
    // Tax is stored signed because an exact foreign figure is held as its complement.
    Province& province(int tax, int info, int owner)
    {
        Province& p = setKnown(*doc, 5, 5, "Ayr");
        p.tax = static_cast<int8_t>(tax);
        p.infoLevel = static_cast<uint8_t>(info);
        p.owner = static_cast<uint8_t>(owner);
        return p;
    }
    std::string contents() { return hexContents(*doc, view, 5, 5).text; }
};

TEST_F(CellTexts, OwnerLine)
{
    // Tax is exact for the own kingdom 3, at 100% information, or when stored as a complement: ~12
    // is -13 and prints as 12g. Otherwise it becomes a class: up to 2 is Poor, 3 to 6 Prosp, from
    // 7 Rich. Information of 0 or 1 is left out, and owners 254 and 255 get no "#" part.
    struct Case {
        int tax, info, owner;
        const char* expected;
    } cases[] = {
        {12, 100, 3, "12g/100% #3"},  // own province, exact tax
        {12, 0, 3, "12g #3"},
        {12, 1, 3, "12g #3"},
        {12, 2, 3, "12g/2% #3"},
        {8, 50, 4, "Rich/50% #4"},  // foreign tax class
        {8, 1, 4, "Rich #4"},
        {8, 100, 4, "8g/100% #4"},
        {0, 30, 4, "Poor/30% #4"},
        {2, 0, 4, "Poor #4"},
        {3, 0, 4, "Prosp #4"},
        {6, 0, 4, "Prosp #4"},
        {7, 0, 4, "Rich #4"},
        {10, 0, 4, "Rich #4"},
        {13, 0, 4, "Rich #4"},
        {~12, 40, 5, "12g/40% #5"},  // exact tax learned from an ally
        {5, 0, 254, "Prosp"},
        {12, 75, 255, "Rich/75%"},
        {~4, 0, 254, "4g"},
    };
    for (const Case& c : cases) {
        province(c.tax, c.info, c.owner);
        EXPECT_EQ(ownerLine(*doc, 5, 5), c.expected) << c.tax << " " << c.info << " " << c.owner;
    }
}

TEST_F(CellTexts, HolderLineOnlyForProvincesHeldByACharacter)
{
    // An owner value can name a kingdom or a character: 20 is a character here and 5 a kingdom, so
    // only the first has a holder line.
    province(3, 0, 20);
    EXPECT_EQ(holderLine(*doc, 5, 5), std::optional<std::string>("Hero20"));
    province(3, 0, 5);
    EXPECT_EQ(holderLine(*doc, 5, 5), std::nullopt);
    province(3, 0, 254);
    EXPECT_EQ(holderLine(*doc, 5, 5), std::nullopt);
    province(3, 0, 252);  // no such character: the line is kept, empty
    EXPECT_EQ(holderLine(*doc, 5, 5), std::optional<std::string>(""));
}

TEST_F(CellTexts, ProvinceInfoLine)
{
    // Army type 15 adds nothing, not even its blank. A type without an abbreviation, such as 40,
    // still adds the blank, hence "Elf " with a blank at the end; a race without one leaves " Ax"
    // with a blank in front.
    struct Case {
        int race, first, second;
        const char* expected;
    } cases[] = {
        {1, 1, 2, "Elf Bo Ax"}, {0, 15, 15, ""},   {3, 4, 4, "Orc Le"}, {7, 15, 2, " Ax"},
        {14, 16, 15, "Roh Me"}, {2, 22, 5, "Dwf Ma LC"}, {4, 15, 15, ""}, {1, 40, 15, "Elf "},
    };
    for (const Case& c : cases) {
        Province& p = province(0, 0, 254);
        p.race = c.race;
        p.armyTypes = {c.first, c.second};
        EXPECT_EQ(provinceInfoLine(*doc, 5, 5), c.expected) << c.race << " " << c.first << " " << c.second;
    }
}

TEST_F(CellTexts, OwnLeaderWithArmiesAndMercenaries)
{
    province(4, 0, 3);
    placeCharacter(*doc, 12, 5, 5, 3);
    // The type 2 army is added first but shown last, and the two equal ones are counted as "2Bo":
    // the text does not follow the order of adding.
    addArmy(*doc, 5, 5, 12, 2);
    addArmy(*doc, 5, 5, 12, 1);
    addArmy(*doc, 5, 5, 12, 1);
    // An army with no leader and status 2 is a mercenary, which gives the "M" group and its tag.
    addArmy(*doc, 5, 5, NONE_REF, 4, 2);
    HexContents c = hexContents(*doc, view, 5, 5);
    EXPECT_EQ(c.text, "L12=2BoAx M=Le");
    EXPECT_EQ(c.tagBits, TAG_OWN_LEADER | TAG_MERCENARIES);
}

TEST_F(CellTexts, EverythingInItsOrder)
{
    province(4, 0, 5);
    placeCharacter(*doc, 12, 5, 5, 3);
    placeCharacter(*doc, 20, 5, 5, 6);  // an ally's leader after a merge
    doc->ownCharacters.push_back(20);
    // Leader 20 is listed as an own character but serves kingdom 6, so it is shown under "L" with
    // the suffix ":6".
    addArmy(*doc, 5, 5, 20, 6);
    addArmy(*doc, 5, 5, NONE_REF, 1, 1);  // garrison of statuses 1 and 3 and an unknown leader
    addArmy(*doc, 5, 5, NONE_REF, 1, 3);
    addArmy(*doc, 5, 5, UNKNOWN_REF, 0, 1);
    addArmy(*doc, 5, 5, NONE_REF, 0, 0);  // status 0: not shown
    addArmy(*doc, 6, 5, NONE_REF, 0, 1);  // elsewhere
    placeCharacter(*doc, 41, 5, 5, 5);    // foreign hero with an army
    addArmy(*doc, 5, 5, 41, 4);
    placeCharacter(*doc, 40, 5, 5, 6, 0);  // dead hero
    placeCharacter(*doc, 5, 5, 5, 255);    // the owning kingdom's king: not listed
    placeCharacter(*doc, 6, 5, 5, 255);    // another king
    placeCharacter(*doc, 43, 5, 5, 200);   // serves no kingdom
    addFeature(*doc, 7, 5, 5, 3);
    addFeature(*doc, 8, 5, 5, NO_MONSTER);
    // Own leaders come first, then the garrison, other characters by number and features. A small
    // letter marks a dead hero or a feature without a monster. The garrison counts statuses 1 and
    // 3 together and puts the army with the unknown leader after them. With no status 2 army, the
    // mercenary tag stays off.
    HexContents c = hexContents(*doc, view, 5, 5);
    EXPECT_EQ(c.text, "L12 L20:6=HC G=2BoGa H6 h40 H41:5=Le H43 F7 f8");
    EXPECT_EQ(c.tagBits, TAG_OWN_LEADER | TAG_FOREIGN_HERO);
}

TEST_F(CellTexts, ArmyRunsBreakAtTypeAndStatusChanges)
{
    province(4, 0, 3);
    placeCharacter(*doc, 12, 5, 5, 3);
    addArmy(*doc, 5, 5, 12, 1, 1);
    addArmy(*doc, 5, 5, 12, 2, 1);
    // This Bo is not added to the first one, because the Ax comes between them in the list.
    addArmy(*doc, 5, 5, 12, 1, 3);
    addArmy(*doc, 5, 5, NONE_REF, 1, 1);
    addArmy(*doc, 5, 5, NONE_REF, 1, 2);
    addArmy(*doc, 5, 5, NONE_REF, 1, 2);
    EXPECT_EQ(contents(), "L12=BoAxBo G=Bo M=2Bo");
}

TEST_F(CellTexts, DeadHeroStillTagsAForeignHero)
{
    province(4, 0, 5);
    placeCharacter(*doc, 40, 5, 5, 6, 0);
    HexContents c = hexContents(*doc, view, 5, 5);
    EXPECT_EQ(c.text, "h40");
    EXPECT_EQ(c.tagBits, TAG_FOREIGN_HERO);
}

TEST_F(CellTexts, UnknownProvinceShowsOnlyRouteMarkers)
{
    placeCharacter(*doc, 12, 5, 5, 3);
    addFeature(*doc, 7, 5, 5);
    EXPECT_EQ(contents(), "");
    // The route is shown even where the province is unknown. Entry 0 is the start at row 4, so
    // entry 1 marks this cell as "<1>", and the "After" label appears because the path ends here
    // with phases left.
    view.pathCharacter = 12;
    view.pathLength = 2;
    view.pathColumns = {5, 5, -1, -1, -1, -1};
    view.pathRows = {4, 5, -1, -1, -1, -1};
    EXPECT_EQ(contents(), "<<< L12_After_1 >>> <1>");
}

TEST_F(CellTexts, RouteMarkers)
{
    province(4, 0, 3);
    placeCharacter(*doc, 12, 5, 5, 3);
    // Entries 1 and 2 are the same cell, as when a character waits, so both markers appear. The
    // label's number is the path length less one for the start: 3 - 1 = 2. Passing false as the
    // last argument leaves the route out.
    view.pathCharacter = 12;
    view.pathLength = 3;
    view.pathColumns = {4, 5, 5, -1, -1, -1};
    view.pathRows = {5, 5, 5, -1, -1, -1};
    EXPECT_EQ(contents(), "<<< L12_After_2 >>> <1> <2> L12");
    EXPECT_EQ(hexContents(*doc, view, 5, 5, false).text, "L12");
    // Entry 0 is the start: no marker.
    EXPECT_EQ(hexContents(*doc, view, 4, 5).text, "");

    // With all five phases planned there is no "after" label.
    view.pathLength = 6;
    view.pathColumns = {4, 5, 5, 5, 5, 5};
    view.pathRows = {5, 5, 5, 5, 5, 5};
    EXPECT_EQ(contents(), "<1> <2> <3> <4> <5> L12");
}

TEST_F(CellTexts, NewCharactersRouteLimitGrowsWithTheTurn)
{
    province(4, 0, 3);
    // The number just past the existing characters, 60 here, stands for one not yet created. In
    // turn 3 a path of 3 entries is full and has no label, while one of 2 still has room and gets
    // it.
    view.pathCharacter = doc->characterCount;
    view.pathColumns = {5, 5, 5, -1, -1, -1};
    view.pathRows = {5, 5, 5, -1, -1, -1};
    doc->turn = 3;  // (3 + 1) / 2 + 1 = 3 usable phases
    view.pathLength = 3;
    EXPECT_EQ(contents(), "<1> <2>");
    view.pathLength = 2;
    EXPECT_EQ(contents(), "<<< L60_After_1 >>> <1>");
    doc->turn = 9;  // late turns use the normal limit
    view.pathLength = 3;
    EXPECT_EQ(contents(), "<<< L60_After_2 >>> <1> <2>");
}

TEST(LineBreaks, NextLineBreak)
{
    // The result is how many characters stay on the line. Up to 19 fit whole; a longer text breaks
    // at the last blank or "=" within reach, at 18 or 16 in the first two long cases. A text
    // starting with "<<<" breaks after ">>>" even when nothing follows.
    struct Case {
        const char* text;
        size_t expected;
    } cases[] = {
        {"", kNoLineBreak},
        {"L12=2BoAxLC3Ph H40", kNoLineBreak},   // 18 characters
        {"L12=2BoAxLC3Ph H401", kNoLineBreak},  // 19 characters
        {"L12=2BoAxLC3Ph H40 F7", 18},
        {"L12=2BoAxLC3Ph G=2Bo", 16},
        {"<<< L12_After_2 >>> <2> L12", 19},
        {"<<< L12_After_2 >>>", 19},
        {"<<< no end", kNoLineBreak},
        {"ABCDEFGHIJ KLMNOPQRSTU", 10},
        {"ABCDEFGHIJ=KLMNOPQRSTU", 10},
        {"L1234567890123456789", 19},
        {"ABCDEFGHIJKLMNOPQRSTUV", 10},
        {"ABCDEFGHIJK1MNOPQRSTUV", 11},
    };
    for (const Case& c : cases)
        EXPECT_EQ(nextLineBreak(c.text), c.expected) << c.text;
}

TEST(LineBreaks, ContentsLines)
{
    using Lines = std::vector<std::string>;
    // A blank at the break is dropped, but an "=" moves to the next line, where it shows that an
    // army list goes on.
    EXPECT_EQ(contentsLines("L12=2BoAxLC3Ph H40 F7"), (Lines{"L12=2BoAxLC3Ph H40", "F7"}));
    EXPECT_EQ(contentsLines("L12=2BoAxLC3Ph G=2Bo"), (Lines{"L12=2BoAxLC3Ph G", "=2Bo"}));
    EXPECT_EQ(contentsLines("L12=2BoAxLC3Ph H401"), (Lines{"L12=2BoAxLC3Ph H401"}));
    EXPECT_EQ(contentsLines("<<< L12_After_2 >>> <2> L12"), (Lines{"<<< L12_After_2 >>>", "<2> L12"}));
    EXPECT_EQ(contentsLines("L1234567890123456789"), (Lines{"L123456789012345678", "9"}));
    EXPECT_EQ(contentsLines(""), Lines{});
    // A long army list continues with its run count or "=" and no line exceeds 19 characters.
    Lines lines = contentsLines("L12=2BoAxLC3Ph2HCElWRDrEa14Wh H40=2Le F7 F8 F9 F10 F11");
    // The first line stops at 14 characters although "2HC" and "El" would still fit, because a
    // break before a run count is preferred.
    EXPECT_EQ(lines, (Lines{"L12=2BoAxLC3Ph", "2HCElWRDrEa14Wh H40", "=2Le F7 F8 F9 F10", "F11"}));
    for (const std::string& l : lines)
        EXPECT_LE(l.size(), 19u) << l;
}

// An army list too long for one line continues with a whole run: a number or a type
// abbreviation is never cut, so no piece of one reads as a token of its own.
TEST(LineBreaks, ArmyListsBreakBetweenRunsNeverInsideOne)
{
    using Lines = std::vector<std::string>;
    // In the last case the 6 characters of "H40:2=" and six runs of 2 make 18; another run would
    // make 20, so it starts the next line.
    struct Case {
        const char* text;
        Lines lines;
    } cases[] = {
        // "Ph" cut after its "P" left "hLCHCChElCC", a dead hero at a glance.
        {"L14=Bo2AxPhLCHCChElCC", {"L14=Bo2AxPhLCHCChEl", "CC"}},
        {"L14=Bo2AxPhLCHCChElCC F3", {"L14=Bo2AxPhLCHCChEl", "CC F3"}},
        // A two-digit run count stays whole.
        {"L7=BoAxPhLeChElCC14Wh", {"L7=BoAxPhLeChElCC", "14Wh"}},
        // Abbreviations of two capitals ("LC", "HC", "CC") stay whole too.
        {"H40:2=LCHCCCLCHCCCLCHCCC", {"H40:2=LCHCCCLCHCCC", "LCHCCC"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(contentsLines(c.text), c.lines) << c.text;
        for (const std::string& line : contentsLines(c.text))
            EXPECT_LE(line.size(), 19u) << c.text;
    }
}

TEST(TagLetters, InOrder)
{
    EXPECT_EQ(tagLetters(0), "");
    // The letters keep the order L, H, M however the bits are combined.
    EXPECT_EQ(tagLetters(TAG_MERCENARIES | TAG_OWN_LEADER), "LM");
    EXPECT_EQ(tagLetters(7), "LHM");
}

}  // namespace
}  // namespace marl
