// Orders given with the mouse on the map pane: right-drags of a leader onto provinces, tokens and
// corners, the context menus they open, Shift with the left button, the Recruit gesture, Escape,
// the status bar while hovering and the scrolling keys.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMenu>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

#include "core/document/MapInteraction.h"
#include "core/map/HexContents.h"
#include "core/model/PlanOperations.h"
#include "core/orders/RefreshTexts.h"
#include "core/support/UserInterface.h"
#include "gui/map/DropCursors.h"
#include "gui/map/MapView.h"
#include "tests/gui/GuiFixture.h"
#include "tests/support/MapFixtures.h"

namespace marl::gui {
namespace {

using testing::choose;
using testing::makeMapDocument;
using testing::placeCharacter;
using testing::PopupAnswer;
using testing::setAllKnown;
using testing::setKnown;

// Drives a real MapView with synthetic mouse and key events and checks what they do to the
// document's orders, the view's state, the cursor and the status texts. The MapMouse fixture
// builds a small map with two characters; find turns a cell and a kind of hit into a viewport
// point, and drag or single QTest calls act on it. Menus are answered by a PopupAnswer set up
// before the gesture, and requests for the order dialog are collected in a list. The last two
// tests need no fixture: one scrolls a larger map by keys, the other compares the drop cursors.
QStringList entryTexts(const QMenu* menu)
{
    QStringList texts;
    for (QAction* a : menu->actions())
        texts << (a->isSeparator() ? QStringLiteral("-") : a->text());
    return texts;
}

// One phaseEditRequested signal as it arrived. The plan pointer is borrowed from the document, and
// phase starts at -99 so that an unset value cannot pass for phase 0.
struct EditRequest {
    int c = -1;
    PhasePlan* plan = nullptr;
    int phase = -99;
    std::optional<OrderPreset> preset;
};

// Leader 12 of the player's kingdom in 0606 on a 12 x 10 map, foreign hero 30 in 0706.
class MapMouse : public ::testing::Test {
protected:
    // The order of these members matters: the document is made with ui and the view with the
    // document, and destruction runs the other way, so the view goes first.
    RecordingUserInterface ui;
    std::unique_ptr<GameDocument> doc = makeMapDocument(ui, 12, 10);
    std::unique_ptr<MapView> view;
    std::vector<EditRequest> requests;

    void SetUp() override
    {
        setAllKnown(*doc, "Vale");
        // Race and army types give this province the line that HIT_INFO finds; the Recruit gesture
        // is dropped on it.
        doc->province(5, 5).race = 1;
        doc->province(5, 5).armyTypes = {1, 2};
        // Indexes count from 0 and the written ids from 1, column first: 5,5 is 0606 and 6,5 is
        // 0706.
        placeCharacter(*doc, 12, 5, 5, 3);
        placeCharacter(*doc, 30, 6, 5, 6);
        view = std::make_unique<MapView>(*doc);
        view->setDisplayOptions(MapDisplayOptions{});
        view->resize(900, 700);
        view->show();
        view->OnInitialUpdate();
        // Stands in for the order dialog: the request is noted and no order is filled in.
        QObject::connect(view.get(), &MapView::phaseEditRequested,
                         [this](int c, PhasePlan* plan, int phase, std::optional<OrderPreset> preset) {
                             requests.push_back({c, plan, phase, preset});
                         });
        testing::settle();
    }

    int16_t province(int x, int y) const { return doc->provinceNumber(x, y); }
    QWidget* port() const { return view->viewport(); }

    // A viewport point of cell (x, y) where the view hits `kind` (and `id` where it matters).
    QPoint find(int x, int y, int kind, int id = -1) const
    {
        // Built anew from the view's state at each call, so a point is good for the present scroll
        // position and must be looked up again after scrolling.
        MapLayout layout = MapLayout::screen(MapGrid::of(*doc), view->state());
        MapRect box = layout.cellBounds(x, y);
        QPoint scroll = view->scrollPosition();
        for (int py = box.top; py < box.bottom; ++py)
            for (int px = box.left; px < box.right; ++px) {
                // Cell bounds are in map pixels, the view's hit test in viewport pixels: with a
                // scroll of 120, map column 300 is viewport column 180.
                QPoint p(px - scroll.x(), py - scroll.y());
                MapHit hit = view->hitAt(p);
                // The cell is compared too, because the bounding box of a hexagon also covers
                // corners of its neighbours.
                if (hit.x == x && hit.y == y && hit.kind == kind && (id < 0 || hit.id == id))
                    return p;
            }
        // Does not stop the test: the caller goes on with the point 0,0, so later failures may
        // only follow from this one.
        ADD_FAILURE() << "nothing of kind " << kind << " in " << x << "," << y;
        return {};
    }

    void drag(QPoint from, QPoint to, Qt::MouseButton button = Qt::RightButton, Qt::KeyboardModifiers mods = {})
    {
        QTest::mousePress(port(), button, mods, from);
        QTest::mouseMove(port(), to);
        QTest::mouseRelease(port(), button, mods, to);
    }
};

TEST_F(MapMouse, DraggingALeaderOntoANeighboursHeaderMovesItThere)
{
    QPoint leader = find(5, 5, HIT_LEADER, 12);
    QPoint header = find(6, 5, HIT_HEADER);
    QTest::mousePress(port(), Qt::RightButton, {}, leader);
    // The press alone starts the drag; no movement is needed.
    EXPECT_TRUE(view->state().dragging);
    QTest::mouseMove(port(), header);
    EXPECT_EQ(port()->cursor().shape(), Qt::BitmapCursor);
    QTest::mouseRelease(port(), Qt::RightButton, {}, header);

    EXPECT_FALSE(view->state().dragging);
    EXPECT_EQ(port()->cursor().shape(), Qt::ArrowCursor);
    // A drop fills the first empty phase, here phase 0 of a plan without orders.
    const Order& o = doc->orderTable[12].orders[0];
    EXPECT_EQ(o.action, ACTION_MOVE);
    EXPECT_EQ(o.target, province(6, 5));
    EXPECT_TRUE(doc->IsModified());
    // The moved leader is selected with its route drawn.
    EXPECT_EQ(view->state().currentCharacter, 12);
    // The length counts the starting province: 5,5 and 6,5 make 2, and index 1 is the first step.
    EXPECT_EQ(view->state().pathLength, 2);
    EXPECT_EQ(view->state().pathColumns[1], 6);
}

TEST_F(MapMouse, ADragWhoseButtonWentUpUnseenEndsWithoutADrop)
{
    QPoint leader = find(5, 5, HIT_LEADER, 12);
    QPoint header = find(6, 5, HIT_HEADER);
    QTest::mousePress(port(), Qt::RightButton, {}, leader);
    QTest::mouseMove(port(), header);
    ASSERT_TRUE(view->state().dragging);
    // The pointer comes back with no button held: the release went elsewhere.
    QMouseEvent move(QEvent::MouseMove, QPointF(header), port()->mapToGlobal(QPointF(header)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    // The event's set of held buttons is empty, and that tells the view that the release was
    // missed. sendEvent delivers at once, so the state can be read on the next line.
    QApplication::sendEvent(port(), &move);
    EXPECT_FALSE(view->state().dragging);
    EXPECT_EQ(port()->cursor().shape(), Qt::ArrowCursor);
    // A release that still arrives late must find no drag to finish, so phase 0 stays empty.
    QTest::mouseRelease(port(), Qt::RightButton, {}, header);
    EXPECT_EQ(doc->orderTable[12].orders[0].action, EMPTY_ACTION);
}

TEST_F(MapMouse, ASecondDragStartedAtOnceIsADragToo)
{
    QPoint leader = find(5, 5, HIT_LEADER, 12);
    QPoint header = find(6, 5, HIT_HEADER);
    // A right click elsewhere, then the press on the leader comes within the double-click time:
    // the platform reports it as a double click.
    QTest::mousePress(port(), Qt::RightButton, {}, header);
    QTest::mouseRelease(port(), Qt::RightButton, {}, header);
    // The press on a header picked up nobody; a drag seen further down can come only from the
    // double click.
    ASSERT_FALSE(view->state().dragging);
    QMouseEvent again(QEvent::MouseButtonDblClick, QPointF(leader), port()->mapToGlobal(QPointF(leader)),
                      Qt::RightButton, Qt::RightButton, Qt::NoModifier);
    QApplication::sendEvent(port(), &again);
    EXPECT_TRUE(view->state().dragging);
    // The right button is given as held here; without it the view would end the drag, as in the
    // test before.
    QMouseEvent move(QEvent::MouseMove, QPointF(header), port()->mapToGlobal(QPointF(header)), Qt::NoButton,
                     Qt::RightButton, Qt::NoModifier);
    QApplication::sendEvent(port(), &move);
    QTest::mouseRelease(port(), Qt::RightButton, {}, header);
    EXPECT_EQ(doc->orderTable[12].orders[0].action, ACTION_MOVE);
    EXPECT_EQ(doc->orderTable[12].orders[0].target, province(6, 5));
}

TEST_F(MapMouse, AShiftLeftDragIsARightDrag)
{
    // drag passes Shift to the press and the release but not to the move between them.
    drag(find(5, 5, HIT_LEADER, 12), find(4, 5, HIT_HEADER), Qt::LeftButton, Qt::ShiftModifier);
    EXPECT_EQ(doc->orderTable[12].orders[0].action, ACTION_MOVE);
    EXPECT_EQ(doc->orderTable[12].orders[0].target, province(4, 5));
}

TEST_F(MapMouse, DroppingALeaderOnItselfOpensThePopMenu)
{
    QStringList seen, practice;
    // Set up before the drag, since the menu opens during the release. The submenu is read here
    // too, while the menu is still open.
    PopupAnswer answer([&](QMenu* menu) {
        seen = entryTexts(menu);
        for (QAction* a : menu->actions())
            if (a->menu() && a->text() == "&Practice")
                practice = entryTexts(a->menu());
        menu->close();
    });
    QPoint leader = find(5, 5, HIT_LEADER, 12);
    // One pixel gives a real move and still ends on the same leader.
    drag(leader, leader + QPoint(1, 0));
    ASSERT_TRUE(answer.answered());
    EXPECT_EQ(seen, (QStringList{"&Practice", "&Cast Spell", "-", "&Defend", "&Move", "&Spy", "&Explore", "-",
                                 "&Leave Armies...", "&Pick Up Armies...", "D&isband Armies...", "&Use Magic Item...",
                                 "-", "&Special Encounter Plan...", "Other..."}));
    // Stops the test on a wrong size, so that index 10 below is within the list.
    ASSERT_EQ(practice.size(), 15);
    EXPECT_EQ(practice[10], "Druid");
    // Closed without a choice: nothing ordered.
    EXPECT_TRUE(isEmptyPhase(doc->orderTable[12].orders[0]));
    EXPECT_FALSE(doc->IsModified());
}

TEST_F(MapMouse, TheTopCornerOfAnotherProvinceOffersProvinceSpells)
{
    QString title;
    PopupAnswer answer([&](QMenu* menu) {
        title = menu->title();
        choose(menu, "&Bless");
    });
    drag(find(5, 5, HIT_LEADER, 12), find(5, 4, HIT_CORNER));
    ASSERT_TRUE(answer.answered());
    EXPECT_EQ(title, "Cast Spell");
    const Order& o = doc->orderTable[12].orders[0];
    EXPECT_EQ(o.action, ACTION_CAST);
    EXPECT_EQ(o.target, SPELL_BLESS);
    // A cast keeps the spell in target and the province in param2, while a move keeps the province
    // in target.
    EXPECT_EQ(o.param2, province(5, 4));
}

TEST_F(MapMouse, DialogCommandsAndTheRecruitGestureAskForTheDialog)
{
    {
        // The block ends this answer before the Recruit gesture, which must open no menu.
        PopupAnswer answer([&](QMenu* menu) { choose(menu, "&Hire..."); });
        drag(find(5, 5, HIT_LEADER, 12), find(6, 5, HIT_HERO, 30));
        ASSERT_TRUE(answer.answered());
    }
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].c, 12);
    // The address of the document's own plan, not of a copy, so an edit through it reaches the
    // document.
    EXPECT_EQ(requests[0].plan, &doc->orderTable[12]);
    EXPECT_EQ(requests[0].phase, 0);
    ASSERT_TRUE(requests[0].preset);
    EXPECT_EQ(requests[0].preset->action, ACTION_HIRE);
    EXPECT_EQ(requests[0].preset->target, 30);
    EXPECT_EQ(requests[0].preset->param2, 2);
    // Asking for the dialog changes nothing yet: the phase is still empty.
    EXPECT_TRUE(isEmptyPhase(doc->orderTable[12].orders[0]));

    // The race and army-type line of its own province: no menu, the dialog with Recruit.
    drag(find(5, 5, HIT_LEADER, 12), find(5, 5, HIT_INFO));
    ASSERT_EQ(requests.size(), 2u);
    ASSERT_TRUE(requests[1].preset);
    EXPECT_EQ(requests[1].preset->action, ACTION_RECRUIT);
    EXPECT_EQ(requests[1].preset->target, 12);
}

TEST_F(MapMouse, ClickSelectsEscapeRemovesTheRouteHoverShowsOrders)
{
    PhasePlan& plan = doc->orderTable[12];
    // Comes before the orders are written directly into the plan.
    ensurePlan(*doc, plan, 12);
    plan.orders[0].action = ACTION_MOVE;
    plan.orders[0].target = province(6, 5);
    view->locateOnMap(5, 5, kNoCharacter, nullptr);
    QPoint leader = find(5, 5, HIT_LEADER, 12);
    QTest::mouseClick(port(), Qt::LeftButton, {}, leader);
    EXPECT_EQ(view->state().currentCharacter, 12);
    EXPECT_EQ(view->state().pathLength, 2);

    QTest::keyClick(view.get(), Qt::Key_Escape);
    EXPECT_EQ(view->state().currentCharacter, kNoCharacter);
    EXPECT_EQ(view->state().pathLength, 0);
    // Escape drops the character and the route but keeps the province selected.
    EXPECT_EQ(view->state().selectedColumn, 5);
    EXPECT_EQ(view->state().selectedRow, 5);

    // Drops the texts from the selection above, so that the indexes below start at 0.
    ui.statusTexts.clear();
    QTest::mouseMove(port(), find(6, 5, HIT_HEADER));
    QTest::mouseMove(port(), leader);
    QTest::mouseMove(port(), leader + QPoint(1, 0));
    // Over a province with nothing else to say: the province and the zoom.
    ASSERT_EQ(ui.statusTexts.size(), 2u);
    EXPECT_EQ(ui.statusTexts[0], "0706 Vale - Plain - Zoom 100%");
    // rfind with position 0 can match only at the start, so this is a test of the prefix.
    EXPECT_EQ(ui.statusTexts[1].rfind("Hero12(12): MO 0706", 0), 0u) << ui.statusTexts[1];
    // Back on the leader after the bar said something else: said again.
    QTest::mouseMove(port(), find(6, 5, HIT_HEADER));
    ui.statusText("Ready");
    QTest::mouseMove(port(), leader);
    // Two from before, one for the header, "Ready" itself and the leader's line again make 5. Had
    // the view compared only with its own last hover target, a text set by others would stay.
    EXPECT_EQ(ui.statusTexts.size(), 5u);
}

// A located province shows its id inverted until a leader is selected; selecting one whose route
// passes beside it leaves no part of the inverted id on the screen.
TEST_F(MapMouse, SelectingALeaderRepaintsTheLocatedProvinceBesideItsRoute)
{
    PhasePlan& plan = doc->orderTable[12];
    ensurePlan(*doc, plan, 12);
    plan.orders[0].action = ACTION_MOVE;
    plan.orders[0].target = province(6, 5);
    // 7,6 lies beside the route from 5,5 to 6,5 and not on it, so repainting the route's cells
    // alone would miss it.
    view->locateOnMap(7, 6, kNoCharacter, nullptr);
    testing::settle();
    // What the window shows, as painted by the pane's own paints (not a fresh paint of it).
    auto onScreen = [this] {
        // grabWindow takes coordinates of the top window, so the pane's own corner is converted
        // first.
        QPoint at = port()->mapTo(view->window(), QPoint(0, 0));
        return view->screen()->grabWindow(view->window()->winId(), at.x(), at.y(), port()->width(), port()->height())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    };
    QImage located = onScreen();
    QTest::mouseClick(port(), Qt::LeftButton, {}, find(5, 5, HIT_LEADER, 12));
    ASSERT_EQ(view->state().pathLength, 2);
    testing::settle();
    QImage shown = onScreen();
    // grab paints the pane anew, which gives the picture that the screen should already show.
    QImage fresh = port()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(shown.size(), fresh.size());
    // The selection must have changed the picture, or finding no stale pixel would prove nothing.
    EXPECT_NE(located, fresh);
    int stale = 0;
    for (int y = 0; y < fresh.height(); ++y)
        for (int x = 0; x < fresh.width(); ++x)
            stale += shown.pixel(x, y) != fresh.pixel(x, y);
    EXPECT_EQ(stale, 0);
}

TEST_F(MapMouse, ASelectedNestedPlanThatWasReplacedGivesWayToTheCharactersOwn)
{
    PhasePlan& plan = doc->orderTable[12];
    ensurePlan(*doc, plan, 12);
    Order hire = emptyOrder();
    hire.action = ACTION_HIRE;
    hire.target = 30;
    setOrder(*doc, plan, 12, 1, hire);
    // The view is given a plain pointer to the plan nested in the Hire order, which the order
    // owns.
    view->locateOnMap(5, 5, 30, plan.orders[1].nestedPlan.get());
    ASSERT_EQ(view->state().pathLength, 3);

    // The Enter Moves dialog replaces the Hire and tells the views with hint 1.
    setOrder(*doc, plan, 12, 1, emptyOrder());
    // Until this call the view still refers to the nested plan of the replaced order; the hint
    // makes it look again, and it falls back to the plan of character 30 in the order table.
    ordersChanged(*doc, Hint::Orders, "Clear");
    EXPECT_EQ(view->state().currentPlan, &doc->orderTable[30]);
    EXPECT_EQ(view->state().currentCharacter, 30);
}

TEST(MapKeys, ScrollByPageLineAndToTheEnds)
{
    RecordingUserInterface ui;
    std::unique_ptr<GameDocument> doc = makeMapDocument(ui, 30, 15);
    setAllKnown(*doc, "Vale");
    MapView view(*doc);
    view.resize(400, 300);
    view.show();
    view.OnInitialUpdate();
    testing::settle();
    QScrollBar* h = view.horizontalScrollBar();
    QScrollBar* v = view.verticalScrollBar();
    // Without room to scroll the checks below would compare zeros.
    ASSERT_GT(h->maximum(), 0);
    ASSERT_GT(v->maximum(), 0);

    QTest::keyClick(&view, Qt::Key_PageDown);
    // One page from the top, as the bar starts at 0.
    EXPECT_EQ(v->value(), v->pageStep());
    QTest::keyClick(&view, Qt::Key_Up);
    EXPECT_EQ(v->value(), v->pageStep() - v->singleStep());
    QTest::keyClick(&view, Qt::Key_Right);
    EXPECT_EQ(h->value(), h->singleStep());
    QTest::keyClick(&view, Qt::Key_End);
    EXPECT_EQ(h->value(), h->maximum());
    // End alone moves only sideways; with Ctrl it goes to the bottom. Home works the same way
    // below.
    EXPECT_EQ(v->value(), v->pageStep() - v->singleStep());
    QTest::keyClick(&view, Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(v->value(), v->maximum());
    QTest::keyClick(&view, Qt::Key_Home);
    EXPECT_EQ(h->value(), 0);
    EXPECT_EQ(v->value(), v->maximum());
    QTest::keyClick(&view, Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(v->value(), 0);
}

TEST(DropCursors, SevenPicturesOfTheirOwn)
{
    std::vector<QImage> images;
    for (int action : kDropActions) {
        QImage image = dropCursorImage(static_cast<DropAction>(action));
        EXPECT_EQ(image.size(), QSize(32, 32)) << action;
        EXPECT_EQ(dropCursor(static_cast<DropAction>(action)).shape(), Qt::BitmapCursor);
        // Each picture is compared with those before it, the third with the first and second, so
        // all pairs are covered.
        for (const QImage& other : images)
            EXPECT_NE(image, other) << action;
        images.push_back(image);
    }
}

}  // namespace
}  // namespace marl::gui
