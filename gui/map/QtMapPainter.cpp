#include "gui/map/QtMapPainter.h"

#include <cmath>

#include <QFontMetrics>
#include <QPaintEngine>
#include <QPolygon>
#include <QTextLayout>
#include <array>
#include <map>
#include <unordered_set>

#include "core/support/Text.h"

namespace marl::gui {

namespace {

QString toQString(std::string_view bytes)
{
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

// What the paints of this process keep for the next: cell images by shape, fill and pattern
// phase, and labels by font and resolution.
std::unordered_map<std::string, QImage>& cellImages()
{
    static std::unordered_map<std::string, QImage> images;
    return images;
}

// Cell keys drawn once without a picture: a picture is made only for a cell that comes back, so
// that a paint pays for pictures only where they will be used again.
std::unordered_set<std::string>& cellsSeenOnce()
{
    static std::unordered_set<std::string> keys;
    return keys;
}

std::map<std::pair<QString, int>, QtMapPainter::ShapedTexts>& labelCaches()
{
    static std::map<std::pair<QString, int>, QtMapPainter::ShapedTexts> caches;
    return caches;
}

}  // namespace

void QtMapPainter::dropCaches()
{
    cellImages().clear();
    cellsSeenOnce().clear();
    labelCaches().clear();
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
    // Labels are kept per font and device resolution across paints; they are blitted on images
    // and on the screen, while a printer gets its text from drawText.
    QPaintDevice* device = painter_.device();
    int dpi = device ? device->logicalDpiY() : 0;
    blitting_ = canBlit();
    auto& shapedByFont = labelCaches();
    shapedTexts_[0] = &shapedByFont[{main_.key(), blitting_ ? dpi : -dpi}];
    shapedTexts_[1] = &shapedByFont[{small_.key(), blitting_ ? dpi : -dpi}];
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
    if (!device || device->devicePixelRatio() != 1)
        return false;
    int type = device->devType();
    if (type != QInternal::Image && type != QInternal::Widget && type != QInternal::Pixmap)
        return false;
    QTransform t = painter_.transform();
    return t.type() <= QTransform::TxTranslate && t.dx() == std::floor(t.dx()) && t.dy() == std::floor(t.dy());
}

QtMapPainter::ShapedText& QtMapPainter::shaped(std::string_view text, MapFont f)
{
    ShapedTexts& cache = *shapedTexts_[f == MapFont::Main ? 0 : 1];
    auto it = cache.find(text);
    if (it != cache.end())
        return it->second;
    if (cache.size() > 20000)
        cache.clear();
    // One shaping gives the width and, for the texts that get drawn, the glyphs: the layout is kept
    // until the label's picture is made from it.
    ShapedText entry;
    entry.layout = std::make_shared<QTextLayout>(toQString(text), font(f), painter_.device());
    QTextLayout& layout = *entry.layout;
    layout.setCacheEnabled(true);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    if (line.isValid())
        line.setLineWidth(1e9);
    layout.endLayout();
    entry.width = line.isValid() ? qRound(line.horizontalAdvance()) : 0;
    return cache.emplace(std::string(text), std::move(entry)).first->second;
}

// Only texts that are drawn get their picture: the layout measures many more (the trial breaks
// of long lines).
// New labels and cell pictures are drawn on one scratch image whose painter stays open for the
// whole paint, and copied out: a painter of their own for each costs more than what they draw.
QPainter& QtMapPainter::scratch(QSize size)
{
    if (scratch_.width() < size.width() || scratch_.height() < size.height()) {
        if (scratchPainter_.isActive())
            scratchPainter_.end();
        scratch_ = QImage(std::max({size.width(), scratch_.width(), 1024}), std::max({size.height(), scratch_.height(), 128}),
                          QImage::Format_ARGB32_Premultiplied);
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
        int baseline = kLabelMargin + (f == MapFont::Main ? mainMetrics_ : smallMetrics_)->ascent();
        if (shape.layout && shape.layout->lineCount() == 1) {
            // The glyphs as drawText would place them: from the left of the box, on the
            // whole-pixel baseline of the font's ascent.
            QTextLine line = shape.layout->lineAt(0);
            QPointF origin(kLabelMargin, baseline - line.ascent());
            for (const QGlyphRun& run : shape.layout->glyphRuns())
                p.drawGlyphRun(origin, run);
        } else {
            p.drawText(QPoint(kLabelMargin, baseline), toQString(text));
        }
        shape.layout.reset();
        shape.image = scratch_.copy(QRect(QPoint(0, 0), size));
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
    case MapFill::Pattern: return patternBrush(fill.pattern);
    case MapFill::Solid: return QBrush(toColor(fill.colour));
    case MapFill::None: break;
    }
    return QBrush(Qt::NoBrush);
}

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

}  // namespace

// Every cell of a terrain has the same shape, and its pattern repeats every 8 pixels: a cell's
// fill and outline are drawn once per shape, fill and pattern phase into an image with
// transparent corners, and from then on blitted.  Only where the painter merely shifts whole
// pixels (screen and image export); a scaled printer page draws every polygon.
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
        phaseX = ((box.left() - setup_.patternOrigin.x) % 8 + 8) % 8;
        phaseY = ((box.top() - setup_.patternOrigin.y) % 8 + 8) % 8;
    }
    std::string key;
    key.reserve(96);
    auto add = [&key](int v) {
        key += std::to_string(v);
        key += ',';
    };
    add(fill.kind);
    add(fill.kind == MapFill::Pattern ? fill.pattern : (fill.colour.r << 16 | fill.colour.g << 8 | fill.colour.b));
    add(outline ? (pen.colour.r << 16 | pen.colour.g << 8 | pen.colour.b) : -1);
    add(phaseX);
    add(phaseY);
    for (const QPoint& pt : poly) {
        add(pt.x() - box.left());
        add(pt.y() - box.top());
    }
    auto& cache = cellImages();
    auto it = cache.find(key);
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
        it = cache.emplace(std::move(key), scratch_.copy(QRect(QPoint(0, 0), box.size()))).first;
    }
    painter_.drawImage(box.topLeft(), it->second);
    return true;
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
    int ascent = (l.font == MapFont::Main ? mainMetrics_ : smallMetrics_)->ascent();
    QString text;
    if (blitting_ && shape.image.isNull() && !shape.drawnOnce && shape.layout && shape.layout->lineCount() == 1) {
        // The first time a text is drawn its glyphs go straight onto the map: most labels of the
        // first paint after opening a turn are drawn once in it, and a picture pays only for the
        // paints after.
        shape.drawnOnce = true;
        painter_.fillRect(QRect(l.left, l.top, shape.width, h), Qt::white);
        painter_.setPen(Qt::black);
        painter_.setBackgroundMode(Qt::TransparentMode);
        QPointF origin(l.left, l.top + ascent - shape.layout->lineAt(0).ascent());
        for (const QGlyphRun& run : shape.layout->glyphRuns())
            painter_.drawGlyphRun(origin, run);
        painter_.setBackgroundMode(Qt::OpaqueMode);
    } else if (const QImage& image = labelImage(shape, l.text, l.font); !image.isNull()) {
        painter_.drawImage(QPoint(l.left - kLabelMargin, l.top - kLabelMargin), image);
    } else {
        // Opaque text: the label's cell is white behind the black letters.
        painter_.fillRect(QRect(l.left, l.top, shape.width, h), Qt::white);
        painter_.setPen(Qt::black);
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
