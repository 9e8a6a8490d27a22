// The orders part of the JSON dump: every character's plan as the model holds it, but with
// phases counted from 1 (as the player sees them) and the codes' names beside the numbers.
#include "cli/DumpJson.h"

#include "core/model/Vocabulary.h"

namespace marl::cli {

using nlohmann::json;

namespace {

json nameOrNull(std::string_view name) { return name.empty() ? json(nullptr) : json(std::string(name)); }

json listKindName(int kind)
{
    switch (kind) {
    case LIST_NONE: return "none";
    case LIST_ARMY_NUMBERS: return "armyNumbers";
    case LIST_ARMY_TYPES: return "armyTypes";
    case LIST_ENCOUNTER: return "encounter";
    case LIST_EXTRA_BYTE: return "extraByte";
    default: return nullptr;
    }
}

// The steps of an encounter plan also carry their choice's abbreviation and name, the entries of
// an army-type list their type's name.
json listEntries(const std::vector<ListEntry>& list, int kind)
{
    json out = json::array();
    for (const ListEntry& e : list) {
        json entry = {{"value", e.value}, {"param", e.param}};
        if (kind == LIST_ENCOUNTER) {
            entry["code"] = nameOrNull(encounterAbbreviation(e.value));
            entry["name"] = nameOrNull(encounterName(e.value));
        } else if (kind == LIST_ARMY_TYPES) {
            entry["name"] = nameOrNull(armyTypeShort(e.value));
        }
        if (!e.text.empty())
            entry["text"] = gameText(e.text);
        out.push_back(std::move(entry));
    }
    return out;
}

json order(const Order& o)
{
    json out = {
        {"action", o.action},
        {"actionCode", nameOrNull(actionAbbreviation(o.action))},
        {"actionName", nameOrNull(actionEntryName(o.action))},
        {"target", o.target},
        {"param2", o.param2},
        {"listKind", o.listKind},
        {"listKindName", listKindName(o.listKind)},
        {"list", listEntries(o.list, o.listKind)},
        {"extra", o.extra},
    };
    if (o.nestedPlan)
        out["nestedPlan"] = dumpPhasePlan(*o.nestedPlan);
    return out;
}

// Phases are counted from 1 as the player sees them; an uninitialised plan has none.
json phase(int stored) { return stored < 0 ? json(nullptr) : json(stored + 1); }

}  // namespace

json dumpPhasePlan(const PhasePlan& plan)
{
    json orders = json::array();
    for (const Order& o : plan.orders)
        orders.push_back(order(o));
    return {
        {"firstPhase", phase(plan.firstPhase)},
        {"lastPhase", phase(plan.lastPhase)},
        {"orders", std::move(orders)},
        {"specialPlan", listEntries(plan.specialPlan, LIST_ENCOUNTER)},
        {"startX", plan.startX},
        {"startY", plan.startY},
    };
}

void dumpOrders(const GameDocument& doc, json& out)
{
    // `out` must be null or an object, since a string key on any other JSON type throws. The
    // reference lets the array be filled in place, and an empty table still gives an empty array.
    json& plans = out["orderTable"] = json::array();
    for (const PhasePlan& plan : doc.orderTable)
        plans.push_back(dumpPhasePlan(plan));
    json& messages = out["kingdomMessages"] = json::array();
    for (const std::string& m : doc.kingdomMessages)
        messages.push_back(gameText(m));
}

}  // namespace marl::cli
