// The check report window's side of the check: its counts from the check's problem records, and
// the report without the phases that have no order yet.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/model/GameDocument.h"
#include "core/orders/CheckReport.h"
#include "core/orders/MoveAnalysis.h"
#include "core/support/UserInterface.h"

using namespace marl;

namespace {

const std::string kFiscal =
    "\r\nBASIC FISCAL ANALYSIS:  (only simplest factors considered!)\r\n"
    "  Expected Treasury After This Turn: -6g\r\n";
const std::string kTreasury =
    "Treasury looks like it could be in trouble, I hope you're looting some monsters this turn.";

Order order(int action, int target = 0)
{
    Order o = emptyOrder();
    o.action = static_cast<int8_t>(action);
    o.target = static_cast<int16_t>(target);
    return o;
}

// Kingdom 3's characters: Aldric without a single order, Dunmere exploring in phase 1 only,
// Tobin Reed with orders in phases 1-4 (the fourth a Hire of Gwyn with a plan of one empty
// phase), Brann with an empty plan of phases 2-3, and Hale without a plan.
struct Kingdom {
    RecordingUserInterface ui;
    std::unique_ptr<GameDocument> doc = std::make_unique<GameDocument>(ui);
    Kingdom()
    {
        doc->formatVersion = 5;
        doc->setCapacityLimits();
        doc->kingdomCount = 12;
        doc->characterCount = 100;
        doc->kingNumber = 3;
        doc->xLast = 29;
        doc->yLast = 14;
        doc->treasuryGold = 1000;
        const std::pair<int, const char*> own[] = {{3, "Aldric"}, {40, "Dunmere"}, {41, "Tobin Reed"}, {42, "Brann"}, {43, "Hale"}};
        for (auto [c, name] : own) {
            doc->characters[c].name = name;
            doc->characters[c].kingdom = 3;
            doc->characters[c].x = 4;
            doc->characters[c].y = 5;
            doc->ownCharacters.push_back(static_cast<uint8_t>(c));
            PhasePlan& p = doc->orderTable[c];
            p.firstPhase = 0;
            p.lastPhase = 4;
            for (Order& o : p.orders)
                o = emptyOrder();
        }
        doc->characters[61].name = "Gwyn";
        doc->orderTable[40].orders[0] = order(ACTION_EXPLORE, 4 * 30 + 5);
        for (int phase = 0; phase < 3; ++phase)
            doc->orderTable[41].orders[phase] = order(ACTION_EXPLORE, 4 * 30 + 5);
        Order hire = order(ACTION_HIRE, 61);
        hire.nestedPlan = std::make_unique<PhasePlan>();
        hire.nestedPlan->firstPhase = 4;
        hire.nestedPlan->lastPhase = 4;
        for (Order& o : hire.nestedPlan->orders)
            o = emptyOrder();
        doc->orderTable[41].orders[3] = std::move(hire);
        doc->orderTable[42].firstPhase = 1;
        doc->orderTable[42].lastPhase = 2;
        doc->orderTable[43].firstPhase = -1;
    }
};

TEST(CheckReport, CountsFromTheChecksRecords)
{
    Kingdom k;
    AnalysisRun run = fullMoveAnalysis(*k.doc);
    CheckReportCounts c = countCheckProblems(*k.doc, run);
    // Aldric 5, Dunmere 4, Tobin Reed 1 and Gwyn's nested phase 1, Brann 2; Hale has no plan.
    EXPECT_EQ(c.unspecified, 13);
    EXPECT_EQ(c.problems, 14);
    EXPECT_EQ(c.characters, 6);
    // Only Aldric and Brann are without orders: Dunmere and Tobin Reed have some, Gwyn's plan
    // is one nested under Tobin Reed's, Hale has no plan to fill.
    EXPECT_EQ(c.charactersWithoutOrders, 2);
    EXPECT_FALSE(c.treasury);
    EXPECT_EQ(checkReportSummary(c, true),
              "14 possible problems found in 6 characters - 13 unspecified actions hidden (2 characters without orders)");

    // The treasury warning counts as a problem of no character.
    k.doc->treasuryGold = -5000;
    run = fullMoveAnalysis(*k.doc);
    c = countCheckProblems(*k.doc, run);
    EXPECT_TRUE(c.treasury);
    EXPECT_EQ(c.problems, 15);
    EXPECT_EQ(c.characters, 6);

    // What the window gets: both texts and the line above each.
    CheckReportPages pages = checkReportPages(*k.doc, run);
    EXPECT_EQ(pages.full, run.text);
    EXPECT_EQ(pages.hidden, hideUnspecifiedActions(run.text));
    EXPECT_EQ(pages.summary, "15 possible problems found in 6 characters and the treasury");
    EXPECT_EQ(pages.hiddenSummary, "15 possible problems found in 6 characters and the treasury - 13 unspecified "
                                   "actions hidden (2 characters without orders)");
}

TEST(CheckReport, SummaryLines)
{
    struct Case {
        CheckReportCounts counts;
        const char* summary;
    };
    const Case cases[] = {
        {{}, "No possible problems found"},
        {{1, 0, 0, 0, true}, "1 possible problem found in the treasury"},
        {{1, 1, 0, 0, false}, "1 possible problem found in 1 character"},
        {{7, 3, 4, 1, true}, "7 possible problems found in 3 characters and the treasury - 4 unspecified actions "
                             "hidden (1 character without orders)"},
        {{2, 1, 1, 0, false}, "2 possible problems found in 1 character - 1 unspecified action hidden (0 characters "
                              "without orders)"},
    };
    for (const Case& k : cases)
        EXPECT_EQ(checkReportSummary(k.counts, true), k.summary);
    EXPECT_EQ(checkReportSummary(cases[3].counts, false), "7 possible problems found in 3 characters and the treasury");
}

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
