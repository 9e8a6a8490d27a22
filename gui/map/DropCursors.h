#pragma once
// The seven cursors of a leader being dragged over the map, one per drop action: the arrow with a
// badge that says what letting go there does (its own menu, the same province, a feature, another
// character, a move, a spell, recruiting).
#include <QCursor>
#include <QImage>

#include "core/document/MapInteraction.h"

namespace marl::gui {

// The 32 x 32 picture of a drop action's cursor (transparent around the drawing).
QImage dropCursorImage(DropAction action);
// The cursor itself, made once; the arrow's tip is the hot spot.
const QCursor& dropCursor(DropAction action);

}  // namespace marl::gui
