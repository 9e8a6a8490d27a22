/*
 * Maps army type and race numbers to their cell texts; the results view string literals, so they
 * stay valid.
 */
#include "core/map/MapAbbreviations.h"

#include <array>

namespace marl {

std::string_view mapArmyTypeAbbreviation(int type)
{
    // The position is the type number: without the empty entry 15, types 16 to 22 would shift.
    static constexpr std::array<std::string_view, 23> kTypes = {
        "Ga", "Bo", "Ax", "Ph", "Le", "LC", "HC", "Ch", "El", "CC", "WR", "Dr",
        "Ea", "Wh", "Fl", "",   "Me", "En", "Tr", "We", "Di", "Va", "Ma"};
    if (type < 0 || type >= static_cast<int>(kTypes.size()))
        return {};
    return kTypes[static_cast<size_t>(type)];
}

std::string_view mapRaceAbbreviation(int race)
{
    switch (race) {
    case 1: return "Elf";
    case 2: return "Dwf";
    case 3: return "Orc";
    case 14: return "Roh";
    default: return {};
    }
}

}  // namespace marl
