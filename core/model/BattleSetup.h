#pragma once
// The battle the Attack Simulator describes: province, terrain, the two sides with their
// commanders, special chances and armies.  A plain model: the dialog edits it, .war files store
// it, the game state fills it and the simulation fights it.
#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace marl {

inline constexpr int kMaxBattleArmies = 32;
inline constexpr int kBattleTerrainCount = 8;  // list positions 0 Plains .. 7 Lava
inline constexpr int kBattleAlignmentCount = 7;  // 0 Divine .. 6 Undead

// Battle terrains (list positions of the Terrain list).
inline constexpr int BATTLE_PLAINS = 0;
inline constexpr int BATTLE_DESERT = 1;
inline constexpr int BATTLE_JUNGLE = 2;
inline constexpr int BATTLE_FOREST = 3;
inline constexpr int BATTLE_MOUNTAIN = 4;
inline constexpr int BATTLE_SEA = 5;
inline constexpr int BATTLE_SWAMP = 6;
inline constexpr int BATTLE_LAVA = 7;

// Alignments of a commander (list positions of the Align lists).
inline constexpr int ALIGN_DIVINE = 0;
inline constexpr int ALIGN_GOOD = 1;
inline constexpr int ALIGN_NEUTRAL = 3;
inline constexpr int ALIGN_PAGAN = 4;
inline constexpr int ALIGN_EVIL = 5;
inline constexpr int ALIGN_UNDEAD = 6;

// Army qualities (also the starting combat level).
inline constexpr int QUALITY_AVERAGE = 2;
inline constexpr int kQualityCount = 9;  // 0 Depleted .. 8 Super-Elite++ (the dialog offers 0..7)

// Army types the simulation treats specially.
inline constexpr int TYPE_GARRISON = 0;
inline constexpr int TYPE_BOWMEN = 1;
inline constexpr int TYPE_AXEMEN = 2;
inline constexpr int TYPE_PHALANX = 3;
inline constexpr int TYPE_LEGION = 4;
inline constexpr int TYPE_LT_CAV = 5;
inline constexpr int TYPE_HVY_CAV = 6;
inline constexpr int TYPE_CHARIOTS = 7;
inline constexpr int TYPE_ELEPHANTS = 8;
inline constexpr int TYPE_CAMELS = 9;
inline constexpr int TYPE_WARGS = 10;
inline constexpr int TYPE_DRAGONS = 11;
inline constexpr int TYPE_EAGLES = 12;
inline constexpr int TYPE_LEAGUE = 13;
inline constexpr int TYPE_FLEET = 14;
inline constexpr int TYPE_NONE = 15;
inline constexpr int TYPE_MERMEN = 16;
inline constexpr int TYPE_ENTS = 17;
inline constexpr int TYPE_TROLLS = 18;
inline constexpr int TYPE_WERES = 19;
inline constexpr int TYPE_DINOSAURS = 20;
inline constexpr int TYPE_VAMPIRES = 21;
inline constexpr int TYPE_MARAUDERS = 22;
inline constexpr int kBattleTypeCount = 23;

inline constexpr int RACE_HUMAN = 0;
inline constexpr int RACE_ELF = 1;
inline constexpr int RACE_DWARF = 2;
inline constexpr int RACE_ORC = 3;
inline constexpr int RACE_NONE = 7;
inline constexpr int RACE_ROHAN = 14;
inline constexpr int kBattleRaceCount = 15;

struct BattleArmy {
    int race = RACE_HUMAN;
    int type = TYPE_LEGION;
    int quality = QUALITY_AVERAGE;
    int fanaticalPercent = 0;
    // Computed by the simulation.
    int baseStrength = 0;
    int level = 0;
    float lastStrength = 0;
    int engagementCount = 0;
    float strengthTotal = 0;

    bool operator==(const BattleArmy&) const = default;
};

struct BattleSide {
    std::string leaderText;  // the commander's character number as typed
    int leaderRace = RACE_HUMAN;
    int alignment = -1;  // -1: none chosen
    int tacticsSkill = 0;  // TA/NA
    int druidismSkill = 0;  // DR
    int explorationPercent = 0;
    bool fanaticalFrontUnit = false;
    bool homeProvince = false;
    int oratoryChance = 0;
    int phantasmalChance = 0;
    int phantasmalLevel = 0;
    std::array<BattleArmy, kMaxBattleArmies> armies{};
    int armyCount = 0;

    // Army i of the side (the caller keeps i below kMaxBattleArmies).
    BattleArmy& army(int i) { return armies[static_cast<size_t>(i)]; }
    const BattleArmy& army(int i) const { return armies[static_cast<size_t>(i)]; }

    bool full() const { return armyCount >= kMaxBattleArmies; }
    // Appends an army; false (and nothing changes) when the side already has 32.
    bool addArmy(const BattleArmy& army);
    // Removes army i, closing the gap; false when there is no such army.
    bool removeArmy(int i);
    // Appends a copy of army i; false when there is no such army or the side is full.
    bool duplicateArmy(int i);
    void clearArmies() { armyCount = 0; }

    // Compares the armies in use only; slots beyond armyCount hold nothing of interest.
    bool operator==(const BattleSide& other) const;
};

enum class BattleSideId { Attacker, Defender };

struct BattleSetup {
    int column = 0;  // province, 0-based
    int row = 0;
    int provinceNumber = 0;  // as typed: (column + 1) * 100 + row + 1
    int terrain = -1;  // -1: none chosen
    bool island = false;
    int minWidth = 5;
    int maxWidth = 10;
    int duelChance = 0;
    int attackerDuelVictory = 0;  // the defender's chance is 100 minus it
    BattleSide attacker;
    BattleSide defender;

    BattleSide& side(BattleSideId id) { return id == BattleSideId::Attacker ? attacker : defender; }
    const BattleSide& side(BattleSideId id) const { return id == BattleSideId::Attacker ? attacker : defender; }

    bool operator==(const BattleSetup&) const = default;
};

// Value ranges the dialogs enforce.
inline constexpr int kMinFrontWidth = 1;
inline constexpr int kMaxFrontWidth = 10;
inline constexpr int kMaxSkill = 9;  // TA/NA, DR and the phantasmal spell level
inline constexpr int kMaxPercent = 100;

struct WidthRange {
    int minimum;
    int maximum;
};
// Front width range of a battle terrain; nullopt for a terrain outside 0..7.
std::optional<WidthRange> terrainWidthRange(int terrain);

// Swaps everything side-specific; the attacker's duel-victory chance becomes 100 minus it.
void exchangeSides(BattleSetup& setup);

// The values the Simulation Options dialog shows and edits for one side.
struct SimulationOptions {
    int leaderRace = RACE_HUMAN;  // "Race of Leader": 0 Human .. 3 Orcish
    int duelChance = 0;  // shared by both sides
    int victoryChance = 0;  // this side's chance of winning a duel
    int phantasmalChance = 0;
    int spellLevel = 0;
    int explorationPercent = 0;
    bool homeProvince = false;
    int oratoryChance = 0;
    bool fanaticalFrontUnit = false;
    int minWidth = 5;  // shared
    int maxWidth = 10;  // shared
};
SimulationOptions simulationOptionsFor(const BattleSetup& setup, BattleSideId side);
// Stores the dialog's values; a home province for one side clears the other side's.
void applySimulationOptions(BattleSetup& setup, BattleSideId side, const SimulationOptions& options);

// Army Information lists: list position <-> game number (-1 when there is none).
int raceAtListPosition(int position);
int listPositionOfRace(int race);
int typeAtListPosition(int position);
int listPositionOfType(int type);
// Races whose armies are always of one type (Dragon -> Dragons, ..., Vampire -> Vampires): the
// type, or -1.  And back: the race of a race-bound type, or -1.
int boundTypeOfRace(int race);
int boundRaceOfType(int type);

// The army's line in the lists and the report: "Average Elf Bowmen (10% fanatical)".
std::string armyDescription(const BattleArmy& army);

// The commander number a side's text names: leading blanks, an optional sign and digits, as
// atoi reads them; nullopt when the text holds no number at all.
std::optional<int> leaderNumber(std::string_view text);

// Why this setup cannot be fought (values outside what the dialogs allow, a minimum front width
// above the maximum, an unusable army), or an empty text.  A missing terrain or an empty side is
// not reported here: the dialog answers those with a beep (see battleReady).
std::string battleSetupProblem(const BattleSetup& setup);
// True when a terrain is chosen and both sides have an army.
bool battleReady(const BattleSetup& setup);

}  // namespace marl
