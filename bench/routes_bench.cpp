// Routes for the measuring tool, which recomputes one on every move of the pointer: the shortest
// route between far corners of a 64 x 64 map with scattered water (goal: under 1 ms), and a
// character's route on a full 30 x 15 game with the move check's trial of this turn's phases.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "core/map/Routes.h"
#include "core/model/PlanOperations.h"
#include "core/orders/MoveRoute.h"
#include "core/support/UserInterface.h"
#include "tests/support/MapFixtures.h"
#include "tests/support/SilentUserInterface.h"

namespace {

void BM_ShortestRoute64x64(benchmark::State& state)
{
    marl::MapGrid grid;
    grid.ncols = grid.nrows = 64;
    grid.xLast = grid.yLast = 63;
    std::vector<char> water(64 * 64, 0);
    std::mt19937 random(64);
    for (char& w : water)
        w = random() % 5 == 0;  // a fifth of the map is water
    water[0] = water[64 * 64 - 1] = 0;
    auto land = [&water](marl::MapPoint, marl::MapPoint to) { return !water[static_cast<size_t>(to.x * 64 + to.y)]; };
    size_t steps = 0;
    for (auto _ : state) {
        // Column 31 and row 63 are as far from the start as the wrap allows.
        auto route = marl::shortestRoute(grid, {0, 0}, {31, 63}, land);
        steps = route ? route->size() : 0;
        benchmark::DoNotOptimize(route);
    }
    state.counters["steps"] = static_cast<double>(steps);
    state.counters["goal_ms_max"] = 1;
}
BENCHMARK(BM_ShortestRoute64x64)->Unit(benchmark::kMicrosecond);

void BM_CharacterRoute(benchmark::State& state)
{
    marl::SilentUserInterface ui;
    auto doc = marl::testing::makeFilledMapDocument(ui);
    int c = doc->ownCharacters.front();
    marl::PhasePlan& plan = doc->plan(c);
    marl::ensurePlan(*doc, plan, c);
    marl::MapPoint far{(doc->character(c).x + 15) % 30, 14 - doc->character(c).y};
    int phases = 0;
    for (auto _ : state) {
        marl::CharacterRoute r = marl::characterRoute(*doc, c, plan, 0, far);
        phases = r.phasesNeeded;
        benchmark::DoNotOptimize(r);
    }
    state.counters["phases"] = phases;
}
BENCHMARK(BM_CharacterRoute)->Unit(benchmark::kMicrosecond);

}  // namespace
