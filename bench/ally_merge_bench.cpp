// Merging a full-sized ally's turn into a full-sized document, and writing and reading the
// auxiliary file of a whole known map.
#include <benchmark/benchmark.h>

#include <memory>

#include "core/formats/AllyMerge.h"
#include "core/formats/AuxFile.h"
#include "core/formats/TurnFileReader.h"
#include "core/model/GameDocument.h"
#include "core/support/UserInterface.h"
#include "tests/support/TurnFileWriter.h"
#include "tests/support/SilentUserInterface.h"

namespace {

// Built on the first call and shared by every later one. That first call has to stay outside timed
// code, as it does below: before a loop or while the timer is paused.
const std::vector<uint8_t>& playerBytes()
{
    static const std::vector<uint8_t> bytes = marl::testing::writeTurnFile(marl::testing::realisticTurnFile(1));
    return bytes;
}

const std::vector<uint8_t>& allyBytes()
{
    static const std::vector<uint8_t> bytes = [] {
        marl::testing::TurnFileDescription ally = marl::testing::realisticTurnFile(2);
        // Shifts the file to the next kingdom, so it belongs to another king than the one
        // realisticTurnFile set. The remainder keeps the number below kingdomCount: with 33
        // kingdoms, 32 wraps to 0.
        ally.kingNumber = static_cast<uint8_t>((ally.kingNumber + 1) % ally.kingdomCount);
        return marl::testing::writeTurnFile(ally);
    }();
    return bytes;
}

// The merge reader alone; merging the same file again does the same reading and storing.
void BM_MergeTurnData(benchmark::State& state)
{
    marl::SilentUserInterface ui;
    auto doc = std::make_unique<marl::GameDocument>(ui);
    // No return is needed here: after SkipWithError the range-for below runs zero times.
    if (!marl::readTurnFile(*doc, playerBytes(), "XK12T5.K3"))
        state.SkipWithError("the player's turn did not read");
    const std::vector<uint8_t>& ally = allyBytes();
    for (auto _ : state) {
        bool ok = marl::mergeTurnData(*doc, ally, "XK12T5.K4");
        benchmark::DoNotOptimize(ok);
        // The merge's result stays in the document, which the loop never reads, so the clobber
        // makes the compiler treat those stores as needed.
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(ally.size()));
    state.counters["fileBytes"] = static_cast<double>(ally.size());
    state.counters["ownCharacters"] = static_cast<double>(doc->ownCharacters.size());
}
BENCHMARK(BM_MergeTurnData)->Unit(benchmark::kMicrosecond);

void BM_AuxFileText(benchmark::State& state)
{
    marl::SilentUserInterface ui;
    auto doc = std::make_unique<marl::GameDocument>(ui);
    marl::readTurnFile(*doc, playerBytes(), "XK12T5.K3");
    size_t size = 0;
    for (auto _ : state) {
        std::string text = marl::auxFileText(*doc);
        // The text dies with each iteration; its length is kept outside for the counter.
        size = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    state.counters["textBytes"] = static_cast<double>(size);
}
BENCHMARK(BM_AuxFileText)->Unit(benchmark::kMicrosecond);

// Reading an ally's auxiliary file of the whole map into a document that knows nothing of it.
void BM_ReadAuxFile(benchmark::State& state)
{
    marl::SilentUserInterface ui;
    auto source = std::make_unique<marl::GameDocument>(ui);
    marl::readTurnFile(*source, allyBytes(), "XK12T5.K4");
    const std::string text = marl::auxFileText(*source);
    auto doc = std::make_unique<marl::GameDocument>(ui);
    for (auto _ : state) {
        // The document is reused, so what the previous iteration read in must be undone before the
        // next. Pausing keeps that reset out of the measured time.
        state.PauseTiming();
        marl::readTurnFile(*doc, playerBytes(), "XK12T5.K3");
        // Must follow the read of the player's turn, which may set levels of its own.
        for (marl::Province& p : doc->provinces)
            p.infoLevel = 0;
        state.ResumeTiming();
        marl::readAuxFile(*doc, text);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_ReadAuxFile)->Unit(benchmark::kMicrosecond);

// An auxiliary file of 8 MB without a line feed (the largest the reader takes): read piece by
// piece, each piece looks for its line feed in itself only, so 8 MB take about twice as long as
// 4 MB.  Goal: at most 2.5 times the 4 MB figure.
void BM_ReadAuxFileWithoutLineFeeds(benchmark::State& state)
{
    marl::SilentUserInterface ui;
    auto doc = std::make_unique<marl::GameDocument>(ui);
    marl::readTurnFile(*doc, playerBytes(), "XK12T5.K3");
    const std::string text(static_cast<size_t>(state.range(0)) << 20, '\0');
    for (auto _ : state) {
        marl::readAuxFile(*doc, text);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_ReadAuxFileWithoutLineFeeds)->Arg(4)->Arg(8)->Unit(benchmark::kMillisecond);

}  // namespace
