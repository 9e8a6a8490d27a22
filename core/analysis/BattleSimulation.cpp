/*
 * Fights one battle many times with random numbers and reports how often the attacker wins.
 * simulateBattle refuses an unusable setup, lets prepareSide work out each army's base strength
 * and level and sort the armies, then calls Battle::run for each run. A run draws a front width,
 * deploys both sides, and decides each column by chance in proportion to its strength. Strengths
 * add up in the armies of the caller's setup, from which battleReport takes its averages. All
 * draws come from one generator in a fixed order, so adding or moving a draw changes the results
 * for a given seed.
 */
#include "core/analysis/BattleSimulation.h"

#include <algorithm>
#include <climits>

#include "core/analysis/BattleRandom.h"
#include "core/model/BattleTables.h"
#include "core/support/Format.h"

namespace marl {

using namespace battle;

namespace {

// The grid bounds: the front drawn for a run must lie between 1 and 15, and one column holds at
// most 6 armies.
constexpr int kFrontSlots = 15;
constexpr int kRanks = 6;

float abilityBonus(uint8_t code)
{
    // Codes 12 to 14 add the same as 0 to 2; any other code adds nothing.
    switch (code) {
    case 0:
    case 12: return 0.10f;
    case 1:
    case 13: return 0.15f;
    case 2:
    case 14: return 0.20f;
    default: return 0.0f;
    }
}

int sortKey(const BattleArmy& a, int terrain)
{
    int key = a.level * a.baseStrength;
    if (hampered(a.type, terrain))
        key /= 2;
    return key;
}

void prepareSide(BattleSide& side, bool defending, const BattleSetup& setup, const BattleRules& rules)
{
    const int terrain = setup.terrain;
    bool hasCamels = false;
    // Looked up for the whole side first: one camel army anywhere spares every army the desert
    // loss.
    for (int i = 0; i < side.armyCount; ++i)
        hasCamels = hasCamels || side.army(i).type == TYPE_CAMELS;

    for (int i = 0; i < side.armyCount; ++i) {
        BattleArmy& a = side.army(i);
        int base = kArmyTypeRules[static_cast<size_t>(a.type)].baseStrength;
        // A garrison counts 3 in defence and 1 in attack, whatever the table holds.
        if (a.type == TYPE_GARRISON)
            base = defending ? 3 : 1;
        if (a.type == TYPE_LT_CAV && (rules.variant == 2 || rules.variant == 3))
            base = 3;

        // On an island every army that can fight at sea takes its terrain bonuses as at sea.
        int bonusTerrain = terrain;
        if (setup.island && !hampered(a.type, BATTLE_SEA))
            bonusTerrain = BATTLE_SEA;
        if (favoured(a.type, bonusTerrain))
            ++base;
        if (a.type == TYPE_MERMEN && bonusTerrain == BATTLE_SWAMP)
            ++base;
        if (a.race >= RACE_HUMAN && a.race <= RACE_ORC && kRaceRules[static_cast<size_t>(a.race)].favouredType == a.type)
            ++base;
        if ((a.race == RACE_DWARF || a.race == RACE_ORC) && bonusTerrain == BATTLE_MOUNTAIN)
            ++base;
        if (a.race == RACE_ELF && bonusTerrain == BATTLE_FOREST)
            ++base;
        if (a.race == RACE_ROHAN && bonusTerrain == BATTLE_PLAINS)
            ++base;
        if (a.race == RACE_ROHAN && (a.type == TYPE_LT_CAV || a.type == TYPE_HVY_CAV))
            ++base;
        // Comes after the bonuses because it overrides them: the army fights with strength 0.
        if (a.type == TYPE_VAMPIRES && (bonusTerrain == BATTLE_SEA || bonusTerrain == BATTLE_LAVA))
            base = 0;
        a.baseStrength = base;

        int level = a.quality;
        if (terrain == BATTLE_DESERT && !hasCamels)
            --level;
        if (side.homeProvince)
            ++level;
        int threshold = druidismThreshold(a.race);
        // Each missing point of druidism costs a level: with a threshold of 4 and a skill of 1,
        // three are lost. The level may fall below 0; a negative product counts as 0 in strength.
        if (side.leaderRace != RACE_NONE && side.leaderRace != a.race && side.druidismSkill < threshold)
            level -= threshold - side.druidismSkill;
        a.level = level;

        // The totals must start at 0, or a second battle with the same setup would average in the
        // first.
        a.engagementCount = 0;
        a.strengthTotal = 0;
        a.lastStrength = 0;
    }

    // Highest key first; a stable insertion sort keeps equal keys in the order the player gave.
    for (int i = 1; i < side.armyCount; ++i) {
        BattleArmy moving = side.army(i);
        int key = sortKey(moving, terrain);
        int j = i;
        while (j > 0 && sortKey(side.army(j - 1), terrain) < key) {
            side.army(j) = side.army(j - 1);
            --j;
        }
        side.army(j) = moving;
    }
}

// One side during the runs: its prepared constants and the state of the current run.
struct SideRun {
    BattleSide* side = nullptr;
    bool defending = false;
    int morale = 0;
    bool hasCommand = false;
    float command = 1.0f;
    bool hasExploration = false;
    float exploration = 1.0f;
    // Per run.
    int fanaticalPosition = -1;
    bool oratory = false;
    bool phantasmal = false;
    bool lostDuel = false;
    // Indexed by position along the front, then by rank with 0 in front.
    std::array<std::array<int8_t, kRanks>, kFrontSlots> grid{};  // army index or -1
};

class Battle {
public:
    // Expects a setup already prepared by the first run and keeps a reference to it, so the setup
    // must outlive the battle. terrain_ is set first because initSide reads it.
    Battle(BattleSetup& setup, const BattleRules& rules, uint32_t seed) : setup_(setup), random_(seed)
    {
        terrain_ = setup.terrain;
        sea_ = terrain_ == BATTLE_SEA;
        initSide(attacker_, setup.attacker, false, setup.defender, rules);
        initSide(defender_, setup.defender, true, setup.attacker, rules);
    }

    // +1 attacker victory, -1 defender victory, 0 draw.
    int run()
    {
        width_ = random_.between(setup_.minWidth, setup_.maxWidth);
        // No wider than the smaller army count, so rank 0 is full on both sides: width 7 with 5
        // against 9 armies gives a front of 5.
        front_ = std::min({width_, attacker_.side->armyCount, defender_.side->armyCount});
        attacker_.fanaticalPosition = attacker_.side->fanaticalFrontUnit ? random_.between(0, front_ - 1) : -1;
        defender_.fanaticalPosition = defender_.side->fanaticalFrontUnit ? random_.between(0, front_ - 1) : -1;
        deploy(attacker_);
        deploy(defender_);

        // Rolls of 0 to 99 below the chance succeed, so a chance of 0 never does and 100 always
        // does.
        attacker_.oratory = random_.between(0, 99) < attacker_.side->oratoryChance;
        attacker_.phantasmal = random_.between(0, 99) < attacker_.side->phantasmalChance;
        defender_.oratory = random_.between(0, 99) < defender_.side->oratoryChance;
        defender_.phantasmal = random_.between(0, 99) < defender_.side->phantasmalChance;
        bool duel = random_.between(0, 99) < setup_.duelChance;
        bool attackerWinsDuel = random_.between(0, 99) < setup_.attackerDuelVictory;
        attacker_.lostDuel = duel && !attackerWinsDuel;
        defender_.lostDuel = duel && attackerWinsDuel;

        int score = 0;
        for (int p = 0; p < front_; ++p) {
            int attackerFrontType = armyAt(attacker_, p, 0).type;
            int defenderFrontType = armyAt(defender_, p, 0).type;
            // column draws random numbers, so the attacker must stay before the defender in its
            // own statement.
            float a = column(attacker_, p, defenderFrontType);
            float d = column(defender_, p, attackerFrontType);
            // A column pair without any strength goes to the defender (t stays 0); the draw is
            // made all the same, so the sequence of numbers does not depend on it.
            int t = 0;
            if (a + d > 0)
                t = static_cast<int>(a / (a + d) * 1000.0f);
            // With strengths 30 and 10, t is 750 and the attacker takes the column on a draw of 0
            // to 749. Each column counts one, so only an even front can end in a draw.
            score += random_.between(0, 999) < t ? 1 : -1;
        }
        return score > 0 ? 1 : (score < 0 ? -1 : 0);
    }

private:
    void initSide(SideRun& s, BattleSide& side, bool defending, const BattleSide& other, const BattleRules& rules)
    {
        s.side = &side;
        s.defending = defending;
        s.morale = moraleChance(side.alignment);
        s.hasCommand = side.tacticsSkill > 0;
        s.command = commandFactor(side.tacticsSkill, terrain_, rules);
        // Only the better explored side gains, a quarter of the lead: 100 against 60 gives a
        // factor of 1.10.
        int d = side.explorationPercent - other.explorationPercent;
        s.hasExploration = d > 0;
        s.exploration = 1.0f + static_cast<float>(d) * 0.25f * 0.01f;
    }

    BattleArmy& armyAt(SideRun& s, int position, int rank)
    {
        return s.side->army(s.grid[static_cast<size_t>(position)][static_cast<size_t>(rank)]);
    }

    void deploy(SideRun& s)
    {
        for (auto& slot : s.grid)
            slot.fill(-1);
        int rank = 0;
        int placed = 0;  // in the current rank
        // Armies beyond the last rank sit out this run: on a front of 1 only the first six fight.
        for (int k = 0; k < s.side->armyCount && rank < kRanks; ++k) {
            // Places armies from both ends towards the middle: on a front of 5 the strongest five
            // take positions 0, 4, 1, 3 and 2. The end is chosen by k, not by placed, so on an odd
            // front every second rank starts at the far end.
            int position = (k % 2 == 0) ? placed / 2 : front_ - 1 - placed / 2;
            s.grid[static_cast<size_t>(position)][static_cast<size_t>(rank)] = static_cast<int8_t>(k);
            if (++placed == front_) {
                ++rank;
                placed = 0;
            }
        }
        // Flyers, and at sea the swimmers, let the army behind them take the front.
        for (int p = 0; p < front_; ++p) {
            auto& slot = s.grid[static_cast<size_t>(p)];
            // Without an army behind it the front one must stay, because rank 0 may not be empty.
            if (slot[1] < 0)
                continue;
            int type = s.side->army(slot[0]).type;
            if (type == TYPE_DRAGONS || type == TYPE_EAGLES || (sea_ && (type == TYPE_MERMEN || type == TYPE_LEAGUE)))
                std::swap(slot[0], slot[1]);
        }
    }

    float column(SideRun& s, int p, int opposingType)
    {
        float sum = 0;
        for (int n = 0; n < kRanks; ++n) {
            int8_t index = s.grid[static_cast<size_t>(p)][static_cast<size_t>(n)];
            if (index >= 0)
                sum += strength(s, s.side->army(index), n, p, opposingType);
        }
        return sum;
    }

    float strength(SideRun& s, BattleArmy& a, int rank, int p, int opposingType)
    {
        // Both morale numbers are drawn whatever the first one says.
        int moraleRoll = random_.between(0, 99);
        int fanaticRoll = random_.between(0, 99);
        // Several reasons still give a single extra level. A fanatical position of -1 matches no
        // column.
        bool inspired = (rank == 0 && p == s.fanaticalPosition) || moraleRoll < s.morale || fanaticRoll < a.fanaticalPercent;

        // Elephants draw their strength anew each time, so their prepared baseStrength serves only
        // for sorting.
        int base = a.type == TYPE_ELEPHANTS ? random_.between(2, 5) : a.baseStrength;
        int multiplier = a.level + (s.oratory ? 1 : 0) + (inspired ? 1 : 0);
        int raw = base * multiplier;
        // A negative level would make a negative strength and spoil the proportion in run, so it
        // counts as 0.
        float value = static_cast<float>(raw < 0 ? 0 : raw);

        if (hampered(a.type, terrain_))
            value *= 0.5f;
        if (s.defending)
            value *= 1.25f;
        if (s.lostDuel)
            value *= 0.75f;
        if (s.hasCommand)
            value *= s.command;

        bool halved = false;
        if (rank >= 1) {
            int depth = rank;
            // With free width beside the front, the end columns fight one rank nearer; a single
            // column with width 3 or more has room on both sides and gains two.
            if (front_ < width_ && (p == 0 || p == front_ - 1)) {
                --depth;
                if (p == 0 && front_ == 1 && width_ >= 3)
                    --depth;
            }
            bool unhindered = depth == 0 || (depth == 1 && (a.type == TYPE_DRAGONS || a.type == TYPE_EAGLES)) ||
                              (depth == 1 && sea_ && (a.type == TYPE_MERMEN || a.type == TYPE_LEAGUE));
            if (!unhindered) {
                // One halving per rank of depth: depth 2 leaves a quarter.
                for (int i = 0; i < depth; ++i) {
                    value *= 0.5f;
                    halved = true;
                }
            }
        }
        // Compares with the enemy's front army, and spares armies already halved for depth.
        if (!halved && isNemesis(a.type, opposingType))
            value *= 0.6666667f;
        if (s.hasExploration)
            value *= s.exploration;
        // Compounds by level: level 2 gives 1.15 times 1.15, or 1.3225.
        if (s.phantasmal)
            for (int i = 0; i < s.side->phantasmalLevel; ++i)
                value *= 1.15f;

        a.lastStrength = value;
        ++a.engagementCount;
        a.strengthTotal += value;
        return value;
    }

    BattleSetup& setup_;
    BattleRandom random_;
    int terrain_ = 0;
    bool sea_ = false;
    int width_ = 0;
    int front_ = 0;
    SideRun attacker_;
    SideRun defender_;
};

std::string sideSummary(const BattleSide& side)
{
    std::string text;
    text.reserve(64 * static_cast<size_t>(side.armyCount));
    for (int i = 0; i < side.armyCount; ++i) {
        const BattleArmy& a = side.army(i);
        int v = averageStrengthHundredths(a);
        text += armyDescription(a);
        appendFormat(text, " Str=%d.%02d; ", v / 100, v % 100);
    }
    return text;
}

}  // namespace

int averageStrengthHundredths(const BattleArmy& army)
{
    if (army.engagementCount <= 0)
        return 0;
    float average = army.strengthTotal / static_cast<float>(army.engagementCount) * 100.0f;
    // Converting a float beyond the int range is undefined, so it is capped.
    return average >= static_cast<float>(INT_MAX) ? INT_MAX : static_cast<int>(average);
}

float commandFactor(int skill, int terrain, const BattleRules& rules)
{
    if (skill <= 0)
        return 1.0f;
    // Adds 0.2 per level up to level 4; from level 5 each grant adds its own bonus. Skill 6 with
    // codes 0 and 1 gives 1 + 0.8 + 0.10 + 0.15, or 2.05.
    float w = std::min(0.2f * static_cast<float>(skill), 0.8f);
    const auto& row = terrain == BATTLE_SEA ? rules.navigationGrants : rules.tacticsGrants;
    for (int level = 5; level <= skill && level - 5 < static_cast<int>(row.size()); ++level)
        w += abilityBonus(row[static_cast<size_t>(level - 5)]);
    return 1.0f + w;
}

std::string simulationRefusal(const BattleSetup& setup)
{
    std::string problem = battleSetupProblem(setup);
    if (!problem.empty())
        return problem;
    if (setup.terrain < 0)
        return "No terrain is chosen for the battle.";
    if (setup.attacker.armyCount <= 0)
        return "The attacker has no armies.";
    if (setup.defender.armyCount <= 0)
        return "The defender has no armies.";
    return {};
}

void prepareBattle(BattleSetup& setup, const BattleRules& rules)
{
    prepareSide(setup.attacker, false, setup, rules);
    prepareSide(setup.defender, true, setup, rules);
}

long battleProbability(long attackerWins, long defenderWins, long runs)
{
    if (runs <= 0)
        return 0;
    // Draws count half: 600 wins and 300 losses in 1000 runs leave 100 draws, so 650 of 1000 gives
    // 65. The division drops fractions.
    long long draws = runs - defenderWins - attackerWins;
    return static_cast<long>((attackerWins + draws / 2) * 100 / runs);
}

double battleOdds(long probability)
{
    // A probability of 75 gives 3.0; a certain victory would divide by 0 and is shown as 100 to 1.
    long q = 100 - probability;
    if (q == 0)
        q = 1;
    return static_cast<double>(probability) / static_cast<double>(q);
}

std::string battleReport(const BattleSetup& setup, long probability)
{
    std::string text;
    text.reserve(128 + 64 * static_cast<size_t>(setup.attacker.armyCount + setup.defender.armyCount));
    text = "Probabilty of attacker victory: ";
    appendFormat(text, "%ld%%  (%4.2f to 1 odds)", probability, battleOdds(probability));
    text += "\r\n";
    text += "\r\nAttackers Summary:\r\n";
    text += sideSummary(setup.attacker);
    text += "\r\n\r\nDefenders Summary:\r\n";
    text += sideSummary(setup.defender);
    return text;
}

BattleOutcome simulateBattle(BattleSetup& setup, const BattleRules& rules, uint32_t seed, long runs)
{
    BattleOutcome outcome;
    outcome.problem = simulationRefusal(setup);
    if (outcome.problem.empty() && runs <= 0)
        outcome.problem = "The number of runs must be at least 1.";
    if (!outcome.problem.empty())
        return outcome;

    // Must come before the runs, which read the levels and the sorted order, and only once, as it
    // clears the totals.
    prepareBattle(setup, rules);
    Battle battle(setup, rules, seed);
    for (long i = 0; i < runs; ++i) {
        int result = battle.run();
        if (result > 0)
            ++outcome.attackerWins;
        else if (result < 0)
            ++outcome.defenderWins;
        else
            ++outcome.draws;
    }
    outcome.ran = true;
    outcome.runs = runs;
    outcome.probability = battleProbability(outcome.attackerWins, outcome.defenderWins, runs);
    outcome.odds = battleOdds(outcome.probability);
    outcome.report = battleReport(setup, outcome.probability);
    return outcome;
}

}  // namespace marl
