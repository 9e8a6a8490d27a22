#include "cli/CliSupport.h"

#include <cstdio>

#include "core/support/MessageText.h"
#include "core/support/Text.h"

namespace marl::cli {

void printLine(std::string_view cp1252)
{
    std::string utf8 = cp1252ToUtf8(cp1252);
    utf8.push_back('\n');
    std::fwrite(utf8.data(), 1, utf8.size(), stdout);
}

}  // namespace marl::cli
