// marldesk-cli results XKFILE [--no-discoveries] [--no-treasures] [--no-heroes]: the generated
// results text of a turn, as the application's results pane shows it.
#include <cstdio>

#include "cli/CliDocument.h"
#include "cli/CliSupport.h"
#include "cli/Command.h"

namespace marl::cli {
namespace {

int run(const std::vector<std::string>& args)
{
    ResultsOptions options = profileResultsOptions();
    std::string path;
    for (const std::string& a : args) {
        if (a == "--no-discoveries")
            options.showDiscoveries = false;
        else if (a == "--no-treasures")
            options.showTreasures = false;
        else if (a == "--no-heroes")
            options.showHeroes = false;
        else if (path.empty() && !a.starts_with("--"))
            path = a;
        else {
            std::fprintf(stderr, "usage: marldesk-cli results XKFILE [--no-discoveries] [--no-treasures] [--no-heroes]\n");
            return 2;
        }
    }
    if (path.empty()) {
        std::fprintf(stderr, "usage: marldesk-cli results XKFILE [--no-discoveries] [--no-treasures] [--no-heroes]\n");
        return 2;
    }
    StderrUserInterface ui;
    std::unique_ptr<CMarlDoc> doc = openDocument(path, ui, options);
    if (!doc)
        return 1;
    for (const std::string& line : doc->resultsText)
        printLine(line);
    return 0;
}

const CommandRegistration registration("results", "XKFILE [--no-discoveries] [--no-treasures] [--no-heroes]", run);

}  // namespace
}  // namespace marl::cli
