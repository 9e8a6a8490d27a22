// marldesk-cli set-orders: orders from a script in the JSON that orders --json prints or in the
// line form, checked as Enter Moves checks them, and the round trip through orders --json.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/cli/CliRun.h"
#include "tests/support/TempDir.h"
#include "tests/support/TurnFileWriter.h"

namespace marl {
namespace {

using marl::testing::CliRun;
using marl::testing::quoted;
using marl::testing::readFile;
using marl::testing::runCli;
using marl::testing::TempDir;
namespace fs = std::filesystem;

const fs::path kSampleTurn = MARLDESK_SAMPLE_TURN;

// Works on copies, since the commands put the moves file into the folder of the turn file they are
// given. Both files come from the folder of the sample turn, and copy_file throws if one is
// absent.
fs::path copySample(const TempDir& dir)
{
    for (const char* name : {"XK12T5.K3", "SE12T4.K3"})
        fs::copy_file(kSampleTurn.parent_path() / name, dir / name);
    return dir / "XK12T5.K3";
}

// Kingdom 3, turn 5: the king explores, then moves, in the orders of the turn file itself.
fs::path writeFixture(const TempDir& dir)
{
    marl::testing::TurnFileDescription desc;
    desc.kingNumber = 3;
    desc.turn = 5;
    // The position in this list is the character's number, so Aldric at index 3 is the king
    // described below.
    desc.characterNames = {"K0", "K1", "K2", "Aldric"};
    marl::testing::CharacterRecord king{.number = 3, .kingdom = 3, .x = 4, .y = 5};
    // Five phases: action 1 explores, 0 moves, and 19 fills the three phases without an order.
    king.actions = {1, 0, 19, 19, 19};
    // A target is column * 30 + row. The king stands at column 4, row 5, so he explores 4 * 30 + 5
    // = 125, his own province, and then moves to 126, one row further.
    king.targets = {4 * 30 + 5, 4 * 30 + 6, 0, 0, 0};
    king.lastPhase = 4;
    king.skills.fill(1);
    desc.characters.push_back(king);
    desc.statuses = std::vector<uint8_t>(251, 7);
    desc.statuses[3] = 4;
    desc.provinces.push_back({.x = 4, .y = 5, .name = "Arden", .terrain = 0, .owner = 3});
    std::vector<uint8_t> bytes = marl::testing::writeTurnFile(desc);
    // The name is in lower case on purpose of the check: the tests still look for the moves file
    // as QV12T5.K3, so its name must not follow the case of the turn file's.
    marl::testing::writeFile(dir / "xk12t5.k3", std::string(bytes.begin(), bytes.end()));
    return dir / "xk12t5.k3";
}

// Orders of every kind of list the sample's characters can be given: moves, a special plan with
// a Say text, a recruit, an encounter, a hire (with its nested plan) and a give.
const char* kSampleScript =
    "# Dunmere explores his home, then moves east\n"
    "3 1 1 245 0\n"
    "3 2 0 275 0\n"
    "12 SP 3 4 \"Greetings from Dunmere\" -1\r\n"
    "11 1 3 0 0 1 2 -1\n"
    "\n"
    "13 1 11 10 0 3 4 \"Well met\" -1\n"
    "17 1 5 12 0\n"
    "37 1 14 10 0 3\n";

// orders --json, then set-orders of what it printed: the moves file must not change.
void expectRoundTrip(const TempDir& dir, const fs::path& xk, const fs::path& qv)
{
    // The moves file must exist before the call, as it is the measure for the comparison, which
    // covers every byte. A failed ASSERT leaves only this helper, not the test that called it.
    const std::string before = readFile(qv);
    CliRun json = runCli(dir, "orders " + quoted(xk) + " --json");
    ASSERT_EQ(json.status, 0) << json.err;
    marl::testing::writeFile(dir / "orders.json", json.out);
    CliRun set = runCli(dir, "set-orders " + quoted(xk) + " " + quoted(dir / "orders.json"));
    ASSERT_EQ(set.status, 0) << set.err;
    EXPECT_EQ(readFile(qv), before);
}

TEST(CliSetOrders, LineFormStoresTheOrdersAndTheJsonRoundTripKeepsTheMovesFile)
{
    TempDir dir;
    fs::path xk = copySample(dir);
    // save-moves creates the file that the first round trip compares with. That trip runs before
    // any script, so a fault in the JSON path shows up apart from the line form.
    ASSERT_EQ(runCli(dir, "save-moves " + quoted(xk)).status, 0);
    expectRoundTrip(dir, xk, dir / "QV12T5.K3");

    // A line gives character, phase, action, target and one more number, then whatever list the
    // action takes. The script also holds a comment, a blank line and one line that ends in CR LF,
    // none of which may disturb the orders around them.
    marl::testing::writeFile(dir / "orders.txt", kSampleScript);
    CliRun set = runCli(dir, "set-orders " + quoted(xk) + " " + quoted(dir / "orders.txt"));
    ASSERT_EQ(set.status, 0) << set.err;
    std::string moves = readFile(dir / "QV12T5.K3");
    // Phases count from 1 in the script and from 0 in the file: "3 1 1 245 0" becomes "P0 : 1 245
    // 0". The second number after AP is the last phase in use, so two orders give 1, one gives 0
    // and a character with only a special plan has -1. A Say text loses its quotes and stands on a
    // line of its own, and the hire gains a nested plan that the script didn't spell out.
    for (const char* part : {" 3 -Dunmere\r\n AP: 0 1 SP: -1 P0 : 1 245 0 P1 : 0 275 0 \r\n",
                             " 12 -Tobin Reed\r\n AP: 0 -1 SP: 3 4 \r\n Greetings from Dunmere\r\n \r\n -1 \r\n",
                             " AP: 0 0 SP: -1 P0 : 3 0 0 1 2 -1 \r\n",
                             " AP: 0 0 SP: -1 P0 : 11 10 0 3 4 \r\n Well met\r\n \r\n -1 \r\n",
                             " AP: 0 0 SP: -1 P0 : 5 12 0 AP: 1 0 SP: -1 \r\n",
                             " AP: 0 0 SP: -1 P0 : 14 10 0 3 \r\n"})
        EXPECT_NE(moves.find(part), std::string::npos) << part << "\n" << moves;
    // The same trip as before, but now the JSON has to carry army lists, texts and the nested plan
    // as well.
    expectRoundTrip(dir, xk, dir / "QV12T5.K3");

    // Setting the same orders again changes nothing either.
    ASSERT_EQ(runCli(dir, "set-orders " + quoted(xk) + " " + quoted(dir / "orders.txt")).status, 0);
    EXPECT_EQ(readFile(dir / "QV12T5.K3"), moves);
}

TEST(CliSetOrders, RoundTripOfAFixtureWithOrdersFromItsTurnFile)
{
    TempDir dir;
    fs::path xk = writeFixture(dir);
    ASSERT_EQ(runCli(dir, "save-moves " + quoted(xk)).status, 0);
    // These are the two orders of the fixture with their targets 125 and 126. Without this check
    // the round trip could pass with a file that never held them.
    ASSERT_NE(readFile(dir / "QV12T5.K3").find("P0 : 1 125 0 P1 : 0 126 0"), std::string::npos);
    expectRoundTrip(dir, xk, dir / "QV12T5.K3");
    // The player's comments to the moderator at the bottom of the file stay too.
    marl::testing::writeFile(dir / "QV12T5.K3",
                             readFile(dir / "QV12T5.K3") + "Dear moderator, my king is ill.\r\nThanks.\r\n");
    expectRoundTrip(dir, xk, dir / "QV12T5.K3");
    // The round trip only shows that nothing changed; this shows that the text was there to be
    // kept.
    EXPECT_NE(readFile(dir / "QV12T5.K3").find("my king is ill.\r\nThanks.\r\n"), std::string::npos);

    // Without a moves file the turn file's orders are what set-orders starts from.
    fs::remove(dir / "QV12T5.K3");
    CliRun json = runCli(dir, "orders " + quoted(xk) + " --json");
    marl::testing::writeFile(dir / "orders.json", json.out);
    ASSERT_EQ(runCli(dir, "set-orders " + quoted(xk) + " " + quoted(dir / "orders.json")).status, 0);
    // With the moves file gone, both commands have to find the orders in the turn file and arrive
    // at the same phases again.
    EXPECT_NE(readFile(dir / "QV12T5.K3").find("P0 : 1 125 0 P1 : 0 126 0"), std::string::npos);
}

TEST(CliSetOrders, RefusedOrdersAreListedWithTheirLinesAndNothingIsWritten)
{
    struct Case {
        const char* line;
        const char* reason;
    };
    // One phase of one character each, so that no line stands in another's way.
    const Case cases[] = {
        {"3 1 4 0 0 -1", "You must Recruit/PickUp/Leave/Disband at least one army"},
        {"10 1 2 0 0 -1", "You must specify an encounter plan for Search/Pursue/Encounter actions"},
        {"11 1 9 250 0", "You must enter a valid Action spell for the Cast order"},
        {"12 1 10 0 0", "An invalid item number was specified in the Use order"},
        {"13 1 18 0 0", "action 18 cannot be entered"},
        {"14 6 1 0 0", "the phase must be 1 to 5 or SP, not '6'"},
        {"15 1 1 0 0 7", "there is more on the line than the order"},
        {"16 1 4 0 0", "the order ends before its list entry"},
        {"17 1 x 0 0", "'x' is not a number (action)"},
        {"37 1 1 70000 0", "the target 70000 is not between -32768 and 32767"},
        {"3 3 14 10 0 300", "the extra value 300 is not between 0 and 255"},
        {"99 1 1 0 0", "character 99 is not one of your kingdom's characters"},
        {"0 1 1 0 0", "character 0 is not one of your kingdom's characters"},
        {"12 SP 0", "the order ends before its step's parameter"},
        {"14 SP 4 -1", "a Say step's text must follow it in double quotes"},
        {"13 SP 4 \"no end -1", "a Say step's text has no closing double quote"},
        {"10 2 1 245 0 SP", "there is more on the line than the order"},
    };
    TempDir dir;
    fs::path xk = copySample(dir);
    ASSERT_EQ(runCli(dir, "save-moves " + quoted(xk)).status, 0);
    const std::string before = readFile(dir / "QV12T5.K3");

    std::string script = "3 2 0 275 0\n";  // a good order: stored only if every line passes
    for (const Case& c : cases)
        script += std::string(c.line) + "\n";
    // Gives phase 2 of character 3 a second time with another target. The order itself is as good
    // as the first one, so the repetition is the only reason to refuse it.
    script += "3 2 0 276 0\n";
    marl::testing::writeFile(dir / "bad.txt", script);
    CliRun run = runCli(dir, "set-orders " + quoted(xk) + " " + quoted(dir / "bad.txt"));
    EXPECT_EQ(run.status, 1);
    int line = 2;
    for (const Case& c : cases) {
        // The line break at the end makes the reason match up to its last character, so a longer
        // message would not pass.
        std::string expected = (dir / "bad.txt").string() + ":" + std::to_string(line++) + ": " + c.reason + "\n";
        EXPECT_NE(run.err.find(expected), std::string::npos) << expected << run.err;
    }
    std::string last = (dir / "bad.txt").string() + ":" + std::to_string(line) + ": phase 2 of character 3 is given twice";
    EXPECT_NE(run.err.find(last), std::string::npos) << run.err;
    // The 17 cases and the repeated phase. The good first line isn't counted, yet it isn't stored
    // either, as the unchanged file shows.
    EXPECT_NE(run.err.find("18 orders refused; the moves file was not written"), std::string::npos) << run.err;
    EXPECT_EQ(readFile(dir / "QV12T5.K3"), before);
}

TEST(CliSetOrders, JsonRefusalsNameTheLineOfTheOrder)
{
    TempDir dir;
    fs::path xk = copySample(dir);
    CliRun json = runCli(dir, "orders " + quoted(xk) + " --json");
    ASSERT_EQ(json.status, 0);
    // The king's third phase becomes a Recruit without armies: find the line of that order.
    std::string text = json.out;
    // The search starts at the first list of orders and steps one character past each hit, so the
    // loop ends at the third action 19 in it. That is the third phase as long as the sample gives
    // this character no orders of its own.
    size_t orders = text.find("\"orders\"");
    ASSERT_NE(orders, std::string::npos);
    size_t order = orders;
    for (int i = 0; i < 3; ++i)
        order = text.find("\"action\": 19", order + 1);
    ASSERT_NE(order, std::string::npos);
    // The text \"action\": 19 is 12 characters long. The replacement is shorter but holds no line
    // break, so the line numbers of the JSON stay as they were.
    text.replace(order, 12, "\"action\": 3");
    // An order is reported by the line of its opening brace, not by that of the wrong field. The
    // brace is the nearest one before the action, and its line is one more than the number of line
    // breaks ahead of it.
    size_t objectStart = text.rfind('{', order);
    int orderLine = 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<long>(objectStart), '\n'));
    marl::testing::writeFile(dir / "orders.json", text);
    CliRun run = runCli(dir, "set-orders " + quoted(xk) + " " + quoted(dir / "orders.json"));
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find((dir / "orders.json").string() + ":" + std::to_string(orderLine) +
                           ": You must Recruit/PickUp/Leave/Disband at least one army"),
              std::string::npos)
        << run.err;
    // No save-moves ran in this test, so a moves file here could only come from the refused
    // orders.
    EXPECT_FALSE(fs::exists(dir / "QV12T5.K3"));

    marl::testing::writeFile(dir / "broken.json", "{\"blocks\": [");
    run = runCli(dir, "set-orders " + quoted(xk) + " " + quoted(dir / "broken.json"));
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("is not valid JSON"), std::string::npos);
    marl::testing::writeFile(dir / "typed.json", "{\"blocks\": [{\"character\": 3,\n \"plan\": {\"orders\": [\n"
                                                  "{\"action\": \"Move\"}]}}]}");
    run = runCli(dir, "set-orders " + quoted(xk) + " " + quoted(dir / "typed.json"));
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("typed.json:3: action must be a whole number"), std::string::npos) << run.err;
    // 4294967297 is 2^32 + 1. Cut down to 32 bits it would be 1, a good action, so the range has
    // to be checked before the number is narrowed.
    marl::testing::writeFile(dir / "huge.json", "{\"blocks\": [{\"character\": 3, \"plan\": {\"orders\": [\n"
                                                 "{\"action\": 4294967297}]}}]}");
    run = runCli(dir, "set-orders " + quoted(xk) + " " + quoted(dir / "huge.json"));
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("huge.json:2: action 4294967297 is not between 0 and 21"), std::string::npos) << run.err;
    EXPECT_FALSE(fs::exists(dir / "QV12T5.K3"));

    // Leaving out the script is a mistake in the command line and gives 2; a script that can't be
    // found gives 1.
    EXPECT_EQ(runCli(dir, "set-orders " + quoted(xk)).status, 2);
    EXPECT_EQ(runCli(dir, "set-orders " + quoted(xk) + " " + quoted(dir / "missing.json")).status, 1);
}

}  // namespace
}  // namespace marl
