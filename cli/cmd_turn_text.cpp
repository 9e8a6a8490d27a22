// marldesk-cli turn-text XKFILE: the moderator's results text of a turn as the application's
// Results Window holds it (kingdom headings doubled, battle rows joined and rewritten, the own
// motto in line 8).
#include <cstdio>

#include "cli/CliDocument.h"
#include "cli/CliSupport.h"
#include "cli/Command.h"
#include "core/document/DocumentLifecycle.h"

namespace marl::cli {
namespace {

int run(const std::vector<std::string>& args)
{
    std::string path;
    if (int status = turnFileArgument(args, "turn-text", path))
        return status;
    StderrUserInterface ui;
    std::unique_ptr<GameDocument> doc = openHeadless(path, ui, profileResultsOptions());
    if (!doc)
        return 1;
    for (const std::string& line : doc->turnText)
        printLine(line);
    return 0;
}

const CommandRegistration registration("turn-text", "XKFILE", run);

}  // namespace
}  // namespace marl::cli
