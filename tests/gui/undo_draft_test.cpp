// Edit > Undo and Redo in the running program after a right-drag on the map, and the recovery
// draft: written after a change, offered again when the program died, gone after a save or a No.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QTest>
#include <filesystem>

#include "core/document/MapInteraction.h"
#include "core/document/OrdersDraft.h"
#include "core/formats/MovesFile.h"
#include "core/map/HexGeometry.h"
#include "core/model/GameDocument.h"
#include "gui/Application.h"
#include "gui/Commands.h"
#include "gui/DocumentFrame.h"
#include "gui/DraftKeeper.h"
#include "gui/MainWindow.h"
#include "gui/map/MapView.h"
#include "tests/gui/GuiFixture.h"
#include "tests/support/TempDir.h"
#include <memory>

namespace marl::gui {
namespace {

namespace fs = std::filesystem;
using testing::AppFixture;
using testing::ModalAnswers;
using testing::recordMessage;
using testing::SeenMessage;

// Closes whatever window the move check opens after an order.
std::function<void(QWidget*)> closeIt()
{
    return [](QWidget* w) {
        if (auto* d = qobject_cast<QDialog*>(w))
            d->reject();
        else
            w->close();
    };
}

// Presses `which` in the message box, recording what it said.
std::function<void(QWidget*)> answer(QMessageBox::StandardButton which, SeenMessage& seen)
{
    return [which, &seen](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        if (!box) {
            seen.caption = QStringLiteral("<not a message box>");
            w->close();
            return;
        }
        seen.caption = box->windowTitle();
        seen.text = box->text();
        box->button(which)->click();
    };
}

// The small turn (the king Dorian, 3, in 0512) opened in a program with its own profile and state
// folder.
struct OpenTurn {
    AppFixture f;
    fs::path xk = testing::writeSmallTurn(f.dir.path());
    GameDocument* doc = nullptr;
    MainWindow* main = nullptr;
    MapView* map = nullptr;

    OpenTurn() { open(); }
    void open(std::vector<std::function<void(QWidget*)>> answers = {})
    {
        ModalAnswers modal(std::move(answers));
        doc = f.app->OpenDocumentFile(QString::fromStdString(xk.string()));
        testing::settle();
        main = f.app->mainWindow();
        auto* frame = main->findChild<DocumentFrame*>("documentFrame");
        map = frame ? frame->mapView() : nullptr;
    }
    // The program goes away without asking (the documents are still changed), and a new one
    // starts with the same profile and state folder.
    void restart()
    {
        f.app.reset();
        testing::settle();
        f.app = std::make_unique<Application>();
        f.app->InitInstance(QStringLiteral("-e"));
        testing::settle();
        doc = nullptr;
        main = f.app->mainWindow();
        map = nullptr;
    }
    std::string state() const { return (f.dir.path() / "state" / "marldesk").string(); }
    std::string draft() const { return draftPath(xk.string(), state()); }

    // A viewport point of cell (x, y) where the map hits `kind`.
    std::optional<QPoint> find(int x, int y, int kind) const
    {
        MapLayout layout = MapLayout::screen(MapGrid::of(*doc), map->state());
        MapRect box = layout.cellBounds(x, y);
        QPoint scroll = map->scrollPosition();
        for (int py = box.top; py < box.bottom; ++py)
            for (int px = box.left; px < box.right; ++px) {
                QPoint p(px - scroll.x(), py - scroll.y());
                MapHit hit = map->hitAt(p);
                if (hit.x == x && hit.y == y && hit.kind == kind)
                    return p;
            }
        return std::nullopt;
    }
    // Drags the king with the right button onto the header of 0511 (a Move there).
    void dragKingNorth()
    {
        std::optional<QPoint> king = find(4, 11, HIT_LEADER);
        std::optional<QPoint> header = find(4, 10, HIT_HEADER);
        ASSERT_TRUE(king && header);
        ModalAnswers modal({closeIt(), closeIt()});
        QWidget* port = map->viewport();
        QTest::mousePress(port, Qt::RightButton, {}, *king);
        QTest::mouseMove(port, *header);
        QTest::mouseRelease(port, Qt::RightButton, {}, *header);
        testing::settle();
    }
    void key(int key, Qt::KeyboardModifiers mods)
    {
        QTest::keyClick(main, static_cast<Qt::Key>(key), mods);
        testing::settle();
        main->updateCommands();
    }
    QAction* action(int id) const { return main->action(id); }
};

TEST(UndoRedo, CtrlZTakesBackARightDragMoveAndBothRedoKeysBringItBack)
{
    OpenTurn t;
    ASSERT_NE(t.map, nullptr);
    t.main->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(t.main));
    const Order& phase1 = t.doc->orderTable[3].orders[0];
    const int16_t target = t.doc->provinceNumber(4, 10);
    t.main->updateCommands();
    EXPECT_FALSE(t.action(cmd::EditUndo)->isEnabled());
    EXPECT_FALSE(t.action(cmd::EditRedo)->isEnabled());
    EXPECT_EQ(t.action(cmd::EditUndo)->text(), "&Undo\tCtrl+Z");

    t.dragKingNorth();
    ASSERT_EQ(phase1.action, ACTION_MOVE);
    ASSERT_EQ(phase1.target, target);
    t.main->updateCommands();
    EXPECT_TRUE(t.doc->IsModified());
    EXPECT_TRUE(t.action(cmd::EditUndo)->isEnabled());
    EXPECT_EQ(t.action(cmd::EditUndo)->text(), "&Undo Move of Dorian\tCtrl+Z");
    EXPECT_EQ(t.map->state().pathLength, 2);  // the route to 0511 is drawn

    t.key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(t.doc->orderTable[3].orders[0].action, EMPTY_ACTION);
    EXPECT_FALSE(t.doc->IsModified());
    EXPECT_FALSE(t.action(cmd::EditUndo)->isEnabled());
    EXPECT_TRUE(t.action(cmd::EditRedo)->isEnabled());
    EXPECT_EQ(t.action(cmd::EditRedo)->text(), "&Redo Move of Dorian\tCtrl+Y");
    EXPECT_EQ(t.map->state().pathLength, 0);  // and the route with it

    t.key(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(t.doc->orderTable[3].orders[0].target, target);
    EXPECT_TRUE(t.doc->IsModified());
    t.key(Qt::Key_Z, Qt::ControlModifier);
    t.key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(t.doc->orderTable[3].orders[0].target, target);
    EXPECT_EQ(t.map->state().pathLength, 2);
    bool summarised = false;
    for (const std::string& line : t.doc->actionsText)
        summarised = summarised || line.find("to 0511") != std::string::npos;
    EXPECT_TRUE(summarised);
}

TEST(RecoveryDraft, AChangeIsWrittenAndComesBackWhenTheProgramDied)
{
    OpenTurn t;
    DraftKeeper* keeper = t.f.app->draftKeeper(*t.doc);
    ASSERT_NE(keeper, nullptr);
    EXPECT_EQ(keeper->directory(), t.state());
    EXPECT_FALSE(keeper->pending());
    t.dragKingNorth();
    EXPECT_TRUE(keeper->pending());  // written when the delay is over
    keeper->flush();
    const std::string draftText = buildMovesFile(*t.doc);
    const Order kingsMove = t.doc->orderTable[3].orders[0];
    ASSERT_TRUE(fs::exists(t.draft()));
    EXPECT_EQ(testing::readFile(t.draft()), draftText);

    // The program goes without asking anything, as if killed: the draft stays.  A new program
    // opens the turn and asks.
    t.restart();
    EXPECT_TRUE(fs::exists(t.draft()));
    SeenMessage question;
    t.open({answer(QMessageBox::Yes, question)});
    ASSERT_NE(t.doc, nullptr);
    EXPECT_EQ(question.caption, "Marl");
    EXPECT_TRUE(question.text.startsWith("Unsaved orders for this turn from ")) << question.text.toStdString();
    EXPECT_TRUE(question.text.endsWith(" were found. Restore them?")) << question.text.toStdString();
    // The orders come back as a saved moves file of this turn would bring them (which also gives
    // this turn's weak king his abilities and every plan its five phases).
    EXPECT_TRUE(t.doc->orderTable[3].orders[0] == kingsMove);
    EXPECT_EQ(t.doc->orderTable[3].orders[0].action, ACTION_MOVE);
    EXPECT_TRUE(t.doc->IsModified());

    // Saved: the draft has done its work.
    const std::string restoredText = buildMovesFile(*t.doc);
    EXPECT_EQ(restoredText.substr(restoredText.find(" 3 -Dorian")), draftText.substr(draftText.find(" 3 -Dorian")));
    t.main->action(cmd::FileSave)->trigger();
    testing::settle();
    EXPECT_FALSE(t.doc->IsModified());
    EXPECT_FALSE(fs::exists(t.draft()));
    EXPECT_EQ(testing::readFile(t.f.dir.path() / "QV12T5.K3"), restoredText);
}

TEST(RecoveryDraft, NoKeepsTheDraftUntilTheTurnClosesAndNoToSavingRemovesIt)
{
    OpenTurn t;
    t.dragKingNorth();
    t.f.app->draftKeeper(*t.doc)->flush();
    t.restart();

    // Declined: the orders as saved, and the draft is still there while the turn is open.
    SeenMessage question;
    t.open({answer(QMessageBox::No, question)});
    ASSERT_FALSE(question.text.isEmpty());
    EXPECT_EQ(t.doc->orderTable[3].orders[0].action, EMPTY_ACTION);
    EXPECT_FALSE(t.doc->IsModified());
    t.f.app->draftKeeper(*t.doc)->flush();
    EXPECT_TRUE(fs::exists(t.draft()));
    {
        ModalAnswers none({});
        t.main->action(cmd::FileClose)->trigger();
        testing::settle();
    }
    EXPECT_TRUE(t.f.app->documents().empty());
    EXPECT_FALSE(fs::exists(t.draft()));

    // A change, its draft, and No to "Save changes?": nothing is left to offer.
    t.open();
    t.dragKingNorth();
    t.f.app->draftKeeper(*t.doc)->flush();
    ASSERT_TRUE(fs::exists(t.draft()));
    SeenMessage save;
    {
        ModalAnswers modal({answer(QMessageBox::No, save)});
        t.main->action(cmd::FileClose)->trigger();
        testing::settle();
    }
    EXPECT_EQ(save.text, "Save changes to XK12T5.K3?");
    EXPECT_TRUE(t.f.app->documents().empty());
    EXPECT_FALSE(fs::exists(t.draft()));
    EXPECT_FALSE(fs::exists(t.f.dir.path() / "QV12T5.K3"));
}

TEST(RecoveryDraft, UndoneBackToTheSavedOrdersTheDraftGoes)
{
    OpenTurn t;
    t.dragKingNorth();
    DraftKeeper* keeper = t.f.app->draftKeeper(*t.doc);
    keeper->flush();
    ASSERT_TRUE(fs::exists(t.draft()));
    t.main->action(cmd::EditUndo)->trigger();
    testing::settle();
    EXPECT_TRUE(keeper->pending());
    keeper->flush();
    EXPECT_FALSE(fs::exists(t.draft()));
}

}  // namespace
}  // namespace marl::gui
