// The effective skill is asked for every character and skill whenever the results text, the
// orders checks or the simulator run; it scans the item table each time.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

#include "core/game/CMarlDoc.h"
#include "core/support/UserInterface.h"

namespace {

// A document filled like a large game: 33 kingdoms, 250 characters, 250 items held at random and
// half the discoveries known by someone.
std::unique_ptr<marl::CMarlDoc> filledDocument(marl::UserInterface& ui)
{
    auto doc = std::make_unique<marl::CMarlDoc>(ui);
    doc->formatVersion = 5;
    doc->setCapacityLimits();
    doc->kingdomCount = 33;
    doc->characterCount = 250;
    doc->itemCount = 250;
    doc->dueYear = 1995;
    doc->dueMonth = 3;
    uint32_t seed = 12345;
    auto next = [&seed](uint32_t range) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) % range;
    };
    for (int c = 0; c < doc->maxCharacters; ++c) {
        marl::Character& ch = doc->characters[static_cast<size_t>(c)];
        ch.kingdom = static_cast<uint8_t>(next(34));
        for (int s = 0; s < marl::kSkillCount; ++s)
            ch.skills[static_cast<size_t>(s)] = static_cast<uint8_t>(next(6));
        ch.status = static_cast<int32_t>(next(8));
        ch.conditionFlags = next(10) == 0 ? 0x20 : 0;
    }
    for (int i = 0; i < doc->itemCount; ++i) {
        doc->items[static_cast<size_t>(i)].kind = static_cast<int32_t>(next(93));
        doc->items[static_cast<size_t>(i)].holder = static_cast<int16_t>(next(4) == 0 ? 254 : next(250));
    }
    for (auto& d : doc->discoveries)
        d.knownBy = next(2) ? (1u << next(32)) | (1u << next(32)) : 0;
    return doc;
}

void BM_EffectiveSkillAllCharacters(benchmark::State& state)
{
    marl::SilentUserInterface ui;
    auto doc = filledDocument(ui);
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
