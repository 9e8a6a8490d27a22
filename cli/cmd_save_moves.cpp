// marldesk-cli save-moves XKFILE [--out FILE]: opens the turn (with its saved orders, as opening
// does) and writes its moves file again, beside the turn file or to FILE.  --force: write it even
// over an existing file when the turn file was cut short.
#include <cstdio>

#include "cli/CliDocument.h"
#include "cli/CliSupport.h"
#include "cli/Command.h"
#include "core/document/CutTurnFile.h"
#include "core/document/DocumentLifecycle.h"
#include "core/formats/MovesFile.h"

namespace marl::cli {
namespace {

int runSaveMoves(const std::vector<std::string>& args)
{
    std::string turnFile;
    std::string out;
    bool force = false;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--out" && i + 1 < args.size())
            out = args[++i];
        else if (args[i] == "--out")
            return usageError("save-moves", "--out needs a FILE");
        else if (args[i] == "--force")
            force = true;
        else if (turnFile.empty() && !isOption(args[i]))
            turnFile = args[i];
        else
            return usageError("save-moves", unexpected(args[i]));
    }
    if (turnFile.empty())
        return usageError("save-moves", "missing XKFILE");
    StderrUserInterface ui;
    std::unique_ptr<GameDocument> doc = openHeadlessWithDefaults(turnFile, ui);
    if (!doc)
        return 1;
    // From a turn file that was cut short only --force overwrites an existing file (the question
    // is printed and answered with its default, No).
    const std::string target = out.empty() ? movesFilePath(doc->pathName) : out;
    if (!force && !confirmCutTurnSave(*doc, CutTurnSave::MovesFile, target))
        return 1;
    bool saved = out.empty() ? saveMovesFile(*doc, doc->pathName) : saveMovesFileTo(*doc, doc->pathName, out);
    return saved ? 0 : 1;
}

const CommandRegistration registration("save-moves", "XKFILE [--out FILE] [--force]    write the turn's moves file again",
                                       runSaveMoves);

}  // namespace
}  // namespace marl::cli
