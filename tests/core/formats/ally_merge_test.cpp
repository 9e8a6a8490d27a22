// Merging an ally's turn file into an open document: the name checks and refusals, and what each
// part of the ally's file may and may not change.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "core/document/DocumentLifecycle.h"
#include "core/formats/AllyMerge.h"
#include "core/formats/OpenDocument.h"
#include "core/formats/ResultsText.h"
#include "core/model/GameDocument.h"
#include "core/model/OpenContext.h"
#include "core/support/UserInterface.h"
#include "tests/support/AllyFixtures.h"
#include "tests/support/HintRecorder.h"
#include "tests/support/TempDir.h"
#include "tests/support/TurnFileWriter.h"

namespace marl {
namespace {

using marl::testing::HintRecorder;
using marl::testing::turnFileBytes;

using marl::testing::TempDir;
using marl::testing::TurnFileDescription;



// Each test starts with the turn file of kingdom 3 opened in `doc` and the file of its ally,
// kingdom 7, lying beside it in a fresh directory. Tests overwrite or add files with `put`, merge
// by bare name, then check the document, the recorded messages and the recorded view hints.
class AllyMerge : public ::testing::Test {
protected:
    void SetUp() override
    {
        put("XK12T5.K3", turnFileBytes(marl::testing::playerTurnForMerge()));
        put("XK12T5.K7", turnFileBytes(marl::testing::allyTurnForMerge()));
        doc = std::make_unique<GameDocument>(ui);
        ASSERT_TRUE(openDocument(*doc, path("XK12T5.K3"), context, ResultsOptions{}));
        setPathName(*doc, path("XK12T5.K3"), false, context);
        // The view is attached only after opening, and the messages are emptied next, so what a
        // test finds in either recording comes from its own merges.
        doc->addView(&view);
        ui.messages.clear();
    }

    // Gives a path whether or not the file exists, which lets a test ask for a file that was never
    // written.
    std::string path(const std::string& name) const { return (dir / name).string(); }
    void put(const std::string& name, const std::string& bytes) { marl::testing::writeFile(dir / name, bytes); }
    // Passes the same context that opened the document, so a test can read from it which file the
    // merge settled on.
    bool merge(const std::string& name) { return mergeTurnFile(*doc, path(name), context, ResultsOptions{}); }
    bool own(int c) const { return doc->isOwnCharacter(c); }
    const Character& ch(int c) const { return doc->character(c); }

    TempDir dir;
    RecordingUserInterface ui;
    OpenContext context;
    HintRecorder view;
    // Declared last and therefore destroyed first, while the user interface and the view handed to
    // the document still exist.
    std::unique_ptr<GameDocument> doc;
};

TEST_F(AllyMerge, RefusesWhatItCannotMerge)
{
    // These four files exist, so their refusals cannot come from a failed open. `XK12T5.K9` is
    // left unwritten to get that message.
    put("SE12T5.K7", "text");
    put("PK12T5.K7", "packed");
    put("XY12T5.K7", "other");
    put("XK12T5.TXT", "other");
    // The player's own file counts as incorporated from the start. Its lower-case spelling gets
    // the same answer, so the comparison of names does not depend on case.
    struct Case {
        const char* name;
        const char* message;
    } cases[] = {
        {"XK12T5.TXT", kBadExtensionMessage},
        {"SE12T5.K7", "Sorry, can't merge SE files"},
        {"PK12T5.K7", kPackedMessage},
        {"XY12T5.K7", kUnknownKindMessage},
        {"XK12T5.K3", "Information from the kingdom you specified has already been incorporated."},
        {"xk12t5.k3", "Information from the kingdom you specified has already been incorporated."},
        {"XK12T5.K9", "Sorry cannot open the file"},
    };
    for (const Case& c : cases) {
        // The document and both recordings are shared by the cases; without clearing, the count of
        // one message would fail from the second case on.
        ui.messages.clear();
        view.hints.clear();
        EXPECT_FALSE(merge(c.name)) << c.name;
        ASSERT_EQ(ui.messages.size(), 1u) << c.name;
        EXPECT_EQ(ui.messages[0].text, c.message) << c.name;
        EXPECT_EQ(ui.messages[0].caption, "Marl");
        EXPECT_EQ(ui.messages[0].icon, MessageIcon::None);
        EXPECT_TRUE(view.hints.empty()) << c.name;
    }
    // None of the refusals may add a character: these are the player's three, which also head the
    // longer list after a successful merge.
    EXPECT_EQ(doc->ownCharacters, (std::vector<uint8_t>{3, 12, 15}));
}

TEST_F(AllyMerge, AnAllyIsMergedOnceAndAMovesFileNameStandsForItsTurnFile)
{
    // No `QV12T5.K7` is written here. The merge turns the moves file name into `XK12T5.K7` and
    // reads that, as the context's file name shows.
    ASSERT_TRUE(merge("QV12T5.K7"));
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(context.currentFileName, path("XK12T5.K7"));
    EXPECT_EQ(view.hints, std::vector<unsigned>{bits(Hint::All)});
    EXPECT_TRUE(isIncorporated(*doc, "XK12T5.K7"));
    EXPECT_FALSE(isIncorporated(*doc, "XK12T5.K8"));
    // A name without a kingdom number after the K matches no kingdom and must give false.
    EXPECT_FALSE(isIncorporated(*doc, "XK12T5.K"));

    // The first merge used the QV name and this one the XK name; both lead to kingdom 7, so the
    // second is refused.
    EXPECT_FALSE(merge("XK12T5.K7"));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, kAlreadyIncorporatedMessage);
}

TEST_F(AllyMerge, AKingdomWhoseKingIsDeadCanBeMergedAgain)
{
    TurnFileDescription ally = marl::testing::allyTurnForMerge();
    // Status 0 for character 7 marks the ally's king as dead. He then does not join the player's
    // own characters, and the file name is not reported as incorporated, which leaves the way open
    // for a second merge.
    ally.statuses[7] = 0;
    put("XK12T5.K7", turnFileBytes(ally));
    ASSERT_TRUE(merge("XK12T5.K7"));
    EXPECT_FALSE(own(7));
    EXPECT_FALSE(isIncorporated(*doc, "XK12T5.K7"));
    EXPECT_TRUE(merge("XK12T5.K7"));
    // Merging twice lists the ally's characters once.
    EXPECT_EQ(std::count(doc->ownCharacters.begin(), doc->ownCharacters.end(), 13), 1);
}

TEST_F(AllyMerge, CharactersAreCompletedNotOverwritten)
{
    ASSERT_TRUE(merge("XK12T5.K7"));

    // The ally's queen: everything of hers is taken.
    EXPECT_EQ(ch(7).name, "Queen Seven");
    EXPECT_EQ(ch(7).kingdom, 7);
    EXPECT_EQ(ch(7).x, 11);
    EXPECT_EQ(ch(7).y, 11);
    EXPECT_EQ(ch(7).skills[0], 5);
    EXPECT_EQ(ch(7).modifiedSkills[0], 8);
    EXPECT_EQ(ch(7).temperament, 2);
    EXPECT_EQ(ch(7).status, 4);

    // The player's hero, whom the ally knows as "Ldr-12": name, place, skills, temperament,
    // status, pay and orders stay; the race is always taken.
    EXPECT_EQ(ch(12).name, "Brann");
    EXPECT_EQ(ch(12).kingdom, 3);
    EXPECT_EQ(ch(12).x, 4);
    EXPECT_EQ(ch(12).y, 6);
    EXPECT_EQ(ch(12).skills[0], 2);
    EXPECT_EQ(ch(12).temperament, 1);
    EXPECT_EQ(ch(12).status, 4);
    EXPECT_EQ(ch(12).pay, 30);
    EXPECT_EQ(ch(12).race, 5);
    // The plan of hero 12 still starts at phase 0, in contrast to character 16 below, whose plan
    // is emptied and has -1 there.
    EXPECT_EQ(doc->orderTable[12].firstPhase, 0);
    EXPECT_EQ(doc->orderTable[12].orders[0].action, 0);

    // Seen by the player with no kingdom: the ally says it serves it.
    EXPECT_EQ(ch(13).name, "Corin the Bold");
    EXPECT_EQ(ch(13).kingdom, 7);
    EXPECT_EQ(ch(13).x, 9);
    EXPECT_EQ(ch(13).y, 9);
    EXPECT_EQ(ch(13).skills[1], 4);
    EXPECT_EQ(ch(13).temperament, 2);

    // The player's next new character keeps its name.
    EXPECT_EQ(ch(15).name, "Newcomer");

    // Placed by the ally only: the place is taken and the orders the player's file had are gone.
    EXPECT_EQ(ch(16).kingdom, 7);
    EXPECT_EQ(ch(16).x, 2);
    EXPECT_EQ(ch(16).alignment, 4);
    EXPECT_EQ(doc->orderTable[16].firstPhase, -1);
    // Character 17 has a place after the merge but is missing from the own characters checked at
    // the end of this test: being placed does not make a character one's own.
    EXPECT_EQ(ch(17).x, 3);
    EXPECT_EQ(ch(17).y, 3);

    EXPECT_EQ(ch(20).pay, 50);
    // The player's characters keep their order at the front and the ally's follow, so the order is
    // part of the check. Character 20 has a known pay and is still not listed.
    EXPECT_EQ(doc->ownCharacters, (std::vector<uint8_t>{3, 12, 15, 7, 13, 14, 16}));
}

TEST_F(AllyMerge, ProvincesKeepTheirOwnersAndLearnExactTaxes)
{
    ASSERT_TRUE(merge("XK12T5.K7"));

    const Province& arden = doc->province(4, 6);  // the player's
    EXPECT_EQ(arden.owner, 3);
    EXPECT_EQ(arden.tax, 9);

    const Province& brenmark = doc->province(5, 6);  // owner unknown, the ally's
    EXPECT_EQ(brenmark.owner, 7);
    // An exact tax learned from the ally is stored as its bitwise complement: 12 becomes -13. A
    // non-negative tax thus always turns negative and cannot be confused with a plain tax class
    // such as the 5 checked below.
    EXPECT_EQ(brenmark.tax, ~12);
    EXPECT_EQ(brenmark.race, 1);
    // The trailer's army types complete, a 15 there erases nothing.
    EXPECT_EQ(brenmark.armyTypes, (std::array<int32_t, 2>{3, 4}));
    EXPECT_EQ(brenmark.infoLevel, 50);

    const Province& tollmark = doc->province(6, 6);  // known as kingdom 5's, claimed by the ally
    // Owner and tax are settled separately: the ally's claim does not displace kingdom 5, yet its
    // exact tax of 20 is taken and stored as -21.
    EXPECT_EQ(tollmark.owner, 5);
    EXPECT_EQ(tollmark.tax, ~20);
    EXPECT_EQ(tollmark.name, "Tollmark Vale");

    const Province& marrow = doc->province(7, 6);
    EXPECT_EQ(marrow.owner, 8);
    EXPECT_EQ(marrow.terrain, 4);
    EXPECT_EQ(marrow.name, "Marrowdeep of the Long Name In");

    EXPECT_EQ(doc->province(8, 6).tax, 5);  // a tax class where the player had none
    EXPECT_EQ(doc->province(12, 12).islandTerrain, 3);
    EXPECT_EQ(doc->province(13, 13).islandTerrain, 2);
}

TEST_F(AllyMerge, FeaturesItemsDiscoveriesAndTheAllysKingdom)
{
    ASSERT_TRUE(merge("XK12T5.K7"));

    EXPECT_EQ(doc->presentFeatures, (std::vector<uint8_t>{3, 20}));
    EXPECT_EQ(doc->features[20].kind, 4);
    EXPECT_EQ(doc->features[20].monster, 10);

    // A held item keeps its holder and its treasure name; a new one brings both.
    EXPECT_EQ(doc->items[30].holder, 12);
    EXPECT_EQ(doc->treasureNames[5], "Staff of Light");
    EXPECT_EQ(doc->items[31].holder, 7);
    EXPECT_EQ(doc->treasureNames[6], "Bone Wand");
    EXPECT_EQ(doc->heldItems, (std::vector<uint8_t>{30, 31}));

    // One bit for each kingdom, at the position of its number: the merge adds bit 7 to the
    // player's bit 3, giving 8 + 128 = 136. Discovery 5 ends with the ally's bit alone, 128.
    EXPECT_EQ(doc->discoveries[2].knownBy, (1u << 3) | (1u << 7));
    EXPECT_EQ(doc->discoveries[5].knownBy, 1u << 7);
    EXPECT_EQ(doc->discoveries[5].name, "Sextant");

    const Kingdom& k = doc->kingdoms[7];
    EXPECT_EQ(k.vote, 4);
    EXPECT_EQ(k.movesWord0, 1);
    EXPECT_EQ(k.movesWord1, 2);
    EXPECT_EQ(k.movesWord2, 3);
    EXPECT_EQ(k.treatMask, 0u);
    EXPECT_EQ(k.breakMask, 0u);
    EXPECT_EQ(k.title, "Queendom");
    // The ally's heraldry is not read.
    ASSERT_TRUE(doc->hasHeraldry());
    EXPECT_EQ(doc->kingdomHeraldry[7][121], 0);
}

TEST_F(AllyMerge, ArmiesArePlacedOnlyWhereThePlayerCouldNot)
{
    ASSERT_TRUE(merge("XK12T5.K7"));

    const Army& placeless = doc->armies[0];
    EXPECT_EQ(placeless.x, 11);
    EXPECT_EQ(placeless.leader, 7);
    EXPECT_EQ(placeless.type, 5);
    EXPECT_EQ(placeless.movement, 4);

    const Army& owned = doc->armies[1];  // the player's own host
    EXPECT_EQ(owned.type, 3);
    EXPECT_EQ(owned.experience, 2);

    const Army& allys = doc->armies[2];  // led by the ally's hero
    EXPECT_EQ(allys.y, 11);
    EXPECT_EQ(allys.type, 14);
    EXPECT_EQ(allys.movement, 3);  // a fleet of whales moves as type 16

    EXPECT_EQ(doc->armies[4].y, 9);  // placed by the player, led by no one of the ally
    EXPECT_EQ(doc->armies[5].x, 0);  // placeless for both
    // Neither army 5 nor army 6 appears in the visible list below. Nor do armies 2 and 4, though
    // both have places, so a known place is not enough to be listed.
    EXPECT_EQ(doc->armies[6].x, UNKNOWN_REF);

    // The ally's garrison stands in a province that is the ally's now.
    EXPECT_EQ(doc->visibleArmies, (std::vector<int16_t>{1, 3, 0}));
}

TEST_F(AllyMerge, TextsAreRebuiltAfterTheMerge)
{
    // Searches the document's current lines at each call, so the same helper serves before and
    // after the merge. The check before it proves that the queen's name is not there already.
    auto has = [&](const std::string& text) {
        return std::any_of(doc->resultsText.begin(), doc->resultsText.end(),
                           [&](const std::string& l) { return l.find(text) != std::string::npos; });
    };
    EXPECT_FALSE(has("Queen Seven"));
    ASSERT_TRUE(merge("XK12T5.K7"));
    EXPECT_TRUE(has("Queen Seven"));
    ASSERT_FALSE(doc->actionsText.empty());
}

TEST_F(AllyMerge, APrematureEndKeepsWhatWasRead)
{
    std::vector<marl::testing::SectionOffset> sections;
    std::vector<uint8_t> bytes = marl::testing::writeTurnFile(marl::testing::allyTurnForMerge(), &sections);
    // The cut is found by section name, so it stays inside the items even if earlier sections
    // change length.
    auto at = std::find_if(sections.begin(), sections.end(), [](const auto& s) { return s.section == "items"; });
    ASSERT_NE(at, sections.end());
    // Keeps everything before the items and three bytes of them, so the reader runs out in the
    // middle of that section.
    put("XK12T5.K7", std::string(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(at->offset + 3)));

    // A file that ends early still counts as merged: the result is true, the warning carries the
    // file's path as caption, and the views are told as after a full merge. Provinces and features
    // stand before the cut and are kept.
    EXPECT_TRUE(merge("XK12T5.K7"));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].caption, path("XK12T5.K7"));
    EXPECT_EQ(ui.messages[0].icon, MessageIcon::Exclamation);
    EXPECT_TRUE(ui.messages[0].text.starts_with("Problem Reading XK File\r\nPremature End Of File"));
    EXPECT_EQ(doc->province(5, 6).owner, 7);
    EXPECT_EQ(doc->presentFeatures, (std::vector<uint8_t>{3, 20}));
    EXPECT_TRUE(own(7));
    EXPECT_EQ(view.hints, std::vector<unsigned>{bits(Hint::All)});
}

TEST_F(AllyMerge, FilesThatWouldBeReadOutOfStepAreRefused)
{
    TurnFileDescription encoded = marl::testing::allyTurnForMerge();
    encoded.dueYear = 2400;
    TurnFileDescription older = marl::testing::allyTurnForMerge();
    // Version 3 is not refused in itself: the old format test below merges such a file into a
    // document of the same version. Here it differs from the open one.
    older.formatVersion = 3;
    TurnFileDescription ember = marl::testing::allyTurnForMerge();
    ember.variant = 10;
    struct Case {
        const TurnFileDescription* desc;
        const char* message;
        size_t size;  // the file cut to this size, 0: whole
    } cases[] = {{&encoded, "The data file appears to still be encoded", 0},
                 {&older, kOtherLayoutMessage, 0},
                 {&ember, kOtherLayoutMessage, 0},
                 {&ember, "is not a turn-result file: it holds 0 bytes, fewer than the 779 of a turn file's header.", 0},
                 {&ember, "is not a turn-result file: it holds 778 bytes, fewer than the 779 of a turn file's header.", 778}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        ui.messages.clear();
        std::string bytes = turnFileBytes(*c.desc);
        // The message decides whether the file is cut. In the two short cases `size` is the exact
        // length, so 0 gives an empty file; in the others it is not used. The 778-byte file also
        // has the refused variant, and the length message wins.
        const bool shortFile = std::string(c.message).starts_with("is not");
        put("XK12T5.K7", shortFile ? bytes.substr(0, c.size) : bytes);
        EXPECT_FALSE(merge("XK12T5.K7"));
        ASSERT_EQ(ui.messages.size(), 1u);
        if (shortFile)
            EXPECT_EQ(ui.messages[0].text, "The file '" + path("XK12T5.K7") + "' " + c.message);
        else
            EXPECT_EQ(ui.messages[0].text, c.message);
        // Refusal comes before any of the ally's data is applied, so all five cases can share one
        // document and one file name.
        EXPECT_FALSE(own(7));
        EXPECT_EQ(doc->province(5, 6).owner, NONE_REF);
    }
}

// Does without the fixture because both files must have version 3 before the player's is opened.
TEST(AllyMergeOldFormat, TheOldTaxBlockKeepsThePlayersExactTaxes)
{
    TempDir dir;
    RecordingUserInterface ui;
    TurnFileDescription player = marl::testing::playerTurnForMerge();
    TurnFileDescription ally = marl::testing::allyTurnForMerge();
    player.formatVersion = ally.formatVersion = 3;
    ally.setTax(4, 6, 2);  // Arden, the player's, exact tax 9
    ally.setTax(6, 6, 8);  // Tollmark, class 4 for the player
    // Removes the fourth province entry, so this depends on the order in `allyTurnForMerge`. With
    // the claim gone, the 8 expected for Tollmark can come only from the tax block, not from a
    // province entry as the 20 does above.
    ally.provinces.erase(ally.provinces.begin() + 3);  // the ally no longer claims Tollmark
    ally.setTax(3, 2, 6);  // unknown to the player
    marl::testing::writeFile(dir / "XK12T5.K3", turnFileBytes(player));
    marl::testing::writeFile(dir / "XK12T5.K7", turnFileBytes(ally));
    auto doc = std::make_unique<GameDocument>(ui);
    OpenContext context;
    ASSERT_TRUE(openDocument(*doc, (dir / "XK12T5.K3").string(), context, ResultsOptions{}));
    ASSERT_TRUE(mergeTurnFile(*doc, (dir / "XK12T5.K7").string(), context, ResultsOptions{}));
    // The message text is read only when the check fails, and then the list has a first element.
    EXPECT_TRUE(ui.messages.empty()) << ui.messages[0].text;
    EXPECT_EQ(doc->province(4, 6).tax, 9);
    // The block's 8 replaces the player's class 4, while Arden's exact 9 above withstands the
    // block's 2.
    EXPECT_EQ(doc->province(6, 6).tax, 8);
    EXPECT_EQ(doc->province(3, 2).tax, 6);
    // The ally's own province entry still supplies its exact tax, complemented as in the newer
    // format.
    EXPECT_EQ(doc->province(5, 6).tax, ~12);
    EXPECT_EQ(doc->characters[7].name, "Queen Seven");
}

}  // namespace
}  // namespace marl
