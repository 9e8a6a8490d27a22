// Finding the way on the map pane: the province line and tooltip under the pointer, panning with
// the middle and the left button, the order menu on a right click and the Menu key, Move To from
// it, measuring with Ctrl+drag, the opening place and the overview map.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QToolTip>
#include <functional>
#include <memory>

#include "core/document/MapInteraction.h"
#include "core/model/PlanOperations.h"
#include "core/support/UserInterface.h"
#include "gui/map/MapView.h"
#include "gui/map/OverviewMap.h"
#include "tests/gui/GuiFixture.h"
#include "tests/support/MapFixtures.h"

namespace marl::gui {
namespace {

using testing::choose;
using testing::PopupAnswer;

// Leader 12 of the player's kingdom in 1008 of a 30 x 15 map of the player's own vales, foreign
// hero 30 in 1408; the pane is smaller than the map.
class MapNavigation : public ::testing::Test {
protected:
    RecordingUserInterface ui;
    std::unique_ptr<GameDocument> doc = testing::makeMapDocument(ui, 30, 15);
    std::unique_ptr<MapView> view;

    void SetUp() override
    {
        testing::setAllKnown(*doc, "Vale");
        for (int x = 0; x < 30; ++x)
            for (int y = 0; y < 15; ++y)
                doc->province(x, y).owner = 3;
        doc->kingdom(3).relation = 2;
        testing::placeCharacter(*doc, 12, 9, 7, 3);
        testing::placeCharacter(*doc, 30, 13, 7, 6);
        view = std::make_unique<MapView>(*doc);
        view->setDisplayOptions(MapDisplayOptions{});
        view->resize(900, 700);
        view->show();
        view->OnInitialUpdate();
        testing::settle();
    }
    QWidget* port() const { return view->viewport(); }
    QPoint centreOf(int x, int y) const { return view->cellCentreInViewport(x, y); }
    // A viewport point of cell (x, y) where the view hits `kind` (and `id`).
    QPoint find(int x, int y, int kind, int id = -1) const
    {
        MapLayout layout = MapLayout::screen(MapGrid::of(*doc), view->state());
        MapRect box = layout.cellBounds(x, y);
        QPoint scroll = view->scrollPosition();
        for (int py = box.top; py < box.bottom; ++py)
            for (int px = box.left; px < box.right; ++px) {
                QPoint p(px - scroll.x(), py - scroll.y());
                MapHit hit = view->hitAt(p);
                if (hit.x == x && hit.y == y && hit.kind == kind && (id < 0 || hit.id == id))
                    return p;
            }
        ADD_FAILURE() << "nothing of kind " << kind << " in " << x << "," << y;
        return {};
    }
    void selectLeader() { QTest::mouseClick(port(), Qt::LeftButton, {}, find(9, 7, HIT_LEADER, 12)); }
};

TEST_F(MapNavigation, OpensCentredOnThePlayersKingdom)
{
    QPoint centre = centreOf(9, 7);
    EXPECT_LE(std::abs(centre.x() - port()->width() / 2), 1);
    EXPECT_LE(std::abs(centre.y() - port()->height() / 2), 1);
}

TEST_F(MapNavigation, HoverNamesTheProvinceAndShowsItsDetailAsATooltip)
{
    QTest::mouseMove(port(), find(11, 7, HIT_HEADER));
    ASSERT_FALSE(ui.statusTexts.empty());
    EXPECT_EQ(ui.statusTexts.back(), "1208 Vale - Plain - Hero3 - Zoom 100%");
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_TRUE(QToolTip::text().contains(QStringLiteral("Vale (1208)"))) << QToolTip::text().toStdString();
    // The leader's province: its detail lines.
    QTest::mouseMove(port(), find(9, 7, HIT_HEADER));
    EXPECT_TRUE(QToolTip::text().contains(QStringLiteral("L12 Hero12"))) << QToolTip::text().toStdString();
}

TEST_F(MapNavigation, MiddleDragAndLeftDragOnEmptyGroundPan)
{
    QPoint before = view->scrollPosition();
    QPoint from = find(11, 7, HIT_HEADER);
    QTest::mousePress(port(), Qt::MiddleButton, {}, from);
    QTest::mouseMove(port(), from + QPoint(-60, -40));
    QTest::mouseRelease(port(), Qt::MiddleButton, {}, from + QPoint(-60, -40));
    EXPECT_EQ(view->scrollPosition(), before + QPoint(60, 40));

    before = view->scrollPosition();
    from = find(11, 7, HIT_HEADER);
    QTest::mousePress(port(), Qt::LeftButton, {}, from);
    QTest::mouseMove(port(), from + QPoint(50, 30));
    QTest::mouseRelease(port(), Qt::LeftButton, {}, from + QPoint(50, 30));
    EXPECT_EQ(view->scrollPosition(), before - QPoint(50, 30));
    EXPECT_EQ(view->state().currentCharacter, kNoCharacter);

    // On a leader the left button selects and does not pan.
    before = view->scrollPosition();
    selectLeader();
    EXPECT_EQ(view->state().currentCharacter, 12);
    EXPECT_EQ(view->scrollPosition(), before);
}

TEST_F(MapNavigation, ARightClickOpensTheSelectedLeadersMenuAndMoveToFillsTheRoute)
{
    int selected = -1;
    QObject::connect(view.get(), &MapView::characterSelected, [&selected](int c, PhasePlan*) { selected = c; });
    selectLeader();
    EXPECT_EQ(selected, 12);
    QStringList entries;
    PopupAnswer answer([&](QMenu* menu) {
        for (QAction* a : menu->actions())
            entries << a->text();
        choose(menu, QStringLiteral("Move T&o..."));
    });
    QTest::mouseClick(port(), Qt::RightButton, {}, find(13, 7, HIT_HERO, 30));
    ASSERT_TRUE(answer.answered());
    EXPECT_TRUE(entries.contains(QStringLiteral("&Trail")));
    const PhasePlan& plan = doc->orderTable[12];
    for (int p = 0; p < 4; ++p)
        EXPECT_EQ(plan.orders[p].action, ACTION_MOVE) << p;
    EXPECT_EQ(plan.orders[3].target, doc->provinceNumber(13, 7));
    EXPECT_EQ(plan.orders[4].action, EMPTY_ACTION);
}

TEST_F(MapNavigation, TheMenuKeyOpensTheLeadersOwnMenu)
{
    QTest::keyClick(view.get(), Qt::Key_Menu);
    EXPECT_EQ(ui.beeps, 1);  // nobody selected
    selectLeader();
    QStringList entries;
    for (auto key : {std::pair{Qt::Key_Menu, Qt::NoModifier}, std::pair{Qt::Key_F10, Qt::ShiftModifier}}) {
        entries.clear();
        PopupAnswer answer([&](QMenu* menu) {
            for (QAction* a : menu->actions())
                entries << a->text();
            menu->close();
        });
        QTest::keyClick(view.get(), key.first, key.second);
        EXPECT_TRUE(answer.answered());
        EXPECT_TRUE(entries.contains(QStringLiteral("&Practice"))) << entries.join(',').toStdString();  // the Pop menu
    }
    // The arrow keys still scroll.
    QPoint before = view->scrollPosition();
    QTest::keyClick(view.get(), Qt::Key_Right);
    EXPECT_GT(view->scrollPosition().x(), before.x());
}

TEST_F(MapNavigation, CtrlDragMeasuresAndEscapeClears)
{
    selectLeader();
    QPoint from = centreOf(9, 7);
    QTest::mousePress(port(), Qt::LeftButton, Qt::ControlModifier, from);
    QTest::mouseMove(port(), centreOf(12, 7));
    QTest::mouseMove(port(), centreOf(13, 7));
    QTest::mouseRelease(port(), Qt::LeftButton, Qt::ControlModifier, centreOf(13, 7));
    EXPECT_EQ(view->measurementText(), "1008 to 1408: distance 4, land route 4 steps; Hero12: 4 phases, 4 this turn");
    EXPECT_EQ(ui.statusTexts.back(), view->measurementText());
    ASSERT_EQ(view->state().measuredRoute.size(), 5u);
    EXPECT_EQ(view->state().measuredRoute.back(), (std::pair<int, int>{13, 7}));
    EXPECT_EQ(view->state().currentCharacter, 12);  // measuring selects nothing

    QTest::keyClick(view.get(), Qt::Key_Escape);
    EXPECT_TRUE(view->state().measuredRoute.empty());

    // With the tool on, a plain left drag measures.
    view->setMeasuring(true);
    QTest::mousePress(port(), Qt::LeftButton, {}, centreOf(9, 7));
    QTest::mouseMove(port(), centreOf(11, 7));
    QTest::mouseRelease(port(), Qt::LeftButton, {}, centreOf(11, 7));
    EXPECT_EQ(view->state().measuredRoute.size(), 3u);
}

TEST_F(MapNavigation, TheOverviewShowsThePaneAndAClickScrollsIt)
{
    OverviewMap overview;
    overview.resize(300, 140);
    overview.setMapView(view.get());
    overview.show();
    testing::settle();
    QRect area = overview.visibleArea();
    ASSERT_FALSE(area.isEmpty());
    EXPECT_LT(area.width(), 300);

    // A click at the overview's left end brings the map's left end into the pane.
    QTest::mouseClick(&overview, Qt::LeftButton, {}, QPoint(2, 70));
    EXPECT_EQ(view->scrollPosition().x(), 0);
    EXPECT_LT(overview.visibleArea().left(), area.left());

    // Province 2611, away from the pane's area, is painted in the player's colour; the area is
    // framed in red.
    QImage image(overview.size(), QImage::Format_RGB32);
    QPainter painter(&image);
    overview.render(painter);
    painter.end();
    OverviewScale sc = overviewScale(view->state().totalWidth, view->state().totalHeight, 300, 140);
    Hexagon v = MapLayout::screen(MapGrid::of(*doc), view->state()).cellVertices(25, 10);
    MapPoint inside = sc.toOverview({v[1].x, (v[1].y + v[4].y) / 2});
    std::optional<Rgb> own = overviewColour(*doc, 25, 10);
    ASSERT_TRUE(own);
    EXPECT_EQ(QColor(image.pixel(inside.x, inside.y)), QColor(own->r, own->g, own->b));
    QRect frame = overview.visibleArea();
    EXPECT_EQ(QColor(image.pixel(frame.right(), frame.center().y())), QColor(200, 0, 0));
}

}  // namespace
}  // namespace marl::gui
