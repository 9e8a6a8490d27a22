// Treaties, the vote, diplomatic messages and the new king, and how they reach the orders
// summary and the moves file.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/formats/MovesFile.h"
#include "core/formats/ResultsText.h"
#include "core/model/GameDocument.h"
#include "core/orders/Diplomacy.h"
#include "core/orders/NewKing.h"
#include "core/support/UserInterface.h"
#include "tests/support/HintRecorder.h"

using namespace marl;

namespace {

using marl::testing::HintRecorder;

// Character number and kingdom number are the same here, because makeDoc puts character k into
// kingdom k. That is why the tests index both characters and kingdoms with kKing.
constexpr int kKing = 3;


// Messages raised through the document are recorded in ui, so tests declare ui before the document
// and it outlives it.
std::unique_ptr<GameDocument> makeDoc(RecordingUserInterface& ui, int kingdoms = 12)
{
    auto doc = std::make_unique<GameDocument>(ui);
    doc->formatVersion = 5;
    doc->setCapacityLimits();
    doc->kingdomCount = static_cast<int16_t>(kingdoms);
    doc->characterCount = 100;
    doc->turn = 5;
    doc->kingNumber = kKing;
    for (int k = 0; k < kingdoms; ++k) {
        doc->character(k).kingdom = static_cast<uint8_t>(k);
        doc->character(k).name = "King" + std::to_string(k);
        doc->kingdom(k).title = "Duke";
        doc->kingdom(k).secondName = "North";
        doc->kingdom(k).genderCode = 'M';
        // 255 stands for no vote: toggleCallForVote returns to it on cancelling, and applyVote
        // stores it for -1.
        doc->kingdom(k).vote = 255;
    }
    // An ordinary king with 1 in all abilities; weakKingDoc sets them back to 0 for the new king
    // tests.
    doc->characters[kKing].skills.fill(1);
    doc->ownCharacters = {kKing};
    return doc;
}

// Compares whole lines, so the leading blank of a summary line counts and a longer line that
// merely contains the text is no match.
bool summaryHas(const GameDocument& doc, const std::string& line)
{
    for (const std::string& l : doc.actionsText)
        if (l == line)
            return true;
    return false;
}

// Drops the display text of the entries so that a list can be checked by kingdom number alone.
std::vector<int> kingdomsOf(const std::vector<KingEntry>& list)
{
    std::vector<int> out;
    for (const KingEntry& e : list)
        out.push_back(e.kingdom);
    return out;
}

// An empty title would leave two blanks between number and name, and the second name has runs of
// two and three; all come out as one. The padding that brings the number to three places stays, as
// "  7" and " 11" show.
TEST(Diplomacy, KingEntriesReduceRunsOfBlanks)
{
    RecordingUserInterface ui;
    auto doc = makeDoc(ui);
    doc->kingdoms[7].title = "";
    doc->kingdoms[7].secondName = "of  the   Vale";
    EXPECT_EQ(kingListText(*doc, 7), "  7 King7 of the Vale");
    EXPECT_EQ(kingListText(*doc, 11), " 11 Duke King11 North");
}

TEST(Diplomacy, TreatAndBreakExcludeEachOtherAndNotifyWithHintOne)
{
    RecordingUserInterface ui;
    auto doc = makeDoc(ui);
    HintRecorder view;
    doc->addView(&view);

    // The own kingdom is passed along on purpose: the mask ends up with bits 1 and 5 but not bit
    // 3, and the summary line leaves it out too.
    applyTreaty(*doc, TreatyKind::Break, {1, 5, kKing});
    EXPECT_EQ(doc->kingdoms[kKing].breakMask, (1u << 1) | (1u << 5));
    EXPECT_TRUE(doc->IsModified());
    // Exactly one notification with hint 1 is expected, although the mask and the summary both
    // change.
    EXPECT_EQ(view.hints, std::vector<unsigned>{1});
    EXPECT_TRUE(summaryHas(*doc, " Break: 1,5"));

    // Kingdom 5 changes sides here. Treat becomes bits 5 and 7, and bit 5 is taken out of the
    // break mask, which keeps bit 1.
    applyTreaty(*doc, TreatyKind::Treat, {5, 7});
    EXPECT_EQ(doc->kingdoms[kKing].treatMask, (1u << 5) | (1u << 7));
    EXPECT_EQ(doc->kingdoms[kKing].breakMask, 1u << 1);
    EXPECT_TRUE(summaryHas(*doc, " Treat: 5,7"));
    // The preselection gives list positions, not kingdom numbers. With kingdom 3 left out the list
    // runs 0, 1, 2, 4, 5, 6, 7, so kingdoms 5 and 7 stand at positions 4 and 6.
    EXPECT_EQ(treatyPreselection(*doc, TreatyKind::Treat), (std::vector<int>{4, 6}));  // own kingdom not listed

    // A new list replaces the old mask of its kind instead of adding to it: kingdom 1 drops out of
    // the break mask, while the treat mask loses just kingdom 7.
    applyTreaty(*doc, TreatyKind::Break, {7});
    EXPECT_EQ(doc->kingdoms[kKing].treatMask, 1u << 5);
    EXPECT_EQ(doc->kingdoms[kKing].breakMask, 1u << 7);
    // The view is declared after the document and so destroyed before it; taking it off keeps the
    // document from holding a pointer to a dead object.
    doc->removeView(&view);
}

// When bit 31 would stand alone in a mask, the own kingdom's bit is set beside it. The summary
// still names 31 alone, so the extra bit is not shown to the player as a treaty.
TEST(Diplomacy, MaskOfKingdom31AloneCarriesTheOwnBit)
{
    RecordingUserInterface ui;
    auto doc = makeDoc(ui, 32);
    applyTreaty(*doc, TreatyKind::Treat, {31});
    EXPECT_EQ(doc->kingdoms[kKing].treatMask, (1u << 31) | (1u << kKing));
    EXPECT_TRUE(summaryHas(*doc, " Treat: 31"));
    // The break mask that lost everything but kingdom 31 gets the own bit as well.
    applyTreaty(*doc, TreatyKind::Break, {30, 31});
    // Treating 30 removes it from a break mask of 30 and 31, which leaves 31 alone; the rule thus
    // has to hold after a removal as well as after a direct entry.
    applyTreaty(*doc, TreatyKind::Treat, {30});
    EXPECT_EQ(doc->kingdoms[kKing].breakMask, (1u << 31) | (1u << kKing));
    std::string moves = composeMovesFile(*doc, "QV12T5", ".K3").bytes;
    // The masks are written as signed 32-bit numbers, treat before break. Bit 30 gives 1073741824;
    // bits 31 and 3 give -2147483648 + 8 = -2147483640.
    EXPECT_NE(moves.find(" M 27 1073741824 -2147483640 "), std::string::npos) << moves;
}

// The three lists end at different kingdoms although the game has 33, numbered 0 to 32. Treaties
// stop at 31, the last bit of a 32-bit mask, the vote reaches 32, and messages stop at 30.
TEST(Diplomacy, ListsOfAGameOf33Kingdoms)
{
    RecordingUserInterface ui;
    auto doc = makeDoc(ui, 33);
    std::vector<int> treaty = kingdomsOf(treatyList(*doc));
    // Kingdoms 0 to 31 are 32 entries, less the own one.
    ASSERT_EQ(treaty.size(), 31u);
    EXPECT_EQ(treaty.front(), 0);
    EXPECT_EQ(treaty.back(), 31);
    EXPECT_EQ(std::count(treaty.begin(), treaty.end(), kKing), 0);
    std::vector<KingEntry> vote = voteList(*doc);
    // The vote list has all 33 kingdoms, so the own king can be voted for.
    ASSERT_EQ(vote.size(), 33u);
    EXPECT_EQ(vote.back().kingdom, 32);
    // Slot 0 is the game master, slot 1 is All, and kingdom k has slot k + 2. Kingdoms 0 to 30
    // therefore take slots 2 to 32, the own kingdom's slot 5 included.
    std::vector<int> slots = messageDialogSlots(*doc);
    ASSERT_EQ(slots.size(), 33u);
    EXPECT_EQ(slots.back(), 32);  // kingdom 30
    EXPECT_EQ(messageEntryText(*doc, 32, false), "Duke King30 North (#30)");
    // The last argument set to true adds the trailing asterisk.
    EXPECT_EQ(messageEntryText(*doc, 0, true), "Game Master *");
    EXPECT_EQ(messageEntryText(*doc, 1, false), "All");
    EXPECT_EQ(messageEntryText(*doc, 5, true), "Duke King3 North (#3) *");
}

// One field carries all the states of the vote: 31000 for a call, a king's number for a vote, 255
// for neither. The steps build on each other, since each reads what the one before left in it.
TEST(Diplomacy, VoteAndCallForVote)
{
    RecordingUserInterface ui;
    auto doc = makeDoc(ui);
    toggleCallForVote(*doc);
    EXPECT_EQ(doc->kingdoms[kKing].vote, 31000);
    EXPECT_TRUE(summaryHas(*doc, " Call for Vote"));
    toggleCallForVote(*doc);
    EXPECT_EQ(doc->kingdoms[kKing].vote, 255);
    ASSERT_EQ(ui.messages.size(), 2u);
    EXPECT_EQ(ui.messages[0].text, "Your kingdom will call for a vote next turn");
    EXPECT_EQ(ui.messages[1].text, "Your request for a vote has been cancelled");
    EXPECT_EQ(ui.messages[1].caption, "Marl");

    // The same number that marks a call in a kingdom's vote field marks, in voteState, that a vote
    // is held this turn. The selection is -1 as long as the field is 255.
    doc->voteState = 31000;
    EXPECT_TRUE(voteIsHeld(*doc));
    EXPECT_EQ(voteSelection(*doc), -1);
    applyVote(*doc, 7);
    EXPECT_EQ(doc->kingdoms[kKing].vote, 7);
    EXPECT_EQ(voteSelection(*doc), 7);
    EXPECT_TRUE(summaryHas(*doc, " Vote: King7 (7)"));
    applyVote(*doc, -1);  // OK with nothing selected, or Don't Vote
    EXPECT_EQ(doc->kingdoms[kKing].vote, 255);
    EXPECT_TRUE(summaryHas(*doc, " Vote: No one"));
}

// The separator goes between lines and not after the last, so a case that wants a closing line
// break has to append it. Letters change from line to line and start again after 26.
std::string lines(int count, int length, const char* separator = "\r\n")
{
    std::string text;
    for (int i = 0; i < count; ++i) {
        if (i > 0)
            text += separator;
        text += std::string(static_cast<size_t>(length), 'a' + static_cast<char>(i % 26));
    }
    return text;
}

TEST(Diplomacy, MessageLineLimits)
{
    struct Case {
        const char* what;
        std::string text;
        const char* problem;  // nullptr: accepted
    };
    const std::vector<Case> cases = {
        {"21 lines of 73", lines(21, 73), nullptr},
        {"22 lines", lines(22, 10), "Message to King 4: Too many lines in message"},
        {"a line break after the 21st line", lines(21, 73) + "\r\n", "Message to King 4: Too many lines in message"},
        {"75 characters and a line break", std::string(75, 'x') + "\r\nmore", "Message to King 4: Line 1 too long"},
        {"75 characters alone", std::string(75, 'x'), nullptr},
        {"74 characters in the first line", std::string(74, 'x') + "\r\nmore", nullptr},
        {"74 characters in a middle line", "hello\r\n" + std::string(74, 'x') + "\r\nend", "Message to King 4: Line 2 too long"},
        {"74 characters in the last line", "hello\r\n" + std::string(74, 'x'), nullptr},
        {"LF line ends, 75 characters", "hi\n" + std::string(75, 'x'), "Message to King 4: Line 2 too long"},
    };
    for (const Case& c : cases) {
        MessageSlots slots{};
        // Slot 6 belongs to kingdom 4 by the offset of two, hence "King 4" in the expected texts.
        slots[6] = c.text;
        std::optional<std::string> problem = messageProblem(slots);
        if (c.problem)
            EXPECT_EQ(problem.value_or("accepted"), c.problem) << c.what;
        else
            EXPECT_FALSE(problem) << c.what << ": " << *problem;
    }
    // Slots in order: the game master's message is named first.
    MessageSlots slots{};
    // Both slots are faulty but one problem is returned, so the second shows up once the first
    // slot is cleared.
    slots[0] = std::string(80, 'g');
    slots[1] = lines(30, 5);
    EXPECT_EQ(messageProblem(slots).value_or(""), "Message to Game Master: Line 1 too long");
    slots[0].clear();
    EXPECT_EQ(messageProblem(slots).value_or(""), "Message to All: Too many lines in message");
}

// Slots equal to what the document holds must leave it unmodified; closing the messages without a
// change would otherwise mark the orders as changed.
TEST(Diplomacy, MessagesCopiedBackOnlyWhenChanged)
{
    RecordingUserInterface ui;
    auto doc = makeDoc(ui);
    MessageSlots slots{};
    EXPECT_FALSE(applyMessages(*doc, slots));
    EXPECT_FALSE(doc->IsModified());
    // Slot 9 is kingdom 7, and the document keeps the message under the slot number, not the
    // kingdom number.
    slots[2 + 7] = "Greetings\r\nfrom the north";
    slots[0] = "To the moderator";
    EXPECT_TRUE(applyMessages(*doc, slots));
    EXPECT_TRUE(doc->IsModified());
    EXPECT_EQ(doc->kingdomMessages[9], "Greetings\r\nfrom the north");
    std::string moves = composeMovesFile(*doc, "QV12T5", ".K3").bytes;
    size_t gm = moves.find("To: GM\r\n");
    size_t king = moves.find("To: 7, Duke King7\r\n");
    // Both must be found before their order is compared, as npos would make the comparison below
    // meaningless.
    ASSERT_NE(gm, std::string::npos);
    ASSERT_NE(king, std::string::npos);
    EXPECT_LT(gm, king);
}

// ---- the new king ------------------------------------------------------------------------------

std::unique_ptr<GameDocument> weakKingDoc(RecordingUserInterface& ui, int alignment)
{
    auto doc = makeDoc(ui);
    Character& king = doc->characters[kKing];
    // Undoes the ones filled in by makeDoc. A king with all abilities at 0 and kingIsWeak set is
    // the starting point for choosing a new king.
    king.skills.fill(0);
    king.alignment = alignment;
    king.name = "Old";
    doc->kingIsWeak = true;
    return doc;
}

// Alignment 0 brings the White Magic bonus and 7 the Necromancy bonus; 4 stands for an alignment
// without a bonus, which also changes where the "and" goes.
TEST(NewKing, StartingAbilitiesByAlignment)
{
    EXPECT_EQ(startingAbilitiesText(0), "Your king starts with Melee 1, Archery 1, Sage 1, and a bonus White Magic 1");
    EXPECT_EQ(startingAbilitiesText(7), "Your king starts with Melee 1, Archery 1, Sage 1, and a bonus Necromancy 1");
    EXPECT_EQ(startingAbilitiesText(4), "Your king starts with Melee 1, Archery 1, and Sage 1");
}

// The four points are ability indexes, and -1 marks a point not yet placed. An index may occur
// twice but not three times, so two pairs such as 14, 14, 3, 3 are allowed.
TEST(NewKing, PointRules)
{
    struct Case {
        std::array<int, 4> points;
        const char* problem;
    };
    const std::vector<Case> cases = {
        {{0, 1, 2, 12}, nullptr},
        {{0, 0, 2, 12}, nullptr},
        {{0, 0, 0, 12}, kTwoPointsMessage},
        {{0, 1, -1, 12}, kAllFourPointsMessage},
        {{14, 14, 3, 3}, nullptr},
    };
    for (const Case& c : cases) {
        NewKingForm form;
        form.points = c.points;
        std::optional<std::string> problem = newKingProblem(form);
        EXPECT_EQ(problem.value_or(""), c.problem ? c.problem : "");
    }

    RecordingUserInterface ui;
    auto doc = weakKingDoc(ui, 2);
    NewKingForm form = newKingForm(*doc);
    form.points = {0, 0, 0, 1};
    // A refused form shows its problem as a message and must leave both the abilities and the
    // modified flag untouched.
    EXPECT_FALSE(applyNewKing(*doc, form, ResultsOptions{}));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "You may only put two points on any one ability");
    EXPECT_EQ(doc->characters[kKing].skills[0], 0);
    EXPECT_FALSE(doc->IsModified());
}

TEST(NewKing, FourPointsGiveALegalKing)
{
    for (int alignment : {0, 2, 7}) {
        RecordingUserInterface ui;
        auto doc = weakKingDoc(ui, alignment);
        NewKingForm form = newKingForm(*doc);
        form.points = {0, 1, 2, 12};
        form.name = "Berengar the Unready";  // cut to 15
        form.title = "Prince";
        form.temperament = 3;
        form.female = true;
        ASSERT_TRUE(applyNewKing(*doc, form, ResultsOptions{}));
        EXPECT_TRUE(ui.messages.empty()) << "alignment " << alignment;
        const Character& king = doc->characters[kKing];
        // Three starting abilities and four points make 7; alignments 0 and 7 add their magic
        // bonus for 8.
        EXPECT_EQ(doc->baseSkillTotal(kKing), alignment == 2 ? 7 : 8);
        EXPECT_EQ(king.skills[0], 1);
        EXPECT_EQ(king.skills[3], 1);
        EXPECT_EQ(king.skills[14], 1);
        // The bonus goes to ability 5 for alignment 0 and to ability 6 for alignment 7; alignment
        // 2 gets neither.
        EXPECT_EQ(king.skills[5], alignment == 0 ? 1 : 0);
        EXPECT_EQ(king.skills[6], alignment == 7 ? 1 : 0);
        EXPECT_EQ(king.name, "Berengar the Un");
        EXPECT_EQ(doc->kingdoms[kKing].title, "Prince");
        EXPECT_EQ(king.temperament, 3);
        EXPECT_EQ(doc->kingdoms[kKing].genderCode, 'F');
        EXPECT_TRUE(doc->IsModified());
        // makeDoc fills neither text, so applying the king must have produced both.
        EXPECT_FALSE(doc->resultsText.empty());
        EXPECT_FALSE(doc->actionsText.empty());
        // Modified abilities: + 2, or + 4 with the aptitude; the alignment's magic adjusted.
        EXPECT_EQ(king.modifiedSkills[0], 3);
        EXPECT_EQ(king.modifiedSkills[5], alignment == 0 ? 4 : alignment == 7 ? 0 : 2);
        EXPECT_EQ(king.modifiedSkills[6], alignment == 0 ? 0 : alignment == 7 ? 4 : 2);
    }
}

// The form is worked out backwards: starting values and the alignment bonus are subtracted from
// the abilities, and what is left over becomes points.
TEST(NewKing, PreselectionFromTheBaseAbilities)
{
    RecordingUserInterface ui;
    auto doc = weakKingDoc(ui, 7);
    Character& king = doc->characters[kKing];
    king.skills[3] = 1;
    king.skills[4] = 2;   // one point
    king.skills[6] = 3;   // bonus and two points
    king.skills[14] = 2;  // one point
    king.temperament = 1;
    doc->kingdoms[kKing].genderCode = 'F';
    NewKingForm form = newKingForm(*doc);
    // Ability 3 is used up by its starting 1, ability 4 leaves one point, ability 6 leaves 3 - 1 =
    // 2, and ability 14 leaves one, listed by rising index.
    EXPECT_EQ(form.points, (std::array<int, 4>{4, 6, 6, 14}));
    EXPECT_EQ(form.temperament, 1);
    EXPECT_TRUE(form.female);
    EXPECT_EQ(form.name, "Old");
    EXPECT_EQ(form.title, "Duke");

    // A hand-edited king without Sageness: fewer than four, and OK then asks for all four.
    king.skills.fill(0);
    king.skills[3] = 1;
    king.skills[4] = 1;
    king.skills[0] = 2;
    form = newKingForm(*doc);
    // Abilities 3 and 4 hold just their starting 1 and yield nothing, ability 0 yields two points,
    // and the unfilled places stay at -1.
    EXPECT_EQ(form.points, (std::array<int, 4>{0, 0, -1, -1}));
    EXPECT_EQ(newKingProblem(form).value_or(""), kAllFourPointsMessage);
}

// Writes a full set of kingdom orders, reads them into a second document that starts from the same
// weak king, and compares. The fresh start matters: whatever matches afterwards must have come
// through the file.
TEST(NewKing, KingdomOrdersAndNewKingSurviveTheMovesFile)
{
    RecordingUserInterface ui;
    auto doc = weakKingDoc(ui, 0);
    NewKingForm form = newKingForm(*doc);
    form.points = {10, 10, 13, 5};
    form.name = "Wenna";
    form.title = "Queen";
    form.temperament = 2;
    form.female = true;
    ASSERT_TRUE(applyNewKing(*doc, form, ResultsOptions{}));
    applyTreaty(*doc, TreatyKind::Treat, {1, 2, 11});
    // Kingdom 8 is not among the treaties above, so neither list takes anything from the other.
    applyTreaty(*doc, TreatyKind::Break, {8});
    doc->voteState = 31000;
    applyVote(*doc, 9);
    MessageSlots slots{};
    slots[1] = "Hear ye";
    slots[2 + 4] = std::string(73, 'm') + "\r\n" + std::string(73, 'n');
    ASSERT_FALSE(messageProblem(slots));
    applyMessages(*doc, slots);
    // ui serves both documents, so it has to be empty here for the later check to speak for the
    // reading alone.
    ASSERT_TRUE(ui.messages.empty());
    std::string bytes = composeMovesFile(*doc, "QV12T5", ".K3").bytes;

    // The turn opened again: the same weak king as the turn file brings him.
    auto again = weakKingDoc(ui, 0);
    again->voteState = 31000;
    readMovesText(*again, bytes, MovesReadMode::CurrentTurn, "QV12T5.K3");
    EXPECT_TRUE(ui.messages.empty());
    const Kingdom& k = again->kingdoms[kKing];
    EXPECT_EQ(k.treatMask, (1u << 1) | (1u << 2) | (1u << 11));
    EXPECT_EQ(k.breakMask, 1u << 8);
    EXPECT_EQ(k.vote, 9);
    EXPECT_EQ(k.genderCode, 'F');
    EXPECT_EQ(k.title, "Queen");
    EXPECT_EQ(again->kingdomMessages, doc->kingdomMessages);
    const Character& king = again->characters[kKing];
    EXPECT_EQ(king.name, "Wenna");
    EXPECT_EQ(king.temperament, 2);
    EXPECT_EQ(king.skills, doc->characters[kKing].skills);
    EXPECT_EQ(king.modifiedSkills, doc->characters[kKing].modifiedSkills);
    // The points come back by rising index, not as entered. Ability 5 stands at 2, one from the
    // bonus of alignment 0 and one from the point, and so yields a single 5.
    EXPECT_EQ(newKingForm(*again).points, (std::array<int, 4>{5, 10, 10, 13}));
}

}  // namespace
