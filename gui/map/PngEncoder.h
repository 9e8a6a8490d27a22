#pragma once
// PNG files of the map, written with libpng: rows without filters (the map's runs of pattern and
// white need none to compress well) at a chosen zlib level.
#include <QByteArray>
#include <QImage>

namespace marl::gui {

// The image as an 8-bit RGB PNG at zlib level `level` (0 to 9), with its resolution; empty when
// it could not be encoded.
QByteArray encodePng(const QImage& image, int level);

}  // namespace marl::gui
