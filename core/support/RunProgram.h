#pragma once
// Running another program with an argument list (never through a shell, so no argument is ever
// read as shell syntax) and waiting for it.
#include <string>
#include <vector>

namespace marl {

struct ProgramRun {
    bool started = false;
    int exitStatus = -1;   // the program's exit status, -1 when it did not end normally
    std::string problem;   // why it did not start or did not end normally; empty otherwise
    bool ok() const { return started && exitStatus == 0; }
};

// Runs argv[0] (looked up on PATH when it has no '/') with the arguments, standard input from
// /dev/null, and waits for its end.
ProgramRun runProgram(const std::vector<std::string>& argv);

}  // namespace marl
