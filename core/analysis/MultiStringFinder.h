#pragma once
// Finding a few strings at once in a large text.  On x86-64 one pass over the text tests every
// position by two of each string's bytes, sixteen positions per step (SSE2, which every x86-64
// has); only the positions that pass are compared whole.  Elsewhere each string is searched with
// memmem to its next occurrence, which a Memo keeps for the next search of the same text.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace marl {

class MultiStringFinder {
public:
    // How the text is scanned: the best this machine has, or one memmem per string (the path of
    // machines without SSE2; tests and benchmarks choose it to run it everywhere).
    enum class Scan { Best, PerString };

    // The strings to find; empty ones are ignored.
    explicit MultiStringFinder(const std::vector<std::string>& strings, Scan scan = Scan::Best);

    // Whether this build has the vector scan (x86-64).
    static bool hasVectorScan();

    struct Occurrence {
        size_t begin = 0;
        size_t end = 0;  // one past the last byte
        bool operator==(const Occurrence&) const = default;
    };

    // Where each string occurs next in one text, as the memmem scan found it: successive searches
    // of a text from positions that do not go back, sharing one, read the text once per string.
    struct Memo {
        std::vector<size_t> searchedFrom;
        std::vector<size_t> next;  // npos: not before the end
    };

    // The first position at or after `from` where one of the strings begins, and the shortest of
    // the strings found there.
    std::optional<Occurrence> firstBeginning(std::string_view text, size_t from, Memo* memo = nullptr) const;

    // Among the occurrences that begin at or after `from`, the one that ends first (of two that
    // end together, the longer).
    std::optional<Occurrence> firstEnding(std::string_view text, size_t from, Memo* memo = nullptr) const;

    bool empty() const { return strings_.empty(); }

private:
    struct Needle {
        std::string text;
        size_t first = 0;  // offsets of the two bytes every candidate position is tested by
        size_t second = 0;
    };
    // The strings that begin at `at`: the shortest of them, or 0 when none does.
    size_t shortestAt(std::string_view text, size_t at) const;
    std::optional<Occurrence> firstByVector(std::string_view text, size_t from) const;
    std::optional<Occurrence> firstByMemmem(std::string_view text, size_t from, Memo& memo) const;

    std::vector<Needle> strings_;
    size_t longestReach_ = 0;  // the largest `second` offset
    size_t shortest_ = 0;
    bool vector_ = false;
};

}  // namespace marl
