/*
 * Runs a one-file command as a chain of argument check, open and callback, where the first step to
 * fail supplies the exit status. The document belongs to runOnTurnFile and is destroyed on return,
 * so the callback must not keep a reference to it.
 */
#include "cli/CliDocument.h"

#include <cstdio>

#include "cli/CliSupport.h"
#include "core/document/HeadlessOpen.h"

namespace marl::cli {

int runOnTurnFile(const std::vector<std::string>& args, const char* command,
                  const std::function<int(GameDocument& doc, const ResultsOptions& options)>& act)
{
    std::string path;
    if (int status = turnFileArgument(args, command, path))
        return status;
    StderrUserInterface ui;
    ResultsOptions options = profileResultsOptions();
    std::unique_ptr<GameDocument> doc = openHeadless(path, ui, options);
    if (!doc)
        return 1;
    return act(*doc, options);
}

int turnFileArgument(const std::vector<std::string>& args, const char* command, std::string& path)
{
    for (const std::string& a : args) {
        // With "A B", path already holds "A", so "B" is reported as unexpected.
        if (isOption(a) || !path.empty())
            return usageError(command, unexpected(a));
        path = a;
    }
    return path.empty() ? usageError(command, "missing XKFILE") : 0;
}

void printResultsText(const GameDocument& doc)
{
    for (const std::string& line : doc.resultsText)
        printLine(line);
}

}  // namespace marl::cli
