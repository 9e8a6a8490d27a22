/*
 * Copies and compares orders by content: a plan nested in an order is cloned with it and compared
 * through its own orders, to whatever depth they nest.
 */
#include "core/orders/PhasePlan.h"

namespace marl {

Order::Order(const Order& other)
    : action(other.action), target(other.target), param2(other.param2), listKind(other.listKind),
      list(other.list),
      nestedPlan(other.nestedPlan ? std::make_unique<PhasePlan>(*other.nestedPlan) : nullptr),
      extra(other.extra)
{
}

Order& Order::operator=(const Order& other)
{
    if (this != &other) {
        // The copy is complete before this order changes, so an allocation that throws leaves it
        // as it was, and a source inside this order's own nested plan is read before that plan is
        // destroyed.
        Order copy(other);
        *this = std::move(copy);
    }
    return *this;
}

Order::~Order() = default;

bool Order::operator==(const Order& o) const
{
    if (action != o.action || target != o.target || param2 != o.param2 || listKind != o.listKind ||
        list != o.list || extra != o.extra)
        return false;
    if (!nestedPlan || !o.nestedPlan)
        return !nestedPlan && !o.nestedPlan;
    return *nestedPlan == *o.nestedPlan;
}

bool PhasePlan::operator==(const PhasePlan& o) const
{
    if (firstPhase != o.firstPhase || lastPhase != o.lastPhase || specialPlan != o.specialPlan ||
        startX != o.startX || startY != o.startY)
        return false;
    for (int i = 0; i < kPhaseCount; ++i)
        if (!(orders[i] == o.orders[i]))
            return false;
    return true;
}

}  // namespace marl
