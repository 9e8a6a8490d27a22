#pragma once
// The map canvas on a QPainter: the screen, an image and the printer all paint the map through
// it.  The painter comes in map (logical) coordinates: the view translates it by its scroll
// position, the printer by its page origin and scale.
#include <QBrush>
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <optional>
#include <string>
#include <unordered_map>

#include "core/map/MapCanvas.h"

namespace marl::gui {

class QtMapPainter : public MapCanvas {
public:
    explicit QtMapPainter(QPainter& painter);

    void beginPaint(const MapPaintSetup& setup) override;
    void endPaint() override;
    int lineHeight(MapFont font) override;
    int textWidth(std::string_view text, MapFont font) override;
    void polygon(std::span<const MapPoint> points, const MapPen& pen, const MapFill& fill) override;
    void polyline(std::span<const MapPoint> points, const MapPen& pen) override;
    void ellipse(const MapRect& box, const MapPen& pen, const MapFill& fill) override;
    void label(const MapLabel& label) override;
    void tagTriangle(const std::array<MapPoint, 3>& points) override;

    // The 8 x 8 image of a terrain pattern and its brush, built once per process.
    static const QImage& patternImage(int pattern);
    static const QBrush& patternBrush(int pattern);

    // "Arial" (Liberation Sans) whose line height is at most the given height, as tall as fits.
    static QFont mainFont(int height);
    // "Small Fonts" on screen becomes a narrow sans; on paper the small font is "Arial" too.
    static QFont smallFont(int height, bool printing);

private:
    const QFont& font(MapFont f) const { return f == MapFont::Main ? main_ : small_; }
    QPen toPen(const MapPen& pen) const;
    QBrush toBrush(const MapFill& fill) const;

    // Text widths measured in this paint: every label is measured when it is laid out and again
    // when it is drawn.
    int measure(std::string_view text, MapFont f);

    QPainter& painter_;
    std::optional<QFontMetrics> mainMetrics_;
    std::optional<QFontMetrics> smallMetrics_;
    std::unordered_map<std::string, int> widths_[2];
    int currentFont_ = -1;
    bool blitPatternFill(const QPolygon& poly, int pattern);
    MapPaintSetup setup_;
    QFont main_;
    QFont small_;
    int mainHeight_ = 0;
    int smallHeight_ = 0;
    bool difference_ = false;
};

}  // namespace marl::gui
