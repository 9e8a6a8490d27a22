// marldesk-cli aux-save XKFILE: saves the auxiliary province information of the turn beside it
// (AUX<game>.K<king>), as Save Aux Info does, and prints the path written.
#include <cstdio>

#include "cli/CliDocument.h"
#include "cli/CliSupport.h"
#include "cli/Command.h"
#include "core/formats/AuxFile.h"
#include "core/formats/FileNames.h"

namespace marl::cli {
namespace {

int run(const std::vector<std::string>& args)
{
    return runOnTurnFile(args, "aux-save", [](GameDocument& doc, const ResultsOptions&) {
        if (!saveAuxInfo(doc))
            return 1;
        DirectoryListing listing(splitName(doc.pathName).directory);
        printLine(listing.find(auxFileName(doc)).value_or(auxFileName(doc)));
        return 0;
    });
}

const CommandRegistration registration("aux-save", "XKFILE", run);

}  // namespace
}  // namespace marl::cli
