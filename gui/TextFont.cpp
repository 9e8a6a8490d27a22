/*
 * Picks a fixed-pitch font by cell height, measures its cell in whole pixels and paints text glyph
 * by glyph on that grid. Callers pass the measured width back in when drawing, so drawing and hit
 * testing can share the same columns.
 */
#include "gui/TextFont.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QHash>
#include <QPainter>
#include <QRawFont>
#include <cmath>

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
    // The fitted size is cached per height, because the search below builds font metrics for each
    // candidate.
    auto it = pixelSizeFor.find(cellHeight);
    if (it != pixelSizeFor.end()) {
        font.setPixelSize(*it);
        return font;
    }
    // The largest pixel size whose cell still fits the requested height.
    int size = cellHeight;
    // If size 14 measures 16 high for a request of 14, size 13 is tried next; the search ends at 1
    // even when that does not fit.
    for (; size > 1; --size) {
        font.setPixelSize(size);
        if (QFontMetrics(font).height() <= cellHeight)
            break;
    }
    font.setPixelSize(size);
    pixelSizeFor.insert(cellHeight, size);
    return font;
}

int textViewCharWidth(const QFont& font, QPaintDevice* device)
{
    QFontMetricsF fm = device ? QFontMetricsF(font, device) : QFontMetricsF(font);
    // An advance of 8.4 becomes 8. The minimum of 1 keeps callers from dividing by zero.
    return std::max(1, static_cast<int>(std::lround(fm.horizontalAdvance(QLatin1Char('X')))));
}

void drawFixedText(QPainter& painter, QPointF baselineLeft, const QString& text, const QFont& font, int charWidth)
{
    if (text.isEmpty())
        return;
    QRawFont raw = QRawFont::fromFont(font);
    QList<quint32> glyphs = raw.glyphIndexesForString(text);
    QList<QPointF> positions;
    positions.reserve(glyphs.size());
    for (qsizetype i = 0; i < glyphs.size(); ++i)
        positions.push_back(QPointF(static_cast<qreal>(i * charWidth), 0));
    QGlyphRun run;
    run.setRawFont(raw);
    run.setGlyphIndexes(glyphs);
    run.setPositions(positions);
    painter.drawGlyphRun(baselineLeft, run);
}

}  // namespace marl::gui
