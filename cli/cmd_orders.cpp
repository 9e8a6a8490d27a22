// marldesk-cli orders XKFILE: the orders summary of the turn, as the orders pane shows it.
#include <cstdio>

#include "cli/CliDocument.h"
#include "cli/CliSupport.h"
#include "cli/Command.h"
#include "cli/JsonReports.h"

namespace marl::cli {
namespace {

int runOrders(std::vector<std::string> args)
{
    bool json = takeJsonFlag(args);
    std::string path;
    if (int status = turnFileArgument(args, "orders", path))
        return status;
    StderrUserInterface ui;
    std::unique_ptr<GameDocument> doc = openHeadlessWithDefaults(path, ui);
    if (!doc)
        return 1;
    if (json)
        return printJson(ordersJson(*doc)) ? 0 : 1;
    for (const std::string& line : doc->actionsText)
        printLine(line);
    return 0;
}

// The lambda accepts the arguments by const reference and lets the call make the copy.
const CommandRegistration registration("orders", "XKFILE [--json]    print the orders summary of the turn",
                                       [](const std::vector<std::string>& args) { return runOrders(args); });

}  // namespace
}  // namespace marl::cli
