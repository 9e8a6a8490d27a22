#pragma once
// The battle simulation: prepares both sides' armies, fights the battle many times with random
// front widths, events and single combats, and reports the attacker's chance of victory with
// every army's average strength.  All strengths are single precision, as the game computes them.
#include <array>
#include <cstdint>
#include <string>

#include "core/model/BattleSetup.h"

namespace marl {

inline constexpr long kBattleRuns = 1000;
inline constexpr uint8_t kNoAbilityCode = 255;

// What the simulation takes from the game beyond the setup.
struct BattleRules {
    int variant = 0;  // 2 and 3 (Westmark, Orb): Lt Cav has base strength 3
    // Rows Tactics and Navigation of the document's abilityGrants: entry j is the ability code that
    // level j + 5 of the skill grants.
    std::array<uint8_t, 6> tacticsGrants{kNoAbilityCode, kNoAbilityCode, kNoAbilityCode,
                                         kNoAbilityCode, kNoAbilityCode, kNoAbilityCode};
    std::array<uint8_t, 6> navigationGrants{kNoAbilityCode, kNoAbilityCode, kNoAbilityCode,
                                            kNoAbilityCode, kNoAbilityCode, kNoAbilityCode};
};

struct BattleOutcome {
    bool ran = false;
    std::string problem;  // why the battle was not fought (when !ran)
    long runs = 0;
    long attackerWins = 0;
    long defenderWins = 0;
    long draws = 0;
    long probability = 0;  // P, whole percent
    double odds = 0;  // P / Q
    std::string report;
};

// Why the setup cannot be simulated (no terrain, an empty side, or a battleSetupProblem), or "".
std::string simulationRefusal(const BattleSetup& setup);

// Preparation alone: base strengths, levels, cleared statistics and each side sorted by its key.
// Exposed for the tests; simulateBattle does it first.
void prepareBattle(BattleSetup& setup, const BattleRules& rules);

// The multiplier of a side's command (1 + w) for tactics skill `skill` on `terrain`.
float commandFactor(int skill, int terrain, const BattleRules& rules);

// Fights the battle `runs` times with the generator started from `seed`.  The armies of both
// sides end up in sorted order with their statistics filled; nothing is run (and the setup is
// unchanged) when simulationRefusal has something to say.  No allocation takes place inside the
// runs.
BattleOutcome simulateBattle(BattleSetup& setup, const BattleRules& rules, uint32_t seed, long runs = kBattleRuns);

// An army's average strength over its engagements, in hundredths (the report's "Str=").
int averageStrengthHundredths(const BattleArmy& army);

// P from the victories of each side over `runs` runs (draws count half), and the odds P / Q.
long battleProbability(long attackerWins, long defenderWins, long runs);
double battleOdds(long probability);

// The report text for a setup whose statistics are filled.
std::string battleReport(const BattleSetup& setup, long probability);

}  // namespace marl
