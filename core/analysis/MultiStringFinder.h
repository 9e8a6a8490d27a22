#pragma once
// Finding a few strings at once in a large text: one pass over the text, whatever the number of
// strings.  Every position is tested by two of each string's bytes at once (sixteen or thirty-two
// positions per step where the processor has vector instructions); only the positions that pass
// are compared whole.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace marl {

class MultiStringFinder {
public:
    // The strings to find; empty ones are ignored.
    explicit MultiStringFinder(const std::vector<std::string>& strings);

    struct Occurrence {
        size_t begin = 0;
        size_t end = 0;  // one past the last byte
        bool operator==(const Occurrence&) const = default;
    };

    // The first position at or after `from` where one of the strings begins, and the shortest of
    // the strings found there.
    std::optional<Occurrence> firstBeginning(std::string_view text, size_t from) const;

    // Among the occurrences that begin at or after `from`, the one that ends first (of two that
    // end together, the longer).
    std::optional<Occurrence> firstEnding(std::string_view text, size_t from) const;

    bool empty() const { return strings_.empty(); }

private:
    struct Needle {
        std::string text;
        size_t first = 0;   // offsets of the two bytes every candidate position is tested by
        size_t second = 0;
    };
    // The strings that begin at `at`: the shortest of them, or 0 when none does.
    size_t shortestAt(std::string_view text, size_t at) const;
    size_t firstCandidateScalar(std::string_view text, size_t from, size_t to) const;

    std::vector<Needle> strings_;
    size_t longestReach_ = 0;  // the largest `second` offset
    size_t shortest_ = 0;
};

}  // namespace marl
