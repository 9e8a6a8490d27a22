#include "gui/TextFont.h"

#include <QFontMetrics>
#include <QHash>

namespace marl::gui {

QFont textViewFont(int cellHeight)
{
    // fontconfig gives the metric-compatible Liberation Mono for this face.
    static QHash<int, int> pixelSizeFor;
    QFont font(QStringLiteral("Courier New"));
    font.setStyleHint(QFont::TypeWriter, QFont::PreferAntialias);
    font.setFixedPitch(true);
    font.setKerning(false);
    if (cellHeight < 1)
        cellHeight = 1;
    auto it = pixelSizeFor.find(cellHeight);
    if (it != pixelSizeFor.end()) {
        font.setPixelSize(*it);
        return font;
    }
    // The largest pixel size whose cell still fits the requested height.
    int size = cellHeight;
    for (; size > 1; --size) {
        font.setPixelSize(size);
        if (QFontMetrics(font).height() <= cellHeight)
            break;
    }
    font.setPixelSize(size);
    pixelSizeFor.insert(cellHeight, size);
    return font;
}

}  // namespace marl::gui
