// The battle simulation: one simulation of 32 armies against 32 (1000 runs, the dialog's case)
// and one of a million runs (the command line's --runs).
#include <benchmark/benchmark.h>

#include "core/analysis/BattleSimulation.h"

namespace {

// Uses no random numbers, so both benchmarks, and every run of them, start from the same two
// sides.
marl::BattleSetup bigBattle()
{
    marl::BattleSetup s;
    s.terrain = marl::BATTLE_PLAINS;
    s.minWidth = 5;
    s.maxWidth = 10;
    s.duelChance = 40;
    s.attackerDuelVictory = 55;
    s.attacker.leaderRace = marl::RACE_HUMAN;
    s.attacker.alignment = marl::ALIGN_DIVINE;
    s.attacker.tacticsSkill = 7;
    s.attacker.explorationPercent = 60;
    s.attacker.oratoryChance = 30;
    s.attacker.phantasmalChance = 50;
    s.attacker.phantasmalLevel = 4;
    s.attacker.fanaticalFrontUnit = true;
    s.defender.leaderRace = marl::RACE_ELF;
    s.defender.alignment = marl::ALIGN_EVIL;
    s.defender.tacticsSkill = 5;
    s.defender.druidismSkill = 2;
    s.defender.homeProvince = true;
    s.defender.phantasmalChance = 30;
    s.defender.phantasmalLevel = 6;
    const int attackerTypes[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
    // Eleven entries, matching the remainder by 11 below; a changed length needs a changed
    // divisor.
    const int defenderTypes[] = {12, 16, 17, 18, 19, 20, 21, 22, 4, 8, 1};
    for (int i = 0; i < marl::kMaxBattleArmies; ++i) {
        marl::BattleArmy a;
        a.race = i % 4;
        // Because 4 divides 12, a type always meets the same race: i = 1 and i = 13 both give type
        // 1 with race 1.
        a.type = attackerTypes[i % 12];
        a.quality = i % 8;
        a.fanaticalPercent = (i * 7) % 40;
        s.attacker.addArmy(a);
        // One object serves both sides, so all four fields are set again for the defender. Races
        // alternate with period 2 against 11 types, so the pairs vary: type 12 gets race 14 at i =
        // 0 and race 1 at i = 11.
        a.race = i % 2 ? 1 : 14;
        a.type = defenderTypes[i % 11];
        a.quality = (i + 3) % 8;
        a.fanaticalPercent = (i * 11) % 30;
        s.defender.addArmy(a);
    }
    return s;
}

marl::BattleRules rules()
{
    marl::BattleRules r;
    r.tacticsGrants = {0, 1, 2, 3, 4, 5};
    return r;
}

void BM_Simulate32Against32(benchmark::State& state)
{
    const marl::BattleSetup setup = bigBattle();
    const marl::BattleRules r = rules();
    long probability = 0;
    // Restarts at 1 whenever the function is entered and grows by one per iteration, so the
    // battles differ but the sequence is repeatable.
    uint32_t seed = 1;
    for (auto _ : state) {
        // A fresh copy each time keeps any change made during a simulation from reaching the next;
        // its cost is part of the timing.
        marl::BattleSetup s = setup;
        marl::BattleOutcome out = marl::simulateBattle(s, r, seed++);
        // Only the last iteration's value is reported, so P here can depend on the iteration
        // count.
        probability = out.probability;
        benchmark::DoNotOptimize(out);
    }
    state.counters["P"] = static_cast<double>(probability);
}
BENCHMARK(BM_Simulate32Against32)->Unit(benchmark::kMillisecond);

void BM_SimulateMillionRuns(benchmark::State& state)
{
    const marl::BattleSetup setup = bigBattle();
    const marl::BattleRules r = rules();
    long probability = 0;
    for (auto _ : state) {
        marl::BattleSetup s = setup;
        // With the seed fixed, each iteration gets identical input.
        marl::BattleOutcome out = marl::simulateBattle(s, r, 12345, 1000000);
        probability = out.probability;
        benchmark::DoNotOptimize(out);
    }
    state.counters["P"] = static_cast<double>(probability);
}
// Fixes the count at three instead of letting the library choose it.
BENCHMARK(BM_SimulateMillionRuns)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
