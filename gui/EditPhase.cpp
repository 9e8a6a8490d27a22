/*
 * Hands one character's phase to runPhaseEdits with two callbacks: one runs the dialog on the
 * model it is given, the other shows the model's position on the map.
 */
#include "gui/EditPhase.h"

#include "core/document/EnterMoves.h"
#include "core/model/GameDocument.h"
#include "core/model/PlanOperations.h"
#include "gui/EnterMovesDialog.h"
#include "gui/MapLocate.h"

namespace marl::gui {

void editPhase(GameDocument& doc, int phase, int c, PhasePlan* plan, std::optional<OrderPreset> preset, QWidget* parent)
{
    if (!doc.validCharacter(c))
        return;
    // Refers to the caller's plan or the document's own, never to a copy.
    PhasePlan& p = plan ? *plan : doc.plan(c);
    ensurePlan(doc, p, c);
    runPhaseEdits(
        doc, phase, c, p, preset,
        [parent](EnterMovesModel& model) {
            EnterMovesDialog dialog(model, parent);
            return dialog.run();
        },
        [&doc, &p, c](const EnterMovesModel& model) {
            locateOnMap(doc, model.position().x, model.position().y, c, &p);
        });
}

}  // namespace marl::gui
