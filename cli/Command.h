#pragma once
// Subcommands of marldesk-cli register themselves here; main() dispatches on the first argument.
#include <string>
#include <vector>

namespace marl::cli {

using CommandFunction = int (*)(const std::vector<std::string>& args);

struct CommandRegistration {
    CommandRegistration(const char* name, const char* usage, CommandFunction run);
};

struct Command {
    const char* name;
    const char* usage;
    CommandFunction run;
};

const std::vector<Command>& commands();

}  // namespace marl::cli
