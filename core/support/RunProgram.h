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
// /dev/null, and waits for its end.  The arguments reach the program byte for byte.
ProgramRun runProgram(const std::vector<std::string>& argv);

// The same without waiting: the started program's process id (0 and `problem` set when it did
// not start), to be asked with programEnded until it has ended.
struct ProgramStart {
    int pid = 0;
    std::string problem;
};
ProgramStart startProgram(const std::vector<std::string>& argv);
// Whether the program has ended, without waiting; once it has, its run (and the process is gone).
bool programEnded(int pid, ProgramRun& run);

}  // namespace marl
