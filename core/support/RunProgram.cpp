/*
 * Starts child programs with posix_spawnp and turns their wait status into a ProgramRun. One path
 * blocks in waitpid until the child ends; the other hands the pid to the caller, who polls with
 * WNOHANG. Both decode the status through describeEnd.
 */
#include "core/support/RunProgram.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "core/support/Format.h"

extern char** environ;

namespace marl {

namespace {

void describeEnd(const std::string& program, int status, ProgramRun& run)
{
    // Exit code 3 gives exitStatus 3 and leaves problem alone; death by signal 9 leaves exitStatus
    // untouched and puts the 9 into problem.
    if (WIFEXITED(status))
        run.exitStatus = WEXITSTATUS(status);
    else
        run.problem = format("%s ended by signal %d", program.c_str(), WIFSIGNALED(status) ? WTERMSIG(status) : 0);
}

}  // namespace

ProgramStart startProgram(const std::vector<std::string>& argv)
{
    ProgramStart start;
    if (argv.empty()) {
        start.problem = "no program given";
        return start;
    }
    // These pointers borrow the strings in argv, and the null entry marks the end of the list.
    std::vector<char*> args;
    for (const std::string& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    pid_t pid = 0;
    // The error number is the return value here, not errno.
    int error = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0)
        start.problem = format("%s could not be started: %s", argv[0].c_str(), std::strerror(error));
    else
        start.pid = pid;
    return start;
}

bool programEnded(int pid, ProgramRun& run)
{
    int status = 0;
    pid_t done = waitpid(pid, &status, WNOHANG);
    // An interrupted call counts as still running, so the caller simply asks again.
    if (done == 0 || (done < 0 && errno == EINTR))
        return false;
    run.started = true;
    // Other failures, such as no such child, report an end so that polling stops.
    if (done < 0)
        run.problem = std::strerror(errno);
    else
        describeEnd("the program", status, run);
    return true;
}

ProgramRun runProgram(const std::vector<std::string>& argv)
{
    ProgramRun run;
    ProgramStart start = startProgram(argv);
    if (start.pid == 0) {
        run.problem = start.problem;
        return run;
    }
    run.started = true;
    int status = 0;
    while (waitpid(start.pid, &status, 0) < 0) {
        if (errno != EINTR) {
            run.problem = format("%s: %s", argv[0].c_str(), std::strerror(errno));
            return run;
        }
    }
    describeEnd(argv[0], status, run);
    return run;
}

}  // namespace marl
