// marldesk-cli aux-save XKFILE [--force]: saves the auxiliary province information of the turn
// beside it (AUX<game>.K<king>), as Save Aux Info does, and prints the path written.  --force:
// write it even over an existing file when the turn file was cut short.
#include <cstdio>
#include <string>

#include "cli/CliDocument.h"
#include "cli/CliSupport.h"
#include "cli/Command.h"
#include "core/document/CutTurnFile.h"
#include "core/formats/AuxFile.h"
#include "core/formats/FileNames.h"

namespace marl::cli {
namespace {

int run(const std::vector<std::string>& args)
{
    std::vector<std::string> turnFile;
    bool force = false;
    for (const std::string& a : args) {
        if (a == "--force")
            force = true;
        else
            turnFile.push_back(a);
    }
    return runOnTurnFile(turnFile, "aux-save", [force](GameDocument& doc, const ResultsOptions&) {
        std::string path = auxFilePath(doc);
        if (!force && !confirmCutTurnSave(doc, CutTurnSave::AuxFile, path))
            return 1;
        if (!saveAuxInfo(doc))
            return 1;
        // A path is printed as the file system spells it, not as a game text.
        path.push_back('\n');
        std::fwrite(path.data(), 1, path.size(), stdout);
        return 0;
    });
}

const CommandRegistration registration("aux-save", "XKFILE [--force]", run);

}  // namespace
}  // namespace marl::cli
