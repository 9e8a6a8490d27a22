/*
 * Runs a save function while writing is made to fail, and reports what became of the old file. The
 * work happens in a forked child, so that its mounts, limits and signal settings never touch the
 * test process. The child sets up the fault, calls the save, inspects the folder and sends the
 * outcome through a pipe, which the parent decodes. A scoped limit offers the file-size fault
 * within the calling process instead.
 */
#include "tests/support/WriteFaults.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/support/TempDir.h"

namespace marl::testing {

namespace fs = std::filesystem;

namespace {

constexpr const char* kFiller = "filler";

bool writeMapping(const char* file, const std::string& text)
{
    // The kernel takes an id map in a single write, so a short write counts as failure and is not
    // continued.
    int fd = ::open(file, O_WRONLY);
    if (fd < 0)
        return false;
    bool ok = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    ::close(fd);
    return ok;
}

// A 64 KiB file system over `folder`, visible to this process only.
std::string mountTinyFilesystem(const fs::path& folder)
{
    // Read before unsharing: inside a new user namespace the ids appear unmapped until the maps
    // are written.
    uid_t uid = ::geteuid();
    gid_t gid = ::getegid();
    if (uid == 0) {
        if (::unshare(CLONE_NEWNS) != 0)
            return "no mount namespace";
    } else {
        if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0)
            return "no user namespace";
        // An unprivileged process may write its group map only after setgroups is denied.
        writeMapping("/proc/self/setgroups", "deny");
        if (!writeMapping("/proc/self/uid_map", std::to_string(uid) + " " + std::to_string(uid) + " 1") ||
            !writeMapping("/proc/self/gid_map", std::to_string(gid) + " " + std::to_string(gid) + " 1"))
            return "no id mapping";
    }
    // Without this, the mount below could propagate back to the parent's namespace.
    if (::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        return "cannot make the mounts private";
    if (::mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=64k") != 0)
        return "cannot mount a small file system";
    return {};
}

void fillUp(const fs::path& folder)
{
    int fd = ::open((folder / kFiller).c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0)
        return;
    char block[4096] = {};
    // A partial write still counts as progress; the loop ends once nothing more fits.
    while (::write(fd, block, sizeof block) > 0) {
    }
    ::close(fd);
}

// Two flag digits, then the message and each stray name, all ended by a zero byte. Not skipped,
// intact, message "err" and stray "a.tmp" give 01err, zero, a.tmp, zero.
std::string serialise(const FaultOutcome& o)
{
    std::string s;
    s += o.skipped ? '1' : '0';
    s += o.oldFileIntact ? '1' : '0';
    s += o.reported;
    s += '\0';
    for (const std::string& f : o.strayFiles) {
        s += f;
        s += '\0';
    }
    return s;
}

FaultOutcome deserialise(const std::string& s)
{
    FaultOutcome o;
    // Even an empty outcome has two flags and one zero byte, so anything shorter means the child
    // died or never started.
    if (s.size() < 3) {
        o.reported = "the child reported nothing";
        return o;
    }
    o.skipped = s[0] == '1';
    o.oldFileIntact = s[1] == '1';
    size_t end = s.find('\0', 2);
    o.reported = s.substr(2, end - 2);
    while (end != std::string::npos && end + 1 < s.size()) {
        size_t next = s.find('\0', end + 1);
        o.strayFiles.push_back(s.substr(end + 1, next - end - 1));
        end = next;
    }
    return o;
}

// Changes process-wide state without undoing all of it, so it must run in the forked child.
FaultOutcome runChild(WriteFault fault, const fs::path& folder, const std::string& target, const std::string& oldBytes,
                      const std::function<std::string()>& save)
{
    FaultOutcome o;
    if (fault == WriteFault::FullDisk) {
        std::string why = mountTinyFilesystem(folder);
        if (!why.empty()) {
            o.skipped = true;
            o.reported = why;
            return o;
        }
    }
    if (fault == WriteFault::ReadOnlyFolder && ::geteuid() == 0) {
        o.skipped = true;
        o.reported = "root writes into any folder";
        return o;
    }
    // The old file is written before the fault takes hold, but after the mount, which would
    // otherwise hide it.
    writeFile(folder / target, oldBytes);
    if (fault == WriteFault::FullDisk)
        fillUp(folder);
    if (fault == WriteFault::FileSizeLimit) {
        // Ignoring the signal lets an oversized write fail with an error instead of killing the
        // child.
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{16, 16};
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    if (fault == WriteFault::ReadOnlyFolder)
        ::chmod(folder.c_str(), 0555);
    o.reported = save();
    // Write permission comes back so that the owner of the folder can empty and remove it
    // afterwards.
    if (fault == WriteFault::ReadOnlyFolder)
        ::chmod(folder.c_str(), 0755);
    o.oldFileIntact = readFile(folder / target) == oldBytes;
    for (const auto& e : fs::directory_iterator(folder)) {
        std::string name = e.path().filename().string();
        if (name != target && name != kFiller)
            o.strayFiles.push_back(name);
    }
    return o;
}

}  // namespace

ScopedFileSizeLimit::ScopedFileSizeLimit(unsigned long bytes)
{
    oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    oldSoft_ = limit.rlim_cur;
    // Only the soft limit is lowered; the untouched hard limit is what allows the destructor to
    // raise it again.
    limit.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limit);
}

ScopedFileSizeLimit::~ScopedFileSizeLimit()
{
    rlimit limit{};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = oldSoft_;
    ::setrlimit(RLIMIT_FSIZE, &limit);
    std::signal(SIGXFSZ, oldHandler_);
}

const char* faultName(WriteFault fault)
{
    switch (fault) {
    case WriteFault::FullDisk: return "full disk";
    case WriteFault::FileSizeLimit: return "file-size limit";
    case WriteFault::ReadOnlyFolder: return "read-only folder";
    }
    return "?";
}

FaultOutcome saveUnderFault(WriteFault fault, const fs::path& folder, const std::string& target,
                            const std::string& oldBytes, const std::function<std::string()>& save)
{
    int pipeFds[2];
    // Decoding an empty string yields the "reported nothing" outcome, the same as for a failed
    // fork.
    if (::pipe(pipeFds) != 0)
        return deserialise({});
    pid_t pid = ::fork();
    if (pid == 0) {
        ::close(pipeFds[0]);
        // The child leaves through _exit, so exit handlers and buffered output inherited from the
        // parent do not run twice.
        std::string bytes = serialise(runChild(fault, folder, target, oldBytes, save));
        const char* p = bytes.data();
        size_t left = bytes.size();
        while (left > 0) {
            ssize_t n = ::write(pipeFds[1], p, left);
            if (n <= 0)
                break;
            p += n;
            left -= static_cast<size_t>(n);
        }
        ::_exit(0);
    }
    ::close(pipeFds[1]);
    std::string bytes;
    char buffer[4096];
    ssize_t n;
    // Reading ends only when no write end is open, hence the close above. It comes before the wait
    // because a child blocked on a full pipe would never exit.
    while ((n = ::read(pipeFds[0], buffer, sizeof buffer)) > 0)
        bytes.append(buffer, static_cast<size_t>(n));
    ::close(pipeFds[0]);
    int status = 0;
    if (pid > 0)
        ::waitpid(pid, &status, 0);
    return deserialise(bytes);
}

}  // namespace marl::testing
