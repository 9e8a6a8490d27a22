/*
 * Prepares a finished check for display: numbers for the summary line, and a second copy of the
 * report with the unspecified-action lines filtered out. The numbers come from the problem
 * records, while the filter works on the text alone and knows its parts by their opening words.
 * The heading constants must therefore match the report's wording exactly, blanks included.
 * checkReportPages runs both and pairs each text with its summary.
 */
#include "core/orders/CheckReport.h"

#include <algorithm>
#include <map>
#include <set>
#include <vector>

#include "core/model/GameDocument.h"
#include "core/orders/MoveAnalysis.h"
#include "core/support/Format.h"

namespace marl {

namespace {

constexpr std::string_view kCharacterHeading = "Analysis for ";
constexpr std::string_view kPhaseHeading = "  Possible Problem in Phase ";
constexpr std::string_view kNoPlan = "  Character has no plan!";
constexpr std::string_view kProblemIndent = "    ";

// Both views point into the report passed to splitLines, so that text must outlive the lines. Text
// and end together give back the exact bytes.
struct Line {
    std::string_view text;  // without its line end
    std::string_view end;   // "\r\n", "\n" or nothing (the last line)
};

std::vector<Line> splitLines(std::string_view s)
{
    std::vector<Line> lines;
    size_t pos = 0;
    while (pos < s.size()) {
        size_t nl = s.find('\n', pos);
        if (nl == std::string_view::npos) {
            lines.push_back({s.substr(pos), {}});
            break;
        }
        // A carriage return before the line feed goes to the end part: "a\r\nb" gives "a" with
        // "\r\n", then "b" with nothing.
        size_t textEnd = nl > pos && s[nl - 1] == '\r' ? nl - 1 : nl;
        lines.push_back({s.substr(pos, textEnd - pos), s.substr(textEnd, nl + 1 - textEnd)});
        pos = nl + 1;
    }
    return lines;
}

bool isProblem(std::string_view line) { return line.starts_with(kProblemIndent) || line == kNoPlan; }

// The blank line that the report writes before each character's heading belongs to the heading.
bool opensCharacter(const std::vector<Line>& lines, size_t i)
{
    return lines[i].text.empty() && i + 1 < lines.size() && lines[i + 1].text.starts_with(kCharacterHeading);
}

const char* plural(int n) { return n == 1 ? "" : "s"; }

}  // namespace

CheckReportCounts countCheckProblems(const GameDocument& doc, const AnalysisRun& run)
{
    CheckReportCounts counts;
    std::set<int> characters;
    // Per character, the phases of its own plan that have no order.
    std::map<int, std::set<int>> emptyPhases;
    for (const AnalysisProblem& p : run.problemList) {
        ++counts.problems;
        // A negative character number marks the treasury warning, which counts as a problem but
        // belongs to no character.
        if (p.character < 0) {
            counts.treasury = true;
            continue;
        }
        characters.insert(p.character);
        if (!p.unspecifiedAction)
            continue;
        ++counts.unspecified;
        // Comparing addresses keeps out nested plans, whose empty phases say nothing about the
        // character's own orders. The set counts a phase once even if it is recorded twice.
        if (doc.validCharacter(p.character) && p.plan == &doc.orderTable[p.character])
            emptyPhases[p.character].insert(p.phase);
    }
    counts.characters = static_cast<int>(characters.size());
    for (const auto& [c, phases] : emptyPhases) {
        const PhasePlan& plan = doc.orderTable[c];
        int first = std::max<int>(plan.firstPhase, 0);
        int last = std::min<int>(plan.lastPhase, kPhaseCount - 1);
        // A plan for phases 2..4 needs three empty phases to count. An uninitialised plan gives a
        // length of 0, which no set here can equal, since each holds at least one phase.
        if (static_cast<int>(phases.size()) == last - first + 1)
            ++counts.charactersWithoutOrders;
    }
    return counts;
}

// Works in one pass with delayed headings. If phase 1 has only an unspecified action and phase 2 a
// real problem, the phase 2 heading replaces the waiting one, and the problem then writes the
// character heading, the phase 2 heading and itself.
std::string hideUnspecifiedActions(std::string_view report)
{
    std::vector<Line> lines = splitLines(report);
    std::string out;
    out.reserve(report.size());
    // Headings wait until something is shown under them.
    std::vector<const Line*> pending;
    bool inCharacter = false;
    auto put = [&](const Line& l) {
        out += l.text;
        out += l.end;
    };
    for (size_t i = 0; i < lines.size(); ++i) {
        const Line& l = lines[i];
        if (opensCharacter(lines, i)) {
            // The pointers stay valid because lines does not change after the split.
            pending = {&l, &lines[i + 1]};
            inCharacter = true;
            ++i;
            continue;
        }
        if (l.text.starts_with(kCharacterHeading)) {
            pending = {&l};
            inCharacter = true;
            continue;
        }
        if (inCharacter && l.text.starts_with(kPhaseHeading)) {
            // A phase heading replaces one still waiting from a phase that showed nothing.
            if (!pending.empty() && pending.back()->text.starts_with(kPhaseHeading))
                pending.pop_back();
            pending.push_back(&l);
            continue;
        }
        // Must come before the isProblem test, since this line has the problem indent too and
        // would bring out its headings.
        if (inCharacter && l.text == kUnspecifiedActionLine)
            continue;
        if (inCharacter && isProblem(l.text)) {
            for (const Line* p : pending)
                put(*p);
            // Once written, the character heading is not waiting any more, so a later phase of the
            // same character adds only its own heading.
            pending.clear();
            put(l);
            continue;
        }
        // Anything else ends the characters' part; headings with nothing under them go.
        pending.clear();
        inCharacter = false;
        put(l);
    }
    return out;
}

std::string checkReportSummary(const CheckReportCounts& c, bool hiding)
{
    if (c.problems == 0)
        return "No possible problems found";
    // The treasury warning is taken as one record. With it among 12 problems and 4 characters, the
    // text reads "12 possible problems found in 4 characters and the treasury".
    int inCharacters = c.problems - (c.treasury ? 1 : 0);
    std::string s;
    if (inCharacters > 0)
        s = format("%d possible problem%s found in %d character%s", c.problems, plural(c.problems), c.characters,
                   plural(c.characters));
    else
        s = "1 possible problem found";
    if (c.treasury)
        s += inCharacters > 0 ? " and the treasury" : " in the treasury";
    if (hiding && c.unspecified > 0)
        appendFormat(s, " - %d unspecified action%s hidden (%d character%s without orders)", c.unspecified,
                     plural(c.unspecified), c.charactersWithoutOrders, plural(c.charactersWithoutOrders));
    return s;
}

CheckReportPages checkReportPages(const GameDocument& doc, const AnalysisRun& run)
{
    CheckReportCounts counts = countCheckProblems(doc, run);
    CheckReportPages pages;
    pages.full = run.text;
    pages.hidden = hideUnspecifiedActions(run.text);
    pages.summary = checkReportSummary(counts, false);
    pages.hiddenSummary = checkReportSummary(counts, true);
    return pages;
}

}  // namespace marl
