#include "core/analysis/MultiStringFinder.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <utility>
#include <array>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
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

}  // namespace

MultiStringFinder::MultiStringFinder(const std::vector<std::string>& strings)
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

// Positions `from` .. `to` - 1 tested one by one (the ends of texts, and processors without
// vector instructions).
size_t MultiStringFinder::firstCandidateScalar(std::string_view text, size_t from, size_t to) const
{
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    for (size_t i = from; i < to; ++i) {
        for (const Needle& n : strings_) {
            if (i + n.text.size() > text.size())
                continue;
            if (p[i + n.first] == static_cast<unsigned char>(n.text[n.first]) &&
                p[i + n.second] == static_cast<unsigned char>(n.text[n.second]) && shortestAt(text, i) != 0)
                return i;
        }
    }
    return std::string_view::npos;
}

#if MARLDESK_VECTOR_SCAN
namespace {

// The test bytes of every string, as the vector loops take them.
struct Anchors {
    static constexpr size_t kMax = 8;
    size_t count = 0;
    std::array<unsigned char, kMax> firstByte{};
    std::array<unsigned char, kMax> secondByte{};
    std::array<size_t, kMax> firstOffset{};
    std::array<size_t, kMax> secondOffset{};
};

// The first block of `Step` starts from i on (while the loads stay before `end`) in which some
// string's two test bytes are in place; its candidate starts as bits.  `i` is left at that block,
// or past the last whole block.
template <size_t Count>
__attribute__((target("avx2"))) uint32_t scan32(const unsigned char* p, size_t& i, size_t stop, const Anchors& a)
{
    // Locals: `i` is a reference the compiler would otherwise reload the offsets around.
    __m256i fb[Count], sb[Count];
    size_t fo[Count], so[Count];
    for (size_t k = 0; k < Count; ++k) {
        fb[k] = _mm256_set1_epi8(static_cast<char>(a.firstByte[k]));
        sb[k] = _mm256_set1_epi8(static_cast<char>(a.secondByte[k]));
        fo[k] = a.firstOffset[k];
        so[k] = a.secondOffset[k];
    }
    for (size_t at = i; at < stop; at += 32) {
        __m256i any = _mm256_setzero_si256();
        for (size_t k = 0; k < Count; ++k) {
            __m256i x = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + at + fo[k]));
            __m256i y = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + at + so[k]));
            any = _mm256_or_si256(any, _mm256_and_si256(_mm256_cmpeq_epi8(x, fb[k]), _mm256_cmpeq_epi8(y, sb[k])));
        }
        if (uint32_t bits = static_cast<uint32_t>(_mm256_movemask_epi8(any))) {
            i = at;
            return bits;
        }
    }
    i = stop;
    return 0;
}

template <size_t Count>
uint32_t scan16(const unsigned char* p, size_t& i, size_t stop, const Anchors& a)
{
    // Locals: `i` is a reference the compiler would otherwise reload the offsets around.
    __m128i fb[Count], sb[Count];
    size_t fo[Count], so[Count];
    for (size_t k = 0; k < Count; ++k) {
        fb[k] = _mm_set1_epi8(static_cast<char>(a.firstByte[k]));
        sb[k] = _mm_set1_epi8(static_cast<char>(a.secondByte[k]));
        fo[k] = a.firstOffset[k];
        so[k] = a.secondOffset[k];
    }
    for (size_t at = i; at < stop; at += 16) {
        __m128i any = _mm_setzero_si128();
        for (size_t k = 0; k < Count; ++k) {
            __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + at + fo[k]));
            __m128i y = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + at + so[k]));
            any = _mm_or_si128(any, _mm_and_si128(_mm_cmpeq_epi8(x, fb[k]), _mm_cmpeq_epi8(y, sb[k])));
        }
        if (uint32_t bits = static_cast<uint32_t>(_mm_movemask_epi8(any))) {
            i = at;
            return bits;
        }
    }
    i = stop;
    return 0;
}

bool hasAvx2()
{
    static const bool avx2 = __builtin_cpu_supports("avx2");
    return avx2;
}

// The loops for each number of strings, so that the compiler keeps every test byte in a register.
template <size_t... Counts>
uint32_t scanFor(size_t count, bool wide, const unsigned char* p, size_t& i, size_t stop, const Anchors& a,
                 std::index_sequence<Counts...>)
{
    uint32_t bits = 0;
    ((count == Counts + 1 ? (bits = wide ? scan32<Counts + 1>(p, i, stop, a) : scan16<Counts + 1>(p, i, stop, a), true)
                          : false) ||
     ...);
    return bits;
}

}  // namespace
#endif

std::optional<MultiStringFinder::Occurrence> MultiStringFinder::firstBeginning(std::string_view text,
                                                                               size_t from) const
{
    if (strings_.empty() || from >= text.size() || text.size() - from < shortest_)
        return std::nullopt;
    size_t last = text.size() - shortest_;  // no string begins after this
    size_t i = from;
#if MARLDESK_VECTOR_SCAN
    if (strings_.size() <= Anchors::kMax) {
        Anchors a;
        a.count = strings_.size();
        for (size_t k = 0; k < strings_.size(); ++k) {
            a.firstByte[k] = static_cast<unsigned char>(strings_[k].text[strings_[k].first]);
            a.secondByte[k] = static_cast<unsigned char>(strings_[k].text[strings_[k].second]);
            a.firstOffset[k] = strings_[k].first;
            a.secondOffset[k] = strings_[k].second;
        }
        const auto* p = reinterpret_cast<const unsigned char*>(text.data());
        bool wide = hasAvx2();
        size_t step = wide ? 32 : 16;
        // Whole steps while every load stays inside the text.
        if (text.size() >= longestReach_ + step) {
            size_t stop = std::min(text.size() - longestReach_ - step + 1, last + 1);
            while (i < stop) {
                uint32_t bits = scanFor(a.count, wide, p, i, stop, a, std::make_index_sequence<Anchors::kMax>{});
                if (bits == 0)
                    break;  // i is past the last whole step
                for (; bits != 0; bits &= bits - 1) {
                    size_t at = i + static_cast<size_t>(__builtin_ctz(bits));
                    if (at > last)
                        return std::nullopt;
                    if (size_t len = shortestAt(text, at))
                        return Occurrence{at, at + len};
                }
                i += step;
            }
        }
    }
#endif
    if (strings_.size() == 1 && i <= last) {
        const std::string& s = strings_.front().text;
#if defined(__GLIBC__)
        const void* at = ::memmem(text.data() + i, text.size() - i, s.data(), s.size());
        if (!at)
            return std::nullopt;
        size_t pos = static_cast<size_t>(static_cast<const char*>(at) - text.data());
#else
        const char* end = text.data() + text.size();
        const char* at = std::search(text.data() + i, end, std::boyer_moore_horspool_searcher(s.begin(), s.end()));
        if (at == end)
            return std::nullopt;
        size_t pos = static_cast<size_t>(at - text.data());
#endif
        return Occurrence{pos, pos + s.size()};
    }
    size_t at = i <= last ? firstCandidateScalar(text, i, last + 1) : std::string_view::npos;
    if (at == std::string_view::npos)
        return std::nullopt;
    return Occurrence{at, at + shortestAt(text, at)};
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
