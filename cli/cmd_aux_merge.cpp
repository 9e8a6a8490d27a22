// marldesk-cli aux-merge XKFILE: merges the auxiliary files of the game found beside XKFILE (those
// of kingdoms not incorporated), as Merge Aux Info does, then prints the results text rebuilt.
#include <cstdio>

#include "cli/CliDocument.h"
#include "cli/CliSupport.h"
#include "cli/Command.h"
#include "core/formats/AllyMerge.h"
#include "core/formats/AuxFile.h"
#include "core/model/OpenContext.h"
#include "core/orders/RefreshTexts.h"

namespace marl::cli {
namespace {

int run(const std::vector<std::string>& args)
{
    return runOnTurnFile(args, "aux-merge", [](GameDocument& doc, const ResultsOptions& options) {
        OpenContext context;
        mergeAuxInfo(doc, context);
        // The command itself leaves the texts as they are; the tool shows what the merge added.
        refreshTexts(doc, options);
        printResultsText(doc);
        return 0;
    });
}

const CommandRegistration registration("aux-merge", "XKFILE", run);

}  // namespace
}  // namespace marl::cli
