// The map's PNG files: compressed in strips of rows on several threads, they decode to the
// image's pixels at every level, and their bytes do not depend on the number of threads.
#include <gtest/gtest.h>

#include <QImage>
#include <cstdint>

#include "gui/map/PngEncoder.h"

namespace marl::gui {
namespace {

// Rows of noise (which compresses badly) between runs of one colour (which compress to little),
// so that the strips differ in size.
QImage patterned(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    uint32_t seed = 12345;
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            seed = seed * 1103515245u + 12345u;
            bool noisy = (y / 7) % 3 == 0;
            row[x] = noisy ? qRgb(seed >> 24, seed >> 16, seed >> 8) : qRgb((y * 5) & 0xFF, 40, (x / 50) * 9 & 0xFF);
        }
    }
    return image;
}

TEST(PngEncoder, DecodesToTheImageAndKeepsItsBytesWhateverTheThreads)
{
    QImage tall = patterned(700, 400);  // a strip is 124 of its rows: four strips
    tall.setDotsPerMeterX(3780);
    tall.setDotsPerMeterY(3780);
    struct Case {
        const char* name;
        QImage image;
    } cases[] = {
        {"several strips", tall},
        {"a strip a row", patterned(90000, 5)},
        {"one pixel", patterned(1, 1)},
        {"another format", patterned(300, 300).convertToFormat(QImage::Format_ARGB32)},
    };
    for (const Case& c : cases) {
        for (int level : {0, 2, 9}) {
            SCOPED_TRACE(testing::Message() << c.name << ", level " << level);
            QByteArray alone = encodePng(c.image, level, 1);
            ASSERT_FALSE(alone.isEmpty());
            EXPECT_EQ(encodePng(c.image, level, 3), alone);
            QImage decoded;
            ASSERT_TRUE(decoded.loadFromData(alone, "PNG"));
            EXPECT_EQ(decoded.convertToFormat(QImage::Format_RGB32), c.image.convertToFormat(QImage::Format_RGB32));
            EXPECT_EQ(decoded.dotsPerMeterX(), c.image.dotsPerMeterX());
        }
    }
}

TEST(PngEncoder, RefusesWhatItCannotWrite)
{
    EXPECT_TRUE(encodePng(QImage(), 2).isEmpty());
    EXPECT_TRUE(encodePng(patterned(4, 4), 10).isEmpty());
    EXPECT_TRUE(encodePng(patterned(4, 4), -1).isEmpty());
}

}  // namespace
}  // namespace marl::gui
