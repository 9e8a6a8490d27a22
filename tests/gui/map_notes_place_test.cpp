// Through the running program: Edit > Note writes a note that the map, the file and Undo follow,
// View > Notes hides them and is kept, a turn reopens where the player left its map, and the
// overview follows the active map pane and hides through the View menu.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>

#include "core/model/GameDocument.h"
#include "gui/Application.h"
#include "gui/Commands.h"
#include "gui/DocumentFrame.h"
#include "gui/MainWindow.h"
#include "gui/map/MapView.h"
#include "gui/map/OverviewMap.h"
#include "tests/gui/GuiFixture.h"

namespace marl::gui {
namespace {

namespace fs = std::filesystem;

// Drives a whole running application on a small turn written to a temporary folder, then checks
// the result in memory, on disk and in the profile text. The fixture opens the turn on
// construction and keeps pointers to its document, main window and map pane. Closing clears the
// document and map pointers but keeps the application and the turn file, so a test can open the
// same turn again. Each test checks the map pointer before using it, because it stays null when no
// document frame is found.
struct OpenSmallTurn {
    testing::AppFixture f;
    // Must stay declared after f: members are initialised in declaration order, and this one
    // writes into f's folder.
    fs::path xk = testing::writeSmallTurn(f.dir.path());
    GameDocument* doc = nullptr;
    MainWindow* main = nullptr;
    MapView* map = nullptr;

    OpenSmallTurn() { open(); }
    void open()
    {
        doc = f.app->OpenDocumentFile(QString::fromStdString(xk.string()));
        testing::settle();
        main = f.app->mainWindow();
        auto* frame = main->findChild<DocumentFrame*>("documentFrame");
        map = frame ? frame->mapView() : nullptr;
    }
    void close()
    {
        testing::ModalAnswers none({});
        main->action(cmd::FileClose)->trigger();
        testing::settle();
        map = nullptr;
        doc = nullptr;
    }
};

TEST(MapNotes, EditNoteWritesTheNoteTheMapShowsAndUndoTakesItBack)
{
    OpenSmallTurn t;
    // Column and row count from 0 while ids count from 1, so (4, 11) is province 0512.
    ASSERT_NE(t.map, nullptr);
    // The note editor opens on the selected province: the king's, 0512.
    t.map->locateOnMap(4, 11, kNoCharacter, nullptr);
    {
        // Set up before the command is triggered, so that the answer is ready when the dialog
        // opens. A failed ASSERT in here leaves only the lambda, not the test.
        testing::ModalAnswers fill({[](QWidget* w) {
            auto* dialog = qobject_cast<QDialog*>(w);
            ASSERT_NE(dialog, nullptr);
            EXPECT_TRUE(dialog->findChild<QComboBox*>("noteSubject")->currentText().startsWith(QStringLiteral("0512")));
            dialog->findChild<QLineEdit*>("noteText")->setText(QStringLiteral("Hold the ford"));
            dialog->findChild<QComboBox*>("noteColour")->setCurrentIndex(2);
            dialog->accept();
        }});
        QCursor::setPos(0, 0);  // not over the map
        t.main->action(cmd::EditNote)->trigger();
        testing::settle();
        EXPECT_EQ(fill.answered(), 1);
    }
    ASSERT_EQ(t.doc->notes.notes.size(), 1u);
    EXPECT_EQ(t.doc->notes.notes[0].text, "Hold the ford");
    EXPECT_EQ(t.doc->notes.notes[0].colour, kNoteColours[2].rgb);
    // The file is already written once the dialog is accepted, with no save command: a header,
    // then subject, colour in hex and text.
    EXPECT_EQ(testing::readFile(t.f.dir.path() / "NT12.K3"), "MARLDESK NOTES 1\nP 0512 2080E0 Hold the ford\n");
    EXPECT_TRUE(t.map->displayOptions().showNotes);

    // View > Notes off: not drawn, and kept in the settings.
    t.main->action(cmd::ViewNotes)->trigger();
    EXPECT_FALSE(t.map->displayOptions().showNotes);
    EXPECT_NE(t.f.profileText().find("Notes=0"), std::string::npos);

    t.main->action(cmd::EditUndo)->trigger();
    testing::settle();
    EXPECT_TRUE(t.doc->notes.notes.empty());
    // Undo rewrites the file too: the header line stays and the note's line goes.
    EXPECT_EQ(testing::readFile(t.f.dir.path() / "NT12.K3"), "MARLDESK NOTES 1\n");
}

TEST(MapPlace, TheNextOpenOfTheGameIsWhereThePlayerLeftTheMap)
{
    OpenSmallTurn t;
    ASSERT_NE(t.map, nullptr);
    t.map->setZoom(150);
    t.map->centreOnCell(2, 3);
    std::optional<MapPoint> left = t.map->provinceAt(QPoint(t.map->viewport()->width() / 2, t.map->viewport()->height() / 2));
    ASSERT_TRUE(left);
    t.close();
    // The expected entry uses the cell measured at the middle of the pane, not the one asked for;
    // were that (2, 3), it would read "XK12.K3=2,3,150".
    EXPECT_NE(t.f.profileText().find("XK12.K3=" + std::to_string(left->x) + "," + std::to_string(left->y) + ",150"),
              std::string::npos)
        << t.f.profileText();

    t.open();
    ASSERT_NE(t.map, nullptr);
    EXPECT_EQ(t.map->zoom(), 150);
    // Compares optionals, so finding no province in the middle fails as well.
    EXPECT_EQ(t.map->provinceAt(QPoint(t.map->viewport()->width() / 2, t.map->viewport()->height() / 2)), left);
}

TEST(Overview, FollowsTheActiveMapAndIsHiddenThroughTheViewMenu)
{
    OpenSmallTurn t;
    ASSERT_NE(t.map, nullptr);
    auto* overview = t.main->findChild<OverviewMap*>("overviewMap");
    ASSERT_NE(overview, nullptr);
    EXPECT_EQ(overview->mapView(), t.map);
    // isVisibleTo ignores whether the main window itself is shown.
    EXPECT_TRUE(overview->isVisibleTo(t.main));
    EXPECT_TRUE(t.main->action(cmd::Overview)->isChecked());
    t.main->action(cmd::Overview)->trigger();
    testing::settle();
    EXPECT_FALSE(overview->isVisibleTo(t.main));
    EXPECT_NE(t.f.profileText().find("Overview=0"), std::string::npos);
    t.close();
    EXPECT_EQ(overview->mapView(), nullptr);
}

}  // namespace
}  // namespace marl::gui
