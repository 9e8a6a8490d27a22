// The manual (what --help and the manual pages say) against the commands marldesk-cli really has.
#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <vector>
#include <sstream>

#include "core/document/Manual.h"
#include "core/support/Version.h"
#include "tests/cli/CliRun.h"

namespace marl::testing {
namespace {

// The rows of the "commands:" list of `marldesk-cli --help`: name and description, and the column
// each description starts in.
struct ListedCommand {
    std::string name;
    std::string brief;
    // Offset of the description from the start of its line, counted from 0; equal offsets mean an
    // aligned list.
    size_t column = 0;
};

// Reads the rows after the "commands:" line up to the first empty line or the end of the text.
// Text without that heading gives no rows.
std::vector<ListedCommand> listedCommands(const std::string& help)
{
    std::vector<ListedCommand> rows;
    std::istringstream lines(help);
    std::string line;
    bool inList = false;
    while (std::getline(lines, line)) {
        if (line == "commands:") {
            inList = true;
            continue;
        }
        if (!inList)
            continue;
        if (line.empty())
            break;
        // A row of its own has exactly two spaces before the name; anything else continues the row
        // above. The pieces are joined with one space, so a wrapped description compares equal to
        // the unwrapped one in the manual.
        if (!line.starts_with("  ") || line[2] == ' ') {  // a description going on under itself
            EXPECT_FALSE(rows.empty());
            if (!rows.empty())
                rows.back().brief += " " + line.substr(line.find_first_not_of(' '));
            continue;
        }
        // In "  info  Shows" the name ends at 6 and the description starts at 8, so the name is
        // the 4 characters from offset 2. A name with nothing after it puts the column at the
        // line's length and leaves the description empty; a name followed by blanks alone gets
        // column 0.
        size_t end = line.find(' ', 2);
        size_t column = end == std::string::npos ? line.size() : line.find_first_not_of(' ', end);
        rows.push_back({line.substr(2, end - 2), column == std::string::npos ? "" : line.substr(column),
                        column == std::string::npos ? 0 : column});
    }
    return rows;
}

// The list is the manual's, aligned, every command with its one line; a command registered
// without a manual entry would show in it too (with its usage), so the names must be the manual's.
TEST(CliManual, HelpListsEveryRegisteredCommandWithItsDescriptionAligned)
{
    TempDir dir;
    CliRun run = runCli(dir, "--help");
    ASSERT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    std::vector<ListedCommand> listed = listedCommands(run.out);
    // Equal sizes are required before the loop, which uses one index for both lists and so also
    // fixes the order of the commands.
    ASSERT_EQ(listed.size(), cliManual().commands.size());
    for (size_t i = 0; i < listed.size(); ++i) {
        const ManualCommand& c = cliManual().commands[i];
        SCOPED_TRACE(c.name);
        EXPECT_EQ(listed[i].name, c.name);
        // Fatal, because the lines below build a string from this pointer and must not be given a
        // null one.
        ASSERT_NE(c.brief, nullptr);
        EXPECT_FALSE(std::string(c.brief).empty());
        EXPECT_EQ(listed[i].brief, c.brief);
        // The first row sets the column, so the test holds for whatever width the longest name
        // needs.
        EXPECT_EQ(listed[i].column, listed[0].column);
    }
    std::istringstream lines(run.out);
    std::string line;
    while (std::getline(lines, line))
        EXPECT_LE(line.size(), 78u) << line;
    // Without arguments the same text goes to standard error with the status of a wrong command line.
    CliRun bare = runCli(dir, "");
    EXPECT_EQ(bare.status, 2);
    EXPECT_EQ(bare.err, run.out);
}

TEST(CliManual, EveryCommandPrintsItsOwnHelpWithoutOpeningAFile)
{
    TempDir dir;
    for (const ManualCommand& c : cliManual().commands) {
        for (const char* flag : {"--help", "-h"}) {
            // No turn file is named here, so status 0 also shows that asking for help comes before
            // the check for missing arguments.
            CliRun run = runCli(dir, std::string(c.name) + " " + flag);
            EXPECT_EQ(run.status, 0) << c.name << " " << flag;
            EXPECT_TRUE(run.out.starts_with("usage: marldesk-cli " + std::string(c.name) + " " + c.synopsis + "\n"))
                << run.out;
            EXPECT_EQ(run.err, "") << c.name;
        }
    }
    // After "--" a "--help" is a search string: find then needs its turn file.
    CliRun search = runCli(dir, "find missing.K3 -- --help");
    // Status 1 rather than 2 means the command line itself was accepted and the command failed
    // later. Had "--help" been taken as the option, the status would be 0.
    EXPECT_EQ(search.status, 1);
}

TEST(CliManual, VersionComesFromTheBuild)
{
    TempDir dir;
    CliRun run = runCli(dir, "--version");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, std::string("marldesk-cli ") + kVersion + "\n");
    // An empty version would still satisfy the comparison above, because both sides are built from
    // the same constant.
    EXPECT_NE(std::string(kVersion), "");
}

TEST(CliManual, PagesHaveEverySectionAndEscapeHyphens)
{
    for (const ManualPage* page : {&cliManual(), &guiManual()}) {
        // The version and the date are handed in, so the title line can be checked against fixed
        // values.
        std::string roff = manPage(*page, "9.8.7", "2030-01-02");
        for (const char* section : {".SH NAME\n", ".SH SYNOPSIS\n", ".SH DESCRIPTION\n", ".SH OPTIONS\n",
                                    ".SH EXIT STATUS\n", ".SH ENVIRONMENT\n", ".SH FILES\n", ".SH SEE ALSO\n"})
            EXPECT_NE(roff.find(section), std::string::npos) << page->program << " " << section;
        EXPECT_NE(roff.find(" 1 \"2030-01-02\" \"Marldesk 9.8.7\""), std::string::npos) << roff.substr(0, 80);
        EXPECT_NE(roff.find(".B MARLDESK_INI"), std::string::npos);
        EXPECT_NE(roff.find(".B XDG_CONFIG_HOME"), std::string::npos);
        // In roff a plain hyphen may be set as a typographic one; the escaped form keeps an option
        // name such as --version searchable and fit for copying.
        EXPECT_NE(roff.find("\\-\\-version"), std::string::npos);
        // No line of the body may start a request by accident.
        std::istringstream lines(roff);
        std::string line;
        while (std::getline(lines, line)) {
            // In roff a line that begins with a dot or an apostrophe is a control line, so body
            // text starting that way would vanish from the page. Only the requests listed here may
            // occur; a new one used by the page has to be added.
            if (!line.empty() && (line[0] == '.' || line[0] == '\'')) {
                EXPECT_TRUE(line.starts_with(".TH ") || line.starts_with(".SH ") || line.starts_with(".SS ") ||
                            line == ".PP" || line == ".TP" || line == ".br" || line.starts_with(".B "))
                    << line;
            }
        }
    }
    std::string cliPage = manPage(cliManual(), "1", "d");
    for (const ManualCommand& c : cliManual().commands) {
        // The page writes names with escaped hyphens, so save-moves has to be looked for as
        // save\-moves.
        std::string escaped;
        for (const char* p = c.name; *p; ++p)
            escaped += *p == '-' ? std::string("\\-") : std::string(1, *p);
        // The space after the name keeps a longer name with the same beginning from matching.
        EXPECT_NE(cliPage.find(".SS " + escaped + " "), std::string::npos) << escaped;
    }
}

// A wrong command line names what is wrong on the first line, shows the command's usage on the
// second and exits 2, before any file is opened.
TEST(CliUsage, WrongCommandLinesNameTheirFaultAndExitTwo)
{
    TempDir dir;
    // Each case pairs the text after the program name with the complete first line of standard
    // error. The three cases of --merge without a file cover the end of the line, another option
    // after it and a second --merge: in none of them may the next option be taken for the file.
    struct Case {
        const char* arguments;
        const char* fault;
    } cases[] = {
        {"--bogus", "marldesk-cli: unknown option '--bogus'"},
        {"frobnicate", "marldesk-cli: unknown command 'frobnicate'"},
        {"info", "marldesk-cli info: missing XKFILE"},
        {"info XK12T5.K3 --bogus", "marldesk-cli info: unknown option '--bogus'"},
        {"dump XK12T5.K3 XK12T5.K4", "marldesk-cli dump: unexpected argument 'XK12T5.K4'"},
        {"orders XK12T5.K3 -x --json", "marldesk-cli orders: unknown option '-x'"},
        {"check --jsn XK12T5.K3", "marldesk-cli check: unknown option '--jsn'"},
        {"analysis XK12T5.K3 --merge", "marldesk-cli analysis: unknown option '--merge'"},
        {"results XK12T5.K3 --no-hero", "marldesk-cli results: unknown option '--no-hero'"},
        {"results XK12T5.K3 --merge", "marldesk-cli results: --merge needs at least one FILE"},
        {"results XK12T5.K3 --merge --no-heroes", "marldesk-cli results: --merge needs at least one FILE"},
        {"results XK12T5.K3 --merge --merge XK12T5.K1", "marldesk-cli results: --merge needs at least one FILE"},
        {"save-moves XK12T5.K3 --out", "marldesk-cli save-moves: --out needs a FILE"},
        {"aux-save XK12T5.K3 --forse", "marldesk-cli aux-save: unknown option '--forse'"},
        {"text-map XK12T5.K3", "marldesk-cli text-map: missing PROVINCE"},
        {"text-map XK12T5.K3 north", "marldesk-cli text-map: PROVINCE is a four-digit province id such as 1403, not 'north'"},
        {"simulate b.war", "marldesk-cli simulate: missing --xk XKFILE"},
        {"simulate b.war --xk", "marldesk-cli simulate: --xk needs a value"},
        {"simulate b.war --xk XK12T5.K3 --runs 0", "marldesk-cli simulate: --runs needs a whole number of at least 1"},
        {"find XK12T5.K3", "marldesk-cli find: missing STRING"},
        {"find XK12T5.K3 --turns-back 51 x", "marldesk-cli find: --turns-back takes a number from 0 to 50"},
        {"find XK12T5.K3 --years -1 x", "marldesk-cli find: --years takes a number from 0 to 50"},
        {"find XK12T5.K3 --turns-back", "marldesk-cli find: --turns-back takes a number from 0 to 50"},
        {"find XK12T5.K3 --all x", "marldesk-cli find: unknown option '--all'"},
        {"find XK12T5.K3 a b c d e f", "marldesk-cli find: at most five search strings"},
        {"changes XK12T5.K3 --bogus", "marldesk-cli changes: unknown option '--bogus'"},
        {"changes XK12T5.K3 --previous", "marldesk-cli changes: --previous without its XKFILE"},
        {"stats XK12T5.K3 --csv --json", "marldesk-cli stats: --csv and --json together"},
        {"stats", "marldesk-cli stats: missing XKFILE"},
        {"unpack", "marldesk-cli unpack: missing ARCHIVE"},
        {"unpack PK12T5.K3 --forse", "marldesk-cli unpack: unknown option '--forse'"},
        {"set-orders XK12T5.K3", "marldesk-cli set-orders: missing ORDERS"},
        {"set-orders XK12T5.K3 o.json extra", "marldesk-cli set-orders: unexpected argument 'extra'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments);
        // The test creates none of the files named in the cases, so a command that opened its file
        // before checking its arguments would report a different fault.
        CliRun run = runCli(dir, c.arguments);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.out, "");
        std::istringstream err(run.err);
        std::string fault, usage;
        std::getline(err, fault);
        std::getline(err, usage);
        EXPECT_EQ(fault, c.fault);
        EXPECT_TRUE(usage.starts_with("usage: marldesk-cli ")) << usage;
        // The command is the text up to the first space, so "info XK12T5.K3 --bogus" gives info.
        // With no space, find returns npos and substr takes the whole text.
        std::string command = std::string(c.arguments).substr(0, std::string(c.arguments).find(' '));
        // A first word without a manual entry has no synopsis to compare with, and only the
        // general start of the usage line is checked.
        if (const ManualCommand* manual = findManualCommand(command)) {
            EXPECT_EQ(usage, "usage: marldesk-cli " + command + " " + manual->synopsis);
        }
    }
}

class CliSampleUsage : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!std::filesystem::exists(MARLDESK_SAMPLE_TURN))
            GTEST_SKIP() << "no sample game in this build";
    }
    std::string turn() const { return marl::testing::quoted(MARLDESK_SAMPLE_TURN); }
    TempDir dir;
};

// A merge that fails leaves nothing half merged on standard output: the status is 1 and the
// results text is not printed.
TEST_F(CliSampleUsage, AFailedMergePrintsNoResults)
{
    std::filesystem::path ally = std::filesystem::path(MARLDESK_SAMPLE_TURN).parent_path() / "XK12T5.K1";
    // The merge with the ally's file succeeds first, so the failure of the second case below can
    // be put down to the missing file named after it.
    CliRun merged = runCli(dir, "results " + turn() + " --merge " + marl::testing::quoted(ally));
    EXPECT_EQ(merged.status, 0) << merged.err;
    EXPECT_FALSE(merged.out.empty());
    // The first case names a single file that does not exist. The second names a good file and
    // then a missing one: what was already merged must not be printed either.
    for (std::string files : {marl::testing::quoted(dir / "nope" / "XK12T5.K1"), marl::testing::quoted(ally) + " " + marl::testing::quoted(dir / "XK12T5.K2")}) {
        SCOPED_TRACE(files);
        CliRun failed = runCli(dir, "results " + turn() + " --merge " + files);
        EXPECT_EQ(failed.status, 1);
        EXPECT_EQ(failed.out, "");
        EXPECT_NE(failed.err.find("cannot open"), std::string::npos) << failed.err;
    }
}

// --turns-back counts the turns before this one; 0 searches this turn's texts only; --years is its
// old name and says the same.
TEST_F(CliSampleUsage, FindCountsTheTurnsBackUnderEitherName)
{
    // The lambda holds this string by reference, so assigning another path to it further down
    // redirects the later searches.
    std::string sampleCopy = turn();
    auto turnsFound = [&](const std::string& options) {
        // The "--" ends the options, so the word after it is always the search string, whatever
        // options come before.
        CliRun run = runCli(dir, "find " + sampleCopy + " " + options + " --json -- the");
        EXPECT_EQ(run.status, 0) << run.err;
        nlohmann::json found = nlohmann::json::parse(run.out);
        std::set<int> turns;
        for (const nlohmann::json& f : found["files"])
            turns.insert(f["turn"].get<int>());
        // The number the command reports back is returned with the turns found, so each check
        // covers both how the option was read and what it did.
        return std::make_pair(found["years"].get<int>(), turns);
    };
    // The sample is turn 5, so one turn back reaches turn 4 and two reach turns 3 and 4. Fifty
    // goes past the beginning of the game and finds what there is, turns 0 to 4.
    EXPECT_EQ(turnsFound("--turns-back 1"), std::make_pair(1, std::set<int>{4}));
    EXPECT_EQ(turnsFound("--years 2"), std::make_pair(2, std::set<int>{3, 4}));
    EXPECT_EQ(turnsFound("--turns-back 50"), std::make_pair(50, std::set<int>{0, 1, 2, 3, 4}));
    // The sample has no results text numbered with turn 5 itself: with one beside a copy, 0 finds
    // that one alone.
    EXPECT_EQ(turnsFound("--turns-back 0"), std::make_pair(0, std::set<int>{}));
    std::filesystem::path folder = dir / "game";
    // Without options this creates the target folder and copies the files directly inside the
    // source, but not its subfolders.
    std::filesystem::copy(std::filesystem::path(MARLDESK_SAMPLE_TURN).parent_path(), folder);
    // The turn is in the file name, T5, and the text contains "the", so the search has something
    // to match.
    writeFile(folder / "SE12T5.K3", "In the spring the army marched.\r\n");
    sampleCopy = marl::testing::quoted(folder / "XK12T5.K3");
    EXPECT_EQ(turnsFound("--turns-back 0"), std::make_pair(0, std::set<int>{5}));
    // With a text for turn 5 present, one turn back gives both 4 and 5: the count adds to the
    // current turn and does not replace it.
    EXPECT_EQ(turnsFound("--years 1"), std::make_pair(1, std::set<int>{4, 5}));
}

}  // namespace
}  // namespace marl::testing
