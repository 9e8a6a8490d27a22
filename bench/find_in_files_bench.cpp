// Find in Files over a corpus of 50 turns x 32 kings of results texts, run beside `grep -F` with
// the same strings over the same files in the same run; the counters "vs_grep_wall" and
// "vs_grep_cpu" are our throughput divided by grep's (goal: at least 0.5).  Batch analysis of the
// bundled sample game (goal: under 100 ms) is measured too.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <sys/resource.h>
#include <time.h>

#include "core/model/GameDocument.h"
#include "core/formats/ResultsText.h"
#include "core/support/Format.h"
#include "core/support/UserInterface.h"
#include "core/document/AnalysisDocuments.h"
#include "core/analysis/FindInFiles.h"
#include "core/analysis/HeroAnalysis.h"
#include "tests/support/TempDir.h"

namespace {

constexpr int kTurns = 50;
constexpr int kKings = 32;
const std::array<std::string, 5> kStrings = {"Vesna the Red", "Kelhaven", "", "", ""};

// One king's printed results: about 40 KB of kingdom reports, battles and intelligence, with the
// searched names in a few files only.
std::string resultsText(int turn, int king)
{
    std::string se;
    for (int k = 0; k < kKings; ++k) {
        marl::appendFormat(se, "Kingdom of Realm%d (#%d)\r\n", k, k);
        for (int i = 0; i < 8; ++i)
            marl::appendFormat(se, "   The army of Realm%d marched from %02d%02d to %02d%02d without incident.\r\n", k,
                               i % 30 + 1, i % 15 + 1, (i + 1) % 30 + 1, (i + 2) % 15 + 1);
        marl::appendFormat(se, "  Agents:  In fall, Hero%d of Realm%d was seen travelling through Ashford.\r\n", k, k);
        se += "   ***  *** 12 ***  *** 7   4 Elf Bowmen  5 Dwarf Axemen  2 Orc Wargs\r\n";
        se += "\r\n";
    }
    if ((turn * kKings + king) % 40 == 0)
        se += "  Spies:  In spring, Vesna the Red was seen riding hard towards the Grey Sea.\r\n";
    if ((turn * kKings + king) % 57 == 3)
        se += "  Scouts:  In late summer, Karg Ironjaw led a warband out of Kelhaven.\r\n";
    return se;
}

struct Corpus {
    marl::testing::TempDir dir;
    int64_t bytes = 0;
    Corpus()
    {
        for (int t = 0; t < kTurns; ++t)
            for (int k = 0; k < kKings; ++k) {
                std::string text = resultsText(t, k);
                bytes += static_cast<int64_t>(text.size());
                marl::testing::writeFile(dir / marl::format("SE12T%d.K%d", t, k), text);
            }
    }
};

Corpus& corpus()
{
    static Corpus c;
    return c;
}

std::string grepCommand()
{
    std::string command = "cd '" + corpus().dir.path().string() + "' && grep -F";
    for (const std::string& s : kStrings)
        if (!s.empty())
            command += " -e '" + s + "'";
    command += " -- SE12T*.K* > /dev/null";
    return command;
}

double processCpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

double childrenCpuSeconds()
{
    rusage r{};
    getrusage(RUSAGE_CHILDREN, &r);
    auto seconds = [](const timeval& v) { return static_cast<double>(v.tv_sec) + static_cast<double>(v.tv_usec) * 1e-6; };
    return seconds(r.ru_utime) + seconds(r.ru_stime);
}

// One grep run over the corpus, the best of five: wall seconds and the CPU seconds of the shell
// and grep (the machines here are shared, so the CPU figure is the steadier one).
struct GrepTime {
    double wall = -1;
    double cpu = -1;
};
GrepTime grepTime()
{
    static GrepTime best = [] {
        GrepTime b{1e9, 1e9};
        std::string command = grepCommand();
        for (int i = 0; i < 5; ++i) {
            double cpuStart = childrenCpuSeconds();
            auto start = std::chrono::steady_clock::now();
            int status = std::system(command.c_str());
            auto end = std::chrono::steady_clock::now();
            if (status != 0)
                return GrepTime{};
            b.wall = std::min(b.wall, std::chrono::duration<double>(end - start).count());
            b.cpu = std::min(b.cpu, childrenCpuSeconds() - cpuStart);
        }
        return b;
    }();
    return best;
}

void BM_FindInFiles(benchmark::State& state)
{
    Corpus& c = corpus();
    marl::SilentUserInterface ui;
    auto doc = std::make_unique<marl::GameDocument>(ui);
    doc->gameNumber = 12;
    doc->turn = kTurns - 1;
    doc->kingNumber = 3;
    doc->kingdomCount = kKings;
    doc->pathName = (c.dir / "XK12T49.K3").string();
    marl::SearchDialogSettings settings;
    settings.strings = kStrings;
    settings.years = 50;
    settings.allKings = true;
    double best = 1e9, bestCpu = 1e9;
    for (auto _ : state) {
        double cpuStart = processCpuSeconds();
        auto start = std::chrono::steady_clock::now();
        marl::findInFiles(*doc, settings);
        best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        bestCpu = std::min(bestCpu, processCpuSeconds() - cpuStart);
        benchmark::DoNotOptimize(doc->searchText.data());
    }
    state.SetBytesProcessed(c.bytes * state.iterations());
    state.counters["lines_out"] = static_cast<double>(doc->searchText.size());
    state.counters["corpus_MB"] = static_cast<double>(c.bytes) / 1e6;
    // Throughput ratios against grep, best run against best run.
    GrepTime grep = grepTime();
    if (grep.wall > 0) {
        state.counters["vs_grep_wall"] = grep.wall / best;
        state.counters["vs_grep_cpu"] = grep.cpu / bestCpu;
    }
}
BENCHMARK(BM_FindInFiles)->Unit(benchmark::kMillisecond);

// grep -F with the same strings over the same files, through the shell.
void BM_GrepF(benchmark::State& state)
{
    std::string command = grepCommand();
    for (auto _ : state) {
        int status = std::system(command.c_str());
        if (status != 0) {
            state.SkipWithError("grep failed");
            break;
        }
    }
    state.SetBytesProcessed(corpus().bytes * state.iterations());
}
BENCHMARK(BM_GrepF)->Unit(benchmark::kMillisecond);

// Batch Analysis of the sample game: opening turns 1 to 4 beside turn 5, batch-merging every
// turn, analysing every foreign kingdom.
void BM_BatchAnalysisSample(benchmark::State& state)
{
    std::filesystem::path turn = std::filesystem::path(MARLDESK_SAMPLE_DIR) / "game12" / "XK12T5.K3";
    if (!std::filesystem::exists(turn)) {
        state.SkipWithError("no sample game in this build");
        return;
    }
    marl::SilentUserInterface ui;
    for (auto _ : state) {
        marl::AnalysisDocuments documents(ui, marl::ResultsOptions{});
        marl::GameDocument* doc = documents.open(turn.string());
        if (!doc) {
            state.SkipWithError("the sample turn did not open");
            break;
        }
        marl::batchAnalysis(*doc, documents);
        benchmark::DoNotOptimize(doc->analysisText.data());
    }
}
BENCHMARK(BM_BatchAnalysisSample)->Unit(benchmark::kMillisecond);

}  // namespace
