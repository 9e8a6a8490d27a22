// The heraldry step of opening a turn for a full game of 33 kingdoms (reading the symbol text and
// building the shield), and building one text map of a filled world.
#include <benchmark/benchmark.h>

#include <string>

#include "core/formats/Heraldry.h"
#include "core/map/TextMap.h"
#include "core/support/UserInterface.h"
#include "tests/support/MapFixtures.h"

namespace {

using namespace marl;

std::string symbolText()
{
    std::string t;
    for (int g = 0; g < 4; ++g) {
        t += "G" + std::to_string(g);
        for (int r = 0; r < 28; ++r)
            t += (r + g) % 3 ? "?0" : "0?";
        t += "\r\n";
    }
    return t + "CO0101010101010101\r\nPT1\r\nMOAncestral.\r\n";
}

void BM_HeraldryOfAGame(benchmark::State& state)
{
    const std::string text = symbolText();
    for (auto _ : state) {
        for (int k = 0; k < 33; ++k) {
            HeraldryRecord r{};
            readHeraldry(r, text);
            HeraldryImage image = heraldryImageOf(r);
            benchmark::DoNotOptimize(image.pixels.data());
        }
    }
    state.SetItemsProcessed(state.iterations() * 33);
}
BENCHMARK(BM_HeraldryOfAGame);

void BM_TextMap(benchmark::State& state)
{
    RecordingUserInterface ui;
    auto doc = testing::makeFilledMapDocument(ui);
    for (auto _ : state) {
        std::optional<std::string> text = textMap(*doc, 1408);
        benchmark::DoNotOptimize(text->data());
    }
}
BENCHMARK(BM_TextMap);

}  // namespace
