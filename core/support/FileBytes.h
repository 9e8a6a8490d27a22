#pragma once
// Reading a whole file into memory.
#include <optional>
#include <string>

namespace marl {

// The file's bytes; nullopt when it cannot be opened or read (a directory cannot be read).
std::optional<std::string> readFileBytes(const std::string& path);

}  // namespace marl
