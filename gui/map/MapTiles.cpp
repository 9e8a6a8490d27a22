#include "gui/map/MapTiles.h"

#include <QPaintDevice>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <vector>


namespace marl::gui {

namespace {

constexpr int kTile = MapTiles::kTileSize;

int floorDiv(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

}  // namespace

void MapTiles::clear()
{
    tiles_.clear();
    asked_.clear();
}

void MapTiles::invalidate(const MapRect& area)
{
    if (tiles_.empty() && asked_.empty())
        return;
    for (int ty = floorDiv(area.top, kTile); ty <= floorDiv(area.bottom - 1, kTile); ++ty)
        for (int tx = floorDiv(area.left, kTile); tx <= floorDiv(area.right - 1, kTile); ++tx) {
            tiles_.erase(key(tx, ty));
            asked_.erase(key(tx, ty));
        }
}

void MapTiles::build(const std::vector<std::pair<int, int>>& missing, MapPoint reach, const PaintArea& paintArea)
{
    // The missing tiles are painted together, as one picture of the rectangle around them cut in
    // tiles: the cells along its edges are drawn once, not once for every tile they meet.
    int left = missing.front().first, right = left, top = missing.front().second, bottom = top;
    for (auto [tx, ty] : missing) {
        left = std::min(left, tx);
        right = std::max(right, tx);
        top = std::min(top, ty);
        bottom = std::max(bottom, ty);
    }
    QRect area(left * kTile, top * kTile, (right - left + 1) * kTile, (bottom - top + 1) * kTile);
    QImage picture(area.size() * pixelRatio_, QImage::Format_RGB32);
    picture.setDevicePixelRatio(pixelRatio_);
    picture.setDotsPerMeterX(dotsPerMeterX_);
    picture.setDotsPerMeterY(dotsPerMeterY_);
    picture.fill(Qt::white);
    {
        QPainter p(&picture);
        p.translate(-area.left(), -area.top());
        // Every cell whose drawing may reach into the rectangle; the picture's edges clip it.
        paintArea(p, MapRect{area.left() - reach.x, area.top() - reach.y, area.right() + 1 + reach.x,
                             area.bottom() + 1 + reach.y});
    }
    for (auto [tx, ty] : missing) {
        QRect source(QPoint(tx * kTile - area.left(), ty * kTile - area.top()) * pixelRatio_,
                     QSize(kTile, kTile) * pixelRatio_);
        // Kept at one pixel per unit: they are copied in device pixels.
        QImage tile = picture.copy(source);
        tile.setDevicePixelRatio(1);
        tiles_[key(tx, ty)] = std::move(tile);
    }
}

bool MapTiles::paint(QPainter& painter, const MapRect& clip, MapPoint reach, const PaintArea& paintArea)
{
    if (clip.right <= clip.left || clip.bottom <= clip.top)
        return true;
    // Pixel for pixel only: an image, a widget or a pixmap at whole device pixels per unit, in a
    // painter that shifts by whole units.
    QPaintDevice* device = painter.device();
    if (!device)
        return false;
    double ratio = device->devicePixelRatio();
    int type = device->devType();
    QTransform t = painter.transform();
    if (ratio < 1 || ratio > 4 || ratio != std::floor(ratio) ||
        (type != QInternal::Image && type != QInternal::Widget && type != QInternal::Pixmap) ||
        t.type() > QTransform::TxTranslate || t.dx() != std::floor(t.dx()) || t.dy() != std::floor(t.dy()))
        return false;
    int dpmX = qRound(device->logicalDpiX() / 0.0254);
    int dpmY = qRound(device->logicalDpiY() / 0.0254);
    if (static_cast<int>(ratio) != pixelRatio_ || dpmX != dotsPerMeterX_ || dpmY != dotsPerMeterY_) {
        clear();
        pixelRatio_ = static_cast<int>(ratio);
        dotsPerMeterX_ = dpmX;
        dotsPerMeterY_ = dpmY;
    }

    int firstX = floorDiv(clip.left, kTile), lastX = floorDiv(clip.right - 1, kTile);
    int firstY = floorDiv(clip.top, kTile), lastY = floorDiv(clip.bottom - 1, kTile);
    std::vector<std::pair<int, int>> missing;
    bool firstAsked = false;
    for (int ty = firstY; ty <= lastY; ++ty)
        for (int tx = firstX; tx <= lastX; ++tx)
            if (!tiles_.contains(key(tx, ty))) {
                missing.emplace_back(tx, ty);
                firstAsked = asked_.insert(key(tx, ty)).second || firstAsked;
            }
    // An area painted for the first time since the tiles were dropped is painted directly: a
    // picture pays only where the area is painted again.
    if (firstAsked)
        return false;
    if (!missing.empty()) {
        int64_t wanted = static_cast<int64_t>(tiles_.size() + missing.size()) * kTile * kTile * pixelRatio_ * pixelRatio_;
        // Past the limit the tiles away from this paint go.
        if (wanted > mostPixels_)
            std::erase_if(tiles_, [&](const auto& entry) {
                int tx = static_cast<int>(entry.first >> 32);
                int ty = static_cast<int32_t>(static_cast<uint32_t>(entry.first));
                return tx < firstX || tx > lastX || ty < firstY || ty > lastY;
            });
        build(missing, reach, paintArea);
    }

    // The tiles go in device pixels, so that a screen of several pixels per unit copies them as
    // they are instead of scaling them by one.
    QPoint shift(static_cast<int>(t.dx()), static_cast<int>(t.dy()));
    painter.save();
    painter.setWorldTransform(QTransform::fromScale(1.0 / pixelRatio_, 1.0 / pixelRatio_));
    QRect wanted(clip.left, clip.top, clip.right - clip.left, clip.bottom - clip.top);
    for (int ty = firstY; ty <= lastY; ++ty)
        for (int tx = firstX; tx <= lastX; ++tx) {
            const QImage& tile = tiles_.at(key(tx, ty));
            QRect box(tx * kTile, ty * kTile, kTile, kTile);
            QRect part = box.intersected(wanted);
            QRect source((part.topLeft() - box.topLeft()) * pixelRatio_, part.size() * pixelRatio_);
            painter.drawImage((part.topLeft() + shift) * pixelRatio_, tile, source);
        }
    painter.restore();
    return true;
}

}  // namespace marl::gui
