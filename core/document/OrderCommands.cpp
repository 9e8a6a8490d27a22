/*
 * Turns a choice from one of the map's context menus into an order for the selected character, or
 * into a request to open a dialog. The drop leaves its selection in MapViewState; selection()
 * checks it, and runMapCommand() looks the id up in the command table and picks a path by its
 * kind. Direct commands build an Order from the drop's province or target id, store it in the
 * plan, announce the change and run the move check, in that order. Dialog commands store no order
 * and return a phase and an optional preset. Move To has its own path, since it can fill several
 * phases at once.
 */
#include "core/document/OrderCommands.h"

#include <memory>
#include <string>

#include "core/document/MapInteraction.h"
#include "core/model/GameDocument.h"
#include "core/model/PhasePlan.h"
#include "core/model/PlanOperations.h"
#include "core/orders/MoveAnalysis.h"
#include "core/orders/MoveRoute.h"
#include "core/orders/RefreshTexts.h"
#include "core/support/Format.h"
#include "core/support/UserInterface.h"

namespace marl {

namespace {

using K = MapCommandKind;

// One row per command. The kind picks the branch in runMapCommand, so a Direct row also needs a
// result from directOrder, or the command ends as Refused; Move To is the exception, handled
// before the kind is looked at. The rows 32809 to 32823 are the range ID_MAP_PRACTICE_FIRST to
// ID_MAP_PRACTICE_LAST, and the practice code works on that range by arithmetic, so these ids must
// stay consecutive and in this order.
const std::vector<MapCommand> kCommands = {
    {ID_MAP_MOVE, "&Move", "Move to province", K::Direct},
    {ID_MAP_MOVE_TO, "Move T&o...", "Fill the remaining phases with moves along the shortest route", K::Direct},
    {ID_MAP_EXPLORE, "&Explore", "Explore current province", K::Direct},
    {ID_MAP_SPY, "&Spy", "Spy on current province", K::Direct},
    {ID_MAP_DEFEND, "&Defend", "", K::Direct},
    {ID_MAP_TRAIL, "&Trail", "Trail Character", K::Direct},
    {32809, "Tactics", "", K::Direct},
    {32810, "March", "", K::Direct},
    {32811, "Naval", "", K::Direct},
    {32812, "Archery", "", K::Direct},
    {32813, "Melee", "", K::Direct},
    {32814, "White", "", K::Direct},
    {32815, "Necromacy", "", K::Direct},
    {32816, "Elemental", "", K::Direct},
    {32817, "Psychic", "", K::Direct},
    {32818, "Illusions", "", K::Direct},
    {32819, "Druid", "", K::Direct},
    {32820, "Thief", "", K::Direct},
    {32821, "Exploration", "", K::Direct},
    {32822, "Spy", "", K::Direct},
    {32823, "Sage", "", K::Direct},
    {ID_MAP_BLESS, "&Bless", "", K::Direct},
    {ID_MAP_PART_SEA, "&Part Sea", "", K::Direct},
    {ID_MAP_FLOOD, "&Flood", "", K::Direct},
    {ID_MAP_TORNADO, "&Tornado", "", K::Direct},
    {ID_MAP_EARTHQUAKE, "&Earthquake", "", K::Direct},
    {ID_MAP_SKELETAL_ARMY, "&Skeletal Army", "", K::Direct},
    {ID_MAP_PLAGUE, "&Plague", "", K::Direct},
    {ID_MAP_ILLUSORY_TERRAIN, "&Illusory Terrain", "", K::Dialog},
    {ID_MAP_RESURRECTION, "&Resurrection", "", K::Direct},
    {ID_MAP_CHARM, "&Charm", "", K::Direct},
    {ID_MAP_CLAIRVOYANCE, "&Clairvoyance", "", K::Direct},
    {ID_MAP_KILL_ENEMY, "&Kill Enemy", "", K::Direct},
    {ID_MAP_ORATORY, "&Oratory", "", K::Direct},
    {ID_MAP_PHANTASMAL_ARMIES, "&Phantasmal Armies", "", K::Direct},
    {ID_MAP_HIDE_FEATURE, "&Hide Feature", "", K::Direct},
    {ID_MAP_SEARCH, "&Search...", "", K::Dialog},
    {ID_MAP_ENCOUNTER, "&Encounter...", "", K::Dialog},
    {ID_MAP_PURSUE, "&Pursue...", "Pursue Character", K::Dialog},
    {ID_MAP_GIVE, "&Give...", "", K::Dialog},
    {ID_MAP_HIRE, "&Hire...", "", K::Dialog},
    {ID_MAP_FIRE, "&Fire", "", K::Dialog},
    {ID_MAP_LEAVE_ARMIES, "&Leave Armies...", "", K::Dialog},
    {ID_MAP_PICK_UP_ARMIES, "&Pick Up Armies...", "", K::Dialog},
    {ID_MAP_DISBAND_ARMIES, "D&isband Armies...", "", K::Dialog},
    {ID_MAP_USE_MAGIC_ITEM, "&Use Magic Item...", "", K::Dialog},
    {ID_MAP_OTHER, "Other...", "", K::Dialog},
    {ID_MAP_SPECIAL_PLAN, "&Special Encounter Plan...", "", K::Dialog},
};

// Holds the id alone; texts and kind stay in kCommands, so an id placed in a menu needs a row
// there or runMapCommand refuses it.
MapMenuEntry cmd(int id) { return MapMenuEntry{id, nullptr, {}}; }
// The default entry, with command 0 and a null submenu, is exactly what separator() tests for.
MapMenuEntry sep() { return MapMenuEntry{}; }
// The text must not be null: with command 0 as well, the entry would count as a separator and its
// children would be overlooked.
MapMenuEntry sub(const char* text, std::vector<MapMenuEntry> entries) { return MapMenuEntry{0, text, std::move(entries)}; }

// Built from the id range rather than listed, with both ends included: 32809 to 32823 gives
// fifteen entries.
std::vector<MapMenuEntry> practiceMenu()
{
    std::vector<MapMenuEntry> entries;
    for (int id = ID_MAP_PRACTICE_FIRST; id <= ID_MAP_PRACTICE_LAST; ++id)
        entries.push_back(cmd(id));
    return entries;
}

// The province spells lead, the spells on a character follow after a separator.
const std::vector<std::vector<MapMenuEntry>> kMenus = {
    // Pop: the leader dropped back on itself.
    {sub("&Practice", practiceMenu()),
     sub("&Cast Spell",
         {cmd(ID_MAP_BLESS), cmd(ID_MAP_PART_SEA), cmd(ID_MAP_ILLUSORY_TERRAIN), cmd(ID_MAP_FLOOD), cmd(ID_MAP_TORNADO),
          cmd(ID_MAP_EARTHQUAKE), cmd(ID_MAP_SKELETAL_ARMY), cmd(ID_MAP_PLAGUE), sep(), cmd(ID_MAP_ORATORY),
          cmd(ID_MAP_PHANTASMAL_ARMIES)}),
     sep(), cmd(ID_MAP_DEFEND), cmd(ID_MAP_MOVE), cmd(ID_MAP_SPY), cmd(ID_MAP_EXPLORE), sep(),
     cmd(ID_MAP_LEAVE_ARMIES), cmd(ID_MAP_PICK_UP_ARMIES), cmd(ID_MAP_DISBAND_ARMIES), cmd(ID_MAP_USE_MAGIC_ITEM), sep(),
     cmd(ID_MAP_SPECIAL_PLAN), cmd(ID_MAP_OTHER)},
    // Character: dropped on another character.
    {sub("&Cast Spell",
         {cmd(ID_MAP_RESURRECTION), cmd(ID_MAP_CHARM), cmd(ID_MAP_ORATORY), cmd(ID_MAP_CLAIRVOYANCE),
          cmd(ID_MAP_PHANTASMAL_ARMIES), cmd(ID_MAP_KILL_ENEMY)}),
     sep(), cmd(ID_MAP_MOVE), cmd(ID_MAP_MOVE_TO), cmd(ID_MAP_TRAIL), cmd(ID_MAP_PURSUE), cmd(ID_MAP_ENCOUNTER), sep(), cmd(ID_MAP_GIVE),
     cmd(ID_MAP_LEAVE_ARMIES), sep(), cmd(ID_MAP_HIRE), cmd(ID_MAP_FIRE)},
    // Same Province: the home province's header or top corner.
    {sub("&Cast Spell",
         {cmd(ID_MAP_BLESS), cmd(ID_MAP_PART_SEA), cmd(ID_MAP_ILLUSORY_TERRAIN), cmd(ID_MAP_FLOOD), cmd(ID_MAP_TORNADO),
          cmd(ID_MAP_EARTHQUAKE), cmd(ID_MAP_SKELETAL_ARMY), cmd(ID_MAP_PLAGUE)}),
     sep(), cmd(ID_MAP_MOVE), cmd(ID_MAP_SPY), cmd(ID_MAP_EXPLORE), cmd(ID_MAP_DEFEND)},
    // Cast Spell: another province's top corner.
    {cmd(ID_MAP_MOVE), cmd(ID_MAP_MOVE_TO), cmd(ID_MAP_DEFEND), sep(), cmd(ID_MAP_BLESS), cmd(ID_MAP_PART_SEA), cmd(ID_MAP_ILLUSORY_TERRAIN),
     cmd(ID_MAP_FLOOD), cmd(ID_MAP_TORNADO), cmd(ID_MAP_EARTHQUAKE), cmd(ID_MAP_PLAGUE)},
    // Feature: a feature in the home province.
    {cmd(ID_MAP_SEARCH), cmd(ID_MAP_HIDE_FEATURE)},
};

// Runs parallel to kMenus: both are indexed by the same position, so a menu added, removed or
// moved there needs the same change here and in kMapMenuCount. The bounds checks below use only
// that count, not the size of kMenus.
constexpr const char* kMenuNames[kMapMenuCount] = {"Pop", "Character", "Same Province", "Cast Spell", "Feature"};

// The number of the character or feature dropped on.  A drop on a route step carries the step's
// phase above the low byte, (phase << 8) | character; the commands want the character alone, so
// the id is reduced to its low byte.  Every other token carries its plain number there already.
int16_t droppedOn(const MapViewState& state) { return static_cast<int16_t>(state.targetId & 0xFF); }

// Packs column and row into the single province number an order stores. With a radix of 100,
// column 12 and row 5 give 12 * 100 + 5 = 1205. The radix comes from the document, so the same hex
// can have different numbers in different documents.
int16_t dropProvince(const GameDocument& doc, const MapViewState& state)
{
    int radix = doc.orderRadix();
    return static_cast<int16_t>(state.targetColumn * radix + state.targetRow);
}

// Gives the spell for commands whose target is the drop's province, and -1 for the rest, which
// directOrder takes as "not mine". Illusory Terrain is absent because it is a dialog command and
// gets its spell from presetOf.
int provinceSpellOf(int id)
{
    switch (id) {
    case ID_MAP_BLESS: return SPELL_BLESS;
    case ID_MAP_PART_SEA: return SPELL_PART_SEA;
    case ID_MAP_FLOOD: return 8;
    case ID_MAP_TORNADO: return 9;
    case ID_MAP_EARTHQUAKE: return 10;
    case ID_MAP_SKELETAL_ARMY: return SPELL_SKELETAL_ARMY;
    case ID_MAP_PLAGUE: return 6;
    default: return -1;
    }
}

// The counterpart for spells aimed at the dropped-on id instead of the province. Hide Feature
// belongs here because its target is a feature number, which droppedOn also delivers. Charm and
// Resurrection are absent: directOrder deals with them earlier, as they may need a nested plan.
int characterSpellOf(int id)
{
    switch (id) {
    case ID_MAP_CLAIRVOYANCE: return SPELL_CLAIRVOYANCE;
    case ID_MAP_KILL_ENEMY: return SPELL_KILL_ENEMY;
    case ID_MAP_ORATORY: return 13;
    case ID_MAP_PHANTASMAL_ARMIES: return 17;
    case ID_MAP_HIDE_FEATURE: return SPELL_HIDE_FEATURE;
    default: return -1;
    }
}

// Prefills the dialog for a Dialog command. The place of the dropped-on number depends on the
// action: Search, Encounter, Pursue, Hire and Fire take it as the second value, while Give, Leave
// and Disband take it as the third and leave the second 0. The special plan and Other have no
// case, so their dialog opens without a preset.
std::optional<OrderPreset> presetOf(const GameDocument& doc, const MapViewState& state, int id)
{
    int16_t on = droppedOn(state);
    switch (id) {
    case ID_MAP_ILLUSORY_TERRAIN: return OrderPreset{ACTION_CAST, SPELL_ILLUSORY_TERRAIN, dropProvince(doc, state)};
    case ID_MAP_SEARCH: return OrderPreset{ACTION_SEARCH, on, 0};
    case ID_MAP_ENCOUNTER: return OrderPreset{ACTION_ENCOUNTER, on, 0};
    case ID_MAP_PURSUE: return OrderPreset{ACTION_PURSUE, on, 0};
    case ID_MAP_GIVE: return OrderPreset{ACTION_GIVE, 0, on};
    case ID_MAP_HIRE: return OrderPreset{ACTION_HIRE, on, 2};
    case ID_MAP_FIRE: return OrderPreset{ACTION_FIRE, on, 0};
    case ID_MAP_LEAVE_ARMIES: return OrderPreset{ACTION_LEAVE, 0, on};
    case ID_MAP_PICK_UP_ARMIES: return OrderPreset{ACTION_PICK_UP, 0, 0};
    case ID_MAP_DISBAND_ARMIES: return OrderPreset{ACTION_DISBAND, 0, on};
    case ID_MAP_USE_MAGIC_ITEM: return OrderPreset{ACTION_USE, 0, 0};
    default: return std::nullopt;
    }
}

// The order a direct command stores; none for an id that is not a direct command.
std::optional<Order> directOrder(const GameDocument& doc, const MapViewState& state, const PhasePlan& plan, int c, int id)
{
    Order order;
    // Every order starts without a list; only Charm and Resurrection change this, and only
    // together with a nested plan.
    order.listKind = LIST_NONE;
    int16_t province = dropProvince(doc, state);
    int16_t on = droppedOn(state);
    // Writes into the order captured by reference. For a cast, target holds the spell number and
    // param2 holds the province or character it is aimed at, unlike the other actions here, which
    // put their object in target.
    auto cast = [&](int spell, int16_t target) {
        order.action = ACTION_CAST;
        order.target = static_cast<int16_t>(spell);
        order.param2 = target;
    };
    switch (id) {
    case ID_MAP_MOVE: order.action = ACTION_MOVE; order.target = province; return order;
    case ID_MAP_EXPLORE: order.action = ACTION_EXPLORE; order.target = province; return order;
    case ID_MAP_SPY: order.action = ACTION_SPY; order.target = province; return order;
    case ID_MAP_DEFEND: order.action = ACTION_DEFEND; order.target = province; return order;
    // Trail (and Practice below) replace the whole order: a list or hired hero's plan left from
    // the order before would stay in the summary and in the move check under the new one.
    case ID_MAP_TRAIL: order.action = ACTION_TRAIL; order.target = on; return order;
    case ID_MAP_RESURRECTION:
    case ID_MAP_CHARM: {
        cast(id == ID_MAP_CHARM ? SPELL_CHARM : SPELL_RESURRECTION, on);
        int phase = state.currentPhase;
        // A nested plan is attached only while at least one phase follows the cast. In the last
        // phase, index kPhaseCount - 1, the order is stored as a plain cast with LIST_NONE.
        if (phase < kPhaseCount - 1) {
            // The list kind that goes with a nested plan, as the moves reader gives it.
            order.listKind = LIST_ARMY_TYPES;
            // The character brought under command starts where the spell was dropped.
            auto nested = std::make_unique<PhasePlan>(freshNestedPlan(doc, plan, c, phase));
            nested->startX = state.targetColumn;
            nested->startY = state.targetRow;
            // The order owns the nested plan from here on, which makes it move-only; the caller
            // has to hand it on with std::move.
            order.nestedPlan = std::move(nested);
        }
        return order;
    }
    default:
        break;
    }
    if (id >= ID_MAP_PRACTICE_FIRST && id <= ID_MAP_PRACTICE_LAST) {
        order.action = ACTION_PRACTICE;
        // Stores the ability as a zero-based offset into the range: Archery, 32812, becomes 32812
        // - 32809 = 3.
        order.target = static_cast<int16_t>(id - ID_MAP_PRACTICE_FIRST);
        return order;
    }
    if (int spell = provinceSpellOf(id); spell >= 0) {
        cast(spell, province);
        return order;
    }
    if (int spell = characterSpellOf(id); spell >= 0) {
        cast(spell, on);
        return order;
    }
    // Reached by ids with no direct order, such as the dialog commands; the caller then leaves the
    // plan as it was.
    return std::nullopt;
}

// What the undo step of a command is called: the menu text without its accelerator, the abilities
// of the practice submenu after "Practice".
std::string commandStepAction(const MapCommand& command)
{
    std::string text;
    // Drops every '&' and '.', wherever it stands: "&Part Sea" becomes "Part Sea". An ability such
    // as "Archery" has neither and becomes "Practice Archery" below.
    for (const char* p = command.menuText; *p; ++p)
        if (*p != '&' && *p != '.')
            text += *p;
    if (command.id >= ID_MAP_PRACTICE_FIRST && command.id <= ID_MAP_PRACTICE_LAST)
        text = "Practice " + text;
    return text;
}

// The plan pointer is borrowed, not owned. It is set whenever selection() returns a value, so
// callers dereference it without a test.
struct Selection {
    int c = kNoCharacter;
    PhasePlan* plan = nullptr;
};

// The selected character and its plan, made usable.  A plan that is no longer the document's
// (a nested plan replaced since) gives way to the character's own.
std::optional<Selection> selection(GameDocument& doc, MapViewState& state)
{
    int c = state.currentCharacter;
    if (!doc.validCharacter(c))
        return std::nullopt;
    // This test has to come before the plan is dereferenced, because the stored pointer may be out
    // of date. The replacement is written back to the view state, so later commands start from the
    // same plan.
    if (!isPlanOf(doc, state.currentPlan, c))
        state.currentPlan = documentPlan(doc, c);
    ensurePlan(doc, *state.currentPlan, c);
    return Selection{c, state.currentPlan};
}

}  // namespace


const MapCommand* findMapCommand(int id)
{
    // Returns a pointer into the constant table, which stays valid while the program runs. If an
    // id stood in two rows, the first would win.
    for (const MapCommand& command : kCommands)
        if (command.id == id)
            return &command;
    return nullptr;
}

std::string_view mapMenuName(int position)
{
    return position >= 0 && position < kMapMenuCount ? kMenuNames[position] : std::string_view();
}

const std::vector<MapMenuEntry>& mapMenuEntries(int position)
{
    // Static, so that the reference returned for a position out of range outlives the call.
    static const std::vector<MapMenuEntry> none;
    return position >= 0 && position < kMapMenuCount ? kMenus[static_cast<size_t>(position)] : none;
}

MapCommandResult runMapCommand(GameDocument& doc, MapViewState& state, int id)
{
    MapCommandResult result;
    const MapCommand* command = findMapCommand(id);
    // Runs before the id is judged, so even an unknown command may refresh the view's current
    // plan. When either lookup fails, the result keeps its defaults: Refused, no character and a
    // null plan.
    std::optional<Selection> selected = selection(doc, state);
    if (!command || !selected)
        return result;
    result.character = selected->c;
    result.plan = selected->plan;
    PhasePlan& plan = *selected->plan;

    // Must come before the kind test and directOrder: the table lists Move To as Direct, but it
    // has no single order to build. It makes its own phase check.
    if (id == ID_MAP_MOVE_TO)
        return moveCharacterTo(doc, selected->c, plan, state.currentPhase, {state.targetColumn, state.targetRow});

    if (command->kind == MapCommandKind::Dialog) {
        result.outcome = MapCommandResult::OpenDialog;
        // The special encounter plan is not tied to a phase, so -1 stands in for the current one.
        result.phase = id == ID_MAP_SPECIAL_PLAN ? -1 : state.currentPhase;
        result.preset = presetOf(doc, state, id);
        return result;
    }

    // The phase has to lie within the fixed phase count and also within the plan's own first and
    // last phase. A refusal here still reports the character and plan, while the phase stays at 0.
    int phase = state.currentPhase;
    // An order in a phase the character cannot act in would be neither shown nor saved.
    if (phase < 0 || phase >= kPhaseCount || phase < plan.firstPhase || phase > plan.lastPhase) {
        doc.ui().beep();
        return result;
    }
    // The order is complete before the plan is touched, so an id without one leaves the plan
    // unchanged.
    std::optional<Order> order = directOrder(doc, state, plan, selected->c, id);
    if (!order)
        return result;
    setOrder(doc, plan, selected->c, phase, std::move(*order));
    result.outcome = MapCommandResult::Stored;
    result.phase = phase;
    // Comes after setOrder so that the rebuilt summary and the views see the new order. The move
    // check follows last, on the finished plan.
    ordersChanged(doc, Hint::Orders | Hint::Route, orderStepName(doc, commandStepAction(*command), selected->c));
    checkPlanAfterEntry(doc, selected->c, plan);
    return result;
}

// Repeats the checks of runMapCommand because it can also be called directly with any character
// and phase. The outcome starts as Refused, so each early return reports a refusal without setting
// it.
MapCommandResult moveCharacterTo(GameDocument& doc, int c, PhasePlan& plan, int phase, MapPoint to)
{
    MapCommandResult result;
    result.character = c;
    result.plan = &plan;
    result.phase = phase;
    if (!doc.validCharacter(c))
        return result;
    // Comes before the phase check, which reads the plan's first and last phase.
    ensurePlan(doc, plan, c);
    if (phase < 0 || phase >= kPhaseCount || phase < plan.firstPhase || phase > plan.lastPhase) {
        doc.ui().beep();
        return result;
    }
    CharacterRoute route = characterRoute(doc, c, plan, phase, to);
    if (!route.found) {
        doc.ui().messageBox(route.refusal, kMoveToCaption, MessageIcon::Exclamation, MessageButtons::Ok);
        return result;
    }
    // A route can exist and still have no step accepted for this turn; that is a different case
    // from no route, so it gets its own message. Phases count from 0 inside and from 1 for the
    // player, so index 0 is shown as phase 1.
    if (route.phasesThisTurn == 0) {
        doc.ui().messageBox(format("%s cannot take the first step towards %s in phase %d: the move check refuses it.",
                                   doc.character(c).name.c_str(), provinceId(to.x, to.y).c_str(), phase + 1),
                            kMoveToCaption, MessageIcon::Exclamation, MessageButtons::Ok);
        return result;
    }
    // The first change to the orders, made only after both route tests have passed.
    fillRouteMoves(doc, c, plan, phase, route);
    result.outcome = MapCommandResult::Stored;
    // Called once after all phases are filled, so the whole move is undone as one step rather than
    // phase by phase.
    ordersChanged(doc, Hint::Orders | Hint::Route, orderStepName(doc, "Move To", c));
    checkPlanAfterEntry(doc, c, plan);
    return result;
}

// Produces the same kind of result as a dialog command, but without a menu id or a table lookup.
// Nothing is stored; the caller opens the dialog from the result.
MapCommandResult recruitRequest(GameDocument& doc, MapViewState& state)
{
    MapCommandResult result;
    std::optional<Selection> selected = selection(doc, state);
    if (!selected)
        return result;
    result.outcome = MapCommandResult::OpenDialog;
    result.character = selected->c;
    result.plan = selected->plan;
    result.phase = state.currentPhase;
    // The selected character's own number goes where Hire puts the dropped-on character, so the
    // drop's target id plays no part here.
    result.preset = OrderPreset{ACTION_RECRUIT, static_cast<int16_t>(selected->c), 0};
    return result;
}

}  // namespace marl
