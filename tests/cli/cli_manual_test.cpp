// The manual (what --help and the manual pages say) against the commands marldesk-cli really has.
#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "core/document/Manual.h"
#include "core/support/Version.h"
#include "tests/cli/CliRun.h"

namespace marl::testing {
namespace {

// "  NAME USAGE" lines of `marldesk-cli --help`: what the registry of commands holds.
std::map<std::string, std::string> registeredCommands(const TempDir& dir)
{
    CliRun run = runCli(dir, "--help");
    EXPECT_EQ(run.status, 0);
    std::map<std::string, std::string> commands;
    std::istringstream lines(run.out);
    std::string line;
    while (std::getline(lines, line)) {
        // Only lines indented by two spaces name a command; the rest of the help text is passed
        // over.
        if (!line.starts_with("  "))
            continue;
        // The search starts behind the indent. In "  info XKFILE" the space is at 6, so the name
        // is the 4 characters from 2 and the usage starts at 7. For a command without arguments
        // space is npos, and substr then takes the rest of the line as the name.
        size_t space = line.find(' ', 2);
        commands[line.substr(2, space - 2)] = space == std::string::npos ? "" : line.substr(space + 1);
    }
    return commands;
}

TEST(CliManual, ListsExactlyTheRegisteredCommandsWithTheirArguments)
{
    TempDir dir;
    std::map<std::string, std::string> registered = registeredCommands(dir);
    ASSERT_FALSE(registered.empty());
    std::map<std::string, std::string> manual;
    for (const ManualCommand& c : cliManual().commands)
        manual[c.name] = c.synopsis;
    // Names are compared apart from their usage, so a failure shows which command is missing on
    // which side. Both maps are sorted by name, so the order of listing plays no part.
    std::vector<std::string> registeredNames, manualNames;
    for (const auto& [name, usage] : registered)
        registeredNames.push_back(name);
    for (const auto& [name, synopsis] : manual)
        manualNames.push_back(name);
    EXPECT_EQ(registeredNames, manualNames);
    // The short usage the command list shows starts with the manual's synopsis.
    for (const auto& [name, usage] : registered) {
        // Without this test manual[name] would insert an empty synopsis for an unknown name, and
        // any usage starts with an empty string. The difference in names has already been reported
        // above.
        if (manual.count(name)) {
            EXPECT_TRUE(usage.starts_with(manual[name])) << name << ": '" << usage << "' vs '" << manual[name] << "'";
        }
    }
}

TEST(CliManual, EveryCommandPrintsItsOwnHelpWithoutOpeningAFile)
{
    TempDir dir;
    for (const ManualCommand& c : cliManual().commands) {
        for (const char* flag : {"--help", "-h"}) {
            // No turn file is given, so help has to be answered before the arguments are checked.
            CliRun run = runCli(dir, std::string(c.name) + " " + flag);
            EXPECT_EQ(run.status, 0) << c.name << " " << flag;
            EXPECT_TRUE(run.out.starts_with("usage: marldesk-cli " + std::string(c.name) + " " + c.synopsis + "\n"))
                << run.out;
            EXPECT_EQ(run.err, "") << c.name;
        }
    }
    // After "--" a "--help" is a search string: find then needs its turn file.
    CliRun search = runCli(dir, "find missing.K3 -- --help");
    // Status 1 shows that find went for the file, which does not exist; printing help would have
    // given 0.
    EXPECT_EQ(search.status, 1);
}

TEST(CliManual, VersionComesFromTheBuild)
{
    TempDir dir;
    CliRun run = runCli(dir, "--version");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, std::string("marldesk-cli ") + kVersion + "\n");
    EXPECT_NE(std::string(kVersion), "");
}

TEST(CliManual, PagesHaveEverySectionAndEscapeHyphens)
{
    for (const ManualPage* page : {&cliManual(), &guiManual()}) {
        // Version and date are passed in, so the title line can be compared with fixed values
        // whatever the build.
        std::string roff = manPage(*page, "9.8.7", "2030-01-02");
        for (const char* section : {".SH NAME\n", ".SH SYNOPSIS\n", ".SH DESCRIPTION\n", ".SH OPTIONS\n",
                                    ".SH EXIT STATUS\n", ".SH ENVIRONMENT\n", ".SH FILES\n", ".SH SEE ALSO\n"})
            EXPECT_NE(roff.find(section), std::string::npos) << page->program << " " << section;
        EXPECT_NE(roff.find(" 1 \"2030-01-02\" \"Marldesk 9.8.7\""), std::string::npos) << roff.substr(0, 80);
        EXPECT_NE(roff.find(".B MARLDESK_INI"), std::string::npos);
        EXPECT_NE(roff.find(".B XDG_CONFIG_HOME"), std::string::npos);
        // In the page this reads \-\-version. A bare "-" may be set as a typographic hyphen by
        // roff, which cannot be searched for or pasted as an option.
        EXPECT_NE(roff.find("\\-\\-version"), std::string::npos);
        // No line of the body may start a request by accident.
        std::istringstream lines(roff);
        std::string line;
        while (std::getline(lines, line)) {
            // Roff takes a line that starts with a dot or an apostrophe as a request, so body text
            // starting that way would be lost from the page. Only the requests listed here may
            // appear.
            if (!line.empty() && (line[0] == '.' || line[0] == '\'')) {
                EXPECT_TRUE(line.starts_with(".TH ") || line.starts_with(".SH ") || line.starts_with(".SS ") ||
                            line == ".PP" || line == ".TP" || line == ".br" || line.starts_with(".B "))
                    << line;
            }
        }
    }
    std::string cliPage = manPage(cliManual(), "1", "d");
    for (const ManualCommand& c : cliManual().commands) {
        // Escapes the name as the page does: "save-moves" becomes "save\-moves". The space
        // searched for after it keeps a name from matching a longer one that starts the same.
        std::string escaped;
        for (const char* p = c.name; *p; ++p)
            escaped += *p == '-' ? std::string("\\-") : std::string(1, *p);
        EXPECT_NE(cliPage.find(".SS " + escaped + " "), std::string::npos) << escaped;
    }
}

}  // namespace
}  // namespace marl::testing
