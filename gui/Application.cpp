/*
 * Owns the open turn documents, their draft keepers, the settings and the main window, and carries
 * a document from opening to closing. InitInstance must run after construction and before any file
 * is opened, since opening needs the main window. OpenDocumentFile registers a document and gives
 * it a frame; the document then lives until frameGone finds no other frame showing it. An option
 * command flips its switch, saves it to the profile and refreshes only what depends on it.
 */
#include "gui/Application.h"

#include <QApplication>
#include <QDir>
#include <QIcon>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMdiArea>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QStandardPaths>
#include <QStatusBar>
#include <algorithm>

#include "core/document/DocumentLifecycle.h"
#include "core/document/OrdersDraft.h"
#include "core/formats/Heraldry.h"
#include "core/formats/OpenDocument.h"
#include "core/formats/ResultsText.h"
#include "core/orders/OrdersSummary.h"
#include "core/support/MessageText.h"
#include "core/support/ViewSettings.h"
#include "gui/AboutDialog.h"
#include "gui/CommandLine.h"
#include "gui/Commands.h"
#include "gui/DocumentCommands.h"
#include "gui/DocumentFrame.h"
#include "gui/TurnMemoryWindows.h"
#include "gui/DraftKeeper.h"
#include "gui/Encoding.h"
#include "gui/FilePaths.h"
#include "gui/HelpDialog.h"
#include "gui/MainWindow.h"
#include "gui/map/MapView.h"

// The icons and the built-in user guide live in a static library: register them by hand.
static void initResources() { Q_INIT_RESOURCE(marldesk); }

namespace marl::gui {

namespace {

// Set by the constructor and cleared by the destructor; it does not own the application.
Application* theApp = nullptr;

std::filesystem::path configDirectory()
{
    QString dir = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    return std::filesystem::path(QFile::encodeName(dir).toStdString());
}

std::string localPath(const QString& path) { return pathToBytes(path); }
QString displayPath(const std::string& path) { return pathToQString(path); }

}  // namespace

// Only the path of the profile is settled here; the settings are read in InitInstance. The failure
// handler captures this object, so it must not be called after the application is gone.
Application::Application() : profile_(profilePath(configDirectory()))
{
    // A setting that cannot be saved is said on the status line: the program goes on with it.
    profile_.setWriteFailureHandler([this](const std::string& error) {
        ui_.statusText("The settings could not be saved: " + filePathText(error));
    });
    initResources();
    theApp = this;
}

Application::~Application()
{
    // Frames first: their views unregister from the documents.
    mainWindow_.reset();
    // The keepers refer to the documents, so they must go before them. Resetting the window above
    // has already made mainWindow_ null while its frames were being destroyed, so a call to
    // frameGone from there returns at once and the documents last until the next line.
    draftKeepers_.clear();
    documents_.clear();
    if (theApp == this)
        theApp = nullptr;
}

Application* Application::instance() { return theApp; }

// The fallback of 2.0 serves code that draws without an application object.
double Application::textScale() { return theApp ? theApp->settings_.textScale : 2.0; }

// The settings are read before the main window is built, so that it can ask for them from the
// start. The interface gets its owner and status bar before the command line is acted on, because
// opening a file may need to report something. A file that fails to open does not stop the
// program: the result is true in any case.
bool Application::InitInstance(const QString& commandLine)
{
    recentFiles_.load(profile_);
    settings_ = readAppSettings(profile_);
    heroSightings_ = readShowHeroSightings(profile_);
    showNotes_ = readShowNotes(profile_);
    showChanges_ = readShowChanges(profile_);
    ageOfKnowledge_ = readShowAgeOfKnowledge(profile_);

    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/marldesk.xpm")));
    mainWindow_ = std::make_unique<MainWindow>(*this);
    ui_.setOwner(mainWindow_.get());
    ui_.setStatusBar(mainWindow_->statusBar());
    mainWindow_->setRecentFiles(recentFiles());
    mainWindow_->show();

    StartRequest start = parseCommandLine(commandLine);
    switch (start.kind) {
    case StartRequest::ShowOpenDialog: onFileOpen(); break;
    case StartRequest::Nothing: break;
    case StartRequest::OpenFile: OpenDocumentFile(start.fileName); break;
    }
    return true;
}

// Created on first use and then kept, so what the player chooses in the page setup holds for later
// printing in the same session.
QPrinter& Application::printer()
{
    if (!printer_) {
        printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer_->setResolution(300);
    }
    return *printer_;
}

// Returns the document, or null when the path is empty or the file cannot be opened. A file that
// is already open is not read again: one of its frames comes to the front and the existing
// document is returned, with any changes made to it.
GameDocument* Application::OpenDocumentFile(const QString& path)
{
    if (path.isEmpty())
        return nullptr;
    // Open documents are compared by this absolute form, so a relative path finds a turn that was
    // opened by its full one.
    std::string full = absolutePathBytes(path);
    for (const auto& doc : documents_) {
        if (doc->pathName == full) {
            for (DocumentFrame* f : mainWindow_->frames())
                if (&f->document() == doc.get()) {
                    mainWindow_->mdiArea()->setActiveSubWindow(f);
                    break;
                }
            return doc.get();
        }
    }
    auto doc = std::make_unique<GameDocument>(ui_);
    bool opened;
    {
        // The block ends the wait cursor before the questions about drafts and changes are put to
        // the player.
        WaitCursor wait(ui_);
        // The heraldry directory as set now; a change takes effect with the next open.
        openContext_.heraldryDirectory = settings_.heraldryDirectory;
        openContext_.installedHeraldryDirectory =
            installedHeraldryDirectory(localPath(QCoreApplication::applicationFilePath()));
        opened = openDocument(*doc, full, openContext_, resultsOptions(settings_));
    }
    // Nothing has been registered yet, so a failed document is simply freed and no frame, keeper
    // or recent entry is left behind.
    if (!opened)
        return nullptr;
    if (setPathName(*doc, full, true, openContext_))
        addRecentFile(doc->pathName);
    // The pointer stays valid after the move, and also when the vector grows: only the owning
    // pointers change place, not the document. It must be in the list before its frame is created,
    // so that code asking for the open documents finds it.
    GameDocument* raw = doc.get();
    documents_.push_back(std::move(doc));
    mainWindow_->createFrame(*raw, FrameKind::Standard);
    // The question comes with the turn in view; the keeper starts after it, so that a draft the
    // player declined is not taken for one of this session.
    std::string drafts = draftDirectory();
    // Batch analysis opening earlier turns asks nothing: their drafts wait for a turn opened alone.
    if (!openContext_.batchOpening)
        offerDraft(*raw, drafts, resultsOptions(settings_));
    // Turns opened by batch analysis get a keeper too; only the question about an earlier draft is
    // left out for them.
    draftKeepers_.push_back(std::make_unique<DraftKeeper>(*raw, drafts));
    // Another turn of the game may tell more of where the heroes went.
    refreshHeroSightings();
    if (!openContext_.batchOpening)
        offerChangesWindow(*mainWindow_, *raw);
    return raw;
}

// A file that no longer opens is dropped from the list, and the shorter list is saved and shown at
// once.
GameDocument* Application::openRecentFile(const QString& path)
{
    GameDocument* doc = OpenDocumentFile(path);
    if (!doc) {
        recentFiles_.remove(localPath(path));
        recentFiles_.save(profile_);
        mainWindow_->setRecentFiles(recentFiles());
    }
    return doc;
}

// The pointers are borrowed and the list is a snapshot: closing the last frame of a document frees
// it, so the list should not be kept across that.
std::vector<GameDocument*> Application::documents() const
{
    std::vector<GameDocument*> list;
    for (const auto& d : documents_)
        list.push_back(d.get());
    return list;
}

QString Application::documentTitle(const GameDocument& doc) const { return fromGameText(doc.title); }

// Only closes the frames, and only if prepareToClose agrees. The document itself is freed by
// frameGone once the last of them has gone.
void Application::closeDocument(GameDocument& doc)
{
    if (!prepareToClose(doc))
        return;
    for (DocumentFrame* f : mainWindow_->frames())
        if (&f->document() == &doc)
            f->close();
}

// Null while a document has no keeper yet, as during the draft question in OpenDocumentFile.
DraftKeeper* Application::draftKeeper(const GameDocument& doc) const
{
    for (const auto& k : draftKeepers_)
        if (&k->document() == &doc)
            return k.get();
    return nullptr;
}

QStringList Application::recentFiles() const
{
    QStringList list;
    for (const std::string& f : recentFiles_.files())
        list.push_back(displayPath(f));
    return list;
}

// The window may not exist, in which case the list is still saved and the menu is left alone.
void Application::addRecentFile(const std::string& path)
{
    recentFiles_.add(path);
    recentFiles_.save(profile_);
    if (mainWindow_)
        mainWindow_->setRecentFiles(recentFiles());
}

// The pattern stands in the name box as a first suggestion. Since the mode is ExistingFile, at
// most one file comes back, and cancelling opens nothing.
void Application::onFileOpen()
{
    QFileDialog dialog(mainWindow_.get(), QStringLiteral("Open File"), QDir::currentPath());
    dialog.setObjectName(QStringLiteral("openDialog"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setNameFilters({QStringLiteral("QV Turns (xk*.k*)"), QStringLiteral("All Files (*.*)")});
    dialog.selectFile(QStringLiteral("xk*.k*"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    OpenDocumentFile(dialog.selectedFiles().front());
}

void Application::onAppAbout()
{
    AboutDialog about(mainWindow_.get());
    about.exec();
}

void Application::onHelp()
{
    HelpDialog help(mainWindow_.get());
    help.exec();
}

void Application::onPrintSetup()
{
    QPageSetupDialog dialog(&printer(), mainWindow_.get());
    dialog.exec();
}

// An id that is not one of these switches counts as unchecked.
bool Application::optionChecked(int id) const
{
    switch (id) {
    case cmd::PrintInColor: return settings_.inColor;
    case cmd::DisplayEmptyHexes: return settings_.showEmptyHexes;
    case cmd::DisplayDiscoveries: return settings_.showDiscoveries;
    case cmd::DisplayTreasures: return settings_.showTreasures;
    case cmd::DisplayHeroes: return settings_.showHeroes;
    case cmd::HeroSightings: return heroSightings_;
    case cmd::ViewNotes: return showNotes_;
    case cmd::ShowChanges: return showChanges_;
    case cmd::AgeOfKnowledge: return ageOfKnowledge_;
    default: return false;
    }
}

// The cases end in two ways. Those that break alter what the results text contains, so all
// documents are rebuilt at the end: hiding the heroes does this. Those that return have already
// done the smaller refresh they need, or need none. A new option must choose the right ending, or
// the open windows show the old state. Each case saves its switch before any refresh.
void Application::toggleOption(int id)
{
    switch (id) {
    case cmd::PrintInColor:
        // Only printing uses it: nothing is redrawn.
        settings_.inColor = !settings_.inColor;
        writeInColor(profile_, settings_);
        return;
    case cmd::DisplayEmptyHexes:
        settings_.showEmptyHexes = !settings_.showEmptyHexes;
        writeShowEmptyHexes(profile_, settings_);
        break;
    case cmd::DisplayDiscoveries:
        settings_.showDiscoveries = !settings_.showDiscoveries;
        writeShowDiscoveries(profile_, settings_);
        break;
    case cmd::DisplayTreasures:
        settings_.showTreasures = !settings_.showTreasures;
        writeShowTreasures(profile_, settings_);
        break;
    case cmd::DisplayHeroes:
        settings_.showHeroes = !settings_.showHeroes;
        writeShowHeroes(profile_, settings_);
        break;
    case cmd::HeroSightings:
        // The texts stay as they are: only the map panes change.
        heroSightings_ = !heroSightings_;
        writeShowHeroSightings(profile_, heroSightings_);
        refreshHeroSightings();
        return;
    case cmd::ViewNotes:
        // Only the map panes change (screen, print and image export read the same switch).
        showNotes_ = !showNotes_;
        writeShowNotes(profile_, showNotes_);
        for (const auto& doc : documents_)
            for (MapView* view : mapViewsOf(*doc))
                view->setDisplayOptions(std::nullopt);
        return;
    // Shares the refresh of the sightings, which goes through the map panes of the documents and
    // of the earlier turns; the texts are not rebuilt.
    case cmd::ShowChanges:
        showChanges_ = !showChanges_;
        writeShowChanges(profile_, showChanges_);
        refreshHeroSightings();
        return;
    case cmd::AgeOfKnowledge:
        ageOfKnowledge_ = !ageOfKnowledge_;
        writeShowAgeOfKnowledge(profile_, ageOfKnowledge_);
        refreshHeroSightings();
        return;
    default:
        return;
    }
    refreshAllDocuments();
}

// Also run when a document opens or closes, since one turn's sightings can draw on the others. The
// window is tested because it is null while the application shuts down.
void Application::refreshHeroSightings()
{
    for (const auto& doc : documents_)
        for (MapView* view : mapViewsOf(*doc))
            view->refreshSightings();
    // The earlier turns shown in frames are no documents of the application.
    if (mainWindow_)
        for (DocumentFrame* f : mainWindow_->frames())
            if (f->showingEarlierTurn() && f->mapView())
                f->mapView()->refreshSightings();
}

// Both texts are rebuilt before the views are told, so that they redraw from the new text and not
// from the old.
void Application::refreshAllDocuments()
{
    ResultsOptions options = resultsOptions(settings_);
    for (const auto& doc : documents_) {
        buildResultsText(*doc, options);
        buildActionsText(*doc);
        doc->updateAllViews(nullptr, Hint::All);
    }
}

// The namespace has to be named: a plain canCloseFrame would find this member and not the free
// function.
bool Application::canCloseFrame(DocumentFrame& frame)
{
    // The last frame of a changed document asks whether to save its moves first.
    return gui::canCloseFrame(*this, frame);
}

// Called as a frame goes away; that frame is left out of the search, since it may still be among
// the window's children. If another frame shows the document, nothing happens. With two frames
// open, the first call returns in the loop and the second frees the document.
void Application::frameGone(GameDocument& doc, DocumentFrame* frame)
{
    if (!mainWindow_)
        return;
    // Frames that were closed but are not deleted yet still show the document: count them too.
    for (DocumentFrame* f : mainWindow_->findChildren<DocumentFrame*>())
        if (f != frame && &f->document() == &doc)
            return;
    // The keeper goes first, because it refers to the document that is about to be freed.
    std::erase_if(draftKeepers_, [&](const auto& k) { return &k->document() == &doc; });
    auto it = std::find_if(documents_.begin(), documents_.end(), [&](const auto& d) { return d.get() == &doc; });
    if (it != documents_.end()) {
        // This destroys the document, so doc must not be used from here on.
        documents_.erase(it);
        // The sightings of the other turns no longer count what the closed one saw.
        refreshHeroSightings();
    }
}

}  // namespace marl::gui
