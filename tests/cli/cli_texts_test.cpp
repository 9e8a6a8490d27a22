// End-to-end tests of marldesk-cli results and turn-text: the tool run as a separate process on
// files written by the fixture writer, with its own profile file.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <sys/wait.h>

#include "tests/cli/CliRun.h"
#include "tests/support/TempDir.h"
#include "tests/support/TurnFileWriter.h"

namespace marl {
namespace {

using marl::testing::CliRun;
using marl::testing::quoted;
using marl::testing::runCli;

using marl::testing::TempDir;




// Kingdom 3 of game 12, turn 5: the king with a treasure and a sage discovery, a foreign hero.
void writeTurn(const TempDir& dir)
{
    // Writes two files that belong together: the turn file of turn 5 and, beside it, the results
    // text named for turn 4, which turn-text prints.
    marl::testing::TurnFileDescription desc;
    desc.kingNumber = 3;
    desc.turn = 5;
    // The names are indexed by character number, so the fillers up to K11 are there to put Brann
    // at 12.
    desc.characterNames = {"K0", "K1", "K2", "Aldric", "K4", "K5", "K6", "K7", "K8", "K9", "K10", "K11", "Brann"};
    marl::testing::CharacterRecord king;
    king.number = 3;
    king.kingdom = 3;
    king.x = 4;
    king.y = 6;
    desc.characters.push_back(king);
    // Brann is given a place but no character record, so he is listed among the other characters
    // and not as one of the player's own.
    desc.locatedCharacters.push_back({12, 5, 6});
    desc.statuses.assign(251, 7);
    desc.statuses[3] = 2;
    desc.statuses[12] = 2;
    desc.items.push_back({.number = 0, .kind = 50, .charges = 1, .holder = 3, .name = "Crown of Ash"});
    desc.discoveries.push_back({.number = 2, .name = "Pony Express"});
    std::vector<uint8_t> bytes = marl::testing::writeTurnFile(desc);
    marl::testing::writeFile(dir / "XK12T5.K3", std::string(bytes.begin(), bytes.end()));
    marl::testing::writeFile(dir / "SE12T4.K3", "Kingdom of Aldric (#3)\r\n ATTACKING ARMY\r\n   ***  *** 12\r\n");
}

// Matches a whole line, indentation included. The newline put before the output lets the first
// line match as well; a last line without a newline of its own is not found.
bool hasLine(const std::string& out, const std::string& line)
{
    return ("\n" + out).find("\n" + line + "\n") != std::string::npos;
}

// Runs the command with no flags or profile file first, then with flags, then with a profile file
// alone, so that each change in the text has a single cause.
TEST(CliTexts, ResultsFollowTheProfileAndTheFlags)
{
    TempDir dir;
    writeTurn(dir);
    CliRun run = runCli(dir, "results " + quoted(dir / "XK12T5.K3"));
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out.substr(0, 6), "qv12t5");
    EXPECT_NE(run.out.find("\nBrann (12)"), std::string::npos);
    EXPECT_NE(run.out.find("/0   Crown of Ash"), std::string::npos);
    EXPECT_TRUE(hasLine(run.out, "           KINGDOM SUMMARIES"));
    EXPECT_EQ(run.out.back(), '\n');

    // The two flags must remove only their own sections, so the sage discoveries still have to be
    // there.
    run = runCli(dir, "results " + quoted(dir / "XK12T5.K3") + " --no-treasures --no-heroes");
    ASSERT_EQ(run.status, 0);
    EXPECT_EQ(run.out.find("Crown of Ash"), std::string::npos);
    EXPECT_EQ(run.out.find("OTHER CHARACTERS"), std::string::npos);
    EXPECT_NE(run.out.find("SAGE DISCOVERIES"), std::string::npos);

    // The same profile file as the application: Display Sage Discoveries switched off there.
    marl::testing::writeFile(dir / "MARLDESK.INI", "[Display]\r\nShowDiscoveries=0\r\n");
    // No flags this time: the missing discoveries can come only from the profile, and the heroes
    // being back shows that the flags of the previous run were not stored.
    run = runCli(dir, "results " + quoted(dir / "XK12T5.K3"));
    ASSERT_EQ(run.status, 0);
    EXPECT_EQ(run.out.find("SAGE DISCOVERIES"), std::string::npos);
    EXPECT_EQ(run.out.find("Sage Bonus"), std::string::npos);
    EXPECT_NE(run.out.find("OTHER CHARACTERS"), std::string::npos);
}

// The text is not printed as it stands in the file: the first line is indented by seven blanks, a
// motto line appears that the file does not have, and "***" comes out as ":::".
TEST(CliTexts, TurnTextPrintsTheLoadedResultsText)
{
    TempDir dir;
    writeTurn(dir);
    CliRun run = runCli(dir, "turn-text " + quoted(dir / "XK12T5.K3"));
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out.substr(0, run.out.find('\n')), "       Kingdom of Aldric (#3)");
    EXPECT_TRUE(hasLine(run.out, "       Motto for Kingdom of Aldric (#3)"));
    EXPECT_TRUE(hasLine(run.out, "   :::  ::: 12"));
}

TEST(CliTexts, RefusedOrMissingFilesFailWithTheirMessage)
{
    TempDir dir;
    writeTurn(dir);
    // The SE file does exist beside the turn file, so it is refused for its name and not because
    // it is missing.
    CliRun run = runCli(dir, "results " + quoted(dir / "SE12T4.K3"));
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err,
              "Marl: Cannot open the SE file directly\nOpen the XK file first, then choose 'Results Windows' from "
              "the View Menu\n");

    run = runCli(dir, "turn-text " + quoted(dir / "XK12T6.K3"));
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "Marl: Sorry cannot open the file '" + (dir / "XK12T6.K3").string() + "'\n");

    // A missing file argument and an unknown flag are usage errors with status 2, the second even
    // though the turn file itself can be opened.
    EXPECT_EQ(runCli(dir, "results").status, 2);
    EXPECT_EQ(runCli(dir, "results " + quoted(dir / "XK12T5.K3") + " --bogus").status, 2);
}

}  // namespace
}  // namespace marl
