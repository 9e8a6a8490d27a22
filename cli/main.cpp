/*
 * Routes the program's first argument to a registered command and returns that command's status to
 * the shell. Commands add themselves to one shared list through namespace-scope
 * CommandRegistration objects, whose constructors run during static initialization, and main then
 * searches that list by name. Help, version and unknown names are answered here without running a
 * command.
 */
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "cli/Command.h"
#include "core/document/Manual.h"
#include "core/support/Version.h"

namespace marl::cli {

// A function-local static is built on the first call, so a registration in another source file can
// use the list whatever the order in which the files are initialized.
static std::vector<Command>& registry()
{
    static std::vector<Command> list;
    return list;
}

CommandRegistration::CommandRegistration(const char* name, const char* usage, CommandFunction run)
{
    registry().push_back({name, usage, run});
}

const std::vector<Command>& commands() { return registry(); }

}  // namespace marl::cli

// The list of commands is the manual's; a registered command the manual lacks still shows, with
// its usage.
static void usage(FILE* out)
{
    std::vector<marl::ManualItem> unlisted;
    for (const auto& c : marl::cli::commands())
        if (!marl::findManualCommand(c.name))
            unlisted.push_back({c.name, c.usage});
    std::fputs(marl::programHelp(marl::cliManual(), unlisted).c_str(), out);
}

// "--help" or "-h" among a command's options; after "--" an argument is no option.
static bool wantsHelp(const std::vector<std::string>& args)
{
    for (const std::string& a : args) {
        if (a == "--")
            return false;
        if (a == "--help" || a == "-h")
            return true;
    }
    return false;
}

int main(int argc, char** argv)
{
    // argc is tested first so that argv[1] is not read when absent. Requested help goes to stdout
    // with status 0; a bare call gets it on stderr with status 2.
    if (argc < 2 || std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0) {
        usage(argc < 2 ? stderr : stdout);
        return argc < 2 ? 2 : 0;
    }
    if (std::strcmp(argv[1], "--version") == 0) {
        std::printf("marldesk-cli %s\n", marl::kVersion);
        return 0;
    }
    for (const auto& c : marl::cli::commands()) {
        if (std::strcmp(argv[1], c.name) == 0) {
            // Starts past the program and command names; with argc 2 the range is empty.
            std::vector<std::string> args(argv + 2, argv + argc);
            if (wantsHelp(args)) {
                if (const marl::ManualCommand* manual = marl::findManualCommand(c.name))
                    std::fputs(marl::commandHelp(*manual).c_str(), stdout);
                else
                    std::printf("usage: marldesk-cli %s %s\n", c.name, c.usage);
                return 0;
            }
            return c.run(args);
        }
    }
    std::fprintf(stderr, "marldesk-cli: unknown %s '%s'\n", argv[1][0] == '-' ? "option" : "command", argv[1]);
    usage(stderr);
    return 2;
}
