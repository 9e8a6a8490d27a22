#pragma once
// A left double-click on the map: the "Message" window lists everything known about the
// province under the pointer, or the view beeps when there is none or nothing is known.
#include <QPoint>

namespace marl::gui {

class MapView;

// `viewportPos` is the click in the view's viewport; the scroll position turns it into the map's
// coordinates.
void showProvinceDetail(MapView& view, QPoint viewportPos);

}  // namespace marl::gui
