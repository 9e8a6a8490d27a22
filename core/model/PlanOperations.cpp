/*
 * Reads and edits the per-phase orders of characters, where an order may own a further plan for
 * another character. Edits go through setOrder, which decides from the order's kind and phase
 * whether a nested plan is dropped, kept or built; building one asks locationAtPhase where the
 * acting character stands by then. Repeating an order takes the same path. Start positions held in
 * nested plans are copies, so recomputeStartPositions walks from the outer plans inwards to renew
 * them.
 */
#include "core/model/PlanOperations.h"

#include <algorithm>

#include "core/model/GameDocument.h"

namespace marl {

int itemSpell(const GameDocument& doc, int item)
{
    if (item < 1 || item > 250)
        return SPELL_NONE;
    return spellOfItemKind(doc.item(item).kind);
}

int orderSpell(const GameDocument& doc, const Order& order)
{
    if (order.action == ACTION_CAST)
        return order.target;
    if (order.action == ACTION_USE)
        return itemSpell(doc, order.target);
    return SPELL_NONE;
}

bool orderTakesNestedPlan(const GameDocument& doc, const Order& order, int phase)
{
    if (phase < 0 || phase > 3)
        return false;
    if (order.action == ACTION_HIRE)
        return true;
    if (order.action == ACTION_CAST || order.action == ACTION_USE)
        return spellHasNestedPlan(orderSpell(doc, order));
    return false;
}

// Two turns share one result: turns 1 and 2 give 0, turns 7 and 8 give 3. Turn 9 would give 4, the
// ordinary last phase, so ensurePlan needs this rule only up to turn 8.
int newCharacterLastPhase(int turn) { return (turn + 1) / 2 - 1; }

void ensurePlan(const GameDocument& doc, PhasePlan& plan, int c)
{
    // A plan already in use keeps its orders and its phase range.
    if (plan.initialised())
        return;
    for (Order& o : plan.orders)
        o = emptyOrder();
    plan.firstPhase = 0;
    plan.lastPhase = 4;
    if (c == doc.characterCount && doc.turn <= 8)
        plan.lastPhase = static_cast<int8_t>(newCharacterLastPhase(doc.turn));
}

std::pair<int, int> locationAtPhase(const GameDocument& doc, const PhasePlan& plan, int c, int phase)
{
    int x = plan.startX;
    int y = plan.startY;
    // A plan from phase 0 reads the character's current place; one that begins later relies on its
    // stored start.
    if (plan.firstPhase == 0 && c >= 0 && c < kCharacterSlots) {
        x = doc.character(c).x;
        y = doc.character(c).y;
    }
    int radix = doc.orderRadix();
    // The last Move before `phase` wins. A target packs column * radix + row: with a radix of 100,
    // 1207 is column 12, row 7.
    for (int p = 0; p < std::min(phase, kPhaseCount); ++p) {
        const Order& o = plan.orders[p];
        if (o.action == ACTION_MOVE) {
            x = o.target / radix;
            y = o.target % radix;
        }
    }
    return {x, y};
}

PhasePlan freshNestedPlan(const GameDocument& doc, const PhasePlan& plan, int c, int phase)
{
    PhasePlan nested;
    for (Order& o : nested.orders)
        o = emptyOrder();
    // An order in phase 2 gives a plan for phases 3..4. As the first phase is above 0,
    // locationAtPhase will use the start stored below.
    nested.firstPhase = static_cast<int8_t>(phase + 1);
    nested.lastPhase = 4;
    auto [x, y] = locationAtPhase(doc, plan, c, phase);
    nested.startX = x;
    nested.startY = y;
    return nested;
}

void setOrder(const GameDocument& doc, PhasePlan& plan, int c, int phase, Order order)
{
    if (phase < 0 || phase >= kPhaseCount)
        return;
    // A nested plan that the order brings along is kept as it is, start position included.
    if (!orderTakesNestedPlan(doc, order, phase))
        order.nestedPlan.reset();
    else if (!order.nestedPlan)
        order.nestedPlan = std::make_unique<PhasePlan>(freshNestedPlan(doc, plan, c, phase));
    plan.orders[phase] = std::move(order);
}

static int firstEmptyPhase(const PhasePlan& plan)
{
    if (plan.firstPhase < 0)
        return -1;
    for (int i = plan.firstPhase; i <= std::min<int>(plan.lastPhase, kPhaseCount - 1); ++i)
        if (isEmptyPhase(plan.orders[i]))
            return i;
    return -1;
}

static bool isBasicKind(int action)
{
    switch (action) {
    case ACTION_EXPLORE:
    case ACTION_CAST:
    case ACTION_USE:
    case ACTION_PRACTICE:
    case ACTION_SPY:
    case ACTION_DEFEND:
    case ACTION_TRAIL:
        return true;
    default:
        return false;
    }
}

bool canRepeat(const PhasePlan& plan)
{
    int empty = firstEmptyPhase(plan);
    // Past this test, empty - 1 is still a phase of the plan.
    if (empty < 0 || empty == plan.firstPhase)
        return false;
    return isBasicKind(plan.orders[empty - 1].action);
}

bool repeatAction(const GameDocument& doc, PhasePlan& plan, int c)
{
    if (!canRepeat(plan))
        return false;
    int empty = firstEmptyPhase(plan);
    const Order& previous = plan.orders[empty - 1];
    // Copied field by field without nestedPlan, so that setOrder finds none and builds a new one
    // where the kind calls for it.
    Order copy;
    copy.action = previous.action;
    copy.target = previous.target;
    copy.param2 = previous.param2;
    copy.listKind = previous.listKind;
    copy.extra = previous.extra;
    setOrder(doc, plan, c, empty, std::move(copy));
    return true;
}

void applyCarryOver(GameDocument& doc)
{
    int n = std::min(doc.maxCharacters, kCharacterSlots);
    for (int c = 0; c < n; ++c)
        clearPlan(doc.plan(c));
    if (doc.kingNumber >= 0 && doc.kingNumber < kKingdomSlots) {
        doc.kingdom(doc.kingNumber).treatMask = 0;
        doc.kingdom(doc.kingNumber).breakMask = 0;
    }
}

static void recomputeNested(const GameDocument& doc, PhasePlan& plan, int c, int depth)
{
    if (plan.firstPhase < 0 || depth > kMaxPlanNesting)
        return;
    for (int p = plan.firstPhase; p < kPhaseCount; ++p) {
        Order& o = plan.orders[p];
        if (!o.nestedPlan)
            continue;
        PhasePlan& nested = *o.nestedPlan;
        // The nested start is set before descending, because the next level works out its
        // positions from it.
        if (nested.firstPhase > 0) {
            auto [x, y] = locationAtPhase(doc, plan, c, p);
            nested.startX = x;
            nested.startY = y;
        }
        recomputeNested(doc, nested, nestedPlanCharacter(o), depth + 1);
    }
}

void recomputeStartPositions(GameDocument& doc)
{
    int n = std::min(doc.maxCharacters, kCharacterSlots);
    for (int c = 0; c < n; ++c) {
        if (doc.kingdomOfCharacter(c) != doc.kingNumber)
            continue;
        // A character's own plan starts where the character stands, also when it acts only from
        // a later phase on.
        PhasePlan& plan = doc.plan(c);
        plan.startX = doc.character(c).x;
        plan.startY = doc.character(c).y;
        recomputeNested(doc, plan, c, 0);
    }
}

std::string orderStepName(const GameDocument& doc, std::string_view action, int c)
{
    std::string name(action);
    if (doc.validCharacter(c) && !doc.character(c).name.empty()) {
        name += " of ";
        name += doc.character(c).name.view();
    }
    return name;
}

}  // namespace marl
