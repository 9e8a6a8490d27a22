// The texts the map shows on every move of the pointer: the status line and the tooltip of the
// province with the most in it on a full 30 x 15 game (goal: each under 1 ms).
#include <benchmark/benchmark.h>

#include "core/map/ProvinceDetail.h"
#include "core/map/ProvinceHover.h"
#include "core/support/UserInterface.h"
#include "tests/support/MapFixtures.h"
#include "tests/support/SilentUserInterface.h"

namespace {

struct Busiest {
    int x = 0;
    int y = 0;
};

Busiest busiest(const marl::GameDocument& doc)
{
    Busiest b;
    size_t most = 0;
    for (int x = 0; x < 30; ++x)
        for (int y = 0; y < 15; ++y)
            if (size_t n = marl::provinceDetailText(doc, x, y).size(); n > most)
                most = n, b = {x, y};
    return b;
}

void BM_ProvinceStatusText(benchmark::State& state)
{
    marl::SilentUserInterface ui;
    auto doc = marl::testing::makeFilledMapDocument(ui);
    Busiest b = busiest(*doc);
    for (auto _ : state)
        benchmark::DoNotOptimize(marl::provinceStatusText(*doc, b.x, b.y, 100));
    state.counters["goal_ms_max"] = 1;
}
BENCHMARK(BM_ProvinceStatusText)->Unit(benchmark::kMicrosecond);

void BM_ProvinceTooltipText(benchmark::State& state)
{
    marl::SilentUserInterface ui;
    auto doc = marl::testing::makeFilledMapDocument(ui);
    Busiest b = busiest(*doc);
    size_t bytes = 0;
    for (auto _ : state) {
        std::string text = marl::provinceTooltipText(*doc, b.x, b.y);
        bytes = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    state.counters["bytes"] = static_cast<double>(bytes);
    state.counters["goal_ms_max"] = 1;
}
BENCHMARK(BM_ProvinceTooltipText)->Unit(benchmark::kMicrosecond);

}  // namespace
