// Reading a full-sized turn-result file: large world, 33 kingdoms, about 250 characters, 400
// provinces, 600 armies, features, items, discoveries and a trailer with heraldry.
#include <benchmark/benchmark.h>

#include <memory>

#include "core/formats/TurnFileReader.h"
#include "core/model/GameDocument.h"
#include "core/support/UserInterface.h"
#include "tests/support/TurnFileWriter.h"
#include "tests/support/SilentUserInterface.h"

namespace {

const std::vector<uint8_t>& realisticBytes()
{
    static const std::vector<uint8_t> bytes = marl::testing::writeTurnFile(marl::testing::realisticTurnFile());
    return bytes;
}

// The reader alone, into one document read again and again.
void BM_ReadTurnFile(benchmark::State& state)
{
    const std::vector<uint8_t>& bytes = realisticBytes();
    marl::SilentUserInterface ui;
    auto doc = std::make_unique<marl::GameDocument>(ui);
    for (auto _ : state) {
        bool ok = marl::readTurnFile(*doc, bytes, "XK12T5.K3");
        benchmark::DoNotOptimize(ok);
        benchmark::ClobberMemory();
    }
    if (doc->kingdomHeraldry.size() != 33 || doc->visibleArmies.empty())
        state.SkipWithError("the realistic turn did not read completely");
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes.size()));
    state.counters["fileBytes"] = static_cast<double>(bytes.size());
    state.counters["visibleArmies"] = static_cast<double>(doc->visibleArmies.size());
}
BENCHMARK(BM_ReadTurnFile)->Unit(benchmark::kMicrosecond);

// What opening costs the reader's side: a new document, then the reading.
void BM_NewDocumentAndReadTurnFile(benchmark::State& state)
{
    const std::vector<uint8_t>& bytes = realisticBytes();
    marl::SilentUserInterface ui;
    for (auto _ : state) {
        auto doc = std::make_unique<marl::GameDocument>(ui);
        bool ok = marl::readTurnFile(*doc, bytes, "XK12T5.K3");
        benchmark::DoNotOptimize(ok);
        benchmark::DoNotOptimize(doc.get());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes.size()));
}
BENCHMARK(BM_NewDocumentAndReadTurnFile)->Unit(benchmark::kMicrosecond);

}  // namespace
