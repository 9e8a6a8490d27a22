/*
 * Finds the hex under a viewport point and shows its notes, details and history from earlier turns
 * in one message window.
 */
#include "gui/map/ProvinceDetailWindow.h"

#include "core/map/HexGeometry.h"
#include "core/map/ProvinceDetail.h"
#include "core/support/UserInterface.h"
#include "gui/map/MapView.h"

namespace marl::gui {

void showProvinceDetail(MapView& view, QPoint viewportPos)
{
    GameDocument& doc = view.document();
    QPoint p = viewportPos + view.scrollPosition();
    std::optional<HexHit> hit = MapLayout::screen(MapGrid::of(doc), view.state()).hexAtPoint(p.x(), p.y());
    std::string text = hit ? provinceNoteLines(doc, hit->x, hit->y) + provinceDetailText(doc, hit->x, hit->y) : std::string();
    // A miss also leaves the text empty, so hit is set below this check; history alone does not
    // open the window.
    if (text.empty()) {
        doc.ui().beep();
        return;
    }
    // The turns before tell what was known of it then.
    text += view.turnHistory().provinceHistorySection(hit->x, hit->y);
    doc.ui().messageWindow(provinceDetailTitle(doc, hit->x, hit->y), text);
}

}  // namespace marl::gui
