#include "core/analysis/MultiStringFinder.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <utility>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <emmintrin.h>
#define MARLDESK_VECTOR_SCAN 1
#else
#define MARLDESK_VECTOR_SCAN 0
#endif

namespace marl {

namespace {

// How common a byte is in the moderator's English reports: the rarer of a string's bytes make
// the better filter.  Spaces and lower-case letters are everywhere, digits and capitals less so.
int commonness(unsigned char c)
{
    static constexpr std::string_view kByFrequency = " etaoinsrhldcumfpgwybvkxjqz";
    size_t at = kByFrequency.find(static_cast<char>(c));
    if (at != std::string_view::npos)
        return 100 - static_cast<int>(at);
    if (c >= '0' && c <= '9')
        return 40;
    if (c == '\r' || c == '.' || c == ',' || c == '*')
        return 50;
    if (c >= 'A' && c <= 'Z')
        return 20;
    return 10;
}

// The first occurrence of needle in haystack, or nullptr.
const char* findBytes(const char* haystack, size_t length, const std::string& needle)
{
#if defined(__GLIBC__) || defined(__APPLE__) || defined(__FreeBSD__) || defined(__OpenBSD__) || defined(__NetBSD__)
    return static_cast<const char*>(::memmem(haystack, length, needle.data(), needle.size()));
#else
    const char* end = haystack + length;
    const char* at = std::search(haystack, end, std::boyer_moore_horspool_searcher(needle.begin(), needle.end()));
    return at == end ? nullptr : at;
#endif
}

// The vector scan takes at most this many strings; more go the memmem way.
constexpr size_t kMostVectorStrings = 8;

}  // namespace

bool MultiStringFinder::hasVectorScan() { return MARLDESK_VECTOR_SCAN != 0; }

MultiStringFinder::MultiStringFinder(const std::vector<std::string>& strings, Scan scan)
{
    for (const std::string& s : strings) {
        if (s.empty())
            continue;
        Needle n;
        n.text = s;
        // The rarest byte, and the rarest other one after it or before it.
        auto rank = [&](size_t i) { return commonness(static_cast<unsigned char>(s[i])); };
        size_t a = 0;
        for (size_t i = 1; i < s.size(); ++i)
            if (rank(i) < rank(a))
                a = i;
        size_t b = a;
        for (size_t i = 0; i < s.size(); ++i)
            if (i != a && (b == a || rank(i) < rank(b)))
                b = i;
        n.first = std::min(a, b);
        n.second = std::max(a, b);
        longestReach_ = std::max(longestReach_, n.second);
        strings_.push_back(std::move(n));
    }
    for (const Needle& n : strings_)
        shortest_ = shortest_ == 0 ? n.text.size() : std::min(shortest_, n.text.size());
    vector_ = scan == Scan::Best && hasVectorScan() && strings_.size() <= kMostVectorStrings;
}

size_t MultiStringFinder::shortestAt(std::string_view text, size_t at) const
{
    size_t best = 0;
    for (const Needle& n : strings_) {
        size_t len = n.text.size();
        if (len <= text.size() - at && (best == 0 || len < best) && std::memcmp(text.data() + at, n.text.data(), len) == 0)
            best = len;
    }
    return best;
}

// Each string's next occurrence at or after `from`, searched with memmem where the memo does not
// know it.  The memo is filled from the first string found on: a text where none occurs (most of
// the texts a search reads) costs it nothing.
std::optional<MultiStringFinder::Occurrence> MultiStringFinder::firstByMemmem(std::string_view text, size_t from,
                                                                              Memo& memo) const
{
    constexpr size_t npos = std::string_view::npos;
    bool kept = memo.next.size() == strings_.size();
    std::optional<Occurrence> best;
    for (size_t k = 0; k < strings_.size(); ++k) {
        const std::string& s = strings_[k].text;
        size_t pos = npos;
        if (kept && memo.searchedFrom[k] != npos && memo.searchedFrom[k] <= from && memo.next[k] >= from) {
            pos = memo.next[k];
        } else {
            if (s.size() <= text.size() - from)
                if (const char* at = findBytes(text.data() + from, text.size() - from, s))
                    pos = static_cast<size_t>(at - text.data());
            if (!kept && pos != npos) {
                // The strings before this one were searched from here to the end.
                memo.searchedFrom.assign(strings_.size(), npos);
                memo.next.assign(strings_.size(), npos);
                std::fill_n(memo.searchedFrom.begin(), k, from);
                kept = true;
            }
            if (kept) {
                memo.searchedFrom[k] = from;
                memo.next[k] = pos;
            }
        }
        if (pos != npos && (!best || pos < best->begin || (pos == best->begin && pos + s.size() < best->end)))
            best = Occurrence{pos, pos + s.size()};
    }
    return best;
}

#if MARLDESK_VECTOR_SCAN
namespace {

// The test bytes of every string, as the vector loop takes them.
struct Anchors {
    std::array<char, kMostVectorStrings> firstByte{};
    std::array<char, kMostVectorStrings> secondByte{};
    std::array<size_t, kMostVectorStrings> firstOffset{};
    std::array<size_t, kMostVectorStrings> secondOffset{};
};

constexpr size_t kStep = 16;

// The candidate starts (as bits) of the first block of 16 starts from `at` on, before `stop`, in
// which some string's two test bytes are in place; `at` is left at that block, or at `stop` or
// past it.  One loop for each number of strings, so that the compiler keeps every test byte in a
// register.
template <size_t Count>
uint32_t scanBlocks(const unsigned char* p, size_t& at, size_t stop, const Anchors& a)
{
    __m128i first[Count], second[Count];
    size_t firstAt[Count], secondAt[Count];
    for (size_t k = 0; k < Count; ++k) {
        first[k] = _mm_set1_epi8(a.firstByte[k]);
        second[k] = _mm_set1_epi8(a.secondByte[k]);
        firstAt[k] = a.firstOffset[k];
        secondAt[k] = a.secondOffset[k];
    }
    for (size_t i = at; i < stop; i += kStep) {
        __m128i any = _mm_setzero_si128();
        for (size_t k = 0; k < Count; ++k) {
            __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i + firstAt[k]));
            __m128i y = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i + secondAt[k]));
            any = _mm_or_si128(any, _mm_and_si128(_mm_cmpeq_epi8(x, first[k]), _mm_cmpeq_epi8(y, second[k])));
        }
        if (auto bits = static_cast<uint32_t>(_mm_movemask_epi8(any))) {
            at = i;
            return bits;
        }
    }
    at = stop;
    return 0;
}

template <size_t... Counts>
uint32_t scanFor(size_t count, const unsigned char* p, size_t& at, size_t stop, const Anchors& a,
                 std::index_sequence<Counts...>)
{
    uint32_t bits = 0;
    ((count == Counts + 1 ? (bits = scanBlocks<Counts + 1>(p, at, stop, a), true) : false) || ...);
    return bits;
}

}  // namespace

std::optional<MultiStringFinder::Occurrence> MultiStringFinder::firstByVector(std::string_view text, size_t from) const
{
    size_t last = text.size() - shortest_;
    Anchors a;
    for (size_t k = 0; k < strings_.size(); ++k) {
        const Needle& n = strings_[k];
        a.firstByte[k] = n.text[n.first];
        a.secondByte[k] = n.text[n.second];
        a.firstOffset[k] = n.first;
        a.secondOffset[k] = n.second;
    }
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    size_t at = from;
    // Whole steps while every load stays inside the text.
    if (text.size() >= longestReach_ + kStep) {
        size_t stop = std::min(text.size() - longestReach_ - kStep + 1, last + 1);
        while (at < stop) {
            uint32_t bits = scanFor(strings_.size(), p, at, stop, a, std::make_index_sequence<kMostVectorStrings>{});
            for (; bits != 0; bits &= bits - 1) {
                size_t candidate = at + static_cast<size_t>(__builtin_ctz(bits));
                if (candidate > last)
                    return std::nullopt;
                if (size_t len = shortestAt(text, candidate))
                    return Occurrence{candidate, candidate + len};
            }
            if (at < stop)
                at += kStep;
        }
    }
    // The last few positions, where a whole step would read past the text, one by one.
    for (; at <= last; ++at)
        if (size_t len = shortestAt(text, at))
            return Occurrence{at, at + len};
    return std::nullopt;
}
#else
std::optional<MultiStringFinder::Occurrence> MultiStringFinder::firstByVector(std::string_view text, size_t from) const
{
    Memo memo;
    return firstByMemmem(text, from, memo);
}
#endif

std::optional<MultiStringFinder::Occurrence> MultiStringFinder::firstBeginning(std::string_view text, size_t from,
                                                                               Memo* memo) const
{
    if (strings_.empty() || from >= text.size() || text.size() - from < shortest_)
        return std::nullopt;
    if (vector_)
        return firstByVector(text, from);
    Memo own;
    return firstByMemmem(text, from, memo ? *memo : own);
}

std::optional<MultiStringFinder::Occurrence> MultiStringFinder::firstEnding(std::string_view text, size_t from,
                                                                            Memo* memo) const
{
    std::optional<Occurrence> first = firstBeginning(text, from, memo);
    if (!first)
        return std::nullopt;
    // A shorter string that begins a little later may end before it.
    Occurrence best = *first;
    for (size_t at = best.begin + 1; at + shortest_ < best.end; ++at) {
        for (const Needle& n : strings_) {
            size_t len = n.text.size();
            if (at + len < best.end && len <= text.size() - at &&
                std::memcmp(text.data() + at, n.text.data(), len) == 0)
                best = Occurrence{at, at + len};
        }
    }
    return best;
}

}  // namespace marl
