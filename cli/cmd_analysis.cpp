// marldesk-cli analysis XKFILE [--batch]: the analysis of hero movements of the turn, as the
// Analysis Window shows it; with --batch the earlier turns of the game are opened and merged
// first, as Batch Analysis does.
#include <cstdio>

#include "cli/CliDocument.h"
#include "cli/CliSupport.h"
#include "cli/Command.h"
#include "core/document/AnalysisDocuments.h"
#include "core/analysis/HeroAnalysis.h"

namespace marl::cli {
namespace {

constexpr const char* kUsage = "usage: marldesk-cli analysis XKFILE [--batch]\n";

int run(const std::vector<std::string>& args)
{
    std::string path;
    bool batch = false;
    for (const std::string& a : args) {
        if (a == "--batch")
            batch = true;
        else if (path.empty() && !a.starts_with("--"))
            path = a;
        else {
            std::fputs(kUsage, stderr);
            return 2;
        }
    }
    if (path.empty()) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    StderrUserInterface ui;
    AnalysisDocuments documents(ui, profileResultsOptions());
    GameDocument* doc = documents.open(path);
    if (!doc)
        return 1;
    if (batch) {
        batchAnalysis(*doc, documents);
    } else {
        std::vector<GameDocument*> open = documents.openDocuments();
        analyseAllKingdoms(*doc, std::vector<const GameDocument*>(open.begin(), open.end()));
    }
    for (const std::string& line : doc->analysisText)
        printLine(line);
    return 0;
}

const CommandRegistration registration("analysis", "XKFILE [--batch]", run);

}  // namespace
}  // namespace marl::cli
