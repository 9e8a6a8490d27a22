#pragma once
// Order entry for one phase (or the special encounter plan) of a character: the Enter Moves
// dialog in its edit loop, which stores what the checks accept and can walk on phase by phase.
#include <optional>

#include "core/model/OrderPreset.h"
#include "core/model/PhasePlan.h"

class QWidget;

namespace marl {
class GameDocument;
}

namespace marl::gui {

// phase -1 edits the special plan; `plan` null means the character's own plan.
void editPhase(GameDocument& doc, int phase, int c, PhasePlan* plan, std::optional<OrderPreset> preset, QWidget* parent);

}  // namespace marl::gui
