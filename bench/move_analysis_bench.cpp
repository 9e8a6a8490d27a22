// Check For Action Errors over a large kingdom: the king and 59 heroes with full plans (moves,
// recruits, hires with nested plans ...) and 1000 armies, half of them led by the kingdom's
// characters.  Every analysed plan copies the armies afresh, so this is the worst case the
// player waits for; it should stay well under 10 ms.
#include <benchmark/benchmark.h>

#include <memory>

#include "core/orders/MoveAnalysis.h"
#include "core/support/UserInterface.h"
#include "tests/support/MovesFixtures.h"
#include "tests/support/SilentUserInterface.h"

namespace {

void BM_FullMoveAnalysis(benchmark::State& state)
{
    marl::SilentUserInterface ui;
    auto doc = std::make_unique<marl::GameDocument>(ui);
    marl::testing::prepareMovesKingdom(*doc, 59);
    marl::testing::fillFullPlans(*doc);
    doc->armyCount = 1000;
    for (int a = 0; a < 1000; ++a) {
        marl::Army& army = doc->army(a);
        army.type = a % 23;
        army.x = static_cast<uint8_t>(a % 30);
        army.y = static_cast<uint8_t>(a % 15);
        army.leader = a % 2 ? doc->ownCharacters[static_cast<size_t>(a / 2) % doc->ownCharacters.size()] : marl::NONE_REF;
    }
    size_t bytes = 0;
    int problems = 0;
    for (auto _ : state) {
        marl::AnalysisRun run = marl::fullMoveAnalysis(*doc);
        bytes = run.text.size();
        problems = run.problems;
        benchmark::DoNotOptimize(run.text.data());
    }
    state.counters["reportBytes"] = static_cast<double>(bytes);
    state.counters["problems"] = problems;
}
BENCHMARK(BM_FullMoveAnalysis)->Unit(benchmark::kMicrosecond);

}  // namespace
