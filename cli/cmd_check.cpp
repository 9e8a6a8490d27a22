// marldesk-cli check XKFILE: the report of Check For Action Errors, as the message window shows it.
#include <cstdio>
#include <string>

#include "cli/CliDocument.h"
#include "cli/CliSupport.h"
#include "cli/Command.h"
#include "core/support/Text.h"
#include "core/orders/MoveAnalysis.h"
#include "core/document/DocumentLifecycle.h"

namespace marl::cli {
namespace {

int run(const std::vector<std::string>& args)
{
    if (args.size() != 1 || args[0].starts_with("--")) {
        std::fprintf(stderr, "usage: marldesk-cli check XKFILE\n");
        return 2;
    }
    StderrUserInterface ui;
    std::unique_ptr<GameDocument> doc = openHeadless(args[0], ui, profileResultsOptions());
    if (!doc)
        return 1;
    std::string report = cp1252ToUtf8(unixLineEnds(fullMoveAnalysis(*doc).text));
    if (report.empty() || report.back() != '\n')
        report += '\n';
    std::fwrite(report.data(), 1, report.size(), stdout);
    return 0;
}

const CommandRegistration registration("check", "XKFILE     print the check of the entered orders with the fiscal forecast", run);

}  // namespace
}  // namespace marl::cli
