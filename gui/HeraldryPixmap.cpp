/*
 * Converts a kingdom's stored shield into an indexed QImage: the colour table comes from the bytes
 * after the 40-byte info header, the pixels from the rows turned upside down.
 */
#include "gui/HeraldryPixmap.h"

#include "core/document/TextViewRules.h"

namespace marl::gui {

QImage heraldryImage(const GameDocument& doc, int kingdom)
{
    if (!kingdomHasImage(doc, kingdom))
        return {};
    const HeraldryImage& h = doc.heraldryImage(kingdom);
    constexpr int kInfoHeader = 40;
    constexpr int kColours = (kHeraldryImageHeaderSize - kInfoHeader) / 4;
    QImage image(32, 32, QImage::Format_Indexed8);
    QList<QRgb> table;
    for (int i = 0; i < kColours; ++i) {
        const uint8_t* q = h.header.data() + kInfoHeader + 4 * i;  // blue, green, red, reserved
        table.push_back(qRgb(q[2], q[1], q[0]));
    }
    image.setColorTable(table);
    for (int row = 0; row < 32; ++row) {
        // Stored bottom row first.
        const uint8_t* src = h.pixels.data() + static_cast<size_t>(31 - row) * 32;
        uchar* dst = image.scanLine(row);
        // An index past the colour table becomes the last colour, since an indexed image may only
        // refer to entries it has.
        for (int col = 0; col < 32; ++col)
            dst[col] = src[col] < kColours ? src[col] : static_cast<uchar>(kColours - 1);
    }
    return image;
}

}  // namespace marl::gui
