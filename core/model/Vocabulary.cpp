/*
 * Turns small numbers into words through constant tables indexed by the number itself. Most
 * accessors only pick a table and hand the index to lookup, which does the range check. An entry's
 * position is its meaning, so entries cannot be sorted or removed, and tables that share a
 * numbering must stay in step. The display lines of the discoveries are assembled at compile time
 * from two of the tables, and a separate permutation gives their listing order. Returned views
 * point into literals or static arrays, so they stay valid for the whole run.
 */
#include "core/model/Vocabulary.h"

#include <cstddef>

namespace marl {

namespace {

// N comes from the table's type, so each table is checked against its own length. The default view
// given for a bad index has a null data pointer, unlike a blank entry such as race code 7, though
// both have size 0; test with empty(), not by pointer.
template <size_t N>
std::string_view lookup(const std::array<std::string_view, N>& table, int index)
{
    // The sign is tested first, so the cast only sees values from 0 upwards.
    if (index < 0 || static_cast<size_t>(index) >= N)
        return {};
    return table[static_cast<size_t>(index)];
}

// The constant fixes the length, not the list. One word too many fails to compile, but one too few
// compiles: the words after the gap move down by one and the last entry is left empty. The same
// holds for the tables below.
constexpr std::array<std::string_view, kTerrainCount> kTerrainNames = {
    "Plain", "Desert", "Jungle", "Forest", "Mountain", "Sea", "No Terrain", "Swamp", "Lava",
};

constexpr std::array<std::string_view, kRaceCount> kRaceNames = {
    "Human", "Elf", "Dwarf", "Orc", "Dragon", "Eagle", "Whale", "no race", "Merman", "Ent", "Troll",
    "Were", "Dinosaur", "Vampire", "Rohan",
};

// Plurals are stored rather than derived, since several are irregular: race 11 goes from "Were" to
// "Werefolk" and race 14 from "Rohan" to "Riders".
constexpr std::array<std::string_view, kRaceCount> kRacePlurals = {
    "Humans", "Elves", "Dwarves", "Orcs", "Dragons", "Eagles", "Whales", "no races", "Mermen", "Ents",
    "Trolls", "Werefolk", "Dinosaurs", "Vampires", "Riders",
};

constexpr std::array<std::string_view, kRaceCount> kRaceCodes = {
    "Hum", "Elf", "Dwf", "Orc", "Drg", "Eag", "Wha", "", "Mer", "Ent", "Trl", "Wer", "Din", "Vam",
    "Roh",
};

// The short, long and code tables share one numbering but not always one wording: type 9 is
// "Camels" here, "Camel Corps" in the long table and "CC" in the codes.
constexpr std::array<std::string_view, kArmyTypeCount> kArmyTypeShort = {
    "Garrison", "Bowmen", "Axemen", "Phalanx", "Legion", "Lt Cav", "Hvy Cav", "Chariots", "Elephants",
    "Camels", "Wargs", "Dragons", "Eagles", "League", "Fleet", "None", "Mermen", "Ents", "Trolls",
    "Weres", "Dinosaurs", "Vampires", "Marauders",
};

constexpr std::array<std::string_view, kArmyTypeCount> kArmyTypeLong = {
    "Garrison", "Bowmen", "Axemen", "Phalanx", "Legion", "Light Cavalry", "Heavy Cavalry", "Chariots",
    "Elephants", "Camel Corps", "Warg Riders", "Dragons", "Eagles", "Whales", "Fleet", "None", "Mermen",
    "Ents", "Trolls", "Were-host", "Dinosaurs", "Vampires", "Marauders",
};

// Type 15 is blank here although the two name tables call it "None", so an empty code does not
// prove that the number was out of range.
constexpr std::array<std::string_view, kArmyTypeCount> kArmyTypeCodes = {
    "Ga", "Bo", "Ax", "Ph", "Le", "LC", "HC", "Ch", "El", "CC", "WR", "Dr", "Ea", "Wh", "Fl", "", "Me",
    "En", "Tr", "We", "Di", "Va", "Ma",
};

constexpr std::array<std::string_view, kFeatureKindCount> kFeatureKinds = {
    "Pyramid", "Tomb", "Catacombs", "Crypt", "Cave", "Cavern", "Volcanic Tunnel", "Dungeon", "Maze",
    "Labyrinth", "Tower", "Castle", "Great Hall", "Monastery", "Temple", "Petrified Forest",
    "Sacred Rock", "Ancient Megaliths", "Altar", "Desert Ruins", "Sunken City", "Lost City",
    "Lost Temple", "Hollow Tree", "Glade", "Hanging Valley", "Mountain Peak", "Magic Pool", "Loch",
    "Undersea Cavern", "Maelstrom", "encounter area",
};

// The longest names have 24 characters, one less than kDiscoveryNameWidth, which keeps at least
// one blank before the bonus in the display text. A longer name would push its bonus out of the
// column.
constexpr std::array<std::string_view, kDiscoveryCount> kDiscoveryNames = {
    "LandShip", "Scythed Chariots", "Pony Express", "Macadam Roads", "Greek Fire", "Sextant",
    "Composite Bow", "Tungsten-Tipped Arrow", "Strength Elixir", "Mithril Chainmail",
    "Meditation Incense", "Classification of Life", "Magnetized Lock Picks", "Trap Finding Dust",
    "Compass", "Telescope", "Invisible Ink", "2-Way Mirrors", "Hieroglyphic Translation",
    "Scientific Method", "Osteopathic Germ Warfare", "Hidden Tattoos", "Penicillin",
    "Artificial Organs", "Flood Dams", "Giant Fan", "Reinforced Concrete", "Asbestos Clothing",
    "Analytical Psychology", "Propaganda Megaphones", "Dry Ice Fog", "Lead-Lined Helmet",
    "Ultraviolet Lenses", "Observation Ballons", "Hand-Held Radar", "Infrared Goggles",
    "Peanut Butter Sandwich", "Aspirin Pill", "Pepper Spice", "Cotton Gin", "Ice Cream Cone",
    "Black Lace Teddy", "Screw", "Reforging of Steel", "Magnet", "Malpractice Suit", "Gambling Casino",
    "Pulley", "Ink Stamp", "Postage Stamp", "Game of Chess", "Water Wheel", "Soap Bar", "Pipe Organ",
    "Reaper", "Coal Mine", "Spectacles", "Windmill", "Guitar", "Paper Mill", "Umbrella", "Timepiece",
    "Fireworks Display", "Vulcanized Rubber",
};

constexpr std::array<std::string_view, kDiscoveryCount> kDiscoveryBonuses = {
    "+1 skill in Tactics", "+1 skill in Tactics", "+1 skill in Marches", "+1 skill in Marches",
    "+1 skill in Navigation", "+1 skill in Navigation", "+1 skill in Archery", "+1 skill in Archery",
    "+1 skill in Meleeing", "+1 skill in Meleeing", "+1 skill in Druidism", "+1 skill in Druidism",
    "+1 skill in Thievery", "+1 skill in Thievery", "+1 skill in Exploring", "+1 skill in Exploring",
    "+1 skill in Spying", "+1 skill in Spying", "+1 skill in Sageness", "+1 skill in Sageness",
    "Anti-spell: Skeletal Army", "Anti-spell: Kill Enemy", "Anti-spell: Plague",
    "Anti-spell: Hand Of Death", "Anti-spell: Flood", "Anti-spell: Tornado", "Anti-spell: Earthquake",
    "Anti-spell: Fireball", "Anti-spell: Charm", "Anti-spell: Oratory", "Anti-spell: Clairvoyance",
    "Anti-spell: Psychic Blast", "Anti-spell: Illusory Terrain", "Anti-spell: Phant. Armies",
    "Anti-spell: Hide Feature", "Anti-spell: Invisibility", "+1% revenue", "+2% revenue", "+3% revenue",
    "+4% revenue", "+1% revenue", "+2% revenue", "+3% revenue", "+4% revenue", "+1% revenue",
    "+2% revenue", "+3% revenue", "+4% revenue", "+1% revenue", "+2% revenue", "+3% revenue",
    "+4% revenue", "+1% revenue", "+2% revenue", "+3% revenue", "+4% revenue", "+1% revenue",
    "+2% revenue", "+3% revenue", "+4% revenue", "+1% revenue", "+2% revenue", "+3% revenue",
    "+4% revenue",
};

// A code is skill * 6 + slot, with slots 0..5. The digit in entries such as "TH5" counts from 1:
// Thievery is skill 11, so its fifth ability is 11 * 6 + 4 = 70. Those entries must stay, or the
// blocks of all later skills would shift.
constexpr std::array<std::string_view, kAbilityCount> kAbilityNames = {
    "Tactical +10%", "Tactical +15%", "Tactical +20%", "Combined Arms", "Training +100%",
    "Halve Adverse Terrain", "March Infantry", "March Cavalry", "Ferry Troops", "MA4", "MA5", "MA6",
    "Naval +10%", "Naval +15%", "Naval +20%", "Hug Coastline", "Naval Combined Arms",
    "Long Naval Defend", "Extra Shot", "Long Range", "Short Range", "AR4", "AR5", "AR6",
    "Melee +10%, +1", "Control Temper", "Duelling", "1-5 Extra Hit Points", "Evasion", "ME6",
    "Enhanced Resurrection", "Evil Symbol", "Gate Angel", "Words of Healing", "White Places",
    "Know Alignment", "Leave Skeletals", "More Targets", "Scar Terrain", "Gate Demon", "Dark Places",
    "Witchsight", "Enhanced Earthquake", "Waterball", "Mystic Winds", "Lava Pool", "Elemental Places",
    "Make Gems", "Enhanced Clairvoyance", "Enhanced Charm", "Locate Object", "Auger Combat",
    "Psychic Places", "Sense Danger", "Enhanced Illusory Terrain", "Enhanced Invisibility",
    "Illusory Fog", "Illusory Hero", "Illusory Places", "Detect Illusion", "Know Forces",
    "Whale Transport", "Horse Control", "Lead Dinosaurs", "Transport Ents", "Trade Treasures",
    "Thief +15%", "Thief Banditry", "Thief Piracy", "Treasury Raids", "TH5", "TH6", "Military Maps",
    "Find Water", "Explorers Society", "Trade Routes", "Explore Difficult Terrain", "Find Mines",
    "Assassinate", "Trail 'n Mail", "Double Agent", "Brainwash", "Super Slueth", "Expanded Info",
    "Super Sage", "SA2", "SA3", "SA4", "SA5", "SA6",
};

// The last entry is an ordinary word to lookup, so monsterName(60) is not empty. Code that asks
// whether there is a monster has to test the number, not the text.
constexpr std::array<std::string_view, kMonsterCount> kMonsterNames = {
    "Roc", "Gryphon", "Couatl", "Giant Eagle", "Sphinx", "Red Dragon", "Black Dragon", "Green Dragon",
    "Silver Dragon", "Gold Dragon", "Giant Worm", "Titan", "Giant", "Bigfoot", "Renegade Archer",
    "Renegade Swordsman", "Renegade Priest", "Renegade Necromancer", "Elemental Sorceror",
    "Renegade Psychic", "Renegade Illusionist", "Witch", "Dryad", "Centaur", "Genie", "Golem",
    "Gargoyle", "Basilisk", "Medusa", "Balrog Demon", "Marilith Demon", "Succubus", "Rakshasha",
    "Ice Devil", "Bone Devil", "Imp", "Werewolf", "Chimera", "Hydra", "Beholder", "Troll", "Minotaur",
    "Giant Wolverine", "Treant", "Giant Amoeba", "Giant Praying Mantis", "Giant Scorpion", "Giant Wasp",
    "Giant Spider", "Ghost", "Vampire", "Mummy", "Banshee", "Lich", "Spectre", "Giant Octopus",
    "Giant Clam", "Elasmosaurus", "Great White Whale", "Mermaid", "no monster",
};

// These are file names rather than prose, so spelling and capitals are part of the data.
constexpr std::array<std::string_view, kHeraldrySymbolCount> kHeraldrySymbols = {
    "SCOTLAND", "CROSS", "MALTESE", "FESS", "LIONRAMP", "BEND", "CHEVRON", "CROSSLET", "SALTIRE",
    "CHIEF", "CHEVY", "IRELAND", "PALE", "BARS", "COBRA", "SERPENT", "ROSE", "FLEUR", "TOWER",
    "PORTCULL", "LANCE", "SWORD", "STAR", "SUN", "CROWN", "LIONPG", "TRILION",
};

// The sixteenth entry has no partner in kSkillHeads: number 15 gives "None" here and an empty
// column head there.
constexpr std::array<std::string_view, kSkillNameCount> kSkillNames = {
    "Tactics", "Marches", "Navigation", "Archery", "Meleeing", "White Magic", "Necromancy",
    "Element Magic", "Psychic Magic", "Illusions", "Druidism", "Thievery", "Exploring", "Spying",
    "Sageness", "None",
};

constexpr std::array<std::string_view, 15> kSkillHeads = {
    "Ta", "Ma", "Na", "Ar", "Me", "Wh", "Ne", "El", "Ps", "Il", "Dr", "Th", "Ex", "Sp", "Sa",
};

constexpr std::array<std::string_view, kAlignmentCount> kAlignmentNames = {
    "Divine", "Good", "Druidic", "Neutral", "Pagan", "Evil", "Anti-Holy", "Undead", "Mechanical", "Special",
};

// Shortened to at most six characters but not padded: "Good" stays four long, so a caller that
// prints columns adds the blanks. Entry 6 changes the word as well, from "Anti-Holy" to "UnHoly".
constexpr std::array<std::string_view, kAlignmentCount> kAlignmentShort = {
    "Divine", "Good", "Druid", "Neutrl", "Pagan", "Evil", "UnHoly", "Undead", "Mechan", "Specl",
};

constexpr std::array<std::string_view, kTemperamentCount> kTemperamentNames = {
    "Cowardly", "Cautious", "Brave", "Berserk",
};

// Each entry is exactly five letters long, so these line up without padding.
constexpr std::array<std::string_view, kTemperamentCount> kTemperamentShort = {
    "Cowrd", "Cauts", "Brave", "Bersk",
};

constexpr std::array<std::string_view, kExperienceLevelCount> kExperienceNames = {
    "Depleted", "Green", "Average", "Veteran", "Crack", "Elite", "Super-Elite", "Super-Elite+", "Super-Elite++",
};

// Ends at level 5. Levels 6..8 have a long name but get an empty short one.
constexpr std::array<std::string_view, kArmyExperienceCount> kExperienceShort = {
    "Dpl", "Grn", "Avg", "Vet", "Crk", "Elt",
};

// Classes 11..15 fit the four-bit tax block but have no word of their own; see taxClassWord.
constexpr std::array<std::string_view, kTaxClassCount> kTaxClassWords = {
    "Poor", "Poor", "Poor", "Prosp", "Prosp", "Prosp", "Prosp", "Rich",
    "Rich", "Rich", "Rich", "Rich", "Rich", "Rich", "Rich", "Rich",
};

// One entry longer than kRaceCount, so number 15 is inside the table, though blank. Race 0, Human,
// is blank too: an empty code here is a normal answer and not a sign of a bad number.
constexpr std::array<std::string_view, 16> kArmyRaceCodes = {
    "", "Elf", "Dwf", "Orc", "", "", "", "", "", "", "", "", "", "", "Roh", "",
};

// The blank at 0 lets a month number serve as the index without subtracting 1.
constexpr std::array<std::string_view, 13> kMonths = {
    "", "Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec",
};

// Each phrase ends in a blank so that a skill name can follow directly: level 3 and "Archery" read
// "renowned for Archery". Level 10 and above fall outside the table and get no phrase, not the
// highest one.
constexpr std::array<std::string_view, 10> kFameWords = {
    "", "well known for ", "famous for ", "renowned for ", "world-famous for ", "revered for ",
    "worshipped for ", "worshipped for ", "worshipped for ", "worshipped for ",
};

constexpr std::array<std::string_view, kWestmarkKingdomCount> kWestmarkKingdoms = {
    "Caliphate of Cordoba", "Dukedom of Normandy", "Kingdom of England", "Kingdom of Germany",
    "Papal States", "Kingdom of the Magyars", "Byzantine Empire", "Caliphate of Baghdad",
    "Mongolian Khanate of the Golden Horde", "Northern Seljuq Turks", "Principality of Novgorod",
    "Principality of Kiev",
};

// Kingdom numbers mean something only together with the variant: number 12 is "The Siberians" here
// but lies past the end of kWestmarkKingdoms.
constexpr std::array<std::string_view, kOrbKingdomCount> kOrbKingdoms = {
    "Roman Empire", "Empire of Carthage", "Persian Empire", "Imperial India", "Chinese Empire",
    "Aztec Empire", "Incan Empire", "Rus Empire", "Zulu Empire", "Egyptian Empire",
    "Empire of Attila the Hun", "Mongolian Empire of Genghis Khan", "The Siberians", "Polynesian Tribes",
    "Amazonian Empire", "Viking Explorers", "American Indians", "Hudson Bay Company",
    "Eskimo Tribes of North America", "Japanese Shogunate", "Dutch East India Company",
    "Lost Empire of Atlantis", "New Atlantis", "The true New Atlantis", "The very New Atlantis",
    "The most New Atlantis",
};

// The display texts are built once, at compile time, from the names and bonuses.
struct DisplayText {
    // Large enough for the longest line: 25 for the name column, 28 for "Anti-spell: Illusory
    // Terrain" and two parentheses make 55. Longer bonuses must still fit into 64.
    std::array<char, 64> bytes{};
    // Number of bytes in use, and while the text is being built also the position of the next
    // write.
    size_t size = 0;
};

// The result initialises a constexpr variable, so this runs in the compiler, and a text too long
// for its buffer stops the build instead of writing past the array. Discovery 14, "Compass", takes
// 7 letters, 18 blanks and the 23 characters of "(+1 skill in Exploring)", giving size 48.
constexpr std::array<DisplayText, kDiscoveryCount> buildDisplayTexts()
{
    std::array<DisplayText, kDiscoveryCount> out{};
    for (size_t d = 0; d < out.size(); ++d) {
        DisplayText& t = out[d];
        auto put = [&t](char c) { t.bytes[t.size++] = c; };
        for (char c : kDiscoveryNames[d])
            put(c);
        // Measures the padding from what is already written, so it has to come after the name and
        // before the parenthesis.
        while (t.size < static_cast<size_t>(kDiscoveryNameWidth))
            put(' ');
        put('(');
        for (char c : kDiscoveryBonuses[d])
            put(c);
        put(')');
    }
    return out;
}

constexpr std::array<DisplayText, kDiscoveryCount> kDiscoveryDisplayTexts = buildDisplayTexts();

}  // namespace

// A permutation: each number 0..63 occurs once, and a repeated number would list one discovery
// twice and lose another. Positions 21..48 hold the revenue discoveries from +4% down to +1%,
// seven of each, which is why 39, 43, 47 and so on stand together. It sits outside the unnamed
// namespace because the header declares it extern.
const std::array<int, kDiscoveryCount> kDiscoveryDisplayOrder = {
    2,  3,  0,  1,  4,  5,  22, 25, 33, 10, 11, 20, 21, 24, 29, 32, 16, 17, 30, 26, 28, 39,
    43, 47, 51, 55, 59, 63, 38, 42, 46, 50, 54, 58, 62, 37, 41, 45, 49, 53, 57, 61, 36, 40,
    44, 48, 52, 56, 60, 6,  7,  8,  9,  12, 13, 14, 15, 23, 27, 31, 34, 35, 18, 19,
};

std::string_view terrainName(int terrain) { return lookup(kTerrainNames, terrain); }

std::string_view raceName(int race) { return lookup(kRaceNames, race); }
std::string_view racePlural(int race) { return lookup(kRacePlurals, race); }
std::string_view raceCode(int race) { return lookup(kRaceCodes, race); }
std::string_view armyRaceCode(int race) { return lookup(kArmyRaceCodes, race); }

std::string_view armyTypeShort(int type) { return lookup(kArmyTypeShort, type); }
std::string_view armyTypeLong(int type) { return lookup(kArmyTypeLong, type); }
std::string_view armyTypeCode(int type) { return lookup(kArmyTypeCodes, type); }

std::string_view skillName(int skill) { return lookup(kSkillNames, skill); }
std::string_view skillHead(int skill) { return lookup(kSkillHeads, skill); }
std::string_view abilityName(int code) { return lookup(kAbilityNames, code); }

std::string_view alignmentName(int alignment) { return lookup(kAlignmentNames, alignment); }
std::string_view alignmentShort(int alignment) { return lookup(kAlignmentShort, alignment); }
std::string_view temperamentName(int temperament) { return lookup(kTemperamentNames, temperament); }
std::string_view temperamentShort(int temperament) { return lookup(kTemperamentShort, temperament); }

std::string_view experienceName(int level) { return lookup(kExperienceNames, level); }
std::string_view experienceShort(int level) { return lookup(kExperienceShort, level); }

std::string_view featureKindName(int kind) { return lookup(kFeatureKinds, kind); }
std::string_view monsterName(int monster) { return lookup(kMonsterNames, monster); }

std::string_view taxClassWord(int taxClass) { return lookup(kTaxClassWords, taxClass); }

std::string_view discoveryName(int discovery) { return lookup(kDiscoveryNames, discovery); }
std::string_view discoveryBonus(int discovery) { return lookup(kDiscoveryBonuses, discovery); }

std::string_view discoveryDisplayText(int discovery)
{
    // Repeats the range check of lookup, which accepts only tables of string_view and not of
    // DisplayText.
    if (discovery < 0 || discovery >= kDiscoveryCount)
        return {};
    const DisplayText& t = kDiscoveryDisplayTexts[static_cast<size_t>(discovery)];
    // The length comes from size, so the unused zero bytes at the end of the buffer stay out of
    // the view.
    return std::string_view(t.bytes.data(), t.size);
}

int discoveryAtDisplayPosition(int position)
{
    // Zero is a real discovery, so failure needs a value outside the range. Passing the -1 on to
    // discoveryDisplayText gives an empty text.
    if (position < 0 || position >= kDiscoveryCount)
        return -1;
    return kDiscoveryDisplayOrder[static_cast<size_t>(position)];
}

std::string_view heraldrySymbolName(int symbol) { return lookup(kHeraldrySymbols, symbol); }

std::string_view monthAbbreviation(int month) { return lookup(kMonths, month); }
std::string_view fameWord(int level) { return lookup(kFameWords, level); }
// Both results bring their own blanks, so the parts are joined without adding any: "Orc", the
// marker for status 3 and "Legion" give "Orc Skeletal Legion".
std::string_view skeletalMarker(int armyStatus) { return armyStatus == 3 ? " Skeletal " : " "; }

std::string_view mapArmyTypeAbbreviation(int type) { return armyTypeCode(type); }
// Reads the same table as armyRaceCode, so a change to a code there shows in both.
std::string_view mapRaceAbbreviation(int race) { return lookup(kArmyRaceCodes, race); }

std::string_view variantName(int variant)
{
    // The numbers have gaps, with nothing between 4 and 10, so a switch takes the place of a table
    // and its default covers the standard game.
    switch (variant) {
    case 2: return "Westmark Variant";
    case 3: return "Orb Variant";
    case 4: return "Frosthome Variant";
    case 10: return "Ember Crown";
    case 11: return "Umber Reach";
    default: return {};
    }
}

std::string_view westmarkKingdomName(int kingdom) { return lookup(kWestmarkKingdoms, kingdom); }
std::string_view orbKingdomName(int kingdom) { return lookup(kOrbKingdoms, kingdom); }

}  // namespace marl
