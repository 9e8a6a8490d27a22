// --json of orders, check, analysis and find on the bundled sample game: the same information as
// the text of the same command.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <nlohmann/json.hpp>

#include "tests/cli/CliRun.h"
#include "tests/support/TempDir.h"

namespace marl {
namespace {

using marl::testing::CliRun;
using marl::testing::runCli;
using marl::testing::TempDir;
using nlohmann::json;

// Runs a command as text and again with --json, and checks that both outputs tell the same. Where
// possible a test rebuilds the text lines from the JSON and compares them with the real text split
// by linesOf, so a missing or wrong field shows up as a differing line. The fixture skips the
// tests when the sample is not on disk and gives each its own folder. Both runs of a pair write to
// the same capture files there, which works because runCli reads them into strings before it
// returns.
std::string sampleTurn() { return std::string("'") + MARLDESK_SAMPLE_TURN + "'"; }

// Splits at line feeds. Empty lines inside the text are kept, but a final line feed adds none:
// "a\n\nb\n" gives "a", "" and "b".
std::vector<std::string> linesOf(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line))
        lines.push_back(line);
    return lines;
}

struct Outputs {
    std::string text;
    json object;
};

// The command with and without --json, both of which must succeed.
Outputs both(const TempDir& dir, const std::string& arguments)
{
    CliRun text = runCli(dir, arguments);
    CliRun structured = runCli(dir, arguments + " --json");
    EXPECT_EQ(text.status, 0) << text.err;
    EXPECT_EQ(structured.status, 0) << structured.err;
    // What goes to stderr must not depend on the output format.
    EXPECT_EQ(structured.err, text.err);
    return {text.out, json::parse(structured.out)};
}

// A skip in SetUp keeps the test body from running, so the tests can take the sample for granted.
class CliJson : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!std::filesystem::exists(MARLDESK_SAMPLE_TURN))
            GTEST_SKIP() << "no sample game in this build";
    }
    TempDir dir;
};

TEST_F(CliJson, OrdersBlocksAreTheSummaryCutByCharacter)
{
    Outputs o = both(dir, "orders " + sampleTurn());
    // The dump command prints JSON without being asked; its orderTable is indexed by character
    // number.
    json dump = json::parse(runCli(dir, "dump " + sampleTurn()).out);
    int nested = 0;
    // Collects the header and then the lines of each block in order. Together they must give back
    // the whole text, so no line may be lost, repeated or moved between the blocks.
    std::vector<std::string> joined;
    for (const json& line : o.object["header"])
        joined.push_back(line.get<std::string>());
    ASSERT_FALSE(o.object["blocks"].empty());
    for (const json& block : o.object["blocks"]) {
        // For character 3 the line must start with " 3_".
        std::string first = block["lines"][0].get<std::string>();
        // A block starts with its character's number.
        EXPECT_TRUE(first.starts_with(" " + std::to_string(block["character"].get<int>()) + "_")) << first;
        for (const json& line : block["lines"])
            joined.push_back(line.get<std::string>());
        // The plan shown is the character's own, as dump has it, unless it is a nested one.
        if (!block["nested"].get<bool>())
            EXPECT_EQ(block["plan"], dump["orderTable"][block["character"].get<int>()]);
        else
            ++nested;
    }
    EXPECT_EQ(joined, linesOf(o.text));
    // At least one block must not be nested, or the comparison with the plan from dump would never
    // have run.
    EXPECT_LT(nested, static_cast<int>(o.object["blocks"].size()));
}

TEST_F(CliJson, CheckListsEveryProblemWithItsCharacterAndPhaseAndTheForecast)
{
    Outputs o = both(dir, "check " + sampleTurn());
    const json& problems = o.object["problems"];
    std::vector<std::string> text = linesOf(o.text);
    int phaseProblems = 0;
    for (const json& p : problems) {
        std::string t = p["text"].get<std::string>();
        // The text report indents its problem lines, so only the end of the line is compared.
        bool inText = std::any_of(text.begin(), text.end(), [&](const std::string& l) { return l.ends_with(t); });
        EXPECT_TRUE(inText) << t;
        // A problem of the whole kingdom, such as the treasury warning, has a null phase and
        // character. It is left out of the count because its text line is not indented.
        if (!p["phase"].is_null()) {
            ++phaseProblems;
            EXPECT_GE(p["phase"].get<int>(), 1);
            EXPECT_LE(p["phase"].get<int>(), 5);
            EXPECT_FALSE(p["character"].is_null());
        }
    }
    // Every problem line of the text ("    TEXT" under "Possible Problem in Phase N") is in the list.
    int problemLines = 0;
    // Exactly four leading spaces mark a problem line; the "Possible Problem in Phase N" lines
    // have two and are not counted.
    for (size_t i = 0; i < text.size(); ++i)
        if (text[i].starts_with("    ") && !text[i].starts_with("     "))
            ++problemLines;
    EXPECT_EQ(problemLines, phaseProblems);
    // The phrase must appear exactly when the list is empty, so this checks both directions.
    EXPECT_EQ(o.text.find("No errors found.") != std::string::npos, problems.empty());
    const json& f = o.object["fiscal"];
    EXPECT_EQ(f["available"], f["treasury"].get<long long>() + f["revenues"].get<long long>() - f["expenses"].get<long long>());
    std::string expected = "Expected Treasury After This Turn: " + std::to_string(f["expectedTreasury"].get<long long>()) + "g";
    EXPECT_NE(o.text.find(expected), std::string::npos) << expected;
    // The warning starts below zero: a forecast of exactly 0 gives false.
    EXPECT_EQ(o.object["treasuryWarning"], f["expectedTreasury"].get<long long>() < 0);
}

TEST_F(CliJson, AnalysisHasASectionPerKingdomAndALinePerCharacter)
{
    for (const char* batch : {"", " --batch"}) {
        Outputs o = both(dir, "analysis " + sampleTurn() + batch);
        EXPECT_EQ(o.object["batch"], std::string(batch) == " --batch");
        std::vector<std::string> expected{"ANALYSIS OF RECENT HERO MOVEMENTS FOR ALL KINGDOMS"};
        for (const json& k : o.object["kingdoms"]) {
            expected.push_back("");
            expected.push_back("Analysis for Kingdom of " + k["name"].get<std::string>() + " (" +
                               std::to_string(k["kingdom"].get<int>()) + ")");
            for (const json& c : k["characters"]) {
                // Rebuilds the character's line, which has three forms: nothing known, a turn
                // without a province, or a province with its turn. The information flag is tested
                // first, since the other fields only matter when it is set.
                std::string head = "  " + c["name"].get<std::string>() + " (" + std::to_string(c["character"].get<int>()) + ") : ";
                if (!c["information"].get<bool>())
                    head += "No Information";
                else if (c["province"].is_null())
                    head += "Last seen on Turn " + std::to_string(c["turn"].get<int>()) + ", position unknown";
                else
                    head += "Last seen at " + c["provinceName"].get<std::string>() + " (" + c["province"].get<std::string>() +
                            ") on Turn " + std::to_string(c["turn"].get<int>());
                expected.push_back(head);
                for (const json& note : c["notes"])
                    expected.push_back("    " + note.get<std::string>());
            }
        }
        EXPECT_EQ(expected, linesOf(o.text)) << batch;
        // Guards against an output with too few kingdoms, for which the rebuilt text could match
        // without proving much.
        EXPECT_GT(o.object["kingdoms"].size(), 1u);
    }
}

TEST_F(CliJson, FindGroupsTheMatchingLinesByFileAndBlock)
{
    Outputs o = both(dir, "find " + sampleTurn() + " --years 5 Tobin the army");
    // The words are not quoted for the shell, so they arrive as three search strings, in the order
    // given.
    EXPECT_EQ(o.object["strings"], json({"Tobin", "the", "army"}));
    EXPECT_EQ(o.object["years"], 5);
    EXPECT_EQ(o.object["allKings"], true);
    std::vector<std::string> expected{"SEARCH RESULTS"};
    for (const json& file : o.object["files"]) {
        expected.push_back("");
        expected.push_back("MATCHING LINES IN RESULTS FOR TURN " + std::to_string(file["turn"].get<int>()) + " KING #" +
                           std::to_string(file["king"].get<int>()));
        bool firstBlock = true;
        for (const json& block : file["blocks"]) {
            // The separator stands only between two blocks of the same file, so the first block of
            // each file has none before it.
            if (!firstBlock)
                expected.push_back("------");
            firstBlock = false;
            for (const json& line : block)
                expected.push_back((line["match"].get<bool>() ? "> " : "  ") + line["text"].get<std::string>());
        }
    }
    // A search stopped at its output limit ends with a blank line and a notice in the text; the
    // JSON has only this flag for it.
    if (o.object["terminated"].get<bool>()) {
        expected.push_back("");
        expected.push_back("SEARCH TERMINATED > 2000 lines of output");
    }
    ASSERT_FALSE(o.object["files"].empty());
    EXPECT_EQ(expected, linesOf(o.text));

    // After "--" even "--json" is a search string.
    CliRun none = runCli(dir, "find " + sampleTurn() + " --json -- --nowhere-- --json");
    ASSERT_EQ(none.status, 0) << none.err;
    json nothing = json::parse(none.out);
    EXPECT_EQ(nothing["strings"], json({"--nowhere--", "--json"}));
    EXPECT_TRUE(nothing["files"].empty());
    EXPECT_EQ(nothing["terminated"], false);
}

TEST_F(CliJson, JsonIsAnOptionOfTheseCommandsOnly)
{
    CliRun info = runCli(dir, "info " + sampleTurn() + " --json");
    EXPECT_EQ(info.status, 2);
    // Here the option is known but the turn file is missing, so the usage line is printed.
    CliRun twice = runCli(dir, "check --json");
    EXPECT_EQ(twice.status, 2);
    EXPECT_NE(twice.err.find("usage: marldesk-cli check XKFILE [--json]"), std::string::npos);
}

}  // namespace
}  // namespace marl
