// Feeds arbitrary bytes to the turn-result reader, then walks what it built through the
// document's accessors: nothing the file says may lead outside a table.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

#include "core/formats/TurnFileReader.h"
#include "core/model/GameDocument.h"
#include "core/support/UserInterface.h"
#include "fuzz/FuzzSupport.h"
#include "tests/support/SilentUserInterface.h"

namespace {

volatile unsigned g_sink;  // keeps the walk from being optimised away

using marl::fuzz::check;

}  // namespace

// The silent interface is shared by all runs, but each run gets a new document, so nothing read
// from one input can affect the next.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static marl::SilentUserInterface ui;
    auto doc = std::make_unique<marl::GameDocument>(ui);
    // A refused file ends the run here; the state it leaves in the document is not examined.
    if (!marl::readTurnFile(*doc, std::span<const uint8_t>(data, size), "fuzz/XK1T1.K0"))
        return 0;
    const marl::GameDocument& d = *doc;

    // The counts are checked before the walk, because the loops below compare indices with them. A
    // count may equal its number of slots, except that of the characters, which must stay below
    // it.
    check(d.kingdomCount >= 0 && d.kingdomCount <= marl::kKingdomSlots);
    check(d.armyCount >= 0 && d.armyCount <= marl::kArmySlots);
    check(d.featureCount >= 0 && d.featureCount <= marl::kFeatureSlots);
    check(d.itemCount >= 0 && d.itemCount <= marl::kItemSlots);
    check(d.characterCount >= 0 && d.characterCount < marl::kCharacterSlots);
    // Heraldry is either absent altogether or has one entry for each kingdom.
    check(d.kingdomHeraldry.empty() || d.kingdomHeraldry.size() == static_cast<size_t>(d.kingdomCount));

    unsigned sink = 0;
    for (int16_t a : d.visibleArmies) {
        check(a >= 0 && a < d.armyCount);
        sink += static_cast<unsigned>(d.armyMovementClass(a));
    }
    for (uint8_t c : d.ownCharacters) {
        check(c < marl::kCharacterSlots);
        for (int s = 0; s < marl::kSkillCount; ++s)
            sink += static_cast<unsigned>(d.effectiveSkill(c, s));
        // Steps of 7 sample the codes 0, 7, 14 and so on up to 84, thirteen calls for each
        // character instead of ninety.
        for (int code = 0; code < 90; code += 7)
            sink += static_cast<unsigned>(d.abilityGrantCount(c, code));
    }
    for (uint8_t f : d.presentFeatures)
        check(f < d.featureCount || f < marl::kFeatureSlots);
    for (uint8_t i : d.heldItems)
        check(i < marl::kItemSlots);
    // Goes through every slot, not just the characters counted, so unused entries must also be
    // harmless to look up.
    for (int c = 0; c < marl::kCharacterSlots; ++c)
        sink += static_cast<unsigned>(d.kingdomOfCharacter(c));
    for (int x = 0; x < marl::kMapColumns; ++x)
        for (int y = 0; y < marl::kMapRows; ++y)
            sink += static_cast<unsigned>(d.provinceName(x, y).size());
    g_sink = sink;
    return 0;
}
