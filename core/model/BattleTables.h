#pragma once
// The rules tables of the battle simulation: per army type its base strength, favoured and
// hampered terrains and nemeses; per race the druidism a foreign commander needs and its
// favoured army type; per terrain the front width range; per alignment the morale chance.
// Terrain bits use the battle terrain numbers 0 Plains .. 7 Lava.
#include <array>
#include <cstdint>

#include "core/model/BattleSetup.h"

namespace marl::battle {

constexpr uint32_t bit(int n) { return 1u << n; }

inline constexpr uint32_t kEveryTerrainButSea =
    bit(BATTLE_PLAINS) | bit(BATTLE_DESERT) | bit(BATTLE_JUNGLE) | bit(BATTLE_FOREST) |
    bit(BATTLE_MOUNTAIN) | bit(BATTLE_SWAMP) | bit(BATTLE_LAVA);

struct ArmyTypeRules {
    int baseStrength;
    uint32_t favoured;  // terrain bits
    uint32_t hampered;  // terrain bits
    uint32_t nemeses;  // army type bits
};

// clang-format off
inline constexpr std::array<ArmyTypeRules, kBattleTypeCount> kArmyTypeRules = {{
    /*  0 Garrison  */ {3, 0, 0, bit(TYPE_DINOSAURS)},
    /*  1 Bowmen    */ {2, bit(BATTLE_FOREST) | bit(BATTLE_JUNGLE), 0, 0},
    /*  2 Axemen    */ {2, bit(BATTLE_FOREST) | bit(BATTLE_MOUNTAIN), 0, 0},
    /*  3 Phalanx   */ {3, bit(BATTLE_PLAINS), bit(BATTLE_JUNGLE) | bit(BATTLE_FOREST) | bit(BATTLE_SEA), bit(TYPE_LEGION)},
    /*  4 Legion    */ {3, 0, bit(BATTLE_SEA), bit(TYPE_HVY_CAV)},
    /*  5 Lt Cav    */ {2, bit(BATTLE_PLAINS) | bit(BATTLE_DESERT), 0,
                        bit(TYPE_CHARIOTS) | bit(TYPE_DRAGONS) | bit(TYPE_ELEPHANTS) | bit(TYPE_CAMELS) |
                        bit(TYPE_WARGS) | bit(TYPE_WERES) | bit(TYPE_VAMPIRES)},
    /*  6 Hvy Cav   */ {4, bit(BATTLE_PLAINS),
                        bit(BATTLE_JUNGLE) | bit(BATTLE_FOREST) | bit(BATTLE_MOUNTAIN) | bit(BATTLE_SEA),
                        bit(TYPE_CHARIOTS) | bit(TYPE_DRAGONS) | bit(TYPE_ELEPHANTS) | bit(TYPE_CAMELS) |
                        bit(TYPE_WARGS) | bit(TYPE_WERES) | bit(TYPE_VAMPIRES)},
    /*  7 Chariots  */ {3, bit(BATTLE_PLAINS) | bit(BATTLE_DESERT),
                        bit(BATTLE_JUNGLE) | bit(BATTLE_FOREST) | bit(BATTLE_MOUNTAIN) | bit(BATTLE_SEA),
                        bit(TYPE_ELEPHANTS) | bit(TYPE_DRAGONS) | bit(TYPE_CAMELS) | bit(TYPE_WARGS) |
                        bit(TYPE_WERES) | bit(TYPE_VAMPIRES)},
    /*  8 Elephants */ {1, bit(BATTLE_JUNGLE), bit(BATTLE_FOREST) | bit(BATTLE_MOUNTAIN) | bit(BATTLE_SEA), 0},
    /*  9 Camels    */ {2, bit(BATTLE_DESERT), bit(BATTLE_JUNGLE) | bit(BATTLE_FOREST) | bit(BATTLE_SEA), 0},
    /* 10 Wargs     */ {3, bit(BATTLE_FOREST), bit(BATTLE_SEA), bit(TYPE_EAGLES)},
    /* 11 Dragons   */ {6, 0, 0, bit(TYPE_BOWMEN)},
    /* 12 Eagles    */ {4, bit(BATTLE_MOUNTAIN), bit(BATTLE_JUNGLE) | bit(BATTLE_FOREST),
                        bit(TYPE_BOWMEN) | bit(TYPE_VAMPIRES)},
    /* 13 League    */ {5, bit(BATTLE_SEA), kEveryTerrainButSea, bit(TYPE_MERMEN)},
    /* 14 Fleet     */ {3, bit(BATTLE_SEA), kEveryTerrainButSea, 0},
    /* 15 (none)    */ {0, 0, 0, 0},
    /* 16 Mermen    */ {2, bit(BATTLE_SEA) | bit(BATTLE_JUNGLE), bit(BATTLE_DESERT) | bit(BATTLE_MOUNTAIN), bit(TYPE_BOWMEN)},
    /* 17 Ents      */ {6, bit(BATTLE_JUNGLE) | bit(BATTLE_FOREST), bit(BATTLE_DESERT) | bit(BATTLE_SEA),
                        bit(TYPE_AXEMEN) | bit(TYPE_DRAGONS)},
    /* 18 Trolls    */ {5, bit(BATTLE_MOUNTAIN), bit(BATTLE_SEA), bit(TYPE_AXEMEN)},
    /* 19 Weres     */ {3, bit(BATTLE_FOREST) | bit(BATTLE_MOUNTAIN), bit(BATTLE_SEA), 0},
    /* 20 Dinosaurs */ {5, 0, 0, bit(TYPE_PHALANX)},
    /* 21 Vampires  */ {4, 0, bit(BATTLE_DESERT), bit(TYPE_BOWMEN)},
    /* 22 Marauders */ {3, bit(BATTLE_SWAMP), bit(BATTLE_PLAINS) | bit(BATTLE_DESERT), bit(TYPE_LT_CAV)},
}};
// clang-format on

struct RaceRules {
    int druidismThreshold;  // druidism a commander of another race needs
    int favouredType;  // -1: none
};

inline constexpr std::array<RaceRules, kBattleRaceCount> kRaceRules = {{
    {1, TYPE_LEGION},   // 0 Human
    {1, TYPE_BOWMEN},   // 1 Elf
    {1, TYPE_AXEMEN},   // 2 Dwarf
    {1, TYPE_PHALANX},  // 3 Orc
    {4, -1},            // 4 Dragon
    {3, -1},            // 5 Eagle
    {2, -1},            // 6 Whale
    {0, -1},            // 7 no race
    {1, -1},            // 8 Merman
    {3, -1},            // 9 Ent
    {2, -1},            // 10 Troll
    {1, -1},            // 11 Were
    {4, -1},            // 12 Dinosaur
    {1, -1},            // 13 Vampire
    {3, -1},            // 14 Rohan
}};

inline constexpr std::array<WidthRange, kBattleTerrainCount> kTerrainWidths = {{
    {5, 10}, {5, 10}, {3, 6}, {3, 6}, {1, 3}, {5, 10}, {2, 4}, {5, 10},
}};

// Morale chance (percent) by commander alignment 0..6.
inline constexpr std::array<int, kBattleAlignmentCount> kMoraleChance = {50, 40, 0, 0, 0, 25, 0};

inline bool validRace(int race) { return race >= 0 && race < kBattleRaceCount; }
inline bool validType(int type) { return type >= 0 && type < kBattleTypeCount && type != TYPE_NONE; }
inline bool validTerrain(int terrain) { return terrain >= 0 && terrain < kBattleTerrainCount; }

inline bool hampered(int type, int terrain) { return (kArmyTypeRules[static_cast<size_t>(type)].hampered & bit(terrain)) != 0; }
inline bool favoured(int type, int terrain) { return (kArmyTypeRules[static_cast<size_t>(type)].favoured & bit(terrain)) != 0; }
inline bool isNemesis(int type, int opponentType)
{
    return (kArmyTypeRules[static_cast<size_t>(type)].nemeses & bit(opponentType)) != 0;
}

// Druidism threshold of a race; 0 for a number outside the table.
inline int druidismThreshold(int race) { return validRace(race) ? kRaceRules[static_cast<size_t>(race)].druidismThreshold : 0; }

inline int moraleChance(int alignment)
{
    return alignment >= 0 && alignment < kBattleAlignmentCount ? kMoraleChance[static_cast<size_t>(alignment)] : 0;
}

}  // namespace marl::battle
