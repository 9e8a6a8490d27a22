#pragma once
// The orders the map's context menus give: the command table (ids, menu and status-bar texts,
// whether a command stores its order at once or opens the Enter Moves dialog), the five menus
// built from it, and carrying a command out on the selection the drop left in the map view.
#include <optional>
#include <string_view>
#include <vector>

#include "core/map/HexGeometry.h"
#include "core/map/MapViewState.h"
#include "core/model/OrderPreset.h"

namespace marl {

class GameDocument;
struct PhasePlan;

enum MapCommandId : int {
    ID_MAP_MOVE = 32803,
    ID_MAP_TRAIL = 32804,
    ID_MAP_PURSUE = 32805,
    ID_MAP_SPY = 32806,
    ID_MAP_EXPLORE = 32807,
    ID_MAP_PRACTICE_FIRST = 32809,  // Tactics; the fifteen abilities follow in order
    ID_MAP_PRACTICE_LAST = 32823,   // Sage
    ID_MAP_BLESS = 32824,
    ID_MAP_PART_SEA = 32825,
    ID_MAP_ILLUSORY_TERRAIN = 32826,
    ID_MAP_FLOOD = 32827,
    ID_MAP_TORNADO = 32828,
    ID_MAP_EARTHQUAKE = 32829,
    ID_MAP_SKELETAL_ARMY = 32830,
    ID_MAP_PLAGUE = 32831,
    ID_MAP_GIVE = 32832,
    ID_MAP_RESURRECTION = 32833,
    ID_MAP_CHARM = 32834,
    ID_MAP_ORATORY = 32835,
    ID_MAP_CLAIRVOYANCE = 32836,
    ID_MAP_PHANTASMAL_ARMIES = 32837,
    ID_MAP_KILL_ENEMY = 32838,
    ID_MAP_HIRE = 32839,
    ID_MAP_FIRE = 32840,
    ID_MAP_LEAVE_ARMIES = 32841,
    ID_MAP_PICK_UP_ARMIES = 32842,
    ID_MAP_USE_MAGIC_ITEM = 32843,
    ID_MAP_DEFEND = 32844,
    ID_MAP_ENCOUNTER = 32845,
    ID_MAP_SEARCH = 32846,
    ID_MAP_HIDE_FEATURE = 32847,
    ID_MAP_SPECIAL_PLAN = 32848,
    ID_MAP_DISBAND_ARMIES = 32849,
    ID_MAP_OTHER = 32850,
    ID_MAP_MOVE_TO = 32851,
};

inline constexpr const char* kMoveToCaption = "Move To";

enum class MapCommandKind { Direct, Dialog };

struct MapCommand {
    int id;
    const char* menuText;
    const char* statusText;  // empty for the commands that have none
    MapCommandKind kind;
};

// Every map command, by id; null for an id that is not one.
const MapCommand* findMapCommand(int id);

// One entry of a context menu: a command, a submenu (its text and entries) or a separator.
struct MapMenuEntry {
    int command = 0;               // 0 for a submenu or a separator
    const char* submenu = nullptr;  // the submenu's text
    std::vector<MapMenuEntry> entries;
    bool separator() const { return command == 0 && !submenu; }
};

// The menus of the drop's context menu resource, positions 0..4 ("Pop", "Character",
// "Same Province", "Cast Spell", "Feature").
inline constexpr int kMapMenuCount = 5;
std::string_view mapMenuName(int position);
const std::vector<MapMenuEntry>& mapMenuEntries(int position);

// What carrying a command out came to.
struct MapCommandResult {
    enum Outcome {
        Refused,     // nothing selected, an unknown id, or a phase the plan cannot act in
        Stored,      // the order was stored and the usual follow-up has run
        OpenDialog,  // the Enter Moves dialog is to open on `phase` with `preset`
    };
    Outcome outcome = Refused;
    int character = kNoCharacter;
    PhasePlan* plan = nullptr;
    int phase = 0;  // -1: the special encounter plan
    std::optional<OrderPreset> preset;
};

// Carries out map command `id` on the selection of `state` (character, plan, phase, target
// province and id).  A direct command stores its order and then marks the document modified,
// rebuilds the orders summary, tells the views (Hint::Orders | Hint::Route) and runs the short move check; a direct
// command on a phase outside the plan's phases beeps and changes nothing.  A dialog command
// changes nothing and says which phase to open with which preset.
MapCommandResult runMapCommand(GameDocument& doc, MapViewState& state, int id);

// Move To: the phases from `phase` on get Move orders along the character's route to `to` by the
// move rules (core/orders/MoveRoute), as many as the check accepts this turn, as one undoable step
// (Hint::Orders | Hint::Route).  No route, or no step the check accepts, is said in a message and
// changes nothing; a phase outside the plan beeps.
MapCommandResult moveCharacterTo(GameDocument& doc, int c, PhasePlan& plan, int phase, MapPoint to);

// The drop on the home province's info line: the dialog with a Recruit led by the character
// itself.
MapCommandResult recruitRequest(GameDocument& doc, MapViewState& state);

}  // namespace marl
