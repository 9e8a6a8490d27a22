#pragma once
// Print Preview opens with the page as wide as the window, so the map or text can be read at once.
class QPrintPreviewDialog;

namespace marl::gui {

// Shows the preview: one page or two side by side as the user last left it ("Settings"
// "PreviewPages"), at the page's width; the page count chosen is kept for the next preview.
void runPreview(QPrintPreviewDialog& preview);

}  // namespace marl::gui
