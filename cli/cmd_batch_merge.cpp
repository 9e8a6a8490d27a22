// marldesk-cli batch-merge XKFILE: merges every allied turn file of the same game and turn and
// every auxiliary file of the game found beside XKFILE, as batch analysis does (no questions),
// then prints the results text.
#include <cstdio>

#include "cli/CliDocument.h"
#include "cli/CliSupport.h"
#include "cli/Command.h"
#include "core/game/BatchMerge.h"
#include "core/game/OpenContext.h"

namespace marl::cli {
namespace {

int run(const std::vector<std::string>& args)
{
    if (args.size() != 1 || args[0].starts_with("--")) {
        std::fprintf(stderr, "usage: marldesk-cli batch-merge XKFILE\n");
        return 2;
    }
    StderrUserInterface ui;
    ResultsOptions options = profileResultsOptions();
    std::unique_ptr<CMarlDoc> doc = openDocument(args[0], ui, options);
    if (!doc)
        return 1;
    OpenContext context;
    batchMerge(*doc, false, context, options);
    for (const std::string& line : doc->resultsText)
        printLine(line);
    return 0;
}

const CommandRegistration registration("batch-merge", "XKFILE", run);

}  // namespace
}  // namespace marl::cli
