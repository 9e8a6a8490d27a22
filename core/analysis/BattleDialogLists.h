#pragma once
// What the Attack Simulator, Army Information and Simulation Options dialogs list, and how their
// list positions become the numbers of a battle setup.  The Ember Crown variant (10) offers two
// more terrains, three more races and three more army types.
#include <string>
#include <string_view>
#include <vector>

#include "core/model/BattleSetup.h"

namespace marl {

inline constexpr int kEmberCrownVariant = 10;
inline bool emberCrownVariant(int variant) { return variant == kEmberCrownVariant; }

// List entries, in list order (the positions of BattleSetup.h and the mappings below).
std::vector<std::string_view> battleTerrainList(bool emberCrown);  // "Plains" .. "Sea" (+ "Swamp", "Lava")
std::vector<std::string_view> battleAlignmentList();               // "Divine" .. "Undead"
std::vector<std::string_view> armyRaceList(bool emberCrown);       // "Human" .. "Were" (+ "Saurian", "Vampish", "Rohan")
std::vector<std::string_view> armyTypeList(bool emberCrown);       // "Garrison" .. "Weres" (+ 3)
std::vector<std::string_view> armyQualityList();                   // "Depleted (0)" .. "Super-Elite+ (7)"
std::vector<std::string_view> leaderRaceList();                    // "Human", "Elvish", "Dwarven", "Orcish"

// The list position that shows `value` in a list of `count` entries, or -1 (no selection) when
// the list has no entry for it.
int listSelection(int value, int count);

// The Army Information dialog's three lists for one army.  A position of -1 means the list shows
// no selection (the army's race or type is one this game's lists do not offer).
struct ArmyListState {
    int racePosition = -1;
    int typePosition = -1;
    int qualityPosition = -1;
    bool typeListEnabled = true;
    bool focusQuality = false;  // the focus moves on to the quality list
};

// The lists showing `army` when the dialog opens; a race-bound race keeps the type list disabled.
ArmyListState armyListState(const BattleArmy& army, bool emberCrown);
// The player chose the race at `racePosition`: a race-bound race selects its type and disables
// the type list; any other race enables it and resets a race-bound type to Garrison.
ArmyListState chooseArmyRace(const ArmyListState& state, int racePosition, bool emberCrown);
// The player chose the type at `typePosition`: a race-bound type selects its race, disables the
// type list and moves the focus to the quality list.
ArmyListState chooseArmyType(const ArmyListState& state, int typePosition, bool emberCrown);
// The army the dialog gives back: the lists' choices, and the original's race, type or quality
// where a list shows no selection.
BattleArmy armyFromLists(const BattleArmy& original, const ArmyListState& state, int fanaticalPercent);

}  // namespace marl
