// The check report window's reading of the report: its counts and the report without the
// phases that have no order yet.
#include <gtest/gtest.h>

#include <string>

#include "core/orders/CheckReport.h"

using namespace marl;

namespace {

const std::string kFiscal =
    "\r\nBASIC FISCAL ANALYSIS:  (only simplest factors considered!)\r\n"
    "  Expected Treasury After This Turn: -6g\r\n";
const std::string kTreasury =
    "Treasury looks like it could be in trouble, I hope you're looting some monsters this turn.";

// Aldric has no orders at all, Brann one empty phase beside a real problem, Hired a plan never made.
const std::string kReport =
    "\r\nAnalysis for Aldric (#3)\r\n"
    "  Possible Problem in Phase 1\r\n"
    "    Character has an unspecified action\r\n"
    "  Possible Problem in Phase 2\r\n"
    "    Character has an unspecified action\r\n"
    "\r\nAnalysis for Brann (#40)\r\n"
    "  Possible Problem in Phase 2\r\n"
    "    Character has an unspecified action\r\n"
    "  Possible Problem in Phase 3\r\n"
    "    Moving to non-adjacent province\r\n"
    "    Character has an unspecified action\r\n"
    "\r\nAnalysis for Hired (#60)\r\n"
    "  Character has no plan!\r\n" +
    kFiscal + kTreasury;

TEST(CheckReport, CountsProblemsCharactersAndEmptyPhases)
{
    CheckReportCounts c = countCheckReport(kReport);
    EXPECT_EQ(c.problems, 7);  // five problem lines, no plan, the treasury
    EXPECT_EQ(c.characters, 3);
    EXPECT_EQ(c.unspecified, 4);
    EXPECT_EQ(c.charactersWithoutOrders, 1);
    EXPECT_TRUE(c.treasury);
    EXPECT_EQ(checkReportSummary(c, false), "7 possible problems found in 3 characters and the treasury");
    EXPECT_EQ(checkReportSummary(c, true),
              "7 possible problems found in 3 characters and the treasury - 4 unspecified actions hidden "
              "(1 character without orders)");

    struct Case {
        std::string report;
        const char* summary;
    };
    const Case cases[] = {
        {kFiscal + "\r\nNo errors found.", "No possible problems found"},
        {kFiscal + kTreasury, "1 possible problem found in the treasury"},
        {"\r\nAnalysis for Hired (#60)\r\n  Character has no plan!\r\n" + kFiscal,
         "1 possible problem found in 1 character"},
    };
    for (const Case& k : cases)
        EXPECT_EQ(checkReportSummary(countCheckReport(k.report), true), k.summary) << k.report;
}

TEST(CheckReport, HidingDropsEmptyPhasesAndTheHeadingsLeftEmpty)
{
    EXPECT_EQ(hideUnspecifiedActions(kReport),
              "\r\nAnalysis for Brann (#40)\r\n"
              "  Possible Problem in Phase 3\r\n"
              "    Moving to non-adjacent province\r\n"
              "\r\nAnalysis for Hired (#60)\r\n"
              "  Character has no plan!\r\n" +
                  kFiscal + kTreasury);
    // A report without such lines comes back byte for byte, whatever its line ends.
    const std::string kept[] = {
        kFiscal + "\r\nNo errors found.",
        "\nAnalysis for Brann (#40)\n  Possible Problem in Phase 3\n    Moving to non-adjacent province\n",
        "",
    };
    for (const std::string& r : kept)
        EXPECT_EQ(hideUnspecifiedActions(r), r);
    // An unspecified action outside a character's part is not the check's own line and stays.
    EXPECT_EQ(hideUnspecifiedActions("    Character has an unspecified action\r\n"),
              "    Character has an unspecified action\r\n");
}

}  // namespace
