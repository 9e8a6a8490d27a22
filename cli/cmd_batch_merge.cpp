// marldesk-cli batch-merge XKFILE: merges every allied turn file of the same game and turn and
// every auxiliary file of the game found beside XKFILE, as batch analysis does (no questions),
// then prints the results text.
#include <cstdio>

#include "cli/CliDocument.h"
#include "cli/CliSupport.h"
#include "cli/Command.h"
#include "core/document/BatchMerge.h"
#include "core/model/OpenContext.h"

namespace marl::cli {
namespace {

int run(const std::vector<std::string>& args)
{
    return runOnTurnFile(args, "batch-merge", [](GameDocument& doc, const ResultsOptions& options) {
        OpenContext context;
        batchMerge(doc, false, context, options);
        printResultsText(doc);
        return 0;
    });
}

const CommandRegistration registration("batch-merge", "XKFILE", run);

}  // namespace
}  // namespace marl::cli
