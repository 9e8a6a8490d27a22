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

const MultiStringFinder::Scan kScans[] = {MultiStringFinder::Scan::Best, MultiStringFinder::Scan::PerString};

// Searches from positions forward and then back again, sharing one memo, as the search of a file
// does (its context blocks go back a little).
void expectPlainResults(const MultiStringFinder& finder, const std::string& text, const std::vector<std::string>& strings,
                        size_t fromStep, std::mt19937& random)
{
    MultiStringFinder::Memo memo;
    std::vector<size_t> froms;
    for (size_t from = 0; from <= text.size() + 1; from += 1 + random() % fromStep)
        froms.push_back(from);
    froms.insert(froms.end(), froms.rbegin(), froms.rend());
    for (size_t from : froms) {
        ASSERT_EQ(finder.firstBeginning(text, from, &memo), plainFirstBeginning(text, strings, from))
            << "from " << from << " text " << text.substr(0, 200);
        ASSERT_EQ(finder.firstEnding(text, from), plainFirstEnding(text, strings, from))
            << "from " << from << " text " << text.substr(0, 200);
        ASSERT_EQ(finder.firstEnding(text, from, &memo), plainFirstEnding(text, strings, from))
            << "from " << from << " text " << text.substr(0, 200);
    }
}

// Texts of a few letters (so that the strings occur often, at the ends of the text too), long
// enough for the vector steps and their tails; strings nested in one another, overlapping,
// of one byte, and of bytes above 127.  Both scans: the vector one where the machine has it
// (the memmem one otherwise) and the memmem one everywhere.
TEST(MultiStringFinder, AgreesWithThePlainSearch)
{
    const std::vector<std::vector<std::string>> sets = {
        {"ab"},
        {"b"},
        {"abcab", "cab", "", "bca"},
        {"aaaa", "aab", "b", "ca", "\xe9\xe9"},
        {"abcabcabcabcabcabcabcabcabcabcabcabcabc"},
        {"c\xe9", "ba", "acb", "cc", "bb"},
        {"a", "b", "c", "ab", "bc", "ca", "aa", "bb", "cc"},  // more than the vector scan takes
    };
    const std::string letters = "abc\xe9";
    for (MultiStringFinder::Scan scan : kScans) {
        SCOPED_TRACE(scan == MultiStringFinder::Scan::Best ? "best scan" : "per-string scan");
        std::mt19937 random(11);
        for (int round = 0; round < 700; ++round) {
            const std::vector<std::string>& strings = sets[static_cast<size_t>(round) % sets.size()];
            std::string text;
            size_t length = random() % 150;
            for (size_t i = 0; i < length; ++i)
                text += letters[random() % (round % 3 == 0 ? 2 : letters.size())];
            SCOPED_TRACE(round);
            expectPlainResults(MultiStringFinder(strings, scan), text, strings, 7, random);
        }
    }
}

// Strings far apart in a long text, one of them never there, the first of the list not the first
// in the text: what the memo keeps of one search serves the next ones.
TEST(MultiStringFinder, FindsStringsFarApart)
{
    const std::vector<std::string> strings = {"Ironjaw", "Kelhaven", "Vesna", "absent"};
    std::string text(60000, '.');
    for (size_t at : {3u, 9000u, 9001u, 30000u, 59990u})
        text.replace(at, 5, "Vesna");
    text.replace(20000, 8, "Kelhaven");
    text.replace(50000, 7, "Ironjaw");
    for (MultiStringFinder::Scan scan : kScans) {
        std::mt19937 random(5);
        expectPlainResults(MultiStringFinder(strings, scan), text, strings, 3000, random);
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
