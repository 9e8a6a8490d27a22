// The runs of a simulation allocate nothing: the count of allocations is the same for one run as
// for a thousand.  This program replaces the global operator new to count.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "core/analysis/BattleSimulation.h"

namespace {
std::atomic<long> allocations{0};
}

void* operator new(std::size_t size)
{
    ++allocations;
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}
// The pair above hands out malloc memory, so free is the matching release.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace marl {
namespace {

long allocationsFor(long runs)
{
    BattleSetup s;
    s.terrain = BATTLE_FOREST;
    s.minWidth = 3;
    s.maxWidth = 6;
    s.duelChance = 50;
    s.attacker.alignment = ALIGN_DIVINE;
    s.attacker.fanaticalFrontUnit = true;
    s.defender.phantasmalChance = 50;
    s.defender.phantasmalLevel = 3;
    for (int i = 0; i < kMaxBattleArmies; ++i) {
        BattleArmy a;
        a.race = i % 4;
        a.type = i % 15;
        a.quality = i % 8;
        a.fanaticalPercent = i;
        s.attacker.addArmy(a);
        a.type = 16 + i % 7;
        s.defender.addArmy(a);
    }
    long before = allocations.load();
    BattleOutcome out = simulateBattle(s, BattleRules{}, 77, runs);
    long used = allocations.load() - before;
    EXPECT_TRUE(out.ran);
    return used;
}

TEST(BattleSimulation, RunsAllocateNothing)
{
    long one = allocationsFor(1);
    EXPECT_GT(one, 0) << "the counter does not see the report being built";
    EXPECT_EQ(allocationsFor(1000), one);
}

}  // namespace
}  // namespace marl
