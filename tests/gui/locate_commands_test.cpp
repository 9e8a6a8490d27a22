// View > Locate Hero and Locate Province, and the province detail window of a double-click on
// the map.
#include <gtest/gtest.h>

#include <QAction>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <memory>

#include "core/support/UserInterface.h"
#include "gui/Application.h"
#include "gui/Commands.h"
#include "gui/DocumentFrame.h"
#include "gui/LocateDialogs.h"
#include "gui/MainWindow.h"
#include "gui/map/MapView.h"
#include "tests/gui/GuiFixture.h"
#include "tests/support/MapFixtures.h"

namespace marl::gui {
namespace {

using testing::AppFixture;
using testing::ModalAnswers;
using testing::recordMessage;
using testing::SeenMessage;

// Types into the locate dialog and presses OK.
std::function<void(QWidget*)> answerLocate(const QString& text, QString* title = nullptr, int* maxLength = nullptr)
{
    // Everything is captured by value because the handler runs after this function has returned.
    // The two pointers are copied as pointers, so the variables behind them must outlive the
    // handler.
    return [=](QWidget* dialog) {
        auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("locateText"));
        auto* buttons = dialog->findChild<QDialogButtonBox*>(QStringLiteral("buttons"));
        // An unexpected window is closed, so that the command returns and the test fails on its
        // own checks and does not hang.
        if (!edit || !buttons) {
            dialog->close();
            return;
        }
        if (title)
            *title = dialog->windowTitle();
        if (maxLength)
            *maxLength = edit->maxLength();
        edit->setText(text);
        // Queued, so the click happens only after this handler has returned. What OK sets off,
        // such as a second dialog for the next handler, then does not run nested inside this one.
        QMetaObject::invokeMethod(buttons->button(QDialogButtonBox::Ok), &QPushButton::click, Qt::QueuedConnection);
    };
}

// A map pane on a document whose every province is known, with a recording user interface.
struct LocatePane {
    // The order of the members matters: the document is made with the user interface and the view
    // with the document, and they are destroyed in reverse.
    RecordingUserInterface ui;
    std::unique_ptr<GameDocument> doc = testing::makeMapDocument(ui);
    std::unique_ptr<MapView> view;

    LocatePane()
    {
        // Every province gets the name Field first and two are renamed afterwards. Field does not
        // contain "st", so a search for it can match only those two. Displayed numbers count from
        // 1, column before row: (13, 2) is 1403 and (20, 10) is 2111.
        testing::setAllKnown(*doc, "Field");
        testing::setKnown(*doc, 13, 2, "Stonebridge");
        testing::setKnown(*doc, 20, 10, "Stormhold");
        testing::placeCharacter(*doc, 12, 13, 2, 3);
        doc->characters[12].name = "Aldric";
        view = std::make_unique<MapView>(*doc);
        view->setDisplayOptions(MapDisplayOptions{});
        view->resize(500, 400);
        view->show();
        view->OnInitialUpdate();
        testing::settle();
    }
    // The viewport point of a cell's centre.
    QPoint cellCentre(int x, int y) const
    {
        // cellOrigin gives map coordinates and the offsets lead to the middle of the cell. Taking
        // off the scroll position turns that into a viewport point, so a point worked out before
        // scrolling is stale afterwards.
        MapPoint o = MapLayout::screen(MapGrid::of(*doc), view->state()).cellOrigin(x, y);
        return QPoint(o.x + 50, o.y + 58) - view->scrollPosition();
    }
};

TEST(LocateProvince, ANumberCentresTheMapWithoutAMessageAndANameListsTheMatches)
{
    LocatePane pane;
    QPoint before = pane.view->scrollPosition();
    QString title;
    int limit = 0;
    {
        // The title and the length limit are filled in through the pointers while the dialog is
        // open and are checked once it has closed.
        ModalAnswers answers({answerLocate(QStringLiteral("1403"), &title, &limit)});
        runLocateProvince(*pane.doc, nullptr);
        EXPECT_EQ(answers.answered(), 1);
    }
    EXPECT_EQ(title, QStringLiteral("Locate Province"));
    EXPECT_EQ(limit, 80);
    EXPECT_NE(pane.view->scrollPosition(), before);
    // 1403 read back into indices: column 14 - 1 = 13, row 03 - 1 = 2.
    EXPECT_EQ(pane.view->state().selectedColumn, 13);
    EXPECT_EQ(pane.view->state().selectedRow, 2);
    EXPECT_TRUE(pane.ui.windows.empty());
    EXPECT_TRUE(pane.ui.messages.empty());

    {
        ModalAnswers answers({answerLocate(QStringLiteral("st"))});
        runLocateProvince(*pane.doc, nullptr);
    }
    ASSERT_EQ(pane.ui.windows.size(), 1u);
    EXPECT_EQ(pane.ui.windows[0].title, "Locate Province");
    // Matching ignores case, as "st" finds both names beginning with "St". The core's text uses
    // "\r\n" line ends.
    EXPECT_EQ(pane.ui.windows[0].text,
              "The following provinces match the requested name:\r\n\r\n1403 Stonebridge\r\n2111 Stormhold\r\n");
    // Still the province from the search by number: with two matches the command lists them and
    // leaves the selection alone.
    EXPECT_EQ(pane.view->state().selectedColumn, 13);
    EXPECT_EQ(pane.view->state().selectedRow, 2);
}

TEST(LocateHero, ByNameSelectsTheCharacterAndSaysWhereItIs)
{
    LocatePane pane;
    QString title;
    int limit = 0;
    {
        ModalAnswers answers({answerLocate(QStringLiteral("aldric"), &title, &limit)});
        runLocateHero(*pane.doc, nullptr);
    }
    EXPECT_EQ(title, QStringLiteral("Locate Hero"));
    EXPECT_EQ(limit, 50);
    ASSERT_EQ(pane.ui.messages.size(), 1u);
    EXPECT_EQ(pane.ui.messages[0].text, "Aldric (12): is currently in 1403 (Stonebridge)");
    EXPECT_EQ(pane.ui.messages[0].caption, "Locate Hero");
    EXPECT_EQ(pane.ui.messages[0].icon, MessageIcon::Exclamation);
    EXPECT_EQ(pane.view->state().currentCharacter, 12);
    // The plan is the character's own entry in the order table, compared by address, so a copy
    // would not do.
    EXPECT_EQ(pane.view->state().currentPlan, &pane.doc->orderTable[12]);
    EXPECT_EQ(pane.view->state().selectedColumn, 13);
    EXPECT_EQ(pane.view->state().selectedRow, 2);

    // Cancel does nothing.
    {
        // Closing the dialog counts as cancelling it.
        ModalAnswers answers({[](QWidget* d) { d->close(); }});
        runLocateHero(*pane.doc, nullptr);
    }
    EXPECT_EQ(pane.ui.messages.size(), 1u);
}

// No whole name: a part of one finds the hero, in any case; several are listed for the player to
// choose from, and the one chosen is located.
TEST(LocateHero, APartOfANameFindsTheHeroOrOffersTheHeroesHoldingIt)
{
    LocatePane pane;
    pane.doc->characters[19].name = "Karg Ironjaw";
    testing::placeCharacter(*pane.doc, 19, 20, 10, 3);
    {
        ModalAnswers answers({answerLocate(QStringLiteral("karg"))});
        runLocateHero(*pane.doc, nullptr);
        // One handler is enough here: only one name holds "karg", so no list of choices opens
        // between the dialog and the message.
        EXPECT_EQ(answers.answered(), 1);
    }
    ASSERT_EQ(pane.ui.messages.size(), 1u);
    EXPECT_EQ(pane.ui.messages[0].text, "Karg Ironjaw (19): is currently in 2111 (Stormhold)");
    EXPECT_EQ(pane.view->state().currentCharacter, 19);

    // A second hero whose name holds "jaw", this time at the start of a word and not at the end of
    // one, so that the same search becomes ambiguous.
    pane.doc->characters[21].name = "Mira Jawbone";
    testing::placeCharacter(*pane.doc, 21, 13, 2, 3);
    QStringList offered;
    QString title;
    // Makes a handler for the list of heroes; a negative row stands for Cancel. The row is copied
    // because the parameter is gone when the handler runs, while title and offered are the test's
    // own variables.
    auto choose = [&](int row) {
        return [&, row](QWidget* dialog) {
            title = dialog->windowTitle();
            auto* list = dialog->findChild<QListWidget*>(QStringLiteral("heroChoices"));
            if (!list) {
                dialog->close();
                return;
            }
            // The handler runs in two rounds and would otherwise add the second list to the first.
            offered.clear();
            for (int i = 0; i < list->count(); ++i)
                offered << list->item(i)->text();
            if (row < 0) {
                static_cast<QDialog*>(dialog)->reject();
                return;
            }
            list->setCurrentRow(row);
            static_cast<QDialog*>(dialog)->accept();
        };
    };
    {
        // Handlers are given in the order in which the dialogs appear: first the search, then the
        // choice. Row 1 is Mira Jawbone.
        ModalAnswers answers({answerLocate(QStringLiteral("JAW")), choose(1)});
        runLocateHero(*pane.doc, nullptr);
        EXPECT_EQ(answers.answered(), 2);
    }
    EXPECT_EQ(title, QStringLiteral("Locate Hero"));
    EXPECT_EQ(offered, QStringList({"Karg Ironjaw (19)", "Mira Jawbone (21)"}));
    ASSERT_EQ(pane.ui.messages.size(), 2u);
    EXPECT_EQ(pane.ui.messages[1].text, "Mira Jawbone (21): is currently in 1403 (Stonebridge)");
    EXPECT_EQ(pane.view->state().currentCharacter, 21);
    EXPECT_EQ(pane.view->state().selectedColumn, 13);

    // Cancelling the choice locates nobody and says nothing.
    {
        ModalAnswers answers({answerLocate(QStringLiteral("jaw")), choose(-1)});
        runLocateHero(*pane.doc, nullptr);
        EXPECT_EQ(answers.answered(), 2);
    }
    EXPECT_EQ(pane.ui.messages.size(), 2u);
    // The hero chosen in the round before stays current, so a cancelled choice does not clear the
    // selection either.
    EXPECT_EQ(pane.view->state().currentCharacter, 21);
}

TEST(ProvinceDetailWindow, DoubleClickShowsTheKnownProvinceOrBeeps)
{
    LocatePane pane;
    // Scrolled, so that the click must be turned into map coordinates.
    pane.view->horizontalScrollBar()->setValue(700);
    pane.view->verticalScrollBar()->setValue(60);
    testing::settle();
    // A scroll bar clamps a value to its range. This makes sure that both values were really
    // taken, since at scroll position 0 viewport and map coordinates would be the same and the
    // click would prove little.
    ASSERT_EQ(pane.view->scrollPosition(), QPoint(700, 60));

    QTest::mouseDClick(pane.view->viewport(), Qt::LeftButton, {}, pane.cellCentre(13, 2));
    ASSERT_EQ(pane.ui.windows.size(), 1u);
    EXPECT_EQ(pane.ui.windows[0].title, "Stonebridge (1403)");
    EXPECT_EQ(pane.ui.windows[0].text, "L12 Aldric Ini=0\r\n");
    EXPECT_EQ(pane.ui.beeps, 0);

    // A province with nothing in it, and the margin beside the map where no cell is.
    QTest::mouseDClick(pane.view->viewport(), Qt::LeftButton, {}, pane.cellCentre(14, 2));
    // The province at (14, 2) is known and named Field, so it is the lack of contents, not of
    // knowledge, that leads to the beep.
    EXPECT_EQ(pane.ui.beeps, 1);
    pane.view->horizontalScrollBar()->setValue(0);
    QTest::mouseDClick(pane.view->viewport(), Qt::LeftButton, {}, QPoint(5, 58 - pane.view->scrollPosition().y()));
    EXPECT_EQ(pane.ui.beeps, 2);
    EXPECT_EQ(pane.ui.windows.size(), 1u);
}

// The tests above call the locate functions directly with a recording interface. Here the commands
// run through the main window's actions on a document opened from a file, so the messages appear
// as real windows and need handlers of their own.
TEST(LocateCommands, EnabledWithADocumentAndShownInTheMessageBox)
{
    AppFixture f;
    MainWindow* main = f.app->mainWindow();
    main->updateCommands();
    EXPECT_FALSE(main->action(cmd::LocateHero)->isEnabled());
    EXPECT_FALSE(main->action(cmd::LocateProvince)->isEnabled());

    std::filesystem::path xk = testing::writeSmallTurn(f.dir.path());
    ASSERT_NE(f.app->OpenDocumentFile(QString::fromStdString(xk.string())), nullptr);
    testing::settle();
    // Opening the document is followed by an explicit refresh, so the enabled state read next
    // belongs to the new document.
    main->updateCommands();
    ASSERT_TRUE(main->action(cmd::LocateHero)->isEnabled());
    ASSERT_TRUE(main->action(cmd::LocateProvince)->isEnabled());
    DocumentFrame* frame = main->findChild<DocumentFrame*>("documentFrame");
    ASSERT_NE(frame, nullptr);
    ASSERT_NE(frame->mapView(), nullptr);

    SeenMessage seen;
    {
        // The first handler answers the search, the second the message box that tells the result.
        ModalAnswers answers({answerLocate(QStringLiteral("RHYS")), recordMessage(seen)});
        main->action(cmd::LocateHero)->trigger();
        EXPECT_EQ(answers.answered(), 2);
    }
    EXPECT_EQ(seen.caption, QStringLiteral("Locate Hero"));
    EXPECT_EQ(seen.text, QStringLiteral("Rhys (17): is currently in 0704 (Brennet)"));
    // The core's Exclamation icon, seen as such in the recorded messages, reaches the message box
    // as Warning.
    EXPECT_EQ(seen.icon, QMessageBox::Warning);
    EXPECT_EQ(frame->mapView()->state().currentCharacter, 17);

    // The match list in the message window.
    QString windowTitle, windowText;
    {
        ModalAnswers answers({answerLocate(QStringLiteral("ard")), [&](QWidget* w) {
                                  windowTitle = w->windowTitle();
                                  if (auto* text = w->findChild<QPlainTextEdit*>(QStringLiteral("messageText")))
                                      windowText = text->toPlainText();
                                  w->close();
                              }});
        main->action(cmd::LocateProvince)->trigger();
        EXPECT_EQ(answers.answered(), 2);
    }
    EXPECT_EQ(windowTitle, QStringLiteral("Locate Province"));
    // A name search shows the list even for a single match. The "\r\n" line ends of the core's
    // text read back from the window as "\n".
    EXPECT_EQ(windowText, QStringLiteral("The following provinces match the requested name:\n\n0512 Arden\n"));
    // Unlike a list of several, a single match also moves the selection: 0512 is column 5 - 1 = 4
    // and row 12 - 1 = 11.
    EXPECT_EQ(frame->mapView()->state().selectedColumn, 4);
    EXPECT_EQ(frame->mapView()->state().selectedRow, 11);
}

}  // namespace
}  // namespace marl::gui
