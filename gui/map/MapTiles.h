#pragma once
// Pictures of the painted map in square tiles fixed to the map, kept by a map pane between its
// paints: a repaint of what has not changed (an expose, the strip a scroll uncovers) copies them
// instead of painting the cells again.  The pane drops them whenever anything the paint reads
// changes; past their limit of pixels the tiles away from a paint go.
#include <QImage>
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <unordered_set>

#include "core/map/HexGeometry.h"

class QPainter;

namespace marl::gui {

class MapTiles {
public:
    // The side of a tile in map units.
    static constexpr int kTileSize = 256;
    // Device pixels of tiles kept at most (32 MiB), unless a paint needs more itself.
    static constexpr int64_t kMostPixels = int64_t{8} << 20;

    explicit MapTiles(int64_t mostPixels = kMostPixels) : mostPixels_(mostPixels) {}

    // Paints the map area `clip` on a painter in map coordinates.  `paintArea` paints the cells
    // meeting the area it is given (with the painter unclipped, as the direct paint does);
    // `reach` is how far a cell's drawing may stray past its box (labels wider than the cell).
    // Returns false, painting nothing, when the tiles cannot serve: a device that does not take
    // pictures pixel for pixel, or an area not asked for since the tiles were last dropped (that
    // first paint is direct; the tiles are made when the area comes back).
    using PaintArea = std::function<void(QPainter&, const MapRect&)>;
    bool paint(QPainter& painter, const MapRect& clip, MapPoint reach, const PaintArea& paintArea);

    void clear();
    // Drops the tiles that meet the area.
    void invalidate(const MapRect& area);

private:
    static int64_t key(int tx, int ty) { return (static_cast<int64_t>(tx) << 32) ^ static_cast<uint32_t>(ty); }
    void build(const std::vector<std::pair<int, int>>& missing, MapPoint reach, const PaintArea& paintArea);

    std::unordered_map<int64_t, QImage> tiles_;
    std::unordered_set<int64_t> asked_;
    int64_t mostPixels_;
    // What the tiles were made for: device pixels per unit and the device's resolution.
    int pixelRatio_ = 0;
    int dotsPerMeterX_ = 0;
    int dotsPerMeterY_ = 0;
};

}  // namespace marl::gui
