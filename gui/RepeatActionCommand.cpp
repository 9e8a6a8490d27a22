/*
 * Resolves the selection of each map view to a plan and repeats an order there. The query stops at
 * the first plan that allows it. The command collects the plans it changed, reports them to the
 * document as one change, and then checks each of them.
 */
#include "gui/RepeatActionCommand.h"

#include "core/model/GameDocument.h"
#include "core/model/PlanOperations.h"
#include "core/orders/MoveAnalysis.h"
#include "core/orders/RefreshTexts.h"
#include "gui/map/MapView.h"

namespace marl::gui {

namespace {

// The selection of a view when it names a character of the table with a plan in use.
PhasePlan* selectedPlan(GameDocument& doc, MapView& view, int& c)
{
    const MapViewState& s = view.state();
    c = s.currentCharacter;
    // The sign test comes first because a negative value cast to size_t would turn into a huge
    // index.
    if (c < 0 || c >= kNoCharacter || static_cast<size_t>(c) >= doc.orderTable.size())
        return nullptr;
    // A plan set in the view takes precedence over the character's own. ensurePlan runs before
    // firstPhase is read, since a negative firstPhase rejects the plan.
    PhasePlan* plan = s.currentPlan ? s.currentPlan : &doc.plan(c);
    ensurePlan(doc, *plan, c);
    return plan->firstPhase < 0 ? nullptr : plan;
}

}  // namespace

bool canRepeatAction(GameDocument& doc)
{
    for (MapView* view : mapViewsOf(doc)) {
        int c = 0;
        if (PhasePlan* plan = selectedPlan(doc, *view, c); plan && canRepeat(*plan))
            return true;
    }
    return false;
}

bool runRepeatAction(GameDocument& doc)
{
    struct Repeated {
        int c;
        PhasePlan* plan;
    };
    std::vector<Repeated> repeated;
    for (MapView* view : mapViewsOf(doc)) {
        int c = 0;
        PhasePlan* plan = selectedPlan(doc, *view, c);
        if (plan && repeatAction(doc, *plan, c))
            repeated.push_back({c, plan});
    }
    if (repeated.empty())
        return false;
    // One notification covers all views, named after the first character repeated; the checks
    // follow it.
    ordersChanged(doc, Hint::Orders | Hint::Route, orderStepName(doc, "Repeat Action", repeated.front().c));
    for (const Repeated& r : repeated)
        checkPlanAfterEntry(doc, r.c, *r.plan);
    return true;
}

}  // namespace marl::gui
