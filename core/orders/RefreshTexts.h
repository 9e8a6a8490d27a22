#pragma once
// Rebuilding the texts a document derives from its state.
#include <string_view>

#include "core/model/Hint.h"

namespace marl {

class GameDocument;
struct ResultsOptions;

// After a display option changes, after merges and after a new king's abilities, the document
// rebuilds its results text and its orders summary and tells its views to update with Hint::All.
void refreshTexts(GameDocument& doc, const ResultsOptions& options);
// What follows every change to a plan or a kingdom-level order: the change is recorded as one
// undoable step named `step` (what changed since the last step; nothing when nothing did), the
// document is marked modified, the orders summary is rebuilt and every view is told with `hint`
// (3 from the map, 1 from the dialogs).
void ordersChanged(GameDocument& doc, Hint hint, std::string_view step);

}  // namespace marl
