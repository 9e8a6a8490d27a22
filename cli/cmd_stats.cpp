// marldesk-cli stats XKFILE [--csv|--json]: the kingdoms' figures turn by turn over the turns of
// the game in the folder, as the Kingdom Statistics window charts them.
#include <cstdio>

#include "cli/CliSupport.h"
#include "cli/Command.h"
#include "cli/DumpJson.h"
#include "cli/JsonReports.h"
#include "core/analysis/TurnHistory.h"
#include "core/document/HeadlessOpen.h"
#include "core/model/OpenContext.h"
#include "core/support/Format.h"
#include "core/support/Text.h"

namespace marl::cli {
namespace {


// Builds one object per turn, each with an entry for every kingdom in kingdomsKnown, so the
// kingdoms arrays of all turns have the same length and order. kingdomNames must reach every known
// index, since at() throws out_of_range otherwise.
nlohmann::json statsJson(const TurnHistory& h)
{
    using nlohmann::json;
    json turns = json::array();
    for (const TurnFigures& f : h.figures()) {
        json kingdoms = json::array();
        for (int k : h.kingdomsKnown()) {
            // The bounds test covers a turn whose kingdoms vector is too short for k: with k = 7
            // and five entries, a default KingdomFigures stands in instead of a read past the end.
            KingdomFigures v = static_cast<size_t>(k) < f.kingdoms.size() ? f.kingdoms[static_cast<size_t>(k)] : KingdomFigures{};
            kingdoms.push_back({{"kingdom", k},
                                {"name", gameText(h.kingdomNames().at(static_cast<size_t>(k)))},
                                {"provinces", v.provinces},
                                {"tax", v.tax},
                                {"armies", v.armies},
                                {"strength", v.strength},
                                {"characters", v.characters}});
        }
        // A missing treasury or revenue becomes null, which keeps it apart from a real 0.
        turns.push_back({{"turn", f.turn},
                         {"treasury", f.treasury ? json(*f.treasury) : json(nullptr)},
                         {"revenues", f.revenues ? json(*f.revenues) : json(nullptr)},
                         {"kingdoms", kingdoms}});
    }
    json problems = json::array();
    for (const std::string& p : h.problems())
        problems.push_back(gameText(p));
    return {{"turns", turns}, {"problems", problems}};
}

int run(const std::vector<std::string>& args)
{
    std::string path;
    bool json = false, csv = false;
    // Each flag is accepted only while the other is unset, so the conflict shows in either order:
    // for --csv --json, the second flag fails the first two tests and reaches the third. Repeating
    // one flag is harmless.
    for (const std::string& a : args) {
        if (a == "--json" && !csv)
            json = true;
        else if (a == "--csv" && !json)
            csv = true;
        else if ((a == "--json" && csv) || (a == "--csv" && json))
            return usageError("stats", "--csv and --json together");
        else if (path.empty() && !isOption(a))
            path = a;
        else
            return usageError("stats", unexpected(a));
    }
    if (path.empty())
        return usageError("stats", "missing XKFILE");
    StderrUserInterface ui;
    std::unique_ptr<GameDocument> doc = openHeadlessWithDefaults(path, ui);
    if (!doc)
        return 1;
    OpenContext context;
    TurnHistory history = TurnHistory::build(*doc, context);
    // JSON output returns before the problem lines are printed, because statsJson puts them in the
    // document itself.
    if (json)
        return printJson(statsJson(history)) ? 0 : 1;
    for (const std::string& p : history.problems())
        printLine(p);
    if (csv) {
        std::string table = cp1252ToUtf8(statisticsCsv(history, false));
        std::fwrite(table.data(), 1, table.size(), stdout);
        // The flush pushes out buffered bytes here, so that a failure to write them reaches the
        // exit status.
        return std::fflush(stdout) == 0 ? 0 : 1;
    }
    // The widths match those of the row format below and have to change with them. They are
    // minimums: a name text over 16 characters moves the rest of its row to the right.
    printLine(format("%-5s %-16s %9s %6s %6s %8s %10s", "Turn", "Kingdom", "Provinces", "Tax", "Armies", "Strength",
                     "Characters"));
    for (const TurnFigures& f : history.figures()) {
        for (int k : history.kingdomsKnown()) {
            KingdomFigures v = static_cast<size_t>(k) < f.kingdoms.size() ? f.kingdoms[static_cast<size_t>(k)] : KingdomFigures{};
            std::string name = format("#%d %s", k, history.kingdomNames().at(static_cast<size_t>(k)).c_str());
            printLine(format("%-5d %-16s %9d %6d %6d %8d %10d", f.turn, name.c_str(), v.provinces, v.tax, v.armies,
                             v.strength, v.characters));
        }
        // The (own) line appears only for a turn with a known treasury; unknown revenues print as
        // 0 here, where the JSON gives null.
        if (f.treasury)
            printLine(format("%-5d %-16s treasury %d, expected revenues %d", f.turn, "(own)", *f.treasury,
                             f.revenues.value_or(0)));
    }
    return 0;
}

const CommandRegistration registration("stats", "XKFILE [--csv|--json]", run);

}  // namespace
}  // namespace marl::cli
