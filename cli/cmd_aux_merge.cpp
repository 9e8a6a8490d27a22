// marldesk-cli aux-merge XKFILE: merges the auxiliary files of the game found beside XKFILE (those
// of kingdoms not incorporated), as Merge Aux Info does, then prints the results text rebuilt.
#include <cstdio>

#include "cli/CliDocument.h"
#include "cli/CliSupport.h"
#include "cli/Command.h"
#include "core/game/AllyMerge.h"
#include "core/game/AuxFile.h"
#include "core/game/OpenContext.h"

namespace marl::cli {
namespace {

int run(const std::vector<std::string>& args)
{
    if (args.size() != 1 || args[0].starts_with("--")) {
        std::fprintf(stderr, "usage: marldesk-cli aux-merge XKFILE\n");
        return 2;
    }
    StderrUserInterface ui;
    ResultsOptions options = profileResultsOptions();
    std::unique_ptr<CMarlDoc> doc = openDocument(args[0], ui, options);
    if (!doc)
        return 1;
    OpenContext context;
    mergeAuxInfo(*doc, context);
    // The command itself leaves the texts as they are; the tool shows what the merge added.
    rebuildAfterMerge(*doc, options);
    for (const std::string& line : doc->resultsText)
        printLine(line);
    return 0;
}

const CommandRegistration registration("aux-merge", "XKFILE", run);

}  // namespace
}  // namespace marl::cli
