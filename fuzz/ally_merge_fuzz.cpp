// Feeds arbitrary bytes to the ally merge, over a document opened from a real turn, then walks what
// the merge left and builds every text from it: nothing an ally's file says may lead outside a
// table, repeat an entry of a derived list or leave a list unsorted.
//
// The first byte chooses the player's turn: even, format version 5; odd, format version 3 (the
// other layout of the sections).  The rest is the ally's file.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <set>
#include <span>
#include <vector>

#include "core/formats/AllyMerge.h"
#include "core/formats/AuxFile.h"
#include "core/formats/ResultsText.h"
#include "core/formats/TurnFileReader.h"
#include "core/model/GameDocument.h"
#include "core/orders/OrdersSummary.h"
#include "core/support/UserInterface.h"
#include "fuzz/FuzzSupport.h"
#include "tests/support/AllyFixtures.h"
#include "tests/support/SilentUserInterface.h"

namespace {

volatile size_t g_sink;

using marl::fuzz::check;

const std::vector<uint8_t>& playerTurn(bool old)
{
    static const std::vector<uint8_t> turns[2] = {
        marl::testing::writeTurnFile(marl::testing::playerTurnForMerge()),
        [] {
            marl::testing::TurnFileDescription s = marl::testing::playerTurnForMerge();
            s.formatVersion = 3;
            return marl::testing::writeTurnFile(s);
        }(),
    };
    return turns[old ? 1 : 0];
}

template <typename List>
bool unique(const List& list)
{
    std::set<int> seen(list.begin(), list.end());
    return seen.size() == list.size();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    static marl::SilentUserInterface ui;
    auto doc = std::make_unique<marl::GameDocument>(ui);
    const std::vector<uint8_t>& turn = playerTurn(data[0] & 1);
    check(marl::readTurnFile(*doc, turn, "fuzz/XK12T5.K3"));

    marl::mergeTurnData(*doc, std::span<const uint8_t>(data + 1, size - 1), "fuzz/XK12T5.K7");
    const marl::GameDocument& d = *doc;

    check(unique(d.ownCharacters) && unique(d.presentFeatures) && unique(d.heldItems) && unique(d.visibleArmies));
    check(std::is_sorted(d.presentFeatures.begin(), d.presentFeatures.end()));
    for (uint8_t c : d.ownCharacters)
        check(c < marl::kCharacterSlots);
    for (uint8_t f : d.presentFeatures)
        check(f < marl::kFeatureSlots && d.features[f].present == 1);
    for (uint8_t i : d.heldItems)
        check(i < marl::kItemSlots);
    for (int16_t a : d.visibleArmies)
        check(a >= 0 && a < marl::kArmySlots);

    marl::buildResultsText(*doc, marl::ResultsOptions{});
    marl::buildActionsText(*doc);
    std::string aux = marl::auxFileText(d);
    size_t sink = aux.size();
    for (const std::string& line : d.resultsText)
        sink += line.size();
    for (const std::string& line : d.actionsText)
        sink += line.size();
    g_sink = sink;
    return 0;
}
