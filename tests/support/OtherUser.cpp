/*
 * Runs a callback in a forked child and carries its returned text back through a pipe. runAsUser
 * and runInChild both go through inChild, the first with a change of user, the second with a time
 * limit and a preparatory step; runUnprivileged picks the ids and turns a missing result into a
 * message. The child puts "1" before the text, so an empty result still differs from a child that
 * died or could not change user.
 */
#include "tests/support/OtherUser.h"

#include <cstddef>
#include <grp.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace marl::testing {

bool runningAsRoot() { return ::geteuid() == 0; }

// The jump falls through to the kill for fchmod and skips one instruction to the allow for other
// calls. A filter cannot be removed once installed, so this belongs in a child, for instance as
// `beforeBody`.
bool dieAtFirstFchmod()
{
    sock_filter filter[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_fchmod, 0, 1),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_KILL_PROCESS),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    };
    sock_fprog program{static_cast<unsigned short>(sizeof filter / sizeof filter[0]), filter};
    // Without no_new_privs the kernel refuses a filter from an unprivileged process.
    return ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 &&
           ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) == 0;
}

namespace {

std::optional<std::string> inChild(bool changeUser, uid_t uid, gid_t gid, const std::vector<gid_t>& groups,
                                   const std::function<std::string()>& body, unsigned timeoutSeconds,
                                   const std::function<void()>& beforeBody)
{
    int pipeFds[2];
    if (::pipe(pipeFds) != 0)
        return std::nullopt;
    pid_t child = ::fork();
    if (child < 0)
        return std::nullopt;
    if (child == 0) {
        ::close(pipeFds[0]);
        std::string result;
        bool became = true;
        // The user id goes last: once root is given up, setgroups and setgid would fail.
        if (changeUser && runningAsRoot())
            became = ::setgroups(groups.size(), groups.data()) == 0 && ::setgid(gid) == 0 && ::setuid(uid) == 0;
        // The alarm is set first, so `beforeBody` counts against the limit too.
        if (timeoutSeconds > 0)
            ::alarm(timeoutSeconds);
        if (became && beforeBody)
            beforeBody();
        result = became ? "1" + body() : std::string("0");
        size_t done = 0;
        while (done < result.size()) {
            ssize_t n = ::write(pipeFds[1], result.data() + done, result.size() - done);
            if (n <= 0)
                break;
            done += static_cast<size_t>(n);
        }
        ::_exit(0);
    }
    ::close(pipeFds[1]);
    std::string out;
    char buffer[4096];
    // Reading comes before waitpid because a child with more text than the pipe holds blocks until
    // it is read.
    for (ssize_t n; (n = ::read(pipeFds[0], buffer, sizeof buffer)) > 0;)
        out.append(buffer, static_cast<size_t>(n));
    ::close(pipeFds[0]);
    ::waitpid(child, nullptr, 0);
    if (out.empty() || out[0] != '1')
        return std::nullopt;
    return out.substr(1);
}

}  // namespace

std::optional<std::string> runAsUser(uid_t uid, gid_t gid, const std::vector<gid_t>& groups,
                                     const std::function<std::string()>& body)
{
    if (!runningAsRoot() && uid != ::geteuid())
        return std::nullopt;
    return inChild(true, uid, gid, groups, body, 0, {});
}

std::optional<std::string> runInChild(const std::function<std::string()>& body, unsigned timeoutSeconds,
                                      const std::function<void()>& beforeBody)
{
    return inChild(false, 0, 0, {}, body, timeoutSeconds, beforeBody);
}

std::string runUnprivileged(const std::function<std::string()>& body)
{
    uid_t uid = runningAsRoot() ? kNobody : ::geteuid();
    gid_t gid = runningAsRoot() ? kNobody : ::getegid();
    return runAsUser(uid, gid, {}, body).value_or("could not run as another user");
}

}  // namespace marl::testing
