#pragma once
// Centring the map views of a document on a province.  The text panes call locateOnMap; every
// view of the document that can show the map implements MapLocator.
#include "core/model/GameDocument.h"

namespace marl::gui {

class MapLocator {
public:
    virtual ~MapLocator() = default;
    // Centre on province (x, y) and select character c (254 for none) with the given plan.
    virtual void locateOnMap(int x, int y, int c, PhasePlan* plan) = 0;
};

// Tells every map view of the document; returns how many there were.
int locateOnMap(GameDocument& doc, int x, int y, int c, PhasePlan* plan);

}  // namespace marl::gui
