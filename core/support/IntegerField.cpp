/*
 * Turns the text of a field into an int and, on failure, into the message to show;
 * checkIntegerField adds only the range test to what parseIntegerField accepts.
 */
#include "core/support/IntegerField.h"

#include <cctype>
#include <climits>

#include "core/support/Format.h"

namespace marl {

std::optional<int> parseIntegerField(std::string_view text)
{
    auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    size_t i = 0, end = text.size();
    while (i < end && blank(text[i]))
        ++i;
    while (end > i && blank(text[end - 1]))
        --end;
    bool negative = false;
    if (i < end && (text[i] == '-' || text[i] == '+'))
        negative = text[i++] == '-';
    // Empty text, blanks alone and a lone sign all end here.
    if (i >= end)
        return std::nullopt;
    long long value = 0;
    for (; i < end; ++i) {
        if (!std::isdigit(static_cast<unsigned char>(text[i])))
            return std::nullopt;
        value = value * 10 + (text[i] - '0');
        // The digits are gathered before the sign is applied, so 2147483648 must pass here for
        // "-2147483648" to work; without the minus the range check below refuses it. Stopping here
        // also keeps a long run of digits from overflowing value.
        if (value > static_cast<long long>(INT_MAX) + 1)
            return std::nullopt;
    }
    if (negative)
        value = -value;
    if (value < INT_MIN || value > INT_MAX)
        return std::nullopt;
    return static_cast<int>(value);
}

IntegerFieldCheck checkIntegerField(std::string_view text, int low, int high)
{
    IntegerFieldCheck check;
    std::optional<int> v = parseIntegerField(text);
    if (!v) {
        check.message = "Please enter an integer.";
        return check;
    }
    check.value = *v;
    if (*v < low || *v > high) {
        check.message = format("Please enter an integer between %d and %d.", low, high);
        return check;
    }
    check.ok = true;
    return check;
}

}  // namespace marl
