// The document frame: three panes in two splitters sized from the saved arrangement, Tab cycling
// the panes, the split commands, Save Window Arrangement, New Window, and the map centring when a
// number is clicked in a text pane.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QScrollBar>
#include <QSplitter>
#include <QTest>

#include "core/support/Profile.h"
#include "gui/Application.h"
#include "gui/Commands.h"
#include "gui/DocumentFrame.h"
#include "gui/MainWindow.h"
#include "gui/TextFont.h"
#include "gui/TextView.h"
#include "gui/TextViews.h"
#include "gui/map/MapView.h"
#include "tests/gui/GuiFixture.h"

namespace marl::gui {
namespace {

using testing::AppFixture;
using testing::ModalAnswers;
using testing::recordMessage;
using testing::SeenMessage;

// An application with the small turn open, optionally with a saved arrangement in its profile.
struct OpenFrame : AppFixture {
    GameDocument* doc = nullptr;
    DocumentFrame* frame = nullptr;
    // Takes "key=value" pairs separated by semicolons and writes them to the Display section of
    // the profile before the turn is opened, because the new frame takes its sizes from there. An
    // empty string writes nothing, which is the case of no saved arrangement.
    explicit OpenFrame(const std::string& display = {})
    {
        if (!display.empty()) {
            Profile profile(dir.path() / "MARLDESK.INI");
            // For "MapWidth=150;OrderHeight=100" the first round ends at 12, writes MapWidth as
            // 150 and goes on at 13; the second finds no semicolon, takes the rest and sets the
            // position to the string's size, which ends the loop. Each pair needs its equals sign:
            // without one, the whole pair would become both key and value.
            for (size_t at = 0; at < display.size();) {
                size_t end = display.find(';', at);
                std::string kv = display.substr(at, end == std::string::npos ? std::string::npos : end - at);
                size_t eq = kv.find('=');
                profile.writeString("Display", kv.substr(0, eq), kv.substr(eq + 1));
                at = end == std::string::npos ? display.size() : end + 1;
            }
        }
        doc = app->OpenDocumentFile(QString::fromStdString(testing::writeSmallTurn(dir.path()).string()));
        testing::settle();
        frame = app->mainWindow()->activeFrame();
    }
    MainWindow* main() const { return app->mainWindow(); }
    // QApplication::focusWidget() is null while no window of the application has the focus, so
    // tests that send keys to the focus widget call this first.
    void activate()
    {
        main()->activateWindow();
        QApplication::setActiveWindow(main());
        testing::settle();
    }
};

TEST(DocumentFrame, ThreePanesInTwoSplittersWithTheDefaultSizes)
{
    OpenFrame t;
    ASSERT_NE(t.frame, nullptr);
    ASSERT_TRUE(t.frame->isThreePane());
    const ThreePanes& p = t.frame->panes();
    // The outer splitter is the frame's whole content: the map on the left and, on the right, the
    // inner splitter with the orders above the results.
    EXPECT_EQ(t.frame->widget(), p.outer);
    EXPECT_EQ(p.outer->orientation(), Qt::Horizontal);
    EXPECT_EQ(p.outer->widget(0), p.map);
    EXPECT_EQ(p.outer->widget(1), p.inner);
    EXPECT_EQ(p.inner->widget(0), p.orders);
    EXPECT_EQ(p.inner->widget(1), p.results);
    // The addresses are compared, not the texts: the panes read the document's own line vectors,
    // so a change to those reaches each frame on the document.
    EXPECT_EQ(p.orders->lineStore(), &t.doc->actionsText);
    EXPECT_EQ(p.results->lineStore(), &t.doc->resultsText);
    // The map shows the known area of the turn.
    EXPECT_EQ(p.map->state().firstColumn, 4);
    EXPECT_EQ(p.map->state().endRow, 12);
}

// Without a saved arrangement the frame fills the main window with the map on half its width and
// the orders on a quarter of the right side, and keeps those proportions until a divider moves.
TEST(DocumentFrame, WithoutASavedArrangementTheMapTakesHalfTheMaximizedFrame)
{
    OpenFrame t;
    ASSERT_NE(t.frame, nullptr);
    const ThreePanes& p = t.frame->panes();
    EXPECT_TRUE(t.frame->isMaximized());
    // Measures the live widgets at each call, so the same check serves before and after a resize.
    // The divider's thickness comes off first: with 805 across and a divider of 5, the map should
    // have 400 of the remaining 800, give or take a pixel of rounding.
    auto expectProportions = [&p] {
        int across = p.outer->width() - p.outer->handleWidth();
        int down = p.inner->height() - p.inner->handleWidth();
        // Guards against a frame that was never laid out, where tiny sizes would meet the
        // proportions by chance.
        EXPECT_GT(across, 400);
        EXPECT_NEAR(p.map->width(), across / 2, 1);
        EXPECT_NEAR(p.orders->height(), down / 4, 1);
    };
    expectProportions();
    t.main()->resize(t.main()->size() + QSize(200, 120));
    testing::settle();
    expectProportions();
    // A divider the player moves stays where it was put.
    t.main()->action(cmd::AdjustVerticalSplit)->trigger();
    // While the keyboard split is active the arrow moves the divider and Return accepts the new
    // place. From then on the frame no longer restores its proportions.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    testing::settle();
    // Only the fact that the width stays the same matters here, so it is read back rather than
    // calculated.
    int moved = p.map->width();
    t.main()->resize(t.main()->size() + QSize(100, 0));
    testing::settle();
    EXPECT_EQ(p.map->width(), moved);
}

TEST(DocumentFrame, ASavedArrangementKeepsTheFirstPanesSizes)
{
    OpenFrame t("MapWidth=150;OrderHeight=100");
    ASSERT_NE(t.frame, nullptr);
    const ThreePanes& p = t.frame->panes();
    EXPECT_EQ(p.map->width(), 150);
    EXPECT_EQ(p.orders->height(), 100);
    // The first panes keep their size when the frame grows.
    t.frame->resize(t.frame->size() + QSize(120, 90));
    // The added 120 across and 90 down must go to the second pane of each splitter, that is to the
    // results.
    testing::settle();
    EXPECT_EQ(p.map->width(), 150);
    EXPECT_EQ(p.orders->height(), 100);
    // A saved arrangement without a maximized entry opens at normal size, unlike the case with
    // nothing saved, where the frame fills the main window.
    EXPECT_FALSE(t.frame->isMaximized());
}

TEST(DocumentFrame, SavedArrangementSizesNewFrames)
{
    OpenFrame sized("MapWidth=230;OrderHeight=60;ChildFrameWidth=640;ChildFrameHeight=470");
    ASSERT_NE(sized.frame, nullptr);
    EXPECT_EQ(sized.frame->panes().map->width(), 230);
    EXPECT_EQ(sized.frame->panes().orders->height(), 60);
    EXPECT_EQ(sized.frame->size(), QSize(640, 470));

    // The maximized entry wins over the saved frame size, while the pane width of 90 still
    // applies.
    OpenFrame maximized("MapWidth=90;ChildFrameMaximized=1;ChildFrameWidth=640;ChildFrameHeight=470");
    ASSERT_NE(maximized.frame, nullptr);
    EXPECT_TRUE(maximized.frame->isMaximized());
    EXPECT_EQ(maximized.frame->panes().map->width(), 90);
    // Single-view frames open maximized too.
    maximized.main()->action(cmd::ResultsWindow)->trigger();
    testing::settle();
    auto* results = maximized.main()->findChild<DocumentFrame*>("resultsFrame");
    ASSERT_NE(results, nullptr);
    EXPECT_TRUE(results->isMaximized());
}

TEST(DocumentFrame, TabCyclesOrdersResultsMap)
{
    OpenFrame t;
    ASSERT_NE(t.frame, nullptr);
    t.activate();
    const ThreePanes& p = t.frame->panes();
    // A new frame starts on the map.
    ASSERT_EQ(QApplication::focusWidget(), p.map);
    // Four steps for three panes, so that the last one proves the round closes from the map back
    // to the orders.
    QWidget* expected[] = {p.orders, p.results, p.map, p.orders};
    for (QWidget* next : expected) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), next);
    }
    // Shift does not matter.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), p.results);
    // Next Pane goes the same way round.
    t.main()->action(cmd::NextPane)->trigger();
    EXPECT_EQ(QApplication::focusWidget(), p.map);
}

TEST(DocumentFrame, SplitCommandsMoveTheDividersFromTheKeyboard)
{
    // Fixed starting sizes let the divider steps below be checked as exact pixel counts.
    OpenFrame t("MapWidth=150;OrderHeight=100");
    ASSERT_NE(t.frame, nullptr);
    t.activate();
    t.main()->updateCommands();
    ASSERT_TRUE(t.main()->action(cmd::AdjustVerticalSplit)->isEnabled());
    ASSERT_TRUE(t.main()->action(cmd::AdjustHorizontalSplit)->isEnabled());
    const ThreePanes& p = t.frame->panes();

    t.main()->action(cmd::AdjustVerticalSplit)->trigger();
    // The command returns with the split still active instead of waiting for it to finish, so the
    // test can send the keys itself.
    EXPECT_TRUE(keyboardSplitActive());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);  // not this divider's direction
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    testing::settle();
    EXPECT_FALSE(keyboardSplitActive());
    // Each arrow press moves the divider by 8 pixels: 150 + 8 + 8 = 166. The Down key changed
    // neither this divider nor the other one.
    EXPECT_EQ(p.map->width(), 166);
    EXPECT_EQ(p.orders->height(), 100);

    t.main()->action(cmd::AdjustHorizontalSplit)->trigger();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);  // puts it back
    testing::settle();
    EXPECT_EQ(p.orders->height(), 100);
    t.main()->action(cmd::AdjustHorizontalSplit)->trigger();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
    // The Enter key of the number pad accepts the move just as Return does. One step up from the
    // 100 that Escape restored gives 92.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter);
    testing::settle();
    EXPECT_EQ(p.orders->height(), 92);

    // Not in a single-view frame.
    t.main()->action(cmd::ResultsWindow)->trigger();
    testing::settle();
    // The enabled states follow the active frame, which is now the one with the results alone, so
    // they are refreshed before they are read.
    t.main()->updateCommands();
    EXPECT_FALSE(t.main()->action(cmd::AdjustVerticalSplit)->isEnabled());
    EXPECT_FALSE(t.main()->action(cmd::AdjustHorizontalSplit)->isEnabled());
    EXPECT_FALSE(t.main()->action(cmd::SaveWindowArrangement)->isEnabled());
}

TEST(DocumentFrame, SaveWindowArrangementWritesTheSizes)
{
    OpenFrame t("MapWidth=150;OrderHeight=100");
    ASSERT_NE(t.frame, nullptr);
    t.frame->resize(700, 520);
    // The sums need not match the room in the splitters; what counts is that the first panes get
    // exactly 210 and 130, and the second ones take up the difference.
    t.frame->panes().outer->setSizes({210, 400});
    t.frame->panes().inner->setSizes({130, 300});
    testing::settle();
    t.main()->updateCommands();
    t.main()->action(cmd::SaveWindowArrangement)->trigger();
    // Reads the file back through a Profile of its own, so the check is on what was written and
    // not on the widgets.
    Profile profile(t.dir.path() / "MARLDESK.INI");
    WindowArrangement w = readWindowArrangement(profile);
    EXPECT_EQ(w.mapWidth, 210);
    EXPECT_EQ(w.orderHeight, 130);
    EXPECT_EQ(w.childFrameWidth, 700);
    EXPECT_EQ(w.childFrameHeight, 520);
    EXPECT_FALSE(w.childFrameMaximized);
    // The main window's place is saved with it, and the next start puts the window back there.
    t.main()->setGeometry(40, 30, 900, 640);
    testing::settle();
    t.main()->action(cmd::SaveWindowArrangement)->trigger();
    MainWindowPlacement m = readMainWindowPlacement(Profile(t.dir.path() / "MARLDESK.INI"));
    EXPECT_EQ(QRect(m.left, m.top, m.width, m.height), QRect(40, 30, 900, 640));
    EXPECT_FALSE(m.maximized);
    {
        // The old application is moved out and destroyed before the new one is made. Assigning the
        // new one straight to t.app would construct it while the old one was still alive. The
        // document and frame pointers held by the fixture are stale from here until they are set
        // again below.
        std::unique_ptr<Application> again = std::move(t.app);
        again.reset();
        testing::settle();
        t.app = std::make_unique<Application>();
        t.app->InitInstance(QStringLiteral("-e"));
        testing::settle();
        // main() asks the current application each time, so this is already the new main window.
        EXPECT_EQ(t.main()->geometry(), QRect(40, 30, 900, 640));
        t.doc = t.app->OpenDocumentFile(QString::fromStdString((t.dir.path() / "XK12T5.K3").string()));
        testing::settle();
        t.frame = t.main()->activeFrame();
        ASSERT_NE(t.frame, nullptr);
        EXPECT_EQ(t.frame->panes().map->width(), 210);
    }

    t.frame->showMaximized();
    testing::settle();
    t.main()->action(cmd::SaveWindowArrangement)->trigger();
    EXPECT_TRUE(readWindowArrangement(Profile(t.dir.path() / "MARLDESK.INI")).childFrameMaximized);

    // A minimized frame: the message, and nothing saved.
    t.frame->showNormal();
    // A width that differs from the saved 210, so that a save which wrongly went through would
    // show in the profile text.
    t.frame->panes().outer->setSizes({111, 400});
    t.frame->showMinimized();
    testing::settle();
    std::string before = t.profileText();
    SeenMessage seen;
    {
        // The handler must be in place before the command runs, because the message is answered
        // while trigger() is still on the stack.
        ModalAnswers answers({recordMessage(seen)});
        t.main()->action(cmd::SaveWindowArrangement)->trigger();
        EXPECT_EQ(answers.answered(), 1);
    }
    EXPECT_EQ(seen.caption, QString("Marl"));
    EXPECT_EQ(seen.text, QString("The current window must be at normal size to save properties"));
    EXPECT_EQ(t.profileText(), before);
}

TEST(DocumentFrame, NewWindowIsAnotherThreePaneFrameOnTheDocument)
{
    OpenFrame t;
    ASSERT_NE(t.frame, nullptr);
    t.main()->action(cmd::WindowNew)->trigger();
    testing::settle();
    QList<DocumentFrame*> frames = t.main()->frames();
    ASSERT_EQ(frames.size(), 2);
    // Takes whichever frame is not the first one, so the test does not depend on the order of the
    // list.
    DocumentFrame* second = frames[0] == t.frame ? frames[1] : frames[0];
    EXPECT_EQ(&second->document(), t.doc);
    ASSERT_TRUE(second->isThreePane());
    EXPECT_EQ(mapViewsOf(*t.doc).size(), 2u);

    // A number clicked in a text pane centres both maps on the province.
    TextView* results = t.frame->panes().results;
    t.doc->resultsText.assign(60, "filler");
    t.doc->resultsText[0] = "Aldric is in 0512 today";
    // The lines were changed directly in the document, so the views have to be told before the
    // click is aimed at the new text.
    t.doc->updateAllViews(nullptr, Hint::Texts);
    int w = textViewCharWidth(textViewFont(14));
    // The number fills characters 13 to 16 of the line, and the click lands in the middle of
    // character 14, the 5. The text starts 7 pixels in; with characters 8 wide, x is 7 + 112 + 4 =
    // 123. The first line is drawn one row of 14 pixels down, so y = 21 is its middle.
    QTest::mouseClick(results->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(7 + 14 * w + w / 2, 14 + 7));
    for (MapView* map : mapViewsOf(*t.doc)) {
        // Columns and rows count from zero in the map's state, so 0512 is column 4 and row 11.
        EXPECT_EQ(map->state().selectedColumn, 4);
        EXPECT_EQ(map->state().selectedRow, 11);
    }
    // Closing one of two frames takes away only its own views; the document stays open with the
    // first frame's map.
    second->close();
    testing::settle();
    EXPECT_EQ(mapViewsOf(*t.doc).size(), 1u);
}

}  // namespace
}  // namespace marl::gui
