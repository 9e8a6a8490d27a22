// Feeds arbitrary bytes to the heraldry text reader, then builds the shield of what it read.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/formats/Heraldry.h"
#include "fuzz/FuzzSupport.h"

using marl::fuzz::check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    marl::HeraldryRecord record{};
    marl::readHeraldry(record, std::string_view(reinterpret_cast<const char*>(data), size));
    // The motto is terminated inside its bytes and never longer than 60 characters.
    check(marl::heraldryMotto(record).size() <= marl::kMottoCapacity);
    check(record[marl::kHeraldryRecordSize - 1] == 0);
    check(record[marl::HERALDRY_FLAG] <= 1);

    marl::HeraldryImage image = marl::heraldryImageOf(record);
    check(image.pixels.size() == 32 * 32);
    for (uint8_t p : image.pixels)
        check(p < marl::kHeraldryColourEntries);
    return 0;
}
