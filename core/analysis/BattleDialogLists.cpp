/*
 * Builds the name lists for the battle dialogs and converts between an army's numbers and the
 * positions selected in them. armyListState turns an army into positions, the two choose functions
 * return a changed copy for each pick, and armyFromLists turns the positions back into an army. A
 * race and a type may be bound to each other, and the choose functions keep such a pair together.
 * Nothing is stored here; the state travels through arguments and results.
 */
#include "core/analysis/BattleDialogLists.h"

namespace marl {

namespace {

// These counts must match the names at the end of each list, because listOf cuts by number and not
// by name.
constexpr int kEmberTerrains = 2;  // Swamp, Lava
constexpr int kEmberRaces = 3;     // Saurian, Vampish, Rohan
constexpr int kEmberTypes = 3;     // Dinosaurs, Vampires, Marauders
// Must equal the number of entries armyQualityList returns.
constexpr int kQualityListCount = 8;

std::vector<std::string_view> listOf(std::initializer_list<std::string_view> all, bool emberCrown, int emberOnly)
{
    std::vector<std::string_view> list(all);
    // Names of the larger variant must stand last: without it the 8 terrains are cut to the first
    // 6.
    if (!emberCrown)
        list.resize(list.size() - static_cast<size_t>(emberOnly));
    return list;
}

int raceListCount(bool emberCrown) { return static_cast<int>(armyRaceList(emberCrown).size()); }
int typeListCount(bool emberCrown) { return static_cast<int>(armyTypeList(emberCrown).size()); }

}  // namespace

std::vector<std::string_view> battleTerrainList(bool emberCrown)
{
    return listOf({"Plains", "Desert", "Jungle", "Forest", "Mountain", "Sea", "Swamp", "Lava"}, emberCrown,
                  kEmberTerrains);
}

std::vector<std::string_view> battleAlignmentList()
{
    return {"Divine", "Good", "Druidic", "Neutral", "Pagan", "Evil", "Undead"};
}

std::vector<std::string_view> armyRaceList(bool emberCrown)
{
    return listOf({"Human", "Elf", "Dwarf", "Orc", "Dragon", "Eagle", "Whale", "Merman", "Ent", "Troll", "Were",
                   "Saurian", "Vampish", "Rohan"},
                  emberCrown, kEmberRaces);
}

std::vector<std::string_view> armyTypeList(bool emberCrown)
{
    return listOf({"Garrison", "Bowmen", "Axemen", "Phalanx", "Legion", "Lt Cav", "Hvy Cav", "Chariots", "Elephants",
                   "Camels", "Wargs", "Dragons", "Eagles", "League", "Fleet", "Mermen", "Ents", "Trolls", "Weres",
                   "Dinosaurs", "Vampires", "Marauders"},
                  emberCrown, kEmberTypes);
}

std::vector<std::string_view> armyQualityList()
{
    return {"Depleted (0)", "Green (1)", "Average (2)", "Veteran (3)", "Crack (4)", "Elite (5)", "Super-Elite (6)",
            "Super-Elite+ (7)"};
}

std::vector<std::string_view> leaderRaceList() { return {"Human", "Elvish", "Dwarven", "Orcish"}; }

int listSelection(int value, int count) { return value >= 0 && value < count ? value : -1; }

ArmyListState armyListState(const BattleArmy& army, bool emberCrown)
{
    ArmyListState s;
    s.racePosition = listSelection(listPositionOfRace(army.race), raceListCount(emberCrown));
    s.typePosition = listSelection(listPositionOfType(army.type), typeListCount(emberCrown));
    // Quality needs no mapping: its number is already the list position.
    s.qualityPosition = listSelection(army.quality, kQualityListCount);
    // A negative result means the race has no bound type, so the type is free to choose.
    s.typeListEnabled = boundTypeOfRace(army.race) < 0;
    return s;
}

ArmyListState chooseArmyRace(const ArmyListState& state, int racePosition, bool emberCrown)
{
    ArmyListState s = state;
    s.focusQuality = false;
    s.racePosition = listSelection(racePosition, raceListCount(emberCrown));
    int bound = boundTypeOfRace(raceAtListPosition(s.racePosition));
    if (bound >= 0) {
        s.typePosition = listSelection(listPositionOfType(bound), typeListCount(emberCrown));
        s.typeListEnabled = false;
        return s;
    }
    s.typeListEnabled = true;
    if (boundRaceOfType(typeAtListPosition(s.typePosition)) >= 0)
        s.typePosition = listPositionOfType(TYPE_GARRISON);
    return s;
}

ArmyListState chooseArmyType(const ArmyListState& state, int typePosition, bool emberCrown)
{
    ArmyListState s = state;
    s.focusQuality = false;
    s.typePosition = listSelection(typePosition, typeListCount(emberCrown));
    int bound = boundRaceOfType(typeAtListPosition(s.typePosition));
    // A type that is not bound leaves the race and the enabled state as they were.
    if (bound >= 0) {
        s.racePosition = listSelection(listPositionOfRace(bound), raceListCount(emberCrown));
        s.typeListEnabled = false;
        s.focusQuality = true;
    }
    return s;
}

BattleArmy armyFromLists(const BattleArmy& original, const ArmyListState& state, int fanaticalPercent)
{
    BattleArmy a = original;
    // Position -1 keeps the original number, so opening and closing the dialog does not lose a
    // race the list cannot show.
    if (state.racePosition >= 0)
        a.race = raceAtListPosition(state.racePosition);
    if (state.typePosition >= 0)
        a.type = typeAtListPosition(state.typePosition);
    if (state.qualityPosition >= 0)
        a.quality = state.qualityPosition;
    a.fanaticalPercent = fanaticalPercent;
    return a;
}

}  // namespace marl
