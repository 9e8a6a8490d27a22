// Feeds arbitrary bytes to Find in Files as the text of one results file.  The first byte picks
// the search strings from a few short ones (so that matches are frequent); the output must keep
// its shape: every line a heading, a separator, the termination lines or one piece of at most
// 255 characters behind "> " or "  ", and never much more than the line limit.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/analysis/FindInFiles.h"
#include "fuzz/FuzzSupport.h"

using marl::fuzz::check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    static const char* const choices[] = {"a", "ab", "\r", "b\ra", "\n", "aaaa", "", "z"};
    std::array<std::string, 5> strings;
    for (size_t i = 0; i < 3; ++i)
        strings[i] = choices[(data[0] >> (i * 3)) & 7];
    std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    marl::ResultsFileSearch search(strings);
    std::vector<std::string> out = {"SEARCH RESULTS"};
    bool finished = search.searchText(text, 4, 3, out);
    check(out.size() <= marl::kSearchLineLimit + 8);
    for (size_t i = 1; i < out.size(); ++i) {
        const std::string& l = out[i];
        bool shaped = l.empty() || l == "------" || l == marl::kSearchTerminated ||
                      l == "MATCHING LINES IN RESULTS FOR TURN 4 KING #3" ||
                      ((l.starts_with("> ") || l.starts_with("  ")) && l.size() <= 2 + marl::kSearchPieceLength &&
                       l.find('\n') == std::string::npos);
        check(shaped);
    }
    check(finished || out.back() == marl::kSearchTerminated);
    return 0;
}
