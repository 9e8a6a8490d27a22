// Opening a realistic turn the way the application does (name checks, the previous turn's
// results text, the turn file, the parser, the results text) must stay well under 2 ms; building
// the results text and loading the results text file are measured on their own.  The same open
// in a long game's folder (2000 other files beside the turn) must cost at most 1.2 times the open
// in a folder of its own, measured side by side in one run, and read the folder at most once.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "core/document/DocumentLifecycle.h"
#include "core/formats/DirectoryListings.h"
#include "core/formats/FileNames.h"
#include "core/formats/OpenDocument.h"
#include "core/formats/ResultsText.h"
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

    // `otherFiles` more files of other games beside the turn, named as a game folder's are.
    explicit TurnDirectory(int otherFiles = 0)
    {
        std::vector<uint8_t> bytes = marl::testing::writeTurnFile(marl::testing::realisticTurnFile());
        marl::testing::writeFile(dir / "XK12T5.K3", std::string(bytes.begin(), bytes.end()));
        marl::testing::writeFile(dir / "SE12T4.K3", realisticResultsText());
        // Other turns and kings in the same directory, as a player's game folder holds them.
        for (int t = 1; t <= 4; ++t)
            for (int k = 0; k < 4; ++k)
                marl::testing::writeFile(dir / marl::format("XK12T%d.K%d", t, k), "x");
        static constexpr std::array<const char*, 4> kPrefixes = {"XK", "SE", "QV", "AH"};
        for (int i = 0; i < otherFiles; ++i)
            marl::testing::writeFile(dir / marl::format("%s%dT%d.K%d", kPrefixes[static_cast<size_t>(i % 4)], 20 + i / 512,
                                                        i / 4 % 128, i % 32),
                                     "x");
        xk = (dir / "XK12T5.K3").string();
    }
};

double openSeconds(const TurnDirectory& files, marl::UserInterface& ui, marl::OpenContext& context)
{
    auto start = std::chrono::steady_clock::now();
    auto doc = std::make_unique<marl::GameDocument>(ui);
    bool opened = marl::openDocument(*doc, files.xk, context, marl::ResultsOptions{});
    benchmark::DoNotOptimize(doc.get());
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return opened ? seconds : -1;
}

double median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
    return v[v.size() / 2];
}

// The open in a folder of 2000 other files, each iteration beside the open in a folder of its own
// (the shared machines drift too much for two separate runs to compare).  `keptContext`: the
// opens share one context as the application's do, so that an unchanged folder is not listed
// again; otherwise every open has a fresh context, as the first open of a process has.
void openInGameFolder(benchmark::State& state, bool keptContext)
{
    constexpr int kOtherFiles = 2000;
    TurnDirectory alone;
    TurnDirectory crowded(kOtherFiles);
    marl::SilentUserInterface ui;
    std::vector<double> aloneTimes, crowdedTimes;
    marl::OpenContext aloneContext, crowdedContext;
    // A folder changed within the last two seconds is listed again at every open; a player's
    // folder has been quiet for longer than that.
    if (keptContext)
        std::this_thread::sleep_for(std::chrono::milliseconds(2100));
    for (auto _ : state) {
        if (!keptContext) {
            aloneContext = marl::OpenContext{};
            crowdedContext = marl::OpenContext{};
        }
        double a = openSeconds(alone, ui, aloneContext);
        double c = openSeconds(crowded, ui, crowdedContext);
        if (a < 0 || c < 0) {
            state.SkipWithError("open failed");
            break;
        }
        aloneTimes.push_back(a);
        crowdedTimes.push_back(c);
    }
    double a = median(aloneTimes), c = median(crowdedTimes);
    state.counters["other_files"] = kOtherFiles;
    state.counters["alone_us"] = a * 1e6;
    state.counters["crowded_us"] = c * 1e6;
    state.counters["crowded_vs_alone"] = a > 0 ? c / a : 0;
    state.counters["goal_crowded_us_max"] = 2000;
    state.counters["folders_read"] = static_cast<double>(crowdedContext.listings ? crowdedContext.listings->foldersRead() : 0);
    // The first open of a process lists the crowded folder once (about half a millisecond for
    // 2000 names); the later opens of the same folder use that listing while it is unchanged.
    bool met = c < 2e-3;
    if (keptContext) {
        state.counters["goal_crowded_vs_alone_max"] = 1.2;
        met = met && c <= 1.2 * a;
    }
    state.SetLabel(met ? "goals met" : "GOAL MISSED");
}

void BM_OpenRealisticTurnInGameFolder(benchmark::State& state) { openInGameFolder(state, true); }
BENCHMARK(BM_OpenRealisticTurnInGameFolder)->Unit(benchmark::kMicrosecond);

void BM_OpenRealisticTurnInGameFolderFreshContext(benchmark::State& state) { openInGameFolder(state, false); }
BENCHMARK(BM_OpenRealisticTurnInGameFolderFreshContext)->Unit(benchmark::kMicrosecond);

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
        marl::setPathName(*doc, files.xk, true, context);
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

namespace {

// One listing of that folder and the lookups of one open in it: what an open there costs when only
// a listing can settle its lookups (two files of a name in different letter cases, say).
void BM_ListGameFolder(benchmark::State& state)
{
    TurnDirectory crowded(2000);
    std::string directory = crowded.dir.path().string() + "/";
    size_t found = 0;
    for (auto _ : state) {
        marl::DirectoryListing listing(directory);
        found = 0;
        for (int k = 0; k < 40; ++k)
            found += listing.find(marl::format("AH12.K%d", k)).has_value() ? 1 : 0;
        found += listing.find("se12t4.k3").has_value() ? 1 : 0;
        benchmark::DoNotOptimize(found);
    }
    state.counters["found"] = static_cast<double>(found);
}
BENCHMARK(BM_ListGameFolder)->Unit(benchmark::kMicrosecond);

// The lookups of one open in that folder as an open makes them (the results text found, this
// turn's and last turn's moves files not there): one listing of the folder answers them all.
void BM_LookUpSiblingsInGameFolder(benchmark::State& state)
{
    TurnDirectory crowded(2000);
    std::string directory = crowded.dir.path().string() + "/";
    size_t found = 0, listed = 0;
    for (auto _ : state) {
        marl::DirectoryListings listings;
        found = 0;
        for (const char* name : {"SE12T4.K3", "QV12T5.K3", "QV12T4.K3"})
            found += listings.find(directory, name).has_value() ? 1 : 0;
        listed = listings.foldersRead();
        benchmark::DoNotOptimize(found);
    }
    state.counters["found"] = static_cast<double>(found);
    state.counters["folders_read"] = static_cast<double>(listed);
}
BENCHMARK(BM_LookUpSiblingsInGameFolder)->Unit(benchmark::kMicrosecond);

}  // namespace
