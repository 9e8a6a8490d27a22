#pragma once
// PNG files of the map: 8-bit RGB rows without filters (the map's runs of pattern and white need
// none to compress well), compressed by zlib at a chosen level in strips of rows on all the
// machine's processors (the compression is most of an export's time).
#include <QByteArray>
#include <QImage>

namespace marl::gui {

// The image as an 8-bit RGB PNG at zlib level `level` (0 to 9), with its resolution; empty when
// it could not be encoded.  `workers` threads compress (0: one for each processor); the bytes are
// the same whatever their number.
QByteArray encodePng(const QImage& image, int level, unsigned workers = 0);

}  // namespace marl::gui
