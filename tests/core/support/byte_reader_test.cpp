/*
 * Feeds small hand-made byte arrays to ByteReader and checks both the values and how far the
 * reader has moved. Reads take fields in sequence from one position, and a read past the end
 * throws EndOfData.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/support/ByteReader.h"

using marl::ByteReader;
using marl::EndOfData;

TEST(ByteReader, ReadsLittleEndianFieldsInOrder)
{
    // 0x81 0x3E is 0x3E81 = 16001, low byte first. 0xFE1F has its top bit set and reads as a
    // negative number.
    const std::vector<uint8_t> bytes = {0x81, 0x3E, 0x1F, 0xFE, 3, 'a', 'b', 'c', 0x7F};
    ByteReader in(bytes);
    EXPECT_EQ(in.i16(), 16001);
    EXPECT_EQ(in.i16(), static_cast<int16_t>(0xFE1F));
    EXPECT_EQ(in.string(), "abc");
    EXPECT_EQ(in.u8Widened(), 127);
    EXPECT_TRUE(in.atEnd());
}

TEST(ByteReader, ShortReadThrowsAndConsumesNothingOfTheField)
{
    const std::vector<uint8_t> bytes = {5, 'a', 'b', 0x01};
    ByteReader in(bytes);
    EXPECT_THROW(in.string(), EndOfData);  // the length byte promises more than there is
    EXPECT_THROW(in.bytes(5), EndOfData);
    EXPECT_EQ(in.position(), 1u);          // only the length byte was taken
    EXPECT_EQ(in.u8(), 'a');
    EXPECT_EQ(in.u8(), 'b');
    EXPECT_THROW(in.i16(), EndOfData);
    EXPECT_EQ(in.remaining(), 1u);
    EXPECT_THROW(ByteReader(std::span<const uint8_t>()).u8(), EndOfData);
}

TEST(ByteReader, CountedSlotKeepsAtMostItsRoom)
{
    struct Case {
        uint8_t length;
        std::string_view text;
    };
    // A slot of 4 is one length byte and three of text, so 200 is cut to 3 and z stays unread.
    for (Case c : {Case{0, ""}, Case{2, "ab"}, Case{3, "abc"}, Case{200, "abc"}}) {
        const std::vector<uint8_t> bytes = {c.length, 'a', 'b', 'c', 'z'};
        ByteReader in(bytes);
        EXPECT_EQ(in.countedSlot(4), c.text) << int(c.length);
        EXPECT_EQ(in.position(), 4u);  // the whole slot is consumed whatever its length byte says
    }
}
