// marldesk-cli dump XKFILE: the whole game state as JSON.
#include <cstdio>

#include "cli/CliDocument.h"
#include "cli/CliSupport.h"
#include "cli/Command.h"
#include "cli/DumpJson.h"

namespace marl::cli {
namespace {

// Opens the turn and writes dumpDocument()'s JSON to standard output, with status 1 when opening
// or writing fails.
int runDump(const std::vector<std::string>& args)
{
    std::string path;
    if (int status = turnFileArgument(args, "dump", path))
        return status;
    StderrUserInterface ui;
    std::unique_ptr<GameDocument> doc = openHeadlessWithDefaults(path, ui);
    if (!doc)
        return 1;
    // With replace, bytes that are not valid UTF-8 come out as U+FFFD; the default handler would
    // throw and nothing would be printed.
    std::string text = dumpDocument(*doc).dump(1, ' ', false, nlohmann::json::error_handler_t::replace);
    text.push_back('\n');
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fflush(stdout);
    return std::ferror(stdout) ? 1 : 0;
}

const CommandRegistration registration("dump", "XKFILE", runDump);

}  // namespace
}  // namespace marl::cli
