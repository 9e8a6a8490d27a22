#include "core/orders/RefreshTexts.h"

#include "core/model/GameDocument.h"
#include "core/formats/ResultsText.h"
#include "core/orders/OrdersSummary.h"

namespace marl {

void refreshTexts(GameDocument& doc, const ResultsOptions& options)
{
    buildResultsText(doc, options);
    buildActionsText(doc);
    doc.updateAllViews(nullptr, Hint::All);
}

void ordersChanged(GameDocument& doc, Hint hint)
{
    doc.SetModifiedFlag(true);
    buildActionsText(doc);
    doc.updateAllViews(nullptr, hint);
}

}  // namespace marl
