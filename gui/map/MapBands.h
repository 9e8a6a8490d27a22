#pragma once
// A map area painted in horizontal bands, each on a thread of its own: the first paint of a
// screenful (after opening a turn, a zoom, a change of options) shapes and draws hundreds of
// labels and cells, and the bands share that out among the processor's cores.  Each band paints
// the cells that may reach into it, clipped to its rows, in the order the whole paint would: the
// pixels are those of one paint of the area, clipped to it.
#include <QPainter>
#include <functional>

#include "core/map/HexGeometry.h"

namespace marl::gui {

class MapBands {
public:
    // Paints the map area `clip` on a painter in map coordinates, as `paintArea` would paint it
    // in one go clipped to the area.  `reach` is how far a cell's drawing may stray past its
    // box.  The bands paint the device's pixels themselves (an image, a pixmap's image, a
    // widget's backing store, clipped to what the widget exposes); where the painter's pixels
    // are not such an image at whole device pixels, or the area is small, or there is one core,
    // the area is painted in one go.
    using PaintArea = std::function<void(QPainter&, const MapRect&)>;
    static void paint(QPainter& painter, const MapRect& clip, MapPoint reach, const PaintArea& paintArea);

    // Runs `warm` once on each thread that paints bands, starting them, without waiting; paints
    // are cut into bands once the first `warm` has run on all of them (a new thread's first paint
    // would load the fonts and draw their glyphs itself).
    static void prepare(const std::function<void()>& warm);

    // Waits until the workers have run the `warm` of the last prepare: Qt's fonts must not be
    // used on them once the application object goes (the map pane waits when it goes).
    static void finishPreparing();

    // Whether paints are cut into bands yet (the first `warm` has run on every worker).
    static bool ready();

    // The most bands a paint is cut into (at most one per core; tests set it).
    static int maxBands();
    static void setMaxBands(int bands);
};

}  // namespace marl::gui
