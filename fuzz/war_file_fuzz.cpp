// Feeds arbitrary bytes to the .war file reader; a file it accepts is then checked, written back
// and, when it describes a battle that can be fought, fought with a few runs.
#include <cstddef>
#include <cstdint>
#include <span>

#include "core/analysis/BattleSimulation.h"
#include "core/formats/WarFile.h"
#include "fuzz/FuzzSupport.h"

using marl::fuzz::check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    marl::BattleSetup setup;
    marl::BattleSetup before = setup;
    marl::WarFileContents r = marl::decodeWarFile(std::span<const uint8_t>(data, size), 12, setup);
    if (r.status != marl::WarFileContents::Status::Ok) {
        check(setup == before);
        return 0;
    }
    check(setup.attacker.armyCount >= 0 && setup.attacker.armyCount <= marl::kMaxBattleArmies);
    check(setup.defender.armyCount >= 0 && setup.defender.armyCount <= marl::kMaxBattleArmies);

    // What was read is written again the same way.
    marl::BattleSetup again;
    check(marl::decodeWarFile(marl::encodeWarFile(setup, 12), 12, again).status == marl::WarFileContents::Status::Ok);
    again.island = setup.island;
    check(again == setup);

    if (marl::simulationRefusal(setup).empty()) {
        marl::BattleOutcome out = marl::simulateBattle(setup, marl::BattleRules{}, static_cast<uint32_t>(size), 3);
        check(out.ran && out.probability >= 0 && out.probability <= 100);
    }
    return 0;
}
