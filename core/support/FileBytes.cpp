#include "core/support/FileBytes.h"

#include <cstdio>
#include <memory>

namespace marl {

std::optional<std::string> readFileBytes(const std::string& path)
{
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> f(std::fopen(path.c_str(), "rb"), &std::fclose);
    if (!f)
        return std::nullopt;
    std::string bytes;
    char buffer[65536];
    for (;;) {
        size_t n = std::fread(buffer, 1, sizeof buffer, f.get());
        bytes.append(buffer, n);
        if (n < sizeof buffer)
            break;
    }
    if (std::ferror(f.get()))
        return std::nullopt;
    return bytes;
}

}  // namespace marl
