// Saving and reopening a turn write and read the whole moves file; a large kingdom (the king and
// 60 heroes with full plans, lists, nested plans and Say texts) should take well under 1 ms.
#include <benchmark/benchmark.h>

#include <memory>

#include "core/formats/MovesFile.h"
#include "core/support/UserInterface.h"
#include "tests/support/MovesFixtures.h"
#include "tests/support/SilentUserInterface.h"

namespace {

void BM_WriteMovesFile(benchmark::State& state)
{
    marl::SilentUserInterface ui;
    auto doc = std::make_unique<marl::GameDocument>(ui);
    marl::testing::prepareMovesKingdom(*doc, 59);
    marl::testing::fillFullPlans(*doc);
    size_t bytes = 0;
    for (auto _ : state) {
        marl::MovesText text = marl::composeMovesFile(*doc, "QV12T5", ".K3");
        bytes = text.bytes.size();
        benchmark::DoNotOptimize(text.bytes.data());
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_WriteMovesFile)->Unit(benchmark::kMicrosecond);

void BM_WriteAndReadBackMovesFile(benchmark::State& state)
{
    marl::SilentUserInterface ui;
    auto doc = std::make_unique<marl::GameDocument>(ui);
    marl::testing::prepareMovesKingdom(*doc, 59);
    marl::testing::fillFullPlans(*doc);
    auto reader = std::make_unique<marl::GameDocument>(ui);
    marl::testing::prepareMovesKingdom(*reader, 59);
    for (auto _ : state) {
        marl::MovesText text = marl::composeMovesFile(*doc, "QV12T5", ".K3");
        marl::MovesReadReport report = marl::readMovesText(*reader, text.bytes, marl::MovesReadMode::CurrentTurn);
        benchmark::DoNotOptimize(report.complete);
    }
}
BENCHMARK(BM_WriteAndReadBackMovesFile)->Unit(benchmark::kMicrosecond);

}  // namespace
