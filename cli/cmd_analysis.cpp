// marldesk-cli analysis XKFILE [--batch]: the analysis of hero movements of the turn, as the
// Analysis Window shows it; with --batch the earlier turns of the game are opened and merged
// first, as Batch Analysis does.
#include <cstdio>

#include "cli/CliDocument.h"
#include "cli/CliSupport.h"
#include "cli/Command.h"
#include "core/tools/AnalysisDocuments.h"
#include "core/tools/HeroAnalysis.h"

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
    CMarlDoc* doc = documents.open(path);
    if (!doc)
        return 1;
    if (batch) {
        batchAnalysis(*doc, documents);
    } else {
        std::vector<CMarlDoc*> open = documents.openDocuments();
        analyseAllKingdoms(*doc, std::vector<const CMarlDoc*>(open.begin(), open.end()));
    }
    for (const std::string& line : doc->analysisText)
        printLine(line);
    return 0;
}

const CommandRegistration registration("analysis", "XKFILE [--batch] [--json]", run);

}  // namespace
}  // namespace marl::cli
