/*
 * Reads a number from the start of a text without ever failing: text with no digits gives 0, and
 * end shows how far the reading got.
 */
#include "core/support/LeadingNumber.h"

namespace marl {

namespace {

bool isBlank(char ch, bool spacesOnly) { return ch == ' ' || (!spacesOnly && ch >= '\t' && ch <= '\r'); }

}  // namespace

size_t skipBlanksAndSign(std::string_view text, bool& negative, bool spacesOnly)
{
    size_t i = 0;
    while (i < text.size() && isBlank(text[i], spacesOnly))
        ++i;
    negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
        negative = text[i++] == '-';
    return i;
}

LeadingNumber readLeadingNumber(std::string_view text, long long bound, bool spacesOnly)
{
    LeadingNumber n;
    bool negative = false;
    size_t i = skipBlanksAndSign(text, negative, spacesOnly);
    // i stands just after the sign if there was one, otherwise after a blank or at the start.
    n.signed_ = i > 0 && (text[i - 1] == '-' || text[i - 1] == '+');
    long long value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        n.digits = true;
        value = value * 10 + (text[i] - '0');
        // With a bound of 100, "1234" goes 1, 12, 100, 100; the loop still runs on, so end lies
        // after the last digit.
        if (value > bound)
            value = bound;
    }
    n.value = negative ? -value : value;
    n.end = i;
    return n;
}

}  // namespace marl
