#include "gui/map/QtMapPainter.h"

#include <cmath>

#include <QFontMetrics>
#include <QPaintEngine>
#include <QPolygon>
#include <QRawFont>
#include <QTextLayout>
#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <map>
#include <unordered_set>
#include <vector>

#include "core/support/Text.h"

namespace marl::gui {

namespace {

QString toQString(std::string_view bytes)
{
    if (std::all_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
        return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
    std::string utf8 = cp1252ToUtf8(bytes);
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

QColor toColor(Rgb c) { return QColor(c.r, c.g, c.b); }

QPolygon toPolygon(std::span<const MapPoint> points)
{
    QPolygon polygon;
    polygon.reserve(static_cast<qsizetype>(points.size()));
    for (const MapPoint& p : points)
        polygon.append(QPoint(p.x, p.y));
    return polygon;
}

QRect toRect(const MapRect& r) { return QRect(r.left, r.top, r.right - r.left, r.bottom - r.top); }

// A font of the families given whose line height is the largest that does not exceed height:
// the map's fonts are specified by their cell height, Qt's by their em size.
QFont fittedFont(const QStringList& families, int height)
{
    QFont font;
    font.setFamilies(families);
    font.setStyleHint(QFont::SansSerif);
    font.setWeight(QFont::Normal);
    int size = std::max(1, height);
    for (; size > 1; --size) {
        font.setPixelSize(size);
        if (QFontMetrics(font).height() <= height)
            break;
    }
    font.setPixelSize(size);
    return font;
}

}  // namespace

constexpr int kBrushStripWidth = 256;

namespace {

// A cell's picture, and the rows of it that are opaque from edge to edge: those are copied as
// an opaque image (row copies), only the rest is blended.
struct CellPicture {
    QImage image;
    int opaqueTop = 0;
    int opaqueBottom = 0;
    QImage opaque;  // rows opaqueTop .. opaqueBottom of image, seen as opaque pixels
};

// What the paints of a thread keep for its next: cell images by shape, fill and pattern phase,
// and labels by font and resolution.  Each thread that paints keeps its own, as Qt keeps its
// fonts: the glyphs of a label belong to its thread's font engine.
std::unordered_map<std::string, CellPicture>& cellImages()
{
    static thread_local std::unordered_map<std::string, CellPicture> images;
    return images;
}

// Cell keys drawn once without a picture: a picture is made only for a cell that comes back, so
// that a paint pays for pictures only where they will be used again.
std::unordered_set<std::string>& cellsSeenOnce()
{
    static thread_local std::unordered_set<std::string> keys;
    return keys;
}

}  // namespace

// The glyphs of texts in one font, learnt from the texts shaped so far.  Where each character of a
// text is one glyph and a glyph's advance depends only on it and the glyph after it (the kerning
// of pairs), as with printable ASCII in the map's fonts, a new text's glyphs and their places
// follow from the characters and pairs of earlier texts, exactly as shaping would give them:
// the map's labels are made of the same few letters, digits and marks, so most of them need no
// shaping of their own.  What is not known for certain is shaped.
class GlyphTable {
public:
    // The glyphs of text as shaping would give them, or false where they are not known.
    bool predict(std::string_view text, QtMapPainter::ShapedText& out) const
    {
        if (!known_ || text.empty())
            return false;
        QList<quint32> glyphs(static_cast<qsizetype>(text.size()));
        QList<QPointF> positions(static_cast<qsizetype>(text.size()));
        int64_t x = 0;
        for (size_t i = 0; i < text.size(); ++i) {
            int c = slot(text[i]);
            if (c < 0 || glyph_[c] == 0 || unsure_[c])
                return false;
            int32_t advance = i + 1 < text.size() ? pair(c, slot(text[i + 1])) : last_[c];
            if (advance == kUnknown)
                return false;
            glyphs[static_cast<qsizetype>(i)] = glyph_[c];
            positions[static_cast<qsizetype>(i)] = QPointF(static_cast<double>(x) / 64, baseline_);
            x += advance;
        }
        out.glyphs.setRawFont(font_);
        out.glyphs.setGlyphIndexes(glyphs);
        out.glyphs.setPositions(positions);
        out.baseline = baseline_;
        out.width = qRound(static_cast<double>(x) / 64);
        return true;
    }

    // Learns the glyphs and advances of a text that shaping set as one glyph per character in one
    // font; width is its shaped width.  What contradicts an earlier text is never predicted.
    void learn(std::string_view text, const QGlyphRun& run, double width)
    {
        const QList<quint32> glyphs = run.glyphIndexes();
        const QList<QPointF> positions = run.positions();
        if (text.empty() || glyphs.size() != static_cast<qsizetype>(text.size()) || positions.size() != glyphs.size())
            return;
        for (char ch : text)
            if (slot(ch) < 0)
                return;
        if (!known_) {
            font_ = run.rawFont();
            baseline_ = positions[0].y();
            known_ = true;
        }
        auto sixtyFourths = [](double v, int32_t& out) {
            double scaled = v * 64;
            if (scaled != std::round(scaled) || std::abs(scaled) > 1e9)
                return false;
            out = static_cast<int32_t>(scaled);
            return true;
        };
        int32_t end = 0, start = 0;
        if (run.rawFont() != font_ || !sixtyFourths(width, end) || !sixtyFourths(positions[0].x(), start) || start != 0)
            return;
        std::vector<int32_t> at(text.size() + 1);
        for (qsizetype i = 0; i < positions.size(); ++i)
            if (positions[i].y() != baseline_ || !sixtyFourths(positions[i].x(), at[static_cast<size_t>(i)]))
                return;
        at[text.size()] = end;
        for (size_t i = 0; i < text.size(); ++i) {
            int c = slot(text[i]);
            if (glyph_[c] == 0 && last_[c] == kUnknown) {
                // A glyph's advance at the end of a text, with nothing after it to kern with, is
                // the font's own advance for it.
                QList<QPointF> own = font_.advancesForGlyphIndexes(QList<quint32>{glyphs[static_cast<qsizetype>(i)]},
                                                                   QRawFont::SeparateAdvances);
                if (own.size() == 1)
                    sixtyFourths(own.front().x(), last_[c]);
            }
            agree(c, -1, glyph_[c], glyphs[static_cast<qsizetype>(i)], quint32{0});
            int next = i + 1 < text.size() ? slot(text[i + 1]) : -1;
            int32_t& advance = next >= 0 ? pairs_[static_cast<size_t>(c * kChars + next)] : last_[c];
            agree(c, next, advance, at[i + 1] - at[i], kUnknown);
        }
    }

private:
    static constexpr int kFirst = 0x20;
    static constexpr int kChars = 0x7F - kFirst;  // printable ASCII
    static constexpr int32_t kUnknown = INT32_MIN;

    static int slot(char ch)
    {
        auto c = static_cast<unsigned char>(ch);
        return c >= kFirst && c < kFirst + kChars ? c - kFirst : -1;
    }
    int32_t pair(int c, int next) const { return next < 0 ? kUnknown : pairs_[static_cast<size_t>(c * kChars + next)]; }

    // Records what one text says of a character (and the one after it); where that differs from
    // what an earlier text said, neither character is predicted again.
    template <typename T>
    void agree(int c, int next, T& known, T seen, T unknown)
    {
        if (known == unknown)
            known = seen;
        else if (known != seen) {
            unsure_[c] = true;
            if (next >= 0)
                unsure_[next] = true;
        }
    }

    bool known_ = false;
    QRawFont font_;
    double baseline_ = 0;
    std::array<quint32, kChars> glyph_{};
    std::array<bool, kChars> unsure_{};
    std::array<int32_t, kChars> last_ = filled();
    std::vector<int32_t> pairs_ = std::vector<int32_t>(static_cast<size_t>(kChars * kChars), kUnknown);

    static std::array<int32_t, kChars> filled()
    {
        std::array<int32_t, kChars> a;
        a.fill(kUnknown);
        return a;
    }
};

struct QtMapPainter::LabelCache {
    ShapedTexts texts;
    GlyphTable glyphs;
};

namespace {

std::map<std::pair<QString, int>, QtMapPainter::LabelCache>& labelCaches()
{
    static thread_local std::map<std::pair<QString, int>, QtMapPainter::LabelCache> caches;
    return caches;
}

std::atomic<unsigned>& generation()
{
    static std::atomic<unsigned> n{0};
    return n;
}

}  // namespace

// Which pixels of a polygon's box its fill and its outline cover, row by row: runs of fill (kind
// 1) and outline (kind 2) pixels, the outline over the fill.  The rasteriser covers the same
// pixels whatever the brush, and the same pixels of the same shape wherever it stands (whole-pixel
// offsets, no antialiasing): one coverage per shape serves every pattern and phase.
struct CellCoverage {
    struct Run {
        int16_t begin;
        int16_t end;
        uint8_t kind;
    };
    int width = 0;
    int height = 0;
    std::vector<uint32_t> rowStart;  // runs of row y: runs[rowStart[y] .. rowStart[y + 1])
    std::vector<Run> runs;
    // The longest block of rows covered from edge to edge.
    int fullTop = 0;
    int fullBottom = 0;
};

namespace {

// The part of a polygon between the rows top and bottom (Sutherland-Hodgman against the two
// horizontal lines).
QPolygonF clipToRows(const QPolygonF& in, double top, double bottom)
{
    auto clip = [](const QPolygonF& poly, double y, bool keepBelow) {
        QPolygonF out;
        auto inside = [&](const QPointF& p) { return keepBelow ? p.y() >= y : p.y() <= y; };
        for (qsizetype i = 0; i < poly.size(); ++i) {
            QPointF a = poly[i];
            QPointF b = poly[(i + 1) % poly.size()];
            bool ina = inside(a), inb = inside(b);
            if (ina)
                out.append(a);
            if (ina != inb) {
                double t = (y - a.y()) / (b.y() - a.y());
                out.append(QPointF(a.x() + t * (b.x() - a.x()), y));
            }
        }
        return out;
    };
    return clip(clip(in, top, true), bottom, false);
}

// Qt's raster engine hands the spans of a tall fill to its thread pool, which for a cell-sized
// polygon costs several times the fill itself (it does so from about 96 spans a call).  Fills
// cut into bands of fewer rows stay on this thread; cut at whole rows, every row gets the same
// span as in the whole polygon.
constexpr int kFillBandRows = 64;

void fillPolygonInBands(QPainter& painter, const QPolygon& polygon, const QBrush& brush)
{
    QRect box = polygon.boundingRect();
    painter.setPen(Qt::NoPen);
    painter.setBrush(brush);
    if (box.height() <= kFillBandRows) {
        painter.drawPolygon(polygon);
        return;
    }
    QPolygonF whole(polygon);
    for (int top = box.top(); top <= box.bottom(); top += kFillBandRows) {
        QPolygonF band = clipToRows(whole, top, std::min(top + kFillBandRows, box.bottom() + 1));
        if (band.size() >= 3)
            painter.drawPolygon(band);
    }
}

std::unordered_map<std::string, CellCoverage>& cellCoverages()
{
    static thread_local std::unordered_map<std::string, CellCoverage> coverages;
    return coverages;
}

void clearThreadCaches()
{
    cellImages().clear();
    cellsSeenOnce().clear();
    cellCoverages().clear();
    labelCaches().clear();
}

// A thread's caches go when they were kept before the last dropCaches.
void dropStaleCaches()
{
    static thread_local unsigned keptFor = generation().load();
    unsigned now = generation().load();
    if (keptFor != now) {
        clearThreadCaches();
        keptFor = now;
    }
}

}  // namespace

unsigned QtMapPainter::cacheGeneration() { return generation().load(); }

void QtMapPainter::dropCaches()
{
    ++generation();
    // This thread's go at once; other threads drop theirs when they paint next.
    clearThreadCaches();
}

QtMapPainter::QtMapPainter(QPainter& painter) : painter_(painter) {}

const QImage& QtMapPainter::patternImage(int pattern)
{
    static const std::array<QImage, PATTERN_COUNT> images = [] {
        std::array<QImage, PATTERN_COUNT> out;
        for (int p = 0; p < PATTERN_COUNT; ++p) {
            QImage image(8, 8, QImage::Format_RGB32);
            for (int y = 0; y < 8; ++y)
                for (int x = 0; x < 8; ++x) {
                    Rgb c = patternPixel(p, x, y);
                    image.setPixel(x, y, qRgb(c.r, c.g, c.b));
                }
            out[static_cast<size_t>(p)] = image;
        }
        return out;
    }();
    return images[static_cast<size_t>(pattern >= 0 && pattern < PATTERN_COUNT ? pattern : PATTERN_WHITE)];
}

const QBrush& QtMapPainter::patternBrush(int pattern)
{
    static const std::array<QBrush, PATTERN_COUNT> brushes = [] {
        std::array<QBrush, PATTERN_COUNT> out;
        // The raster engine copies a tiled texture one texture row at a time: a wide strip of
        // the pattern repeated fills a cell's row in a few copies instead of thirteen.
        for (int p = 0; p < PATTERN_COUNT; ++p) {
            const QImage& tile = patternImage(p);
            QImage strip(kBrushStripWidth, 8, QImage::Format_RGB32);
            for (int y = 0; y < 8; ++y)
                for (int x = 0; x < kBrushStripWidth; ++x)
                    strip.setPixel(x, y, tile.pixel(x % 8, y));
            out[static_cast<size_t>(p)] = QBrush(strip);
        }
        return out;
    }();
    return brushes[static_cast<size_t>(pattern >= 0 && pattern < PATTERN_COUNT ? pattern : PATTERN_WHITE)];
}

void QtMapPainter::warmUp(const MapPaintSetup& setup)
{
    QImage image(2048, 64, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    QtMapPainter canvas(painter);
    canvas.beginPaint(setup);
    MapLabel label;
    for (char c = 0x20; c < 0x7F; ++c)
        label.text += c;
    for (MapFont f : {MapFont::Main, MapFont::Small}) {
        label.font = f;
        label.top = f == MapFont::Main ? 0 : 32;
        canvas.label(label);
    }
    canvas.endPaint();
}

QFont QtMapPainter::mainFont(int height)
{
    return fittedFont({QStringLiteral("Arial"), QStringLiteral("Liberation Sans")}, height);
}

QFont QtMapPainter::smallFont(int height, bool printing)
{
    if (printing)
        return mainFont(height);
    // A condensed face with a large x-height first: at ten pixels a line the narrow faces come
    // out too small to read.
    return fittedFont({QStringLiteral("Small Fonts"), QStringLiteral("DejaVu Sans Condensed"),
                       QStringLiteral("Liberation Sans Narrow"), QStringLiteral("Nimbus Sans Narrow"),
                       QStringLiteral("Liberation Sans")},
                      height);
}

void QtMapPainter::beginPaint(const MapPaintSetup& setup)
{
    setup_ = setup;
    painter_.save();
    main_ = mainFont(setup.mainFontHeight);
    small_ = smallFont(setup.smallFontHeight, setup.printing);
    mainMetrics_.emplace(main_, painter_.device());
    smallMetrics_.emplace(small_, painter_.device());
    mainHeight_ = mainMetrics_->height();
    smallHeight_ = smallMetrics_->height();
    mainAscent_ = mainMetrics_->ascent();
    smallAscent_ = smallMetrics_->ascent();
    // Labels are kept per font and device resolution across paints; they are blitted on images
    // and on the screen, while a printer gets its text from drawText.
    QPaintDevice* device = painter_.device();
    int dpi = device ? device->logicalDpiY() : 0;
    blitting_ = canBlit();
    // A high-density screen keeps pictures of its own, drawn at its device pixels.
    pixelRatio_ = blitting_ ? static_cast<int>(device->devicePixelRatio()) : 1;
    int resolution = blitting_ ? dpi * 16 + pixelRatio_ : -dpi;
    dropStaleCaches();
    auto& shapedByFont = labelCaches();
    labelCache_[0] = &shapedByFont[{main_.key(), resolution}];
    labelCache_[1] = &shapedByFont[{small_.key(), resolution}];
    currentFont_ = -1;
    // Patterns keep their place on the map while it scrolls: the painter is in map coordinates.
    painter_.setBrushOrigin(setup.patternOrigin.x, setup.patternOrigin.y);
    painter_.setRenderHint(QPainter::Antialiasing, false);
    painter_.setBackgroundMode(Qt::OpaqueMode);
    painter_.setBackground(Qt::white);
    QPaintEngine* engine = painter_.paintEngine();
    difference_ = engine && engine->hasFeature(QPaintEngine::BlendModes);
}

void QtMapPainter::endPaint()
{
    if (scratchPainter_.isActive())
        scratchPainter_.end();
    painter_.restore();
}

int QtMapPainter::lineHeight(MapFont f) { return f == MapFont::Main ? mainHeight_ : smallHeight_; }

int QtMapPainter::textWidth(std::string_view text, MapFont f)
{
    if (text.empty())
        return 0;
    return measure(text, f);
}

// Room around a cached label for glyphs that reach past their advance (accents, overhangs).
constexpr int kLabelMargin = 3;

bool QtMapPainter::canBlit() const
{
    QPaintDevice* device = painter_.device();
    // Whole device pixels per unit: the cached pictures are drawn at that ratio.
    if (!device || device->devicePixelRatio() < 1 || device->devicePixelRatio() > 4 ||
        device->devicePixelRatio() != std::floor(device->devicePixelRatio()))
        return false;
    int type = device->devType();
    if (type != QInternal::Image && type != QInternal::Widget && type != QInternal::Pixmap)
        return false;
    QTransform t = painter_.transform();
    return t.type() <= QTransform::TxTranslate && t.dx() == std::floor(t.dx()) && t.dy() == std::floor(t.dy());
}

QtMapPainter::ShapedText& QtMapPainter::shaped(std::string_view text, MapFont f)
{
    LabelCache& labels = *labelCache_[f == MapFont::Main ? 0 : 1];
    ShapedTexts& cache = labels.texts;
    auto it = cache.find(text);
    if (it != cache.end())
        return it->second;
    if (cache.size() > 20000)
        cache.clear();
    ShapedText entry;
    if (!labels.glyphs.predict(text, entry)) {
        // One shaping gives the width and the glyphs that are drawn.
        auto layout = std::make_shared<QTextLayout>(toQString(text), font(f), painter_.device());
        layout->setCacheEnabled(true);
        layout->beginLayout();
        QTextLine line = layout->createLine();
        if (line.isValid())
            line.setLineWidth(1e9);
        layout->endLayout();
        if (line.isValid()) {
            entry.width = qRound(line.horizontalAdvance());
            entry.baseline = line.ascent();
            QList<QGlyphRun> runs = line.glyphRuns();
            if (runs.size() == 1) {
                entry.glyphs = runs.front();
                labels.glyphs.learn(text, entry.glyphs, line.horizontalAdvance());
            } else {
                entry.layout = std::move(layout);
            }
        }
    }
    return cache.emplace(std::string(text), std::move(entry)).first->second;
}

// Draws a shaped text with the top of its line at top: the glyphs as drawText would place them,
// on the whole-pixel baseline of the font's ascent.
void QtMapPainter::drawShaped(QPainter& p, const ShapedText& shape, QPointF topLeft, int ascent)
{
    QPointF origin(topLeft.x(), topLeft.y() + ascent - shape.baseline);
    if (shape.layout)
        shape.layout->draw(&p, origin);
    else
        p.drawGlyphRun(origin, shape.glyphs);
}

// Only texts that are drawn get their picture: the layout measures many more (the trial breaks
// of long lines).
// New labels and cell pictures are drawn on one scratch image whose painter stays open for the
// whole paint, and copied out: a painter of their own for each costs more than what they draw.
QPainter& QtMapPainter::scratch(QSize size)
{
    QSize pixels = size * pixelRatio_;
    if (scratch_.width() < pixels.width() || scratch_.height() < pixels.height() ||
        scratch_.devicePixelRatio() != pixelRatio_) {
        if (scratchPainter_.isActive())
            scratchPainter_.end();
        bool same = scratch_.devicePixelRatio() == pixelRatio_;
        scratch_ = QImage(std::max({pixels.width(), same ? scratch_.width() : 0, 1024 * pixelRatio_}),
                          std::max({pixels.height(), same ? scratch_.height() : 0, 128 * pixelRatio_}),
                          QImage::Format_ARGB32_Premultiplied);
        scratch_.setDevicePixelRatio(pixelRatio_);
    }
    if (!scratchPainter_.isActive()) {
        scratchPainter_.begin(&scratch_);
        scratchPainter_.setRenderHint(QPainter::Antialiasing, false);
    }
    // Every picture starts from transparent pixels.
    scratchPainter_.setCompositionMode(QPainter::CompositionMode_Source);
    scratchPainter_.fillRect(QRect(QPoint(0, 0), size), Qt::transparent);
    scratchPainter_.setCompositionMode(QPainter::CompositionMode_SourceOver);
    return scratchPainter_;
}

const QImage& QtMapPainter::labelImage(ShapedText& shape, std::string_view text, MapFont f)
{
    if (shape.image.isNull() && blitting_ && !text.empty()) {
        int h = lineHeight(f);
        QSize size(shape.width + 2 * kLabelMargin, h + 2 * kLabelMargin);
        QPainter& p = scratch(size);
        p.setPen(Qt::black);
        p.setFont(font(f));
        p.fillRect(QRect(kLabelMargin, kLabelMargin, shape.width, h), Qt::white);
        int ascent = f == MapFont::Main ? mainAscent_ : smallAscent_;
        if (shape.drawable())
            drawShaped(p, shape, QPointF(kLabelMargin, kLabelMargin), ascent);
        else
            p.drawText(QPoint(kLabelMargin, kLabelMargin + ascent), toQString(text));
        shape.layout.reset();
        shape.glyphs = QGlyphRun();
        shape.image = scratch_.copy(QRect(QPoint(0, 0), size * pixelRatio_));
    }
    return shape.image;
}

QPen QtMapPainter::toPen(const MapPen& pen) const
{
    if (pen.kind == PenKind::None)
        return QPen(Qt::NoPen);
    QPen qpen(toColor(pen.colour));
    qpen.setWidth(std::max(1, pen.width));
    qpen.setStyle(pen.dotted ? Qt::DotLine : Qt::SolidLine);
    if (pen.width > 1) {
        qpen.setCapStyle(Qt::RoundCap);
        qpen.setJoinStyle(Qt::RoundJoin);
    }
    return qpen;
}

QBrush QtMapPainter::toBrush(const MapFill& fill) const
{
    switch (fill.kind) {
    case MapFill::Pattern:
        if (setup_.patternScale > 1) {
            QBrush scaled = patternBrush(fill.pattern);
            scaled.setTransform(QTransform::fromScale(setup_.patternScale, setup_.patternScale));
            return scaled;
        }
        return patternBrush(fill.pattern);
    case MapFill::Solid: return QBrush(toColor(fill.colour));
    case MapFill::None: break;
    }
    return QBrush(Qt::NoBrush);
}

namespace {

CellCoverage coverageOf(const QImage& fill, const QImage& outline, QSize size)
{
    CellCoverage c;
    c.width = size.width();
    c.height = size.height();
    c.rowStart.reserve(static_cast<size_t>(c.height) + 1);
    for (int y = 0; y < c.height; ++y) {
        c.rowStart.push_back(static_cast<uint32_t>(c.runs.size()));
        auto f = reinterpret_cast<const QRgb*>(fill.constScanLine(y));
        auto o = reinterpret_cast<const QRgb*>(outline.constScanLine(y));
        auto kindAt = [&](int x) -> uint8_t { return qAlpha(o[x]) != 0 ? 2 : qAlpha(f[x]) != 0 ? 1 : 0; };
        for (int x = 0; x < c.width;) {
            uint8_t kind = kindAt(x);
            int end = x + 1;
            while (end < c.width && kindAt(end) == kind)
                ++end;
            if (kind != 0)
                c.runs.push_back({static_cast<int16_t>(x), static_cast<int16_t>(end), kind});
            x = end;
        }
    }
    c.rowStart.push_back(static_cast<uint32_t>(c.runs.size()));
    auto full = [&c](int y) {
        int x = 0;
        for (uint32_t r = c.rowStart[static_cast<size_t>(y)]; r < c.rowStart[static_cast<size_t>(y) + 1]; ++r) {
            if (c.runs[r].begin != x)
                return false;
            x = c.runs[r].end;
        }
        return x == c.width;
    };
    for (int y = 0; y < c.height;) {
        if (!full(y)) {
            ++y;
            continue;
        }
        int end = y + 1;
        while (end < c.height && full(end))
            ++end;
        if (end - y > c.fullBottom - c.fullTop) {
            c.fullTop = y;
            c.fullBottom = end;
        }
        y = end;
    }
    return c;
}

// Eight rows of a pattern, each repeated wide enough that a run of any cell copies in one go.
constexpr int kPatternRowWidth = 512 + 8;

const std::vector<QRgb>& patternRows(int pattern)
{
    static const std::array<std::vector<QRgb>, PATTERN_COUNT> rows = [] {
        std::array<std::vector<QRgb>, PATTERN_COUNT> out;
        for (int p = 0; p < PATTERN_COUNT; ++p) {
            const QImage& tile = QtMapPainter::patternImage(p);
            std::vector<QRgb>& r = out[static_cast<size_t>(p)];
            r.resize(8 * kPatternRowWidth);
            for (int y = 0; y < 8; ++y)
                for (int x = 0; x < kPatternRowWidth; ++x)
                    r[static_cast<size_t>(y * kPatternRowWidth + x)] = 0xFF000000u | tile.pixel(x % 8, y);
        }
        return out;
    }();
    return rows[static_cast<size_t>(pattern >= 0 && pattern < PATTERN_COUNT ? pattern : PATTERN_WHITE)];
}

}  // namespace

// Every cell of a terrain has the same shape, and its pattern repeats every 8 pixels: a cell's
// fill and outline are drawn once per shape, fill and pattern phase into an image with
// transparent corners, and from then on blitted.  Only where the painter merely shifts whole
// pixels (screen and image export); a scaled printer page draws every polygon.
namespace {

// The key of a cell picture: its fill, outline, pattern phase and scale, and the shape.  Its
// numbers go in as their bytes: building it is on every cell's path.
std::string cellKey(const QPolygon& poly, const QRect& box, const MapFill& fill, const MapPen& pen, bool outline,
                    int phaseX, int phaseY, int patternScale, int pixelRatio)
{
    std::string key;
    key.reserve(96);
    auto add = [&key](int v) { key.append(reinterpret_cast<const char*>(&v), sizeof v); };
    add(fill.kind);
    add(fill.kind == MapFill::Pattern ? fill.pattern : (fill.colour.r << 16 | fill.colour.g << 8 | fill.colour.b));
    add(outline ? (pen.colour.r << 16 | pen.colour.g << 8 | pen.colour.b) : -1);
    add(phaseX);
    add(phaseY);
    add(patternScale);
    add(pixelRatio);
    for (const QPoint& pt : poly) {
        add(pt.x() - box.left());
        add(pt.y() - box.top());
    }
    return key;
}

// One device pixel per pattern pixel: the picture is the shape's coverage filled in with the
// pattern (or the colour) at this phase and the outline's colour.
CellPicture pictureFromCoverage(const CellCoverage& coverage, const MapFill& fill, const MapPen& pen, int phaseX,
                                int phaseY)
{
    QRgb penColour = 0xFF000000u | static_cast<QRgb>(pen.colour.r << 16 | pen.colour.g << 8 | pen.colour.b);
    QRgb solid = 0xFF000000u | static_cast<QRgb>(fill.colour.r << 16 | fill.colour.g << 8 | fill.colour.b);
    const std::vector<QRgb>* rows = fill.kind == MapFill::Pattern ? &patternRows(fill.pattern) : nullptr;
    QImage stamp(coverage.width, coverage.height, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < coverage.height; ++y) {
        auto out = reinterpret_cast<QRgb*>(stamp.scanLine(y));
        const QRgb* patternRow = rows ? rows->data() + ((y + phaseY) & 7) * kPatternRowWidth : nullptr;
        int x = 0;  // pixels before x are set
        for (uint32_t r = coverage.rowStart[static_cast<size_t>(y)]; r < coverage.rowStart[static_cast<size_t>(y) + 1];
             ++r) {
            const CellCoverage::Run& run = coverage.runs[r];
            std::fill(out + x, out + run.begin, 0u);
            if (run.kind == 2)
                std::fill(out + run.begin, out + run.end, penColour);
            else if (patternRow)
                std::copy_n(patternRow + ((run.begin + phaseX) & 7), run.end - run.begin, out + run.begin);
            else
                std::fill(out + run.begin, out + run.end, solid);
            x = run.end;
        }
        std::fill(out + x, out + coverage.width, 0u);
    }
    CellPicture picture{std::move(stamp), coverage.fullTop, coverage.fullBottom, QImage()};
    if (picture.opaqueBottom > picture.opaqueTop)
        picture.opaque = QImage(picture.image.constScanLine(picture.opaqueTop), coverage.width,
                                picture.opaqueBottom - picture.opaqueTop, picture.image.bytesPerLine(),
                                QImage::Format_RGB32);
    return picture;
}

// Draws a cell picture: the rows covered edge to edge are copied as opaque pixels, only the rows
// above and below them are blended.
void drawCellPicture(QPainter& painter, QPoint topLeft, const CellPicture& picture)
{
    if (picture.opaqueBottom <= picture.opaqueTop) {
        painter.drawImage(topLeft, picture.image);
        return;
    }
    // (An empty source rectangle would stand for the whole image.)
    int w = picture.image.width();
    if (picture.opaqueTop > 0)
        painter.drawImage(topLeft, picture.image, QRect(0, 0, w, picture.opaqueTop));
    painter.drawImage(topLeft + QPoint(0, picture.opaqueTop), picture.opaque);
    if (picture.opaqueBottom < picture.image.height())
        painter.drawImage(topLeft + QPoint(0, picture.opaqueBottom), picture.image,
                          QRect(0, picture.opaqueBottom, w, picture.image.height() - picture.opaqueBottom));
}

}  // namespace

bool QtMapPainter::blitCachedPolygon(const QPolygon& poly, const MapFill& fill, const MapPen& pen)
{
    bool outline = pen.kind == PenKind::Outline && pen.width <= 1 && !pen.dotted;
    if (!outline && pen.kind != PenKind::None)
        return false;
    if (fill.kind == MapFill::None && !outline)
        return true;
    if (!blitting_)
        return false;
    QRect box = poly.boundingRect();
    if (box.width() > 512 || box.height() > 512)
        return false;
    int phaseX = 0, phaseY = 0;
    if (fill.kind == MapFill::Pattern) {
        int period = 8 * std::max(1, setup_.patternScale);
        phaseX = ((box.left() - setup_.patternOrigin.x) % period + period) % period;
        phaseY = ((box.top() - setup_.patternOrigin.y) % period + period) % period;
    }
    std::string key = cellKey(poly, box, fill, pen, outline, phaseX, phaseY, setup_.patternScale, pixelRatio_);
    auto& cache = cellImages();
    auto it = cache.find(key);
    if (it == cache.end() && pixelRatio_ == 1 && setup_.patternScale == 1 && fill.kind != MapFill::None) {
        // Cheap enough to make on the first sight of every key.
        if (cache.size() > 4096)
            cache.clear();
        const CellCoverage& coverage = cellCoverage(poly, box, outline);
        it = cache.emplace(std::move(key), pictureFromCoverage(coverage, fill, pen, phaseX, phaseY)).first;
    }
    if (it == cache.end()) {
        // The first time a cell of this shape, fill and phase is painted it is drawn directly:
        // most cells of the first paint after opening a turn are not drawn twice in it.
        auto& seen = cellsSeenOnce();
        if (seen.size() > 16384)
            seen.clear();
        if (seen.insert(key).second)
            return false;
        seen.erase(key);
        if (cache.size() > 4096)
            cache.clear();
        QPainter& p = scratch(box.size());
        p.setBrushOrigin(-phaseX, -phaseY);
        QPolygon local = poly.translated(-box.topLeft());
        QBrush brush = toBrush(fill);
        if (brush.style() != Qt::NoBrush)
            fillPolygonInBands(p, local, brush);
        if (outline) {
            p.setPen(toPen(pen));
            p.setBrush(Qt::NoBrush);
            p.drawPolygon(local);
        }
        CellPicture picture;
        picture.image = scratch_.copy(QRect(QPoint(0, 0), box.size() * pixelRatio_));
        it = cache.emplace(std::move(key), std::move(picture)).first;
    }
    drawCellPicture(painter_, box.topLeft(), it->second);
    return true;
}

// The coverage of a polygon's shape (its points relative to its box) with or without its outline,
// drawn once per shape on the scratch image.
const CellCoverage& QtMapPainter::cellCoverage(const QPolygon& poly, const QRect& box, bool outline)
{
    std::string key;
    key.reserve(64);
    key += outline ? 'o' : 'f';
    for (const QPoint& pt : poly) {
        int xy[2] = {pt.x() - box.left(), pt.y() - box.top()};
        key.append(reinterpret_cast<const char*>(xy), sizeof xy);
    }
    auto& coverages = cellCoverages();
    auto it = coverages.find(key);
    if (it != coverages.end())
        return it->second;
    if (coverages.size() > 1024)
        coverages.clear();
    QPolygon local = poly.translated(-box.topLeft());
    QPainter& p = scratch(box.size());
    fillPolygonInBands(p, local, QBrush(Qt::white));
    QImage filled = scratch_.copy(QRect(QPoint(0, 0), box.size()));
    QImage outlined(box.size(), QImage::Format_ARGB32_Premultiplied);
    outlined.fill(Qt::transparent);
    if (outline) {
        QPainter& q = scratch(box.size());
        q.setPen(QPen(Qt::black, 1));
        q.setBrush(Qt::NoBrush);
        q.drawPolygon(local);
        outlined = scratch_.copy(QRect(QPoint(0, 0), box.size()));
    }
    return coverages.emplace(std::move(key), coverageOf(filled, outlined, box.size())).first->second;
}

void QtMapPainter::polygon(std::span<const MapPoint> points, const MapPen& pen, const MapFill& fill)
{
    QPolygon poly = toPolygon(points);
    if (blitCachedPolygon(poly, fill, pen))
        return;
    QBrush brush = toBrush(fill);
    if (brush.style() != Qt::NoBrush)
        fillPolygonInBands(painter_, poly, brush);
    painter_.setPen(toPen(pen));
    painter_.setBrush(Qt::NoBrush);
    if (pen.kind != PenKind::None)
        painter_.drawPolygon(poly);
}

void QtMapPainter::shade(std::span<const MapPoint> points, Rgb colour, int opacity)
{
    QColor c = toColor(colour);
    c.setAlpha(std::clamp(opacity, 0, 100) * 255 / 100);
    painter_.setPen(Qt::NoPen);
    painter_.setBrush(c);
    painter_.drawPolygon(toPolygon(points));
    painter_.setBrush(Qt::NoBrush);
}

void QtMapPainter::polyline(std::span<const MapPoint> points, const MapPen& pen)
{
    painter_.setPen(toPen(pen));
    painter_.drawPolyline(toPolygon(points));
}

void QtMapPainter::ellipse(const MapRect& box, const MapPen& pen, const MapFill& fill)
{
    painter_.setPen(toPen(pen));
    painter_.setBrush(toBrush(fill));
    painter_.drawEllipse(toRect(box));
}

void QtMapPainter::label(const MapLabel& l)
{
    if (l.text.empty())
        return;
    ShapedText& shape = shaped(l.text, l.font);
    int h = lineHeight(l.font);
    int ascent = l.font == MapFont::Main ? mainAscent_ : smallAscent_;
    QString text;
    static const QColor white(Qt::white), black(Qt::black);
    if (blitting_ && shape.image.isNull() && shape.directDraws < 2 && shape.drawable()) {
        // The first two times a text is drawn its glyphs go straight onto the map: most labels of
        // the first paint after opening a turn are drawn once or twice in it (a kingdom's name on
        // its cells), and a picture pays only for the draws after.
        ++shape.directDraws;
        painter_.fillRect(QRect(l.left, l.top, shape.width, h), white);
        painter_.setPen(black);
        painter_.setBackgroundMode(Qt::TransparentMode);
        drawShaped(painter_, shape, QPointF(l.left, l.top), ascent);
        painter_.setBackgroundMode(Qt::OpaqueMode);
    } else if (const QImage& image = labelImage(shape, l.text, l.font); !image.isNull()) {
        painter_.drawImage(QPoint(l.left - kLabelMargin, l.top - kLabelMargin), image);
    } else {
        // Opaque text: the label's cell is white behind the black letters.
        painter_.fillRect(QRect(l.left, l.top, shape.width, h), white);
        painter_.setPen(black);
        // Setting a font copies and resolves it: only when it changes.
        if (currentFont_ != static_cast<int>(l.font)) {
            painter_.setFont(font(l.font));
            currentFont_ = static_cast<int>(l.font);
        }
        text = toQString(l.text);
        painter_.drawText(QPoint(l.left, l.top + ascent), text);
    }

    for (const InvertedSpan& span : l.inverted) {
        QRect box = toRect(span.box);
        if (box.isEmpty())
            continue;
        if (difference_) {
            painter_.save();
            painter_.setCompositionMode(QPainter::CompositionMode_Difference);
            painter_.fillRect(box, Qt::white);
            painter_.restore();
        } else {
            // No blend modes on this device (a printer): draw the inverted part explicitly.
            if (currentFont_ != static_cast<int>(l.font)) {
                painter_.setFont(font(l.font));
                currentFont_ = static_cast<int>(l.font);
            }
            painter_.save();
            painter_.setClipRect(box, Qt::IntersectClip);
            painter_.fillRect(box, Qt::black);
            painter_.setPen(Qt::white);
            painter_.setBackgroundMode(Qt::TransparentMode);
            painter_.drawText(QPoint(l.left, l.top + ascent), text.isNull() ? toQString(l.text) : text);
            painter_.restore();
        }
    }
}

void QtMapPainter::tagTriangle(const std::array<MapPoint, 3>& points)
{
    painter_.setPen(QPen(Qt::black, 1));
    painter_.setBrush(Qt::black);
    painter_.drawPolygon(toPolygon(points));
}

}  // namespace marl::gui
