/*
 * Turns small numeric codes into fixed display strings. The code is itself the array index, so the
 * order of entries carries the meaning: inserting or moving a word shifts the codes after it. Some
 * tables are also tied to each other, since discoveryDisplayText picks a skill or anti-spell by
 * arithmetic on the discovery number and then appends it to the discovery's name.
 */
#pragma once
// The word tables the results text and the turn-text parser print and match.
#include <array>
#include <string>

namespace marl {

inline constexpr std::array<const char*, 10> kAlignmentShort = {"Divine", "Good",   "Druid",  "Neutrl", "Pagan",
                                                                "Evil",   "UnHoly", "Undead", "Mechan", "Specl"};
inline constexpr std::array<const char*, 4> kTemperamentShort = {"Cowrd", "Cauts", "Brave", "Bersk"};
inline constexpr std::array<const char*, 6> kExperienceCodes = {"Dpl", "Grn", "Avg", "Vet", "Crk", "Elt"};
// Uses the same race numbers as kRaceSingular, where 1, 2, 3 and 14 are Elf, Dwarf, Orc and Rohan.
// The other races have an empty code, so text built from this table must cope with a blank.
inline constexpr std::array<const char*, 15> kArmyRaceCodes = {"", "Elf", "Dwf", "Orc", "", "", "", "",
                                                               "", "", "",    "",    "",    "", "Roh"};
// Entry 0 is blank so that months 1 to 12 index the table directly.
inline constexpr std::array<const char*, 13> kMonthNames = {"",    "Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                            "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
// By skill level; level 0 has no fame.
inline constexpr std::array<const char*, 10> kFameWords = {
    "",           "well known for ", "famous for ",     "renowned for ",   "world-famous for ",
    "revered for ", "worshipped for ", "worshipped for ", "worshipped for ", "worshipped for "};

inline constexpr std::array<const char*, 15> kRaceSingular = {"Human", "Elf",   "Dwarf", "Orc",   "Dragon",
                                                              "Eagle", "Whale", "no race", "Merman", "Ent",
                                                              "Troll", "Were",  "Dinosaur", "Vampire", "Rohan"};
// discoveryDisplayText depends on this order: it draws on entries 0 to 4 and 10 to 14. Entry 15
// stands for no skill.
inline constexpr std::array<const char*, 16> kSkillNames = {
    "Tactics",      "Marches",   "Navigation", "Archery",   "Meleeing", "White Magic", "Necromancy", "Element Magic",
    "Psychic Magic", "Illusions", "Druidism",   "Thievery",  "Exploring", "Spying",     "Sageness",   "None"};
// "None" sits at 15, inside the range, with real types on both sides of it. A loop over army types
// therefore cannot stop there.
inline constexpr std::array<const char*, 23> kArmyTypeShort = {
    "Garrison", "Bowmen", "Axemen", "Phalanx", "Legion", "Lt Cav",  "Hvy Cav", "Chariots",
    "Elephants", "Camels", "Wargs", "Dragons", "Eagles", "League",  "Fleet",   "None",
    "Mermen",   "Ents",   "Trolls", "Weres",   "Dinosaurs", "Vampires", "Marauders"};
inline constexpr std::array<const char*, 32> kFeatureKinds = {
    "Pyramid",     "Tomb",         "Catacombs",        "Crypt",          "Cave",          "Cavern",
    "Volcanic Tunnel", "Dungeon",  "Maze",             "Labyrinth",      "Tower",         "Castle",
    "Great Hall",  "Monastery",    "Temple",           "Petrified Forest", "Sacred Rock", "Ancient Megaliths",
    "Altar",       "Desert Ruins", "Sunken City",      "Lost City",      "Lost Temple",   "Hollow Tree",
    "Glade",       "Hanging Valley", "Mountain Peak",  "Magic Pool",     "Loch",          "Undersea Cavern",
    "Maelstrom",   "encounter area"};
// The last entry, 60, is the text for the absence of a monster, so real monsters are 0 to 59.
inline constexpr std::array<const char*, 61> kMonsterNames = {
    "Roc", "Gryphon", "Couatl", "Giant Eagle", "Sphinx", "Red Dragon", "Black Dragon", "Green Dragon",
    "Silver Dragon", "Gold Dragon", "Giant Worm", "Titan", "Giant", "Bigfoot", "Renegade Archer",
    "Renegade Swordsman", "Renegade Priest", "Renegade Necromancer", "Elemental Sorceror", "Renegade Psychic",
    "Renegade Illusionist", "Witch", "Dryad", "Centaur", "Genie", "Golem", "Gargoyle", "Basilisk", "Medusa",
    "Balrog Demon", "Marilith Demon", "Succubus", "Rakshasha", "Ice Devil", "Bone Devil", "Imp", "Werewolf",
    "Chimera", "Hydra", "Beholder", "Troll", "Minotaur", "Giant Wolverine", "Treant", "Giant Amoeba",
    "Giant Praying Mantis", "Giant Scorpion", "Giant Wasp", "Giant Spider", "Ghost", "Vampire", "Mummy",
    "Banshee", "Lich", "Spectre", "Giant Octopus", "Giant Clam", "Elasmosaurus", "Great White Whale", "Mermaid",
    "no monster"};

// Position decides the bonus as well as the name: 0 to 19 raise a skill, 20 to 35 counter a spell
// and 36 to 63 add revenue.
inline constexpr std::array<const char*, 64> kDiscoveryNames = {
    "LandShip", "Scythed Chariots", "Pony Express", "Macadam Roads", "Greek Fire", "Sextant", "Composite Bow",
    "Tungsten-Tipped Arrow", "Strength Elixir", "Mithril Chainmail", "Meditation Incense",
    "Classification of Life", "Magnetized Lock Picks", "Trap Finding Dust", "Compass", "Telescope",
    "Invisible Ink", "2-Way Mirrors", "Hieroglyphic Translation", "Scientific Method",
    "Osteopathic Germ Warfare", "Hidden Tattoos", "Penicillin", "Artificial Organs", "Flood Dams", "Giant Fan",
    "Reinforced Concrete", "Asbestos Clothing", "Analytical Psychology", "Propaganda Megaphones", "Dry Ice Fog",
    "Lead-Lined Helmet", "Ultraviolet Lenses", "Observation Ballons", "Hand-Held Radar", "Infrared Goggles",
    "Peanut Butter Sandwich", "Aspirin Pill", "Pepper Spice", "Cotton Gin", "Ice Cream Cone", "Black Lace Teddy",
    "Screw", "Reforging of Steel", "Magnet", "Malpractice Suit", "Gambling Casino", "Pulley", "Ink Stamp",
    "Postage Stamp", "Game of Chess", "Water Wheel", "Soap Bar", "Pipe Organ", "Reaper", "Coal Mine",
    "Spectacles", "Windmill", "Guitar", "Paper Mill", "Umbrella", "Timepiece", "Fireworks Display",
    "Vulcanized Rubber"};

// Entry i belongs to discovery 20 + i. Discovery 27, Asbestos Clothing, thus takes entry 7,
// Fireball.
inline constexpr std::array<const char*, 16> kAntiSpells = {
    "Skeletal Army", "Kill Enemy", "Plague", "Hand Of Death", "Flood", "Tornado", "Earthquake", "Fireball",
    "Charm", "Oratory", "Clairvoyance", "Psychic Blast", "Illusory Terrain", "Phant. Armies", "Hide Feature",
    "Invisibility"};

// A permutation: each number from 0 to 63 occurs exactly once, and an edit must keep it so. Read
// in sequence, the revenue discoveries are grouped by bonus, from +4% (39, 43 and so on) down to
// +1% (36, 40 and so on).
inline constexpr std::array<int, 64> kDiscoveryDisplayOrder = {
    2,  3,  0,  1,  4,  5,  22, 25, 33, 10, 11, 20, 21, 24, 29, 32, 16, 17, 30, 26, 28, 39,
    43, 47, 51, 55, 59, 63, 38, 42, 46, 50, 54, 58, 62, 37, 41, 45, 49, 53, 57, 61, 36, 40,
    44, 48, 52, 56, 60, 6,  7,  8,  9,  12, 13, 14, 15, 23, 27, 31, 34, 35, 18, 19};

// "Pony Express             (+1 skill in Marches)": the name padded to 25, then the bonus.
inline std::string discoveryDisplayText(int d)
{
    // An unknown number gives an empty string, and the table lookups below rely on this check for
    // their range.
    if (d < 0 || d >= 64)
        return {};
    // Two consecutive discoveries share a skill: 2 and 3 give 2 / 2 = 1, Marches, while 12 and 13
    // give 12 / 2 + 5 = 11, Thievery. Revenue repeats in fours, so 36 gives +1%, 39 gives +4% and
    // 40 gives +1% again.
    std::string bonus;
    if (d < 10)
        bonus = std::string("+1 skill in ") + kSkillNames[static_cast<size_t>(d / 2)];
    else if (d < 20)
        bonus = std::string("+1 skill in ") + kSkillNames[static_cast<size_t>(d / 2 + 5)];
    else if (d < 36)
        bonus = std::string("Anti-spell: ") + kAntiSpells[static_cast<size_t>(d - 20)];
    else
        bonus = "+" + std::to_string((d - 36) % 4 + 1) + "% revenue";
    std::string text = kDiscoveryNames[static_cast<size_t>(d)];
    // Only shorter names are resized, because resize would cut a longer one.
    if (text.size() < 25)
        text.resize(25, ' ');
    return text + "(" + bonus + ")";
}

}  // namespace marl
