#pragma once
// The fixed-pitch font of the text panes.  Heights are cell heights (ascent + descent), the way
// the panes' line arithmetic counts them: a 14-unit font gives rows 14 units apart.
#include <QFont>
#include <QPointF>
#include <QString>

class QPainter;
class QPaintDevice;

namespace marl::gui {

QFont textViewFont(int cellHeight);

// The whole-pixel width of one character cell of `font` on `device` (the screen when null).
int textViewCharWidth(const QFont& font, QPaintDevice* device = nullptr);

// Draws `text` with its characters on a grid of `charWidth` cells, whatever the font's own
// fractional advances: columns of different lines then line up exactly, and clicks, shields and
// scrolling can count in whole cells.
void drawFixedText(QPainter& painter, QPointF baselineLeft, const QString& text, const QFont& font, int charWidth);

}  // namespace marl::gui
