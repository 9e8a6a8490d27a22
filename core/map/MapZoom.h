#pragma once
// The zoom of the map pane: a few fixed steps, and the cell metrics of each.  The map is laid out
// at the zoomed metrics, so cells, labels, routes and the hit test all agree at every step and
// every label is drawn at its real size rather than scaled from a small one.
#include <array>
#include <cstddef>

#include "core/map/MapViewState.h"

namespace marl {

inline constexpr int kActualSizeZoom = 100;
inline constexpr std::array<int, 8> kZoomSteps = {50, 75, 100, 125, 150, 200, 250, 300};

// A zoom as read from the settings, made one of the steps (the nearest; 100 for nonsense).
int validZoom(int percent);
// The next step up or down; the last step stays.
int zoomIn(int percent);
int zoomOut(int percent);

// The cell metrics at a zoom: the screen's 100 x 116 cells and 14-unit font scaled as a
// printout's are, so that 100 % gives exactly the unzoomed map.
MapMetrics zoomedMetrics(int percent);

// The scroll position that keeps the map point under `anchor` (pane coordinates) where it is
// when the metrics change from `before` to `after`.
struct ZoomScroll {
    int x = 0;
    int y = 0;
};
ZoomScroll scrollKeepingAnchor(const MapMetrics& before, const MapMetrics& after, int scrollX, int scrollY,
                               int anchorX, int anchorY);

}  // namespace marl
