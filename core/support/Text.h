#pragma once
// Text helpers.  Names and texts in the game's files are Windows-1252 bytes; the core keeps them
// as bytes and converts only where text leaves for a display or a terminal.
#include <array>
#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

namespace marl {

// A zero-terminated text field of N bytes (N-1 characters at most), as the turn file's tables
// have them.  Assigning a longer text cuts it to the field.
template <size_t N>
class FixedText {
public:
    static constexpr size_t capacity = N - 1;

    FixedText() { bytes_.fill(0); }
    FixedText(std::string_view s) { assign(s); }  // NOLINT: implicit on purpose, like a char[]

    void assign(std::string_view s)
    {
        bytes_.fill(0);
        size_t n = s.size() < capacity ? s.size() : capacity;
        if (n > 0)  // an empty view may hold no pointer at all
            std::memcpy(bytes_.data(), s.data(), n);
    }
    FixedText& operator=(std::string_view s)
    {
        assign(s);
        return *this;
    }
    std::string_view view() const { return std::string_view(bytes_.data(), std::strlen(bytes_.data())); }
    std::string str() const { return std::string(view()); }
    const char* c_str() const { return bytes_.data(); }
    size_t size() const { return view().size(); }
    bool empty() const { return bytes_[0] == 0; }
    bool operator==(std::string_view s) const { return view() == s; }
    bool operator==(const FixedText& o) const { return view() == o.view(); }

private:
    std::array<char, N> bytes_;
};

std::string cp1252ToUtf8(std::string_view bytes);
// Characters that Windows-1252 cannot hold become '?'.
std::string utf8ToCp1252(std::string_view utf8);

bool startsWithNoCase(std::string_view text, std::string_view prefix);
std::string upperCase(std::string_view text);

}  // namespace marl
