#pragma once
// A kingdom's 32 x 32 shield, built by the core as a bottom-up 8-bit bitmap with its colour
// table, as a QImage.
#include <QImage>

#include "core/model/GameDocument.h"

namespace marl::gui {

// A null image when the kingdom has no shield.
QImage heraldryImage(const GameDocument& doc, int kingdom);

}  // namespace marl::gui
