/*
 * Checks that a player's orders survive the way from a document to the text of a moves file and
 * back, and that damaged, cut or older text leaves a document usable. A test builds a document
 * with makeDoc, often fills it with fillExample or fillGenerated, composes its text and reads that
 * text, whole or altered, into a fresh document. Reading changes the document it is given, so
 * documents are not reused between readings. The later tests go through real files in a temporary
 * folder, where finding, naming and replacing the file matter too. A RecordingUserInterface
 * collects messages, comment windows and clipboard texts for the checks.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "core/document/DocumentLifecycle.h"
#include "core/formats/MovesFile.h"
#include "core/formats/MovesFileName.h"
#include "core/model/GameDocument.h"
#include "core/model/PlanOperations.h"
#include "core/support/UserInterface.h"
#include "tests/support/TempDir.h"

using namespace marl;
using marl::testing::TempDir;
using marl::testing::readFile;
using marl::testing::writeFile;

namespace {

// Kingdom 3 of twelve, format version 5 (province radix 30), turn 5.
std::unique_ptr<GameDocument> makeDoc(RecordingUserInterface& ui)
{
    auto doc = std::make_unique<GameDocument>(ui);
    doc->formatVersion = 5;
    doc->setCapacityLimits();
    doc->kingdomCount = 12;
    doc->characterCount = 100;
    doc->turn = 5;
    doc->kingNumber = 3;
    doc->xFirst = 0;
    doc->xLast = 29;
    doc->yFirst = 0;
    doc->yLast = 14;
    // Of the first twelve characters only number 3 is put in the player's kingdom. Tests that need
    // more characters there, such as 57, set their kingdom themselves.
    for (int k = 0; k < 12; ++k) {
        doc->character(k).kingdom = static_cast<uint8_t>(k);
        doc->kingdom(k).genderCode = 'M';
    }
    return doc;
}

// Builds one order. The list kind has to be given along with a list, because it is not derived
// from the action or from the list's contents.
Order order(int action, int target, int param2, std::vector<ListEntry> list = {}, uint8_t listKind = LIST_NONE,
            uint8_t extra = 0)
{
    Order o;
    o.action = action;
    o.target = static_cast<int16_t>(target);
    o.param2 = static_cast<int16_t>(param2);
    o.list = std::move(list);
    o.listKind = listKind;
    o.extra = extra;
    return o;
}

// One entry of an order's list or of a special plan. The same shape serves encounter steps, where
// param or text may matter, and plain army numbers or types, where the code alone counts.
ListEntry step(int code, int param = 0, std::string text = {})
{
    return ListEntry{static_cast<int16_t>(code), static_cast<int16_t>(param), std::move(text)};
}

// Places the given orders from slot 0 on, whatever `first` says, and leaves the remaining slots
// empty. A plan that starts later is therefore made with no orders and filled by slot afterwards,
// as `hired` in fillGenerated is. There must not be more orders than the plan has slots.
PhasePlan plan(std::vector<Order> orders, int first = 0, int last = 4)
{
    PhasePlan p;
    p.firstPhase = static_cast<int8_t>(first);
    p.lastPhase = static_cast<int8_t>(last);
    // Empties every slot first, so that a phase without a given order compares equal to one the
    // reader left empty.
    for (Order& o : p.orders)
        o = emptyOrder();
    for (size_t i = 0; i < orders.size(); ++i)
        p.orders[i] = std::move(orders[i]);
    return p;
}

// Turns the "\n" line ends of the literals here into the "\r\n" the writer produces. The input
// must not hold "\r\n" already, as its "\r" would then be doubled.
std::string crlf(std::string_view text)
{
    std::string out;
    for (char ch : text) {
        if (ch == '\n')
            out += '\r';
        out += ch;
    }
    return out;
}

// The kingdom of the worked example: a king with a special plan and four orders, and a hero whose
// fourth phase is empty while the fifth is not.
void fillExample(GameDocument& doc)
{
    Character& king = doc.characters[3];
    king.name = "Aldric";
    // Three base abilities of 1 give the sum of 3 that the reader accepts for a new king. In the
    // text each ability is a pair, base then modified, so index 3 fills the seventh and eighth
    // numbers of the long line, index 4 the next two and index 14 the last two before the
    // temperament.
    king.skills[3] = king.skills[4] = king.skills[14] = 1;
    king.modifiedSkills[3] = king.modifiedSkills[4] = king.modifiedSkills[14] = 1;
    king.temperament = 2;
    doc.kingdoms[3].title = "Baron";
    doc.kingdoms[3].treatMask = 34;
    doc.kingdoms[3].vote = 255;
    doc.characters[57].name = "Wulfgar";
    doc.characters[57].kingdom = 3;

    // Four orders leave phase 4 empty, so the king's block is written with "AP: 0 3" although his
    // plan runs to 4.
    doc.orderTable[3] = plan({order(ACTION_MOVE, 334, 0), order(ACTION_EXPLORE, 334, 0),
                              order(ACTION_SEARCH, 12, 0, {step(ENC_MELEE), step(ENC_FLEE)}, LIST_ENCOUNTER),
                              order(ACTION_CAST, SPELL_BLESS, 334)});
    // The Say step shows in the text as code 4 followed by its words on a line of their own, a
    // blank line, and then the next step's code, 10 for Flee.
    doc.orderTable[3].specialPlan = {step(ENC_SAY, 0, "Peace!"), step(ENC_FLEE)};
    // Phase 3 is empty and phase 4 is not. The writer stops at the gap, which gives "AP: 0 2",
    // loses the Explore order and counts one warning.
    doc.orderTable[57] = plan({order(ACTION_LEAVE, 0, 255, {step(812), step(813)}, LIST_ARMY_NUMBERS),
                               order(ACTION_GIVE, 41, 3, {}, LIST_EXTRA_BYTE, 20), order(ACTION_TRAIL, 88, 0),
                               emptyOrder(), order(ACTION_EXPLORE, 334, 0)});
    doc.kingdomMessages[0] = "Please confirm my new king.";
}

// The expected text with plain "\n" ends. A character's block holds number and name, the phase
// range after "AP:", the special plan after "SP:" and then the orders as action, target and second
// parameter. Lists and special plans end in -1: "P2 : 2 12 0 9 10 -1" is a Search of 12 with the
// steps Melee and Flee. The line " 255" closes the orders, and the messages follow it.
const char* const kExample =
    "    This moves file contains the moves of your King and his characters.\n"
    " It is read in by the game moderator's computer.  Don't alter anything!\n"
    " If you have any comments, write them at the very bottom of this file.\n"
    " \n"
    " Moves for Aldric's Kingdom (QV12T5.K3):\n"
    " M 27 34 0 0 0 255 0\n"
    " 0 0 0 0 0 0 1 1 1 1 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 1 1 2\n"
    " Aldric\n"
    " Baron\n"
    " 3 -Aldric\n"
    " AP: 0 3 SP: 4 \n"
    " Peace!\n"
    " \n"
    " 10 -1 P0 : 0 334 0 P1 : 1 334 0 \n"
    " P2 : 2 12 0 9 10 -1 P3 : 9 2 334 \n"
    " 57 -Wulfgar\n"
    " AP: 0 2 SP: -1 P0 : 7 0 255 812 813 -1 P1 : 14 41 3 20 \n"
    " P2 : 17 88 0 \n"
    " 255\n"
    "\n"
    "To: GM\n"
    "From: 3, Baron Aldric\n"
    "\n"
    "Please confirm my new king.\n";

TEST(MovesFileWriter, WorkedExampleByteForByte)
{
    RecordingUserInterface ui;
    auto doc = makeDoc(ui);
    fillExample(*doc);
    MovesText text = composeMovesFile(*doc, "QV12T5", ".K3");
    EXPECT_EQ(text.bytes, crlf(kExample));
    // The warning comes from the hero's Explore behind his empty phase. The king's empty last
    // phase has no order after it and counts for nothing.
    EXPECT_EQ(text.emptyPhaseWarnings, 1);
}

TEST(MovesFileWriter, EmptyPhaseRuleWarnsForEveryLaterPhase)
{
    RecordingUserInterface ui;
    auto doc = makeDoc(ui);
    // The gap is in phase 1, so the orders of phases 2 and 3 are both lost and each adds a
    // warning. What remains is phase 0 alone, written as "AP: 0 0".
    doc->orderTable[3] = plan({order(ACTION_MOVE, 334, 0), emptyOrder(), order(ACTION_EXPLORE, 334, 0),
                               order(ACTION_SPY, 334, 0)});
    MovesText text = composeMovesFile(*doc, "QV12T5", ".K3");
    EXPECT_NE(text.bytes.find(" AP: 0 0 SP: -1 P0 : 0 334 0 \r\n 255\r\n"), std::string::npos) << text.bytes;
    EXPECT_EQ(text.emptyPhaseWarnings, 2);
}

TEST(MovesFileWriter, BreaksLinesAfterTheBlankThatReachesColumn75)
{
    RecordingUserInterface ui;
    auto doc = makeDoc(ui);
    std::vector<ListEntry> armies;
    // Forty numbers of three digits and a blank take 160 columns, enough for at least two full
    // lines. They stay below 255, so the search for the end marker cannot stop inside the list.
    for (int a = 100; a < 140; ++a)
        armies.push_back(step(a));
    doc->orderTable[3] = plan({order(ACTION_DISBAND, 0, 0, armies, LIST_ARMY_NUMBERS)});
    std::string bytes = composeMovesFile(*doc, "QV12T5", ".K3").bytes;
    size_t start = bytes.find(" AP:");
    size_t end = bytes.find(" 255\r\n");
    ASSERT_NE(start, std::string::npos);
    int longLines = 0;
    for (size_t pos = start; pos < end;) {
        size_t eol = bytes.find("\r\n", pos);
        // Index 74 is column 75. Lines that end before it, such as the last one of the block, have
        // no such blank and are not counted.
        std::string line = bytes.substr(pos, eol - pos);
        // The first blank in column 75 or later ends the line.
        size_t late = line.find(' ', 74);
        if (late != std::string::npos) {
            EXPECT_EQ(late, line.size() - 1) << line;
            ++longLines;
        }
        pos = eol + 2;
    }
    EXPECT_GE(longLines, 2);
}

// ---- reading back ------------------------------------------------------------------------------

// Plans of every kind, with lists, nested plans, Say texts with blanks long enough to wrap, and
// phases long enough to wrap.
void fillGenerated(GameDocument& doc)
{
    doc.characters[3].skills.fill(1);  // a living king: the new-king lines are not restored
    doc.characters[3].name = "Aldric";
    doc.kingdoms[3].title = "Baron";
    // The top bit is set to show that all 32 bits of the mask come back, not just a signed or
    // shortened part.
    doc.kingdoms[3].treatMask = 0x80000022u;
    doc.kingdoms[3].breakMask = 0x10u;
    doc.kingdoms[3].vote = 31000;
    doc.kingdoms[3].genderCode = 'F';
    // Item 42 is used with an extra byte further down and item 43 without one, so the two kinds
    // must give different order layouts. The reading document needs the same items to tell them
    // apart.
    doc.items[41].kind = 15 + SPELL_CHARM;
    doc.items[42].kind = 15 + SPELL_ILLUSORY_TERRAIN;
    doc.items[43].kind = 50;
    doc.characters[3].x = 4;
    doc.characters[3].y = 5;

    // At well over 75 characters the text cannot fit one line of the file, and its own blanks are
    // where a break may fall. The reader has to join the pieces without losing or adding any.
    std::string longSay = "We come in peace and we would like to talk about the old treaty between "
                          "our two houses, if you will listen for a moment";
    std::vector<ListEntry> encounter = {step(ENC_CAST, 11), step(ENC_USE, 255), step(ENC_SAY, 0, longSay),
                                        step(ENC_GIVE, 40), step(ENC_FULFILL), step(ENC_STEAL), step(ENC_FIRE),
                                        step(ENC_MELEE), step(ENC_TALK), step(ENC_FLEE)};
    std::vector<ListEntry> armies;
    for (int a = 500; a < 530; ++a)
        armies.push_back(step(a));

    // The slots are phases of the turn, not steps counted from the start of the nested plan: this
    // one begins at phase 2, after the Hire in phase 1, and its orders go to slots 2 to 4.
    PhasePlan hired = plan({}, 2, 4);
    hired.orders[2] = order(ACTION_SPY, 95, 0);
    hired.orders[3] = order(ACTION_RECRUIT, 255, 0, {step(1), step(2), step(5)}, LIST_ARMY_TYPES);
    hired.orders[4] = order(ACTION_SEARCH, 30, 0, {step(ENC_SCOUT), step(ENC_MELEE)}, LIST_ENCOUNTER);
    // Two blanks in a row must come back as two, even inside a nested plan.
    hired.specialPlan = {step(ENC_SAY, 0, "Hello  there")};
    PhasePlan charmed = plan({}, 4, 4);
    charmed.orders[4] = order(ACTION_PRACTICE, 7, 0);

    PhasePlan& king = doc.orderTable[3];
    king = plan({order(ACTION_MOVE, 125, 0), order(ACTION_HIRE, 60, 3), order(ACTION_CAST, SPELL_CHARM, 77),
                 order(ACTION_USE, 42, 95, {}, LIST_EXTRA_BYTE, 4), order(ACTION_PURSUE, 61, 0, encounter, LIST_ENCOUNTER)});
    king.orders[1].listKind = LIST_ARMY_TYPES;
    // The order owns a copy of the plan, so `hired` may go out of scope when this function ends.
    king.orders[1].nestedPlan = std::make_unique<PhasePlan>(hired);
    king.orders[2].listKind = LIST_ARMY_TYPES;
    king.orders[2].nestedPlan = std::make_unique<PhasePlan>(charmed);
    king.specialPlan = {step(ENC_SAY, 0, "Peace be with you, stranger of the road, I mean no harm to you or yours"),
                        step(ENC_FLEE)};

    PhasePlan& hero = doc.orderTable[57];
    doc.characters[57].kingdom = 3;
    doc.characters[57].name = "Wulfgar";
    // 255 appears here as an army number, although the same value on its own closes the orders.
    // Inside a list it must be read as an ordinary entry.
    hero = plan({order(ACTION_LEAVE, 0, 44, armies, LIST_ARMY_NUMBERS), order(ACTION_PICK_UP, 0, 0, {step(255)}, LIST_ARMY_NUMBERS),
                 order(ACTION_ENCOUNTER, 12, 0, {step(ENC_SAY, 0, "x"), step(ENC_MELEE)}, LIST_ENCOUNTER),
                 order(ACTION_GIVE, 0, 3, {}, LIST_EXTRA_BYTE, 250), order(ACTION_USE, 43, 0)});
    PhasePlan& other = doc.orderTable[58];
    doc.characters[58].kingdom = 3;
    other = plan({order(ACTION_EXPLORE, 125, 0), order(ACTION_DEFEND, 125, 0), order(ACTION_FIRE, 70, 0),
                  order(ACTION_TRAIL, 80, 0), order(ACTION_CAST, SPELL_RESURRECTION, 90)});
    other.orders[4].listKind = LIST_ARMY_TYPES;  // phase 4: no nested plan
    doc.orderTable[59] = plan({order(ACTION_DISBAND, 0, 0, {step(7)}, LIST_ARMY_NUMBERS), order(ACTION_WA, 0, 0),
                               order(ACTION_ST, 1, 2), order(ACTION_MA, 3, 4), order(ACTION_CAST, SPELL_ILLUSORY_TERRAIN, 95, {}, LIST_EXTRA_BYTE, 5)});
    doc.characters[59].kingdom = 3;

    // Message slot 0 goes to the moderator, slot 1 to everyone and slot 2 + k to kingdom k, so
    // kingdom seven has slot 9. The empty line inside this message must not be taken for its end.
    doc.kingdomMessages[0] = "First line\r\nsecond line\r\n\r\nfourth after an empty one";
    doc.kingdomMessages[1] = "To everyone";
    doc.kingdomMessages[2 + 7] = "A word for kingdom seven";
    // Comes last, once the plans and the characters' kingdoms and positions are set. The reader
    // gives its plans start positions as well, so the two documents can be compared.
    recomputeStartPositions(doc);
}

TEST(MovesFileReader, RoundTripKeepsEveryPlanAndMessage)
{
    RecordingUserInterface ui;
    auto written = makeDoc(ui);
    fillGenerated(*written);
    std::string bytes = composeMovesFile(*written, "QV12T5", ".K3").bytes;

    // The reading document knows what the turn file would tell it: characters, titles, items.
    auto read = makeDoc(ui);
    // Includes the king's abilities, all 1, which keep the reader from taking a new king's
    // definition from the file.
    read->characters = written->characters;
    read->kingdoms[3].title = written->kingdoms[3].title;
    read->items = written->items;
    MovesReadReport report = readMovesText(*read, bytes, MovesReadMode::CurrentTurn, "QV12T5.K3");
    EXPECT_TRUE(report.complete);
    // Neither a complaint about the text nor a window of leftover comments may appear, because the
    // writer's own output has nothing the reader cannot place.
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_TRUE(ui.windows.empty());

    for (int c : {3, 57, 58, 59})
        EXPECT_EQ(read->orderTable[static_cast<size_t>(c)], written->orderTable[static_cast<size_t>(c)]) << "character " << c;
    EXPECT_EQ(read->kingdoms[3].treatMask, 0x80000022u);
    EXPECT_EQ(read->kingdoms[3].breakMask, 0x10u);
    EXPECT_EQ(read->kingdoms[3].vote, 31000);
    EXPECT_EQ(read->kingdoms[3].genderCode, 'F');
    // Composing again also covers values the comparisons above do not name.
    EXPECT_EQ(read->kingdomMessages, written->kingdomMessages);
    // Written again, the file is the same to the byte.
    EXPECT_EQ(composeMovesFile(*read, "QV12T5", ".K3").bytes, bytes);
}

TEST(MovesFileReader, SayStepThatFillsALineKeepsItsText)
{
    // Thirty Melee steps bring the Say step's blank to column 75: the wrap starts the text's line.
    RecordingUserInterface ui;
    auto written = makeDoc(ui);
    written->characters[3].skills.fill(1);
    // " AP: 0 0 SP: " takes 13 columns, thirty times "9 " another 60, and "4 " brings the line to
    // exactly 75. The break made there already starts the line for the text, so a second one would
    // leave an empty line that reads back as an empty Say text.
    std::vector<ListEntry> special(30, step(ENC_MELEE));
    special.push_back(step(ENC_SAY, 0, "Hello world"));
    special.push_back(step(ENC_FLEE));
    written->orderTable[3] = plan({order(ACTION_EXPLORE, 334, 0)});
    written->orderTable[3].specialPlan = special;
    std::string bytes = composeMovesFile(*written, "QV12T5", ".K3").bytes;
    EXPECT_NE(bytes.find(" 9 4 \r\n Hello world\r\n \r\n 10 -1 "), std::string::npos) << bytes;

    auto read = makeDoc(ui);
    read->characters[3].skills.fill(1);
    EXPECT_TRUE(readMovesText(*read, bytes, MovesReadMode::CurrentTurn).complete);
    EXPECT_EQ(read->orderTable[3].specialPlan, special);
    EXPECT_EQ(read->orderTable[3].orders[0].target, 334);
}

TEST(MovesFileReader, ReadsTheWorkedExample)
{
    RecordingUserInterface ui;
    auto doc = makeDoc(ui);
    doc->characters[57].kingdom = 3;
    // The start of a plan is the character's position in the reading document. The file does not
    // hold it.
    doc->characters[57].x = 9;
    doc->characters[57].y = 2;
    readMovesText(*doc, crlf(kExample), MovesReadMode::CurrentTurn);
    EXPECT_EQ(std::make_pair(doc->orderTable[57].startX, doc->orderTable[57].startY), std::make_pair(9, 2));
    const PhasePlan& king = doc->orderTable[3];
    EXPECT_EQ(king.lastPhase, 4);  // written as 3, restored to the whole turn
    ASSERT_EQ(king.specialPlan.size(), 2u);
    EXPECT_EQ(king.specialPlan[0].text, "Peace!");
    EXPECT_EQ(king.orders[2].list, (std::vector<ListEntry>{step(ENC_MELEE), step(ENC_FLEE)}));
    EXPECT_EQ(king.orders[3].param2, 334);
    EXPECT_EQ(doc->orderTable[57].orders[1].extra, 20);
    EXPECT_EQ(doc->orderTable[57].orders[3].action, EMPTY_ACTION);
    EXPECT_EQ(doc->kingdomMessages[0], "Please confirm my new king.");
    // The king's base abilities add up to 3: his definition comes back and is checked.
    EXPECT_EQ(doc->characters[3].name, "Aldric");
    EXPECT_EQ(doc->kingdoms[3].title, "Baron");
    EXPECT_EQ(doc->characters[3].temperament, 2);
    // The file holds 1 for this modified ability, so the 3 is worked out during reading and not
    // copied from the text.
    EXPECT_EQ(doc->characters[3].modifiedSkills[4], 3);
    EXPECT_TRUE(ui.messages.empty());
}

TEST(MovesFileReader, IllegalNewKingIsReportedAndLivingKingIsNotRestored)
{
    RecordingUserInterface ui;
    auto writer = makeDoc(ui);
    fillExample(*writer);
    // Together with the three abilities fillExample sets, 6 + 1 + 1 + 1 makes 9, where a new king
    // may have 3.
    writer->characters[3].skills[0] = 6;  // 9 in all
    writer->characters[3].name = "Cheater";
    std::string bytes = composeMovesFile(*writer, "QV12T5", ".K3").bytes;

    // This king has no abilities yet, so the definition in the file is taken over. The illegal sum
    // is reported but does not stop the reading, and even the name is accepted.
    auto weak = makeDoc(ui);
    readMovesText(*weak, bytes, MovesReadMode::CurrentTurn);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "This player seems to have altered his file to give his King illegal skill levels.  This may be cheating.");
    EXPECT_EQ(weak->characters[3].name, "Cheater");

    ui.messages.clear();
    auto living = makeDoc(ui);
    // Abilities already present mark a living king. His lines in the file are passed over and not
    // checked either, hence no message.
    living->characters[3].skills.fill(1);
    living->characters[3].name = "Living";
    readMovesText(*living, bytes, MovesReadMode::CurrentTurn);
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(living->characters[3].name, "Living");
    EXPECT_EQ(living->characters[3].skills[0], 1);
    // The orders after the skipped lines are still found.
    EXPECT_EQ(living->orderTable[3].orders[0].target, 334);
}

TEST(MovesFileReader, CommentsAndUnknownSlotsGoToAdditionalComments)
{
    RecordingUserInterface ui;
    auto doc = makeDoc(ui);
    // Slot 5 is the one for kingdom 3. The text has no block for it, and reading must leave such a
    // slot alone.
    doc->kingdomMessages[5] = "kept";
    // The text keeps its plain "\n" ends here; the reader accepts both kinds of line end and
    // stores messages with "\r\n".
    std::string text = std::string(kExample) +
                       "Thanks for the game\n"
                       "To: 31, Lord Far\n"
                       "From: 3, Baron Aldric\n"
                       "\n"
                       "lost in the post\n";
    readMovesText(*doc, text, MovesReadMode::CurrentTurn);
    ASSERT_EQ(ui.windows.size(), 1u);
    EXPECT_EQ(ui.windows[0].title, "Additional Comments");
    // The player's line after the GM message belongs to that message; the block for slot 33 goes
    // to the comments.
    EXPECT_EQ(doc->kingdomMessages[0], "Please confirm my new king.\r\nThanks for the game");
    // The window leaves out the empty line after "From:". The copy in movesComments, which is what
    // the next save writes, keeps it.
    EXPECT_EQ(ui.windows[0].text, "To: 31, Lord Far\r\nFrom: 3, Baron Aldric\r\nlost in the post\r\n");
    EXPECT_EQ(doc->kingdomMessages[5], "kept");
}

// The player's comments to the moderator (the lines outside every message after the orders) are
// kept as the file holds them, written back by the next save between the orders and the messages,
// and read from there as the same comments again.
TEST(MovesFileReader, CommentsToTheModeratorAreKeptByteForByte)
{
    std::string orders(kExample);
    // Ends after the empty line that follows " 255", so each tail begins just where a message or a
    // comment would.
    orders = orders.substr(0, orders.find("To: GM"));
    const std::string message = "To: GM\nFrom: 3, Baron Aldric\n\nPlease confirm my new king.\n";
    struct Case {
        const char* what;
        std::string tail;      // after the orders
        std::string comments;  // what is kept
    } cases[] = {
        {"a line at the very bottom", "Dear GM, thanks for the game\r\n", "Dear GM, thanks for the game\r\n"},
        {"lines and a blank between", "Dear GM,\r\n\r\nP.S. more\n", "Dear GM,\r\n\r\nP.S. more\n"},
        {"no line end at the end", "bye", "bye"},
        {"bytes of every kind", "caf\xe9 \x01\t\r\r\n", "caf\xe9 \x01\t\r\r\n"},
        {"before a message", "Please hurry\n" + message, "Please hurry\n"},
        {"a block for no kingdom", message + "To: 31, Lord Far\nFrom: 3, Baron Aldric\n\nlost\n",
         "To: 31, Lord Far\nFrom: 3, Baron Aldric\n\nlost\n"},
        {"none", message, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RecordingUserInterface ui;
        auto doc = makeDoc(ui);
        readMovesText(*doc, orders + c.tail, MovesReadMode::CurrentTurn);
        EXPECT_EQ(doc->movesComments, c.comments);
        std::string saved = composeMovesFile(*doc, "QV12T5", ".K3").bytes;
        // Comments go back in front of the messages even if they stood behind them, as in the case
        // of kingdom 31. Their line ends stay as they were, although the lines around them end in
        // "\r\n".
        EXPECT_NE(saved.find(" 255\r\n\r\n" + c.comments), std::string::npos) << saved;
        auto again = makeDoc(ui);
        readMovesText(*again, saved, MovesReadMode::CurrentTurn);
        EXPECT_EQ(again->movesComments, c.comments);
        EXPECT_EQ(again->kingdomMessages, doc->kingdomMessages);
        // After one save the text is stable: reading and saving again must not move, repeat or
        // change a comment.
        EXPECT_EQ(composeMovesFile(*again, "QV12T5", ".K3").bytes, saved);
    }
    // Last turn's file gives no comments to this turn's.
    RecordingUserInterface ui;
    auto doc = makeDoc(ui);
    doc->movesComments = "this turn's";
    readMovesText(*doc, orders + "last turn's\n", MovesReadMode::PreviousTurn);
    EXPECT_EQ(doc->movesComments, "this turn's");
}

// A number field holding other bytes than digits is never read as another number: the order it
// is in is dropped, and the player is told the field and its line.
TEST(MovesFileReader, ANumberWithOtherBytesDropsItsOrderAndSaysWhere)
{
    struct Case {
        const char* what;
        const char* from;
        std::string to;
        const char* said;
    } cases[] = {
        {"a NUL in the target", "P1 : 1 334 0", std::string("P1 : 1 1\x00" "84 0", 14),
         "line 14: the target '1\\x0084' is not a number; the order of phase 2 was not read."},
        {"a letter in the action", "P0 : 0 334 0", "P0 : 0x 334 0", "line 14: the action '0x' is not a number; the order of phase 1 was not read."},
        {"a letter in a list", "P2 : 2 12 0 9 10 -1", "P2 : 2 12 0 9 1o -1", "line 15: the number '1o' is not a number; the order of phase 3 was not read."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RecordingUserInterface ui;
        auto doc = makeDoc(ui);
        std::string text(kExample);
        text.replace(text.find(c.from), std::string_view(c.from).size(), c.to);
        // One bad field costs one order. The file as a whole still counts as complete.
        EXPECT_TRUE(readMovesText(*doc, text, MovesReadMode::CurrentTurn, "QV12T5.K3").complete);
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_NE(ui.messages[0].text.find("The moves file 'QV12T5.K3' holds fields that are not numbers:"), std::string::npos);
        EXPECT_NE(ui.messages[0].text.find(c.said), std::string::npos) << ui.messages[0].text;
        // The other orders are read as written.
        int kept = 0;
        for (const Order& o : doc->orderTable[3].orders)
            kept += o.action != EMPTY_ACTION ? 1 : 0;
        // The king has four orders and each case damages one of them.
        EXPECT_EQ(kept, 3);
        // Plain digit arithmetic would turn '1', NUL, '8', '4' into a number: 10 - 48 = -38, then
        // -380 + 8 = -372, then -3720 + 4 = -3716. That value must not reach a saved file.
        EXPECT_EQ(composeMovesFile(*doc, "QV12T5", ".K3").bytes.find("-3716"), std::string::npos);
    }
}

TEST(MovesFileReader, LinesBeforeAnyMessageAreComments)
{
    RecordingUserInterface ui;
    auto doc = makeDoc(ui);
    std::string text(kExample);
    text = text.substr(0, text.find("To: GM")) + "Please hurry\n";
    readMovesText(*doc, text, MovesReadMode::CurrentTurn);
    ASSERT_EQ(ui.windows.size(), 1u);
    EXPECT_EQ(ui.windows[0].text, "Please hurry\r\n");
}

TEST(MovesFileReader, PreviousTurnKeepsOnlySpecialPlans)
{
    TempDir dir;
    RecordingUserInterface ui;
    auto old = makeDoc(ui);
    fillExample(*old);
    old->kingdomMessages[1] = "old news";
    // The lower-case name shows that the previous turn's file is found whatever its case.
    writeFile(dir / "qv12t4.k3", composeMovesFile(*old, "QV12T4", ".K3").bytes);

    auto doc = makeDoc(ui);
    doc->characters[57].kingdom = 3;
    // Masks and an order are set beforehand to show that falling back to last turn's file clears
    // them, and does not merely skip those parts of the text.
    doc->kingdoms[3].treatMask = 8;
    doc->kingdoms[3].breakMask = 8;
    doc->orderTable[3] = plan({order(ACTION_SPY, 1, 0)});
    EXPECT_TRUE(reloadSavedOrders(*doc, (dir / "xk12t5.k3").string()));
    EXPECT_EQ(doc->orderTable[3].specialPlan, old->orderTable[3].specialPlan);
    for (int c = 0; c < doc->maxCharacters; ++c) {
        const PhasePlan& p = doc->plan(c);
        // A first phase of -1 stands for a plan without orders. The king's keeps its special plan
        // all the same.
        ASSERT_EQ(p.firstPhase, -1);
        for (const Order& o : p.orders)
            ASSERT_EQ(o.action, EMPTY_ACTION);
    }
    EXPECT_EQ(doc->kingdoms[3].treatMask, 0u);
    EXPECT_EQ(doc->kingdoms[3].breakMask, 0u);
    EXPECT_TRUE(doc->kingdomMessages[1].empty());
    EXPECT_TRUE(ui.messages.empty());

    // This turn's own file, in any case, wins over the previous one.
    writeFile(dir / "Qv12T5.k3", composeMovesFile(*old, "QV12T5", ".K3").bytes);
    auto again = makeDoc(ui);
    again->characters[57].kingdom = 3;
    EXPECT_TRUE(reloadSavedOrders(*again, (dir / "XK12T5.K3").string()));
    // The older file is still in the folder, so the orders and the mask show which of the two was
    // read.
    EXPECT_EQ(again->orderTable[3].orders[0].target, 334);
    EXPECT_EQ(again->kingdoms[3].treatMask, 34u);
}

TEST(MovesFileReader, FileCutAtEveryByteOfItsOrdersIsReadSafely)
{
    RecordingUserInterface ui;
    auto written = makeDoc(ui);
    fillGenerated(*written);
    std::string bytes = composeMovesFile(*written, "QV12T5", ".K3").bytes;
    // Adding 4 to the position of the marker takes in the blank and "255" but not the line end.
    // The longest cut in the loop thus ends in " 25", which must not pass for the marker or for a
    // finished character number.
    size_t ordersEnd = bytes.find(" 255\r\n") + 4;  // through the marker's digits
    for (size_t cut = 0; cut < ordersEnd; ++cut) {
        RecordingUserInterface cutUi;
        auto doc = makeDoc(cutUi);
        doc->characters = written->characters;
        MovesReadReport report = readMovesText(*doc, std::string_view(bytes).substr(0, cut), MovesReadMode::CurrentTurn, "QV12T5.K3");
        ASSERT_FALSE(report.complete) << "cut at " << cut;
        // Exactly one message for each cut, wherever the text breaks off, so the player is not
        // told once for each value that is missing.
        ASSERT_EQ(cutUi.messages.size(), 1u) << "cut at " << cut;
        EXPECT_NE(cutUi.messages[0].text.find("QV12T5.K3"), std::string::npos);
    }
    // Cut after the marker: complete, the messages are simply missing.
    RecordingUserInterface fullUi;
    auto doc = makeDoc(fullUi);
    // The marker counts even when the text ends right after its last digit.
    EXPECT_TRUE(readMovesText(*doc, std::string_view(bytes).substr(0, ordersEnd), MovesReadMode::CurrentTurn).complete);
}

TEST(MovesFileReader, ArmyNumbersThatDoNotFitAreDropped)
{
    // 65535 would become -1 in the list and end it when the file is written and read again.
    RecordingUserInterface ui;
    auto doc = makeDoc(ui);
    doc->characters[57].kingdom = 3;
    std::string text(kExample);
    text.replace(text.find("812 813 -1"), 10, "812 65535 813 -1");
    EXPECT_TRUE(readMovesText(*doc, text, MovesReadMode::CurrentTurn).complete);
    // The number after the dropped one is kept, so one bad army does not shorten the list.
    EXPECT_EQ(doc->orderTable[57].orders[0].list, (std::vector<ListEntry>{step(812), step(813)}));
}

TEST(MovesFileReader, CutFileKeepsTheOrdersReadSoFar)
{
    RecordingUserInterface ui;
    auto doc = makeDoc(ui);
    doc->characters[57].kingdom = 3;
    std::string text(kExample);
    // The cut falls just behind the "P" of the hero's first phase: his name line takes 13
    // characters and " AP: 0 2 SP: -1 P" the other 17. The king's block before it is whole.
    text.resize(text.find(" 57 -Wulfgar") + 30);
    EXPECT_FALSE(readMovesText(*doc, text, MovesReadMode::CurrentTurn).complete);
    EXPECT_EQ(doc->orderTable[3].orders[3].action, ACTION_CAST);
    EXPECT_EQ(doc->kingdoms[3].treatMask, 34u);
}

TEST(MovesFileReader, DamagedNumbersStayInsideTheTables)
{
    RecordingUserInterface ui;
    auto doc = makeDoc(ui);
    std::string text(kExample);
    // Phases out of range, an unknown action and a character number beyond the table.
    text.replace(text.find("AP: 0 3"), 7, "AP: -9 99");
    text.replace(text.find("P0 : 0 334 0"), 12, "P0 : 777 334 0");
    // The number lies far beyond the hundred characters of this document, so the block has no plan
    // to go to.
    text.replace(text.find(" 57 -Wulfgar"), 12, " 9999 -Nobody");
    readMovesText(*doc, text, MovesReadMode::CurrentTurn);
    EXPECT_EQ(doc->orderTable[3].firstPhase, -1);
    // The king's orders for phases 1 to 3 are well formed in the text, yet none of them is kept
    // once the phase range is unusable.
    for (const Order& o : doc->orderTable[3].orders)
        EXPECT_EQ(o.action, EMPTY_ACTION);

    std::string deep = std::string(kExample).substr(0, std::string(kExample).find(" 3 -Aldric")) + " 3 -Aldric\n AP: 0 4 SP: -1 ";
    // Action 5 is Hire, which is followed by a nested plan. Each round opens one inside the last,
    // twenty deep, and the text then ends with no marker, so the reader has to come back with an
    // incomplete report.
    for (int i = 0; i < 20; ++i)
        deep += "P0 : 5 60 1 AP: 0 4 SP: -1 ";
    RecordingUserInterface deepUi;
    auto deepDoc = makeDoc(deepUi);
    EXPECT_FALSE(readMovesText(*deepDoc, deep, MovesReadMode::CurrentTurn).complete);
}

// The example's header (version given) followed by `characters` and the end marker.
std::string fileWith(const std::string& version, const std::string& characters)
{
    std::string header(kExample);
    header = header.substr(0, header.find(" 3 -Aldric"));
    header.replace(header.find(" M 27 "), 6, " M " + version + " ");
    return header + characters + " 255\n";
}

TEST(MovesFileReader, EncounterListRules)
{
    RecordingUserInterface ui;
    auto doc = makeDoc(ui);
    doc->characters[3].skills.fill(1);
    // Search: a doubled Steal, a Cast of no spell, a Give of nothing (read as Scout), an unknown
    // step; Encounter: a Give of nothing stays; the special plan ends in Steal and the Search plan
    // starts with one.
    readMovesText(*doc, fileWith("27", " 3 -Aldric\n AP: 0 1 SP: 7 -1 P0 : 2 12 0 7 7 0 35 5 0 99 9 -1 P1 : 11 5 0 5 0 -1 \n "),
                  MovesReadMode::CurrentTurn);
    const PhasePlan& p = doc->orderTable[3];
    EXPECT_EQ(p.specialPlan, (std::vector<ListEntry>{step(ENC_STEAL)}));
    // The list 7, 7, 0 35, 5 0, 99, 9 is read as Steal, Steal, Cast 35, Give 0, unknown, Melee.
    // The second Steal, the Cast and the 99 disappear and the Give becomes a Scout, which leaves
    // 7, Scout, 9. The Steal that ends the special plan does not count as the first of a pair
    // here.
    EXPECT_EQ(p.orders[0].list, (std::vector<ListEntry>{step(ENC_STEAL), step(ENC_SCOUT), step(ENC_MELEE)}));
    EXPECT_EQ(p.orders[1].list, (std::vector<ListEntry>{step(ENC_GIVE, 0)}));
    EXPECT_TRUE(ui.messages.empty());
}

TEST(MovesFileReader, OlderVersionsAndMarkers)
{
    RecordingUserInterface ui;
    auto doc = makeDoc(ui);
    doc->characters[3].skills.fill(1);
    doc->characters[57].kingdom = 3;
    // Version 1: the special plan comes first, one value per line, and the block has none; a
    // Leave of version 16 and below goes to the garrison commander.  Markers 254 and 250 skip
    // what follows them.
    // (A Say text there is followed by two lines of one blank.)
    std::string characters = " 3 -Aldric\n 4\n Hello there\n \n \n 10\n -1\n AP: 0 1 P0 : 7 0 12 5 -1 P1 : 1 334 0 \n "
                             "254\n skipped\n also skipped\n Moves resume\n "
                             "250\n a\n b\n c\n d\n "
                             "57 -Wulfgar\n -1\n AP: 0 0 P0 : 17 88 0 \n ";
    MovesReadReport report = readMovesText(*doc, fileWith("1", characters), MovesReadMode::CurrentTurn);
    EXPECT_TRUE(report.complete);
    const PhasePlan& king = doc->orderTable[3];
    EXPECT_EQ(king.specialPlan, (std::vector<ListEntry>{step(ENC_SAY, 0, "Hello there"), step(ENC_FLEE)}));
    // The text says 12. In this old version the value is replaced, while the army list {5} behind
    // it is kept.
    EXPECT_EQ(king.orders[0].param2, GARRISON_COMMANDER);
    EXPECT_EQ(king.orders[0].list, (std::vector<ListEntry>{step(5)}));
    EXPECT_EQ(king.orders[1].target, 334);
    // Finding this order shows that both skips end right before the block of 57. Stopping a line
    // early or late would make the reader take a wrong line for a character number.
    EXPECT_EQ(doc->orderTable[57].orders[0].action, ACTION_TRAIL);
    EXPECT_EQ(doc->orderTable[57].orders[0].target, 88);
}

TEST(MovesFileReader, NextNewCharacterKeepsOnlyThePhasesOfTheTurn)
{
    RecordingUserInterface ui;
    auto doc = makeDoc(ui);
    doc->characters[3].skills.fill(1);
    // Characters 0 to 11 exist, so the Hire of number 12 names the next new one.
    doc->characterCount = 12;
    doc->turn = 3;
    // The king hires the next new character in phase 0; its plan is cut to phases 0..1.
    readMovesText(*doc, fileWith("27", " 3 -Aldric\n AP: 0 4 SP: -1 P0 : 5 12 2 AP: 1 4 SP: -1 P1 : 1 5 0 \n P2 : 1 6 0 P3 : 1 7 0 \n \n "),
                  MovesReadMode::CurrentTurn);
    const Order& hire = doc->orderTable[3].orders[0];
    ASSERT_TRUE(hire.nestedPlan);
    EXPECT_EQ(hire.nestedPlan->lastPhase, 1);
    EXPECT_EQ(hire.nestedPlan->orders[1].target, 5);
    EXPECT_EQ(hire.nestedPlan->orders[2].action, EMPTY_ACTION);
    // The limit is for the new character's plan alone; the king's own range stays at 0 to 4.
    EXPECT_EQ(doc->orderTable[3].lastPhase, 4);
}

// ---- saving ------------------------------------------------------------------------------------------

TEST(MovesFileSave, WritesBesideTheTurnFileAndClearsTheMark)
{
    TempDir dir;
    RecordingUserInterface ui;
    auto doc = makeDoc(ui);
    fillExample(*doc);
    doc->SetModifiedFlag(true);
    writeFile(dir / "xk12t5.k3", "turn");
    EXPECT_TRUE(saveMovesFile(*doc, (dir / "xk12t5.k3").string()));
    EXPECT_EQ(readFile(dir / "QV12T5.K3"), crlf(kExample));
    // The clipboard receives the same bytes as the file.
    ASSERT_EQ(ui.clipboard.size(), 1u);
    EXPECT_EQ(ui.clipboard[0], crlf(kExample));
    EXPECT_FALSE(doc->IsModified());
    // The warning about orders behind an empty phase does not prevent the save, which has returned
    // true and cleared the mark.
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, kEmptyPhasesMessage);
    EXPECT_FALSE(doc->actionsText.empty());
    // Nothing but the turn file and the moves file is left in the directory.
    int files = 0;
    for ([[maybe_unused]] auto& entry : std::filesystem::directory_iterator(dir.path()))
        ++files;
    // A third file would be a temporary one left over from writing.
    EXPECT_EQ(files, 2);

    // An existing file of another case is written over, not doubled.
    std::filesystem::rename(dir / "QV12T5.K3", dir / "qv12t5.k3");
    EXPECT_TRUE(saveMovesFile(*doc, (dir / "xk12t5.k3").string()));
    EXPECT_EQ(readFile(dir / "qv12t5.k3"), crlf(kExample));
    EXPECT_FALSE(std::filesystem::exists(dir / "QV12T5.K3"));
}

TEST(MovesFileSave, FailedSaveKeepsTheOldFileAndTheMark)
{
    TempDir dir;
    RecordingUserInterface ui;
    auto doc = makeDoc(ui);
    fillExample(*doc);
    doc->SetModifiedFlag(true);
    // A directory where the moves file should be: nothing can be renamed over it.
    std::filesystem::create_directory(dir / "QV12T5.K3");
    writeFile(dir / "QV12T5.K3" / "keep", "old");
    EXPECT_FALSE(saveMovesFile(*doc, (dir / "XK12T5.K3").string()));
    EXPECT_TRUE(doc->IsModified());
    // The clipboard must stay empty, or the player could take the failed save for a finished one.
    EXPECT_TRUE(ui.clipboard.empty());
    ASSERT_FALSE(ui.messages.empty());
    EXPECT_NE(ui.messages.back().text.find((dir / "QV12T5.K3").string()), std::string::npos);
    EXPECT_EQ(readFile(dir / "QV12T5.K3" / "keep"), "old");

    // A directory that does not exist.
    RecordingUserInterface ui2;
    auto doc2 = makeDoc(ui2);
    doc2->SetModifiedFlag(true);
    EXPECT_FALSE(saveMovesFile(*doc2, (dir / "missing" / "XK12T5.K3").string()));
    EXPECT_TRUE(doc2->IsModified());
    // This document has no orders, so no warning about empty phases mixes with the one message
    // about the failed save.
    ASSERT_EQ(ui2.messages.size(), 1u);
}

TEST(MovesFileName, NamesBesideTheTurnFile)
{
    EXPECT_EQ(movesFileName("/games/xk12t5.k3").path(), "/games/QV12T5.K3");
    EXPECT_EQ(previousMovesFileName("/games/xk12t5.k3")->path(), "/games/QV12T4.K3");
    // Turn 0 is a valid previous turn for turn 1, but turn 0 has none before it. A name without a
    // turn part has no previous file either.
    EXPECT_EQ(previousMovesFileName("XK12T1.K3")->path(), "QV12T0.K3");
    EXPECT_FALSE(previousMovesFileName("XK12T0.K3"));
    EXPECT_FALSE(previousMovesFileName("XK12.K3"));
}

}  // namespace
