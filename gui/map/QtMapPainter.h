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
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "core/map/MapCanvas.h"

namespace marl::gui {

class QtMapPainter : public MapCanvas {
public:
    struct Cache;
    // Paints with the pictures and shaped labels kept in `cache` by earlier paints (a map pane
    // keeps one for its paints); without one, only what this painter draws is kept, for as long
    // as it lives.
    explicit QtMapPainter(QPainter& painter, Cache* cache = nullptr);
    ~QtMapPainter() override;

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

    // "Arial" (Liberation Sans) whose line height is at most the given height, as tall as fits.
    static QFont mainFont(int height);
    // "Small Fonts" on screen becomes a narrow sans; on paper the small font is "Arial" too.
    static QFont smallFont(int height, bool printing);

    // A label's text shaped once in one font by Qt: its width and, until it is drawn, its glyphs
    // (or, for a text set in more than one font, the layout that gave it); once drawn, its
    // picture (black on its white box, with whatever the glyphs reach beyond the box on a
    // transparent margin).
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

    // What paints keep for the next ones: cell pictures by shape, fill, pattern phase and
    // resolution, and shaped labels by font and resolution.  Held within a number of bytes: when
    // what is kept would grow past them, it is all dropped and kept anew.
    struct Cache {
        static constexpr size_t kDefaultBytes = size_t{16} << 20;
        explicit Cache(size_t most = kDefaultBytes) : mostBytes(most) {}
        void clear();
        // Counts `more` bytes about to be kept, dropping everything first if they would not fit.
        void makeRoom(size_t more);

        size_t mostBytes;
        size_t bytes = 0;
        std::unordered_map<std::string, QImage> cells;
        // Cell keys drawn once without a picture: a picture is made only for a cell that comes
        // back, so that a paint pays for pictures only where they will be used again.
        std::unordered_set<std::string> cellsSeenOnce;
        std::map<std::pair<QString, int>, ShapedTexts> labels;
    };

private:
    const QFont& font(MapFont f) const { return f == MapFont::Main ? main_ : small_; }
    QPen toPen(const MapPen& pen) const;
    QBrush toBrush(const MapFill& fill) const;

    // Every label is measured when it is laid out and again when it is drawn, and the same names
    // and ids come back in every paint: texts are shaped once per font and kept.
    ShapedText& shaped(std::string_view text, MapFont f);
    const QImage& labelImage(ShapedText& shape, std::string_view text, MapFont f);
    static void drawShaped(QPainter& p, const ShapedText& shape, QPointF topLeft, int ascent);
    ShapedTexts& labels(MapFont f);

    QPainter& painter_;
    std::unique_ptr<Cache> ownCache_;
    Cache* cache_;
    QImage scratch_;
    QPainter scratchPainter_;
    QPainter& scratch(QSize size);
    std::optional<QFontMetrics> mainMetrics_;
    std::optional<QFontMetrics> smallMetrics_;
    std::pair<QString, int> labelKeys_[2];  // the main and the small font's, with the resolution
    int currentFont_ = -1;
    // Whether this device takes cached images pixel for pixel: an image, or a widget or pixmap
    // at a whole number of device pixels per unit, in a painter that only shifts by whole units.
    bool blitting_ = false;
    // Device pixels per unit of the device blitted on (and of the pictures kept for it).
    int pixelRatio_ = 1;
    bool canBlit() const;
    bool blitCachedPolygon(const QPolygon& poly, const MapFill& fill, const MapPen& pen);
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
