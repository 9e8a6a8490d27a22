// Loading the moderator's results text and parsing it back into the game state.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/formats/TurnText.h"
#include "core/model/GameDocument.h"
#include "core/support/UserInterface.h"
#include "tests/support/TempDir.h"

namespace marl {
namespace {

// Each call fills a new store from bytes in memory, so no text is left over from another case and
// no file is needed.
LineStore load(const std::string& bytes)
{
    LineStore t;
    loadTurnText(t, bytes);
    return t;
}

// With k leading blanks, a formation row has three equal marks at k, three more at k + 5 and a
// blank at k + 8. For k = 3 that takes 12 characters, so the 11 of "   ***  ***" are too few. Once
// a row qualifies, later punctuation changes too: the hyphen of "Elf-kin" becomes a colon, while a
// rejected row keeps its own.
TEST(BattleLineRewrite, Cases)
{
    struct Case {
        const char* line;
        const char* want;
    };
    for (Case c : {
             Case{"   ***  *** 12", "   :::  ::: 12"},
             Case{"   12 Axemen", "   12 Axemen"},                  // not a formation row
             Case{"   ##-  ##* 3 Elf-kin", "   ##-  ##* 3 Elf-kin"},  // the three marks differ
             Case{"   ###  ### 3 Elf-kin", "   :::  ::: 3 Elf:kin"},
             Case{"***  *** 12", "***  *** 12"},                    // must begin with a space
             Case{"   ***  ***", "   ***  ***"},                    // too short: k + 9 characters needed
             Case{"   ***  ***x", "   ***  ***x"},                  // k + 8 must be a space
             Case{"      ", "      "},
             Case{"", ""},
             Case{" \xe9\xe9\xe9  \xe9\xe9\xe9 7", " :::  ::: 7"},  // 8-bit letters are not ASCII letters
         }) {
        EXPECT_EQ(rewriteBattleLine(c.line), c.want) << c.line;
    }
}

TEST(TurnTextLoad, KingdomHeadingsAreDoubledAndLineEndsRemoved)
{
    // Both kinds of line end are mixed here and the last line has none, yet it still counts. Five
    // input lines give six because the heading yields a second line for the motto; both get seven
    // leading blanks.
    LineStore t = load("Results of turn 4\r\nKingdom of Zed (#3)\r\n\r\n  Gold in treasury:   120\nlast");
    ASSERT_EQ(t.size(), 6u);
    EXPECT_EQ(t[0], "Results of turn 4");
    EXPECT_EQ(t[1], "       Kingdom of Zed (#3)");
    EXPECT_EQ(t[2], "       Motto for Kingdom of Zed (#3)");
    EXPECT_EQ(t[3], "");
    EXPECT_EQ(t[4], "  Gold in treasury:   120");
    EXPECT_EQ(t[5], "last");
}

TEST(TurnTextLoad, EmptyFileGivesEmptyText)
{
    EXPECT_TRUE(load("").empty());
    marl::testing::TempDir dir;
    marl::testing::writeFile(dir / "SE12T4.K3", "");
    // The old line shows that loading replaces the store's contents: an empty file is a success
    // with no lines.
    LineStore t{"old"};
    EXPECT_TRUE(loadTurnTextFile(t, (dir / "SE12T4.K3").string()));
    EXPECT_TRUE(t.empty());
    t = {"old"};
    // A file that cannot be opened is told apart only by the return value, since the old text is
    // gone in this case too.
    EXPECT_FALSE(loadTurnTextFile(t, (dir / "missing").string()));
    EXPECT_TRUE(t.empty());
}

TEST(TurnTextLoad, LongLinesArriveInPiecesOf1023)
{
    // 1500 characters give 1023 and then 477. The line end after the second piece closes that
    // piece and adds no empty line.
    LineStore t = load(std::string(1500, 'x') + "\nend\n");
    ASSERT_EQ(t.size(), 3u);
    EXPECT_EQ(t[0].size(), 1023u);
    EXPECT_EQ(t[1].size(), 477u);
    EXPECT_EQ(t[2], "end");
}

TEST(TurnTextLoad, BattleSectionRowsAreRewrittenAndNumberRowsJoined)
{
    // The section runs from the ATTACKING ARMY line to the DEFENDING ARMY line, and the same kind
    // of row stands before, inside and after it to show that only the inner ones change. Nine
    // input lines come back as seven.
    std::string se =
        "   ***  *** 12 before the battle\n"
        "ATTACKING ARMY of Zed\n"
        "   ***  *** 12\n"
        "   12 Axemen\n"
        "   5 Bowmen\n"
        "   +++  +++ 4\n"
        "DEFENDING ARMY of Ur\n"
        "   7 Pikes\n"
        "   ***  *** 9\n";
    LineStore t = load(se);
    std::vector<std::string> want = {
        "   ***  *** 12 before the battle",  // outside a section: unchanged
        "ATTACKING ARMY of Zed",
        "   :::  ::: 12",
        "   12 Axemen   5 Bowmen",  // a number row followed by a number row: joined
        "   :::  ::: 4DEFENDING ARMY of Ur",
        "   7 Pikes",  // after the section: as it stands
        "   ***  *** 9",
    };
    EXPECT_EQ(t, want);
}

TEST(TurnTextLoad, NumberRowFollowedByFormationRowStaysTwoLines)
{
    // The formation row is still rewritten here; only the joining is withheld, because the second
    // line does not start with a number.
    LineStore t = load("ATTACKING ARMY\n   3 Elves\n   ***  *** 12\nDEFENDING ARMY\n");
    std::vector<std::string> want = {"ATTACKING ARMY", "   3 Elves", "   :::  ::: 12", "DEFENDING ARMY"};
    EXPECT_EQ(t, want);
}

TEST(TurnTextLoad, JoinedRowsThatWouldBeTooLongStayTwoLines)
{
    // Each row has 604 characters and fits by itself, but the joined row would have 1208, more
    // than the 1023 a single piece can hold.
    std::string a = "   1" + std::string(600, 'a');
    std::string b = "   2" + std::string(600, 'b');
    LineStore t = load("ATTACKING ARMY\n" + a + "\n" + b + "\n");
    std::vector<std::string> want = {"ATTACKING ARMY", a, b};
    EXPECT_EQ(t, want);
}

class TurnTextParse : public ::testing::Test {
protected:
    // Gives each test a new document with limits set by hand, because the parser checks character
    // numbers against them: with 250 characters, number 250 is already out of range.
    void SetUp() override
    {
        doc = std::make_unique<GameDocument>(ui);
        doc->kingdomCount = 12;
        doc->maxCharacters = 250;
        // The figures start at -1 so that a figure left alone can be told from one that was read
        // as 0.
        doc->treasuryGold = -1;
        doc->expectedRevenues = -1;
        doc->expectedExpenses = -1;
    }

    // An advertisement line: " a " at 43, the race word at 46.
    static std::string advert(const std::string& prefix43, const std::string& fromRace)
    {
        std::string line = prefix43;
        // This pads a short prefix and would cut a longer one, so the race word stays at offset 46
        // whatever the name.
        line.resize(43, ' ');
        line += " a " + fromRace;
        if (line.size() < 60)
            line.resize(60, ' ');
        return line;
    }

    // The document is built with this object, so it is declared first and therefore destroyed
    // last.
    RecordingUserInterface ui;
    std::unique_ptr<GameDocument> doc;
};

TEST_F(TurnTextParse, FiscalFigures)
{
    doc->turnText = {
        "  Gold in treasury:   1234",
        "  Expected Revenues:  -56",
        "  Expected Expenses:  789 gold pieces in all",  // 30 characters or more: not a figure
        "Gold in treasury:     99",                       // must begin with two blanks
    };
    parseTurnText(*doc);
    EXPECT_EQ(doc->treasuryGold, 1234);
    EXPECT_EQ(doc->expectedRevenues, -56);
    EXPECT_EQ(doc->expectedExpenses, -1);

    // A label without a readable number is still a figure line and gives 0, which replaces the -1
    // left by the first parse.
    doc->turnText = {"  Expected Expenses:", "  Expected Expenses: x"};
    parseTurnText(*doc);
    EXPECT_EQ(doc->expectedExpenses, 0);
}

TEST_F(TurnTextParse, HeroAdvertisementSetsRaceSkillAndPay)
{
    const std::string hire = "  (who, we hear, desires to enter thy Majesty's service for ";
    ASSERT_EQ(hire.size(), 60u);  // the price is read from offset 59, its last blank
    // A price line belongs to the hero advertised just before it, so Brann gets 85 and Ilsa, who
    // has none, stays at 0. The fame word becomes the skill's level: "renowned" is 3, and
    // "world-famous" must give 4 although it contains "famous", which is 2.
    doc->turnText = {
        advert("  Rumour has it that Brann (47)", "Dwarf, renowned for Thievery"),
        hire + "85 gold)",
        advert("  Also Ilsa (48)", "Elf world-famous for Archery,"),
        advert("  And Kor (49)", "Orc worshipped for None of note"),
        "  (who, we hear, desires nothing)",
    };
    parseTurnText(*doc);
    const Character& brann = doc->characters[47];
    EXPECT_EQ(brann.race, 2);
    EXPECT_EQ(brann.skills[11], 3);
    EXPECT_EQ(brann.pay, 85);
    const Character& ilsa = doc->characters[48];
    EXPECT_EQ(ilsa.race, 1);
    EXPECT_EQ(ilsa.skills[3], 4);
    EXPECT_EQ(ilsa.pay, 0);
    EXPECT_EQ(doc->characters[49].race, 3);
    EXPECT_EQ(doc->characters[49].skills[15], 6);
}

TEST_F(TurnTextParse, AdvertisementsWithAMissingPartAreIgnored)
{
    // No race word gives 9, so a partly accepted line would show: "Dwarf" would turn it into 2.
    // All parts have to be found before a character is changed.
    doc->characters[47].race = 9;
    doc->turnText = {
        advert("  Brann (47)", "Troll renowned for Thievery"),     // not one of the four races
        advert("  Brann (47)", "Dwarf renown for Thievery"),       // no fame word
        advert("  Brann (47)", "Dwarf renowned for Thieving"),     // no skill name
        advert("  Brann without number", "Dwarf renowned for Thievery"),
        advert("  Brann (250)", "Dwarf renowned for Thievery"),    // not a character number
        advert("  Brann (x47)", "Dwarf renowned for Thievery"),
    };
    parseTurnText(*doc);
    EXPECT_EQ(doc->characters[47].race, 9);
    EXPECT_EQ(doc->characters[47].skills[11], 0);
    // Character 0 is checked as well, because a number that cannot be read could otherwise end up
    // as index 0.
    EXPECT_EQ(doc->characters[0].race, 0);
    EXPECT_EQ(doc->characters[0].skills[11], 0);
}

TEST_F(TurnTextParse, HirePriceAboveAByteIsHeldAt255)
{
    // Stored in a byte without the limit, 900 would wrap to 132.
    doc->turnText = {advert("  Brann (47)", "Human famous for Tactics"),
                     "  (who, we hear, desires to enter thy Majesty's service for 900 gold)"};
    parseTurnText(*doc);
    EXPECT_EQ(doc->characters[47].skills[0], 2);
    EXPECT_EQ(doc->characters[47].pay, 255);
}

TEST_F(TurnTextParse, OwnMottoReplacesLineEight)
{
    doc->kingNumber = 3;
    doc->kingdomHeraldry.resize(12);
    std::string motto = "Honour above all";
    // Only the letters are copied; the motto ends at the zero bytes that resize left behind them.
    std::copy(motto.begin(), motto.end(), doc->kingdomHeraldry[3].begin() + HERALDRY_MOTTO);
    doc->turnText = {"a", "b"};
    placeOwnMotto(*doc);
    ASSERT_EQ(doc->turnText.size(), 9u);
    EXPECT_EQ(doc->turnText[1], "b");
    // The quoted motto is centred as if in 72 columns: 18 characters give (72 - 18) / 2 = 27
    // blanks, and the 63 of the full slot below give 4, rounded down. The two-line text grows to
    // reach index 8.
    EXPECT_EQ(doc->turnText[8], std::string(27, ' ') + "\"Honour above all\"");

    // A motto that fills its whole slot has no terminator inside the record: it stops at the end.
    std::fill(doc->kingdomHeraldry[3].begin() + HERALDRY_MOTTO, doc->kingdomHeraldry[3].end(), 'M');
    placeOwnMotto(*doc);
    EXPECT_EQ(doc->turnText[8], std::string(4, ' ') + "\"" + std::string(61, 'M') + "\"");
    EXPECT_EQ(doc->turnText.size(), 9u);

    // Without heraldry records nothing changes.
    doc->kingdomHeraldry.clear();
    doc->turnText = {"a"};
    placeOwnMotto(*doc);
    EXPECT_EQ(doc->turnText, LineStore{"a"});
}

}  // namespace
}  // namespace marl
