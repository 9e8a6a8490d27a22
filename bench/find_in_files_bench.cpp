// Find in Files over a long game's folder (51 turns x 32 kings of results texts, about 3 MB a
// turn), run beside `grep -F` with the same strings over the same files in the same run, with one
// string and with five.  The counters "vs_grep_wall" and "vs_grep_cpu" are our throughput divided
// by grep's (goal: at least 1.5, "goal_vs_grep_wall_min").  The string matchers that were weighed for
// the search are measured side by side on the same texts in memory.  Batch analysis of the bundled
// sample game is measured too.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <sys/resource.h>
#include <time.h>
#include <vector>

#if __has_include(<hs/hs.h>) && defined(MARLDESK_BENCH_HYPERSCAN)
#include <hs/hs.h>
#define HAVE_HYPERSCAN 1
#else
#define HAVE_HYPERSCAN 0
#endif

#include "core/analysis/FindInFiles.h"
#include "core/analysis/HeroAnalysis.h"
#include "core/analysis/MultiStringFinder.h"
#include "core/document/AnalysisDocuments.h"
#include "core/formats/ResultsText.h"
#include "core/model/GameDocument.h"
#include "core/support/Format.h"
#include "core/support/UserInterface.h"
#include "tests/support/TempDir.h"
#include "tests/support/SilentUserInterface.h"

namespace {

constexpr int kTurns = 51;
constexpr int kKings = 32;
const std::array<std::string, 5> kOneString = {"Vesna the Red", "", "", "", ""};
const std::array<std::string, 5> kFiveStrings = {"Vesna the Red", "Kelhaven", "Ironjaw", "Black Tower", "Sable Knight"};

// One king's printed results: about 95 KB of kingdom reports, battles and intelligence, with the
// searched names in a few files only.
std::string resultsText(int turn, int king)
{
    std::string se;
    se.reserve(100000);
    for (int k = 0; k < kKings; ++k) {
        marl::appendFormat(se, "Kingdom of Realm%d (#%d)\r\n", k, k);
        for (int i = 0; i < 34; ++i)
            marl::appendFormat(se, "   The army of Realm%d marched from %02d%02d to %02d%02d without incident.\r\n", k,
                               i % 30 + 1, i % 15 + 1, (i + 1) % 30 + 1, (i + 2) % 15 + 1);
        marl::appendFormat(se, "  Agents:  In fall, Hero%d of Realm%d was seen travelling through Ashford.\r\n", k, k);
        se += "   ***  *** 12 ***  *** 7   4 Elf Bowmen  5 Dwarf Axemen  2 Orc Wargs\r\n";
        se += "\r\n";
    }
    int n = turn * kKings + king;
    if (n % 40 == 0)
        se += "  Spies:  In spring, Vesna the Red was seen riding hard towards the Grey Sea.\r\n";
    if (n % 57 == 3)
        se += "  Scouts:  In late summer, Karg Ironjaw led a warband out of Kelhaven.\r\n";
    if (n % 91 == 5)
        se += "  The Sable Knight holds the Black Tower against all comers.\r\n";
    return se;
}

struct Corpus {
    marl::testing::TempDir dir;
    int64_t bytes = 0;
    std::vector<std::string> texts;
    Corpus()
    {
        for (int t = 0; t < kTurns; ++t)
            for (int k = 0; k < kKings; ++k) {
                std::string text = resultsText(t, k);
                bytes += static_cast<int64_t>(text.size());
                marl::testing::writeFile(dir / marl::format("SE12T%d.K%d", t, k), text);
                texts.push_back(std::move(text));
            }
    }
};

Corpus& corpus()
{
    static Corpus c;
    return c;
}

std::string grepCommand(const std::array<std::string, 5>& strings)
{
    std::string command = "cd '" + corpus().dir.path().string() + "' && grep -F";
    for (const std::string& s : strings)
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

// One grep run over the corpus: wall seconds and the CPU seconds of the shell and grep (the
// machines here are shared, so the CPU figure is the steadier one).
struct Timing {
    double wall = -1;
    double cpu = -1;
};
Timing grepOnce(const std::string& command)
{
    double cpuStart = childrenCpuSeconds();
    auto start = std::chrono::steady_clock::now();
    int status = std::system(command.c_str());
    auto end = std::chrono::steady_clock::now();
    if (status != 0)
        return Timing{};
    return Timing{std::chrono::duration<double>(end - start).count(), childrenCpuSeconds() - cpuStart};
}

// Our search and grep's, one after the other in every iteration, so that both see the same load
// of the machine; the ratios compare the best run of each.
void findBesideGrep(benchmark::State& state, const std::array<std::string, 5>& strings)
{
    Corpus& c = corpus();
    marl::SilentUserInterface ui;
    auto doc = std::make_unique<marl::GameDocument>(ui);
    doc->gameNumber = 12;
    doc->turn = kTurns - 1;
    doc->kingNumber = 3;
    doc->kingdomCount = kKings;
    doc->pathName = (c.dir / marl::format("XK12T%d.K3", kTurns - 1)).string();
    marl::SearchDialogSettings settings;
    settings.strings = strings;
    settings.years = 50;
    settings.allKings = true;
    std::string command = grepCommand(strings);
    Timing best{1e9, 1e9}, grep{1e9, 1e9};
    for (auto _ : state) {
        double cpuStart = processCpuSeconds();
        auto start = std::chrono::steady_clock::now();
        marl::findInFiles(*doc, settings);
        best.wall = std::min(best.wall, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        best.cpu = std::min(best.cpu, processCpuSeconds() - cpuStart);
        benchmark::DoNotOptimize(doc->searchText.data());
        state.PauseTiming();
        Timing g = grepOnce(command);
        state.ResumeTiming();
        if (g.wall < 0) {
            state.SkipWithError("grep failed");
            break;
        }
        grep.wall = std::min(grep.wall, g.wall);
        grep.cpu = std::min(grep.cpu, g.cpu);
    }
    // Turns 0 .. 50 of every king: the last 50 years and the turn itself.
    state.SetBytesProcessed(c.bytes * state.iterations());
    state.counters["lines_out"] = static_cast<double>(doc->searchText.size());
    state.counters["corpus_MB"] = static_cast<double>(c.bytes) / 1e6;
    state.counters["ours_ms"] = best.wall * 1e3;
    state.counters["grep_ms"] = grep.wall * 1e3;
    state.counters["vs_grep_wall"] = grep.wall / best.wall;
    state.counters["vs_grep_cpu"] = grep.cpu / best.cpu;
    state.counters["goal_vs_grep_wall_min"] = 1.5;
    state.SetLabel(grep.wall / best.wall >= 1.5 ? "goal met" : "GOAL MISSED");
}

void BM_FindInFilesOneString(benchmark::State& state) { findBesideGrep(state, kOneString); }
BENCHMARK(BM_FindInFilesOneString)->Unit(benchmark::kMillisecond);

void BM_FindInFilesFiveStrings(benchmark::State& state) { findBesideGrep(state, kFiveStrings); }
BENCHMARK(BM_FindInFilesFiveStrings)->Unit(benchmark::kMillisecond);

// ---- The matchers weighed, on the texts in memory: every occurrence of every string counted.

std::vector<std::string> stringsOf(int count)
{
    const std::array<std::string, 5>& set = count == 1 ? kOneString : kFiveStrings;
    std::vector<std::string> out;
    for (const std::string& s : set)
        if (!s.empty())
            out.push_back(s);
    return out;
}

void matcherThroughput(benchmark::State& state, size_t occurrences)
{
    state.SetBytesProcessed(corpus().bytes * state.iterations());
    state.counters["occurrences"] = static_cast<double>(occurrences);
}

// MultiStringFinder on the texts in memory, every occurrence counted: its vector scan (what the
// search uses on x86-64) and its memmem scan (what it uses elsewhere).  The memmem scan's goal is
// to be no slower than one memmem pass per string: "vs_memmem" is that pass's time divided by
// this one's, measured in the same run ("goal_vs_memmem_min" 1.0).
size_t countWithFinder(const marl::MultiStringFinder& finder)
{
    size_t found = 0;
    for (const std::string& text : corpus().texts) {
        marl::MultiStringFinder::Memo memo;
        for (size_t from = 0;;) {
            std::optional<marl::MultiStringFinder::Occurrence> o = finder.firstBeginning(text, from, &memo);
            if (!o)
                break;
            ++found;
            from = o->begin + 1;
        }
    }
    return found;
}

size_t countWithMemmem(const std::vector<std::string>& strings)
{
    size_t found = 0;
    for (const std::string& text : corpus().texts)
        for (const std::string& s : strings)
            for (const char* at = text.data();; ++at) {
                size_t left = static_cast<size_t>(text.data() + text.size() - at);
                at = static_cast<const char*>(::memmem(at, left, s.data(), s.size()));
                if (!at)
                    break;
                ++found;
            }
    return found;
}

void finderThroughput(benchmark::State& state, marl::MultiStringFinder::Scan scan)
{
    std::vector<std::string> strings = stringsOf(static_cast<int>(state.range(0)));
    marl::MultiStringFinder finder(strings, scan);
    size_t found = 0;
    double ours = 1e9, memmem = 1e9;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        found = countWithFinder(finder);
        ours = std::min(ours, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        benchmark::DoNotOptimize(found);
        if (scan == marl::MultiStringFinder::Scan::PerString) {
            state.PauseTiming();
            start = std::chrono::steady_clock::now();
            size_t plain = countWithMemmem(strings);
            memmem = std::min(memmem, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
            state.ResumeTiming();
            if (plain != found) {
                state.SkipWithError("the memmem scan counted other occurrences");
                break;
            }
        }
    }
    matcherThroughput(state, found);
    if (scan == marl::MultiStringFinder::Scan::PerString) {
        state.counters["vs_memmem"] = memmem / ours;
        state.counters["goal_vs_memmem_min"] = 1.0;
        state.SetLabel(memmem / ours >= 1.0 ? "goal met" : "GOAL MISSED");
    }
}

void BM_MatcherPairFilter(benchmark::State& state) { finderThroughput(state, marl::MultiStringFinder::Scan::Best); }
BENCHMARK(BM_MatcherPairFilter)->Arg(1)->Arg(5)->Unit(benchmark::kMillisecond);

void BM_MatcherPortableScan(benchmark::State& state)
{
    finderThroughput(state, marl::MultiStringFinder::Scan::PerString);
}
BENCHMARK(BM_MatcherPortableScan)->Arg(1)->Arg(5)->Unit(benchmark::kMillisecond);

// One memmem pass per string.
void BM_MatcherPerStringMemmem(benchmark::State& state)
{
    std::vector<std::string> strings = stringsOf(static_cast<int>(state.range(0)));
    size_t found = 0;
    for (auto _ : state) {
        found = countWithMemmem(strings);
        benchmark::DoNotOptimize(found);
    }
    matcherThroughput(state, found);
}
BENCHMARK(BM_MatcherPerStringMemmem)->Arg(1)->Arg(5)->Unit(benchmark::kMillisecond);

#if HAVE_HYPERSCAN
// Hyperscan's literal matcher in block mode.
void BM_MatcherHyperscan(benchmark::State& state)
{
    std::vector<std::string> strings = stringsOf(static_cast<int>(state.range(0)));
    std::vector<const char*> patterns;
    std::vector<size_t> lengths;
    std::vector<unsigned> ids, flags;
    for (size_t i = 0; i < strings.size(); ++i) {
        patterns.push_back(strings[i].c_str());
        lengths.push_back(strings[i].size());
        ids.push_back(static_cast<unsigned>(i));
        flags.push_back(0);
    }
    hs_database_t* db = nullptr;
    hs_compile_error_t* error = nullptr;
    if (hs_compile_lit_multi(patterns.data(), flags.data(), ids.data(), lengths.data(),
                             static_cast<unsigned>(patterns.size()), HS_MODE_BLOCK, nullptr, &db, &error) != HS_SUCCESS) {
        hs_free_compile_error(error);
        state.SkipWithError("hyperscan did not compile the strings");
        return;
    }
    hs_scratch_t* scratch = nullptr;
    hs_alloc_scratch(db, &scratch);
    size_t found = 0;
    auto count = [](unsigned, unsigned long long, unsigned long long, unsigned, void* context) -> int {
        ++*static_cast<size_t*>(context);
        return 0;
    };
    for (auto _ : state) {
        found = 0;
        for (const std::string& text : corpus().texts)
            hs_scan(db, text.data(), static_cast<unsigned>(text.size()), 0, scratch, count, &found);
        benchmark::DoNotOptimize(found);
    }
    hs_free_scratch(scratch);
    hs_free_database(db);
    matcherThroughput(state, found);
}
BENCHMARK(BM_MatcherHyperscan)->Arg(1)->Arg(5)->Unit(benchmark::kMillisecond);
#endif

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
