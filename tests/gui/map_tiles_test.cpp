// The pictures of map tiles a pane repaints from: the first paint of an area is direct, the next
// ones copy the tiles; past the limit of pixels the tiles away from a paint go and are painted
// again when their area comes back, with the same pixels.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <vector>

#include "gui/map/MapTiles.h"

namespace marl::gui {
namespace {

constexpr int kTile = MapTiles::kTileSize;

// A map of 16-unit squares, each its own colour, painted over the whole area it is given; the
// areas asked for are kept.
struct SquaresMap {
    std::vector<MapRect> asked;
    MapTiles::PaintArea paint()
    {
        return [this](QPainter& p, const MapRect& area) {
            asked.push_back(area);
            for (int y = area.top - ((area.top % 16) + 16) % 16; y < area.bottom; y += 16)
                for (int x = area.left - ((area.left % 16) + 16) % 16; x < area.right; x += 16)
                    p.fillRect(QRect(x, y, 16, 16), QColor::fromRgb((x * 37 + y * 91) & 0xFFFFFF));
        };
    }
};

// The area painted through the tiles (or directly when they do not serve), on an image of it.
QImage paintThrough(MapTiles& tiles, SquaresMap& map, QRect area)
{
    QImage image(area.size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.translate(-area.topLeft());
    MapRect clip{area.left(), area.top(), area.right() + 1, area.bottom() + 1};
    if (!tiles.paint(painter, clip, MapPoint{0, 0}, map.paint()))
        map.paint()(painter, clip);
    return image;
}

QImage paintDirectly(QRect area)
{
    SquaresMap map;
    QImage image(area.size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.translate(-area.topLeft());
    map.paint()(painter, MapRect{area.left(), area.top(), area.right() + 1, area.bottom() + 1});
    return image;
}

TEST(MapTiles, PastTheLimitTheTilesAwayFromThePaintGoAndComeBackTheSame)
{
    // Room for four tiles; each area meets two.
    MapTiles tiles(4 * kTile * kTile);
    SquaresMap map;
    const QRect west(10, 20, kTile + 40, 100);         // tiles (0, 0) and (1, 0)
    const QRect east(5 * kTile + 3, 30, kTile, 90);    // tiles (5, 0) and (6, 0)
    const QRect south(10, 4 * kTile + 5, kTile, 100);  // tiles (0, 4) and (1, 4)

    // First the direct paint, then the tiles are made, then they are copied.
    for (int round = 0; round < 3; ++round)
        EXPECT_EQ(paintThrough(tiles, map, west), paintDirectly(west)) << "round " << round;
    ASSERT_EQ(map.asked.size(), 2u);
    // The tiles were made as one picture of both, with nothing painted for the copy.
    EXPECT_EQ(map.asked[1].left, 0);
    EXPECT_EQ(map.asked[1].right, 2 * kTile);

    // Two more areas: the third pair of tiles is past the limit, and the tiles away from it go.
    for (QRect area : {east, south})
        for (int round = 0; round < 2; ++round)
            EXPECT_EQ(paintThrough(tiles, map, area), paintDirectly(area));
    size_t before = map.asked.size();
    EXPECT_EQ(paintThrough(tiles, map, south), paintDirectly(south));
    EXPECT_EQ(map.asked.size(), before) << "the last area's tiles stay";
    EXPECT_EQ(paintThrough(tiles, map, west), paintDirectly(west));
    ASSERT_EQ(map.asked.size(), before + 1) << "the first area's tiles were dropped and are made again";
    EXPECT_EQ(map.asked.back().top, 0);

    // Without a limit that is reached nothing goes.
    MapTiles roomy;
    SquaresMap kept;
    for (QRect area : {west, east, south, west, east, south})
        paintThrough(roomy, kept, area);
    size_t made = kept.asked.size();
    for (QRect area : {west, east, south})
        EXPECT_EQ(paintThrough(roomy, kept, area), paintDirectly(area));
    EXPECT_EQ(kept.asked.size(), made);
}

}  // namespace
}  // namespace marl::gui
