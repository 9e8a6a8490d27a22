// marldesk-cli analysis XKFILE [--batch]: the analysis of hero movements of the turn, as the
// Analysis Window shows it; with --batch the earlier turns of the game are opened and merged
// first, as Batch Analysis does.
#include <cstdio>

#include "cli/CliDocument.h"
#include "cli/CliSupport.h"
#include "cli/Command.h"
#include "cli/JsonReports.h"
#include "core/analysis/HeroAnalysis.h"
#include "core/document/AnalysisDocuments.h"

namespace marl::cli {
namespace {


int run(const std::vector<std::string>& args)
{
    std::string path;
    bool batch = false;
    bool json = false;
    for (const std::string& a : args) {
        if (a == "--json")
            json = true;
        else if (a == "--batch")
            batch = true;
        else if (path.empty() && !isOption(a))
            path = a;
        else
            return usageError("analysis", unexpected(a));
    }
    if (path.empty())
        return usageError("analysis", "missing XKFILE");
    StderrUserInterface ui;
    AnalysisDocuments documents(ui, profileResultsOptions());
    GameDocument* doc = documents.open(path);
    if (!doc)
        return 1;
    std::vector<KingdomAnalysis> sections;
    if (batch) {
        sections = batchAnalysis(*doc, documents);
    } else {
        std::vector<GameDocument*> open = documents.openDocuments();
        sections = analyseAllKingdoms(*doc, std::vector<const GameDocument*>(open.begin(), open.end()));
    }
    if (json)
        return printJson(analysisJson(sections, batch)) ? 0 : 1;
    for (const std::string& line : doc->analysisText)
        printLine(line);
    return 0;
}

const CommandRegistration registration("analysis", "XKFILE [--batch] [--json]", run);

}  // namespace
}  // namespace marl::cli
