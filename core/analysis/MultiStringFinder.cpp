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

// Each string searched with memmem over a stretch of the text, the stretch doubling until one is
// found: a string found early bounds the search for the others, and a string that does not occur
// costs no more than twice the way to the first one that does.
std::optional<MultiStringFinder::Occurrence> MultiStringFinder::firstByMemmem(std::string_view text, size_t from) const
{
    size_t last = text.size() - shortest_;  // no string begins after this
    for (size_t start = from, stretch = 4096; start <= last; start += stretch, stretch *= 2) {
        // Beginnings in [start, end).
        size_t end = std::min(last + 1, start + stretch);
        std::optional<Occurrence> best;
        for (const Needle& n : strings_) {
            size_t len = n.text.size();
            size_t stop = std::min(text.size(), (best ? best->begin + 1 : end) + len - 1);
            if (stop < start + len)
                continue;
            const char* at = findBytes(text.data() + start, stop - start, n.text);
            if (!at)
                continue;
            size_t pos = static_cast<size_t>(at - text.data());
            if (!best || pos < best->begin || (pos == best->begin && pos + len < best->end))
                best = Occurrence{pos, pos + len};
        }
        if (best)
            return best;
    }
    return std::nullopt;
}

#if MARLDESK_VECTOR_SCAN
std::optional<MultiStringFinder::Occurrence> MultiStringFinder::firstByVector(std::string_view text, size_t from) const
{
    constexpr size_t kStep = 16;
    size_t last = text.size() - shortest_;
    size_t count = strings_.size();
    __m128i firstByte[kMostVectorStrings], secondByte[kMostVectorStrings];
    std::array<size_t, kMostVectorStrings> firstOffset, secondOffset;
    for (size_t k = 0; k < count; ++k) {
        const Needle& n = strings_[k];
        firstByte[k] = _mm_set1_epi8(n.text[n.first]);
        secondByte[k] = _mm_set1_epi8(n.text[n.second]);
        firstOffset[k] = n.first;
        secondOffset[k] = n.second;
    }
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    size_t at = from;
    // Whole steps while every load stays inside the text; the tail goes the memmem way.
    if (text.size() >= longestReach_ + kStep) {
        size_t stop = std::min(text.size() - longestReach_ - kStep + 1, last + 1);
        for (; at < stop; at += kStep) {
            __m128i any = _mm_setzero_si128();
            for (size_t k = 0; k < count; ++k) {
                __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + at + firstOffset[k]));
                __m128i y = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + at + secondOffset[k]));
                any = _mm_or_si128(any, _mm_and_si128(_mm_cmpeq_epi8(x, firstByte[k]), _mm_cmpeq_epi8(y, secondByte[k])));
            }
            for (auto bits = static_cast<uint32_t>(_mm_movemask_epi8(any)); bits != 0; bits &= bits - 1) {
                size_t candidate = at + static_cast<size_t>(__builtin_ctz(bits));
                if (candidate > last)
                    return std::nullopt;
                if (size_t len = shortestAt(text, candidate))
                    return Occurrence{candidate, candidate + len};
            }
        }
    }
    return at <= last ? firstByMemmem(text, at) : std::nullopt;
}
#else
std::optional<MultiStringFinder::Occurrence> MultiStringFinder::firstByVector(std::string_view text, size_t from) const
{
    return firstByMemmem(text, from);
}
#endif

std::optional<MultiStringFinder::Occurrence> MultiStringFinder::firstBeginning(std::string_view text,
                                                                               size_t from) const
{
    if (strings_.empty() || from >= text.size() || text.size() - from < shortest_)
        return std::nullopt;
    return vector_ ? firstByVector(text, from) : firstByMemmem(text, from);
}

std::optional<MultiStringFinder::Occurrence> MultiStringFinder::firstEnding(std::string_view text, size_t from) const
{
    std::optional<Occurrence> first = firstBeginning(text, from);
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
