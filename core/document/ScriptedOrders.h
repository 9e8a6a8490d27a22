#pragma once
// Orders from a script: orders given as data (by marldesk-cli set-orders) are checked by the rules
// the Enter Moves dialog applies and, when every one passes, stored in the document in one step.
// Also the plain line form of such a script, one order a line as the moves file writes it.
#include <string>
#include <string_view>
#include <vector>

#include "core/model/PhasePlan.h"

namespace marl {

class GameDocument;

// One order of a script.
struct ScriptedOrder {
    int line = 0;        // where it stands in the script, from 1 (0: unknown)
    int character = -1;
    int phase = 0;       // 0..4; -1: the character's special encounter plan (order.list)
    Order order;         // action, target, param2, list, extra; listKind and nestedPlan see below
    bool listKindGiven = false;  // order.listKind is the script's, else it is the action's
    bool nestedGiven = false;    // order.nestedPlan is the script's nested plan
};

struct ScriptRefusal {
    int line = 0;
    std::string reason;  // game text bytes
};

// Checks every order; when none is refused they are stored (an undo step "Set Orders", the
// views told) and the result is empty, else nothing changes and the result lists the refusals in
// the script's order.  An order equal to the one the document holds is kept without a check (it
// was entered before, or read from the moves file).  The rules of an order that changes: the
// character is one of the player's kingdom; a phase at most once; the phase lies between the
// plan's first and last phase; the action is one Enter Moves offers (or the empty phase); only the
// kinds with a list carry one; the values the dialog's fields accept (a province of the map for a
// Move or Defend, a character of the game for a Hire, Fire or Trail, known encounter steps); and
// validateOrder (core/orders/OrderValidation.h).  A nested plan
// the script gives (Hire, Cast or Use of Resurrection or Charm) is checked by the same rules in
// the phases it spans; without one the order gets a fresh empty plan.  A nested plan's first and
// last phase and its start are never the script's: they are those of the plan it replaces (or of
// the fresh one).
std::vector<ScriptRefusal> applyScriptedOrders(GameDocument& doc, const std::vector<ScriptedOrder>& orders);

// The plain line form: one order a line, "CHARACTER PHASE ACTION TARGET PARAM2" (phases 1..5)
// followed by the order's list (ended by -1) or its extra value as the moves file writes them, a
// Say step's text in double quotes; "CHARACTER SP LIST... -1" gives the special encounter plan.
// Whether a Cast or Use carries the extra value depends on the spell, so the game state is needed.
// Blank lines and lines starting with '#' are passed over.
struct ParsedScript {
    std::vector<ScriptedOrder> orders;
    std::vector<ScriptRefusal> refusals;  // lines that do not read as an order
};
ParsedScript parseOrderLines(const GameDocument& doc, std::string_view text);

}  // namespace marl
