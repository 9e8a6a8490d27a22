// Opening a realistic turn the way the application does (name checks, the previous turn's
// results text, the turn file, the parser, the results text) must stay well under 2 ms; building
// the results text and loading the results text file are measured on their own.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "core/model/GameDocument.h"
#include "core/model/OpenContext.h"
#include "core/formats/ResultsText.h"
#include "core/formats/TurnFileReader.h"
#include "core/formats/TurnText.h"
#include "core/support/Format.h"
#include "core/support/UserInterface.h"
#include "tests/support/TempDir.h"
#include "tests/support/TurnFileWriter.h"
#include "core/document/DocumentLifecycle.h"
#include "core/formats/OpenDocument.h"

namespace {

// A moderator's report of the size a full game produces: every kingdom's heading, battles with
// formation rows, heroes for hire and the fiscal lines (about 2000 lines).
std::string realisticResultsText()
{
    std::string se;
    for (int k = 0; k < 33; ++k) {
        marl::appendFormat(se, "Kingdom of Realm%d (#%d)\r\n", k, k);
        for (int i = 0; i < 20; ++i)
            marl::appendFormat(se, "   The army of Realm%d marched from %02d%02d to %02d%02d without incident.\r\n", k,
                               i % 30 + 1, i % 15 + 1, (i + 1) % 30 + 1, (i + 2) % 15 + 1);
        se += "ATTACKING ARMY of the north\r\n";
        for (int r = 0; r < 6; ++r) {
            se += "   ***  *** 12 ***  *** 7\r\n";
            marl::appendFormat(se, "   %d Elf Bowmen  %d Dwarf Axemen\r\n", r + 3, r + 5);
            marl::appendFormat(se, "   %d Orc Wargs\r\n", r + 2);
        }
        se += "DEFENDING ARMY of the south\r\n";
        std::string advert = marl::format("  Hero Brann%d (%d) of the hills", k, 40 + k);
        advert.resize(43, ' ');
        advert += " a Dwarf renowned for Thievery, of good repute";
        se += advert + "\r\n";
        se += "  (who, we hear, desires to enter thy Majesty's service for 85 gold)\r\n";
        se += "\r\n";
    }
    se += "  Gold in treasury:   1234\r\n  Expected Revenues:  300\r\n  Expected Expenses:  250\r\n";
    return se;
}

struct TurnDirectory {
    marl::testing::TempDir dir;
    std::string xk;

    TurnDirectory()
    {
        std::vector<uint8_t> bytes = marl::testing::writeTurnFile(marl::testing::realisticTurnFile());
        marl::testing::writeFile(dir / "XK12T5.K3", std::string(bytes.begin(), bytes.end()));
        marl::testing::writeFile(dir / "SE12T4.K3", realisticResultsText());
        // Other turns and kings in the same directory, as a player's game folder holds them.
        for (int t = 1; t <= 4; ++t)
            for (int k = 0; k < 4; ++k)
                marl::testing::writeFile(dir / marl::format("XK12T%d.K%d", t, k), "x");
        xk = (dir / "XK12T5.K3").string();
    }
};

void BM_OpenRealisticTurn(benchmark::State& state)
{
    TurnDirectory files;
    marl::SilentUserInterface ui;
    size_t lines = 0;
    for (auto _ : state) {
        auto doc = std::make_unique<marl::GameDocument>(ui);
        marl::OpenContext context;
        if (!openDocument(*doc, files.xk, context, marl::ResultsOptions{})) {
            state.SkipWithError("open failed");
            break;
        }
        setPathName(*doc, files.xk, true, context);
        lines = doc->resultsText.size() + doc->turnText.size();
        benchmark::DoNotOptimize(doc.get());
    }
    state.counters["lines"] = static_cast<double>(lines);
}
BENCHMARK(BM_OpenRealisticTurn)->Unit(benchmark::kMicrosecond);

void BM_BuildResultsText(benchmark::State& state)
{
    marl::SilentUserInterface ui;
    auto doc = std::make_unique<marl::GameDocument>(ui);
    std::vector<uint8_t> bytes = marl::testing::writeTurnFile(marl::testing::realisticTurnFile());
    if (!marl::readTurnFile(*doc, bytes, "XK12T5.K3")) {
        state.SkipWithError("read failed");
        return;
    }
    for (auto _ : state) {
        marl::buildResultsText(*doc, marl::ResultsOptions{});
        benchmark::DoNotOptimize(doc->resultsText.data());
    }
    state.counters["lines"] = static_cast<double>(doc->resultsText.size());
}
BENCHMARK(BM_BuildResultsText)->Unit(benchmark::kMicrosecond);

void BM_LoadAndParseTurnText(benchmark::State& state)
{
    marl::SilentUserInterface ui;
    auto doc = std::make_unique<marl::GameDocument>(ui);
    doc->kingdomCount = 33;
    doc->maxCharacters = 250;
    std::string se = realisticResultsText();
    for (auto _ : state) {
        marl::loadTurnText(doc->turnText, se);
        marl::parseTurnText(*doc);
        benchmark::DoNotOptimize(doc->turnText.data());
    }
    state.counters["lines"] = static_cast<double>(doc->turnText.size());
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(se.size()));
}
BENCHMARK(BM_LoadAndParseTurnText)->Unit(benchmark::kMicrosecond);

}  // namespace
