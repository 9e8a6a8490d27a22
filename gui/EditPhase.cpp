#include "gui/EditPhase.h"

#include "core/model/CMarlDoc.h"
#include "core/document/EnterMoves.h"
#include "core/model/PlanOperations.h"
#include "gui/EnterMovesDialog.h"
#include "gui/MapLocate.h"

namespace marl::gui {

void editPhase(CMarlDoc& doc, int phase, int c, PhasePlan* plan, std::optional<OrderPreset> preset, QWidget* parent)
{
    if (!doc.validCharacter(c))
        return;
    PhasePlan& p = plan ? *plan : doc.orderTable[static_cast<size_t>(c)];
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
