#include "core/map/MapZoom.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace marl {

int validZoom(int percent)
{
    if (percent <= 0)
        return kActualSizeZoom;
    int best = kZoomSteps.front();
    for (int step : kZoomSteps)
        if (std::abs(step - percent) < std::abs(best - percent))
            best = step;
    return best;
}

int zoomIn(int percent)
{
    int current = validZoom(percent);
    for (int step : kZoomSteps)
        if (step > current)
            return step;
    return kZoomSteps.back();
}

int zoomOut(int percent)
{
    int current = validZoom(percent);
    for (auto it = kZoomSteps.rbegin(); it != kZoomSteps.rend(); ++it)
        if (*it < current)
            return *it;
    return kZoomSteps.front();
}

MapMetrics zoomedMetrics(int percent) { return scaledMetrics(validZoom(percent) / 100.0); }

ZoomScroll scrollKeepingAnchor(const MapMetrics& before, const MapMetrics& after, int scrollX, int scrollY,
                               int anchorX, int anchorY)
{
    // Columns scale with the cell width and rows with the row pitch; the left margin is a quarter
    // cell, so it scales with the width too.
    double fx = static_cast<double>(after.hexWidth) / before.hexWidth;
    double fy = static_cast<double>(after.rowPitch()) / before.rowPitch();
    ZoomScroll s;
    s.x = std::max(0, static_cast<int>(std::lround((scrollX + anchorX) * fx)) - anchorX);
    s.y = std::max(0, static_cast<int>(std::lround((scrollY + anchorY) * fy)) - anchorY);
    return s;
}

}  // namespace marl
