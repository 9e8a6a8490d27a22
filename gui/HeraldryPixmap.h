#pragma once
// A kingdom's 32 x 32 shield, built by the core as a bottom-up 8-bit bitmap with its colour
// table, as a QImage.
#include <QImage>

#include "core/model/CMarlDoc.h"

namespace marl::gui {

// A null image when the kingdom has no shield.
QImage heraldryImage(const CMarlDoc& doc, int kingdom);

}  // namespace marl::gui
