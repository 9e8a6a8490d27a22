// marldesk-cli check XKFILE: the report of Check For Action Errors, as the message window shows it.
#include <cstdio>
#include <string>

#include "cli/CliDocument.h"
#include "cli/CliSupport.h"
#include "cli/Command.h"
#include "cli/JsonReports.h"
#include "core/document/DocumentLifecycle.h"
#include "core/orders/MoveAnalysis.h"
#include "core/support/Text.h"

namespace marl::cli {
namespace {

// Runs the full move analysis on the opened turn and prints its text, or with --json what
// checkJson() makes of it; args is a copy because takeJsonFlag() takes the flag out before the
// turn file is looked for.
int run(std::vector<std::string> args)
{
    bool json = takeJsonFlag(args);
    std::string path;
    if (int status = turnFileArgument(args, "check", path))
        return status;
    StderrUserInterface ui;
    std::unique_ptr<GameDocument> doc = openHeadless(path, ui, profileResultsOptions());
    if (!doc)
        return 1;
    AnalysisRun analysis = fullMoveAnalysis(*doc);
    if (json)
        return printJson(checkJson(analysis)) ? 0 : 1;
    std::string report = cp1252ToUtf8(unixLineEnds(analysis.text));
    // The empty test comes first because back() on an empty string is undefined; an empty report
    // prints as one newline.
    if (report.empty() || report.back() != '\n')
        report += '\n';
    std::fwrite(report.data(), 1, report.size(), stdout);
    return 0;
}

const CommandRegistration registration("check", "XKFILE [--json]     print the check of the entered orders with the fiscal forecast",
                                       [](const std::vector<std::string>& args) { return run(args); });

}  // namespace
}  // namespace marl::cli
