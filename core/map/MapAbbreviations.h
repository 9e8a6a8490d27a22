#pragma once
// The short words the map cells use for army types and population races.
#include <string_view>

namespace marl {

// Two letters per army type 0..22; type 15 (none) and any other number give an empty text.
std::string_view mapArmyTypeAbbreviation(int type);
// "Elf", "Dwf", "Orc" and "Roh" for races 1, 2, 3 and 14; every other race is empty on the map.
std::string_view mapRaceAbbreviation(int race);

}  // namespace marl
