// The effective skill is asked for every character and skill whenever the results text, the
// orders checks or the simulator run; it scans the item table each time.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "core/formats/TurnFileReader.h"
#include "core/model/GameDocument.h"
#include "core/support/UserInterface.h"
#include "tests/support/TurnFileWriter.h"
#include "tests/support/SilentUserInterface.h"

namespace {

// A document filled from the full-sized realistic turn of the test support: 33 kingdoms, about
// 250 characters, 250 items and the discoveries spread over the kingdoms.
std::unique_ptr<marl::GameDocument> filledDocument(marl::UserInterface& ui)
{
    auto doc = std::make_unique<marl::GameDocument>(ui);
    std::vector<uint8_t> bytes = marl::testing::writeTurnFile(marl::testing::realisticTurnFile());
    if (!marl::readTurnFile(*doc, bytes, "XK12T5.K3"))
        return nullptr;
    return doc;
}

void BM_EffectiveSkillAllCharacters(benchmark::State& state)
{
    marl::SilentUserInterface ui;
    auto doc = filledDocument(ui);
    if (!doc) {
        state.SkipWithError("the realistic turn did not read");
        return;
    }
    for (auto _ : state) {
        int total = 0;
        for (int c = 0; c < doc->maxCharacters; ++c)
            for (int s = 0; s < marl::kSkillCount; ++s)
                total += doc->effectiveSkill(c, s);
        benchmark::DoNotOptimize(total);
    }
    state.SetItemsProcessed(state.iterations() * doc->maxCharacters * marl::kSkillCount);
}
BENCHMARK(BM_EffectiveSkillAllCharacters);

}  // namespace
