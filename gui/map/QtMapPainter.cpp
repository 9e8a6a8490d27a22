#include "gui/map/QtMapPainter.h"

#include <cmath>

#include <QFontMetrics>
#include <QPaintEngine>
#include <QPolygon>
#include <QTextLayout>
#include <algorithm>
#include <array>
#include <cstdint>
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
// cut into bands of fewer device rows stay on this thread; cut at whole rows, every row gets the
// same span as in the whole polygon.
constexpr int kFillBandDeviceRows = 64;

void fillPolygonInBands(QPainter& painter, const QPolygon& polygon, const QBrush& brush)
{
    QRect box = polygon.boundingRect();
    painter.setPen(Qt::NoPen);
    painter.setBrush(brush);
    QPaintDevice* device = painter.device();
    const int kFillBandRows = std::max(1, kFillBandDeviceRows / (device ? std::max(1, qRound(device->devicePixelRatio())) : 1));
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

// What a kept entry costs besides its pixels: the key, the node, the glyphs.
constexpr size_t kEntryBytes = 128;

size_t glyphBytes(const QGlyphRun& run)
{
    return static_cast<size_t>(run.glyphIndexes().size()) * (sizeof(quint32) + sizeof(QPointF));
}

}  // namespace

void QtMapPainter::Cache::clear()
{
    cells.clear();
    cellsSeenOnce.clear();
    labels.clear();
    bytes = 0;
}

void QtMapPainter::Cache::makeRoom(size_t more)
{
    if (bytes + more > mostBytes)
        clear();
    bytes += more;
}

QtMapPainter::QtMapPainter(QPainter& painter, Cache* cache) : painter_(painter), cache_(cache)
{
    if (!cache_) {
        ownCache_ = std::make_unique<Cache>();
        cache_ = ownCache_.get();
    }
}

QtMapPainter::~QtMapPainter() = default;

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
    labelKeys_[0] = {main_.key(), resolution};
    labelKeys_[1] = {small_.key(), resolution};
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
    return shaped(text, f).width;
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

QtMapPainter::ShapedTexts& QtMapPainter::labels(MapFont f)
{
    return cache_->labels[labelKeys_[f == MapFont::Main ? 0 : 1]];
}

QtMapPainter::ShapedText& QtMapPainter::shaped(std::string_view text, MapFont f)
{
    if (auto it = labels(f).find(text); it != labels(f).end())
        return it->second;
    ShapedText entry;
    // One shaping gives the width and the glyphs that are drawn.
    auto layout = std::make_shared<QTextLayout>(toQString(text), font(f), painter_.device());
    layout->setCacheEnabled(true);
    layout->beginLayout();
    QTextLine line = layout->createLine();
    if (line.isValid())
        line.setLineWidth(1e9);
    layout->endLayout();
    size_t bytes = kEntryBytes + text.size();
    if (line.isValid()) {
        entry.width = qRound(line.horizontalAdvance());
        entry.baseline = line.ascent();
        QList<QGlyphRun> runs = line.glyphRuns();
        if (runs.size() == 1) {
            entry.glyphs = runs.front();
            bytes += glyphBytes(entry.glyphs);
        } else {
            bytes += 8 * kEntryBytes;
            entry.layout = std::move(layout);
        }
    }
    // Room is made before the entry goes in: an entry handed out stays until the next one is made.
    cache_->makeRoom(bytes);
    return labels(f).emplace(std::string(text), std::move(entry)).first->second;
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
        // Counted without dropping: the entry is in use.
        cache_->bytes += static_cast<size_t>(shape.image.sizeInBytes());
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
    auto it = cache_->cells.find(key);
    if (it == cache_->cells.end()) {
        // The first time a cell of this shape, fill and phase is painted it is drawn directly:
        // most cells of the first paint after opening a turn are not drawn twice in it.
        if (!cache_->cellsSeenOnce.contains(key)) {
            cache_->makeRoom(kEntryBytes + key.size());
            cache_->cellsSeenOnce.insert(std::move(key));
            return false;
        }
        QSize pixels = box.size() * pixelRatio_;
        cache_->makeRoom(kEntryBytes + key.size() + static_cast<size_t>(pixels.width()) * pixels.height() * 4);
        cache_->cellsSeenOnce.erase(key);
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
        it = cache_->cells.emplace(std::move(key), scratch_.copy(QRect(QPoint(0, 0), pixels))).first;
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
