#pragma once
// Reading the check of the entered orders back from its report text, for the report window:
// how many problems it found in how many characters, and the report without the phases that
// simply have no order yet.  The report text itself is never changed; this works on a copy.
#include <string>
#include <string_view>

namespace marl {

inline constexpr std::string_view kUnspecifiedActionLine = "    Character has an unspecified action";

struct CheckReportCounts {
    int problems = 0;                // every problem line, the treasury warning included
    int characters = 0;              // characters with at least one problem
    int unspecified = 0;             // "Character has an unspecified action" lines
    int charactersWithoutOrders = 0; // characters whose every problem is such a line
    bool treasury = false;           // the treasury warning was given
};
CheckReportCounts countCheckReport(std::string_view report);

// The report without the unspecified-action lines, and without the phase headings and character
// headings left with nothing under them.  Everything else stays as it is, line ends included.
std::string hideUnspecifiedActions(std::string_view report);

// The line shown above the report: "12 possible problems found in 4 characters", with
// " - 30 unspecified actions hidden" when `hiding`.
std::string checkReportSummary(const CheckReportCounts& counts, bool hiding);

}  // namespace marl
