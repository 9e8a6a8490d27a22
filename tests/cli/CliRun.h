#pragma once
// Runs the built marldesk-cli (MARLDESK_CLI, set by the build) as a separate process with its
// own profile file in the test's folder, and captures what it prints.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/wait.h>

#include "tests/support/TempDir.h"

namespace marl::testing {

struct CliRun {
    int status = -1;
    std::string out;
    std::string err;
};

// A path quoted for the shell command line.
inline std::string quoted(const std::filesystem::path& p) { return "'" + p.string() + "'"; }

// The profile is dir/MARLDESK.INI (missing unless the test writes it: then every setting has
// its default), so no test depends on the settings of the user who runs it.
inline CliRun runCli(const TempDir& dir, const std::string& arguments)
{
    auto outPath = dir / "stdout.txt";
    auto errPath = dir / "stderr.txt";
    std::string command = "MARLDESK_INI=" + quoted(dir / "MARLDESK.INI") + " '" + MARLDESK_CLI + "' " + arguments +
                          " >" + quoted(outPath) + " 2>" + quoted(errPath);
    int raw = std::system(command.c_str());
    CliRun run;
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    run.out = readFile(outPath);
    run.err = readFile(errPath);
    return run;
}

}  // namespace marl::testing
