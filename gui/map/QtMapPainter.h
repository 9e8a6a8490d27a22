#pragma once
// The map canvas on a QPainter: the screen, an image and the printer all paint the map through
// it.  The painter comes in map (logical) coordinates: the view translates it by its scroll
// position, the printer by its page origin and scale.
#include <QBrush>
#include <QFont>
#include <QFontMetrics>
#include <QGlyphRun>
#include <QImage>
#include <QPainter>
#include <QTextLayout>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include "core/map/MapCanvas.h"

namespace marl::gui {

struct CellCoverage;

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
    void shade(std::span<const MapPoint> points, Rgb colour, int opacity) override;

    // The 8 x 8 image of a terrain pattern and its brush, built once per process.
    static const QImage& patternImage(int pattern);
    static const QBrush& patternBrush(int pattern);

    // Forgets the cell images and labels kept from earlier paints (the first paint after this one
    // draws everything again).
    static void dropCaches();
    // Counts the calls of dropCaches: what keeps pictures of its own paints drops them with it.
    static unsigned cacheGeneration();

    // Draws every printable character in both fonts of a paint on a small image, so that this
    // thread has the fonts loaded and their glyphs drawn before its first paint of the map.
    static void warmUp(const MapPaintSetup& setup);

    // "Arial" (Liberation Sans) whose line height is at most the given height, as tall as fits.
    static QFont mainFont(int height);
    // "Small Fonts" on screen becomes a narrow sans; on paper the small font is "Arial" too.
    static QFont smallFont(int height, bool printing);

private:
    const QFont& font(MapFont f) const { return f == MapFont::Main ? main_ : small_; }
    QPen toPen(const MapPen& pen) const;
    QBrush toBrush(const MapFill& fill) const;

public:
    // A label's text shaped once in one font: its width and, until it is drawn, its glyphs (or,
    // for a text set in more than one font, the layout that gave it); once drawn, its picture
    // (black on its white box, with whatever the glyphs reach beyond the box on a transparent
    // margin).
    struct ShapedText {
        int width = 0;
        QGlyphRun glyphs;
        std::shared_ptr<QTextLayout> layout;
        double baseline = 0;  // the glyphs' baseline below the top of the line
        QImage image;
        int directDraws = 0;  // times drawn from the glyphs without a picture
        bool drawable() const { return layout || !glyphs.isEmpty(); }
    };
    struct TextHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    using ShapedTexts = std::unordered_map<std::string, ShapedText, TextHash, std::equal_to<>>;
    struct LabelCache;

private:
    // Every label is measured when it is laid out and again when it is drawn, and the same names
    // and ids come back in every paint: texts are shaped once per font and kept.
    ShapedText& shaped(std::string_view text, MapFont f);
    const QImage& labelImage(ShapedText& shape, std::string_view text, MapFont f);
    static void drawShaped(QPainter& p, const ShapedText& shape, QPointF topLeft, int ascent);
    int measure(std::string_view text, MapFont f) { return shaped(text, f).width; }

    QPainter& painter_;
    QImage scratch_;
    QPainter scratchPainter_;
    QPainter& scratch(QSize size);
    std::optional<QFontMetrics> mainMetrics_;
    std::optional<QFontMetrics> smallMetrics_;
    LabelCache* labelCache_[2] = {nullptr, nullptr};  // the main and the small font's
    int currentFont_ = -1;
    // Whether this device takes cached images pixel for pixel: an image, or a widget or pixmap
    // at a whole number of device pixels per unit, in a painter that only shifts by whole units.
    bool blitting_ = false;
    // Device pixels per unit of the device blitted on (and of the pictures kept for it).
    int pixelRatio_ = 1;
    bool canBlit() const;
    bool blitCachedPolygon(const QPolygon& poly, const MapFill& fill, const MapPen& pen);
    const CellCoverage& cellCoverage(const QPolygon& poly, const QRect& box, bool outline);
    MapPaintSetup setup_;
    QFont main_;
    QFont small_;
    int mainHeight_ = 0;
    int smallHeight_ = 0;
    int mainAscent_ = 0;
    int smallAscent_ = 0;
    bool difference_ = false;
};

}  // namespace marl::gui
