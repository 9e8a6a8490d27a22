/*
 * Runs Undo and Redo on the orders history and then brings the rest of the document into line with
 * it. Both commands let the history move one step and pass the step it returns to a shared
 * follow-up, which sets the modified flag, rebuilds the texts the step touched and tells the views
 * last. The menu words and the can-undo and can-redo tests only read the history.
 */
#include "core/document/UndoOrders.h"

#include "core/formats/NotesFile.h"
#include "core/formats/ResultsText.h"
#include "core/model/GameDocument.h"
#include "core/model/OrdersHistory.h"
#include "core/orders/OrdersSummary.h"

namespace marl {

namespace {

std::string menuText(const char* verb, const std::string& step)
{
    return step.empty() ? std::string(verb) : std::string(verb) + " " + step;
}

// Looks at the king's own fields alone, so a step that changed other orders of the kingdom leaves
// the results text as it is.
bool kingChanged(const KingdomOrders& a, const KingdomOrders& b)
{
    return a.kingName != b.kingName || a.title != b.title || a.skills != b.skills ||
           a.modifiedSkills != b.modifiedSkills || a.temperament != b.temperament || a.genderCode != b.genderCode;
}

bool afterStep(GameDocument& doc, const OrdersStep* step, const ResultsOptions& options)
{
    if (!step)
        return false;
    doc.SetModifiedFlag(!doc.ordersHistory().atSavedState());
    Hint hint = step->hint | Hint::Orders | Hint::Route;
    // The king's name, title and abilities stand in the results text.
    if (step->kingdomBefore && step->kingdomAfter && kingChanged(*step->kingdomBefore, *step->kingdomAfter)) {
        buildResultsText(doc, options);
        hint = hint | Hint::Texts;
    }
    // The notes file follows its notes back and forth; the map and the detail lines show them.
    if (step->notesBefore && step->notesAfter) {
        saveNotes(doc);
        hint = hint | Hint::Texts;
    }
    // The summary is rebuilt before the views are told; the other way round they could draw the
    // text of the orders just replaced.
    buildActionsText(doc);
    doc.updateAllViews(nullptr, hint);
    return true;
}

}  // namespace

bool canUndoOrders(const GameDocument& doc) { return doc.ordersHistory().canUndo(); }
bool canRedoOrders(const GameDocument& doc) { return doc.ordersHistory().canRedo(); }

std::string undoMenuText(const GameDocument& doc) { return menuText("Undo", doc.ordersHistory().undoName()); }
std::string redoMenuText(const GameDocument& doc) { return menuText("Redo", doc.ordersHistory().redoName()); }

bool undoOrders(GameDocument& doc, const ResultsOptions& options)
{
    return afterStep(doc, doc.ordersHistory().undo(doc), options);
}

bool redoOrders(GameDocument& doc, const ResultsOptions& options)
{
    return afterStep(doc, doc.ordersHistory().redo(doc), options);
}

}  // namespace marl
