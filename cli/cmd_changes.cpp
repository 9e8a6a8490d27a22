// marldesk-cli changes XKFILE [--previous XKFILE] [--json]: what changed since the turn before, as
// the Changes Since Last Turn window lists it.
#include <cstdio>
#include <optional>

#include "cli/CliSupport.h"
#include "cli/Command.h"
#include "cli/DumpJson.h"
#include "cli/JsonReports.h"
#include "core/analysis/TurnHistory.h"
#include "core/document/HeadlessOpen.h"
#include "core/formats/FileNames.h"
#include "core/model/OpenContext.h"
#include "core/support/Format.h"

namespace marl::cli {
namespace {


// Compares a turn with an earlier one and prints the differences as text lines or as JSON. run()
// reads the arguments, opens the turn and hands changesSincePrevious() the path given with
// --previous, or an empty one. The answer can be no previous turn, a previous turn without a
// report, or a full report. The text branch tells these apart by testing previous before report,
// while changesJson() puts them all into one object shape.
nlohmann::json provinceId(int x, int y)
{
    // Coordinates outside the map become null, so a change tied to no province still has its
    // "province" and "from" keys.
    if (!GameDocument::validProvince(x, y))
        return nullptr;
    // Coordinates count from 0 and ids from 1, with at least two digits each: x 4, y 11 gives
    // "0512".
    return format("%02d%02d", x + 1, y + 1);
}

// report may be null: then "previous" is null and "changes" an empty list, and problem, when there
// is one, says why. The four keys are there in either case.
nlohmann::json changesJson(const GameDocument& current, const ChangeReport* report, const std::string& problem)
{
    using nlohmann::json;
    json changes = json::array();
    if (report)
        for (const Change& c : report->changes)
            changes.push_back({{"kind", std::string(changeKindName(c.kind))},
                               {"province", provinceId(c.x, c.y)},
                               {"provinceName", gameText(changeGroupHeading(current, c.x, c.y))},
                               {"from", provinceId(c.fromX, c.fromY)},
                               {"subject", c.subject >= 0 ? json(c.subject) : json(nullptr)},
                               {"before", gameText(c.before)},
                               {"after", gameText(c.after)},
                               {"text", gameText(c.text)},
                               {"source", gameText(c.source)}});
    json out = {{"current", {{"turn", current.turn}, {"file", gameText(splitName(current.pathName).fileName)}}},
                {"previous", report ? json{{"turn", report->previousTurn}, {"file", gameText(report->previousFile)}}
                                    : json(nullptr)},
                {"problems", problem.empty() ? json::array() : json::array({gameText(problem)})},
                {"changes", changes}};
    return out;
}

int run(const std::vector<std::string>& args)
{
    std::string path, previousPath;
    bool json = false;
    // A second --previous does not replace the first.
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--json")
            json = true;
        else if (a == "--previous" && i + 1 < args.size() && previousPath.empty())
            previousPath = args[++i];
        else if (a == "--previous" && i + 1 == args.size())
            return usageError("changes", "--previous without its XKFILE");
        else if (path.empty() && !isOption(a))
            path = a;
        else
            return usageError("changes", unexpected(a));
    }
    if (path.empty())
        return usageError("changes", "missing XKFILE");
    StderrUserInterface ui;
    std::unique_ptr<GameDocument> doc = openHeadlessWithDefaults(path, ui);
    if (!doc)
        return 1;
    // A file named by the user that cannot be opened is an error with status 1; finding no
    // previous turn further down is a normal answer with status 0.
    if (!previousPath.empty() && !canOpenForReading(previousPath)) {
        ui.messageBox(format("%s cannot be opened.", previousPath.c_str()), kDefaultCaption, MessageIcon::Exclamation,
                      MessageButtons::Ok);
        return 1;
    }
    OpenContext context;
    ChangesSincePrevious found = changesSincePrevious(*doc, context, previousPath);
    // These refer into found, which has to live as long as they are used.
    const std::optional<GameTurn>& previous = found.previous;
    const std::optional<ChangeReport>& report = found.report;
    const std::string& problem = found.problem;
    if (json)
        return printJson(changesJson(*doc, report ? &*report : nullptr, problem)) ? 0 : 1;
    if (!previous) {
        printLine(format("No previous turn of %s found: nothing to compare.", splitName(doc->pathName).fileName.c_str()));
        return 0;
    }
    if (!report) {
        printLine(problem + ": nothing to compare.");
        return 0;
    }
    for (const std::string& line : changeReportLines(*report, *doc))
        printLine(line);
    return 0;
}

const CommandRegistration registration("changes", "XKFILE [--previous XKFILE] [--json]", run);

}  // namespace
}  // namespace marl::cli
