// marldesk-cli orders and save-moves, run as a separate process on a fixture turn.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <nlohmann/json.hpp>
#include <sys/wait.h>

#include "core/document/OrdersDraft.h"
#include "tests/cli/CliRun.h"
#include "tests/support/TempDir.h"
#include "tests/support/TurnFileWriter.h"

namespace marl {
namespace {

using marl::testing::CliRun;
using marl::testing::quoted;
using marl::testing::runCli;

using marl::testing::readFile;
using marl::testing::TempDir;

// The exit status, and what was printed when `out` is given.
int runStatus(const TempDir& dir, const std::string& arguments, std::string* out = nullptr)
{
    CliRun run = runCli(dir, arguments);
    if (out)
        *out = run.out;
    return run.status;
}


// Kingdom 3, turn 5: the king, who explores his home province in phase 1.
void writeTurn(const TempDir& dir)
{
    marl::testing::TurnFileDescription desc;
    desc.kingNumber = 3;
    desc.turn = 5;
    desc.characterNames = {"K0", "K1", "K2", "Aldric"};
    marl::testing::CharacterRecord king{.number = 3, .kingdom = 3, .x = 4, .y = 5};
    king.actions = {1, 19, 19, 19, 19};
    king.targets = {4 * 30 + 5, 0, 0, 0, 0};
    king.lastPhase = 4;
    king.skills.fill(1);  // a living king: his definition is not read back
    desc.characters.push_back(king);
    desc.statuses = std::vector<uint8_t>(251, 7);
    desc.statuses[3] = 4;
    desc.provinces.push_back({.x = 4, .y = 5, .name = "Arden", .terrain = 0, .owner = 3});
    std::vector<uint8_t> bytes = marl::testing::writeTurnFile(desc);
    marl::testing::writeFile(dir / "xk12t5.k3", std::string(bytes.begin(), bytes.end()));
}

TEST(CliOrders, SaveMovesWritesTheMovesFileAndReadsItBack)
{
    TempDir dir;
    writeTurn(dir);
    std::string out;
    ASSERT_EQ(runStatus(dir, "orders " + quoted(dir / "xk12t5.k3"), &out), 0);
    EXPECT_NE(out.find(" 3__________ (EX)_0506___ "), std::string::npos) << out;

    ASSERT_EQ(runStatus(dir, "save-moves " + quoted(dir / "xk12t5.k3")), 0);
    std::string moves = readFile(dir / "QV12T5.K3");
    EXPECT_NE(moves.find(" Moves for Aldric's Kingdom (QV12T5.K3):\r\n"), std::string::npos);
    EXPECT_NE(moves.find(" AP: 0 0 SP: -1 P0 : 1 125 0 \r\n 255\r\n"), std::string::npos) << moves;

    // The second run reads the saved file and writes it again unchanged.
    ASSERT_EQ(runStatus(dir, "save-moves " + quoted(dir / "xk12t5.k3") + " --out " + quoted(dir / "copy.txt")), 0);
    EXPECT_EQ(readFile(dir / "copy.txt"), moves);
    EXPECT_EQ(runStatus(dir, "save-moves"), 2);
}

// What the player wrote at the very bottom of the moves file survives the next save, and orders
// --json gives it.
TEST(CliOrders, CommentsToTheModeratorSurviveASaveAndAreInTheJson)
{
    TempDir dir;
    writeTurn(dir);
    const std::filesystem::path xk = dir / "xk12t5.k3";
    ASSERT_EQ(runStatus(dir, "save-moves " + quoted(xk)), 0);
    const std::string comment = "Dear GM, please check my new king.\r\n";
    marl::testing::writeFile(dir / "QV12T5.K3", readFile(dir / "QV12T5.K3") + comment);
    CliRun saved = runCli(dir, "save-moves " + quoted(xk));
    ASSERT_EQ(saved.status, 0) << saved.err;
    EXPECT_TRUE(readFile(dir / "QV12T5.K3").ends_with(" 255\r\n\r\n" + comment)) << readFile(dir / "QV12T5.K3");
    std::string json;
    ASSERT_EQ(runStatus(dir, "orders --json " + quoted(xk), &json), 0);
    EXPECT_EQ(nlohmann::json::parse(json)["moderatorComments"], comment);
}

TEST(CliOrders, ADraftOfUnsavedOrdersIsNeverRead)
{
    TempDir dir;
    writeTurn(dir);
    const std::filesystem::path xk = dir / "xk12t5.k3";
    std::string before;
    ASSERT_EQ(runStatus(dir, "orders " + quoted(xk), &before), 0);

    // A newer draft in the state folder in which the king moves instead of exploring.
    ASSERT_EQ(runStatus(dir, "save-moves " + quoted(xk) + " --out " + quoted(dir / "moves.txt")), 0);
    std::string draft = readFile(dir / "moves.txt");
    size_t order = draft.find("P0 : 1 125 0");
    ASSERT_NE(order, std::string::npos) << draft;
    draft.replace(order, 12, "P0 : 0 126 0");
    const std::string state = (dir / "state").string();
    const std::string draftFile = draftPath(xk.string(), state + "/marldesk");
    std::filesystem::create_directories(std::filesystem::path(draftFile).parent_path());
    std::filesystem::permissions(std::filesystem::path(draftFile).parent_path(), std::filesystem::perms::owner_all);
    marl::testing::writeFile(draftFile, draft);

    ::setenv("XDG_STATE_HOME", state.c_str(), 1);
    // The application would offer this draft: it is where it looks, and newer than any moves file.
    EXPECT_TRUE(findNewerDraft(xk.string(), draftDirectory()).has_value());
    std::string after;
    int status = runStatus(dir, "orders " + quoted(xk), &after);
    ::unsetenv("XDG_STATE_HOME");
    EXPECT_EQ(status, 0);
    EXPECT_EQ(after, before);
    EXPECT_TRUE(std::filesystem::exists(draftFile));
}

}  // namespace
}  // namespace marl
