#pragma once
// The manuals of marldesk and marldesk-cli, kept once: `--help` prints from them and the build
// writes the manual pages (marldesk(1), marldesk-cli(1)) from them, so the two never say different
// things.
#include <string>
#include <string_view>
#include <vector>

namespace marl {

// A term and what it means: an option, an exit status, a variable, a file, a JSON field.
struct ManualItem {
    const char* term;
    const char* text;
};

struct ManualCommand {
    const char* name;
    const char* synopsis;  // the arguments after the command's name
    const char* summary;   // paragraphs separated by an empty line
    std::vector<ManualItem> options;
    std::vector<ManualItem> jsonFields;  // what --json prints, when the command has it
    const char* brief = nullptr;         // the one line `marldesk-cli --help` shows beside the name
};

struct ManualSection {
    const char* title;  // upper case, as the page shows it
    const char* text;   // paragraphs before the items
    std::vector<ManualItem> items;
};

struct ManualPage {
    const char* program;
    const char* purpose;               // the NAME line after the dash
    std::vector<const char*> synopsis;  // each without the program's name
    const char* description;
    std::vector<ManualItem> options;
    std::vector<ManualCommand> commands;
    std::vector<ManualSection> sections;  // after the commands
};

const ManualPage& cliManual();
const ManualPage& guiManual();

// The command of marldesk-cli's manual with this name, or nullptr.
const ManualCommand* findManualCommand(std::string_view name);

// What `marldesk-cli COMMAND --help` prints.
std::string commandHelp(const ManualCommand& command);
// What `marldesk --help` and `marldesk-cli --help` print: the synopsis, then the page's commands
// each with its one-line description (a program without commands: the description instead), then
// the options.  `unlisted` are commands the page lacks, shown after its own with their usage.
std::string programHelp(const ManualPage& page, const std::vector<ManualItem>& unlisted = {});
// The page in man(7) markup.
std::string manPage(const ManualPage& page, std::string_view version, std::string_view date);

}  // namespace marl
