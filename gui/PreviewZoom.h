#pragma once
// Print Preview opens with the page as wide as the window, so the map or text can be read at once.
class QPrintPreviewDialog;

namespace marl::gui {

void fitPreviewToWidth(QPrintPreviewDialog& preview);

}  // namespace marl::gui
