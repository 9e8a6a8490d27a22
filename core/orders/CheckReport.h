#pragma once
// The check report window's side of the full check of the orders: how many problems it found in
// how many characters, counted from the check's problem records, and the report without the
// phases that simply have no order yet.  The report text itself is never changed; the shorter
// one is a copy.
#include <string>
#include <string_view>

#include "core/support/UserInterface.h"

namespace marl {

class GameDocument;
struct AnalysisRun;

inline constexpr std::string_view kUnspecifiedActionLine = "    Character has an unspecified action";

struct CheckReportCounts {
    int problems = 0;                // every problem, the treasury warning included
    int characters = 0;              // characters with at least one problem
    int unspecified = 0;             // phases without an order ("Character has an unspecified action")
    int charactersWithoutOrders = 0; // characters none of whose own plan's phases has an order
    bool treasury = false;           // the treasury warning was given
};
// From the records of a full check (fullMoveAnalysis) of `doc`'s orders.
CheckReportCounts countCheckProblems(const GameDocument& doc, const AnalysisRun& run);

// The report without the unspecified-action lines, and without the phase headings and character
// headings left with nothing under them.  Everything else stays as it is, line ends included.
std::string hideUnspecifiedActions(std::string_view report);

// The line shown above the report: "12 possible problems found in 4 characters", with
// " - 30 unspecified actions hidden" when `hiding`.
std::string checkReportSummary(const CheckReportCounts& counts, bool hiding);

// What the check report window shows of a full check: both texts and their summary lines.
CheckReportPages checkReportPages(const GameDocument& doc, const AnalysisRun& run);

}  // namespace marl
