// The orders part of the JSON dump: every character's plan as the model holds it.
#include "cli/DumpJson.h"

namespace marl::cli {

using nlohmann::json;

namespace {

// The "text" key is added only when the entry has text, so a reader of the JSON must test for it;
// "value" and "param" are present even when zero.
json listEntries(const std::vector<ListEntry>& list)
{
    json out = json::array();
    for (const ListEntry& e : list) {
        json entry = {{"value", e.value}, {"param", e.param}};
        if (!e.text.empty())
            entry["text"] = gameText(e.text);
        out.push_back(std::move(entry));
    }
    return out;
}

// Calls dumpPhasePlan for a nested plan, which calls back here for that plan's orders. The
// recursion ends at orders without a nested plan, and those get no "nestedPlan" key.
json order(const Order& o)
{
    json out = {
        {"action", o.action},
        {"target", o.target},
        {"param2", o.param2},
        {"listKind", o.listKind},
        {"list", listEntries(o.list)},
        {"extra", o.extra},
    };
    if (o.nestedPlan)
        out["nestedPlan"] = dumpPhasePlan(*o.nestedPlan);
    return out;
}

}  // namespace

json dumpPhasePlan(const PhasePlan& plan)
{
    json orders = json::array();
    for (const Order& o : plan.orders)
        orders.push_back(order(o));
    return {
        {"firstPhase", plan.firstPhase},
        {"lastPhase", plan.lastPhase},
        {"orders", std::move(orders)},
        {"specialPlan", listEntries(plan.specialPlan)},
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
