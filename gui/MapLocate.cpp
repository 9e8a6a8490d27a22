#include "gui/MapLocate.h"

namespace marl::gui {

int locateOnMap(GameDocument& doc, int x, int y, int c, PhasePlan* plan)
{
    int told = 0;
    // Copy: a map view may change the document's views while it follows.
    std::vector<DocumentView*> views = doc.views();
    for (DocumentView* view : views) {
        if (auto* map = dynamic_cast<MapLocator*>(view)) {
            map->locateOnMap(x, y, c, plan);
            ++told;
        }
    }
    return told;
}

}  // namespace marl::gui
