#include "core/support/SafeFile.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace marl {

namespace {

constexpr const char* kTempMarker = ".marldesk-tmp-";
// A name longer than this is cut in the temporary name, so that the temporary name still fits
// the file system's limit of 255 bytes.
constexpr size_t kNameInTempLimit = 200;
constexpr int kSymlinkLimit = 40;

std::string reason(int error) { return std::error_code(error, std::generic_category()).message(); }

WriteResult failure(const std::string& path, int error) { return WriteResult{false, path + ": " + reason(error), {}}; }

std::string directoryOf(const std::string& path)
{
    size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    if (slash == 0)
        return "/";
    return path.substr(0, slash);
}

std::string fileNameOf(const std::string& path)
{
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The file a target names once its symbolic links are followed; for a link whose file does not
// exist yet, the path the last link names.  Errors (a loop) are left to the write to report.
std::string resolveTarget(const std::string& path)
{
    std::string current = path;
    for (int depth = 0; depth < kSymlinkLimit; ++depth) {
        struct stat st;
        if (::lstat(current.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
            return current;
        if (::stat(current.c_str(), &st) == 0) {
            // The link leads to an existing file: its real path names the file to replace.
            if (char* real = ::realpath(current.c_str(), nullptr)) {
                std::string resolved(real);
                std::free(real);
                return resolved;
            }
            return current;
        }
        std::string link(static_cast<size_t>(st.st_size > 0 ? st.st_size : 255) + 1, '\0');
        ssize_t n = ::readlink(current.c_str(), link.data(), link.size());
        if (n < 0)
            return current;
        link.resize(static_cast<size_t>(n));
        if (link.empty())
            return current;
        current = link.front() == '/' ? link : directoryOf(current) + "/" + link;
    }
    return current;
}

bool processRuns(long pid)
{
    if (pid <= 0 || pid != static_cast<pid_t>(pid))
        return false;
    return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

// Removes temporary files of `fileName` in `directory` whose writing process is gone.  A file
// of a process that still runs may be another save in progress and stays.
void removeStaleTemps(const std::string& directory, const std::string& fileName)
{
    const std::string prefix = safeWriteTempPrefix(fileName);
    DIR* dir = ::opendir(directory.c_str());
    if (!dir)
        return;
    while (dirent* entry = ::readdir(dir)) {
        std::string_view name(entry->d_name);
        if (name.size() <= prefix.size() || name.substr(0, prefix.size()) != prefix)
            continue;
        std::string_view rest = name.substr(prefix.size());
        size_t dash = rest.find('-');
        if (dash == 0 || dash == std::string_view::npos)
            continue;
        long pid = 0;
        bool digits = true;
        for (char c : rest.substr(0, dash)) {
            if (c < '0' || c > '9' || pid > 1000000000L) {
                digits = false;
                break;
            }
            pid = pid * 10 + (c - '0');
        }
        if (!digits || processRuns(pid))
            continue;
        std::string full = directory + "/" + std::string(name);
        struct stat st;
        if (::lstat(full.c_str(), &st) == 0 && S_ISREG(st.st_mode))
            ::unlink(full.c_str());
    }
    ::closedir(dir);
}

// Writes all of `bytes` to `fd`; 0 or the errno of the failing write.
int writeAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        if (n == 0)
            return EIO;
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return 0;
}

// The permissions a plain open gives a new file: 0666 less the umask.  The umask is read from
// the process's status where the system gives it, so that it is never changed, not even for an
// instant.
mode_t newFileMode()
{
    mode_t mask = 022;
    bool known = false;
    if (std::FILE* status = std::fopen("/proc/self/status", "re")) {
        char line[256];
        while (std::fgets(line, sizeof line, status)) {
            unsigned value = 0;
            if (std::sscanf(line, "Umask: %o", &value) == 1) {
                mask = static_cast<mode_t>(value & 0777);
                known = true;
                break;
            }
        }
        std::fclose(status);
    }
    if (!known) {
        mask = ::umask(022);
        ::umask(mask);
    }
    return 0666 & ~mask;
}

}  // namespace

std::string failureReason(const WriteResult& result)
{
    size_t colon = result.error.rfind(": ");
    return colon == std::string::npos ? result.error : result.error.substr(colon + 2);
}

std::string safeWriteTempPrefix(std::string_view fileName)
{
    std::string prefix = ".";
    prefix.append(fileName.substr(0, std::min(fileName.size(), kNameInTempLimit)));
    prefix += kTempMarker;
    return prefix;
}

WriteResult writeFileSafely(const std::string& path, std::string_view bytes, const WriteOptions& options)
{
    if (path.empty())
        return failure(path, ENOENT);
    struct stat old;
    const std::string target = options.followLinks ? resolveTarget(path) : path;

    // stat, never open: a pipe opened for writing waits for a reader.  A link that is not to be
    // followed counts as no file: the rename replaces the link itself.
    bool existed = options.followLinks ? ::stat(target.c_str(), &old) == 0
                                       : ::lstat(target.c_str(), &old) == 0 && !S_ISLNK(old.st_mode);
    if (existed && S_ISDIR(old.st_mode))
        return failure(path, EISDIR);
    if (existed && !S_ISREG(old.st_mode))
        return WriteResult{false, path + ": not a regular file", {}};

    const std::string directory = directoryOf(target);
    const std::string name = fileNameOf(target);
    removeStaleTemps(directory, name);

    // O_EXCL with a name of our own, created with the old file's permissions (0600 for a new
    // file) in the open itself: the umask may narrow them, never widen them, and the final ones are
    // set before the rename.
    const mode_t createMode = existed ? (old.st_mode & 0777) : 0600;
    std::random_device seed;
    std::mt19937 random(seed() ^ static_cast<unsigned>(::getpid()) ^ static_cast<unsigned>(std::time(nullptr)));
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::string temp;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temp = directory + "/" + safeWriteTempPrefix(name) + std::to_string(::getpid()) + "-";
        for (int i = 0; i < 6; ++i)
            temp += kLetters[random() % (sizeof kLetters - 1)];
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, createMode);
        if (fd < 0 && errno != EEXIST)
            return failure(path, errno);
    }
    if (fd < 0)
        return failure(path, EEXIST);

    int error = 0;
    std::string warning;
    if (existed) {
        // The owner can only be kept where the system lets us.  A member of the file's group who
        // is not its owner can still give it the group, so that the owner and the group keep the
        // access they had; when not even that works, the caller says so.
        if (::fchown(fd, old.st_uid, old.st_gid) != 0) {
            struct stat now;
            if (::fchown(fd, static_cast<uid_t>(-1), old.st_gid) != 0) {
                int why = errno;
                if (::fstat(fd, &now) == 0 && now.st_gid != old.st_gid)
                    warning = path + ": the file now belongs to group " + std::to_string(now.st_gid) + " instead of " +
                              std::to_string(old.st_gid) + " (" + reason(why) + ")";
            }
        }
        if (::fchmod(fd, old.st_mode & 07777) != 0)
            error = errno;
    } else if (!options.privateFile && ::fchmod(fd, newFileMode()) != 0) {
        error = errno;
    }
    if (error == 0)
        error = writeAll(fd, bytes);
    if (error == 0 && ::fsync(fd) != 0)
        error = errno;
    if (::close(fd) != 0 && error == 0)
        error = errno;
    if (error == 0 && ::rename(temp.c_str(), target.c_str()) != 0)
        error = errno;
    if (error != 0) {
        ::unlink(temp.c_str());
        return failure(path, error);
    }

    // The rename is durable only once the folder is on the disk.  The new file is in place by
    // now, so a folder that cannot be flushed (some file systems refuse) is not a failed save.
    int dirFd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        (void)::fsync(dirFd);
        ::close(dirFd);
    }
    return WriteResult{true, {}, warning};
}

}  // namespace marl
