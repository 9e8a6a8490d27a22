#pragma once
// The one reading of a number at the start of a text, as the C library reads one: white space,
// an optional sign, decimal digits; whatever follows is ignored.  Callers differ only in the
// bound they need and in what they do with a text that has no digits.
#include <cstddef>
#include <string_view>

namespace marl {

struct LeadingNumber {
    long long value = 0;  // with its sign; the magnitude stops growing at the bound given
    bool digits = false;  // whether a digit was read (value is 0 when not)
    bool signed_ = false; // whether a sign came before the digits
    size_t end = 0;       // where the number (or the blanks and sign) ended
};

// `bound` (at least 0) caps the magnitude so that the arithmetic stays defined for any length of
// digits.  With `spacesOnly` only ' ' counts as white space before the number, as in the fields
// the player types; otherwise also tab, line feed, vertical tab, form feed and carriage return.
LeadingNumber readLeadingNumber(std::string_view text, long long bound, bool spacesOnly = false);

// Where the white space and sign before a number end, and whether the sign was '-'.
size_t skipBlanksAndSign(std::string_view text, bool& negative, bool spacesOnly = false);

}  // namespace marl
