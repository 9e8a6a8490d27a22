#pragma once
// Edit > Undo and Edit > Redo: taking the last change of the orders back, or doing it again, with
// the same follow-up as the change itself had (the orders summary, the results text when the king
// changed, the views told).  The steps are recorded by ordersChanged (core/orders/RefreshTexts.h).
#include <string>

namespace marl {

class GameDocument;
struct ResultsOptions;

bool canUndoOrders(const GameDocument& doc);
bool canRedoOrders(const GameDocument& doc);
// The menu's words for the step: "Undo Move of Tobin Reed", "Redo Vote"; "Undo" and "Redo" alone
// when there is nothing to take back or do again.
std::string undoMenuText(const GameDocument& doc);
std::string redoMenuText(const GameDocument& doc);

// Puts back the orders of before the last step (after the next one).  The document is modified
// unless the orders are those last saved; the orders summary is rebuilt (the results text too when
// the step changed the king) and every view is told with the step's hint and the route bit, so the
// map follows the restored route.  False when there was nothing to undo (redo).
bool undoOrders(GameDocument& doc, const ResultsOptions& options);
bool redoOrders(GameDocument& doc, const ResultsOptions& options);

}  // namespace marl
