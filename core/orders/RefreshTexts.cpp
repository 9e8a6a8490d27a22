/*
 * Runs the rebuild steps in a fixed order, derived texts first and views last, so that a view
 * which redraws when it is told already finds the new texts.
 */
#include "core/orders/RefreshTexts.h"

#include "core/formats/ResultsText.h"
#include "core/model/GameDocument.h"
#include "core/model/OrdersHistory.h"
#include "core/orders/OrdersSummary.h"

namespace marl {

void refreshTexts(GameDocument& doc, const ResultsOptions& options)
{
    buildResultsText(doc, options);
    buildActionsText(doc);
    doc.updateAllViews(nullptr, Hint::All);
}

void ordersChanged(GameDocument& doc, Hint hint, std::string_view step)
{
    doc.ordersHistory().record(doc, step, hint);
    doc.SetModifiedFlag(true);
    buildActionsText(doc);
    doc.updateAllViews(nullptr, hint);
}

}  // namespace marl
