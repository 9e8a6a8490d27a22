/*
 * Draws and caches the mouse cursors shown while something is dragged over the map. Each picture
 * is built in layers, the arrow, then a white disc, then the badge for the action, and DROP_NONE
 * stops after the arrow. The drawing functions share fixed coordinates on a 32 by 32 canvas, so
 * the arrow, the disc, the badges and the hot spot have to be changed together. dropCursor turns a
 * picture into a cursor at its first request and hands out the stored one from then on.
 */
#include "gui/map/DropCursors.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPolygonF>
#include <cmath>
#include <map>

namespace marl::gui {

namespace {

constexpr int kCursorSize = 32;

// The pointer in the upper left: its tip at (1, 1).
void drawArrow(QPainter& p)
{
    // No corner lies right of x = 13, which keeps the arrow clear of the badge disc that begins at
    // 14.5.
    QPolygonF arrow({{1, 1}, {1, 17}, {5, 13}, {8, 20}, {11, 19}, {8, 12}, {13, 12}});
    p.setPen(QPen(Qt::black, 1.2));
    p.setBrush(Qt::white);
    p.drawPolygon(arrow);
}

// The badges sit in the lower right quarter, black on a white disc so that they read on any
// terrain pattern.
void drawBadgeGround(QPainter& p)
{
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::white);
    p.drawEllipse(QRectF(14.5, 14.5, 16.5, 16.5));
}

void drawBadge(QPainter& p, DropAction action)
{
    // The centre of the badge disc: 14.5 plus half of 16.5 is 22.75. The shapes below are given as
    // offsets from it and have to stay within the disc's radius of 8.25.
    const QPointF c(22.75, 22.75);
    QPen pen(Qt::black, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    // Shapes are outlines unless their case sets a black brush, so the lines inside the gem and
    // the shield stay visible.
    p.setBrush(Qt::NoBrush);
    switch (action) {
    case DROP_POP_MENU:
        // A little menu: three lines.
        for (int i = -1; i <= 1; ++i)
            p.drawLine(QPointF(c.x() - 4, c.y() + i * 3.5), QPointF(c.x() + 4, c.y() + i * 3.5));
        break;
    case DROP_SAME_PROVINCE_MENU: {
        // A hex cell with a dot: here.
        QPolygonF hex({{c.x(), c.y() - 6}, {c.x() + 5, c.y() - 3}, {c.x() + 5, c.y() + 3},
                       {c.x(), c.y() + 6}, {c.x() - 5, c.y() + 3}, {c.x() - 5, c.y() - 3}});
        p.drawPolygon(hex);
        p.setBrush(Qt::black);
        p.drawEllipse(c, 1.5, 1.5);
        break;
    }
    case DROP_FEATURE_MENU: {
        // A cut gem: what a feature guards.
        QPolygonF gem({{c.x() - 5, c.y() - 2}, {c.x() - 2.5, c.y() - 5}, {c.x() + 2.5, c.y() - 5},
                       {c.x() + 5, c.y() - 2}, {c.x(), c.y() + 5.5}});
        p.drawPolygon(gem);
        p.drawLine(QPointF(c.x() - 5, c.y() - 2), QPointF(c.x() + 5, c.y() - 2));
        break;
    }
    case DROP_CHARACTER_MENU: {
        // Head and shoulders.
        p.setBrush(Qt::black);
        p.drawEllipse(QPointF(c.x(), c.y() - 2.5), 2.6, 2.6);
        QPainterPath shoulders;
        shoulders.moveTo(c.x() - 5.5, c.y() + 6);
        // The curve does not reach its control points: halfway it is at (6 + 3 * 0.5 + 3 * 0.5 +
        // 6) / 8 = 1.875 below the centre, while the head ends at 0.1 above it, so the two stay
        // apart.
        shoulders.cubicTo(c.x() - 5.5, c.y() + 0.5, c.x() + 5.5, c.y() + 0.5, c.x() + 5.5, c.y() + 6);
        shoulders.closeSubpath();
        p.drawPath(shoulders);
        break;
    }
    case DROP_MOVE: {
        // A bold arrow to the right.
        p.setBrush(Qt::black);
        QPolygonF go({{c.x() - 6, c.y() - 1.5}, {c.x() + 0.5, c.y() - 1.5}, {c.x() + 0.5, c.y() - 5},
                      {c.x() + 6.5, c.y()},     {c.x() + 0.5, c.y() + 5},   {c.x() + 0.5, c.y() + 1.5},
                      {c.x() - 6, c.y() + 1.5}});
        p.setPen(QPen(Qt::black, 0.8));
        p.drawPolygon(go);
        break;
    }
    case DROP_CAST_SPELL_MENU: {
        // A sparkle: long rays on the axes, short ones between.
        p.setBrush(Qt::black);
        QPolygonF star;
        for (int i = 0; i < 16; ++i) {
            double angle = i * 3.14159265358979 / 8;
            // Sixteen points, 22.5 degrees apart and clockwise from the top, alternate between
            // tips and notches. Point 0 is a long tip at 6.8, point 1 a notch at 1.4, point 2 a
            // diagonal tip at 3.6, point 3 a notch again, and point 4 the long tip to the right.
            double r = i % 2 == 1 ? 1.4 : i % 4 == 0 ? 6.8 : 3.6;
            star << QPointF(c.x() + std::sin(angle) * r, c.y() - std::cos(angle) * r);
        }
        p.setPen(QPen(Qt::black, 0.8));
        p.drawPolygon(star);
        break;
    }
    case DROP_RECRUIT: {
        // A shield with a plus: raise troops.
        QPainterPath shield;
        shield.moveTo(c.x() - 5, c.y() - 5.5);
        shield.lineTo(c.x() + 5, c.y() - 5.5);
        shield.lineTo(c.x() + 5, c.y() - 0.5);
        shield.cubicTo(c.x() + 5, c.y() + 3.5, c.x() + 2, c.y() + 5.5, c.x(), c.y() + 6.5);
        shield.cubicTo(c.x() - 2, c.y() + 5.5, c.x() - 5, c.y() + 3.5, c.x() - 5, c.y() - 0.5);
        shield.closeSubpath();
        p.drawPath(shield);
        p.drawLine(QPointF(c.x(), c.y() - 3.5), QPointF(c.x(), c.y() + 3));
        p.drawLine(QPointF(c.x() - 3, c.y() - 0.5), QPointF(c.x() + 3, c.y() - 0.5));
        break;
    }
    default:
        break;
    }
}

}  // namespace

QImage dropCursorImage(DropAction action)
{
    QImage image(kCursorSize, kCursorSize, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so it is cleared before anything is drawn.
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    drawArrow(p);
    if (action != DROP_NONE) {
        // The disc goes under the badge; drawn later, it would cover it.
        drawBadgeGround(p);
        drawBadge(p, action);
    }
    return image;
}

const QCursor& dropCursor(DropAction action)
{
    // References into a std::map survive later insertions, so a returned cursor stays valid while
    // others are added. Nothing locks the map, and QPixmap needs a running GUI application, so
    // calls belong on the GUI thread.
    static std::map<int, QCursor> cursors;
    auto it = cursors.find(action);
    if (it == cursors.end())
        it = cursors.emplace(action, QCursor(QPixmap::fromImage(dropCursorImage(action)), 1, 1)).first;
    return it->second;
}

}  // namespace marl::gui
