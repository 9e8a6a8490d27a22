/*
 * Converts game text to UTF-8 for standard output and words the complaints about wrong arguments,
 * which go to standard error.
 */
#include "cli/CliSupport.h"

#include <cstdio>

#include "cli/Command.h"
#include "core/document/Manual.h"
#include "core/support/MessageText.h"
#include "core/support/Text.h"

namespace marl::cli {

void printLine(std::string_view cp1252)
{
    std::string utf8 = cp1252ToUtf8(cp1252);
    utf8.push_back('\n');
    std::fwrite(utf8.data(), 1, utf8.size(), stdout);
}

int usageError(const char* command, std::string_view problem)
{
    std::string synopsis;
    // The manual's synopsis wins over the registered usage; a name found in neither prints an
    // empty synopsis.
    if (const ManualCommand* manual = findManualCommand(command))
        synopsis = manual->synopsis;
    else
        for (const Command& c : commands())
            if (std::string_view(c.name) == command)
                synopsis = c.usage;
    // The problem is printed by length because a string_view need not end in a zero.
    std::fprintf(stderr, "marldesk-cli %s: %.*s\nusage: marldesk-cli %s %s\n", command, static_cast<int>(problem.size()),
                 problem.data(), command, synopsis.c_str());
    return 2;
}

// A lone "-" is too short to be an option.
bool isOption(std::string_view arg) { return arg.size() > 1 && arg[0] == '-'; }

std::string unexpected(std::string_view arg)
{
    return (isOption(arg) ? "unknown option '" : "unexpected argument '") + std::string(arg) + "'";
}

}  // namespace marl::cli
