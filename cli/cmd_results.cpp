// marldesk-cli results XKFILE [--no-discoveries] [--no-treasures] [--no-heroes] [--merge FILE...]:
// the generated results text of a turn, as the application's results pane shows it; with --merge,
// after merging the allies' turn files given, in order, as the Merge command does.
#include <cstdio>

#include "core/model/OpenContext.h"

#include "cli/CliDocument.h"
#include "cli/CliSupport.h"
#include "cli/Command.h"
#include "core/document/DocumentLifecycle.h"

namespace marl::cli {
namespace {

int run(const std::vector<std::string>& args)
{
    ResultsOptions options = profileResultsOptions();
    std::string path;
    std::vector<std::string> merges;
    bool merging = false;
    for (const std::string& a : args) {
        if (a == "--merge")
            merging = true;
        else if (merging && !a.starts_with("--"))
            merges.push_back(a);
        else if (a == "--no-discoveries")
            options.showDiscoveries = false;
        else if (a == "--no-treasures")
            options.showTreasures = false;
        else if (a == "--no-heroes")
            options.showHeroes = false;
        else if (path.empty() && !a.starts_with("--"))
            path = a;
        else {
            std::fprintf(stderr, "usage: marldesk-cli results XKFILE [--no-discoveries] [--no-treasures] [--no-heroes] [--merge FILE...]\n");
            return 2;
        }
    }
    if (path.empty()) {
        std::fprintf(stderr, "usage: marldesk-cli results XKFILE [--no-discoveries] [--no-treasures] [--no-heroes] [--merge FILE...]\n");
        return 2;
    }
    StderrUserInterface ui;
    std::unique_ptr<GameDocument> doc = openHeadless(path, ui, options);
    if (!doc)
        return 1;
    int status = 0;
    OpenContext context;
    for (const std::string& m : merges)
        if (!mergeTurnFile(*doc, m, context, options))
            status = 1;
    printResultsText(*doc);
    return status;
}

const CommandRegistration registration("results", "XKFILE [--no-discoveries] [--no-treasures] [--no-heroes] [--merge FILE...]", run);

}  // namespace
}  // namespace marl::cli
