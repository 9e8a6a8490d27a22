// marldesk-cli analysis and find on the bundled sample game, run as a separate process.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/wait.h>

#include "tests/cli/CliRun.h"
#include "tests/support/TempDir.h"

namespace marl {
namespace {

using marl::testing::CliRun;
using marl::testing::quoted;
using marl::testing::runCli;

using marl::testing::TempDir;



// Runs the analysis and find commands on the sample turn and compares their exit status and
// printed text with fixed expectations. Each test skips itself when the sample is not on disk,
// then hands runCli its own TempDir, which receives the captured output. The sample path is put in
// shell quotes here, so it can be joined straight into a command line.
std::string sampleTurn() { return std::string("'") + MARLDESK_SAMPLE_TURN + "'"; }

TEST(CliAnalysis, BatchAnalysisOfTheSampleGameUsesTheEarlierTurnsAndTheOtherKingsReports)
{
    if (!std::filesystem::exists(MARLDESK_SAMPLE_TURN))
        GTEST_SKIP() << "no sample game in this build";
    TempDir dir;
    CliRun single = runCli(dir, "analysis " + sampleTurn());
    CliRun batch = runCli(dir, "analysis " + sampleTurn() + " --batch");
    ASSERT_EQ(single.status, 0) << single.err;
    ASSERT_EQ(batch.status, 0) << batch.err;
    EXPECT_TRUE(batch.out.starts_with("ANALYSIS OF RECENT HERO MOVEMENTS FOR ALL KINGDOMS\n\nAnalysis for Kingdom of Aldermoor (0)\n"));
    EXPECT_EQ(batch.out.find("Analysis for Kingdom of Dunmere"), std::string::npos);  // the player's own
    // Aurek Vance stands in no turn file; only the reports of earlier turns tell of him.
    EXPECT_EQ(single.out.find("Aurek Vance"), std::string::npos);
    EXPECT_NE(batch.out.find("  Aurek Vance (40) : Last seen at "), std::string::npos) << batch.out;
}

TEST(CliFind, SearchesTheResultsTextsOfTheSampleGame)
{
    if (!std::filesystem::exists(MARLDESK_SAMPLE_TURN))
        GTEST_SKIP() << "no sample game in this build";
    TempDir dir;
    // The inner quotes make the shell pass the three words as one search string.
    CliRun own = runCli(dir, "find " + sampleTurn() + " --own-only --years 1 'Vesna the Red'");
    ASSERT_EQ(own.status, 0) << own.err;
    EXPECT_TRUE(own.out.starts_with("SEARCH RESULTS\n\nMATCHING LINES IN RESULTS FOR TURN 4 KING #3\n")) << own.out;
    EXPECT_NE(own.out.find("\n>   Spies:  In spring, Vesna the Red was seen riding hard towards"), std::string::npos);
    EXPECT_EQ(own.out.find("KING #1"), std::string::npos);
    // The "--" ends the options, so "--nowhere--" is searched for as text instead of being refused
    // as an option.
    CliRun none = runCli(dir, "find " + sampleTurn() + " -- --nowhere--");
    EXPECT_EQ(none.out, "SEARCH RESULTS\n\nNO MATCHING LINES FOUND\n");
    // Status 2 stands for wrong arguments: no file, no search string, 51 years, six search
    // strings, an option that analysis does not take.
    for (const char* bad : {"find", "find XK12T5.K3", "find XK12T5.K3 --years 51 x", "find XK12T5.K3 a b c d e f",
                            "analysis", "analysis XK12T5.K3 --merge"})
        EXPECT_EQ(runCli(dir, bad).status, 2) << bad;
}

}  // namespace
}  // namespace marl
