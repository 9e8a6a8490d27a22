#include "gui/RepeatActionCommand.h"

#include "core/game/CMarlDoc.h"
#include "core/orders/PlanOperations.h"
#include "core/tools/MoveAnalysis.h"
#include "gui/map/CMarlView.h"

namespace marl::gui {

namespace {

// The selection of a view when it names a character of the table with a plan in use.
PhasePlan* selectedPlan(CMarlDoc& doc, CMarlView& view, int& c)
{
    const MapViewState& s = view.state();
    c = s.currentCharacter;
    if (c < 0 || c >= kNoCharacter || static_cast<size_t>(c) >= doc.orderTable.size())
        return nullptr;
    PhasePlan* plan = s.currentPlan ? s.currentPlan : &doc.orderTable[static_cast<size_t>(c)];
    ensurePlan(doc, *plan, c);
    return plan->firstPhase < 0 ? nullptr : plan;
}

}  // namespace

bool canRepeatAction(CMarlDoc& doc)
{
    for (CMarlView* view : mapViewsOf(doc)) {
        int c = 0;
        if (PhasePlan* plan = selectedPlan(doc, *view, c); plan && canRepeat(*plan))
            return true;
    }
    return false;
}

bool runRepeatAction(CMarlDoc& doc)
{
    struct Repeated {
        int c;
        PhasePlan* plan;
    };
    std::vector<Repeated> repeated;
    for (CMarlView* view : mapViewsOf(doc)) {
        int c = 0;
        PhasePlan* plan = selectedPlan(doc, *view, c);
        if (plan && repeatAction(doc, *plan, c))
            repeated.push_back({c, plan});
    }
    if (repeated.empty())
        return false;
    ordersChanged(doc, HINT_ORDERS | HINT_ROUTE, orderStepName(doc, "Repeat Action", repeated.front().c));
    for (const Repeated& r : repeated)
        checkPlanAfterEntry(doc, r.c, *r.plan);
    return true;
}

}  // namespace marl::gui
