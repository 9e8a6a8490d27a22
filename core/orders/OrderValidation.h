#pragma once
// The checks an order passes before the Enter Moves dialog stores it: lists that are required,
// spells that can be cast as an action, and targets that exist.  A refusal shows one message.
#include "core/model/PhasePlan.h"

namespace marl {

inline constexpr const char* kSearchWithoutFeatureMessage = "Select the feature you wish to search";
inline constexpr const char* kMoveWithoutProvinceMessage = "Select the province you wish to move to";

class GameDocument;
class UserInterface;

inline constexpr const char* kOrderEntryCaption = "Error Entering Actions";

// True when the order may be stored; otherwise its message has been shown.  The special plan
// (action -1) and the kinds without requirements always pass.
bool validateOrder(const GameDocument& doc, const Order& order, UserInterface& ui);
// True when `target` names what `spell` works on (a character, a province inside the map, a
// feature, an item); spells without a target always pass.
bool validateSpellTarget(const GameDocument& doc, int spell, int target, UserInterface& ui);

}  // namespace marl
