#pragma once
// The invented world of the bundled sample game: game 12, turn 5, seen by kingdom 3 (Dunmere).
// Everything here is our own: names, map, heroes, heraldry.
#include <cstdint>
#include <string>
#include <vector>

namespace marl::sample {

inline constexpr int kGame = 12;
inline constexpr int kTurn = 5;
inline constexpr int kKing = 3;
inline constexpr int kKingdoms = 10;
inline constexpr int kColumns = 30;
inline constexpr int kRows = 15;

struct KingdomInfo {
    const char* name;        // also the king's name (character k)
    const char* title;
    const char* secondName;
    char gender;             // 'M' or 'F'
    int homeX, homeY;        // 0-based home province
    int race;
    int alignment;
    uint8_t relation;        // the player's relation to the kingdom
};

struct HeroInfo {
    const char* name;
    int kingdom;             // kingdom served, 254 none, 255 unknown
    int x, y;                // 255 unknown
    int status;              // 0 dead, 1 chieftain, other: in play (see the sample generator)
    int race;
    int alignment;
    int temperament;
    int pay;
    int mainSkill;
    int mainLevel;
    int secondSkill;
    int secondLevel;
};

struct ProvinceInfo {
    int x, y;
    std::string name;
    int terrain;
    int islandTerrain;
    int race;
    int owner;               // 254 unknown
    int tax;
    int infoLevel;
    int armyType0, armyType1;
};

struct ArmyInfo {
    int number;
    int leader;              // 254 garrison
    int x, y;                // x 254: no location
    int race, type, experience, status;
};

struct FeatureInfo {
    int number, x, y, kind, monster;
    int treasureKind;        // the kind of item number `number`
    const char* treasureName;
};

struct ItemInfo {
    int number, kind, holder, charges;
    const char* name;
};

struct SampleWorld {
    std::vector<KingdomInfo> kingdoms;
    std::vector<HeroInfo> heroes;        // characters kKingdoms, kKingdoms + 1, ...
    std::vector<ProvinceInfo> provinces; // the provinces the turn file reports
    std::vector<ArmyInfo> armies;
    std::vector<FeatureInfo> features;
    std::vector<ItemInfo> items;
    std::vector<std::pair<int, const char*>> discoveries;  // known by the player's kingdom
    int armyCount = 0;
    int featureCount = 0;
    int itemCount = 0;
};

// Builds the whole world deterministically.
SampleWorld buildSampleWorld();

// The terrain of every cell of the 30 x 15 world, row-major by column (x * 15 + y).
int sampleTerrain(int x, int y);

// The moderator's printed results of the previous turn (the SE file), lines without line ends.
std::vector<std::string> sampleResultsText(const SampleWorld& world);

}  // namespace marl::sample
