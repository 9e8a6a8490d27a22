// The map pane: what it paints on screen (patterns, islands, water bands, borders, the selected
// id, empty hexes), how it follows the document's hints, centring on a province, and the map
// image export of the File menu and of the command line.
#include <gtest/gtest.h>

#include <QAction>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QScreen>
#include <QScrollBar>
#include <QStatusBar>
#include <QTest>
#include <memory>

#include "core/map/MapBorders.h"
#include "core/map/TerrainPatterns.h"
#include "core/support/UserInterface.h"
#include "gui/Application.h"
#include "gui/Commands.h"
#include "gui/DocumentFrame.h"
#include "gui/MainWindow.h"
#include "gui/MapLocate.h"
#include "gui/map/MapImage.h"
#include "gui/map/MapView.h"
#include "gui/map/QtMapPainter.h"
#include "tests/gui/GuiFixture.h"
#include "tests/support/MapFixtures.h"
#include "tests/support/SilentUserInterface.h"

namespace marl::gui {
namespace {

using testing::makeMapDocument;
using testing::setAllKnown;
using testing::setKnown;

QRgb rgb(Rgb c) { return qRgb(c.r, c.g, c.b) & 0xFFFFFF; }
constexpr QRgb kWhitePixel = 0xFFFFFF;
constexpr QRgb kBlackPixel = 0x000000;

// The colour the pattern has at map point (mx, my): its pixel (0, 0) sits on kPatternOrigin.
QRgb patternAt(int pattern, int mx, int my)
{
    return rgb(patternPixel(pattern, ((mx - kPatternOrigin.x) % 8 + 8) % 8, ((my - kPatternOrigin.y) % 8 + 8) % 8));
}

// A map pane on its own document, shown at a fixed size.
struct MapPane {
    SilentUserInterface ui;
    std::unique_ptr<GameDocument> doc;
    std::unique_ptr<MapView> view;
    MapDisplayOptions options;

    explicit MapPane(int columns = 30, int rows = 15) : doc(makeMapDocument(ui, columns, rows)) {}

    void open(QSize size = {900, 700})
    {
        view = std::make_unique<MapView>(*doc);
        view->setDisplayOptions(options);
        view->resize(size);
        view->show();
        view->OnInitialUpdate();
        testing::settle();
    }
    void setOptions(const MapDisplayOptions& o)
    {
        options = o;
        view->setDisplayOptions(o);
    }
    // The viewport painted afresh as a whole (a grab paints all of it).
    QImage shot() const { return view->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32); }
    // What the window shows of the viewport: the pixels of the pane's own paints so far.
    QImage onScreen() const
    {
        QPoint at = view->viewport()->mapTo(view->window(), QPoint(0, 0));
        return view->screen()
            ->grabWindow(view->window()->winId(), at.x(), at.y(), view->viewport()->width(), view->viewport()->height())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    }
    MapLayout layout() const { return MapLayout::screen(MapGrid::of(*doc), view->state()); }
    MapPoint origin(int x, int y) const { return layout().cellOrigin(x, y); }
};

// Pixels of a map rectangle compared with a pattern: how many differ and how many are coloured.
struct PatternMatch {
    int mismatches = 0;
    int coloured = 0;
};
PatternMatch comparePattern(const QImage& img, QPoint scroll, QRect mapRect, int pattern)
{
    PatternMatch m;
    for (int my = mapRect.top(); my <= mapRect.bottom(); ++my)
        for (int mx = mapRect.left(); mx <= mapRect.right(); ++mx) {
            QRgb seen = img.pixel(mx - scroll.x(), my - scroll.y()) & 0xFFFFFF;
            QRgb want = patternAt(pattern, mx, my);
            m.mismatches += seen != want ? 1 : 0;
            m.coloured += seen != kWhitePixel ? 1 : 0;
        }
    return m;
}

// The band of a cell below its text lines, well inside the hexagon.
QRect lowerBand(MapPoint o) { return QRect(o.x + 30, o.y + 72, 40, 20); }

TEST(MapView, TerrainPatternsFillTheCellsFixedToTheMap)
{
    MapPane pane;
    const std::pair<int, int> terrains[] = {{1, PATTERN_DESERT}, {2, PATTERN_JUNGLE}, {3, PATTERN_FOREST},
                                            {4, PATTERN_MOUNTAIN}, {5, PATTERN_SEA},   {7, PATTERN_SWAMP},
                                            {8, PATTERN_LAVA},   {0, PATTERN_WHITE}};
    int x = 0;
    for (auto [terrain, pattern] : terrains)
        setKnown(*pane.doc, x++, 2, "Somewhere", terrain);
    setKnown(*pane.doc, 0, 6, "Far corner", 0);  // gives the map room to scroll
    pane.open({500, 300});

    for (QPoint scroll : {QPoint(0, 0), QPoint(37, 101), QPoint(263, 45)}) {
        pane.view->horizontalScrollBar()->setValue(scroll.x());
        pane.view->verticalScrollBar()->setValue(scroll.y());
        ASSERT_EQ(pane.view->scrollPosition(), scroll);
        QImage img = pane.shot();
        x = 0;
        for (auto [terrain, pattern] : terrains) {
            QRect band = lowerBand(pane.origin(x++, 2));
            QRect visible = band.intersected(QRect(scroll, img.size()));
            if (visible.width() < 8 || visible.height() < 8)
                continue;
            PatternMatch m = comparePattern(img, scroll, visible, pattern);
            EXPECT_EQ(m.mismatches, 0) << "terrain " << terrain << " scrolled " << scroll.x() << "," << scroll.y();
            EXPECT_EQ(m.coloured > 0, pattern != PATTERN_WHITE) << "terrain " << terrain;
        }
    }
}

TEST(MapView, IslandEllipseAndWaterBand)
{
    MapPane pane;
    pane.doc->variant = 3;
    setKnown(*pane.doc, 0, 1, "Isle of Mist", 5).islandTerrain = 3;
    // 2506 and 2606 (0-based 24,5 and 25,5) are water-linked: 2506 draws a band on its east edge.
    setKnown(*pane.doc, 24, 5, "Westmarch", 0);
    setKnown(*pane.doc, 25, 5, "Eastmarch", 0);
    setKnown(*pane.doc, 23, 5, "Midmarch", 0);
    pane.open();

    // The island: forest inside the ellipse (34..96 below the top, 70 wide), sea outside it.
    MapPoint o = pane.origin(0, 1);
    pane.view->horizontalScrollBar()->setValue(0);
    pane.view->verticalScrollBar()->setValue(0);
    QImage img = pane.shot();
    QPoint scroll = pane.view->scrollPosition();
    PatternMatch forest = comparePattern(img, scroll, QRect(o.x + 38, o.y + 80, 24, 10), PATTERN_FOREST);
    EXPECT_EQ(forest.mismatches, 0);
    EXPECT_GT(forest.coloured, 0);
    PatternMatch sea = comparePattern(img, scroll, QRect(o.x + 4, o.y + 45, 9, 30), PATTERN_SEA);
    EXPECT_EQ(sea.mismatches, 0);
    EXPECT_GT(sea.coloured, 0);

    pane.view->centreOnHex(24, 5);
    img = pane.shot();
    scroll = pane.view->scrollPosition();
    MapPoint w = pane.origin(24, 5);
    const int W = 100;
    // Inside the band along the east edge (7 units deep): sea pattern; the west edge has none.
    PatternMatch band = comparePattern(img, scroll, QRect(w.x + W - 5, w.y + 40, 4, 40), PATTERN_SEA);
    EXPECT_EQ(band.mismatches, 0);
    EXPECT_GT(band.coloured, 0);
    PatternMatch west = comparePattern(img, scroll, QRect(w.x + 2, w.y + 40, 4, 40), PATTERN_WHITE);
    EXPECT_EQ(west.mismatches, 0);
    // 2406 (23,5) is not in the table: no band on its east edge either.
    MapPoint m = pane.origin(23, 5);
    EXPECT_EQ(comparePattern(img, scroll, QRect(m.x + W - 5, m.y + 40, 4, 40), PATTERN_WHITE).mismatches, 0);
}

TEST(MapView, BordersOfEachType)
{
    // Two cells side by side in row 2; the shared east edge of the left one runs from 29 to 87
    // units below its top.  A border is 3 wide, the plain outline 1.
    struct Case {
        int borderType;
        int leftTerrain, rightTerrain;
        int leftOwner, rightOwner;
        bool border;
    };
    const Case cases[] = {
        {BORDERS_NONE, 0, 5, 3, 4, false},
        {BORDERS_SEA_LAND, 0, 5, 254, 254, true},
        {BORDERS_SEA_LAND, 0, 0, 254, 254, false},
        {BORDERS_ALLIES, 0, 0, 3, 4, true},   // relations differ
        {BORDERS_ALLIES, 0, 0, 3, 5, false},  // same relation
        {BORDERS_KINGDOMS, 0, 0, 3, 5, true},
        {BORDERS_KINGDOMS, 0, 0, 3, 3, false},
    };
    for (const Case& c : cases) {
        MapPane pane;
        pane.doc->kingdoms[3].relation = 1;
        pane.doc->kingdoms[4].relation = 2;
        pane.doc->kingdoms[5].relation = 1;
        setKnown(*pane.doc, 1, 2, "Left", c.leftTerrain).owner = static_cast<uint8_t>(c.leftOwner);
        setKnown(*pane.doc, 2, 2, "Right", c.rightTerrain).owner = static_cast<uint8_t>(c.rightOwner);
        pane.options.borderType = c.borderType;
        pane.open();
        QImage img = pane.shot();
        QPoint s = pane.view->scrollPosition();
        MapPoint o = pane.origin(1, 2);
        int edgeX = o.x + 100;
        int blackBeside = 0;
        for (int y = o.y + 40; y < o.y + 80; ++y) {
            EXPECT_EQ(img.pixel(edgeX - s.x(), y - s.y()) & 0xFFFFFF, kBlackPixel) << c.borderType;
            blackBeside += (img.pixel(edgeX - 1 - s.x(), y - s.y()) & 0xFFFFFF) == kBlackPixel &&
                                   (img.pixel(edgeX + 1 - s.x(), y - s.y()) & 0xFFFFFF) == kBlackPixel
                               ? 1
                               : 0;
        }
        EXPECT_EQ(blackBeside == 40, c.border) << "type " << c.borderType << " owners " << c.leftOwner << "/"
                                               << c.rightOwner << " terrain " << c.rightTerrain;
        EXPECT_EQ(blackBeside, c.border ? 40 : 0) << c.borderType;
    }
}

// The share of dark pixels in the box of a cell's id label (the letters are smoothed).
double darkShareOfIdLabel(const MapPane& pane, const QImage& img, int x, int y)
{
    MapPoint o = pane.origin(x, y);
    QPoint s = pane.view->scrollPosition();
    // The id label is centred on the top vertex, its line starting 29 - 21 + 2 = 10 below the top.
    int dark = 0, all = 0;
    for (int my = o.y + 12; my < o.y + 22; ++my)
        for (int mx = o.x + 50 - 12; mx < o.x + 50 + 12; ++mx) {
            ++all;
            dark += qGray(img.pixel(mx - s.x(), my - s.y())) < 128 ? 1 : 0;
        }
    return static_cast<double>(dark) / all;
}

TEST(MapView, LocateCentresEveryMapViewAndInvertsTheSelectedId)
{
    MapPane pane;
    setAllKnown(*pane.doc, "Field");
    pane.open({600, 400});
    MapView second(*pane.doc);
    second.resize(300, 200);
    second.show();
    second.OnInitialUpdate();

    EXPECT_EQ(locateOnMap(*pane.doc, 12, 7, 254, nullptr), 2);
    for (MapView* v : {pane.view.get(), &second}) {
        // The cell's upper-left vertex is in the middle of the pane.
        Hexagon h = MapLayout::screen(MapGrid::of(*pane.doc), v->state()).cellVertices(12, 7);
        QPoint vertex = QPoint(h[0].x, h[0].y) - v->scrollPosition();
        EXPECT_EQ(vertex, QPoint(v->viewport()->width() / 2, v->viewport()->height() / 2));
        EXPECT_EQ(v->state().selectedColumn, 12);
        EXPECT_EQ(v->state().selectedRow, 7);
        EXPECT_EQ(v->state().currentCharacter, 254);
    }
    testing::settle();
    QImage after = pane.shot();
    EXPECT_GT(darkShareOfIdLabel(pane, after, 12, 7), 0.5);
    EXPECT_LT(darkShareOfIdLabel(pane, after, 13, 7), 0.3);

    // A new selection repaints the old cell: its label is plain again.  Near the corner the
    // scroll position is clamped to the map.
    locateOnMap(*pane.doc, 0, 0, 3, nullptr);
    EXPECT_EQ(pane.view->scrollPosition(), QPoint(0, 0));
    EXPECT_EQ(pane.view->state().currentPlan, &pane.doc->orderTable[3]);
    locateOnMap(*pane.doc, 12, 7, 254, nullptr);
    testing::settle();
    locateOnMap(*pane.doc, 13, 7, 254, nullptr);
    testing::settle();
    after = pane.onScreen();
    EXPECT_LT(darkShareOfIdLabel(pane, after, 12, 7), 0.3);
    EXPECT_GT(darkShareOfIdLabel(pane, after, 13, 7), 0.5);
}

TEST(MapView, EmptyHexesOnlyWhenAskedFor)
{
    MapPane pane;
    setKnown(*pane.doc, 0, 0, "West", 3);
    setKnown(*pane.doc, 2, 0, "East", 3);
    pane.open();
    MapPoint o = pane.origin(1, 0);
    QPoint s = pane.view->scrollPosition();
    auto darkPixels = [&](const QImage& img) {
        int dark = 0;
        for (int y = o.y + 2; y < o.y + 114; ++y)
            for (int x = o.x + 3; x < o.x + 97; ++x)
                dark += (img.pixel(x - s.x(), y - s.y()) & 0xFFFFFF) != kWhitePixel ? 1 : 0;
        return dark;
    };
    EXPECT_EQ(darkPixels(pane.shot()), 0);

    MapDisplayOptions o2 = pane.options;
    o2.showEmptyHexes = true;
    pane.setOptions(o2);
    QImage shown = pane.shot();
    // The id label "0201" and the dotted outline of the empty hex.
    EXPECT_GT(darkShareOfIdLabel(pane, shown, 1, 0), 0.05);
    EXPECT_GT(darkPixels(shown), 0);
}

TEST(MapView, HintsRescanTheKnownAreaOrLeaveIt)
{
    MapPane pane;
    setKnown(*pane.doc, 4, 3, "Alone", 0);
    pane.open({300, 200});
    const MapViewState& st = pane.view->state();
    EXPECT_EQ(st.firstColumn, 4);
    EXPECT_EQ(st.endColumn, 5);
    EXPECT_EQ(pane.view->horizontalScrollBar()->maximum(), 0);

    setKnown(*pane.doc, 20, 12, "Far away", 0);
    pane.doc->updateAllViews(nullptr, Hint::Orders | Hint::Route);  // orders only: the map is as it was
    EXPECT_EQ(st.endColumn, 5);
    pane.doc->updateAllViews(nullptr, Hint::Texts);
    EXPECT_EQ(st.firstColumn, 4);
    EXPECT_EQ(st.endColumn, 21);
    EXPECT_EQ(st.firstRow, 3);
    EXPECT_EQ(st.endRow, 13);
    MapExtent e = mapExtent(st);
    EXPECT_EQ(st.totalWidth, e.width);
    EXPECT_EQ(pane.view->horizontalScrollBar()->maximum(), e.width - pane.view->viewport()->width());
    EXPECT_EQ(pane.view->verticalScrollBar()->maximum(), e.height - pane.view->viewport()->height());
    // The newly known province is drawn once the map scrolls to it.
    pane.view->centreOnHex(20, 12);
    QImage img = pane.shot();
    EXPECT_GT(darkShareOfIdLabel(pane, img, 20, 12), 0.05);
}

TEST(MapImageExport, RendersTheWholeMapAsThePaneDoes)
{
    MapPane pane;
    setKnown(*pane.doc, 2, 1, "First", 3);
    setKnown(*pane.doc, 9, 6, "Last", 5);
    pane.open({250, 200});
    QImage image = renderMapImage(*pane.doc, pane.view->state(), pane.options);
    MapExtent e = mapExtent(pane.view->state());
    ASSERT_EQ(image.size(), QSize(e.width, e.height));
    // The same pixels as the pane shows at its scroll position.
    pane.view->centreOnHex(9, 6);
    QImage shot = pane.shot();
    QPoint s = pane.view->scrollPosition();
    int differ = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            differ += (shot.pixel(x, y) & 0xFFFFFF) != (image.pixel(x + s.x(), y + s.y()) & 0xFFFFFF) ? 1 : 0;
    EXPECT_EQ(differ, 0);

    testing::TempDir dir;
    QString out = QString::fromStdString((dir.path() / "map.png").string());
    QString error;
    ASSERT_TRUE(saveMapImage(image, out, &error)) << error.toStdString();
    // The file decodes to the image's pixels.
    EXPECT_EQ(QImage(out).convertToFormat(QImage::Format_RGB32), image);
    // A folder that is not there: reported, nothing written.
    QString bad = QString::fromStdString((dir.path() / "missing" / "map.png").string());
    EXPECT_FALSE(saveMapImage(image, bad, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(QFile::exists(bad));
}

// Cells of every terrain and owner, with names far wider than their cells in rows of either
// offset and a note that reaches far to the right of its cell.
void fillWithWideLabels(MapPane& pane, std::vector<ProvinceMarker>& markers)
{
    const int terrains[] = {0, 1, 2, 3, 4, 5, 7, 8};
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 12; ++x)
            setKnown(*pane.doc, x, y, "Dale", terrains[(x + 3 * y) % 8]).owner = static_cast<uint8_t>(1 + (x / 3 + y / 2) % 4);
    // Names far wider than their cells, in rows of either offset: some cross the edges of the
    // kept pictures from cells that do not meet them, and each cell covers its neighbour's.
    for (int x = 0; x < 12; ++x) {
        setKnown(*pane.doc, x, 2, "The Long Marches of the Northern Realm", 3);
        setKnown(*pane.doc, x, 5, "Wide Wide Wide Wide Wide Wide Wide Wide", x % 2 ? 0 : 5);
    }
    markers = {{3, 3, {"Seen here at the last turn: a hero of the north and the east", "and two more"}}};
    pane.options.markers = &markers;
    pane.options.borderType = BORDERS_KINGDOMS;
}

// An area of the pane's map painted on an image of `ratio` device pixels per unit.
QImage paintOnImage(MapView& view, QRect area, int ratio)
{
    QImage image(area.size() * ratio, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.translate(-area.topLeft());
    view.OnDraw(painter, MapRect{area.left(), area.top(), area.right() + 1, area.bottom() + 1});
    return image;
}

// Repaints of an area come from pictures of earlier paints; whatever the area, and on the paint
// after a change, they are the pixels of the whole map as the image export renders it.
TEST(MapImageExport, RepaintsFromKeptPicturesAreTheWholeMapsPixels)
{
    MapPane pane(12, 8);
    std::vector<ProvinceMarker> markers;
    fillWithWideLabels(pane, markers);
    pane.open({300, 200});
    MapView& view = *pane.view;
    auto paintArea = [&view](QRect area, int ratio) { return paintOnImage(view, area, ratio); };
    auto expectLikeTheExport = [&](const char* when) {
        for (int ratio : {1, 2}) {
            // At two pixels per unit the whole map painted at once stands for the export.
            view.setDisplayOptions(pane.options);
            QImage whole = ratio == 1 ? renderMapImage(*pane.doc, view.state(), pane.options)
                                      : paintArea(QRect(QPoint(0, 0), renderMapImage(*pane.doc, view.state(), pane.options).size()), 2);
            const QRect areas[] = {{0, 0, 900, 700}, {37, 101, 400, 300}, {250, 240, 30, 480}, {511, 255, 2, 300}, {515, 300, 40, 60}};
            for (QRect area : areas) {
                // Each area from nothing kept: the same options again drop the pictures.
                view.setDisplayOptions(pane.options);
                for (int round = 0; round < 3; ++round) {
                    QImage image = paintArea(area, ratio);
                    // The first paint is direct: it draws the cells that meet the area, and not a
                    // note that reaches in from further away.
                    if (round == 0)
                        continue;
                    int differ = 0;
                    for (int y = 0; y < image.height(); ++y)
                        for (int x = 0; x < image.width(); ++x)
                            differ += (image.pixel(x, y) & 0xFFFFFF) !=
                                      (whole.pixel(x + ratio * area.left(), y + ratio * area.top()) & 0xFFFFFF);
                    EXPECT_EQ(differ, 0) << when << ": area " << area.left() << "," << area.top() << " paint " << round
                                         << " at " << ratio << " pixels per unit";
                }
            }
        }
    };
    expectLikeTheExport("first");
    setKnown(*pane.doc, 3, 3, "Changed", 8);
    pane.doc->updateAllViews(nullptr, Hint::Texts);
    expectLikeTheExport("after a change of the document");
    view.state().selectedColumn = 2;
    view.state().selectedRow = 2;
    expectLikeTheExport("after a new selection");
    MapDisplayOptions thin = pane.options;
    thin.borderType = BORDERS_NONE;
    pane.setOptions(thin);
    expectLikeTheExport("after new options");
}

TEST(MapImageExport, CommandLineWritesThePngOrFails)
{
    testing::TempDir dir;
    std::filesystem::path xk = testing::writeSmallTurn(dir.path());
    QString out = QString::fromStdString((dir.path() / "map.png").string());
    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("MARLDESK_INI"), QString::fromStdString((dir.path() / "MARLDESK.INI").string()));
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));  // the export picks the offscreen platform itself
    env.remove(QStringLiteral("DISPLAY"));
    program.setProcessEnvironment(env);
    program.start(QStringLiteral(MARLDESK_GUI_PROGRAM),
                  {QStringLiteral("--export-map"), out, QString::fromStdString(xk.string())});
    ASSERT_TRUE(program.waitForFinished(30000));
    EXPECT_EQ(program.exitCode(), 0) << program.readAllStandardError().toStdString();
    // The small turn knows 0512 and 0704: columns 4..6, rows 3..11.
    QImage image(out);
    EXPECT_EQ(image.size(), QSize(3 * 100 + 100 + 1, 9 * 87 + 29 + 1));

    QString bad = QString::fromStdString((dir.path() / "missing" / "map.png").string());
    program.start(QStringLiteral(MARLDESK_GUI_PROGRAM), {QStringLiteral("--export-map"), bad, QString::fromStdString(xk.string())});
    ASSERT_TRUE(program.waitForFinished(30000));
    EXPECT_EQ(program.exitCode(), 1);
    EXPECT_TRUE(program.readAllStandardError().contains("could not write"));
    EXPECT_FALSE(QFile::exists(bad));

    program.start(QStringLiteral(MARLDESK_GUI_PROGRAM),
                  {QStringLiteral("--export-map"), out, QString::fromStdString((dir.path() / "XK12T5.K9").string())});
    ASSERT_TRUE(program.waitForFinished(30000));
    EXPECT_EQ(program.exitCode(), 1);
}

TEST(HeroSightingsView, TheToggleMarksForeignHeroesOnEveryPaintAndInTheStatusBar)
{
    testing::AppFixture f;
    GameDocument* doc = f.app->OpenDocumentFile(QString::fromStdString(testing::writeSmallTurn(f.dir.path()).string()));
    ASSERT_NE(doc, nullptr);
    MainWindow* main = f.app->mainWindow();
    ASSERT_FALSE(main->frames().isEmpty());
    MapView* view = main->frames().front()->mapView();
    ASSERT_NE(view, nullptr);
    // A hero of kingdom 5 in the king's province 0512.
    Character& hero = doc->characters[40];
    hero.name = "Vesna";
    hero.kingdom = 5;
    hero.x = 4;
    hero.y = 11;
    if (doc->characterCount <= 40)
        doc->characterCount = 41;
    QAction* toggle = main->action(cmd::HeroSightings);
    main->updateCommands();
    EXPECT_FALSE(toggle->isChecked());
    EXPECT_EQ(view->displayOptions().markers, nullptr);
    QImage without = renderMapImage(*doc, view->state(), view->displayOptions());

    toggle->trigger();
    testing::settle();
    main->updateCommands();
    EXPECT_TRUE(toggle->isChecked());
    EXPECT_NE(f.profileText().find("HeroSightings=1"), std::string::npos) << f.profileText();
    auto at = std::find_if(view->sightings().begin(), view->sightings().end(),
                           [](const HeroSighting& s) { return s.character == 40; });
    ASSERT_NE(at, view->sightings().end());
    EXPECT_EQ(std::pair(at->x, at->y), std::pair(4, 11));
    MapDisplayOptions options = view->displayOptions();
    ASSERT_NE(options.markers, nullptr);
    EXPECT_EQ(options.markers->size(), view->sightings().size());
    // The image export (and so the printer, with the same options) draws them too.
    EXPECT_NE(renderMapImage(*doc, view->state(), options), without);

    // Hovering near the cell's lower left corner names the hero in the status bar.
    view->centreOnHex(4, 11);
    testing::settle();
    MapPoint corner = MapLayout::screen(MapGrid::of(*doc), view->state()).cellVertices(4, 11)[5];
    QPoint inside(corner.x + 6 - view->scrollPosition().x(), corner.y - 4 - view->scrollPosition().y());
    QTest::mouseMove(view->viewport(), inside);
    testing::settle();
    QString status = main->statusBar()->currentMessage();
    EXPECT_TRUE(status.contains("Vesna (40) : Last seen at")) << status.toStdString();

    toggle->trigger();
    testing::settle();
    EXPECT_EQ(view->displayOptions().markers, nullptr);
    EXPECT_TRUE(view->sightings().empty());
    EXPECT_NE(f.profileText().find("HeroSightings=0"), std::string::npos);
}

}  // namespace
}  // namespace marl::gui
