/*
 * Runs readLeadingNumber over a table of texts and checks the value together with the two flags
 * that say whether digits and a sign were seen. The flags matter because a value of 0 alone
 * doesn't tell "abc" from a typed zero.
 */
#include <gtest/gtest.h>

#include "core/support/LeadingNumber.h"

namespace marl {
namespace {

TEST(LeadingNumber, ReadsAsTheCLibraryDoesWithinItsBound)
{
    struct Case {
        const char* text;
        long long bound;
        bool spacesOnly;
        long long value;
        bool digits;
        bool sign;
    };
    // Text after the digits is ignored. The bound applies to both signs, so the long negative
    // number stops at -2147483647. A plus counts as a sign too, and a lone minus sets that flag
    // without digits.
    const Case cases[] = {
        {"42abc", 1000, false, 42, true, false},
        {" \t\r\n-17 ", 1000, false, -17, true, true},
        {"+5", 1000, false, 5, true, true},
        {"abc", 1000, false, 0, false, false},
        {"-", 1000, false, 0, false, true},
        {"", 1000, false, 0, false, false},
        {"99999999999999999999999", 2147483647LL, false, 2147483647LL, true, false},
        {"-99999999999999999999999", 2147483647LL, false, -2147483647LL, true, true},
        {"\t7", 1000, true, 0, false, false},  // a tab is no blank in a typed field
        {"   7", 1000, true, 7, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        LeadingNumber n = readLeadingNumber(c.text, c.bound, c.spacesOnly);
        EXPECT_EQ(n.value, c.value);
        EXPECT_EQ(n.digits, c.digits);
        EXPECT_EQ(n.signed_, c.sign);
    }
}

}  // namespace
}  // namespace marl
