/*
 * Checks the text summary of a kingdom's orders, line by line and cell by cell. The tests write
 * orders straight into the plans of king 3 and hero 57, call buildActionsText, then read the lines
 * from actionsText and the block positions from actionIndex; the text has to be rebuilt after a
 * change to the plans before it is read. The one-line orderStatusLine is compared with the same
 * plans. The last two tests need no document: they call encounterPlanParts directly to pin how a
 * list of steps is split over parts of a fixed width.
 */
#include <gtest/gtest.h>

#include <memory>

#include "core/model/GameDocument.h"
#include "core/model/PlanOperations.h"
#include "core/orders/OrdersSummary.h"
#include "core/support/UserInterface.h"

using namespace marl;

namespace {

class OrdersSummary : public ::testing::Test {
protected:
    void SetUp() override
    {
        doc = std::make_unique<GameDocument>(ui);
        doc->formatVersion = 5;
        doc->setCapacityLimits();
        doc->kingdomCount = 12;
        doc->characterCount = 100;
        doc->turn = 5;
        doc->kingNumber = 3;
        doc->xLast = 29;
        doc->yLast = 14;
        doc->characters[3].name = "Aldric";
        doc->characters[57].name = "Wulfgarius the Long";
        doc->characters[57].kingdom = 3;
        doc->ownCharacters = {3, 57};
        // With 30 rows to a column this is province 11 * 30 + 4 = 334, the number the orders below
        // carry. The text counts columns and rows from one, so it appears as 1205.
        doc->province(11, 4).name = "Arden";
        doc->features[12].kind = 4;  // Cave
        // Both characters need a plan before a test reaches into orders[i].
        for (int c : {3, 57})
            ensurePlan(*doc, doc->plan(c), c);
    }

    Order& phase(int c, int i) { return doc->plan(c).orders[i]; }
    // at() throws when the summary is shorter than expected, so a missing line fails the test
    // instead of reading past the end.
    const std::string& line(size_t i) const { return doc->actionsText.at(i); }

    // Declared before doc, so it outlives the document that was built with it.
    RecordingUserInterface ui;
    std::unique_ptr<GameDocument> doc;
};

TEST_F(OrdersSummary, KingBlockWithEncounterPlanInTwoCellsAndSayQueue)
{
    phase(3, 0) = Order{};
    phase(3, 0).action = ACTION_MOVE;
    phase(3, 0).target = 334;
    phase(3, 1).action = ACTION_EXPLORE;
    phase(3, 1).target = 334;
    phase(3, 2).action = ACTION_SEARCH;
    phase(3, 2).target = 12;
    phase(3, 2).listKind = LIST_ENCOUNTER;
    // The first three steps make ME,FL,CA-FI, which is exactly the 11 characters a cell has, so
    // the Say and the Give move to a second row. 255 as the thing given is written ALL.
    phase(3, 2).list = {{ENC_MELEE, 0, ""}, {ENC_FLEE, 0, ""}, {ENC_CAST, 11, ""}, {ENC_SAY, 0, "Hi"}, {ENC_GIVE, 255, ""}};
    phase(3, 3).action = ACTION_CAST;
    phase(3, 3).target = SPELL_BLESS;
    phase(3, 3).param2 = 334;
    doc->orderTable[3].specialPlan = {{ENC_SAY, 0, "Peace!"}, {ENC_FLEE, 0, ""}};
    // 34 is bits 1 and 5, which gives the list 1,5; 8 is bit 3, the king's own kingdom.
    doc->kingdoms[3].treatMask = 34 | 8;  // the own bit is never listed
    // With 12 kingdoms in play bit 20 names none of them, yet the mask isn't zero, so the Break
    // line is still printed with nothing after it.
    doc->kingdoms[3].breakMask = 1u << 20;  // beyond the kingdoms in play
    doc->kingdoms[3].vote = 31000;
    buildActionsText(*doc);

    EXPECT_EQ(line(0), kSummaryHeader);
    EXPECT_EQ(line(1), " 3__________ (MO)_to 1205 (EX)_1205___ (SE)_12_____ (CA)_BL_____ (__)________ ");
    EXPECT_EQ(line(2), "(Aldric_____)(Arden______)(Arden______)(Cave_______)(1205-Arden_)(___________)");
    EXPECT_EQ(line(3), " Enctr Plans: ___________  ___________  ME,FL,CA-FI  ___________  ___________ ");
    EXPECT_EQ(line(4), "                                        SA*,GI-ALL                            ");
    EXPECT_EQ(line(5), " Spec Plan:   SA*,FL");
    EXPECT_EQ(line(6), " Treat: 1,5");
    EXPECT_EQ(line(7), " Break: ");
    EXPECT_EQ(line(8), " Call for Vote");
    // A Say step is shown as SA* in the plan and its words are held back to the end of the block,
    // those of the phases before those of the special plan.
    EXPECT_EQ(line(9), "* Hi");
    EXPECT_EQ(line(10), "* Peace!");
    EXPECT_EQ(line(11), " ");
    ASSERT_GE(doc->actionIndex.size(), 1u);
    EXPECT_EQ(doc->actionIndex[0].character, 3);
    EXPECT_EQ(doc->actionIndex[0].firstLine, 1);
    // Compares addresses: the index must point at the document's own plan and not at a copy.
    EXPECT_EQ(doc->actionIndex[0].plan, &doc->orderTable[3]);
    EXPECT_EQ(orderStatusLine(*doc, 3, doc->orderTable[3]), "Aldric(3): MO 1205 // EX 1205 // SE 12 // CA BL 1205 // ??");
}

TEST_F(OrdersSummary, UnemployedPhasesLeaveToGarrisonAndHiredHeroBlock)
{
    PhasePlan& hero = doc->orderTable[57];
    // Phases 0 and 1 come before the first one, so they are printed as (--) and Unemployed, and
    // the status line leaves them out.
    hero.firstPhase = 2;
    hero.orders[2].action = ACTION_LEAVE;
    hero.orders[2].param2 = GARRISON_COMMANDER;
    hero.orders[2].listKind = LIST_ARMY_NUMBERS;
    hero.orders[2].list = {{812, 0, ""}, {813, 0, ""}, {820, 0, ""}};
    Order hire;
    hire.action = ACTION_HIRE;
    hire.target = 60;
    hire.param2 = 3;
    hire.listKind = LIST_ARMY_TYPES;
    // The hire goes through setOrder, not plain assignment as for the Leave above, because the
    // hired character's own plan hangs on this order as nestedPlan and the index is checked
    // against it below.
    setOrder(*doc, hero, 57, 3, hire);
    // Adds the line about saving to the king's block, which pushes the blocks after it down by
    // one.
    doc->SetModifiedFlag(true);
    buildActionsText(*doc);

    // The king's block has no fourth row: header, three rows, special plan, modified line, blank.
    EXPECT_EQ(line(4), " Spec Plan:   _?_________");
    EXPECT_EQ(line(5), " The game turn for this kingdom has changed and needs to be saved");
    EXPECT_EQ(line(6), " ");
    EXPECT_EQ(line(7), " 57_________ (--)________ (--)________ (LE)_to GC__ (HI)_60_____ (__)________ ");
    // The name is cut to the 11 characters of the cell, which leaves the space after Wulfgarius.
    // The three army numbers with their commas are exactly 11 long.
    EXPECT_EQ(line(8), "(Wulfgarius )(Unemployed_)(Unemployed_)(812,813,820)(___________)(___________)");
    EXPECT_EQ(line(9), " Enctr Plans: ___________  ___________  ___________  For 3 gold_  ___________ ");
    // The hired hero's plan follows as a block of its own, phases 4 only.
    EXPECT_EQ(line(12), " 60_________ (--)________ (--)________ (--)________ (--)________ (__)________ ");
    // One entry for the king, one for hero 57 and one for the hired 60, who isn't in ownCharacters
    // and is reached through the hire order.
    ASSERT_EQ(doc->actionIndex.size(), 3u);
    EXPECT_EQ(doc->actionIndex[2].character, 60);
    EXPECT_EQ(doc->actionIndex[2].firstLine, 12);
    EXPECT_EQ(doc->actionIndex[2].plan, hero.orders[3].nestedPlan.get());
    // The status line has more room than a cell and cuts the name at 15 characters, so the space
    // before (57) is the fifteenth character of the name.
    EXPECT_EQ(orderStatusLine(*doc, 57, hero), "Wulfgarius the (57): LE GC // HI 60 // ??");
}

TEST_F(OrdersSummary, CellsOfTheOtherKinds)
{
    struct Case {
        int action, target, param2;
        std::vector<ListEntry> list;
        uint8_t extra;
        const char* cell1;
        const char* cell2;
        const char* cell3;
        const char* cell4;
        const char* status;
    };
    // A kind of 15 plus a spell number makes item 41 a spell carrier, so its Use shows a target.
    // Kind 60 makes item 50 a treasure: its name is looked up by kind, and its Use reads NS.
    doc->items[41].kind = 15 + SPELL_KILL_ENEMY;
    doc->items[50].kind = 60;
    doc->treasureNames[60] = "Crown of Ages";
    doc->characters[88].name = "Thorn";
    doc->features[30].kind = 11;  // Castle
    // Twelve numbers are more than the cells hold. Disband shows two in its first cell and three
    // in each of the next three, so 12 is dropped; Leave needs the first cell for the receiver and
    // stops at 9.
    std::vector<ListEntry> many;
    for (int a = 1; a <= 12; ++a)
        many.push_back({static_cast<int16_t>(a), 0, ""});
    // cell1 to cell4 are the four rows of the first phase, read from top to bottom. The extra
    // value means different things by action: for Give it is the price, where 255 leaves the row
    // blank, and for Illusory Terrain it is the new terrain, 4 being Mountain.
    const std::vector<Case> cases = {
        {ACTION_RECRUIT, 255, 0, {{1, 0, ""}, {2, 0, ""}, {5, 0, ""}, {14, 0, ""}, {0, 0, ""}}, 0,
         "(RE)_for the ", "(Garr Cmdr__)", " Bo,Ax,LC,Fl ", " Ga          ", "RE GC"},
        {ACTION_RECRUIT, 88, 0, {{1, 0, ""}}, 0, "(RE)_for 88_ ", "(Thorn______)", " Bo_________ ", "             ", "RE for 88"},
        {ACTION_DISBAND, 0, 0, many, 0, "(DI)_1,2____ ", "(3,4,5______)", " 6,7,8______ ", " 9,10,11     ", "DI ..."},
        {ACTION_PICK_UP, 0, 0, {{255, 0, ""}}, 0, "(PI)_ALL____ ", "(___________)", " ___________ ", "             ", "PI ..."},
        {ACTION_LEAVE, 0, 88, many, 0, "(LE)_to 88__ ", "(1,2,3______)", " 4,5,6______ ", " 7,8,9       ", "LE to 88"},
        {ACTION_GIVE, 50, 88, {}, 20, "(GI)_50_____ ", "(Crown of Ag)", " To 88______ ", " For 20      ", "GI 50"},
        {ACTION_GIVE, 0, 88, {}, 255, "(GI)_0______ ", "(___________)", " To 88______ ", "             ", "GI 0"},
        {ACTION_USE, 41, 88, {}, 0, "(US)_41_____ ", "(Thorn______)", " ___________ ", "             ", "US-41 KI 88"},
        {ACTION_USE, 50, 88, {}, 0, "(US)_50_____ ", "(___________)", " ___________ ", "             ", "US-50 NS"},
        {ACTION_CAST, SPELL_ILLUSORY_TERRAIN, 334, {}, 4, "(CA)_IL_____ ", "(1205-Arden_)", " ->Mountain_ ", "             ", "CA IL 1205"},
        {ACTION_CAST, SPELL_HIDE_FEATURE, 30, {}, 0, "(CA)_HI_____ ", "(30-Castle__)", " ___________ ", "             ", "CA HI 30"},
        {ACTION_CAST, SPELL_LOCATE_OBJECT, 41, {}, 0, "(CA)_LO_____ ", "(41_________)", " ___________ ", "             ", "CA LO 41"},
        {ACTION_CAST, SPELL_GATE_ANGEL, 41, {}, 0, "(CA)_GA_____ ", "(___________)", " ___________ ", "             ", "CA GA"},
        {ACTION_CAST, SPELL_MIRROR_IMAGE, 7, {}, 0, "(CA)_MI_____ ", "(___________)", " ___________ ", "             ", "CA MI 7"},
        {ACTION_PRACTICE, 9, 0, {}, 0, "(PR)_IL_____ ", "(___________)", " ___________ ", "             ", "PR IL"},
        {ACTION_TRAIL, 88, 0, {}, 0, "(TR)_88_____ ", "(Thorn______)", " ___________ ", "             ", "TR 88"},
        {ACTION_ENCOUNTER, 88, 0, {}, 0, "(EN)_88_____ ", "(Thorn______)", " _?_________ ", "             ", "EN 88"},
        {ACTION_WA, 3, 0, {}, 0, "(WA)_3______ ", "(___________)", " ___________ ", "             ", "WA 3"},
    };
    for (const Case& c : cases) {
        Order& o = phase(3, 0);
        // Clears what the previous row left, so that an old list or extra value can't show up in
        // this row's cells.
        o = Order{};
        o.action = c.action;
        o.target = static_cast<int16_t>(c.target);
        o.param2 = static_cast<int16_t>(c.param2);
        // listKind keeps its default, so the choice between type names such as Bo,Ax for Recruit
        // and plain numbers for Disband comes from the action.
        o.list = c.list;
        o.extra = c.extra;
        buildActionsText(*doc);
        SCOPED_TRACE(actionAbbreviation(c.action));
        // Characters 0 to 12 hold the character's cell, so the first phase starts at 13 and is 13
        // wide.
        EXPECT_EQ(line(1).substr(13, 13), c.cell1);
        EXPECT_EQ(line(2).substr(13, 13), c.cell2);
        EXPECT_EQ(line(3).substr(13, 13), c.cell3);
        std::string row4 = doc->actionsText.size() > 4 && line(4).starts_with(" ") && line(4).size() == 78 ? line(4).substr(13, 13)
                                                                                                          : std::string(13, ' ');
        EXPECT_EQ(row4, c.cell4);
        EXPECT_EQ(orderStatusLine(*doc, 3, doc->orderTable[3]), std::string("Aldric(3): ") + c.status + " // ?? // ?? // ?? // ??");
    }
}

// The kinds and values the table above leaves out: each cell's text comes from the action kind,
// and numbers outside the tables leave a cell empty instead of reaching them.
TEST_F(OrdersSummary, CellsOfTheRemainingKindsAndOutOfRangeNumbers)
{
    struct Case {
        const char* name;
        int action, target, param2;
        std::vector<ListEntry> list;
        uint8_t extra;
        const char* cell1;
        const char* cell2;
        const char* cell3;
        const char* cell4;
    };
    doc->characters[88].name = "Thorn";
    doc->items[42].kind = 15 + SPELL_ILLUSORY_TERRAIN;
    // One of the numbers outside the tables: a kind past the treasure names, so the Give row for
    // item 43 expects an empty name cell.
    doc->items[43].kind = kTreasureKinds + 7;
    // Nine types for two cells of four: the second cell ends with the eighth, LC, and the last Fl
    // is dropped.
    const std::vector<ListEntry> nineTypes = {{1, 0, ""}, {2, 0, ""}, {5, 0, ""}, {14, 0, ""}, {0, 0, ""},
                                              {1, 0, ""}, {2, 0, ""}, {5, 0, ""}, {14, 0, ""}};
    // Move to -1 is written 0100, column 0 and row -1 counted from one, with the name ?Province?.
    // Feature 300 and item 300 keep their number but get no name. An action kind outside the table
    // has no letters to print, so its brackets close on nothing while the cell still fills 13
    // characters.
    const std::vector<Case> cases = {
        {"fire", ACTION_FIRE, 88, 0, {}, 0, "(FI)_88_____ ", "(Thorn______)", " ___________ ", "             "},
        {"spy", ACTION_SPY, 334, 0, {}, 0, "(SP)_1205___ ", "(Arden______)", " ___________ ", "             "},
        {"defend", ACTION_DEFEND, 334, 0, {}, 0, "(DE)_1205___ ", "(Arden______)", " ___________ ", "             "},
        {"move nowhere", ACTION_MOVE, -1, 0, {}, 0, "(MO)_to 0100 ", "(?Province?_)", " ___________ ", "             "},
        {"pursue", ACTION_PURSUE, 88, 0, {{ENC_MELEE, 0, ""}, {ENC_FLEE, 0, ""}}, 0,
         "(PU)_88_____ ", "(Thorn______)", " ME,FL______ ", "             "},
        {"search, no such feature", ACTION_SEARCH, 300, 0, {}, 0, "(SE)_300____ ", "(___________)", " _?_________ ", "             "},
        {"recruit, eight types shown", ACTION_RECRUIT, 88, 0, nineTypes, 0,
         "(RE)_for 88_ ", "(Thorn______)", " Bo,Ax,LC,Fl ", " Ga,Bo,Ax,LC "},
        {"cast without a target", ACTION_CAST, SPELL_SKELETAL_ARMY, 88, {}, 0,
         "(CA)_SK_____ ", "(___________)", " ___________ ", "             "},
        {"cast invisibility", ACTION_CAST, SPELL_INVISIBILITY, 88, {}, 0,
         "(CA)_IN_____ ", "(___________)", " ___________ ", "             "},
        {"cast no spell", ACTION_CAST, SPELL_NONE, 88, {}, 0, "(CA)_NS_____ ", "(___________)", " ___________ ", "             "},
        {"cast on a character", ACTION_CAST, SPELL_CHARM, 88, {}, 0,
         "(CA)_CH_____ ", "(Thorn______)", " ___________ ", "             "},
        {"cast an unknown spell", ACTION_CAST, 50, 88, {}, 0, "(CA)_NS_____ ", "(Thorn______)", " ___________ ", "             "},
        {"use illusory terrain", ACTION_USE, 42, 334, {}, 4, "(US)_42_____ ", "(1205-Arden_)", " ->Mountain_ ", "             "},
        {"give, not a treasure", ACTION_GIVE, 43, 88, {}, 0, "(GI)_43_____ ", "(___________)", " To 88______ ", "             "},
        {"give, no such item", ACTION_GIVE, 300, 88, {}, 9, "(GI)_300____ ", "(___________)", " To 88______ ", " For 9       "},
        {"ST", ACTION_ST, 3, 0, {}, 0, "(ST)_3______ ", "(___________)", " ___________ ", "             "},
        {"MA", ACTION_MA, 3, 0, {}, 0, "(MA)_3______ ", "(___________)", " ___________ ", "             "},
        {"empty", EMPTY_ACTION, 3, 0, {}, 0, "(__)________ ", "(___________)", " ___________ ", "             "},
        {"unknown kind", kActionKindCount + 8, 88, 0, {}, 0, "()_88_____ __", "(___________)", " ___________ ", "             "},
        {"negative kind", -1, 88, 0, {}, 0, "()_88_____ __", "(___________)", " ___________ ", "             "},
    };
    for (const Case& c : cases) {
        Order& o = phase(3, 0);
        o = Order{};
        o.action = c.action;
        o.target = static_cast<int16_t>(c.target);
        o.param2 = static_cast<int16_t>(c.param2);
        o.list = c.list;
        o.extra = c.extra;
        buildActionsText(*doc);
        // Traced by name here, since the last rows use kinds that have no abbreviation to tell
        // them apart.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(line(1).substr(13, 13), c.cell1);
        EXPECT_EQ(line(2).substr(13, 13), c.cell2);
        EXPECT_EQ(line(3).substr(13, 13), c.cell3);
        std::string row4 = doc->actionsText.size() > 4 && line(4).starts_with(" ") && line(4).size() == 78 ? line(4).substr(13, 13)
                                                                                                          : std::string(13, ' ');
        EXPECT_EQ(row4, c.cell4);
    }
}

TEST(EncounterPlanText, OnePartIsCutWithEllipsis)
{
    std::vector<ListEntry> twenty(20, ListEntry{ENC_USE, 1, ""});
    // One part of at most 75 characters. Fourteen steps of five characters make 70, and the
    // ellipsis brings the text to 73; the fifteenth step is given up for it.
    std::string text = encounterPlanParts(twenty, 1, 75)[0];
    std::string expected;
    for (int i = 0; i < 14; ++i)
        expected += "US-1,";
    expected += "...";
    EXPECT_EQ(text, expected);
    EXPECT_LE(text.size(), 75u);

    // A step that does not fit and is not one character too long just ends the text.
    std::vector<ListEntry> casts(20, ListEntry{ENC_CAST, 11, ""});
    // Twelve steps of six characters, the last comma included, make 72. A thirteenth would reach
    // 78.
    EXPECT_EQ(encounterPlanParts(casts, 1, 75)[0].size(), 72u);
}

TEST(EncounterPlanText, SecondPartEndsWithEllipsisOrIsCut)
{
    // First part: ME,FL,ST,FU (comma dropped to fill); second: GI-ALL, then "US-12," leaves no room.
    std::vector<ListEntry> plan = {{ENC_MELEE, 0, ""}, {ENC_FLEE, 0, ""}, {ENC_STEAL, 0, ""}, {ENC_FULFILL, 0, ""},
                                   {ENC_GIVE, 255, ""}, {ENC_USE, 12, ""}, {ENC_TALK, 0, ""}};
    std::vector<std::string> parts = encounterPlanParts(plan, 2, 11);
    EXPECT_EQ(parts[0], "ME,FL,ST,FU");
    EXPECT_EQ(parts[1], "GI-ALL,...");

    std::vector<ListEntry> longer = {{ENC_CAST, 11, ""}, {ENC_CAST, 5, ""}, {ENC_CAST, 12, ""}, {ENC_CAST, 15, ""}};
    // CA-FI,CA-KI, would be 12 characters, one too many, so the comma goes and the part is exactly
    // full. The second part ends the same way, and with no step left over there is no ellipsis.
    parts = encounterPlanParts(longer, 2, 11);
    EXPECT_EQ(parts[0], "CA-FI,CA-KI");
    EXPECT_EQ(parts[1], "CA-CH,CA-PS");
}

}  // namespace
