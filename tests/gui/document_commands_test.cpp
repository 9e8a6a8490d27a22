// The commands that save the orders and merge other kingdoms' files, driven through their
// actions, and the question asked before a changed document closes.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QFileInfo>
#include <QMdiArea>
#include <QMessageBox>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>

#include "core/model/GameDocument.h"
#include "core/model/PlanOperations.h"
#include "core/orders/OrdersSummary.h"
#include "core/orders/RefreshTexts.h"
#include "core/support/Format.h"
#include "gui/Application.h"
#include "gui/Commands.h"
#include "gui/DocumentFrame.h"
#include "gui/MainWindow.h"
#include "gui/MapLocate.h"
#include "gui/TextFont.h"
#include "gui/TextViews.h"
#include "gui/map/MapView.h"
#include "tests/gui/GuiFixture.h"
#include "tests/support/AllyFixtures.h"
#include "tests/support/HintRecorder.h"

namespace marl::gui {
namespace {

using marl::testing::HintRecorder;

using testing::AppFixture;
using testing::chooseFile;
using testing::ModalAnswers;
using testing::qpath;
using testing::recordMessage;
using testing::SeenMessage;
namespace fs = std::filesystem;

// A handler that records the message box and presses `which`.
std::function<void(QWidget*)> press(QMessageBox::StandardButton which, SeenMessage* seen = nullptr)
{
    // `seen` is a plain pointer that may be null; when given, it must live until the ModalAnswers
    // holding this handler has run.
    return [which, seen](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        if (!box) {
            // The class name goes into the caption, so a later check of the caption fails and
            // shows which window came up instead.
            if (seen)
                seen->caption = QStringLiteral("<not a message box: %1>").arg(w->metaObject()->className());
            w->close();
            return;
        }
        // The box is recorded before the click, because the click ends its modal loop and the box
        // may be gone afterwards.
        if (seen) {
            seen->caption = box->windowTitle();
            seen->text = box->text();
            seen->icon = box->icon();
        }
        QAbstractButton* b = box->button(which);
        // A missing button replaces the recorded caption with a marker, and the first button is
        // pressed instead, so the test fails on a comparison rather than hanging in the modal
        // loop.
        if (!b) {
            if (seen)
                seen->caption = QStringLiteral("<no such button>");
            b = box->buttons().front();
        }
        b->click();
    };
}

// Every hint the document sends, in order.

// An Explore of the king's own province in phase 1, entered through the core as order entry does.
int enterExplore(GameDocument& doc)
{
    // Both the order table and the characters are indexed by character number; the king of kingdom
    // 3 is character 3.
    PhasePlan& plan = doc.orderTable[3];
    ensurePlan(doc, plan, 3);
    const Character& king = doc.characters[3];
    Order o;
    o.action = ACTION_EXPLORE;
    // A province is packed into one number as x * provinceRadix + y. The king of the small turn
    // stands at (4, 11), so the target is 4 * provinceRadix + 11.
    o.target = static_cast<int16_t>(king.x * doc.provinceRadix + king.y);
    // Phases count from 0 here, so index 0 is the first phase; the moves file shows the same index
    // as "P0".
    setOrder(doc, plan, 3, 0, o);
    // The tests rely on this call after the order is set: they then expect the document to be
    // modified and the summary to ask for a save.
    ordersChanged(doc, Hint::Orders, "Explore");
    return o.target;
}

// The reminder is searched for in the generated summary lines, so this tests the text the player
// reads and not the modified flag, which the tests check on its own.
bool summaryAsksToSave(const GameDocument& doc)
{
    for (const std::string& line : doc.actionsText)
        if (line.find("needs to be saved") != std::string::npos)
            return true;
    return false;
}

// `f` is declared first, so the application is built before the other members use it and destroyed
// after them. The constructor cannot use ASSERT macros, as they return from the function, so each
// test checks `doc` itself before using it.
struct OpenTurn {
    AppFixture f;
    fs::path xk;
    GameDocument* doc = nullptr;
    MainWindow* main = nullptr;
    OpenTurn()
    {
        xk = testing::writeSmallTurn(f.dir.path());
        doc = f.app->OpenDocumentFile(qpath(xk));
        main = f.app->mainWindow();
        testing::settle();
    }
    // The orders go beside the turn file under the same turn and kingdom: XK12T5.K3 gives
    // QV12T5.K3.
    fs::path movesFile() const { return f.dir.path() / "QV12T5.K3"; }
};

TEST(SaveMoves, WritesTheOrdersBesideTheTurnAndClearsTheMark)
{
    OpenTurn t;
    ASSERT_NE(t.doc, nullptr);
    QAction* save = t.main->action(cmd::FileSave);
    EXPECT_EQ(save->shortcut(), QKeySequence(QStringLiteral("Ctrl+S")));
    EXPECT_TRUE(t.main->findChild<QToolBar*>(QStringLiteral("toolBar"))->actions().contains(save));
    // The counts and the active-document test are printed on failure, to tell a wrong active
    // document from a disabled command.
    EXPECT_TRUE(save->isEnabled()) << t.main->frames().size() << " " << (t.main->activeDocument() == t.doc) << " " << t.f.app->documents().size();

    int target = enterExplore(*t.doc);
    ASSERT_TRUE(t.doc->IsModified());
    EXPECT_TRUE(summaryAsksToSave(*t.doc));
    EXPECT_TRUE(t.main->isWindowModified());

    // The recorder starts after the order was entered, so the hints it holds come from the save
    // alone.
    HintRecorder hints(*t.doc);
    {
        SeenMessage unexpected;
        // No box is expected. The handler is there so that an unexpected one is answered and its
        // text printed, where otherwise it would block the test.
        ModalAnswers answers({recordMessage(unexpected)});
        save->trigger();
        EXPECT_EQ(answers.answered(), 0) << unexpected.text.toStdString();
    }
    ASSERT_TRUE(fs::exists(t.movesFile()));
    std::string text = testing::readFile(t.movesFile());
    EXPECT_NE(text.find(" Moves for Dorian's Kingdom (QV12T5.K3):\r\n"), std::string::npos);
    // The line is built from the returned target: phase index 0, then action 1 and the packed
    // province number.
    EXPECT_NE(text.find(format("P0 : 1 %d 0 ", target)), std::string::npos) << text;
    EXPECT_FALSE(t.doc->IsModified());
    EXPECT_FALSE(summaryAsksToSave(*t.doc));
    // One save sends exactly one hint, and it names the orders only, so views of other data need
    // not refresh.
    EXPECT_EQ(hints.hints, std::vector<unsigned>{bits(Hint::Orders)});
    EXPECT_FALSE(t.main->isWindowModified());
    // A save also puts the orders on the clipboard, with the same text as the file, including its
    // CRLF line ends.
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), text);
    // The status bar says where the orders went.
    EXPECT_EQ(t.main->statusBar()->currentMessage(), QString("Orders saved to QV12T5.K3"));
    // Nothing is left beside the file but the file.
    for (const auto& e : fs::directory_iterator(t.f.dir.path()))
        EXPECT_EQ(e.path().filename().string().find(".tmp"), std::string::npos) << e.path();
}

TEST(SaveMoves, AFailedWriteIsReportedAndKeepsTheMark)
{
    OpenTurn t;
    ASSERT_NE(t.doc, nullptr);
    enterExplore(*t.doc);
    // The document's folder is a regular file now: nothing can be written into it.
    fs::path blocker = t.f.dir.path() / "blocker";
    // A regular file in the place of a folder makes the write fail whatever rights the user has,
    // which a read-only folder would not do for an administrator.
    testing::writeFile(blocker, "not a folder");
    // The save takes its folder from pathName, so changing it after the open redirects the write
    // and leaves the loaded turn as it is.
    t.doc->pathName = (blocker / "XK12T5.K3").string();

    SeenMessage seen;
    {
        ModalAnswers answers({recordMessage(seen)});
        t.main->action(cmd::FileSave)->trigger();
        EXPECT_EQ(answers.answered(), 1);
    }
    // Only the start is compared, since the status bar may show some other text after a failed
    // save.
    EXPECT_FALSE(t.main->statusBar()->currentMessage().startsWith(QStringLiteral("Orders saved")));
    EXPECT_EQ(seen.caption, QString("Marl"));
    EXPECT_TRUE(seen.text.startsWith(QStringLiteral("Cannot write the moves file '%1").arg(qpath(blocker))))
        << seen.text.toStdString();
    // The mark and the reminder must both survive the failure; without them the window could later
    // close without asking and the orders would be lost.
    EXPECT_TRUE(t.doc->IsModified());
    EXPECT_TRUE(summaryAsksToSave(*t.doc));
    testing::settle();
    EXPECT_TRUE(t.main->isWindowModified());

    // Closing it then asks, tries to save, fails, and the window stays.
    SeenMessage question, failure;
    {
        // The boxes come in this order: the question first, then the error from the save that Yes
        // started. close() returns false because that save failed.
        ModalAnswers answers({press(QMessageBox::Yes, &question), recordMessage(failure)});
        EXPECT_FALSE(t.main->frames().front()->close());
        EXPECT_EQ(answers.answered(), 2);
    }
    testing::settle();
    EXPECT_EQ(question.text, QString("Save changes to XK12T5.K3?"));
    EXPECT_TRUE(failure.text.startsWith(QStringLiteral("Cannot write the moves file")));
    EXPECT_EQ(t.main->frames().size(), 1);
    EXPECT_EQ(t.f.app->documents().size(), 1u);
}

TEST(CloseQuestion, TheLastFrameOfAChangedDocumentAsks)
{
    // Yes saves and closes, No closes without a file, and Cancel leaves the window open with
    // nothing written.
    struct Case {
        QMessageBox::StandardButton answer;
        bool closes;
        bool saved;
    };
    const Case cases[] = {
        {QMessageBox::Yes, true, true},
        {QMessageBox::No, true, false},
        {QMessageBox::Cancel, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        // Each pass opens its own turn, so the moves file saved in the Yes pass cannot be found by
        // the No pass.
        OpenTurn t;
        ASSERT_NE(t.doc, nullptr);
        int target = enterExplore(*t.doc);
        // A second frame on the document: closing it does not ask.
        t.main->action(cmd::ResultsWindow)->trigger();
        testing::settle();
        ASSERT_EQ(t.main->frames().size(), 2);
        {
            SeenMessage unexpected;
            ModalAnswers answers({recordMessage(unexpected)});
            // The frame opened last is closed first. The document still has its original frame, so
            // nothing is lost and no question is due.
            EXPECT_TRUE(t.main->frames().back()->close());
            EXPECT_EQ(answers.answered(), 0) << unexpected.text.toStdString();
        }
        testing::settle();
        ASSERT_EQ(t.main->frames().size(), 1);

        SeenMessage seen;
        {
            ModalAnswers answers({press(c.answer, &seen)});
            EXPECT_EQ(t.main->frames().front()->close(), c.closes);
            EXPECT_EQ(answers.answered(), 1);
        }
        testing::settle();
        EXPECT_EQ(seen.caption, QString("Marl"));
        EXPECT_EQ(seen.text, QString("Save changes to XK12T5.K3?"));
        EXPECT_EQ(seen.icon, QMessageBox::Question);
        // With its last frame the document leaves the application too; Cancel keeps both.
        EXPECT_EQ(t.main->frames().size(), c.closes ? 0 : 1);
        EXPECT_EQ(t.f.app->documents().size(), c.closes ? 0u : 1u);
        EXPECT_EQ(fs::exists(t.movesFile()), c.saved);
        if (c.saved) {
            EXPECT_NE(testing::readFile(t.movesFile()).find(format("P0 : 1 %d 0 ", target)), std::string::npos);
        }
        // After a close the application no longer holds the document, so `t.doc` may be used only
        // in the case where the window stayed.
        if (!c.closes) {
            EXPECT_TRUE(t.doc->IsModified());
        }
    }
}

TEST(CloseQuestion, QuittingAsksEveryChangedDocumentBeforeClosingAny)
{
    // The three documents have the same file name, so they are put in separate folders, and the
    // moves file found in a folder tells which document was saved.
    AppFixture f;
    fs::path a = f.dir.path() / "a";
    fs::path b = f.dir.path() / "b";
    fs::create_directories(a);
    fs::create_directories(b);
    GameDocument* docA = f.app->OpenDocumentFile(qpath(testing::writeSmallTurn(a)));
    GameDocument* docB = f.app->OpenDocumentFile(qpath(testing::writeSmallTurn(b)));
    ASSERT_TRUE(docA && docB);
    // This document has no changes, so quitting asks two questions and not three.
    GameDocument* unchanged = f.app->OpenDocumentFile(qpath(testing::writeSmallTurn(f.dir.path())));
    ASSERT_NE(unchanged, nullptr);
    enterExplore(*docA);
    enterExplore(*docB);
    MainWindow* main = f.app->mainWindow();

    // No for the first, Cancel for the second: nothing closes, the first keeps its changes.
    {
        // The answers are collected before anything is carried out: No for the first document must
        // not discard its orders yet, because Cancel for the second stops the whole quit.
        ModalAnswers answers({press(QMessageBox::No), press(QMessageBox::Cancel)});
        EXPECT_FALSE(main->close());
        EXPECT_EQ(answers.answered(), 2);
    }
    testing::settle();
    EXPECT_EQ(main->frames().size(), 3);
    EXPECT_TRUE(docA->IsModified());
    EXPECT_TRUE(docB->IsModified());

    // Yes and No: the first is saved, the second let go, and the frames close without asking again.
    {
        // Asking starts again from the first document, as the answers of the cancelled quit were
        // not kept.
        ModalAnswers answers({press(QMessageBox::Yes), press(QMessageBox::No)});
        EXPECT_TRUE(main->close());
        EXPECT_EQ(answers.answered(), 2);
    }
    testing::settle();
    EXPECT_TRUE(main->frames().isEmpty());
    EXPECT_TRUE(f.app->documents().empty());
    EXPECT_TRUE(fs::exists(a / "QV12T5.K3"));
    EXPECT_FALSE(fs::exists(b / "QV12T5.K3"));
    // Neither the document let go nor the unchanged one may leave a moves file.
    EXPECT_FALSE(fs::exists(f.dir.path() / "QV12T5.K3"));
}

TEST(CloseQuestion, FileCloseAsksOnceForADocumentWithSeveralFrames)
{
    OpenTurn t;
    ASSERT_NE(t.doc, nullptr);
    enterExplore(*t.doc);
    t.main->action(cmd::ResultsWindow)->trigger();
    testing::settle();
    ASSERT_EQ(t.main->frames().size(), 2);
    {
        // Two handlers are queued although one question is expected; a second question would then
        // be answered and counted instead of blocking the test.
        ModalAnswers answers({press(QMessageBox::No), press(QMessageBox::No)});
        t.main->action(cmd::FileClose)->trigger();
        EXPECT_EQ(answers.answered(), 1);
    }
    testing::settle();
    EXPECT_TRUE(t.main->frames().isEmpty());
    EXPECT_FALSE(fs::exists(t.movesFile()));
}

// ---- merging ---------------------------------------------------------------------------------

struct MergeGame {
    AppFixture f;
    GameDocument* doc = nullptr;
    MainWindow* main = nullptr;
    explicit MergeGame(bool withAux = false)
    {
        // The player's turn and the one of ally 7 lie in the same folder, where the file dialog
        // opens and the batch merge searches.
        for (auto [name, desc] : {std::pair{"XK12T5.K3", testing::playerTurnForMerge()},
                                  std::pair{"XK12T5.K7", testing::allyTurnForMerge(7)}}) {
            std::vector<uint8_t> bytes = testing::writeTurnFile(desc);
            testing::writeFile(f.dir / name, std::string(bytes.begin(), bytes.end()));
        }
        // The province number in an aux row holds two digits for each coordinate, counted from 1,
        // so 0909 is province(8, 8) in the document.
        if (withAux)
            testing::writeFile(f.dir / "AUX12.K5", "#header\r\n0909,Wyrmfell,Forest,,5,Rich\r\n");
        doc = f.app->OpenDocumentFile(qpath(f.dir / "XK12T5.K3"));
        main = f.app->mainWindow();
        testing::settle();
    }
    // A king has the number of his kingdom, so finding k among the own characters shows that the
    // file of kingdom k has been read in.
    bool incorporated(int k) const
    {
        return std::find(doc->ownCharacters.begin(), doc->ownCharacters.end(), k) != doc->ownCharacters.end();
    }
};

TEST(Merge, TheChosenAllyFileIsMergedAndTheTextsRebuilt)
{
    MergeGame g;
    ASSERT_NE(g.doc, nullptr);
    ASSERT_FALSE(g.incorporated(7));
    // The tax is 0 before the merge and ~12 after it, which is -13. The complement of a tax of
    // zero or more is negative, so a value learned from an ally differs from a plain one; even 0
    // would become -1.
    ASSERT_EQ(g.doc->province(5, 6).tax, 0);
    // This planted line can only vanish if the merge builds the results text anew; text merely
    // added at the end would leave it in place.
    g.doc->resultsText.push_back("stale");
    HintRecorder hints(*g.doc);

    QString title, directory;
    QStringList filters;
    {
        // The dialog's title, filters and folder are read before chooseFile() answers it. The
        // lambda writes to locals declared outside this block, so they are still there for the
        // checks.
        ModalAnswers answers({[&](QWidget* w) {
            if (auto* d = qobject_cast<QFileDialog*>(w)) {
                title = d->windowTitle();
                filters = d->nameFilters();
                directory = QFileInfo(d->directory().absolutePath()).canonicalFilePath();
            }
            chooseFile(qpath(g.f.dir / "XK12T5.K7"))(w);
        }});
        g.main->action(cmd::Merge)->trigger();
        EXPECT_EQ(answers.answered(), 1);
    }
    EXPECT_EQ(title, QString("Merge File"));
    EXPECT_EQ(filters, QStringList({"QV Turns (xk*.k*)", "All Files (*.*)"}));
    // Both paths are made canonical first, since a temporary folder can be reached through a
    // symbolic link and would then have two spellings.
    EXPECT_EQ(directory, QFileInfo(qpath(g.f.dir.path())).canonicalFilePath());
    EXPECT_TRUE(g.incorporated(7));
    // The ally's exact tax of its own province, marked as learned from an ally.
    EXPECT_EQ(g.doc->province(5, 6).tax, static_cast<int8_t>(~12));
    EXPECT_TRUE(std::find(g.doc->resultsText.begin(), g.doc->resultsText.end(), "stale") == g.doc->resultsText.end());
    // The merge changes provinces, characters and texts at once, but it sends a single hint for
    // everything at the end.
    EXPECT_EQ(hints.hints, std::vector<unsigned>{bits(Hint::All)});
    // An override cursor left behind would cover the whole application, so the merge has to
    // restore it.
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);

    // The same file again is refused, through a message box of its own.
    SeenMessage seen;
    {
        // The command cannot know the file before it is chosen, so the dialog comes first and the
        // refusal after it.
        ModalAnswers answers({chooseFile(qpath(g.f.dir / "XK12T5.K7")), recordMessage(seen)});
        g.main->action(cmd::Merge)->trigger();
        EXPECT_EQ(answers.answered(), 2);
    }
    EXPECT_EQ(seen.caption, QString("Marl"));
    EXPECT_EQ(seen.text, QString("Information from the kingdom you specified has already been incorporated."));
    // The count is still the one from the first merge: a refused file sends no hint.
    EXPECT_EQ(hints.hints.size(), 1u);

    // Cancelling the dialog merges nothing.
    {
        ModalAnswers answers({chooseFile(QString())});
        g.main->action(cmd::Merge)->trigger();
        EXPECT_EQ(answers.answered(), 1);
    }
    EXPECT_EQ(hints.hints.size(), 1u);
}

TEST(BatchMerge, TheProposalIsAskedAndOkMergesEverything)
{
    // Both passes check the same facts, so Cancel proves that making the proposal has not changed
    // the document.
    struct Case {
        QMessageBox::StandardButton answer;
        bool merges;
    };
    for (const Case& c : {Case{QMessageBox::Cancel, false}, Case{QMessageBox::Ok, true}}) {
        SCOPED_TRACE(c.answer);
        MergeGame g(true);
        ASSERT_NE(g.doc, nullptr);
        HintRecorder hints(*g.doc);
        SeenMessage seen;
        // It starts as true so that the check below fails if the handler never runs.
        bool waitCursorWhileAsking = true;
        {
            ModalAnswers answers({[&](QWidget* w) {
                // The cursor is looked at while the box is open, because the user has to see a
                // normal one while deciding; after the command it would be too late to tell.
                waitCursorWhileAsking = QGuiApplication::overrideCursor() &&
                                        QGuiApplication::overrideCursor()->shape() == Qt::WaitCursor;
                press(c.answer, &seen)(w);
            }});
            g.main->action(cmd::BatchMerge)->trigger();
            EXPECT_EQ(answers.answered(), 1);
        }
        EXPECT_EQ(seen.caption, QString("Batch Merge"));
        EXPECT_EQ(seen.icon, QMessageBox::Warning);
        EXPECT_TRUE(seen.text.startsWith(QStringLiteral("Marldesk has searched the current directory for XK files")));
        // The XK files are listed before the AUX files, and each name is followed by a space, the
        // last one too.
        EXPECT_TRUE(seen.text.endsWith(QStringLiteral("XK12T5.K7 AUX12.K5 "))) << seen.text.toStdString();
        EXPECT_FALSE(waitCursorWhileAsking);
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
        EXPECT_EQ(g.incorporated(7), c.merges);
        EXPECT_EQ(g.doc->auxMerged, c.merges);
        // "?Province?" is the name shown for a province the document knows nothing about; the aux
        // row supplies the real one.
        EXPECT_EQ(g.doc->province(8, 8).name.view(), c.merges ? "Wyrmfell" : "?Province?");
        EXPECT_EQ(hints.hints, c.merges ? std::vector<unsigned>{bits(Hint::All)} : std::vector<unsigned>{});
    }
}

TEST(BatchMerge, NothingLeftToMergeIsSaid)
{
    OpenTurn t;
    ASSERT_NE(t.doc, nullptr);
    SeenMessage seen;
    {
        // The folder holds the player's own turn and no other, so the search finds nothing to
        // propose.
        ModalAnswers answers({recordMessage(seen)});
        t.main->action(cmd::BatchMerge)->trigger();
        EXPECT_EQ(answers.answered(), 1);
    }
    EXPECT_EQ(seen.caption, QString("Batch Merge"));
    EXPECT_EQ(seen.text, QString("No suitable files are in the current directory, or they have all been already merged."));
}

TEST(AuxInfo, SavedByOneKingdomAndMergedIntoAnother)
{
    AppFixture f;
    fs::path xk = testing::writeSmallTurn(f.dir.path());
    // The second turn is a copy of the small one with another king, character and province. It
    // lacks Arden, so that name can reach it only through the aux file.
    testing::TurnFileDescription other = testing::smallTurn();
    other.kingNumber = 5;
    other.characters = {{.number = 5, .kingdom = 5, .x = 20, .y = 7}};
    other.provinces = {{.x = 20, .y = 7, .name = "Farhold", .terrain = 1, .owner = 5, .marker = {}}};
    std::vector<uint8_t> bytes = testing::writeTurnFile(other);
    testing::writeFile(f.dir / "XK12T5.K5", std::string(bytes.begin(), bytes.end()));

    GameDocument* mine = f.app->OpenDocumentFile(qpath(xk));
    ASSERT_NE(mine, nullptr);
    MainWindow* main = f.app->mainWindow();
    testing::settle();
    // The command works on the active document, so it is checked before each trigger; with the
    // wrong one active the test would save or merge the other kingdom's data.
    ASSERT_EQ(main->activeDocument(), mine);
    main->action(cmd::SaveAuxInfo)->trigger();
    ASSERT_TRUE(fs::exists(f.dir / "AUX12.K3"));
    std::string aux = testing::readFile(f.dir / "AUX12.K3");
    // rfind() with position 0 tries the match at the start only, so the result 0 means that the
    // file begins with this header.
    EXPECT_EQ(aux.rfind("#province_number,province_name,terrain,race,owner,tax,army_type_1,army_type_2\r\n", 0), 0u);
    // The leading line end ties the number to the start of a row. Arden lies at province(4, 11)
    // and is written as 0512, one more in each coordinate.
    EXPECT_NE(aux.find("\r\n0512,Arden,Plain,"), std::string::npos) << aux;

    // Merged into its own document nothing changes and nothing is said.
    HintRecorder mineHints(*mine);
    // The folder's aux file is the one this document has just written. auxMerged stays false, yet
    // the views are still told to refresh.
    main->action(cmd::MergeAuxInfo)->trigger();
    EXPECT_FALSE(mine->auxMerged);
    EXPECT_EQ(mineHints.hints, std::vector<unsigned>{bits(Hint::All)});

    GameDocument* theirs = f.app->OpenDocumentFile(qpath(f.dir / "XK12T5.K5"));
    ASSERT_NE(theirs, nullptr);
    testing::settle();
    ASSERT_EQ(main->activeDocument(), theirs);
    // The name must be unknown before the merge, or finding it afterwards would prove nothing.
    ASSERT_EQ(theirs->province(4, 11).name.view(), "?Province?");
    HintRecorder hints(*theirs);
    main->action(cmd::MergeAuxInfo)->trigger();
    EXPECT_TRUE(theirs->auxMerged);
    EXPECT_EQ(theirs->province(4, 11).name.view(), "Arden");
    // The owner comes along with the name: kingdom 3, which wrote the file.
    EXPECT_EQ(theirs->province(4, 11).owner, 3);
    EXPECT_EQ(hints.hints, std::vector<unsigned>{bits(Hint::All)});
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST(AuxInfo, AFailedSaveIsReported)
{
    OpenTurn t;
    ASSERT_NE(t.doc, nullptr);
    fs::path blocker = t.f.dir.path() / "blocker";
    testing::writeFile(blocker, "not a folder");
    // As with the moves file, a regular file stands where the folder should be, so AUX12.K3 cannot
    // be created.
    t.doc->pathName = (blocker / "XK12T5.K3").string();
    SeenMessage seen;
    {
        ModalAnswers answers({recordMessage(seen)});
        t.main->action(cmd::SaveAuxInfo)->trigger();
        EXPECT_EQ(answers.answered(), 1);
    }
    EXPECT_EQ(seen.caption, QString("Marl"));
    EXPECT_TRUE(seen.text.contains(qpath(blocker / "AUX12.K3"))) << seen.text.toStdString();
}

// ---- the orders pane ---------------------------------------------------------------------------

struct LocateRecorder : DocumentView, MapLocator {
    // The recorder stands in for a map. It registers itself as a view of the document and the pane
    // is never handed it, so clicks reach it through the document. It must be destroyed before the
    // document, as its destructor takes it off the view list.
    GameDocument& doc;
    struct Call {
        int x, y, c;
        PhasePlan* plan;
    };
    // Calls are kept in order and never cleared, so the tests also use the size to show that an
    // input asked for nothing.
    std::vector<Call> calls;
    explicit LocateRecorder(GameDocument& d) : doc(d) { doc.addView(this); }
    ~LocateRecorder() override { doc.removeView(this); }
    void OnUpdate(DocumentView*, Hint) override {}
    void locateOnMap(int x, int y, int c, PhasePlan* plan) override { calls.push_back({x, y, c, plan}); }
};

// Character 17 is hired this turn: its plan starts at phase 2, from where its hirer stands (9, 2).
void hireCharacter17(GameDocument& doc)
{
    doc.orderTable[17].firstPhase = 2;
    doc.orderTable[17].lastPhase = 4;
    doc.orderTable[17].startX = 9;
    doc.orderTable[17].startY = 2;
    // The text and its index are rebuilt after the plan is set; the panes and tests find the
    // character's block through actionIndex.
    buildActionsText(doc);
}

TEST(OrdersPane, AClickSelectsTheCharacterAndADoubleClickAsksForItsPhase)
{
    OpenTurn t;
    ASSERT_NE(t.doc, nullptr);
    GameDocument& doc = *t.doc;
    hireCharacter17(doc);
    // The click positions below are worked out from these two entries, so their order is checked
    // first.
    ASSERT_GE(doc.actionIndex.size(), 2u);
    ASSERT_EQ(doc.actionIndex[0].character, 3);
    ASSERT_EQ(doc.actionIndex[1].character, 17);

    OrdersView view(doc);
    view.OnInitialUpdate();
    view.resize(900, 400);
    view.show();
    LocateRecorder map(doc);
    QSignalSpy asks(&view, &OrdersView::phaseEditRequested);
    // The pane's rows are 14 pixels apart below an empty first row; then comes the header line.
    const int row = 14;
    auto rowOf = [&](const ActionIndexEntry& e) { return (e.firstLine + 1) * row + 2; };

    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, QPoint(5, rowOf(doc.actionIndex[0])));
    ASSERT_EQ(map.calls.size(), 1u);
    EXPECT_EQ(map.calls[0].x, 4);
    EXPECT_EQ(map.calls[0].y, 11);
    EXPECT_EQ(map.calls[0].c, 3);
    EXPECT_EQ(map.calls[0].plan, &doc.orderTable[3]);
    // One row further down is the second line of the same block, which must select the same
    // character as the first.
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, QPoint(5, rowOf(doc.actionIndex[1]) + row));
    ASSERT_EQ(map.calls.size(), 2u);
    EXPECT_EQ(map.calls[1].x, 9);
    EXPECT_EQ(map.calls[1].y, 2);
    EXPECT_EQ(map.calls[1].c, 17);
    // The margin and the header row belong to no character; Shift+click selects nothing.
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, QPoint(5, 3));
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, QPoint(5, row + 3));
    QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::ShiftModifier, QPoint(5, rowOf(doc.actionIndex[0])));
    EXPECT_EQ(map.calls.size(), 2u);
    // Single clicks only locate; a request to edit a phase needs a double click.
    EXPECT_TRUE(asks.isEmpty());

    // A column is 13 characters wide. The width is taken from the view's own font, as the pixels
    // differ between systems.
    const int column = 13 * textViewCharWidth(textViewFont(view.lineHeight()));
    struct Case {
        int x;
        int phase;  // -2: no request
    };
    // The phase is the column number less one: column * 3 + 5 lies in column 3, so phase 2. Column
    // 0 is the special plan, -1. The pairs around `column` and `column * 6` test the edges, where
    // the columns end after phase 4.
    const Case cases[] = {{2, -1}, {column - 1, -1}, {column, 0}, {column * 3 + 5, 2}, {column * 6 - 1, 4},
                          {column * 6 + 1, -2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        asks.clear();
        QTest::mouseDClick(view.viewport(), Qt::LeftButton, {}, QPoint(c.x, rowOf(doc.actionIndex[0]) + row));
        if (c.phase == -2) {
            EXPECT_TRUE(asks.isEmpty());
            // Without a signal there are no arguments to read, so the checks below are passed
            // over.
            continue;
        }
        ASSERT_EQ(asks.size(), 1);
        EXPECT_EQ(asks[0][0].toInt(), 3);
        EXPECT_EQ(asks[0][1].value<PhasePlan*>(), &doc.orderTable[3]);
        EXPECT_EQ(asks[0][2].toInt(), c.phase);
    }
}

// Up and Down walk the characters' blocks and select each on the map as a click does; Left and
// Right walk the phases (the character's column is its special plan); Return asks for order
// entry on the selected phase.
TEST(OrdersPane, TheKeyboardSelectsCharactersAndPhasesAndReturnEditsThePhase)
{
    OpenTurn t;
    ASSERT_NE(t.doc, nullptr);
    GameDocument& doc = *t.doc;
    hireCharacter17(doc);
    ASSERT_GE(doc.actionIndex.size(), 2u);
    ASSERT_EQ(doc.actionIndex[0].character, 3);
    ASSERT_EQ(doc.actionIndex[1].character, 17);
    int last = static_cast<int>(doc.actionIndex.size()) - 1;

    OrdersView view(doc);
    view.OnInitialUpdate();
    view.resize(900, 400);
    view.show();
    LocateRecorder map(doc);
    QSignalSpy asks(&view, &OrdersView::phaseEditRequested);

    // Nothing is selected yet, so the first Down goes to the first block and not to the second.
    QTest::keyClick(&view, Qt::Key_Down);
    EXPECT_EQ(view.selectedEntry(), 0);
    ASSERT_EQ(map.calls.size(), 1u);
    EXPECT_EQ(map.calls[0].c, 3);
    EXPECT_EQ(map.calls[0].plan, &doc.orderTable[3]);
    QTest::keyClick(&view, Qt::Key_Down);
    ASSERT_EQ(map.calls.size(), 2u);
    EXPECT_EQ(map.calls[1].c, 17);
    // The hired character is shown where its plan starts.
    EXPECT_EQ(map.calls[1].x, 9);
    EXPECT_EQ(map.calls[1].y, 2);
    QTest::keyClick(&view, Qt::Key_Up);
    EXPECT_EQ(view.selectedEntry(), 0);
    QTest::keyClick(&view, Qt::Key_Up);  // the first block stays
    EXPECT_EQ(view.selectedEntry(), 0);
    // Two Downs and the first Up make three calls; the Up at the top moved nothing and asked for
    // nothing.
    EXPECT_EQ(map.calls.size(), 3u);
    // From the first block `last` steps would be enough; the three extra ones show that the
    // selection stops at the end and does not wrap.
    for (int i = 0; i < last + 3; ++i)
        QTest::keyClick(&view, Qt::Key_Down);
    EXPECT_EQ(view.selectedEntry(), last);
    QTest::keyClick(&view, Qt::Key_Home, Qt::ControlModifier);
    // Wherever Ctrl+Home leaves the selection, `last` steps up are enough to reach the first
    // block.
    for (int i = 0; i < last; ++i)
        QTest::keyClick(&view, Qt::Key_Up);
    ASSERT_EQ(view.selectedEntry(), 0);

    // Each case goes on from the phase the one before it reached: 0 to 2, then five more stop at
    // 4, one back to 3, and nine back stop at -1.
    struct Case {
        Qt::Key key;
        int times;
        int phase;
    } cases[] = {{Qt::Key_Right, 2, 2}, {Qt::Key_Right, 5, 4}, {Qt::Key_Left, 1, 3}, {Qt::Key_Left, 9, -1}};
    for (const Case& c : cases) {
        for (int i = 0; i < c.times; ++i)
            QTest::keyClick(&view, c.key);
        EXPECT_EQ(view.selectedPhase(), c.phase);
        // Earlier requests are dropped, so the single signal expected next belongs to this Return.
        asks.clear();
        QTest::keyClick(&view, Qt::Key_Return);
        ASSERT_EQ(asks.size(), 1);
        EXPECT_EQ(asks[0][0].toInt(), 3);
        EXPECT_EQ(asks[0][1].value<PhasePlan*>(), &doc.orderTable[3]);
        EXPECT_EQ(asks[0][2].toInt(), c.phase);
    }
    // A click moves the keyboard's selection to the clicked block and phase.
    const int column = 13 * textViewCharWidth(textViewFont(view.lineHeight()));
    // The x position lies in column 2, which is phase 1, and the row is the first line of the
    // second block.
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, QPoint(column * 2 + 5, (doc.actionIndex[1].firstLine + 1) * 14 + 2));
    EXPECT_EQ(view.selectedEntry(), 1);
    EXPECT_EQ(view.selectedPhase(), 1);
}

TEST(OrdersPane, InTheDocumentFrameAClickSelectsTheCharacterOnTheMap)
{
    OpenTurn t;
    ASSERT_NE(t.doc, nullptr);
    DocumentFrame* frame = t.main->frames().front();
    // The orders pane and the map are taken from the same frame, which has both only in its
    // three-pane form.
    ASSERT_TRUE(frame->isThreePane());
    OrdersView* orders = frame->ordersView();
    MapView* map = frame->mapView();
    ASSERT_EQ(t.doc->actionIndex.front().character, 3);
    // The selection is cleared first, so that character 3 can be current afterwards only through
    // the click.
    map->state().currentCharacter = kNoCharacter;

    QTest::mouseClick(orders->viewport(), Qt::LeftButton, {},
                      QPoint(5, (t.doc->actionIndex.front().firstLine + 1) * 14 + 2));
    // Here the real map takes the place of the recorder: it must hold the character, the plan and
    // the king's province (4, 11) together.
    EXPECT_EQ(map->state().currentCharacter, 3);
    EXPECT_EQ(map->state().currentPlan, &t.doc->orderTable[3]);
    EXPECT_EQ(map->state().selectedColumn, 4);
    EXPECT_EQ(map->state().selectedRow, 11);
}

}  // namespace
}  // namespace marl::gui
