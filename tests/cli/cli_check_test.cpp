// marldesk-cli check: the report of Check For Action Errors for a turn on disk.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/wait.h>

#include "tests/support/TempDir.h"
#include "tests/support/TurnFileWriter.h"

namespace marl {
namespace {

using marl::testing::readFile;
using marl::testing::TempDir;

// Writes a small turn file and a results text into a temporary folder, runs check on them, and
// compares the report first as exact text and then as JSON. Both tests use the same written turn,
// so a change to its orders or money figures must be carried into both expectations. The helper
// here returns the exit status, or -1 when the process did not exit normally, and hands stdout
// back through the caller's string; stderr stays in stderr.txt for the failure messages.
int runCli(const TempDir& dir, const std::string& arguments, std::string* out)
{
    auto outPath = dir / "stdout.txt";
    std::string command = std::string("'") + MARLDESK_CLI + "' " + arguments + " >'" + outPath.string() + "' 2>'" +
                          (dir / "stderr.txt").string() + "'";
    int raw = std::system(command.c_str());
    *out = readFile(outPath);
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

// Kingdom 3, turn 5: the king explores in phase 1 and has nothing ordered after it; the results
// text of turn 4 gives the treasury figures.
void writeTurn(const TempDir& dir)
{
    marl::testing::TurnFileDescription desc;
    desc.kingNumber = 3;
    desc.turn = 5;
    // The names are looked up by character number: entry 3 is why the report says "Aldric (#3)".
    desc.characterNames = {"K0", "K1", "K2", "Aldric"};
    marl::testing::CharacterRecord king{.number = 3, .kingdom = 3, .x = 4, .y = 5};
    // One action for each phase. The 19s in phases 2 to 4 are what the report calls unspecified
    // actions, and the 0 in phase 5 is the move order.
    king.actions = {1, 19, 19, 19, 0};
    // A target packs a province as x * 30 + y. Here 4 * 30 + 5 = 125 is the king's own position
    // (4, 5), so the move of phase 5 leads nowhere and is reported.
    king.targets = {4 * 30 + 5, 0, 0, 0, 4 * 30 + 5};
    king.lastPhase = 4;
    king.skills.fill(1);
    desc.characters.push_back(king);
    desc.statuses = std::vector<uint8_t>(251, 7);
    desc.statuses[3] = 4;
    desc.provinces.push_back({.x = 4, .y = 5, .name = "Arden", .terrain = 0, .owner = 3});
    std::vector<uint8_t> bytes = marl::testing::writeTurnFile(desc);
    // Building the string from iterators keeps the zero bytes of the binary file, which a C string
    // would end at.
    marl::testing::writeFile(dir / "XK12T5.K3", std::string(bytes.begin(), bytes.end()));
    // These figures make the forecast negative, 500 + 120 - 700 = -80, and so bring out the
    // treasury warning at the end of the report.
    marl::testing::writeFile(dir / "SE12T4.K3",
                             "  Gold in treasury:  500\r\n  Expected Revenues:  120\r\n  Expected Expenses:  700\r\n");
}

TEST(CliCheck, PrintsTheReportOfTheMessageWindow)
{
    TempDir dir;
    writeTurn(dir);
    std::string out;
    ASSERT_EQ(runCli(dir, "check '" + (dir / "XK12T5.K3").string() + "'", &out), 0) << readFile(dir / "stderr.txt");
    EXPECT_EQ(out,
              "\n"
              "Analysis for Aldric (#3)\n"
              "  Possible Problem in Phase 2\n"
              "    Character has an unspecified action\n"
              "  Possible Problem in Phase 3\n"
              "    Character has an unspecified action\n"
              "  Possible Problem in Phase 4\n"
              "    Character has an unspecified action\n"
              "  Possible Problem in Phase 5\n"
              "    Move order stays in same province\n"
              "\n"
              "BASIC FISCAL ANALYSIS:  (only simplest factors considered!)\n"
              "  Treasury (500) + Expected Revenues (120) - Expected Expenses (700) = Available (-80)\n"
              "  Available (-80) + Savings from Cuts (0) - Signing Bonuses (0) - New Maintenance (0) = (-80)\n"
              "  Bonus from Sage Discoveries (0% = 0g)\n"
              "  Expected Treasury After This Turn: -80g\n"
              "Treasury looks like it could be in trouble, I hope you're looting some monsters this turn.\n");

    // No such turn was written to the folder: a file that cannot be opened gives status 1.
    ASSERT_EQ(runCli(dir, "check '" + (dir / "XK99T5.K3").string() + "'", &out), 1);
}

TEST(CliCheck, JsonListsTheSameProblemsAndTheForecast)
{
    TempDir dir;
    writeTurn(dir);
    std::string out;
    ASSERT_EQ(runCli(dir, "check --json '" + (dir / "XK12T5.K3").string() + "'", &out), 0) << readFile(dir / "stderr.txt");
    nlohmann::json expected = nlohmann::json::parse(R"({
        "problems": [
            {"character": 3, "phase": 2, "text": "Character has an unspecified action"},
            {"character": 3, "phase": 3, "text": "Character has an unspecified action"},
            {"character": 3, "phase": 4, "text": "Character has an unspecified action"},
            {"character": 3, "phase": 5, "text": "Move order stays in same province"},
            {"character": null, "phase": null,
             "text": "Treasury looks like it could be in trouble, I hope you're looting some monsters this turn."}],
        "fiscal": {"treasury": 500, "revenues": 120, "expenses": 700, "available": -80, "savings": 0,
                   "signingBonuses": 0, "maintenance": 0, "result": -80, "sagePercent": 0, "sageBonus": 0,
                   "expectedTreasury": -80},
        "treasuryWarning": true})");
    // Parsed values are compared, so spacing and key order do not matter, but the order of the
    // problems does.
    EXPECT_EQ(nlohmann::json::parse(out), expected) << out;
}

}  // namespace
}  // namespace marl
