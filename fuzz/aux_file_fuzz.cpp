// Feeds arbitrary text to the auxiliary-file reader over a document opened from a real turn, then
// writes the file again: no line may lead outside the map or leave an owner that names no kingdom.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "core/formats/AuxFile.h"
#include "core/formats/ResultsText.h"
#include "core/formats/TurnFileReader.h"
#include "core/model/GameDocument.h"
#include "core/support/UserInterface.h"
#include "fuzz/FuzzSupport.h"
#include "tests/support/AllyFixtures.h"
#include "tests/support/SilentUserInterface.h"

namespace {

volatile size_t g_sink;

using marl::fuzz::check;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static marl::SilentUserInterface ui;
    static const std::vector<uint8_t> turn = marl::testing::writeTurnFile(marl::testing::playerTurnForMerge());
    static const auto original = [] {
        auto d = std::make_unique<marl::GameDocument>(ui);
        check(marl::readTurnFile(*d, turn, "fuzz/XK12T5.K3"));
        return d;
    }();
    auto doc = std::make_unique<marl::GameDocument>(ui);
    check(marl::readTurnFile(*doc, turn, "fuzz/XK12T5.K3"));

    marl::readAuxFile(*doc, std::string_view(reinterpret_cast<const char*>(data), size));
    check(doc->auxMerged);
    for (int x = 0; x < marl::kMapColumns; ++x) {
        for (int y = 0; y < marl::kMapRows; ++y) {
            const marl::Province& p = doc->province(x, y);
            const marl::Province& before = original->province(x, y);
            check(p.owner == before.owner || p.owner < doc->kingdomCount);
            // The player's own provinces are never touched.
            if (before.owner == static_cast<uint8_t>(doc->kingNumber))
                check(p.tax == before.tax && p.name == before.name);
        }
    }
    marl::buildResultsText(*doc, marl::ResultsOptions{});
    g_sink = marl::auxFileText(*doc).size() + doc->resultsText.size();
    return 0;
}
