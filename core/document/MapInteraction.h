#pragma once
// What the mouse and keyboard do on the map, without the window: which item of a cell a point
// hits, picking up a leader or a route step with the right button, what a drop there means, the
// route of the selected character and the status-bar line of a character's orders.  The view
// forwards its events here and only shows the results (repaints, cursors, menus).
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/map/HexGeometry.h"
#include "core/map/MapViewState.h"

namespace marl {

class GameDocument;
struct PhasePlan;

// What a point of a cell shows.
enum HitKind {
    HIT_NONE = 0,
    HIT_HEADER = 1,   // id, name and owner lines, or empty space
    HIT_LEADER = 2,   // own leader token "L"
    HIT_HERO = 3,     // foreign hero token "H" or "h"
    HIT_FEATURE = 4,  // feature token "F" or "f"
    HIT_INFO = 5,     // the province info line (race and army types) or below it
    HIT_ROUTE = 6,    // a "<n>" route marker or the "<<< L.._After_.. >>>" label
    HIT_CORNER = 7,   // the top 10 units of the cell
};

struct MapHit {
    int kind = HIT_NONE;
    int x = -1;
    int y = -1;
    // A character or feature number; for a route step (phase << 8) | character.
    int id = 0;
    explicit operator bool() const { return kind != HIT_NONE; }
};

// The width of a text in the map's small font.  The platform measures it.
using SmallTextWidth = std::function<int(std::string_view)>;

struct TokenHit {
    int kind = HIT_HEADER;
    int id = 0;
};

// The item of one contents line under a point dx units right of the cell's centre (negative to
// the left); the line is drawn centred there.
TokenHit tokenAt(const MapViewState& state, std::string_view line, int dx, const SmallTextWidth& width);

// The item under the logical point (px, py) of the screen map.  The line heights are the view's
// metrics (14 and 10 on screen), the small font's widths come from `width`.
MapHit hitItem(const GameDocument& doc, const MapViewState& state, int px, int py, const SmallTextWidth& width);

// ---- selecting and dragging ---------------------------------------------------------------------

// The document's plan of character c, or none for a number outside the table.
PhasePlan* documentPlan(GameDocument& doc, int c);

// A left click: an own leader's token selects that leader and its plan.  Returns whether the
// selection changed (the route must then be rebuilt).
bool selectLeader(GameDocument& doc, MapViewState& state, const MapHit& hit);

// Escape: no character is selected any more (the selected province stays marked).
void clearSelection(MapViewState& state);

// A right button press: picks up an own leader's token, or a step of the shown route whose
// phase lies in the plan's phases.  Returns whether a drag started.
bool beginDrag(GameDocument& doc, MapViewState& state, const MapHit& hit);

// The cursor resource numbers and what a drop does.
enum DropAction {
    DROP_NONE = 0,
    DROP_POP_MENU = 135,
    DROP_SAME_PROVINCE_MENU = 136,
    DROP_FEATURE_MENU = 137,
    DROP_CHARACTER_MENU = 138,
    DROP_MOVE = 139,
    DROP_CAST_SPELL_MENU = 140,
    DROP_RECRUIT = 931,
};
inline constexpr int kDropActions[] = {DROP_POP_MENU,  DROP_SAME_PROVINCE_MENU, DROP_FEATURE_MENU,
                                       DROP_CHARACTER_MENU, DROP_MOVE,          DROP_CAST_SPELL_MENU,
                                       DROP_RECRUIT};

// What dropping the dragged item on `hit` would do.
DropAction dropAction(const MapViewState& state, const MapHit& hit);

// The context menus, by their position in the menu resource.
enum MapMenu { MENU_POP = 0, MENU_CHARACTER = 1, MENU_SAME_PROVINCE = 2, MENU_CAST_SPELL = 3, MENU_FEATURE = 4 };
// The menu a drop action opens, if it opens one.
std::optional<MapMenu> menuOfDrop(DropAction action);

// The button is released: the drag ends, and when the point hits a cell the command context is
// set from it (character, plan, phase, target province and id).  Returns what to do next; none
// when no drag was in progress or nothing was hit.
DropAction finishDrag(const GameDocument& doc, MapViewState& state, const MapHit& hit);

// Ends a drag without dropping (the view lost the mouse).
void cancelDrag(MapViewState& state);

// A right click on `hit` with an own character selected: what dropping that character there
// would do, with the command context set as the drop sets it (the character picked up from its
// own province).  With `hit` on the character's own province and token (the Menu key) that is
// the character's own menu.  None without an own character selected or when nothing is hit.
DropAction dropSelectedCharacter(GameDocument& doc, MapViewState& state, const MapHit& hit);
// The hit of the selected character's own token in its province, for the Menu key.
MapHit selectedCharacterHit(const GameDocument& doc, const MapViewState& state);

// ---- the route ----------------------------------------------------------------------------------

// Recomputes the route of the selected character through its phases into the view state and
// puts its orders into the status bar.  Returns the cells to repaint: those of the old route, the
// character's cell and those of the new route.
std::vector<MapPoint> rebuildRoute(GameDocument& doc, MapViewState& state);

// The status-bar line of character c's orders: "NAME(c): " and the phases joined by " // ".
// None for numbers above 253 or without a plan.
std::optional<std::string> ordersStatusText(const GameDocument& doc, int c, const PhasePlan* plan);

// What the status bar shows while the pointer rests on `hit` with no button held: the orders of
// the leader under it, or of the selected character over its route.
std::optional<std::string> hoverStatusText(const GameDocument& doc, const MapViewState& state, const MapHit& hit);

// True when `plan` is character c's plan: its own in the order table, or a plan nested in an
// order that hires, resurrects or charms c.  A view's selection may outlive a nested plan that a
// later order replaced, and a new plan may since have taken its address.
bool isPlanOf(const GameDocument& doc, const PhasePlan* plan, int c);

}  // namespace marl
