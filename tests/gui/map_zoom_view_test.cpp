// Zooming the map pane: the View commands and their keys, Ctrl+wheel around the pointer, the zoom
// kept in the settings for new panes, a drag at the zoomed scale, labels drawn at the zoomed size,
// and text drawn sharp on a screen of two device pixels per unit.
#include <gtest/gtest.h>

#include <QAction>
#include <QImage>
#include <QPainter>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>
#include <memory>

#include "core/document/MapInteraction.h"
#include "core/map/MapZoom.h"
#include "core/map/TerrainPatterns.h"
#include "core/model/PlanOperations.h"
#include "core/support/Profile.h"
#include "core/support/Settings.h"
#include "core/support/UserInterface.h"
#include "gui/Application.h"
#include "gui/Commands.h"
#include "gui/MainWindow.h"
#include "gui/map/MapView.h"
#include "tests/gui/GuiFixture.h"
#include "tests/support/MapFixtures.h"
#include "tests/support/SilentUserInterface.h"

namespace marl::gui {
namespace {

using testing::makeMapDocument;
using testing::placeCharacter;
using testing::setAllKnown;
using testing::setKnown;

// A 30 x 15 plain map (white cells) with leader 12 of the player in 0606.
struct ZoomPane {
    SilentUserInterface ui;
    std::unique_ptr<GameDocument> doc = makeMapDocument(ui, 30, 15);
    std::unique_ptr<MapView> view;

    ZoomPane()
    {
        setAllKnown(*doc, "Vale");
        placeCharacter(*doc, 12, 5, 5, 3);
        view = std::make_unique<MapView>(*doc);
        view->setDisplayOptions(MapDisplayOptions{});
        view->resize(800, 600);
        view->show();
        view->OnInitialUpdate();
        testing::settle();
    }
    // The cell under a viewport point, from the layout the paint uses.
    std::optional<HexHit> cellAt(QPoint p) const
    {
        QPoint m = p + view->scrollPosition();
        return MapLayout::screen(MapGrid::of(*doc), view->state()).hexAtPoint(m.x(), m.y());
    }
    void wheel(QPoint at, int notches, Qt::KeyboardModifiers mods = Qt::ControlModifier)
    {
        QPointF pos(at);
        QWheelEvent event(pos, view->viewport()->mapToGlobal(pos), QPoint(), QPoint(0, 120 * notches), Qt::NoButton,
                          mods, Qt::NoScrollPhase, false);
        QApplication::sendEvent(view->viewport(), &event);
    }
};

TEST(MapZoom, CtrlWheelZoomsAroundThePointerAndTheWheelAloneScrolls)
{
    ZoomPane pane;
    pane.view->horizontalScrollBar()->setValue(300);
    pane.view->verticalScrollBar()->setValue(200);
    QPoint pointer(530, 410);
    std::optional<HexHit> before = pane.cellAt(pointer);
    ASSERT_TRUE(before);
    pane.wheel(pointer, 2);
    EXPECT_EQ(pane.view->zoom(), 150);
    EXPECT_EQ(pane.view->state().metrics.hexWidth, 148);
    std::optional<HexHit> after = pane.cellAt(pointer);
    ASSERT_TRUE(after);
    EXPECT_EQ(after->x, before->x);
    EXPECT_EQ(after->y, before->y);
    // The scroll range follows the larger map.
    EXPECT_EQ(pane.view->horizontalScrollBar()->maximum(), mapExtent(pane.view->state()).width - pane.view->viewport()->width());
    pane.wheel(pointer, -9);
    EXPECT_EQ(pane.view->zoom(), 50);
    // Without Ctrl the wheel scrolls and the zoom stays.
    pane.view->setZoom(200);
    int top = pane.view->verticalScrollBar()->value();
    pane.wheel(pointer, -1, Qt::NoModifier);
    EXPECT_EQ(pane.view->zoom(), 200);
    EXPECT_GT(pane.view->verticalScrollBar()->value(), top);
}

TEST(MapZoom, ADragAtTheZoomedScaleMovesTheLeaderToTheCellUnderThePointer)
{
    ZoomPane pane;
    pane.view->setZoom(200);
    pane.view->centreOnHex(5, 5);
    testing::settle();
    // Where the leader's token is and where the neighbour's header is, at 200 %.
    QPoint leader, header;
    for (int y = 0; y < pane.view->viewport()->height() && (leader.isNull() || header.isNull()); y += 2)
        for (int x = 0; x < pane.view->viewport()->width(); x += 2) {
            MapHit hit = pane.view->hitAt(QPoint(x, y));
            if (leader.isNull() && hit.kind == HIT_LEADER && hit.id == 12)
                leader = QPoint(x, y);
            if (header.isNull() && hit.kind == HIT_HEADER && hit.x == 6 && hit.y == 5)
                header = QPoint(x, y);
        }
    ASSERT_FALSE(leader.isNull());
    ASSERT_FALSE(header.isNull());
    // At the zoomed scale the token sits twice as far below the cell's top as at 100 %.
    std::optional<HexHit> cell = pane.cellAt(leader);
    ASSERT_TRUE(cell);
    EXPECT_GT(cell->distanceBelowTop, 2 * 40);
    QTest::mousePress(pane.view->viewport(), Qt::RightButton, {}, leader);
    QTest::mouseMove(pane.view->viewport(), header);
    QTest::mouseRelease(pane.view->viewport(), Qt::RightButton, {}, header);
    const Order& first = pane.doc->orderTable[12].orders[0];
    EXPECT_EQ(first.action, ACTION_MOVE);
    EXPECT_EQ(first.target, pane.doc->provinceNumber(6, 5));
}

// The rows of dark pixels in a rectangle of the image: how tall the ink of a label is.
int inkHeight(const QImage& image, QRect area)
{
    int top = -1, bottom = -1;
    for (int y = std::max(0, area.top()); y <= std::min(area.bottom(), image.height() - 1); ++y)
        for (int x = std::max(0, area.left()); x <= std::min(area.right(), image.width() - 1); ++x)
            if (qGray(image.pixel(x, y)) < 100) {
                if (top < 0)
                    top = y;
                bottom = y;
                break;
            }
    return top < 0 ? 0 : bottom - top + 1;
}

TEST(MapZoom, LabelsAreDrawnAtTheZoomedSize)
{
    ZoomPane pane;
    auto idInk = [&pane] {
        QImage shot = pane.view->viewport()->grab().toImage();
        MapLayout layout = MapLayout::screen(MapGrid::of(*pane.doc), pane.view->state());
        Hexagon v = layout.cellVertices(2, 2);
        int tm = pane.view->state().metrics.mapFontHeight;
        QPoint scroll = pane.view->scrollPosition();
        // The id label's line: centred on the top vertex, from the label top to the name's top.
        QRect line(v[1].x - 2 * tm - scroll.x(), v[0].y - (3 * tm) / 2 + 2 - scroll.y(), 4 * tm, tm);
        return inkHeight(shot, line);
    };
    // The pane opens on the player's leader; the id of 0303 is measured from the top-left corner.
    pane.view->horizontalScrollBar()->setValue(0);
    pane.view->verticalScrollBar()->setValue(0);
    testing::settle();
    int actual = idInk();
    ASSERT_GT(actual, 5);
    pane.view->setZoom(200);
    pane.view->horizontalScrollBar()->setValue(0);
    pane.view->verticalScrollBar()->setValue(0);
    testing::settle();
    int doubled = idInk();
    EXPECT_GE(doubled, 2 * actual - 2);
    EXPECT_LE(doubled, 2 * actual + 2);
}

TEST(MapZoom, PatternsGrowWithTheCellsInWholePixels)
{
    ZoomPane pane;
    setKnown(*pane.doc, 1, 1, "Wood", 3);
    pane.doc->updateAllViews(nullptr, Hint::Texts);
    for (int zoom : {100, 200, 300}) {
        pane.view->setZoom(zoom);
        pane.view->horizontalScrollBar()->setValue(0);
        pane.view->verticalScrollBar()->setValue(0);
        testing::settle();
        int k = zoom / 100;
        QImage shot = pane.view->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        MapLayout layout = MapLayout::screen(MapGrid::of(*pane.doc), pane.view->state());
        MapPoint o = layout.cellOrigin(1, 1);
        // Well inside the cell, below its (empty) lines: the forest pattern, each of its pixels k x k.
        QRect band(o.x + 30 * k, o.y + 80 * k, 40 * k, 16 * k);
        ASSERT_TRUE(shot.rect().contains(band)) << zoom;
        auto patternPixelAt = [k](int m, int origin) { return ((m - origin) / k % 8 + 8) % 8; };
        int mismatches = 0, coloured = 0;
        for (int my = band.top(); my <= band.bottom(); ++my)
            for (int mx = band.left(); mx <= band.right(); ++mx) {
                Rgb want = patternPixel(PATTERN_FOREST, patternPixelAt(mx, kPatternOrigin.x), patternPixelAt(my, kPatternOrigin.y));
                QRgb seen = shot.pixel(mx, my) & 0xFFFFFF;
                mismatches += seen != (qRgb(want.r, want.g, want.b) & 0xFFFFFF) ? 1 : 0;
                coloured += seen != 0xFFFFFF ? 1 : 0;
            }
        EXPECT_EQ(mismatches, 0) << zoom;
        EXPECT_GT(coloured, 20 * k * k) << zoom;
    }
}

TEST(MapZoom, TextIsSharpAtTwoDevicePixelsPerUnit)
{
    ZoomPane pane;
    QImage image(2 * 400, 2 * 300, QImage::Format_RGB32);
    image.setDevicePixelRatio(2);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        pane.view->OnDraw(painter, MapRect{0, 0, 400, 300});
    }
    // A picture drawn at one pixel per unit and scaled up has every aligned 2 x 2 block of one
    // colour; glyphs drawn at the device's resolution do not.
    int mixed = 0, inked = 0;
    for (int y = 0; y + 1 < image.height(); y += 2)
        for (int x = 0; x + 1 < image.width(); x += 2) {
            QRgb a = image.pixel(x, y);
            bool dark = qGray(a) < 128;
            inked += dark ? 1 : 0;
            if (a != image.pixel(x + 1, y) || a != image.pixel(x, y + 1) || a != image.pixel(x + 1, y + 1))
                mixed += dark ? 1 : 0;
        }
    ASSERT_GT(inked, 200);
    EXPECT_GT(mixed, inked / 4);

    // The cells' pictures kept for such a screen put each pattern pixel on 2 x 2 device pixels
    // where the map has it, like the direct paint, on the first paint and on the next.
    setKnown(*pane.doc, 1, 1, "Wood", 3);
    pane.doc->updateAllViews(nullptr, Hint::Texts);
    MapPoint o = MapLayout::screen(MapGrid::of(*pane.doc), pane.view->state()).cellOrigin(1, 1);
    for (int round = 0; round < 2; ++round) {
        image.fill(Qt::white);
        {
            QPainter painter(&image);
            pane.view->OnDraw(painter, MapRect{0, 0, 400, 300});
        }
        int mismatches = 0;
        for (int my = o.y + 80; my < o.y + 96; ++my)
            for (int mx = o.x + 30; mx < o.x + 70; ++mx) {
                Rgb want = patternPixel(PATTERN_FOREST, ((mx - kPatternOrigin.x) % 8 + 8) % 8, ((my - kPatternOrigin.y) % 8 + 8) % 8);
                for (int d = 0; d < 4; ++d)
                    mismatches += (image.pixel(2 * mx + d % 2, 2 * my + d / 2) & 0xFFFFFF) != (qRgb(want.r, want.g, want.b) & 0xFFFFFF);
            }
        EXPECT_EQ(mismatches, 0) << "paint " << round;
    }
}

TEST(MapZoom, TheViewCommandsZoomTheActivePaneAndTheSettingsKeepTheZoom)
{
    testing::AppFixture f;
    auto xk = testing::writeSmallTurn(f.dir.path());
    ASSERT_NE(f.app->OpenDocumentFile(QString::fromStdString(xk.string())), nullptr);
    MainWindow* main = f.app->mainWindow();
    MapView* map = main->activeFrame()->mapView();
    ASSERT_NE(map, nullptr);
    main->updateCommands();
    ASSERT_TRUE(main->action(cmd::ZoomIn)->isEnabled());
    EXPECT_EQ(main->action(cmd::ZoomIn)->shortcut(), QKeySequence(QStringLiteral("Ctrl++")));
    EXPECT_EQ(main->action(cmd::ZoomOut)->shortcut(), QKeySequence(QStringLiteral("Ctrl+-")));
    EXPECT_EQ(main->action(cmd::ZoomActualSize)->shortcut(), QKeySequence(QStringLiteral("Ctrl+0")));
    main->action(cmd::ZoomIn)->trigger();
    main->action(cmd::ZoomIn)->trigger();
    EXPECT_EQ(map->zoom(), 150);
    EXPECT_EQ(readMapZoom(Profile(f.dir.path() / "MARLDESK.INI")), 150);
    main->action(cmd::ZoomOut)->trigger();
    EXPECT_EQ(map->zoom(), 125);
    // A new pane opens at the zoom last chosen.
    main->action(cmd::WindowNew)->trigger();
    testing::settle();
    MapView* second = main->activeFrame()->mapView();
    ASSERT_NE(second, map);
    EXPECT_EQ(second->zoom(), 125);
    EXPECT_EQ(second->state().metrics.mapFontHeight, zoomedMetrics(125).mapFontHeight);
    // The exported image is the map at its actual size, whatever the pane's zoom.
    QString png = QString::fromStdString((f.dir.path() / "map.png").string());
    {
        testing::ModalAnswers answers({testing::chooseFile(png)});
        main->action(cmd::ExportMapImage)->trigger();
        testing::settle();
        EXPECT_EQ(answers.answered(), 1);
    }
    MapViewState actual = second->state();
    actual.metrics = MapMetrics{};
    MapExtent extent = mapExtent(actual);
    EXPECT_EQ(QImage(png).size(), QSize(extent.width, extent.height));
    main->action(cmd::ZoomActualSize)->trigger();
    EXPECT_EQ(second->zoom(), 100);
    EXPECT_EQ(f.app->profile().getInt("Display", "MapZoom", -1), 100);
    // Each pane keeps its own zoom.
    EXPECT_EQ(map->zoom(), 125);
}

}  // namespace
}  // namespace marl::gui
