#include "core/support/FileBytes.h"

#include <cerrno>
#include <fcntl.h>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>

namespace marl {

FileRead readRegularFile(const std::string& path, size_t maxBytes)
{
    FileRead result;
    // Without O_NONBLOCK the open of a pipe waits for a writer before it can be refused.
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        result.problem = FileReadProblem::CannotOpen;
        return result;
    }
    struct stat st;
    if (::fstat(fd, &st) != 0) {
        result.problem = FileReadProblem::ReadError;
    } else if (S_ISDIR(st.st_mode)) {
        result.problem = FileReadProblem::CannotOpen;  // a folder is simply no file to read
    } else if (!S_ISREG(st.st_mode)) {
        result.problem = FileReadProblem::NotRegularFile;
    } else if (static_cast<unsigned long long>(st.st_size) > maxBytes) {
        result.problem = FileReadProblem::TooLarge;
    } else {
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
        result.bytes.reserve(static_cast<size_t>(st.st_size));
        char buffer[65536];
        for (;;) {
            ssize_t n = ::read(fd, buffer, sizeof buffer);
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0) {
                result.problem = FileReadProblem::ReadError;
                break;
            }
            if (n == 0)
                break;
            // A file that grows while it is read stops at the bound all the same.
            if (result.bytes.size() + static_cast<size_t>(n) > maxBytes) {
                result.problem = FileReadProblem::TooLarge;
                break;
            }
            result.bytes.append(buffer, static_cast<size_t>(n));
        }
    }
    ::close(fd);
    if (result.problem != FileReadProblem::None)
        result.bytes.clear();
    return result;
}

std::optional<std::string> readFileBytes(const std::string& path)
{
    FileRead read = readRegularFile(path, std::numeric_limits<size_t>::max());
    if (!read)
        return std::nullopt;
    return std::move(read.bytes);
}

}  // namespace marl
