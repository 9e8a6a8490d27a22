/*
 * Builds the main window around a QMdiArea and routes its commands to the active frame, that
 * frame's document or the Application object. One QAction is made for each row of a command table
 * and each recent-file slot, and the menus, the toolbar and the shortcuts share these objects, so
 * a state set once shows wherever the command appears. A triggered action runs its connected
 * handler first; a queued updateCommands() then works out the enabled and checked states afresh.
 * Which frame counts as active is decided in activeFrame(), on which the document and text-view
 * lookups rest. Actions must exist before handlers, menus and toolbar are attached, because those
 * find them by id.
 */
#include "gui/MainWindow.h"

#include <QDockWidget>

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMdiArea>
#include <QMenuBar>
#include <QMimeData>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>

#include "core/map/MapZoom.h"
#include "core/support/Settings.h"
#include "gui/AnalysisCommands.h"
#include "gui/Application.h"
#include "gui/Commands.h"
#include "gui/DocumentCommands.h"
#include "gui/DocumentFrame.h"
#include "gui/DocumentFrameLayout.h"
#include "gui/Encoding.h"
#include "gui/FilePaths.h"
#include "gui/KingdomCommands.h"
#include "gui/ListWindow.h"
#include "gui/LocateDialogs.h"
#include "gui/RepeatActionCommand.h"
#include "gui/SendMovesCommand.h"
#include "gui/TextMapDialog.h"
#include "gui/TextView.h"
#include "gui/TurnMemoryWindows.h"
#include "gui/UndoCommands.h"
#include "gui/map/MapImage.h"
#include "gui/map/MapPrint.h"
#include "gui/map/MapView.h"
#include "gui/map/OverviewMap.h"
#include "core/support/ViewSettings.h"
#include "gui/sim/AttackSimulatorDialog.h"

namespace marl::gui {

namespace {

// Commands that act on the active document (disabled while none is open).
bool needsDocument(int id)
{
    // The cases are the exceptions, so a command added without a case here counts as needing a
    // document. A false result does not enable anything by itself: updateCommands() also wants a
    // handler and applies its further rules.
    switch (id) {
    case cmd::FileOpen:
    case cmd::FileNew:
    case cmd::FilePrintSetup:
    case cmd::AppExit:
    case cmd::AppAbout:
    case cmd::HelpIndex:
    case cmd::HelpUsing:
    case cmd::ContextHelp:
    case cmd::Help:
    case cmd::ViewToolbar:
    case cmd::ViewStatusBar:
    case cmd::PrintInColor:
    case cmd::DisplayEmptyHexes:
    case cmd::DisplayDiscoveries:
    case cmd::DisplayTreasures:
    case cmd::DisplayHeroes:
    case cmd::HeroSightings:
    case cmd::Overview:
    case cmd::ViewNotes:
    case cmd::ShowChanges:
    case cmd::AgeOfKnowledge:
        return false;
    default:
        // The recent files take four consecutive ids and work with nothing open: FileMru1 + 3
        // gives false here, FileMru1 + 4 gives true.
        return !(id >= cmd::FileMru1 && id < cmd::FileMru1 + 4);
    }
}

// The map pane of the frame while it has the focus: Print and Print Preview print it then.
MapView* focusedMapView(DocumentFrame* frame)
{
    // A frame may be null or may have no map pane; both give null, and the callers then turn to
    // the text view.
    MapView* map = frame ? frame->mapView() : nullptr;
    // Either the view or its viewport can be the widget that holds the focus, so both are asked.
    return map && (map->hasFocus() || map->viewport()->hasFocus()) ? map : nullptr;
}

// The toggles whose check mark updateCommands() takes from Application::optionChecked(). The same
// ids are tied to toggleOption() in connectOrderCommands(), and the two lists must stay alike: an
// id missing here would keep whatever mark the click left. Toolbar, status bar, overview and
// measuring are toggles too, but their marks come from the widgets themselves.
bool isOption(int id)
{
    return id == cmd::PrintInColor || id == cmd::DisplayEmptyHexes || id == cmd::DisplayDiscoveries ||
           id == cmd::DisplayTreasures || id == cmd::DisplayHeroes || id == cmd::HeroSightings ||
           id == cmd::ShowChanges || id == cmd::AgeOfKnowledge || id == cmd::ViewNotes;
}

// What stays possible while a frame shows an earlier turn read-only: looking, printing, copying,
// the view's switches and windows, and the files and windows themselves.  Nothing that gives or
// takes back orders, merges, saves or works on the open turn's texts.
bool worksOnEarlierTurn(int id)
{
    // Here the cases are the permitted commands, the reverse of needsDocument(): a new command is
    // off in an earlier turn until it is added. The result only takes commands away; one that is
    // listed must still pass the other tests in updateCommands().
    switch (id) {
    case cmd::FileOpen:
    case cmd::FileClose:
    case cmd::FilePrint:
    case cmd::FilePrintPreview:
    case cmd::FilePrintSetup:
    case cmd::ExportMapImage:
    case cmd::AppExit:
    case cmd::EditCopy:
    case cmd::FindText:
    case cmd::ViewToolbar:
    case cmd::ViewStatusBar:
    case cmd::ChangesWindow:
    case cmd::ShowChanges:
    case cmd::AgeOfKnowledge:
    case cmd::PreviousTurn:
    case cmd::NextTurn:
    case cmd::KingdomStatistics:
    case cmd::HeroSightings:
    case cmd::ZoomIn:
    case cmd::ZoomOut:
    case cmd::ZoomActualSize:
    case cmd::PrintInColor:
    case cmd::WindowCascade:
    case cmd::WindowTile:
    case cmd::NextPane:
    case cmd::PrevPane:
    case cmd::HelpIndex:
    case cmd::HelpUsing:
    case cmd::Help:
    case cmd::ContextHelp:
    case cmd::AppAbout:
        return true;
    default:
        // Opening a recent file leaves the shown turn alone, so the same range of four ids is let
        // through.
        return id >= cmd::FileMru1 && id < cmd::FileMru1 + 4;
    }
}

}  // namespace

// The order of the build steps is a dependency chain. Menus and toolbar look up the actions,
// showMenus() needs the finished menus, and the first updateCommands() reads the toolbar, the
// status bar and the overview dock. The saved placement comes last, when all the parts are in
// place.
MainWindow::MainWindow(Application& app) : app_(app)
{
    setObjectName(QStringLiteral("mainWindow"));
    setWindowTitle(QStringLiteral("Marl by Ferro V3"));
    setWindowIcon(QIcon(QStringLiteral(":/icons/marldesk.xpm")));
    setAcceptDrops(true);
    mdiArea_ = new QMdiArea(this);
    mdiArea_->setObjectName(QStringLiteral("mdiArea"));
    mdiArea_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mdiArea_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(mdiArea_);
    connect(mdiArea_, &QMdiArea::subWindowActivated, this, &MainWindow::onSubWindowActivated);
    // Print and Print Preview depend on whether the map pane has the focus, so a change of focus
    // alone can alter the commands, without any action being triggered or frame activated.
    connect(qApp, &QApplication::focusChanged, this, [this] { updateCommands(); });

    buildCommands();
    buildMenus();
    buildToolBar();
    statusBar()->setObjectName(QStringLiteral("statusBar"));
    statusBar()->showMessage(QString::fromLatin1(kReadyStatus.data(), static_cast<qsizetype>(kReadyStatus.size())));
    buildOverview();
    // No frame is open yet, so the short menu set goes up; createFrame() or onSubWindowActivated()
    // changes to the full one.
    showMenus(false);
    updateCommands();
    restorePlacement();
}

// Uses the stored placement if there is one and otherwise a centred default. It sets the geometry
// of this window only; the arrangement of the child frames is read separately in createFrame().
void MainWindow::restorePlacement()
{
    MainWindowPlacement placement = readMainWindowPlacement(app_.profile());
    QScreen* screen = QGuiApplication::primaryScreen();
    // Without any primary screen a fixed area stands in, so the arithmetic below still has a real
    // size to work with.
    QRect available = screen ? screen->availableGeometry() : QRect(0, 0, 1100, 760);
    if (placement.saved()) {
        // A place on a screen that is no longer there comes back on this one.
        QRect saved(placement.left, placement.top, placement.width, placement.height);
        // Any overlap keeps the stored place as it is; only a rectangle wholly outside is moved,
        // with its size unchanged. With an available area of 1920 by 1040 at 0,0, a stored left
        // edge of 2500 puts the window at 0,0.
        if (!available.intersects(saved))
            saved.moveTopLeft(available.topLeft());
        // The geometry is set before the maximized state, so that it is the size the window
        // returns to when it is no longer maximized.
        setGeometry(saved);
        if (placement.maximized)
            setWindowState(windowState() | Qt::WindowMaximized);
        return;
    }
    // Most of the screen, centred: room for a screenful of the map beside the orders.
    QSize size(available.width() * 15 / 16, available.height() * 15 / 16);
    // The products above are taken before the division, since 15 / 16 alone is 0 in integers. An
    // available area of 1920 by 1040 gives a frame of 1800 by 975, which is then centred.
    QRect frame(QPoint(0, 0), size);
    frame.moveCenter(available.center());
    setGeometry(frame);
}

// Deleting the frames moves the focus and activates other sub-windows, and the slots that answer
// to this use mdiArea_ and the command maps. The connections are therefore cut first, and the area
// is deleted here by hand: left to the base class, it would go only after this class's members had
// been destroyed.
MainWindow::~MainWindow()
{
    // The child frames go first, while this window can still be asked about them.
    disconnect(qApp, nullptr, this, nullptr);
    disconnect(mdiArea_, nullptr, this, nullptr);
    // Each frame's windowStateChanged leads to updateCommands(), so the frames have to be cut off
    // one by one as well as the area.
    for (QMdiSubWindow* w : mdiArea_->subWindowList())
        disconnect(w, nullptr, this, nullptr);
    delete mdiArea_;
    // From here on nothing may call activeFrame() or the lookups built on it, because they use
    // mdiArea_ without testing it.
    mdiArea_ = nullptr;
}

namespace {

// The commands of the main window: id, menu text (the shortcut after a tab, as the menus show
// it), status-bar prompt, shortcuts (";" between several), toolbar image, whether it is a toggle.
struct CommandSpec {
    int id;
    // The part after the tab is only display text. The keys that work come from the shortcuts
    // field, so a changed key has to be changed in both places.
    const char* text;
    // Null leaves the action without a status tip.
    const char* status;
    // Null sets no key at all, even where the text shows one after its tab.
    const char* shortcuts;
    // The bare name of the image: "open" becomes ":/icons/open.xpm". Null leaves the icon unset.
    const char* icon;
    bool checkable;
};

// The order of the rows has no effect on menus or toolbar, which list ids of their own. Each id
// may appear once only, since a second row would replace the first action in the lookup map while
// both stayed attached to the window with their shortcuts. An id that is given a handler or put in
// a menu needs a row, because action() finds nothing otherwise.
constexpr CommandSpec kCommandTable[] = {
    // File
    {cmd::FileNew, "&New", nullptr, nullptr, nullptr, false},
    {cmd::FileOpen, "&Open...\tCtrl+O", "Open an existing document", "Ctrl+O", "open", false},
    {cmd::FileClose, "&Close", "Close the active document", nullptr, nullptr, false},
    {cmd::FileSave, "&Save Moves...\tCtrl+S", "Save the orders you've entered so far", "Ctrl+S", "save", false},
    {cmd::SendMoves, "Sen&d Moves...", "Save the moves file and send it to the moderator", nullptr, nullptr, false},
    {cmd::Merge, "&Merge...", "Merge in another XK file...", nullptr, "merge", false},
    {cmd::BatchMerge, "&Batch Merge...", "Automatically merge multiple files from the current directory", nullptr, "batchmerge", false},
    {cmd::BatchAnalysis, "Batch Anal&ysis...", "Load up to 5 turns worth of information, merge and analyze", nullptr, nullptr, false},
    {cmd::SaveAuxInfo, "Save &Aux Info", "Save Auxialliary Information (constant between turns)", nullptr, nullptr, false},
    {cmd::MergeAuxInfo, "Merge Aux &Info", "Merge in auxilliary information saved from previous turns", nullptr, nullptr, false},
    {cmd::FindInFiles, "&Find in Files...", "Search recent turn results for strings", nullptr, nullptr, false},
    {cmd::FilePrint, "&Print...\tCtrl+P", "Print the active pane", "Ctrl+P", "print", false},
    {cmd::FilePrintPreview, "Print Pre&view", "Display full pages", nullptr, nullptr, false},
    {cmd::FilePrintSetup, "P&rint Setup...", "Change the printer and printing options", nullptr, nullptr, false},
    {cmd::ExportMapImage, "&Export Map Image...", "Save the whole known map as a PNG image", nullptr, nullptr, false},
    {cmd::AppExit, "E&xit", "Quit the application", nullptr, nullptr, false},
    // Edit
    {cmd::EditUndo, "&Undo\tCtrl+Z", "Take back the last change of the orders", "Ctrl+Z;Alt+Backspace", nullptr, false},
    {cmd::EditRedo, "&Redo\tCtrl+Y", "Make the change taken back again", "Ctrl+Y;Ctrl+Shift+Z", nullptr, false},
    {cmd::EditCut, "Cu&t\tCtrl+X", nullptr, "Ctrl+X;Shift+Del", nullptr, false},
    {cmd::EditCopy, "&Copy\tCtrl+C", "Copy the whole text of the pane to the clipboard", "Ctrl+C;Ctrl+Ins", nullptr, false},
    {cmd::EditPaste, "&Paste\tCtrl+V", nullptr, "Ctrl+V;Shift+Ins", nullptr, false},
    {cmd::CopyTextMap, "Copy &Text Map...", "Copy a fragment of the map as text", nullptr, nullptr, false},
    // Ctrl+F itself belongs to each text pane and window (a message window has no menu).
    {cmd::FindText, "&Find...\tCtrl+F", "Find a text in the active pane", nullptr, nullptr, false},
    // Action
    {cmd::RepeatAction, "&Repeat Action\tCtrl+R", "Repeats the last order (for basic actions only)", "Ctrl+R", nullptr, false},
    {cmd::CheckActions, "&Check For Action Errors...", nullptr, nullptr, "check", false},
    {cmd::SimulateBattle, "&Simulate Battle...", nullptr, nullptr, "battle", false},
    {cmd::NewAbilities, "Set &New Abilities...", "Sets new abilities for your newly dead king", nullptr, nullptr, false},
    {cmd::TreatWithKings, "&Treat With Kings...", "Offer to treat with some Kings...", nullptr, nullptr, false},
    {cmd::BreakWithKings, "&Break With Kings...", "Break treaty with some kings...", nullptr, nullptr, false},
    {cmd::Vote, "&Vote...", "Call for a vote, or vote for a king as appropriate", nullptr, "vote", false},
    {cmd::SendMessage, "Send &Message...", "Send a diplomatic message to other players or the GM", nullptr, nullptr, false},
    {cmd::ModeratorComments, "Comments to the Mo&derator...", "Write comments to the moderator at the bottom of the moves file",
     nullptr, nullptr, false},
    // View
    {cmd::ViewToolbar, "&Toolbar", "Show or hide the toolbar", nullptr, nullptr, true},
    {cmd::ViewStatusBar, "&Status Bar", "Show or hide the status bar", nullptr, nullptr, true},
    {cmd::ResultsWindow, "&Results Window", "Show the moderator's results text of this turn", nullptr, nullptr, false},
    {cmd::AnalysisWindow, "&Analysis Window", "Display analysis of movements of all heros and summarize", nullptr, nullptr, false},
    {cmd::HeroSightings, "Hero Si&ghtings", "Mark on the map where foreign heroes were last seen", nullptr, nullptr, true},
    {cmd::ListWindow, "List &Window...", "Sortable lists of the characters, armies, provinces and foreign heroes", nullptr, nullptr, false},
    {cmd::ChangesWindow, "&Changes Since Last Turn", "List what changed since the turn before", nullptr, nullptr, false},
    {cmd::ShowChanges, "Show C&hanges", "Draw on the map what changed since the turn before", nullptr, nullptr, true},
    {cmd::AgeOfKnowledge, "Age of &Knowledge", "Shade the provinces by the age of what is known of them", nullptr, nullptr, true},
    {cmd::PreviousTurn, "Pre&vious Turn\tAlt+Left", "Show the turn before, read-only", "Alt+Left", nullptr, false},
    {cmd::NextTurn, "Ne&xt Turn\tAlt+Right", "Show the turn after, back to the open one", "Alt+Right", nullptr, false},
    {cmd::KingdomStatistics, "Kingdom &Statistics", "Chart the kingdoms' figures over the turns of the game", nullptr, nullptr, false},
    {cmd::EditNote, "&Note...\tCtrl+M", "Write a note on the province under the pointer or a character in it", "Ctrl+M", nullptr, false},
    {cmd::ViewNotes, "&Notes", "Show or hide your notes on the map", nullptr, nullptr, true},
    {cmd::Overview, "O&verview Map", "Show or hide the overview of the whole map", nullptr, nullptr, true},
    {cmd::MeasureDistance, "&Measure Distance", "Drag on the map to measure the distance and the route (Ctrl+drag at any time)", nullptr, nullptr, true},
    {cmd::LocateHero, "&Locate Hero...", nullptr, nullptr, "locatehero", false},
    {cmd::LocateProvince, "Locate &Province...", nullptr, nullptr, "locateprovince", false},
    {cmd::SetOrigin, "Set &Origin...", nullptr, nullptr, nullptr, false},
    {cmd::AdjustVerticalSplit, "Adjust &Vertical Split", nullptr, nullptr, nullptr, false},
    {cmd::AdjustHorizontalSplit, "Adjust &Horiztonal Split", nullptr, nullptr, nullptr, false},
    {cmd::SaveWindowArrangement, "Sa&ve Window Arrangement", nullptr, nullptr, nullptr, false},
    {cmd::ZoomIn, "Zoom &In\tCtrl++", "Show the map larger", "Ctrl++;Ctrl+=", nullptr, false},
    {cmd::ZoomOut, "Zoom O&ut\tCtrl+-", "Show more of the map", "Ctrl+-", nullptr, false},
    {cmd::ZoomActualSize, "Actual Si&ze\tCtrl+0", "Show the map at its actual size", "Ctrl+0", nullptr, false},
    // Options
    {cmd::PrintoutScaling, "&Printout Scaling...", nullptr, nullptr, nullptr, false},
    {cmd::PrintArea, "Print &Area...", nullptr, nullptr, nullptr, false},
    {cmd::PrintInColor, "Print in &Color", nullptr, nullptr, nullptr, true},
    {cmd::DisplayEmptyHexes, "&Display Empty Hexes", nullptr, nullptr, nullptr, true},
    {cmd::Borders, "&Borders...", nullptr, nullptr, nullptr, false},
    {cmd::ProvincialTags, "Provincial &Tags...", nullptr, nullptr, nullptr, false},
    {cmd::DisplayDiscoveries, "Display &Sage Discoveries", nullptr, nullptr, nullptr, true},
    {cmd::DisplayTreasures, "Display T&reasures", nullptr, nullptr, nullptr, true},
    {cmd::DisplayHeroes, "Display &Hero Summary", nullptr, nullptr, nullptr, true},
    {cmd::SetHeraldryDirectory, "S&et Heraldry Directory...", nullptr, nullptr, nullptr, false},
    // Window
    {cmd::WindowNew, "&New Window", "Open another window for the active document", nullptr, nullptr, false},
    {cmd::WindowCascade, "&Cascade", "Arrange windows so they overlap", nullptr, nullptr, false},
    {cmd::WindowTile, "&Tile", "Arrange windows as non-overlapping tiles", nullptr, nullptr, false},
    {cmd::NextPane, "Next Pane", nullptr, "F6", nullptr, false},
    {cmd::PrevPane, "Previous Pane", nullptr, "Shift+F6", nullptr, false},
    // Help
    {cmd::HelpIndex, "&Contents", "Read the user guide", nullptr, nullptr, false},
    {cmd::HelpUsing, "&Using Help", "How to use the help", nullptr, nullptr, false},
    {cmd::Help, "Help", nullptr, "F1", nullptr, false},
    {cmd::ContextHelp, "Context Help", nullptr, "Shift+F1", nullptr, false},
    {cmd::AppAbout, "&About MARLDESK...", "Display program information, version number and copyright", nullptr, "about", false},
};

}  // namespace

// Creates the action as a child of the window, which owns it, and enters it in the id map.
// Recent-file slots pass an empty text and get theirs later from setRecentFiles().
QAction* MainWindow::addCommand(int id, const QString& text, const QString& status)
{
    auto* a = new QAction(text, this);
    a->setObjectName(QStringLiteral("cmd%1").arg(id));
    a->setData(id);
    if (!status.isEmpty())
        a->setStatusTip(status);
    actions_[id] = a;
    // Counts as without a handler until handle() says otherwise; updateCommands() keeps such a
    // command disabled, so a table row alone never gives a live menu entry.
    built_[id] = false;
    addAction(a);  // shortcuts work whichever menu is shown
    return a;
}

// An unknown id gives null and, thanks to find(), leaves no empty entry in the map. The callers in
// this class use the result unchecked, so a null here means that a table row was forgotten.
QAction* MainWindow::action(int id) const
{
    auto it = actions_.find(id);
    return it == actions_.end() ? nullptr : it->second;
}

// Works in three passes: create the actions, attach the handlers, then attach the common refresh.
// The handlers must wait for the first pass because handle() looks the actions up by id.
void MainWindow::buildCommands()
{
    for (const CommandSpec& c : kCommandTable) {
        QAction* a = addCommand(c.id, QString::fromUtf8(c.text), c.status ? QString::fromUtf8(c.status) : QString());
        if (c.shortcuts) {
            // The semicolon separates complete key sequences: "Ctrl+Z;Alt+Backspace" gives two
            // keys for one action, and "Ctrl++;Ctrl+=" likewise, because the plus sign is never
            // used as the separator.
            QList<QKeySequence> keys;
            for (const QString& k : QString::fromLatin1(c.shortcuts).split(QLatin1Char(';')))
                keys.push_back(QKeySequence(k));
            a->setShortcuts(keys);
        }
        if (c.icon)
            a->setIcon(QIcon(QStringLiteral(":/icons/%1.xpm").arg(QLatin1String(c.icon))));
        a->setCheckable(c.checkable);
    }
    // The recent-file slots are created once and only relabelled later. They start hidden, with no
    // text and no path.
    for (int i = 0; i < 4; ++i) {
        QAction* a = addCommand(cmd::FileMru1 + i, QString());
        a->setVisible(false);
        recentActions_.push_back(a);
        // These slots are connected directly and not through handle(), so the mark that it would
        // set is set by hand; without it they would stay disabled.
        built_[cmd::FileMru1 + i] = true;
        // The path is read from the action when it is triggered, so setRecentFiles() can give a
        // slot another file without connecting it again.
        connect(a, &QAction::triggered, this, [this, a] { app_.openRecentFile(a->property("path").toString()); });
    }
    connectCommands();
    for (auto& [id, a] : actions_) {
        // The queued connection lets the handler finish before the states are worked out. A
        // handler may open or close frames or change a document, and a refresh in the middle of
        // that would show the state before the change. The loop covers the recent-file slots too,
        // as addCommand() put them in the same map.
        connect(a, &QAction::triggered, this, &MainWindow::updateCommands, Qt::QueuedConnection);
    }
}

// Marks the command as having a handler and connects it. The action must already exist. The
// handler may take the new checked state as a bool or take nothing, since Qt lets a functor ignore
// the signal's argument. A second call for the same id adds a handler and does not replace the
// first, so both would run.
template <class Handler>
void MainWindow::handle(int id, Handler handler)
{
    built_[id] = true;
    connect(action(id), &QAction::triggered, this, handler);
}

// What each command does; the commands without an entry stay disabled.
void MainWindow::connectCommands()
{
    connectFileCommands();
    connectWindowCommands();
    connectOrderCommands();
}

// The document is looked up when the command is triggered, not when it is connected, so the
// handler acts on whichever document is active at that moment. With none open nothing happens, and
// the run function can rely on a valid reference.
template <class Run>
void MainWindow::handleWithDocument(int id, Run run)
{
    handle(id, [this, run] {
        if (GameDocument* doc = activeDocument())
            run(*doc);
    });
}

// File and Edit: opening, saving, merging, printing, copying.
void MainWindow::connectFileCommands()
{
    handle(cmd::FileNew, [] {});  // documents come only from files
    handle(cmd::FileOpen, [this] { app_.onFileOpen(); });
    handleWithDocument(cmd::FileClose, [this](GameDocument& doc) { app_.closeDocument(doc); });
    handleWithDocument(cmd::FileSave, [this](GameDocument& doc) { saveMoves(doc); });
    handleWithDocument(cmd::SendMoves, [this](GameDocument& doc) { sendMovesCommand(app_, doc, this); });
    handleWithDocument(cmd::Merge, [this](GameDocument& doc) { mergeCommand(app_, doc, this); });
    handleWithDocument(cmd::BatchMerge, [this](GameDocument& doc) { batchMergeCommand(app_, doc); });
    handleWithDocument(cmd::SaveAuxInfo, [this](GameDocument& doc) { saveAuxInfoCommand(doc); });
    handleWithDocument(cmd::MergeAuxInfo, [this](GameDocument& doc) { mergeAuxInfoCommand(app_, doc); });
    // The focused map pane goes first and the active text view is the fallback. updateCommands()
    // enables printing by the same two conditions; if one of these places changes, the other has
    // to follow.
    handle(cmd::FilePrint, [this] {
        if (MapView* map = focusedMapView(activeFrame()))
            printMapView(*map);
        else if (TextView* v = activeTextView())
            v->filePrint();
    });
    handle(cmd::FilePrintPreview, [this] {
        if (MapView* map = focusedMapView(activeFrame()))
            printPreviewMapView(*map);
        else if (TextView* v = activeTextView())
            v->filePrintPreview();
    });
    // Not every frame need have a map pane, so the commands for the map test for the frame and its
    // pane before using them.
    handle(cmd::PrintArea, [this] {
        if (DocumentFrame* f = activeFrame(); f && f->mapView())
            printAreaCommand(*f->mapView());
    });
    handle(cmd::SetOrigin, [this] {
        if (DocumentFrame* f = activeFrame(); f && f->mapView())
            setOriginCommand(*f->mapView());
    });
    handle(cmd::FilePrintSetup, [this] { app_.onPrintSetup(); });
    handle(cmd::AppExit, [this] { close(); });
    handle(cmd::EditCopy, [this] {
        if (TextView* v = activeTextView())
            v->copyToClipboard();
    });
}

// View, Window and Help.
void MainWindow::connectWindowCommands()
{
    // The bool is the check state after the click, so it says directly whether to show the bar.
    // The toolbar is found by the object name that buildToolBar() gives it, and the result is used
    // untested: a renamed toolbar must be renamed here and in updateCommands() too.
    handle(cmd::ViewToolbar, [this](bool on) { findChild<QToolBar*>(QStringLiteral("toolBar"))->setVisible(on); });
    handle(cmd::ViewStatusBar, [this](bool on) { statusBar()->setVisible(on); });
    // Besides showing or hiding the dock, this stores the choice in the profile, where
    // buildOverview() reads it when the next main window is built.
    handle(cmd::Overview, [this](bool on) {
        overviewDock_->setVisible(on);
        writeShowOverview(app_.profile(), on);
    });
    handle(cmd::EditNote, [this] {
        if (DocumentFrame* f = activeFrame(); f && f->mapView())
            f->mapView()->editNote();
    });
    // Measuring is switched on in the active frame's map view and not kept in this window, so each
    // map pane has its own state.
    handle(cmd::MeasureDistance, [this](bool on) {
        if (DocumentFrame* f = activeFrame(); f && f->mapView())
            f->mapView()->setMeasuring(on);
    });
    handle(cmd::ResultsWindow, [this] { newWindow(FrameKind::Results); });
    handle(cmd::AdjustVerticalSplit, [this] {
        if (DocumentFrame* f = activeFrame())
            f->adjustSplit(Qt::Vertical);
    });
    handle(cmd::AdjustHorizontalSplit, [this] {
        if (DocumentFrame* f = activeFrame())
            f->adjustSplit(Qt::Horizontal);
    });
    handle(cmd::SaveWindowArrangement, [this] { saveWindowArrangement(activeFrame(), app_.profile(), app_.ui()); });
    handle(cmd::ExportMapImage, [this] {
        if (DocumentFrame* f = activeFrame())
            exportMapImageCommand(*f, this);
    });
    handle(cmd::AnalysisWindow, [this] { onAnalysisWindow(app_, *this); });
    handle(cmd::ListWindow, [this] {
        // The window belongs to the frame's panes, which go before their document does.
        if (DocumentFrame* f = activeFrame(); f && f->widget()) {
            auto* window = new ListWindow(f->document(), TurnListKind::Characters, f->widget());
            window->show();
        }
    });
    handle(cmd::ChangesWindow, [this] {
        if (DocumentFrame* f = activeFrame(); f && f->mapView())
            showChangesWindow(*this, *f);
    });
    handle(cmd::KingdomStatistics, [this] {
        if (DocumentFrame* f = activeFrame(); f && f->mapView())
            showStatisticsWindow(*this, *f);
    });
    // The sign is the direction in time: -1 is the turn before, 1 the turn after. updateCommands()
    // asks canStepTurn() with the same values.
    handle(cmd::PreviousTurn, [this] {
        if (DocumentFrame* f = activeFrame())
            f->stepTurn(-1);
    });
    handle(cmd::NextTurn, [this] {
        if (DocumentFrame* f = activeFrame())
            f->stepTurn(1);
    });
    handle(cmd::BatchAnalysis, [this] { onBatchAnalysis(app_, *this); });
    handle(cmd::FindInFiles, [this] { onFindInFiles(app_, *this); });
    handle(cmd::WindowNew, [this] { newWindow(FrameKind::Standard); });
    handle(cmd::WindowCascade, [this] { mdiArea_->cascadeSubWindows(); });
    handle(cmd::WindowTile, [this] { mdiArea_->tileSubWindows(); });
    handle(cmd::NextPane, [this] {
        if (DocumentFrame* f = activeFrame())
            f->activateNextPane(true);
    });
    handle(cmd::PrevPane, [this] {
        if (DocumentFrame* f = activeFrame())
            f->activateNextPane(false);
    });
    // The help commands all lead to the same call, whichever menu entry or key was used.
    for (int id : {cmd::HelpIndex, cmd::HelpUsing, cmd::Help, cmd::ContextHelp})
        handle(id, [this] { app_.onHelp(); });
    handle(cmd::AppAbout, [this] { app_.onAppAbout(); });
    // Takes a function that turns the present zoom into the new one and applies it to the active
    // map pane. Going in, going out and returning to actual size differ only in that function.
    auto zoomMap = [this](int (*step)(int)) {
        if (DocumentFrame* frame = activeFrame(); frame && frame->mapView())
            frame->mapView()->setZoom(step(frame->mapView()->zoom()));
    };
    // The helper is captured by value because it is a local variable and the handlers outlive this
    // method.
    handle(cmd::ZoomIn, [zoomMap] { zoomMap(&marl::zoomIn); });
    handle(cmd::ZoomOut, [zoomMap] { zoomMap(&marl::zoomOut); });
    // This step ignores the present zoom and returns the constant, so it gives the same result
    // from any zoom level.
    handle(cmd::ZoomActualSize, [zoomMap] { zoomMap([](int) { return kActualSizeZoom; }); });
    handle(cmd::FindText, [this] {
        if (TextView* view = activeTextView())
            view->openFindBar();
    });
}

// Action and Options: the orders, diplomacy, the simulator and the display options.
void MainWindow::connectOrderCommands()
{
    handleWithDocument(cmd::RepeatAction, [this](GameDocument& doc) { runRepeatAction(doc); });
    handleWithDocument(cmd::LocateHero, [this](GameDocument& doc) { runLocateHero(doc, this); });
    handleWithDocument(cmd::LocateProvince, [this](GameDocument& doc) { runLocateProvince(doc, this); });
    handleWithDocument(cmd::CopyTextMap, [this](GameDocument& doc) { runCopyTextMap(doc, this); });
    // The kingdom and undo commands are installed by functions outside this class. They get
    // handle() wrapped in a lambda, as a template cannot be passed on itself, so their commands
    // count as having a handler just like those connected here. Their handlers take no argument
    // and so do not receive the check state.
    installKingdomCommands(*this, [this](int id, std::function<void()> run) { handle(id, std::move(run)); });
    installUndoCommands(*this, [this](int id, std::function<void()> run) { handle(id, std::move(run)); });
    handleWithDocument(cmd::SimulateBattle, [this](GameDocument& doc) { runSimulateBattle(doc, app_.ui(), this); });
    for (int id : {cmd::PrintInColor, cmd::DisplayEmptyHexes, cmd::DisplayDiscoveries, cmd::DisplayTreasures, cmd::DisplayHeroes,
                   cmd::HeroSightings, cmd::ShowChanges, cmd::AgeOfKnowledge, cmd::ViewNotes})
        handle(id, [this, id] {
            // The application keeps the option and the action only mirrors it. The refresh that
            // follows takes the check mark from optionChecked(), so the mark agrees with the
            // stored option even if the click has set it differently.
            app_.toggleOption(id);
            updateCommands();
        });

    for (int id : {cmd::PrintoutScaling, cmd::Borders, cmd::ProvincialTags, cmd::SetHeraldryDirectory})
        handle(id, [this, id] { app_.onOptionDialog(id); });
}

// Prepares both complete menu sets once; showMenus() later only swaps them. Commands such as Open
// are in both sets as the same action, so neither set has to be brought up to date separately.
void MainWindow::buildMenus()
{
    // Builds one menu from a list of ids. The object name tells apart menus with the same title,
    // such as "mainFileMenu" and "fileMenu".
    auto menu = [this](const QString& title, const char* name, std::initializer_list<int> ids) {
        auto* m = new QMenu(title, this);
        m->setObjectName(QLatin1String(name));
        for (int id : ids) {
            // 0 stands for a separator, so it cannot serve as a command id in these lists.
            if (id == 0)
                m->addSeparator();
            else if (id == cmd::FileMru1) {
                // The single id FileMru1 expands to all the recent-file slots. Those without a
                // file are hidden and take no room in the menu.
                for (QAction* a : recentActions_)
                    m->addAction(a);
            } else
                m->addAction(action(id));
        }
        // Refreshes the states just before the menu opens, which catches changes that came about
        // without an action being triggered.
        connect(m, &QMenu::aboutToShow, this, &MainWindow::updateCommands);
        return m;
    };
    constexpr int sep = 0;

    mainMenus_ = {
        menu(QStringLiteral("&File"), "mainFileMenu",
             {cmd::FileOpen, cmd::FilePrintSetup, sep, cmd::FileMru1, sep, cmd::AppExit}),
        menu(QStringLiteral("&View"), "mainViewMenu", {cmd::ViewToolbar, cmd::ViewStatusBar, cmd::Overview}),
        menu(QStringLiteral("&Help"), "mainHelpMenu", {cmd::HelpIndex, cmd::HelpUsing, sep, cmd::AppAbout}),
    };

    // Kept in a member of its own because fillWindowMenu() adds the list of open windows below
    // these fixed entries each time the menu opens.
    windowMenu_ = menu(QStringLiteral("&Window"), "windowMenu", {cmd::WindowNew, cmd::WindowCascade, cmd::WindowTile});
    connect(windowMenu_, &QMenu::aboutToShow, this, &MainWindow::fillWindowMenu);
    documentMenus_ = {
        menu(QStringLiteral("&File"), "fileMenu",
             {cmd::FileOpen, cmd::FileClose, cmd::FileSave, cmd::SendMoves, sep, cmd::Merge, cmd::BatchMerge, cmd::BatchAnalysis,
              cmd::SaveAuxInfo, cmd::MergeAuxInfo, cmd::FindInFiles, sep, cmd::FilePrint, cmd::FilePrintPreview,
              cmd::FilePrintSetup, cmd::ExportMapImage, sep, cmd::FileMru1, sep, cmd::AppExit}),
        menu(QStringLiteral("&Edit"), "editMenu",
             {cmd::EditUndo, cmd::EditRedo, sep, cmd::EditCut, cmd::EditCopy, cmd::EditPaste, sep, cmd::FindText, sep,
              cmd::CopyTextMap, cmd::EditNote}),
        menu(QStringLiteral("&Action"), "actionMenu",
             {cmd::RepeatAction, cmd::CheckActions, cmd::SimulateBattle, cmd::NewAbilities, sep, cmd::TreatWithKings,
              cmd::BreakWithKings, cmd::Vote, cmd::SendMessage, cmd::ModeratorComments}),
        menu(QStringLiteral("&View"), "viewMenu",
             {cmd::ViewToolbar, cmd::ViewStatusBar, cmd::Overview, sep, cmd::ResultsWindow, cmd::AnalysisWindow,
              cmd::HeroSightings, cmd::ViewNotes, cmd::ListWindow, sep, cmd::ChangesWindow, cmd::ShowChanges,
              cmd::AgeOfKnowledge, cmd::KingdomStatistics, cmd::PreviousTurn, cmd::NextTurn, sep, cmd::MeasureDistance,
              cmd::LocateHero, cmd::LocateProvince, cmd::SetOrigin, sep, cmd::ZoomIn, cmd::ZoomOut, cmd::ZoomActualSize,
              sep, cmd::AdjustVerticalSplit, cmd::AdjustHorizontalSplit, cmd::SaveWindowArrangement}),
        menu(QStringLiteral("&Options"), "optionsMenu",
             {cmd::PrintoutScaling, cmd::PrintArea, cmd::PrintInColor, sep, cmd::DisplayEmptyHexes, cmd::Borders,
              cmd::ProvincialTags, sep, cmd::DisplayDiscoveries, cmd::DisplayTreasures, cmd::DisplayHeroes, sep,
              cmd::SetHeraldryDirectory}),
        windowMenu_,
        menu(QStringLiteral("&Help"), "helpMenu", {cmd::HelpIndex, cmd::HelpUsing, sep, cmd::AppAbout}),
    };
}

void MainWindow::buildToolBar()
{
    auto* bar = new QToolBar(QStringLiteral("Toolbar"), this);
    // This name is the key by which the ViewToolbar handler and updateCommands() find the bar
    // again.
    bar->setObjectName(QStringLiteral("toolBar"));
    bar->setMovable(false);
    bar->setFloatable(false);
    bar->setIconSize(QSize(16, 16));
    bar->setContextMenuPolicy(Qt::PreventContextMenu);
    // The bar's own toggle action would otherwise be offered in the main window's standard context
    // menu. Hiding it leaves the ViewToolbar command as the switch.
    bar->toggleViewAction()->setVisible(false);
    constexpr int sep = 0;
    for (int id : {cmd::FileOpen, cmd::FileSave, sep, cmd::FilePrint, sep, cmd::Merge, cmd::BatchMerge, sep,
                   cmd::SimulateBattle, sep, cmd::CheckActions, sep, cmd::LocateHero, cmd::LocateProvince, sep, cmd::Vote,
                   sep, cmd::PreviousTurn, cmd::NextTurn, sep, cmd::AppAbout}) {
        if (id == sep)
            bar->addSeparator();
        else
            bar->addAction(action(id));
    }
    // These two have no image in the command table and take the arrows of the current widget
    // style. The icon is set on the shared action, so it belongs to the menu entry as well.
    action(cmd::PreviousTurn)->setIcon(style()->standardIcon(QStyle::SP_ArrowBack));
    action(cmd::NextTurn)->setIcon(style()->standardIcon(QStyle::SP_ArrowForward));
    bar->installEventFilter(this);  // no tool tips
    addToolBar(Qt::TopToolBarArea, bar);
}

// Returning true ends the delivery of a tool-tip event to the watched object; every other event
// goes on to the base class.
bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::ToolTip)
        return true;
    return QMainWindow::eventFilter(watched, event);
}

// Puts one of the two menu sets on the menu bar and remembers which, so that callers can avoid a
// needless rebuild.
void MainWindow::showMenus(bool document)
{
    documentMenuShown_ = document;
    // Clearing takes the menus off the bar but does not delete them: they are children of the
    // window and are used again at the next swap.
    menuBar()->clear();
    for (QMenu* m : document ? documentMenus_ : mainMenus_)
        menuBar()->addMenu(m);
}

// The overview map in a dock under the frames; it follows the active frame's map pane.
void MainWindow::buildOverview()
{
    overview_ = new OverviewMap;
    overviewDock_ = new QDockWidget(QStringLiteral("Overview"), this);
    overviewDock_->setObjectName(QStringLiteral("overviewDock"));
    overviewDock_->setWidget(overview_);
    // As with the toolbar, the dock's own toggle action is hidden, because it would change the
    // visibility without storing the choice in the profile.
    overviewDock_->toggleViewAction()->setVisible(false);
    addDockWidget(Qt::BottomDockWidgetArea, overviewDock_);
    overviewDock_->setVisible(readShowOverview(app_.profile()));
    // Moved, docked elsewhere or floated, but hidden only through the View menu, which keeps the
    // choice in the settings.
    overviewDock_->setFeatures(QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable);
}

void MainWindow::onSubWindowActivated(QMdiSubWindow* window)
{
    // The frame comes from activeFrame() and not from the argument, which may be null while frames
    // are still open; the overview then stays with the frame used last.
    DocumentFrame* frame = activeFrame();
    overview_->setMapView(frame ? frame->mapView() : nullptr);
    // A null window alone does not mean that the last frame has gone. The short menus come back
    // only when the area's list is empty as well.
    bool document = window != nullptr || !mdiArea_->subWindowList().isEmpty();
    if (document != documentMenuShown_)
        showMenus(document);
    updateCommands();
}

// Rebuilds the window list each time the menu opens, so titles, order and check mark are those of
// that moment. Only the entries recorded in windowListActions_ are removed; the fixed commands
// above them stay.
void MainWindow::fillWindowMenu()
{
    for (QAction* a : windowListActions_) {
        windowMenu_->removeAction(a);
        // Taking an action out of the menu does not free it, so it is also deleted; otherwise each
        // opening of the menu would leave a set of actions behind.
        delete a;
    }
    windowListActions_.clear();
    QList<QMdiSubWindow*> windows = mdiArea_->subWindowList();
    if (windows.isEmpty())
        return;
    // The separator is recorded along with the windows, so it disappears with them and is not left
    // at the end of the menu when no window is open.
    windowListActions_.push_back(windowMenu_->addSeparator());
    int n = 1;
    for (QMdiSubWindow* w : windows) {
        // The number serves as the access key: a first window titled "Turn 12" is listed as "1
        // Turn 12" with the 1 underlined. From the tenth window on only the first digit is the
        // key, so it is shared with an earlier entry.
        QAction* a = windowMenu_->addAction(QStringLiteral("&%1 %2").arg(n++).arg(w->windowTitle()));
        a->setCheckable(true);
        a->setChecked(w == mdiArea_->activeSubWindow());
        connect(a, &QAction::triggered, this, [this, w] { mdiArea_->setActiveSubWindow(w); });
        windowListActions_.push_back(a);
    }
}

// Falls back to the frame used last when the area reports no active sub-window, so commands keep
// their target. The activation history ends with the most recent window, hence back(). The result
// is null when nothing is open or when the window is not a DocumentFrame.
DocumentFrame* MainWindow::activeFrame() const
{
    QMdiSubWindow* w = mdiArea_->activeSubWindow();
    if (!w) {
        QList<QMdiSubWindow*> list = mdiArea_->subWindowList(QMdiArea::ActivationHistoryOrder);
        if (!list.isEmpty())
            w = list.back();
    }
    return qobject_cast<DocumentFrame*>(w);
}

// Null means that no document frame is open. updateCommands() and handleWithDocument() rely on
// this as their test.
GameDocument* MainWindow::activeDocument() const
{
    DocumentFrame* f = activeFrame();
    return f ? &f->document() : nullptr;
}

TextView* MainWindow::activeTextView() const
{
    DocumentFrame* f = activeFrame();
    return f ? f->activeTextView() : nullptr;
}

// Sub-windows of other types are passed over. The area's default order is the order of creation,
// and updateFrameTitles() numbers the frames by it.
QList<DocumentFrame*> MainWindow::frames() const
{
    QList<DocumentFrame*> list;
    for (QMdiSubWindow* w : mdiArea_->subWindowList())
        if (auto* f = qobject_cast<DocumentFrame*>(w))
            list.push_back(f);
    return list;
}

// Opens a further view of a document that is already loaded. The steps run from placing the frame
// in the area, through its size and titles, to the focus and the commands, which are worked out
// last so that they see the finished frame.
DocumentFrame* MainWindow::createFrame(GameDocument& doc, FrameKind kind)
{
    auto* frame = new DocumentFrame(doc, kind);
    // The area becomes the frame's parent and so its owner. Nothing here deletes the frame.
    mdiArea_->addSubWindow(frame);
    // The preferred window arrangement, read afresh for every frame: maximized for every kind of
    // frame, the saved size for the standard one.
    WindowArrangement arrangement = readWindowArrangement(app_.profile());
    // Without a saved arrangement the frame fills the main window.
    if (arrangement.childFrameMaximized || !arrangement.saved) {
        frame->showMaximized();
    } else {
        // The saved size is used only for a standard frame and only if both numbers are positive.
        // The other case takes three quarters of the area, but at least 400 by 300: an area of
        // 1600 by 900 gives 1200 by 675, while 500 by 360 would give 375 by 270 and is raised to
        // 400 by 300.
        if (kind == FrameKind::Standard && arrangement.childFrameWidth > 0 && arrangement.childFrameHeight > 0)
            frame->resize(arrangement.childFrameWidth, arrangement.childFrameHeight);
        else
            frame->resize(std::max(400, mdiArea_->width() * 3 / 4), std::max(300, mdiArea_->height() * 3 / 4));
        frame->show();
    }
    watchModifiedMark(*this, *frame);
    // Maximizing or restoring a frame changes how the main window's title is put together, and
    // updateCommands() sets that title again.
    connect(frame, &QMdiSubWindow::windowStateChanged, this, &MainWindow::updateCommands);
    // All titles are done again, not just the new one: a second standard frame also turns the
    // first one's title from "name" into "name:1".
    updateFrameTitles();
    frame->widget()->setFocus(Qt::OtherFocusReason);
    // The activation signal may already have brought up the full menus; the flag avoids building
    // them twice.
    if (!documentMenuShown_)
        showMenus(true);
    updateCommands();
    return frame;
}

// Opens another frame for the active document and does nothing when there is none.
void MainWindow::newWindow(FrameKind kind)
{
    if (GameDocument* doc = activeDocument())
        createFrame(*doc, kind);
}

void MainWindow::updateFrameTitles()
{
    QList<DocumentFrame*> all = frames();
    for (DocumentFrame* f : all) {
        QString title = app_.documentTitle(f->document());
        // The single-view windows say what they show, so the Window menu tells them apart; the
        // document's frames are numbered among themselves.
        switch (f->kind()) {
        // Inside the switch, continue belongs to the surrounding loop: these kinds are finished
        // with their prefix and skip the numbering below.
        case FrameKind::Results: f->setWindowTitle(QStringLiteral("Results - %1").arg(title)); continue;
        case FrameKind::Analysis: f->setWindowTitle(QStringLiteral("Analysis - %1").arg(title)); continue;
        case FrameKind::Search: f->setWindowTitle(QStringLiteral("Search - %1").arg(title)); continue;
        case FrameKind::Standard: break;
        }
        // An earlier turn has a title of its own, without a number, but its frame still counts
        // below. With three standard frames of which the second shows an earlier turn, the others
        // are called ":1" and ":3".
        if (f->showingEarlierTurn()) {
            f->setWindowTitle(f->earlierTurnTitle());
            continue;
        }
        // One pass over all frames finds both how many standard frames the document has and which
        // of them this is. Documents are compared by address, so two documents with the same title
        // are numbered separately. A single frame has count 1 and keeps the plain title.
        int count = 0;
        int number = 0;
        for (DocumentFrame* g : all) {
            if (&g->document() == &f->document() && g->kind() == FrameKind::Standard) {
                ++count;
                if (g == f)
                    number = count;
            }
        }
        f->setWindowTitle(count > 1 ? QStringLiteral("%1:%2").arg(title).arg(number) : title);
    }
    // Only after the loop, because the main window's title contains the active frame's title,
    // which may just have changed.
    DocumentFrame* active = activeFrame();
    showTitleOf(active);
    setWindowModified(active && active->document().IsModified());
}

// The [*] is the place where Qt shows the modified mark that setWindowModified() switches. It is
// left out when no frame is open, as there is then no document to be modified.
void MainWindow::showTitleOf(DocumentFrame* active)
{
    // A maximized frame adds its own title to the window's, in brackets.
    if (active && !active->isMaximized())
        setWindowTitle(QStringLiteral("Marl by Ferro V3 - %1[*]").arg(active->windowTitle()));
    else
        setWindowTitle(active ? QStringLiteral("Marl by Ferro V3[*]") : QStringLiteral("Marl by Ferro V3"));
}

// Fills the slots in the order given. Files beyond the number of slots are ignored, and slots
// beyond the number of files are hidden.
void MainWindow::setRecentFiles(const QStringList& files)
{
    for (int i = 0; i < recentActions_.size(); ++i) {
        QAction* a = recentActions_[i];
        if (i < files.size()) {
            // The menu shows just the file name with its number, so a third file ending in
            // "turn7.dat" reads "3 turn7.dat". The complete path goes into the status tip, which
            // tells files of the same name apart.
            QString shown = QFileInfo(files[i]).fileName();
            a->setText(QStringLiteral("&%1 %2").arg(i + 1).arg(shown));
            a->setStatusTip(files[i]);
            // This property is what the slot's handler opens; the shown text is never turned back
            // into a path.
            a->setProperty("path", files[i]);
            a->setVisible(true);
        } else {
            a->setVisible(false);
        }
    }
}

// Derives the state of the commands from the active frame, its document and the options, keeping
// nothing between calls. It can therefore be called at any time and as often as needed, and a new
// condition belongs here, not at the place that changes the state.
void MainWindow::updateCommands()
{
    GameDocument* doc = activeDocument();
    TextView* view = activeTextView();
    DocumentFrame* frame = activeFrame();
    for (auto& [id, a] : actions_) {
        // The starting point is a handler and, where needed, a document. Within the loop the later
        // rules can only turn this off, never on again.
        bool enabled = built_[id] && (!needsDocument(id) || doc != nullptr);
        if (id == cmd::EditCopy)
            enabled = enabled && view != nullptr;
        if (id == cmd::FilePrint || id == cmd::FilePrintPreview)
            enabled = enabled && (view != nullptr || focusedMapView(frame) != nullptr);
        // The map view's own commands; Set Origin only while the map wraps around.
        if (id == cmd::PrintArea || id == cmd::ZoomIn || id == cmd::ZoomOut || id == cmd::ZoomActualSize || id == cmd::EditNote)
            enabled = enabled && frame && frame->mapView();
        if (id == cmd::FindText)
            enabled = enabled && view != nullptr;
        if (id == cmd::SetOrigin)
            enabled = enabled && frame && frame->mapView() && canSetOrigin(*frame->mapView());
        if (id == cmd::PreviousTurn || id == cmd::NextTurn)
            enabled = enabled && frame && frame->canStepTurn(id == cmd::PreviousTurn ? -1 : 1);
        if (id == cmd::ChangesWindow || id == cmd::KingdomStatistics)
            enabled = enabled && frame && frame->mapView();
        // While an earlier turn is shown, whatever worksOnEarlierTurn() does not list is switched
        // off, even if all its other conditions are met.
        if (frame && frame->showingEarlierTurn() && !worksOnEarlierTurn(id))
            enabled = false;
        // The document may be dereferenced here because enabled is already false without one:
        // RepeatAction is not among the exceptions in needsDocument(). Adding it there would break
        // this line.
        if (id == cmd::RepeatAction)
            enabled = enabled && canRepeatAction(*doc);
        if (id == cmd::NextPane || id == cmd::PrevPane)
            enabled = enabled && frame && frame->textViews().size() > 1;
        // This is asked for every id that is still enabled, not just for the kingdom commands, so
        // it has to answer true for ids it does not deal with. The document passed may be null.
        enabled = enabled && kingdomCommandEnabled(id, doc);
        // The splitter commands and the window arrangement belong to the three-pane frame.
        if (id == cmd::AdjustVerticalSplit || id == cmd::AdjustHorizontalSplit || id == cmd::SaveWindowArrangement)
            enabled = enabled && frame && frame->isThreePane();
        // Disabling the action stops its shortcut too, not only the menu entry and the button.
        a->setEnabled(enabled);
        // setChecked() does not emit triggered, so bringing the mark up to date does not run the
        // option's handler again.
        if (isOption(id))
            a->setChecked(app_.optionChecked(id));
    }
    updateUndoCommands(*this, doc);
    // This has to follow updateUndoCommands(), which is given the document but not the frame and
    // so cannot know that an earlier turn is shown.
    if (frame && frame->showingEarlierTurn()) {
        action(cmd::EditUndo)->setEnabled(false);
        action(cmd::EditRedo)->setEnabled(false);
    }
    // isVisibleTo() tells whether the bar would show if this window did. The mark is therefore
    // right even during construction, when isVisible() would still be false.
    action(cmd::ViewToolbar)->setChecked(findChild<QToolBar*>(QStringLiteral("toolBar")) &&
                                         findChild<QToolBar*>(QStringLiteral("toolBar"))->isVisibleTo(this));
    action(cmd::ViewStatusBar)->setChecked(statusBar()->isVisibleTo(this));
    action(cmd::Overview)->setChecked(overviewDock_ && overviewDock_->isVisibleTo(this));
    // Replaces the result of the loop for this command: having a map pane decides it.
    action(cmd::MeasureDistance)->setEnabled(frame && frame->mapView());
    // The mark follows the active frame's view, so it can change just by going to another frame.
    action(cmd::MeasureDistance)->setChecked(frame && frame->mapView() && frame->mapView()->measuring());
    // This method runs very often, so the overview is given a map view only when the active one
    // really differs from the one it has.
    if (overview_ && overview_->mapView() != (frame ? frame->mapView() : nullptr))
        overview_->setMapView(frame ? frame->mapView() : nullptr);
    showTitleOf(frame);
    // A changed document shows the usual mark in the title until its orders are saved.
    setWindowModified(doc != nullptr && doc->IsModified());
}

// The window closes only if two steps succeed. prepareToCloseAll() comes before any frame is
// closed, so a refusal there leaves all windows as they were.
void MainWindow::closeEvent(QCloseEvent* event)
{
    if (!prepareToCloseAll(app_)) {
        event->ignore();
        return;
    }
    mdiArea_->closeAllSubWindows();
    // A sub-window can refuse its own close event. If one is left, the main window stays open too,
    // though other frames may already have closed.
    if (!mdiArea_->subWindowList().isEmpty()) {
        event->ignore();
        return;
    }
    QMainWindow::closeEvent(event);
}

namespace {

// A dropped turn file is read, never taken: the drop is accepted as a copy (or, where the source
// offers no copy, as a link), so the source keeps its file.  A source that offers only to move
// the file is refused.
bool acceptAsCopy(QDropEvent* event)
{
    // Serves the enter, move and drop events alike, since the first two are derived from
    // QDropEvent. Data without URLs is refused at once.
    if (!event->mimeData()->hasUrls())
        return false;
    Qt::DropActions offered = event->possibleActions();
    // An offer of copy and move gives copy, link and move gives link, and move alone gives false.
    if (offered & Qt::CopyAction)
        event->setDropAction(Qt::CopyAction);
    else if (offered & Qt::LinkAction)
        event->setDropAction(Qt::LinkAction);
    else
        return false;
    // Plain accept() keeps the action chosen above, whereas acceptProposedAction() would put back
    // the one the source proposed, which may be a move.
    event->accept();
    return true;
}

}  // namespace

void MainWindow::dragEnterEvent(QDragEnterEvent* event)
{
    if (!acceptAsCopy(event))
        event->ignore();
}

// Each move event is answered separately, so the action is chosen again here and does not rest on
// the answer to the enter event.
void MainWindow::dragMoveEvent(QDragMoveEvent* event)
{
    if (!acceptAsCopy(event))
        event->ignore();
}

void MainWindow::dropEvent(QDropEvent* event)
{
    // The drop itself is tested again because it is an event of its own, with its own action to
    // set.
    if (!acceptAsCopy(event)) {
        event->ignore();
        return;
    }
    // The files from the URI list's own bytes: a QUrl's path loses those that are no UTF-8.
    const QStringList files = droppedFiles(*event->mimeData());
    activateWindow();
    // The files are opened one after another in the order of the list. An empty list opens
    // nothing, although the drop has been accepted by then.
    for (const QString& file : files)
        app_.OpenDocumentFile(file);
}

}  // namespace marl::gui
