#pragma once
// Sequential reading of the little-endian binary files of the game (turn-result files and the
// like) from a byte span.  Every read delivers exactly the bytes asked for or throws EndOfData,
// so a reader can treat the end of the data as one event wherever it happens.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string_view>

namespace marl {

// Thrown when a read asks for more bytes than are left; nothing is consumed then.
struct EndOfData {};

class ByteReader {
public:
    explicit ByteReader(std::span<const uint8_t> bytes) : bytes_(bytes) {}

    size_t position() const { return pos_; }
    size_t size() const { return bytes_.size(); }
    size_t remaining() const { return bytes_.size() - pos_; }
    bool atEnd() const { return pos_ >= bytes_.size(); }

    uint8_t u8()
    {
        need(1);
        return bytes_[pos_++];
    }
    int16_t i16()
    {
        need(2);
        auto v = static_cast<uint16_t>(bytes_[pos_] | (bytes_[pos_ + 1] << 8));
        pos_ += 2;
        return static_cast<int16_t>(v);
    }
    // One byte, zero-extended into a wider field.
    int32_t u8Widened() { return u8(); }
    // A marker is an i16 with a recognised value; the caller compares it.
    int16_t marker() { return i16(); }

    // The next n bytes, as they are.
    std::span<const uint8_t> bytes(size_t n)
    {
        need(n);
        std::span<const uint8_t> s = bytes_.subspan(pos_, n);
        pos_ += n;
        return s;
    }
    void skip(size_t n) { bytes(n); }
    template <typename Array>
    void into(Array& out)
    {
        std::span<const uint8_t> s = bytes(sizeof(out));
        std::memcpy(out.data(), s.data(), s.size());
    }

    // A length byte L and L characters; the whole text, however long.  The caller cuts it to its
    // field.
    std::string_view string()
    {
        size_t n = u8();
        std::span<const uint8_t> s = bytes(n);
        return {reinterpret_cast<const char*>(s.data()), s.size()};
    }

    // A counted slot of n bytes: the first byte is the length L, the text is bytes 1..min(L, n-1).
    std::string_view countedSlot(size_t n)
    {
        std::span<const uint8_t> s = bytes(n);
        return slotText(s);
    }
    // The text of a counted slot already in memory.
    static std::string_view slotText(std::span<const uint8_t> slot)
    {
        if (slot.empty())
            return {};
        size_t len = slot[0] < slot.size() - 1 ? slot[0] : slot.size() - 1;
        return {reinterpret_cast<const char*>(slot.data() + 1), len};
    }

private:
    void need(size_t n) const
    {
        if (n > bytes_.size() - pos_)
            throw EndOfData{};
    }

    std::span<const uint8_t> bytes_;
    size_t pos_ = 0;
};

}  // namespace marl
