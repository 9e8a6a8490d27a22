// The application object, its main frame and the ways a turn is opened.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDropEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMenuBar>
#include <QMimeData>
#include <QProcess>
#include <QToolBar>
#include <QUrl>
#include <optional>
#include <string>
#include <utility>

#include "core/formats/OpenDocument.h"
#include "core/support/Version.h"
#include "gui/Application.h"
#include "gui/CommandLine.h"
#include "gui/Commands.h"
#include "gui/DocumentFrame.h"
#include "gui/MainWindow.h"
#include "gui/TextView.h"
#include "gui/TextViews.h"
#include "tests/gui/GuiFixture.h"

namespace marl::gui {
namespace {

using testing::AppFixture;
using testing::chooseFile;
using testing::ModalAnswers;
using testing::recordMessage;
using testing::SeenMessage;

// Returns the menu bar's titles in display order, with the "&" that marks each access key. The
// tests compare the whole list, so a missing, extra or moved menu shows up.
QStringList menuTitles(const MainWindow& frame)
{
    QStringList titles;
    for (QAction* a : frame.menuBar()->actions())
        titles << a->text();
    return titles;
}

QString fileName(const std::filesystem::path& p) { return QString::fromStdString(p.string()); }

// Checks how the command line text becomes a start request. The switch is matched in either case,
// as "-e" and "/E" show, while "-x" counts as a file name at this stage. A pair of quotes around
// the text is removed, but a lone quote stays. Spaces need no quotes because the text is never
// split.
TEST(CommandLine, TheWholeTextIsOneFileName)
{
    struct Case {
        const char* text;
        StartRequest::Kind kind;
        const char* file;
    };
    const Case cases[] = {
        {"", StartRequest::ShowOpenDialog, ""},
        {"-e", StartRequest::Nothing, ""},
        {"/E", StartRequest::Nothing, ""},
        {"-Embedding", StartRequest::Nothing, ""},
        {"-x", StartRequest::OpenFile, "-x"},
        {"XK12T5.K3", StartRequest::OpenFile, "XK12T5.K3"},
        {"\"/home/p/my turns/XK12T5.K3\"", StartRequest::OpenFile, "/home/p/my turns/XK12T5.K3"},
        {"/home/p/my turns/XK12T5.K3", StartRequest::OpenFile, "/home/p/my turns/XK12T5.K3"},
        {"\"", StartRequest::OpenFile, "\""},
    };
    for (const Case& c : cases) {
        StartRequest r = parseCommandLine(QString::fromUtf8(c.text));
        EXPECT_EQ(r.kind, c.kind) << c.text;
        EXPECT_EQ(r.fileName, QString::fromUtf8(c.file)) << c.text;
    }
    // The program name is dropped and the other arguments are joined with single spaces, so a path
    // the shell split at its space comes back whole: "/home/p/my" and "turns/XK12T5.K3" give one
    // name.
    EXPECT_EQ(commandLineText({"marldesk", "/home/p/my", "turns/XK12T5.K3"}), QString("/home/p/my turns/XK12T5.K3"));
}

TEST(Startup, HelpAndVersionOnlyAsTheSoleArgument)
{
    struct Case {
        std::vector<const char*> argv;
        InfoRequest request;
    };
    const Case cases[] = {
        {{"marldesk", "--help"}, InfoRequest::Help},
        {{"marldesk", "-h"}, InfoRequest::Help},
        {{"marldesk", "--version"}, InfoRequest::Version},
        {{"marldesk"}, InfoRequest::None},
        {{"marldesk", "--helpful"}, InfoRequest::None},
        {{"marldesk", "-e"}, InfoRequest::None},
        // The rest of the command line is a file name: "--help x" is one.
        {{"marldesk", "--help", "x"}, InfoRequest::None},
        {{"marldesk", "XK12T5.K3"}, InfoRequest::None},
    };
    // The vectors have no closing null pointer, so infoRequest has to keep to the count it is
    // given.
    for (const Case& c : cases)
        EXPECT_EQ(infoRequest(static_cast<int>(c.argv.size()), c.argv.data()), c.request) << c.argv.back();
}

// Covers the check on the separate arguments, which is stricter than parseCommandLine: "-x" is an
// error here. A lone "-", anything after "--" and "-Embedding" pass.
TEST(Startup, UnknownOptionsAreUsageErrorsNotFileNames)
{
    struct Case {
        std::vector<const char*> argv;
        const char* error;  // nullptr: no error
    };
    const Case cases[] = {
        {{"marldesk", "--bogus"}, "marldesk: unknown option '--bogus' (see marldesk --help)"},
        {{"marldesk", "-x", "XK12T5.K3"}, "marldesk: unknown option '-x' (see marldesk --help)"},
        {{"marldesk", "--help", "x"}, "marldesk: --help takes no arguments (see marldesk --help)"},
        {{"marldesk", "--version"}, nullptr},
        {{"marldesk"}, nullptr},
        {{"marldesk", "XK12T5.K3"}, nullptr},
        {{"marldesk", "/home/p/XK12T5.K3"}, nullptr},
        {{"marldesk", "-"}, nullptr},
        {{"marldesk", "--", "-x"}, nullptr},
        {{"marldesk", "-Embedding"}, nullptr},
        {{"marldesk", "--export-map"}, nullptr},  // the export says what it needs itself
        {{"marldesk", "--print-map", "a.pdf", "b"}, nullptr},
    };
    for (const Case& c : cases) {
        std::optional<std::string> error = commandLineError(static_cast<int>(c.argv.size()), c.argv.data());
        // Both sides turn "no error" into "(none)", so a missing and an unexpected message fail
        // the same comparison with readable output.
        EXPECT_EQ(error.value_or("(none)"), c.error ? c.error : "(none)") << c.argv.back();
    }
    // After "--" the rest is the file name, whatever it looks like.
    EXPECT_EQ(commandLineText({"marldesk", "--", "-x", "y"}), QString("-x y"));
}

// Cases for deciding from three settings whether a window can be shown. An empty value counts as
// unset. With no platform named, either display will do; a named platform needs its own, so "xcb"
// with only a Wayland display fails. In a list one usable entry is enough: "wayland;xcb" with
// DISPLAY ":0" passes. Options after a colon do not change the platform, and "offscreen" and "vnc"
// need no display.
TEST(Startup, AWindowNeedsADisplayOfItsPlatform)
{
    struct Case {
        const char* platform;
        const char* display;
        const char* wayland;
        bool usable;
    };
    const Case cases[] = {
        {nullptr, nullptr, nullptr, false},
        {"", "", "", false},
        {nullptr, ":0", nullptr, true},
        {nullptr, nullptr, "wayland-0", true},
        {"xcb", nullptr, "wayland-0", false},
        {"xcb", ":0", nullptr, true},
        {"wayland", ":0", nullptr, false},
        {"wayland-egl", nullptr, "wayland-0", true},
        {"wayland;xcb", ":0", nullptr, true},
        {"xcb:nograb", nullptr, nullptr, false},
        {"offscreen", nullptr, nullptr, true},
        {"vnc:size=800x600", nullptr, nullptr, true},
    };
    // Null pointers stand for unset variables and must not be streamed as text, so the message
    // replaces them with words.
    for (const Case& c : cases)
        EXPECT_EQ(windowPlatformUsable(c.platform, c.display, c.wayland), c.usable)
            << (c.platform ? c.platform : "(default)") << " DISPLAY=" << (c.display ? c.display : "(unset)");
}

// The built program: without a display it says so in one line and ends with 1; a wrong option
// ends with 2 and names it.  Neither opens or writes anything.
TEST(Startup, TheProgramExitsCleanlyWithoutDisplayOrWithAWrongOption)
{
    // Holds the turn as well as the profile and state paths given to the program, so the checks at
    // the end can look for anything written there.
    testing::TempDir dir;
    std::filesystem::path xk = testing::writeSmallTurn(dir.path());
    struct Case {
        const char* platform;  // nullptr: unset
        const char* display;   // nullptr: unset
        QStringList arguments;
        int status;
        const char* error;
    };
    const QString turn = fileName(xk);
    // The expected text is compared as a prefix. Entries ending in a newline therefore fix the
    // whole line, while the one ending in "(" leaves open the reason that follows, which depends
    // on Qt.
    const Case cases[] = {
        {nullptr, nullptr, {}, 1, "marldesk: no display: set DISPLAY or use --export-map/--print-map\n"},
        {"xcb", nullptr, {turn}, 1, "marldesk: no display: set DISPLAY or use --export-map/--print-map\n"},
        // A display that is named but cannot be reached: Qt gives up, the program ends with 1.
        {"xcb", ":4711", {turn}, 1, "marldesk: no display: set DISPLAY or use --export-map/--print-map ("},
        {"offscreen", nullptr, {"--bogus"}, 2, "marldesk: unknown option '--bogus' (see marldesk --help)\n"},
        {nullptr, nullptr, {"--bogus", turn}, 2, "marldesk: unknown option '--bogus' (see marldesk --help)\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString() + " on " + (c.platform ? c.platform : "(default)"));
        QProcess program;
        // Starts from the caller's environment so the program still finds its libraries, then
        // overrides what matters to the test.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("MARLDESK_INI"), fileName(dir.path() / "MARLDESK.INI"));
        env.insert(QStringLiteral("XDG_STATE_HOME"), fileName(dir.path() / "state"));
        // A Wayland session of the person running the tests would otherwise count as a display and
        // change the first case.
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        // A null value removes the variable instead of setting it empty, so settings of the
        // calling session cannot leak into a case.
        for (auto [name, value] : {std::pair{"QT_QPA_PLATFORM", c.platform}, std::pair{"DISPLAY", c.display}}) {
            if (value)
                env.insert(QLatin1String(name), QLatin1String(value));
            else
                env.remove(QLatin1String(name));
        }
        program.setProcessEnvironment(env);
        program.start(QStringLiteral(MARLDESK_GUI_PROGRAM), c.arguments);
        // Waits at most 30 seconds. On a timeout the assertion leaves the test, and QProcess's
        // destructor kills the program.
        ASSERT_TRUE(program.waitForFinished(30000));
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(program.exitCode(), c.status);
        QString error = QString::fromLocal8Bit(program.readAllStandardError());
        EXPECT_TRUE(error.startsWith(QLatin1String(c.error))) << error.toStdString();
        // Exactly one newline means a one-line message, also in the case whose ending the prefix
        // leaves open.
        EXPECT_EQ(error.count(QLatin1Char('\n')), 1) << error.toStdString();
        EXPECT_TRUE(program.readAllStandardOutput().isEmpty());
    }
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "MARLDESK.INI"));
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "QV12T5.K3"));
}

// The fixture's usual start: the frame is visible but no document is open, so the bar has the
// short set of three menus and printing is disabled.
TEST(Startup, EmbeddingSwitchOpensNothingAndShowsTheMainMenu)
{
    AppFixture f(QStringLiteral("-e"));
    MainWindow* frame = f.app->mainWindow();
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->isVisible());
    EXPECT_TRUE(f.app->documents().empty());
    EXPECT_EQ(menuTitles(*frame), QStringList({"&File", "&View", "&Help"}));
    EXPECT_FALSE(frame->action(cmd::FilePrint)->isEnabled());
    EXPECT_TRUE(frame->action(cmd::FileOpen)->isEnabled());
}

TEST(Startup, WithoutCommandLineTheOpenDialogComesAtOnce)
{
    int shown = 0;
    {
        // The dialog opens while the fixture is being constructed, so the answerer has to come
        // first.
        ModalAnswers answers({[&](QWidget* w) {
            EXPECT_EQ(w->objectName(), QString("openDialog"));
            EXPECT_EQ(w->windowTitle(), QString("Open File"));
            ++shown;
            // An empty path makes chooseFile cancel the dialog.
            chooseFile(QString())(w);
        }});
        // The braces matter: with parentheses, f(QString()) would declare a function instead of an
        // object.
        AppFixture f{QString()};
        EXPECT_TRUE(f.app->documents().empty());
        EXPECT_TRUE(f.app->mainWindow()->isVisible());
    }
    // Counted in the handler and checked after the block, so a dialog that never came also fails.
    EXPECT_EQ(shown, 1);
}

// Compares the whole bar as a list of command ids, where 0 stands for a separator, so both order
// and grouping are fixed.
TEST(Startup, ToolbarHasItsEntriesInOrder)
{
    AppFixture f;
    auto* bar = f.app->mainWindow()->findChild<QToolBar*>("toolBar");
    ASSERT_NE(bar, nullptr);
    QList<int> ids;
    for (QAction* a : bar->actions())
        ids << (a->isSeparator() ? 0 : a->data().toInt());
    EXPECT_EQ(ids, QList<int>({cmd::FileOpen, cmd::FileSave, 0, cmd::FilePrint, 0, cmd::Merge, cmd::BatchMerge, 0,
                               cmd::SimulateBattle, 0, cmd::CheckActions, 0, cmd::LocateHero, cmd::LocateProvince, 0,
                               cmd::Vote, 0, cmd::PreviousTurn, cmd::NextTurn, 0, cmd::AppAbout}));
    // Renders each icon at 16 by 16, because a QIcon whose image could not be loaded shows it by
    // an empty pixmap.
    for (QAction* a : bar->actions()) {
        if (!a->isSeparator()) {
            EXPECT_FALSE(a->icon().pixmap(16, 16).isNull()) << a->text().toStdString();
        }
    }
}

// Follows one document through its life: opened from the dialog, shown in a frame, entered in the
// recent-file list, opened again, and closed with its frame.
TEST(OpenCommand, OpensTheChosenTurnWithItsTitleAndMenus)
{
    AppFixture f;
    auto xk = testing::writeSmallTurn(f.dir.path());
    {
        ModalAnswers answers({chooseFile(fileName(xk))});
        // Returns after the dialog has been answered, so answered() can be checked directly below.
        f.app->mainWindow()->action(cmd::FileOpen)->trigger();
        EXPECT_EQ(answers.answered(), 1);
    }
    testing::settle();
    ASSERT_EQ(f.app->documents().size(), 1u);
    GameDocument* doc = f.app->documents().front();
    MainWindow* main = f.app->mainWindow();
    auto* frame = main->findChild<DocumentFrame*>("documentFrame");
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->windowTitle(), QString("XK12T5.K3"));
    EXPECT_EQ(menuTitles(*main), QStringList({"&File", "&Edit", "&Action", "&View", "&Options", "&Window", "&Help"}));
    auto* results = frame->findChild<TextView*>("resultsView");
    ASSERT_NE(results, nullptr);
    // Compares addresses: the view reads the document's own lines and not a copy, so a rebuild of
    // resultsText reaches it.
    EXPECT_EQ(results->lineStore(), &doc->resultsText);
    EXPECT_FALSE(doc->resultsText.empty());
    // Commands of the parts still to come stay disabled; the view's commands are enabled.
    main->updateCommands();
    EXPECT_TRUE(main->action(cmd::EditCopy)->isEnabled());
    EXPECT_TRUE(main->action(cmd::FilePrint)->isEnabled());
    EXPECT_TRUE(main->action(cmd::ResultsWindow)->isEnabled());
    EXPECT_TRUE(main->action(cmd::FileSave)->isEnabled());
    EXPECT_TRUE(main->action(cmd::Merge)->isEnabled());
    for (int id : {cmd::EditPaste, cmd::EditCut, cmd::EditUndo})
        EXPECT_FALSE(main->action(id)->isEnabled()) << id;
    // The recent-file list keeps the file in the profile.
    EXPECT_NE(f.profileText().find("[Recent File List]"), std::string::npos);
    EXPECT_NE(f.profileText().find("File1=" + xk.string()), std::string::npos);
    // The profile text above shows what was saved; this shows the list in memory agrees with it.
    EXPECT_EQ(f.app->recentFiles(), QStringList({fileName(xk)}));

    // Opening it again activates the same document.
    EXPECT_EQ(f.app->OpenDocumentFile(fileName(xk)), doc);
    // The same pointer and a count of one together rule out a second document for the same path.
    EXPECT_EQ(f.app->documents().size(), 1u);

    // Closing the frame closes the document and brings back the main menu.
    frame->close();
    // Lets the close finish, including deletes that were deferred, before the documents are
    // counted.
    testing::settle();
    EXPECT_TRUE(f.app->documents().empty());
    EXPECT_EQ(menuTitles(*main), QStringList({"&File", "&View", "&Help"}));
}

// Each case is refused with a message of its own, and afterwards no document is open and the
// recent-file list has not been started.
TEST(OpenCommand, RefusesFilesOfOtherKinds)
{
    struct Case {
        const char* name;
        const char* message;
    };
    const Case cases[] = {
        {"SE12T5.K3", kOpenSeMessage},
        {"PK12T5.K3", kPackedMessage},
        {"XY12T5.K3", kUnknownKindMessage},
        {"XK12T5.TXT", kBadExtensionMessage},
    };
    AppFixture f;
    for (const Case& c : cases) {
        auto path = f.dir / c.name;
        // The contents are the same in all four cases, so the difference in messages comes from
        // the name alone.
        testing::writeFile(path, "not a turn");
        SeenMessage seen;
        {
            // Two dialogs follow one another: the first handler picks the file, the second records
            // the refusal and closes it.
            ModalAnswers answers({chooseFile(fileName(path)), recordMessage(seen)});
            f.app->onFileOpen();
        }
        // The message constants hold CR LF line ends, while the box shows plain LF.
        QString expected = QString::fromLatin1(c.message).replace("\r\n", "\n");
        EXPECT_EQ(seen.text, expected) << c.name;
        EXPECT_EQ(seen.caption, QString("Marl")) << c.name;
        EXPECT_TRUE(f.app->documents().empty()) << c.name;
    }
    EXPECT_EQ(f.profileText().find("Recent File List"), std::string::npos);
}

// An empty download under a turn file's name opens nothing: the reason is shown, no frame is made
// and the recent-file list does not take it.
TEST(OpenCommand, AFileShorterThanTheTurnHeaderOpensNothing)
{
    AppFixture f;
    auto path = f.dir / "XK12T5.K3";
    testing::writeFile(path, "");
    SeenMessage seen;
    {
        // The same pair of answers as for a wrong kind of file, but here the name is acceptable
        // and the length of the contents decides.
        ModalAnswers answers({chooseFile(fileName(path)), recordMessage(seen)});
        f.app->onFileOpen();
    }
    // The message gives both the actual size, 0, and the required 779, so the expected text has to
    // be built with the test's own path.
    EXPECT_EQ(seen.text.toStdString(), "The file '" + path.string() +
                                           "' is not a turn-result file: it holds 0 bytes, fewer than the 779 of a "
                                           "turn file's header.");
    EXPECT_TRUE(f.app->documents().empty());
    EXPECT_TRUE(f.app->mainWindow()->frames().isEmpty());
    EXPECT_EQ(f.profileText().find("Recent File List"), std::string::npos);
}

// First triggers the New command, which must leave no document and no frame, then sends the main
// window the three events of a drag for several sets of offered actions.
TEST(OpenCommand, FileNewDoesNothingAndDropsOpenFiles)
{
    AppFixture f;
    MainWindow* main = f.app->mainWindow();
    main->action(cmd::FileNew)->trigger();
    testing::settle();
    EXPECT_TRUE(f.app->documents().empty());
    EXPECT_TRUE(main->frames().isEmpty());

    auto xk = testing::writeSmallTurn(f.dir.path());
    // The drag events keep only a pointer to this object, so it has to outlive the loop.
    QMimeData mime;
    mime.setUrls({QUrl::fromLocalFile(fileName(xk))});
    // A file manager proposes a move when Shift is held: the window takes a copy all the same,
    // so the source never deletes the player's turn file.
    struct Case {
        Qt::DropActions offered;
        Qt::KeyboardModifiers keys;
        bool accepted;
        Qt::DropAction action;
    };
    // Copy is taken whenever it is offered, whatever the keys say; without it a link is taken. An
    // offer of a move alone is refused, which leaves the action at IgnoreAction.
    const Case cases[] = {
        {Qt::CopyAction | Qt::MoveAction, Qt::ShiftModifier, true, Qt::CopyAction},
        {Qt::CopyAction | Qt::MoveAction | Qt::LinkAction, Qt::NoModifier, true, Qt::CopyAction},
        {Qt::MoveAction | Qt::LinkAction, Qt::ShiftModifier, true, Qt::LinkAction},
        {Qt::MoveAction, Qt::NoModifier, false, Qt::IgnoreAction},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.offered));
        // Enter, move and drop are sent in the order of a real drag, and each must give the same
        // answer, since a source acts on the action of the final drop.
        QDragEnterEvent enter(QPoint(10, 10), c.offered, &mime, Qt::LeftButton, c.keys);
        QApplication::sendEvent(main, &enter);
        EXPECT_EQ(enter.isAccepted(), c.accepted);
        QDragMoveEvent move(QPoint(12, 12), c.offered, &mime, Qt::LeftButton, c.keys);
        QApplication::sendEvent(main, &move);
        EXPECT_EQ(move.isAccepted(), c.accepted);
        QDropEvent drop(QPointF(12, 12), c.offered, &mime, Qt::LeftButton, c.keys);
        QApplication::sendEvent(main, &drop);
        EXPECT_EQ(drop.isAccepted(), c.accepted);
        // A refused event carries no action worth checking.
        if (c.accepted) {
            EXPECT_EQ(enter.dropAction(), c.action);
            EXPECT_EQ(move.dropAction(), c.action);
            EXPECT_EQ(drop.dropAction(), c.action);
        }
        testing::settle();
        // The one document stays the one: a second drop of the same file only shows it again.
        EXPECT_EQ(f.app->documents().size(), 1u);
    }
    ASSERT_EQ(f.app->documents().size(), 1u);
    EXPECT_EQ(f.app->documents().front()->turn, 5);
    // The player's file must still be there after the drops.
    EXPECT_TRUE(std::filesystem::exists(xk));
}

// Opens five turns with the same file name in folders turn0 to turn4. The list is newest first and
// holds four, so turn4 is at the front, turn1 at the back, and turn0 has dropped out of both the
// list and the profile.
TEST(OpenCommand, RecentFileListKeepsFourEntries)
{
    AppFixture f;
    std::vector<std::filesystem::path> dirs;
    for (int i = 0; i < 5; ++i) {
        auto d = f.dir / ("turn" + std::to_string(i));
        std::filesystem::create_directories(d);
        // Entries are told apart by their full path, as the file name is the same each time.
        ASSERT_NE(f.app->OpenDocumentFile(fileName(testing::writeSmallTurn(d))), nullptr);
        dirs.push_back(d);
    }
    QStringList recent = f.app->recentFiles();
    ASSERT_EQ(recent.size(), 4);
    EXPECT_EQ(recent.front(), fileName(dirs[4] / "XK12T5.K3"));
    EXPECT_EQ(recent.back(), fileName(dirs[1] / "XK12T5.K3"));
    EXPECT_EQ(f.profileText().find("File5"), std::string::npos);
    EXPECT_EQ(f.profileText().find((dirs[0] / "XK12T5.K3").string()), std::string::npos);
}

// Opens a second frame on the same document, checks that it shows turnText instead of resultsText,
// and then closes the two frames one after the other.
TEST(ResultsWindow, OpensASecondFrameWithOnlyTheModeratorsText)
{
    AppFixture f;
    auto xk = testing::writeSmallTurn(f.dir.path());
    GameDocument* doc = f.app->OpenDocumentFile(fileName(xk));
    ASSERT_NE(doc, nullptr);
    MainWindow* main = f.app->mainWindow();
    main->action(cmd::ResultsWindow)->trigger();
    testing::settle();
    auto* frame = main->findChild<DocumentFrame*>("resultsFrame");
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(&frame->document(), doc);
    // Must hold before front() is used below.
    ASSERT_EQ(frame->textViews().size(), 1);
    auto* turn = qobject_cast<TurnTextView*>(frame->textViews().front());
    ASSERT_NE(turn, nullptr);
    EXPECT_EQ(turn->lineStore(), &doc->turnText);
    // The heading has no indent in the SE file but seven spaces in turnText, so the search
    // compares with the indented line.
    bool heading = false;
    for (const std::string& line : doc->turnText)
        heading = heading || line == "       Kingdom of Arden #3";
    EXPECT_TRUE(heading);
    // The second frame on the document says what it shows (the Window menu lists both).
    EXPECT_EQ(frame->windowTitle(), QString("Results - XK12T5.K3"));
    EXPECT_FALSE(main->action(cmd::AdjustVerticalSplit)->isEnabled());
    // The document lives while one of its frames does.
    main->findChild<DocumentFrame*>("documentFrame")->close();
    testing::settle();
    EXPECT_EQ(f.app->documents().size(), 1u);
    // This was the last frame on the document, so closing it closes the document too.
    frame->close();
    testing::settle();
    EXPECT_TRUE(f.app->documents().empty());
}

// Replaces the results with a marker line to see which options rebuild them: the printing option
// must leave the marker alone, the hero option must replace it.
TEST(Options, TogglesWriteTheProfileAndRebuildTheResults)
{
    AppFixture f;
    GameDocument* doc = f.app->OpenDocumentFile(fileName(testing::writeSmallTurn(f.dir.path())));
    ASSERT_NE(doc, nullptr);
    MainWindow* main = f.app->mainWindow();
    main->updateCommands();
    QAction* heroes = main->action(cmd::DisplayHeroes);
    EXPECT_TRUE(heroes->isChecked());

    // No real results text consists of this one line, so its presence afterwards means nothing was
    // rebuilt.
    doc->resultsText = {"stale"};
    main->action(cmd::PrintInColor)->trigger();
    testing::settle();
    EXPECT_TRUE(main->action(cmd::PrintInColor)->isChecked());
    EXPECT_NE(f.profileText().find("InColor=1"), std::string::npos);
    EXPECT_EQ(doc->resultsText, LineStore{"stale"});  // printing only: nothing rebuilt

    // Heroes are displayed at the start, so one trigger turns them off; the menu check, the
    // profile and the settings in memory must all agree.
    heroes->trigger();
    testing::settle();
    EXPECT_FALSE(heroes->isChecked());
    EXPECT_NE(f.profileText().find("ShowHeroes=0"), std::string::npos);
    EXPECT_FALSE(f.app->settings().showHeroes);
    EXPECT_NE(doc->resultsText, LineStore{"stale"});

    // Compares with the state before the trigger, since these options do not share a starting
    // value: empty hexes end up on, discoveries and treasures off.
    for (int id : {cmd::DisplayEmptyHexes, cmd::DisplayDiscoveries, cmd::DisplayTreasures}) {
        bool before = main->action(id)->isChecked();
        main->action(id)->trigger();
        testing::settle();
        EXPECT_NE(main->action(id)->isChecked(), before) << id;
    }
    EXPECT_NE(f.profileText().find("ShowEmptyHexes=1"), std::string::npos);
    EXPECT_NE(f.profileText().find("ShowDiscoveries=0"), std::string::npos);
    EXPECT_NE(f.profileText().find("ShowTreasures=0"), std::string::npos);
}

// Reads both dialogs from inside their handlers, because their widgets may be gone once the
// command returns, and compares the copies afterwards.
TEST(HelpAndAbout, ShowTheGuideAndTheVersion)
{
    AppFixture f;
    QString title, text;
    std::vector<std::string> cutLabels;
    {
        ModalAnswers answers({[&](QWidget* w) {
            title = w->windowTitle();
            auto* v = w->findChild<QWidget*>("versionLabel");
            // Reads the text as a property, so the label's exact class does not matter; a missing
            // label gives an empty string and the comparison below fails instead of crashing.
            text = v ? v->property("text").toString() : QString();
            // Every label has the room its text needs: the wrapped credits their full height.
            for (QLabel* label : w->findChildren<QLabel*>()) {
                if (label->text().isEmpty())
                    continue;
                // A wrapped label's height depends on its width, so it is asked for the height at
                // its present width; a single-line label needs its size hint.
                int needed = label->wordWrap() ? label->heightForWidth(label->width()) : label->sizeHint().height();
                // The part of the label that lies inside the dialog. If it differs from the
                // label's geometry, some of the label is outside and cannot be seen.
                QRect inside = label->geometry() & w->rect();
                if (inside.height() < needed || label->width() < label->minimumSizeHint().width() ||
                    inside != label->geometry())
                    cutLabels.push_back(label->text().toStdString());
            }
            w->close();
        }});
        f.app->mainWindow()->action(cmd::AppAbout)->trigger();
    }
    EXPECT_EQ(title, QString("About MARLDESK"));
    // The version --version prints.
    EXPECT_EQ(text.toStdString(), std::string("Marldesk -- Version ") + kVersion);
    // front() is evaluated only when the check fails, and then the list has at least one entry.
    EXPECT_TRUE(cutLabels.empty()) << cutLabels.front();
    QString guide;
    {
        ModalAnswers answers({[&](QWidget* w) {
            auto* browser = w->findChild<QWidget*>("helpText");
            // When the help text is missing, the dialog's name takes its place, so the failure
            // message below says which dialog came instead.
            guide = browser ? browser->property("plainText").toString() : QStringLiteral("no browser in ") + w->objectName();
            w->close();
        }});
        f.app->mainWindow()->action(cmd::HelpIndex)->trigger();
    }
    EXPECT_TRUE(guide.contains("Opening a turn")) << "[" << guide.left(200).toStdString() << "]";
}

}  // namespace
}  // namespace marl::gui

namespace marl::gui {
namespace {

// Writes the sizes to the profile after the application has started, so the new frame has to take
// them when it is created and not from values read at startup.
TEST(WindowArrangement, NewFramesTakeTheSavedSizeOrOpenMaximized)
{
    testing::AppFixture f;
    auto xk = testing::writeSmallTurn(f.dir.path());
    // Must come before the turn is opened, because the document's frame is created with it.
    f.app->profile().writeInt("Display", "ChildFrameWidth", 520);
    f.app->profile().writeInt("Display", "ChildFrameHeight", 330);
    ASSERT_NE(f.app->OpenDocumentFile(QString::fromStdString(xk.string())), nullptr);
    auto* frame = f.app->mainWindow()->findChild<DocumentFrame*>("documentFrame");
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->size(), QSize(520, 330));
    EXPECT_FALSE(frame->isMaximized());
    // Single-view frames keep the default size; a saved maximized state applies to every frame.
    f.app->profile().writeInt("Display", "ChildFrameMaximized", 1);
    // The first frame is already open at its normal size, so the saved state is tested on a new
    // one.
    f.app->mainWindow()->action(cmd::ResultsWindow)->trigger();
    testing::settle();
    auto* results = f.app->mainWindow()->findChild<DocumentFrame*>("resultsFrame");
    ASSERT_NE(results, nullptr);
    EXPECT_TRUE(results->isMaximized());
}

}  // namespace
}  // namespace marl::gui

namespace marl::gui {
namespace {

TEST(OpenCommand, ARecentFileThatNoLongerOpensLeavesTheList)
{
    testing::AppFixture f;
    auto xk = testing::writeSmallTurn(f.dir.path());
    GameDocument* doc = f.app->OpenDocumentFile(QString::fromStdString(xk.string()));
    ASSERT_NE(doc, nullptr);
    // Without this, choosing the entry would only activate the open document and would not try to
    // read the file.
    f.app->closeDocument(*doc);
    testing::settle();
    // Removed after the document was opened and closed, so the list still has an entry for a path
    // that no longer exists.
    std::filesystem::remove(xk);
    QAction* recent = f.app->mainWindow()->action(cmd::FileMru1);
    ASSERT_TRUE(recent->isVisible());
    testing::SeenMessage seen;
    {
        testing::ModalAnswers answers({testing::recordMessage(seen)});
        // The message box opens within this call, so the answerer above must already be running.
        recent->trigger();
    }
    EXPECT_EQ(seen.text.toStdString(), "Sorry cannot open the file '" + xk.string() + "'");
    EXPECT_TRUE(f.app->recentFiles().isEmpty());
    // The entry must go from all three places: the list in memory, the File menu and the profile.
    EXPECT_FALSE(recent->isVisible());
    EXPECT_EQ(f.profileText().find("File1="), std::string::npos);
}

}  // namespace
}  // namespace marl::gui
