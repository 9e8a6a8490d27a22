// File > Send Moves... against a stand-in xdg-email on the PATH and against the tests' mail
// server on 127.0.0.1 (the password asked once a run, never written), and the List window:
// filter, columns, sorting, the CSV of what is shown and the double click that centres the map.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <cstdlib>

#include "core/analysis/TurnLists.h"
#include "core/model/GameDocument.h"
#include "gui/Application.h"
#include "gui/Commands.h"
#include "gui/DocumentFrame.h"
#include "gui/ListWindow.h"
#include "gui/MainWindow.h"
#include "gui/SendMovesCommand.h"
#include "gui/map/MapView.h"
#include "tests/gui/GuiFixture.h"
#include "tests/support/SmtpSink.h"

namespace marl::gui {
namespace {

using testing::AppFixture;
using testing::ModalAnswers;
using testing::qpath;
using testing::recordMessage;
using testing::SeenMessage;
namespace fs = std::filesystem;

// Drives the send command and the List window through the real main window, starting each test
// from a small turn written to the fixture's directory and opened there. A modal window holds up
// the trigger() or click() that opens it, so the tests first hand ModalAnswers a list of handlers,
// which meet the windows in the order they open. answered() then shows how many windows appeared,
// which also catches one too many or too few. Results are checked from outside: the saved moves
// file, the settings text, the arguments a script recorded, the mails the test server received and
// the exported CSV.
struct OpenTurn {
    AppFixture f;
    fs::path xk;
    GameDocument* doc = nullptr;
    MainWindow* main = nullptr;
    OpenTurn()
    {
        // Passwords live as long as the process, so one accepted in an earlier test would keep the
        // password box from opening in this one.
        forgetMailPasswords();
        xk = testing::writeSmallTurn(f.dir.path());
        doc = f.app->OpenDocumentFile(qpath(xk));
        main = f.app->mainWindow();
        testing::settle();
    }
    // The path is built whether or not the file exists; tests use its presence to tell if a send
    // got as far as saving.
    fs::path movesFile() const { return f.dir.path() / "QV12T5.K3"; }
};

// A missing widget is reported by name, but the null still goes back to the caller: a gtest ASSERT
// cannot leave a function that returns a value.
template <class T>
T* child(QWidget* w, const char* name)
{
    T* c = w->findChild<T*>(QLatin1String(name));
    EXPECT_NE(c, nullptr) << name;
    return c;
}

// Fills the Send Moves dialog and presses Send.
std::function<void(QWidget*)> fillSendMoves(std::function<void(QWidget*)> fill, bool* seen = nullptr)
{
    // Captured by value because the handler runs after this function has returned; what seen
    // points to must outlive the handler.
    return [fill, seen](QWidget* w) {
        if (w->objectName() != QLatin1String("sendMovesDialog")) {
            ADD_FAILURE() << "not the Send Moves dialog: " << w->objectName().toStdString();
            // Closing the wrong window lets its modal loop end, so the test fails with a message
            // and does not hang.
            w->close();
            return;
        }
        if (seen)
            *seen = true;
        fill(w);
        child<QPushButton>(w, "send")->click();
    };
}

// The counter belongs to the test and is shared by the handlers of several sends, so it shows how
// often a password was asked over all of them.
std::function<void(QWidget*)> givePassword(const QString& password, int* asked)
{
    return [password, asked](QWidget* w) {
        ++*asked;
        auto* dialog = qobject_cast<QInputDialog*>(w);
        // Leaves only this handler on failure, not the test.
        ASSERT_NE(dialog, nullptr) << w->metaObject()->className();
        EXPECT_EQ(dialog->textEchoMode(), QLineEdit::Password);
        dialog->setTextValue(password);
        dialog->accept();
    };
}

// Sets an environment variable for the scope.
struct ScopedPath {
    // Initialised before the constructor's body runs, so it holds the PATH from before the change.
    std::string old = std::getenv("PATH");
    // The given directory goes first, so its xdg-email is found before an installed one; programs
    // started later inherit the changed PATH.
    explicit ScopedPath(const fs::path& first) { ::setenv("PATH", (first.string() + ":" + old).c_str(), 1); }
    ~ScopedPath() { ::setenv("PATH", old.c_str(), 1); }
};

TEST(SendMoves, TheMailProgramGetsTheSavedFileTheModeratorAndTheSubject)
{
    OpenTurn t;
    ASSERT_NE(t.doc, nullptr);
    fs::create_directories(t.f.dir / "bin");
    const fs::path record = t.f.dir / "xdg-email.args";
    // Writes one argument per line. The quoted "$@" keeps an argument with spaces whole: the
    // subject gives one line, where unquoted it would give seven.
    testing::writeFile(t.f.dir / "bin" / "xdg-email",
                       "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" + record.string() + "'\n");
    fs::permissions(t.f.dir / "bin" / "xdg-email", fs::perms::owner_all);
    ScopedPath path(t.f.dir / "bin");

    QAction* send = t.main->action(cmd::SendMoves);
    ASSERT_TRUE(send->isEnabled());
    {
        ModalAnswers answers({fillSendMoves([](QWidget* w) {
            EXPECT_TRUE(child<QRadioButton>(w, "viaMailProgram")->isChecked());  // the default
            child<QLineEdit>(w, "moderator")->setText(QStringLiteral("gm12@moderator.test"));
            EXPECT_EQ(child<QLabel>(w, "subjectPreview")->text(), QStringLiteral("Moves game 12 turn 5 kingdom 3"));
        })});
        send->trigger();
        EXPECT_EQ(answers.answered(), 1);
    }
    ASSERT_TRUE(fs::exists(t.movesFile()));
    // The shell creates the record when it opens the redirection, before anything is printed, so
    // existence alone could mean an empty file.
    QTRY_VERIFY_WITH_TIMEOUT(fs::exists(record) && !testing::readFile(record).empty(), 10000);
    EXPECT_EQ(testing::readFile(record), "--subject\nMoves game 12 turn 5 kingdom 3\n--attach\n" +
                                             t.movesFile().string() + "\ngm12@moderator.test\n");
    // Sending saved the document on the way, so no unsaved changes remain.
    EXPECT_FALSE(t.doc->IsModified());
    EXPECT_NE(t.f.profileText().find("Moderator=gm12@moderator.test"), std::string::npos);

    // The mail program fails after it started: the player is told when it ends.
    testing::writeFile(t.f.dir / "bin" / "xdg-email", "#!/bin/sh\nexit 3\n");
    SeenMessage seen;
    // The empty fill leaves the fields as the dialog opens them: the moderator's address comes
    // from the settings written by the first send.
    ModalAnswers answers({fillSendMoves([](QWidget*) {}), recordMessage(seen)});
    send->trigger();
    // The failure is reported only once the script has ended, possibly after trigger() returned,
    // so the event loop has to run until the second window is answered.
    QTRY_COMPARE_WITH_TIMEOUT(answers.answered(), 2, 10000);
    EXPECT_EQ(seen.caption, QStringLiteral("Send Moves"));
    EXPECT_TRUE(seen.text.contains(QStringLiteral("xdg-email ended with status 3"))) << seen.text.toStdString();
}

// Sends three times: with a wrong password, with the right one, and with the right one remembered.
// The count of questions goes 1, 2, 2.
TEST(SendMoves, TheServerGetsTheMovesAndThePasswordIsAskedOnceAndNeverSaved)
{
    OpenTurn t;
    ASSERT_NE(t.doc, nullptr);
    testing::SmtpSink sink("dorian", "s3cret");
    ASSERT_GT(sink.port(), 0) << sink.problem();
    auto fill = [&sink](QWidget* w) {
        child<QLineEdit>(w, "moderator")->setText(QStringLiteral("gm12@moderator.test"));
        child<QRadioButton>(w, "viaServer")->setChecked(true);
        child<QLineEdit>(w, "smtpHost")->setText(QStringLiteral("127.0.0.1"));
        child<QComboBox>(w, "smtpSecurity")->setCurrentIndex(2);  // none: this computer's own server
        child<QSpinBox>(w, "smtpPort")->setValue(sink.port());
        child<QLineEdit>(w, "smtpUser")->setText(QStringLiteral("dorian"));
        child<QLineEdit>(w, "playerAddress")->setText(QStringLiteral("dorian@player.test"));
    };
    int asked = 0;
    {
        SeenMessage refused;
        // Three windows in order: the dialog, the password box, and the message about the refused
        // login.
        ModalAnswers answers({fillSendMoves(fill), givePassword(QStringLiteral("wrong"), &asked), recordMessage(refused)});
        t.main->action(cmd::SendMoves)->trigger();
        EXPECT_EQ(answers.answered(), 3);
        EXPECT_TRUE(refused.text.contains(QStringLiteral("Login denied"))) << refused.text.toStdString();
    }
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(sink.received().empty());
    // The moves are saved before delivery is tried, so the file stays although no mail went out.
    EXPECT_TRUE(fs::exists(t.movesFile()));

    // A refused password is asked again; a good one is kept for the rest of the run.
    for (int round = 0; round < 2; ++round) {
        SeenMessage unexpected;
        ModalAnswers answers({fillSendMoves([](QWidget*) {}), givePassword(QStringLiteral("s3cret"), &asked),
                              recordMessage(unexpected)});
        t.main->action(cmd::SendMoves)->trigger();
        // Round 0 shows the dialog and the password box, round 1 the dialog alone. One more window
        // in round 0 would be an error message, whose text is printed here.
        EXPECT_EQ(answers.answered(), round == 0 ? 2 : 1) << unexpected.text.toStdString();
    }
    EXPECT_EQ(asked, 2);
    std::vector<testing::ReceivedMail> mails = sink.received();
    // Stops the test here if a mail is missing, since mails[1] is read below.
    ASSERT_EQ(mails.size(), 2u);
    EXPECT_EQ(testing::attachmentOf(mails[1].bytes), testing::readFile(t.movesFile()));
    // The player's own address receives the mail too, after the moderator.
    EXPECT_EQ(mails[1].recipients, (std::vector<std::string>{"gm12@moderator.test", "dorian@player.test"}));

    std::string profile = t.f.profileText();
    EXPECT_NE(profile.find("User=dorian"), std::string::npos) << profile;
    EXPECT_EQ(profile.find("s3cret"), std::string::npos) << profile;
}

// A line break ends a mail header, so the second line of this address would count as a Bcc header.
// The dialog refuses it and stays open, which makes three windows: dialog, refusal, dialog again.
TEST(SendMoves, AnAddressThatWouldInjectAHeaderIsMendedInTheDialog)
{
    OpenTurn t;
    ASSERT_NE(t.doc, nullptr);
    SeenMessage problem;
    ModalAnswers answers({
        [](QWidget* w) {
            child<QLineEdit>(w, "moderator")->setText(QStringLiteral("gm@x.test\nBcc: spy@x.test"));
            // Pressed after this handler returns: the refusal opens a box of its own.
            QTimer::singleShot(0, child<QPushButton>(w, "send"), &QPushButton::click);
        },
        recordMessage(problem),
        [](QWidget* w) {
            // Still the dialog: the player cancels.
            EXPECT_EQ(w->objectName(), QStringLiteral("sendMovesDialog"));
            qobject_cast<QDialog*>(w)->reject();
        },
    });
    t.main->action(cmd::SendMoves)->trigger();
    EXPECT_EQ(answers.answered(), 3);
    EXPECT_TRUE(problem.text.contains(QStringLiteral("line break"))) << problem.text.toStdString();
    // The address is checked before anything is saved.
    EXPECT_FALSE(fs::exists(t.movesFile()));
}

// The steps build on each other: the sorting, the hidden column and the list kind set early still
// hold at the export and the double click. Row numbers given to turnListCsv count in the unsorted
// list, where character 3 is row 0 and 17 is row 1.
TEST(ListWindow, SortsFiltersChoosesColumnsExportsWhatIsShownAndCentresTheMap)
{
    OpenTurn t;
    ASSERT_NE(t.doc, nullptr);
    t.main->action(cmd::ListWindow)->trigger();
    testing::settle();
    auto* window = t.main->activeFrame()->widget()->findChild<ListWindow*>();
    ASSERT_NE(window, nullptr);
    auto* table = child<QTableView>(window, "listTable");
    auto* kind = child<QComboBox>(window, "listKind");
    EXPECT_TRUE(window->isVisible());

    // Every list of the core, row for row.
    for (TurnListKind k : {TurnListKind::Provinces, TurnListKind::Armies, TurnListKind::Heroes, TurnListKind::Characters}) {
        // The box's entries have to stand in the order of the enum. The loop ends on Characters,
        // which the rest of the test works with.
        kind->setCurrentIndex(static_cast<int>(k));
        EXPECT_EQ(window->shownCsv(), turnListCsv(buildTurnList(*t.doc, k))) << turnListName(k);
    }
    TurnList characters = buildTurnList(*t.doc, TurnListKind::Characters);
    ASSERT_EQ(characters.rows.size(), 2u);  // 3 and 17
    // Fetched once and used through every later sort, filter and rebuild, so the table must keep
    // the same model object. Its row numbers are those shown on screen.
    QAbstractItemModel* rows = table->model();

    // Numbers sort as numbers: 17 before 3 going down (as texts "3" would come first).
    table->sortByColumn(0, Qt::DescendingOrder);
    EXPECT_EQ(rows->index(0, 0).data().toString(), QStringLiteral("17"));
    EXPECT_EQ(rows->index(1, 0).data().toString(), QStringLiteral("3"));
    // Descending order shows 17 and then 3, which are rows 1 and 0 of the unsorted list.
    EXPECT_EQ(window->shownCsv(), turnListCsv(characters, {}, {1, 0}));
    t.doc->updateAllViews(nullptr, Hint::All);
    EXPECT_EQ(rows->index(0, 0).data().toString(), QStringLiteral("17"));

    // The filter keeps the rows that hold its text in any letter case; the chooser hides a column.
    auto* filter = child<QLineEdit>(window, "listFilter");
    filter->setText(QStringLiteral("aRDEN"));
    ASSERT_EQ(rows->rowCount(), 1);
    EXPECT_EQ(rows->index(0, 0).data().toString(), QStringLiteral("3"));
    QMenu* columns = child<QToolButton>(window, "listColumns")->menu();
    // One menu entry per column, in column order, so entry 2 switches column 2.
    ASSERT_EQ(columns->actions().size(), static_cast<int>(characters.columns.size()));
    columns->actions()[2]->setChecked(false);  // Province
    EXPECT_TRUE(table->isColumnHidden(2));
    std::vector<int> shown;
    for (int c = 0; c < static_cast<int>(characters.columns.size()); ++c)
        if (c != 2)
            shown.push_back(c);
    // The {0} is character 3's place in the unsorted list, not its place on screen.
    EXPECT_EQ(window->shownCsv(), turnListCsv(characters, shown, {0}));
    // A merge builds the rows again: the hidden column, the sorting and the filter stay.
    t.doc->updateAllViews(nullptr, Hint::All);
    EXPECT_TRUE(table->isColumnHidden(2));
    EXPECT_FALSE(columns->actions()[2]->isChecked());
    EXPECT_EQ(window->shownCsv(), turnListCsv(characters, shown, {0}));
    filter->setText(QStringLiteral("no such text"));
    EXPECT_EQ(rows->rowCount(), 0);
    const std::string headerOnly = window->shownCsv();
    EXPECT_EQ(std::count(headerOnly.begin(), headerOnly.end(), '\n'), 1);  // the header alone
    filter->clear();

    // Export CSV... writes what is shown.
    const fs::path exported = t.f.dir / "characters.csv";
    {
        ModalAnswers answers({testing::chooseFile(qpath(exported))});
        child<QPushButton>(window, "listExport")->click();
        EXPECT_EQ(answers.answered(), 1);
    }
    ASSERT_TRUE(fs::exists(exported));
    EXPECT_EQ(testing::readFile(exported), window->shownCsv());
    // Clearing the filter brought 17 back on top, while column 2 is still hidden. Comparing with
    // the core's own CSV as well catches a mistake that the window's text and the file would
    // share.
    EXPECT_EQ(testing::readFile(exported), turnListCsv(characters, shown, {1, 0}));

    // A double click on a character's row centres the map on him and selects him.
    MapView* map = t.main->activeFrame()->mapView();
    ASSERT_NE(map, nullptr);
    ASSERT_EQ(rows->index(0, 0).data().toString(), QStringLiteral("17"));
    // The row's rectangle and the mouse events below need a window that is really on screen.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    // Column 1 is visible, whereas the hidden column 2 would give no area to click. The rectangle
    // is in viewport coordinates, so the clicks go to the viewport.
    const QPoint centre = table->visualRect(rows->index(0, 1)).center();
    // Qt's item views treat a double click on a cell that was not pressed before as a plain press,
    // so a single click comes first.
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, centre);
    QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, centre);
    testing::settle();
    EXPECT_EQ(map->state().currentCharacter, 17);
    EXPECT_EQ(map->state().selectedColumn, 6);
    EXPECT_EQ(map->state().selectedRow, 3);
}

}  // namespace
}  // namespace marl::gui
