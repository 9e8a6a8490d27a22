#pragma once
// Filling a battle setup from the game state, as the Attack Simulator does when the player types
// a province or a commander's number, and the texts it shows about the setup.
#include <string>

#include "core/analysis/BattleSimulation.h"
#include "core/model/BattleSetup.h"

namespace marl {

class GameDocument;
class UserInterface;

// The game rules the simulation takes from the document: the variant and the Tactics and
// Navigation rows of abilityGrants.
BattleRules battleRulesFromGame(const GameDocument& doc);

// Province entry for the typed number n (column n / 100 - 1, row n % 100 - 1).
struct ProvinceEntry {
    bool valid = false;
    std::string provinceName;  // the name text: the province's name or "Invalid Province"
    // Set when the province belongs to no kingdom: the defender becomes its chieftain and garrison.
    bool defenderChanged = false;
    std::string defenderName;  // "Provincial Chieftain" or the owner character's name
};
ProvinceEntry enterProvince(BattleSetup& setup, const GameDocument& doc, int provinceNumber);

// The province name text for a setup (after loading a .war file): the name of the province its
// number gives, or "Invalid Province".
std::string provinceNameText(const BattleSetup& setup, const GameDocument& doc);

// Commander entry for one side from its text.  Returns the name text: the character's name or
// "Unknown Leader" (and then only the commander race changes, to Human).
std::string enterCommander(BattleSetup& setup, BattleSideId side, const GameDocument& doc);

// The name text for a side's commander without changing anything ("Unknown Leader" for a text
// that names no character).
std::string commanderName(const BattleSide& side, const GameDocument& doc);

// Army list from the game state: every visible army led by the side's commander, at most 32.
struct ArmyFill {
    int added = 0;
    int dropped = 0;  // armies that did not fit
    int unusable = 0;  // armies whose race, type or experience no army can have
};
ArmyFill fillArmiesFromGame(BattleSetup& setup, BattleSideId side, const GameDocument& doc);
// The message for armies that did not fit, or "" when all did.
std::string armyFillMessage(const ArmyFill& fill, BattleSideId side);

// The "Log Inputs" parameters text, without the clipboard line.
std::string battleParametersText(const BattleSetup& setup, const GameDocument& doc);

// "Log Inputs!": builds the text, copies it to the clipboard, appends the clipboard line and shows
// it in the message window "Simulation Parameters".
void showBattleParameters(const BattleSetup& setup, const GameDocument& doc, UserInterface& ui);

// "Simulate!": a warning beep without a terrain or with an empty side; a message for a setup the
// simulation refuses; otherwise the run under the wait cursor, the report on the clipboard and in
// the message window "Simulation Complete".  Returns the outcome (ran is false when refused).
BattleOutcome runAttackSimulator(BattleSetup& setup, const GameDocument& doc, uint32_t seed, UserInterface& ui);

}  // namespace marl
