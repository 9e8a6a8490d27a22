/*
 * Carries game text out to standard output, converted, and whole files in as unchanged bytes.
 */
#include "cli/CliSupport.h"

#include <cstdio>
#include <fstream>
#include <iterator>

#include "core/support/MessageText.h"
#include "core/support/Text.h"

namespace marl::cli {

void printLine(std::string_view cp1252)
{
    std::string utf8 = cp1252ToUtf8(cp1252);
    utf8.push_back('\n');
    std::fwrite(utf8.data(), 1, utf8.size(), stdout);
}

// nullopt means that the file did not open or a read failed; an empty file gives an empty vector.
std::optional<std::vector<uint8_t>> readWholeFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad())
        return std::nullopt;
    return bytes;
}

}  // namespace marl::cli
