// Memory across turns over a long game's folder: 51 earlier full-sized turns (the realistic turn of
// the reader's benchmark, a different one each turn) with the player's results texts beside them,
// and the open turn 51.  Goals: the history of the statistics and the age of knowledge, reading all
// 51 earlier turns, under 20 ms ("goal_ms_max"); the changes report of two turns under 2 ms, with
// the previous turn read from the folder and without.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "core/analysis/TurnHistory.h"
#include "core/formats/TurnFileReader.h"
#include "core/formats/TurnText.h"
#include "core/model/GameDocument.h"
#include "core/model/OpenContext.h"
#include "core/support/Format.h"
#include "core/support/UserInterface.h"
#include "tests/support/TempDir.h"
#include "tests/support/TurnFileWriter.h"
#include "tests/support/SilentUserInterface.h"

namespace {

namespace mt = marl::testing;
// Turns 0 to 50 are the earlier ones and turn 51 is the open one, so the folder gets 52 turn
// files.
constexpr int kEarlierTurns = 51;

// The 400 march lines are the same for every turn; only the two figures at the end change. Turn 0
// gives 9000 and 4000, turn 51 gives 16650 and 5020.
std::string resultsText(int turn)
{
    std::string se;
    for (int i = 0; i < 400; ++i)
        marl::appendFormat(se, "   The army of Realm%d marched from %02d%02d to %02d%02d without incident.\r\n", i % 33,
                           i % 30 + 1, i % 15 + 1, (i + 1) % 30 + 1, (i + 2) % 15 + 1);
    marl::appendFormat(se, "  Gold in treasury:  %d\r\n  Expected Revenues: %d\r\n", 9000 + 150 * turn, 4000 + 20 * turn);
    return se;
}

// The document is built on ui, so ui is declared before it: members are destroyed in reverse order
// and the document goes first.
struct Game {
    mt::TempDir dir;
    marl::SilentUserInterface ui;
    std::unique_ptr<marl::GameDocument> open;
    Game()
    {
        for (int t = 0; t <= kEarlierTurns; ++t) {
            // The argument runs from 1 to 52, a different one for each turn; the turn number is
            // then set by hand to match the file name.
            mt::TurnFileDescription d = mt::realisticTurnFile(static_cast<unsigned>(t + 1));
            d.turn = static_cast<int16_t>(t);
            std::string bytes = mt::turnFileBytes(d);
            std::string name = marl::format("XK12T%d.K3", t);
            mt::writeFile(dir / name, bytes);
            mt::writeFile(dir / marl::format("SE12T%d.K3", t), resultsText(t));
            // Only the last turn is kept in memory; the others exist just as files for the
            // benchmarks to read.
            if (t == kEarlierTurns) {
                open = std::make_unique<marl::GameDocument>(ui);
                std::vector<uint8_t> raw(bytes.begin(), bytes.end());
                marl::readTurnFile(*open, raw, (dir / name).string());
                // The benchmarks below look up the previous turn through this path.
                open->pathName = (dir / name).string();
                marl::loadTurnText(open->turnText, resultsText(t - 1));
                // Takes only the document, so the turn text has to be loaded into it first.
                marl::parseTurnText(*open);
            }
        }
    }
};

// Built on the first call and shared by the benchmarks, which call it before their timed loops, so
// writing the 104 files is not measured.
Game& game()
{
    static Game g;
    return g;
}

void BM_HistoryOf51EarlierTurns(benchmark::State& state)
{
    Game& g = game();
    marl::OpenContext context;
    size_t turns = 0;
    for (auto _ : state) {
        marl::TurnHistory h = marl::TurnHistory::build(*g.open, context);
        turns = h.turns().size();
        benchmark::DoNotOptimize(h.knowledge(3, 4));
    }
    // The open turn counts too, so 52 are expected; a history with gaps is reported as an error
    // instead of a flattering time.
    if (turns != kEarlierTurns + 1)
        state.SkipWithError("not every earlier turn was read");
    state.counters["turns"] = static_cast<double>(turns);
    // Only shown beside the measured time; nothing here compares the two.
    state.counters["goal_ms_max"] = 20;
}
BENCHMARK(BM_HistoryOf51EarlierTurns)->Unit(benchmark::kMillisecond);

// Each pass finds turn 50 in the folder, loads it and compares it with the open turn, so all three
// steps are timed.
void BM_ChangesReadingThePreviousTurn(benchmark::State& state)
{
    Game& g = game();
    marl::OpenContext context;
    size_t changes = 0;
    for (auto _ : state) {
        std::optional<marl::GameTurn> previous = marl::gameTurn(g.open->pathName, kEarlierTurns - 1, context);
        marl::LoadedTurn loaded = marl::loadTurn(*previous, context);
        marl::ChangeReport report = marl::compareTurns(*loaded.doc, *g.open, marl::resultsTextName(*loaded.doc),
                                                       marl::resultsTextName(*g.open));
        changes = report.changes.size();
        benchmark::DoNotOptimize(report);
    }
    state.counters["changes"] = static_cast<double>(changes);
    state.counters["goal_ms_max"] = 2;
}
BENCHMARK(BM_ChangesReadingThePreviousTurn)->Unit(benchmark::kMillisecond);

void BM_ChangesOfTwoTurnsInMemory(benchmark::State& state)
{
    Game& g = game();
    marl::OpenContext context;
    // Loaded once before the loop, which leaves only the comparison in the measured time.
    marl::LoadedTurn loaded = marl::loadTurn(*marl::gameTurn(g.open->pathName, kEarlierTurns - 1, context), context);
    for (auto _ : state) {
        marl::ChangeReport report = marl::compareTurns(*loaded.doc, *g.open, "SE12T49.K3", "SE12T50.K3");
        benchmark::DoNotOptimize(report);
    }
    state.counters["goal_ms_max"] = 2;
}
BENCHMARK(BM_ChangesOfTwoTurnsInMemory)->Unit(benchmark::kMillisecond);

}  // namespace
