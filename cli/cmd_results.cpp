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
    bool mergeWithoutFile = false;  // a --merge that no file follows
    size_t filesOfThisMerge = 0;    // the files after the last --merge
    for (const std::string& a : args) {
        if (a == "--merge") {
            mergeWithoutFile = mergeWithoutFile || (merging && filesOfThisMerge == 0);
            filesOfThisMerge = 0;
            merging = true;
        } else if (merging && !isOption(a)) {
            merges.push_back(a);
            ++filesOfThisMerge;
        } else if (a == "--no-discoveries") {
            options.showDiscoveries = false;
        } else if (a == "--no-treasures") {
            options.showTreasures = false;
        } else if (a == "--no-heroes") {
            options.showHeroes = false;
        } else if (path.empty() && !isOption(a)) {
            path = a;
        } else {
            return usageError("results", unexpected(a));
        }
    }
    if (path.empty())
        return usageError("results", "missing XKFILE");
    if (mergeWithoutFile || (merging && filesOfThisMerge == 0))
        return usageError("results", "--merge needs at least one FILE");
    StderrUserInterface ui;
    std::unique_ptr<GameDocument> doc = openHeadless(path, ui, options);
    if (!doc)
        return 1;
    // The text is printed only when every merge succeeded: a script never takes a text that lacks
    // an ally for the whole one.
    OpenContext context;
    for (const std::string& m : merges)
        if (!mergeTurnFile(*doc, m, context, options))
            return 1;
    printResultsText(*doc);
    return 0;
}

const CommandRegistration registration("results", "XKFILE [--no-discoveries] [--no-treasures] [--no-heroes] [--merge FILE...]", run);

}  // namespace
}  // namespace marl::cli
