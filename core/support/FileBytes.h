#pragma once
// Reading a whole file into memory.
#include <cstddef>
#include <optional>
#include <string>

namespace marl {

enum class FileReadProblem { None, CannotOpen, NotRegularFile, TooLarge, ReadError };

struct FileRead {
    std::string bytes;
    FileReadProblem problem = FileReadProblem::None;
    explicit operator bool() const { return problem == FileReadProblem::None; }
};

// The bytes of a regular file of at most `maxBytes`.  Anything else (a device, a pipe, a larger
// file) is refused at once, without reading from it: a link to /dev/zero must not fill the
// memory, and a pipe must not hang the program.  A directory cannot be opened.
FileRead readRegularFile(const std::string& path, size_t maxBytes);

// The file's bytes; nullopt when it cannot be opened or read or is not a regular file.
std::optional<std::string> readFileBytes(const std::string& path);

}  // namespace marl
