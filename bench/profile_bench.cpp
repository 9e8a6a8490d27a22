// Reading every setting of a command from a large settings file (10 MB: a recent-file list or
// search texts grown by hand): the file is read once, not once per key.
#include <benchmark/benchmark.h>

#include <string>

#include "core/support/Profile.h"
#include "core/support/Settings.h"
#include "tests/support/TempDir.h"

namespace {

void BM_ReadAppSettingsFromA10MbFile(benchmark::State& state)
{
    marl::testing::TempDir dir;
    auto path = dir / "MARLDESK.INI";
    std::string text = "[Display]\r\nBorderType=2\r\n[Padding]\r\n";
    for (int i = 0; text.size() < (10u << 20); ++i)
        text += "Key" + std::to_string(i) + "=a value of some length to fill the file\r\n";
    marl::testing::writeFile(path, text);
    for (auto _ : state) {
        marl::Profile profile(path);
        marl::AppSettings settings = marl::readAppSettings(profile);
        benchmark::DoNotOptimize(settings);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_ReadAppSettingsFromA10MbFile)->Unit(benchmark::kMillisecond);

// A program that holds its profile reads the same file again: nothing is read twice.
void BM_ReadAppSettingsAgainFromTheSameProfile(benchmark::State& state)
{
    marl::testing::TempDir dir;
    auto path = dir / "MARLDESK.INI";
    std::string text = "[Display]\r\nBorderType=2\r\n[Padding]\r\n";
    for (int i = 0; text.size() < (10u << 20); ++i)
        text += "Key" + std::to_string(i) + "=a value of some length to fill the file\r\n";
    marl::testing::writeFile(path, text);
    marl::Profile profile(path);
    for (auto _ : state) {
        marl::AppSettings settings = marl::readAppSettings(profile);
        benchmark::DoNotOptimize(settings);
    }
}
BENCHMARK(BM_ReadAppSettingsAgainFromTheSameProfile)->Unit(benchmark::kMicrosecond);

}  // namespace
