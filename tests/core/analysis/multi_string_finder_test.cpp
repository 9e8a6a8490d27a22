// Finding several strings in one pass, against the plain search position by position.
#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>
#include <vector>

#include "core/analysis/MultiStringFinder.h"

namespace marl {
namespace {

using Occurrence = MultiStringFinder::Occurrence;

std::optional<Occurrence> plainFirstBeginning(const std::string& text, const std::vector<std::string>& strings, size_t from)
{
    for (size_t at = from; at < text.size(); ++at) {
        size_t shortest = 0;
        for (const std::string& s : strings)
            if (!s.empty() && text.compare(at, s.size(), s) == 0 && at + s.size() <= text.size() &&
                (shortest == 0 || s.size() < shortest))
                shortest = s.size();
        if (shortest)
            return Occurrence{at, at + shortest};
    }
    return std::nullopt;
}

std::optional<Occurrence> plainFirstEnding(const std::string& text, const std::vector<std::string>& strings, size_t from)
{
    std::optional<Occurrence> best;
    for (size_t at = from; at < text.size(); ++at)
        for (const std::string& s : strings)
            if (!s.empty() && at + s.size() <= text.size() && text.compare(at, s.size(), s) == 0 &&
                (!best || at + s.size() < best->end))
                best = Occurrence{at, at + s.size()};
    return best;
}

// Texts of a few letters (so that the strings occur often, at the ends of the text too), long
// enough for the vector steps and their tails; strings nested in one another, overlapping,
// of one byte, and of bytes above 127.
TEST(MultiStringFinder, AgreesWithThePlainSearch)
{
    const std::vector<std::vector<std::string>> sets = {
        {"ab"},
        {"b"},
        {"abcab", "cab", "", "bca"},
        {"aaaa", "aab", "b", "ca", "\xe9\xe9"},
        {"abcabcabcabcabcabcabcabcabcabcabcabcabc"},
        {"c\xe9", "ba", "acb", "cc", "bb"},
    };
    std::mt19937 random(11);
    const std::string letters = "abc\xe9";
    for (int round = 0; round < 600; ++round) {
        const std::vector<std::string>& strings = sets[static_cast<size_t>(round) % sets.size()];
        std::string text;
        size_t length = random() % 150;
        for (size_t i = 0; i < length; ++i)
            text += letters[random() % (round % 3 == 0 ? 2 : letters.size())];
        MultiStringFinder finder(strings);
        for (size_t from = 0; from <= text.size() + 1; from += 1 + random() % 7) {
            ASSERT_EQ(finder.firstBeginning(text, from), plainFirstBeginning(text, strings, from))
                << "round " << round << " from " << from << " text " << text;
            ASSERT_EQ(finder.firstEnding(text, from), plainFirstEnding(text, strings, from))
                << "round " << round << " from " << from << " text " << text;
        }
    }
}

TEST(MultiStringFinder, NoStringsFindNothing)
{
    MultiStringFinder finder({"", ""});
    EXPECT_TRUE(finder.empty());
    EXPECT_EQ(finder.firstEnding("anything", 0), std::nullopt);
}

}  // namespace
}  // namespace marl
