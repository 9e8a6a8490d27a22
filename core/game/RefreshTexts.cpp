/*
 * Rebuilds both generated texts before notifying the views, so that a view redrawing on the
 * notification reads current text.
 */
#include "core/game/RefreshTexts.h"

#include "core/game/CMarlDoc.h"
#include "core/game/ResultsText.h"
#include "core/orders/OrdersSummary.h"

namespace marl {

void refreshTexts(CMarlDoc& doc, const ResultsOptions& options)
{
    buildResultsText(doc, options);
    buildActionsText(doc);
    doc.updateAllViews(nullptr, HINT_ALL);
}

}  // namespace marl
