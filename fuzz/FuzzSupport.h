#pragma once
// What the fuzz targets and the programs that write their seeds share.
#include <filesystem>
#include <fstream>
#include <string_view>

namespace marl::fuzz {

// A property that does not hold stops the fuzzer at once, on the input that broke it.
inline void check(bool ok)
{
    if (!ok)
        __builtin_trap();
}

// A seed file with these bytes as they are; false when it could not be written.
inline bool writeSeed(const std::filesystem::path& path, std::string_view bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

}  // namespace marl::fuzz
