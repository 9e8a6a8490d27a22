// The undo history of a large kingdom (the king and 60 heroes with full plans, lists, nested
// plans, Say texts and messages): what recording one change costs in time, and what one step and
// the history's own copy of the orders cost in memory.  The memory figures count the bytes the
// program asks the heap for (the allocator's own overhead is not in them).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>

#include "core/model/GameDocument.h"
#include "core/model/OrdersHistory.h"
#include "core/model/PlanOperations.h"
#include "core/orders/Diplomacy.h"
#include "core/support/UserInterface.h"
#include "tests/support/MovesFixtures.h"
#include "tests/support/SilentUserInterface.h"

namespace {

std::atomic<long long> liveBytes{0};

constexpr size_t kHeader = alignof(std::max_align_t);

void* countedNew(size_t size)
{
    auto* block = static_cast<unsigned char*>(std::malloc(size + kHeader));
    if (!block)
        throw std::bad_alloc();
    *reinterpret_cast<size_t*>(block) = size;
    liveBytes += static_cast<long long>(size);
    return block + kHeader;
}

void countedDelete(void* p) noexcept
{
    if (!p)
        return;
    unsigned char* block = static_cast<unsigned char*>(p) - kHeader;
    liveBytes -= static_cast<long long>(*reinterpret_cast<size_t*>(block));
    std::free(block);
}

}  // namespace

void* operator new(size_t size) { return countedNew(size); }
void* operator new[](size_t size) { return countedNew(size); }
void operator delete(void* p) noexcept { countedDelete(p); }
void operator delete[](void* p) noexcept { countedDelete(p); }
void operator delete(void* p, size_t) noexcept { countedDelete(p); }
void operator delete[](void* p, size_t) noexcept { countedDelete(p); }

namespace {

constexpr int kHeroes = 60;

std::unique_ptr<marl::GameDocument> largeKingdom(marl::UserInterface& ui)
{
    auto doc = std::make_unique<marl::GameDocument>(ui);
    marl::testing::prepareMovesKingdom(*doc, kHeroes);
    marl::testing::fillFullPlans(*doc);
    doc->ordersHistory().reset(*doc);
    return doc;
}

// One order of one hero changed (the phase's list and nested plan replaced with it).
void changeOneOrder(marl::GameDocument& doc, int i)
{
    int c = 12 + i % kHeroes;
    marl::Order move;
    move.action = marl::ACTION_MOVE;
    move.target = static_cast<int16_t>(i % 400);
    marl::setOrder(doc, doc.plan(c), c, i % marl::kPhaseCount, move);
}

void BM_RecordOneChange(benchmark::State& state)
{
    marl::SilentUserInterface ui;
    auto doc = largeKingdom(ui);
    int i = 0;
    for (auto _ : state) {
        changeOneOrder(*doc, i++);
        benchmark::DoNotOptimize(doc->ordersHistory().record(*doc, "Move of Hero", marl::Hint::Orders));
    }
}
BENCHMARK(BM_RecordOneChange)->Unit(benchmark::kMicrosecond);

// 200 steps of each kind; the counters are bytes per step.
void BM_StepMemory(benchmark::State& state)
{
    constexpr int kSteps = 200;
    marl::SilentUserInterface ui;
    double orderStep = 0, messageStep = 0, copy = 0;
    for (auto _ : state) {
        auto doc = largeKingdom(ui);
        long long before = liveBytes;
        marl::OrdersHistory history;
        history.reset(*doc);
        copy = static_cast<double>(liveBytes - before);

        // Only what recording adds counts: the steps and the change of the history's copy.
        long long recorded = 0;
        for (int i = 0; i < kSteps; ++i) {
            changeOneOrder(*doc, i);
            before = liveBytes;
            history.record(*doc, "Move of Hero 12", marl::Hint::Orders | marl::Hint::Route);
            recorded += liveBytes - before;
        }
        orderStep = static_cast<double>(recorded) / kSteps;

        recorded = 0;
        for (int i = 0; i < kSteps; ++i) {
            doc->kingdomMessage(2 + i % 30) =
                "Our envoy will come by the northern road, day " + std::to_string(i) + ".";
            before = liveBytes;
            history.record(*doc, "Send Message", marl::Hint::Orders);
            recorded += liveBytes - before;
        }
        messageStep = static_cast<double>(recorded) / kSteps;
        benchmark::DoNotOptimize(history.size());
    }
    state.counters["history_copy_bytes"] = copy;
    state.counters["order_step_bytes"] = orderStep;
    state.counters["message_step_bytes"] = messageStep;
    state.counters["sizeof_PhasePlan"] = sizeof(marl::PhasePlan);
}
BENCHMARK(BM_StepMemory)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
