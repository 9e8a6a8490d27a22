#pragma once
// The game's vocabulary: the words behind the small numbers the turn file stores (terrains,
// races, army types, skills, abilities, monsters, feature kinds, sage discoveries, ...).
//
// Every lookup takes the number as the game state holds it and gives an empty text for a number
// outside its table, so a corrupt turn file shows blanks instead of reading past a table.  The
// texts are the game's own, exactly as the moderator's reports print them (spelling included).
#include <array>
#include <string_view>

namespace marl {

// Table sizes.
inline constexpr int kTerrainCount = 9;
inline constexpr int kRaceCount = 15;
inline constexpr int kArmyTypeCount = 23;
inline constexpr int kSkillNameCount = 16;  // 15 skills and "None"
inline constexpr int kAbilityCount = 90;
inline constexpr int kAlignmentCount = 10;
inline constexpr int kTemperamentCount = 4;
inline constexpr int kExperienceLevelCount = 9;  // extended form; armies use 0..5
inline constexpr int kArmyExperienceCount = 6;
inline constexpr int kFeatureKindCount = 32;
inline constexpr int kMonsterCount = 61;  // 60 = no monster
inline constexpr int kTaxClassCount = 16;  // the four-bit tax block's range
inline constexpr int kDiscoveryCount = 64;
inline constexpr int kDiscoveryNameWidth = 25;
inline constexpr int kHeraldrySymbolCount = 27;
inline constexpr int kWestmarkKingdomCount = 12;
inline constexpr int kOrbKingdomCount = 26;

// ---- terrain ----------------------------------------------------------------------------------
std::string_view terrainName(int terrain);  // 0 "Plain" .. 8 "Lava"

// ---- races ------------------------------------------------------------------------------------
std::string_view raceName(int race);    // singular: "Human", ..., 7 "no race"
std::string_view racePlural(int race);  // populations: "Humans", ..., 14 "Riders"
std::string_view raceCode(int race);    // three letters: "Hum", ...; race 7 has none
// The race word of an army in the results text and the simulator: only Elves, Dwarves, Orcs and
// Rohan armies carry one.
std::string_view armyRaceCode(int race);

// ---- army types -------------------------------------------------------------------------------
std::string_view armyTypeShort(int type);  // results text: "Lt Cav", 13 "League"
std::string_view armyTypeLong(int type);   // auxiliary file: "Light Cavalry", 13 "Whales"
std::string_view armyTypeCode(int type);   // two letters: "LC", 13 "Wh"; 15 (none) has none

// ---- skills and abilities ---------------------------------------------------------------------
std::string_view skillName(int skill);  // 0 "Tactics" .. 14 "Sageness", 15 "None"
std::string_view skillHead(int skill);  // character sheet column heads "Ta" .. "Sa" (0..14)
std::string_view abilityName(int code);  // 0..89, six per skill (code / 6 is the skill)

// ---- character qualities ----------------------------------------------------------------------
std::string_view alignmentName(int alignment);   // "Divine" .. "Special"
std::string_view alignmentShort(int alignment);  // six wide: "Divine", "Druid", "Neutrl", ...
std::string_view temperamentName(int temperament);   // "Cowardly" .. "Berserk"
std::string_view temperamentShort(int temperament);  // five wide: "Cowrd" .. "Bersk"

// ---- army experience --------------------------------------------------------------------------
std::string_view experienceName(int level);   // 0 "Depleted" .. 8 "Super-Elite++"
std::string_view experienceShort(int level);  // 0 "Dpl" .. 5 "Elt"

// ---- features and monsters --------------------------------------------------------------------
std::string_view featureKindName(int kind);  // 0 "Pyramid" .. 31 "encounter area"
std::string_view monsterName(int monster);   // 0 "Roc" .. 60 "no monster"

// ---- provinces ---------------------------------------------------------------------------------
// Wealth word of a foreign province's tax class: 0..2 "Poor", 3..6 "Prosp", 7..10 "Rich".  The
// four-bit tax block can also hold 11..15; those classes lie above the richest named one, so they
// read as "Rich" too (which the auxiliary file reads back as class 7, never lower).
std::string_view taxClassWord(int taxClass);

// ---- sage discoveries -------------------------------------------------------------------------
std::string_view discoveryName(int discovery);
std::string_view discoveryBonus(int discovery);  // "+1 skill in Marches", "Anti-spell: Flood", ...
// The name padded with blanks to 25 characters, then the bonus in parentheses:
// "Pony Express             (+1 skill in Marches)".
std::string_view discoveryDisplayText(int discovery);
// The order in which the results text lists the discoveries: position 0..63 -> discovery number.
extern const std::array<int, kDiscoveryCount> kDiscoveryDisplayOrder;
int discoveryAtDisplayPosition(int position);  // -1 outside 0..63

// ---- heraldry ----------------------------------------------------------------------------------
std::string_view heraldrySymbolName(int symbol);  // ancestral symbol file names: "SCOTLAND", ...

// ---- dates and fame ----------------------------------------------------------------------------
std::string_view monthAbbreviation(int month);  // 1 "Jan" .. 12 "Dec"; 0 and others empty
// The fame word of a hero advertisement, by skill level: 1 "well known for " .. 5 "revered for ",
// 6..9 "worshipped for ".
std::string_view fameWord(int level);
// Marker between an army's race and type: " Skeletal " for a skeletal army (status 3), else " ".
std::string_view skeletalMarker(int armyStatus);

// ---- map cell abbreviations --------------------------------------------------------------------
std::string_view mapArmyTypeAbbreviation(int type);  // as armyTypeCode
std::string_view mapRaceAbbreviation(int race);      // as armyRaceCode, for races 0..15

// ---- variants ----------------------------------------------------------------------------------
// The name of a game variant ("Westmark Variant", "Orb Variant", "Frosthome Variant",
// "Ember Crown", "Umber Reach"); the standard game (any other number) has none.
std::string_view variantName(int variant);
std::string_view westmarkKingdomName(int kingdom);  // variant 2, kingdoms 0..11
std::string_view orbKingdomName(int kingdom);       // variant 3, kingdoms 0..25

}  // namespace marl
