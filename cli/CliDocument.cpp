/*
 * Takes a one-turn-file command from its arguments to its exit status, with the argument check
 * first, so that a usage mistake opens no file.
 */
#include "cli/CliDocument.h"

#include <cstdio>

#include "cli/CliSupport.h"
#include "core/document/HeadlessOpen.h"

namespace marl::cli {

int runOnTurnFile(const std::vector<std::string>& args, const char* command,
                  const std::function<int(GameDocument& doc, const ResultsOptions& options)>& act)
{
    if (args.size() != 1 || args[0].starts_with("--")) {
        std::fprintf(stderr, "usage: marldesk-cli %s XKFILE\n", command);
        return 2;
    }
    StderrUserInterface ui;
    ResultsOptions options = profileResultsOptions();
    std::unique_ptr<GameDocument> doc = openHeadless(args[0], ui, options);
    if (!doc)
        return 1;
    // The document is owned here, so `act` must not keep the reference after it returns.
    return act(*doc, options);
}

void printResultsText(const GameDocument& doc)
{
    for (const std::string& line : doc.resultsText)
        printLine(line);
}

}  // namespace marl::cli
