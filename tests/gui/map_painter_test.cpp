// The map painted through the Qt canvas into an image: patterns fixed to the map, opaque labels,
// inverted labels, fonts that fit the map's line heights.
#include <gtest/gtest.h>

#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include "core/map/MapRenderer.h"
#include "core/support/UserInterface.h"
#include "gui/map/QtMapPainter.h"
#include "tests/support/MapFixtures.h"
#include "tests/support/SilentUserInterface.h"

namespace marl::gui {
namespace {

using testing::makeMapDocument;
using testing::setKnown;

// Keeps the labels it draws so the test knows where they went.
class KeepingPainter : public QtMapPainter {
public:
    using QtMapPainter::QtMapPainter;
    std::vector<MapLabel> labels;
    void label(const MapLabel& l) override
    {
        labels.push_back(l);
        QtMapPainter::label(l);
    }
    const MapLabel* find(const std::string& text) const
    {
        for (const MapLabel& l : labels)
            if (l.text == text)
                return &l;
        return nullptr;
    }
};

class QtMapPaint : public ::testing::Test {
protected:
    SilentUserInterface ui;
    std::unique_ptr<GameDocument> doc = makeMapDocument(ui);
    MapViewState view;
    MapDisplayOptions options;
    QImage image{400, 300, QImage::Format_RGB32};

    void SetUp() override
    {
        setKnown(*doc, 0, 0, "Ayr", 3);  // forest
        setKnown(*doc, 1, 0, "Brill", 5);
        scanKnownArea(*doc, view);
        image.fill(Qt::white);
    }

    // Paints with the map scrolled by (sx, sy).
    std::vector<MapLabel> paint(int sx, int sy)
    {
        QPainter p(&image);
        p.translate(-sx, -sy);
        KeepingPainter canvas(p);
        paintMap(*doc, view, options, MapPaintRequest{}, canvas);
        return canvas.labels;
    }

    QRgb at(int x, int y) const { return image.pixel(x, y) & 0xFFFFFF; }
};

TEST_F(QtMapPaint, PatternsStayFixedToTheMapWhileScrolling)
{
    // Forest pixel (3, 1) of the pattern lies on map points x = 2, y = 0 (mod 8) because the
    // pattern's origin is at map point (7, 7); (66, 104) is inside 0101, under its labels.
    for (auto [sx, sy] : {std::pair{0, 0}, std::pair{13, 21}, std::pair{5, 3}}) {
        image.fill(Qt::white);
        paint(sx, sy);
        EXPECT_EQ(at(66 - sx, 104 - sy), qRgb(0, 191, 0) & 0xFFFFFF) << sx << "," << sy;
        EXPECT_EQ(at(67 - sx, 104 - sy), 0xFFFFFFu) << sx << "," << sy;
        EXPECT_EQ(at(66 - sx, 96 - sy), qRgb(0, 191, 0) & 0xFFFFFF) << sx << "," << sy;
    }
}

TEST_F(QtMapPaint, LabelsAreOpaqueAndTheSelectedIdIsInverted)
{
    std::vector<MapLabel> labels = paint(0, 0);
    const MapLabel* id = nullptr;
    for (const MapLabel& l : labels)
        if (l.text == "0101")
            id = &l;
    ASSERT_NE(id, nullptr);
    // Opaque: nothing of the pattern shows through the label's cell, and the text is black.
    int w = QFontMetrics(QtMapPainter::mainFont(14)).horizontalAdvance(QStringLiteral("0101"));
    int black = 0;
    for (int x = id->left; x < id->left + w; ++x)
        for (int y = id->top; y < id->top + 14; ++y) {
            QRgb c = at(x, y);
            EXPECT_TRUE(qRed(c) == qGreen(c) && qGreen(c) == qBlue(c)) << x << "," << y;
            black += c == 0 ? 1 : 0;
        }
    EXPECT_GT(black, 0);

    view.selectedColumn = 0;
    view.selectedRow = 0;
    image.fill(Qt::white);
    labels = paint(0, 0);
    for (const MapLabel& l : labels)
        if (l.text == "0101")
            id = &l;
    ASSERT_EQ(id->inverted.size(), 1u);
    const MapRect& box = id->inverted[0].box;
    // The column just left of the text is background inside the inverted box: black now.
    EXPECT_EQ(at(box.left, (box.top + box.bottom) / 2), 0u);
    int white = 0;
    for (int x = box.left; x < box.right; ++x)
        for (int y = box.top; y < box.bottom; ++y)
            white += at(x, y) == 0xFFFFFFu ? 1 : 0;
    EXPECT_GT(white, 0);  // the letters
    EXPECT_LT(white, (box.right - box.left) * (box.bottom - box.top) / 2);
}

// A cell's picture is drawn once for its shape, fill and pattern phase and copied from then on: at
// every phase the copy must come out as the pattern fill and outline drawn directly.
TEST(QtMapPainterCells, PicturesMatchTheDirectFillAtEveryPhase)
{
    const std::vector<std::vector<MapPoint>> shapes = {
        {{50, 0}, {100, 29}, {100, 87}, {50, 116}, {0, 87}, {0, 29}},  // a cell at actual size
        {{100, 29}, {100, 87}, {93, 82}, {93, 34}},                      // a water band
        {{0, 29}, {50, 0}, {50, 9}, {7, 34}},                            // a slanting band
        {{3, 2}, {40, 5}, {20, 30}},                                     // no row from edge to edge
    };
    for (MapFill fill : {MapFill::withPattern(PATTERN_SEA), MapFill::withPattern(PATTERN_DESERT), MapFill::solid({200, 100, 50})})
        for (size_t s = 0; s < shapes.size(); ++s) {
            QImage drawn(180, 160, QImage::Format_RGB32);
            QImage direct(180, 160, QImage::Format_RGB32);
            for (int phase = 0; phase < 64; ++phase) {
                QPoint at(20 + phase % 8, 10 + phase / 8);
                std::vector<MapPoint> points;
                for (MapPoint p : shapes[s])
                    points.push_back({p.x + at.x(), p.y + at.y()});
                drawn.fill(Qt::white);
                direct.fill(Qt::white);
                QtMapPainter::Cache cache;
                auto paint = [&](QImage& image, int times) {
                    QPainter p(&image);
                    QtMapPainter canvas(p, &cache);
                    canvas.beginPaint(MapPaintSetup{});
                    for (int i = 0; i < times; ++i)
                        canvas.polygon(points, MapPen::outline(), fill);
                    canvas.endPaint();
                };
                // The first draw is direct, the second makes the picture; a later paint copies it.
                QImage first = drawn;
                paint(first, 2);
                ASSERT_EQ(cache.cells.size(), 1u);
                paint(drawn, 1);
                {
                    QPainter p(&direct);
                    QPolygon polygon;
                    for (MapPoint pt : points)
                        polygon << QPoint(pt.x, pt.y);
                    p.setBrushOrigin(kPatternOrigin.x, kPatternOrigin.y);
                    p.setPen(Qt::NoPen);
                    p.setBrush(fill.kind == MapFill::Pattern ? QtMapPainter::patternBrush(fill.pattern)
                                                             : QBrush(QColor(fill.colour.r, fill.colour.g, fill.colour.b)));
                    p.drawPolygon(polygon);
                    p.setPen(QPen(Qt::black, 1));
                    p.setBrush(Qt::NoBrush);
                    p.drawPolygon(polygon);
                }
                ASSERT_EQ(drawn, direct) << "shape " << s << ", phase " << phase << ", fill " << fill.kind;
            }
        }
}

// A label drawn from its kept glyphs or picture must measure and draw as its first draw: the same
// texts drawn after each other in one paint (each a second and third time, from its picture) and
// drawn each in a paint of its own with nothing kept give the same pixels.
TEST(QtMapPainterText, LabelsFromKeptPicturesDrawAsTheirFirstDraw)
{
    // Kerned pairs (AV, To, Wa, LT, r., Y,) taught by the first texts and met again in later ones,
    // a text the font sets with a ligature, marks, digits and a non-ASCII letter.
    const std::vector<std::string> texts = {
        "AVAST Tower", "Wary LTd", "Yr., Y,", "0101", "0110", "Poor/20%", "Rich/50% #0", "Ashfield",
        "AV To", "Wa LT", "To Wary", "Y, r.", "1001", "Poor/50%", "Rich/20%", "field", "fi", "Ashfi",
        "LTTo", "<Wa>", "\xC9" "cole", "Tower AVAST"};
    const int rowHeight = 20;
    QImage together(420, rowHeight * 2 * static_cast<int>(texts.size()), QImage::Format_RGB32);
    QImage alone = together;
    together.fill(Qt::gray);
    alone.fill(Qt::gray);
    MapPaintSetup setup;
    std::vector<int> widthsTogether, widthsAlone;
    auto draw = [&](QtMapPainter& canvas, size_t i) {
        for (MapFont font : {MapFont::Main, MapFont::Small}) {
            int top = static_cast<int>(i) * 2 * rowHeight + (font == MapFont::Small ? rowHeight : 0);
            canvas.label(layoutLabel(canvas, texts[i], font, 200, top, false, kNoCharacter));
        }
    };
    for (size_t i = 0; i < texts.size(); ++i) {
        QPainter p(&alone);
        QtMapPainter canvas(p);
        canvas.beginPaint(setup);
        draw(canvas, i);
        widthsAlone.push_back(canvas.textWidth(texts[i], MapFont::Main));
        widthsAlone.push_back(canvas.textWidth(texts[i], MapFont::Small));
        canvas.endPaint();
    }
    // Three paints keeping what they learn: the first two draw every label from its glyphs, the
    // third from its picture.
    QtMapPainter::Cache kept;
    for (int round = 0; round < 3; ++round) {
        together.fill(Qt::gray);
        widthsTogether.clear();
        QPainter p(&together);
        QtMapPainter canvas(p, &kept);
        canvas.beginPaint(setup);
        for (size_t i = 0; i < texts.size(); ++i) {
            draw(canvas, i);
            widthsTogether.push_back(canvas.textWidth(texts[i], MapFont::Main));
            widthsTogether.push_back(canvas.textWidth(texts[i], MapFont::Small));
        }
        canvas.endPaint();
        p.end();
        EXPECT_EQ(widthsTogether, widthsAlone);
        for (int y = 0; y < together.height(); ++y)
            for (int x = 0; x < together.width(); ++x)
                ASSERT_EQ(together.pixel(x, y), alone.pixel(x, y))
                    << "paint " << round << " at " << x << "," << y << ": "
                    << texts[static_cast<size_t>(y / (2 * rowHeight))];
    }
}

TEST(QtMapPainterTools, PatternImagesAndFonts)
{
    EXPECT_EQ(QtMapPainter::patternImage(PATTERN_SEA).size(), QSize(8, 8));
    EXPECT_EQ(QtMapPainter::patternImage(PATTERN_SEA).pixel(5, 0) & 0xFFFFFF, qRgb(0, 191, 191) & 0xFFFFFF);
    EXPECT_EQ(QtMapPainter::patternImage(PATTERN_DESERT).pixel(5, 2) & 0xFFFFFF, qRgb(255, 255, 0) & 0xFFFFFF);
    EXPECT_EQ(QtMapPainter::patternImage(PATTERN_WHITE).pixel(0, 0) & 0xFFFFFF, 0xFFFFFFu);
    for (int h : {10, 14, 21, 28}) {
        int height = QFontMetrics(QtMapPainter::mainFont(h)).height();
        EXPECT_LE(height, h);
        EXPECT_GE(height, h - 3);
        EXPECT_LE(QFontMetrics(QtMapPainter::smallFont(h, false)).height(), h);
    }
    EXPECT_EQ(QFontInfo(QtMapPainter::mainFont(14)).family(), QStringLiteral("Liberation Sans"));
}

}  // namespace
}  // namespace marl::gui
