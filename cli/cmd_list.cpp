// marldesk-cli list characters|armies|provinces|heroes XKFILE [--csv|--json]: one of the turn's
// lists (core/analysis/TurnLists.h) as a text table, CSV or JSON.
#include <cstdio>

#include "cli/CliDocument.h"
#include "cli/CliSupport.h"
#include "cli/Command.h"
#include "cli/JsonReports.h"
#include "core/analysis/TurnLists.h"

namespace marl::cli {
namespace {

// Builds one of the turn's lists and writes it as a table, CSV or JSON. runList() settles the
// format and the kind of list from the arguments before it opens the turn; buildTurnList() then
// makes the one TurnList that all three formats are written from. listJson() describes the columns
// first and then gives each row as an object keyed by column.
nlohmann::json listJson(const TurnList& list)
{
    nlohmann::json out;
    out["list"] = std::string(turnListName(list.kind));
    nlohmann::json& columns = out["columns"] = nlohmann::json::array();
    for (const ListColumn& c : list.columns)
        columns.push_back({{"key", c.key}, {"heading", c.heading}, {"numeric", c.numeric}});
    nlohmann::json& rows = out["rows"] = nlohmann::json::array();
    for (const ListRow& row : list.rows) {
        nlohmann::json r = nlohmann::json::object();
        for (size_t i = 0; i < list.columns.size(); ++i) {
            // Cells go by position: a row needs at least as many cells as the list has columns.
            const ListCell& cell = row.cells[i];
            // A numeric column holds a number or null, never the cell's text, so a reader can rely
            // on its type in each row.
            if (list.columns[i].numeric)
                r[list.columns[i].key] = cell.number ? nlohmann::json(*cell.number) : nlohmann::json(nullptr);
            else
                r[list.columns[i].key] = cell.text;
        }
        rows.push_back(std::move(r));
    }
    return out;
}

int runList(std::vector<std::string> args)
{
    bool json = takeJsonFlag(args);
    bool csv = false;
    // The lambda both notes --csv and removes it, so the loop below can refuse whatever option is
    // left, wherever it stood.
    std::erase_if(args, [&](const std::string& a) { return a == "--csv" ? (csv = true) : false; });
    if (csv && json)
        return usageError("list", "--csv and --json together");
    for (const std::string& a : args)
        if (isOption(a))
            return usageError("list", unexpected(a));
    if (args.empty())
        return usageError("list", "missing the list: characters, armies, provinces or heroes");
    std::optional<TurnListKind> kind = turnListKind(args[0]);
    if (!kind)
        return usageError("list", "unknown list '" + args[0] + "': characters, armies, provinces or heroes");
    if (args.size() < 2)
        return usageError("list", "missing XKFILE");
    if (args.size() > 2)
        return usageError("list", unexpected(args[2]));
    StderrUserInterface ui;
    std::unique_ptr<GameDocument> doc = openHeadlessWithDefaults(args[1], ui);
    if (!doc)
        return 1;
    TurnList list = buildTurnList(*doc, *kind);
    if (json)
        return printJson(listJson(list)) ? 0 : 1;
    std::string text = csv ? turnListCsv(list) : turnListText(list);
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fflush(stdout);
    return std::ferror(stdout) ? 1 : 0;
}

// runList() needs its own copy to remove flags from; the lambda makes it from the const arguments.
const CommandRegistration registration("list", "characters|armies|provinces|heroes XKFILE [--csv|--json]    one of the turn's lists",
                                       [](const std::vector<std::string>& args) { return runList(args); });

}  // namespace
}  // namespace marl::cli
