/*
 * Holds the program's state in one object that frames reach through instance(). InitInstance loads
 * the stored lists and settings, builds the main frame and then acts on the command line. A
 * document enters documents_ in OpenDocumentFile once it has opened, gets a frame, and leaves in
 * frameGone when its last frame is destroyed. Option toggles change settings_, write it to the
 * profile and, where the views depend on it, run refreshAllDocuments.
 */
#include "gui/CMarlApp.h"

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

#include "core/game/ResultsText.h"
#include "core/map/Heraldry.h"
#include "core/orders/OrdersSummary.h"
#include "core/support/MessageText.h"
#include "gui/AboutDialog.h"
#include "gui/CMainFrame.h"
#include "gui/CMarlFrame.h"
#include "gui/CommandLine.h"
#include "gui/Commands.h"
#include "gui/DocumentCommands.h"
#include "gui/Encoding.h"
#include "gui/HelpDialog.h"

// The icons and the built-in user guide live in a static library: register them by hand.
static void initResources() { Q_INIT_RESOURCE(marldesk); }

namespace marl::gui {

namespace {

CMarlApp* theApp = nullptr;

std::filesystem::path configDirectory()
{
    QString dir = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    return std::filesystem::path(QFile::encodeName(dir).toStdString());
}

std::string localPath(const QString& path) { return QFile::encodeName(path).toStdString(); }
QString displayPath(const std::string& path) { return QFile::decodeName(QByteArray::fromStdString(path)); }

}  // namespace

CMarlApp::CMarlApp() : profile_(profilePath(configDirectory()))
{
    // A setting that cannot be saved is said on the status line: the program goes on with it.
    profile_.setWriteFailureHandler([this](const std::string& error) {
        ui_.statusText("The settings could not be saved: " + filePathText(error));
    });
    initResources();
    theApp = this;
}

// reset() sets mainFrame_ to null before it deletes the frame, so the frameGone calls made by
// dying child frames return at once and documents_ stays whole until clear().
CMarlApp::~CMarlApp()
{
    // Frames first: their views unregister from the documents.
    mainFrame_.reset();
    documents_.clear();
    if (theApp == this)
        theApp = nullptr;
}

CMarlApp* CMarlApp::instance() { return theApp; }

double CMarlApp::textScale() { return theApp ? theApp->settings_.textScale : 2.0; }

// The main frame must exist and ui_ must be tied to it before the command line is acted on:
// opening a document uses both, and the Open dialog takes the frame as its parent.
bool CMarlApp::InitInstance(const QString& commandLine)
{
    recentFiles_.load(profile_);
    settings_ = readAppSettings(profile_);

    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/marldesk.xpm")));
    mainFrame_ = std::make_unique<CMainFrame>(*this);
    ui_.setOwner(mainFrame_.get());
    ui_.setStatusBar(mainFrame_->statusBar());
    mainFrame_->setRecentFiles(recentFiles());
    mainFrame_->show();

    StartRequest start = parseCommandLine(commandLine);
    switch (start.kind) {
    case StartRequest::ShowOpenDialog: onFileOpen(); break;
    case StartRequest::Nothing: break;
    case StartRequest::OpenFile: OpenDocumentFile(start.fileName); break;
    }
    return true;
}

// Made on first use and then shared, so choices made in Print Setup still hold for the next
// caller.
QPrinter& CMarlApp::printer()
{
    if (!printer_) {
        printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer_->setResolution(300);
    }
    return *printer_;
}

// The document belongs to a local unique_ptr until it has opened, so a refused one is destroyed on
// return and never reaches documents_.
CMarlDoc* CMarlApp::OpenDocumentFile(const QString& path)
{
    if (path.isEmpty())
        return nullptr;
    // Making the path absolute lets different spellings meet: with /turns as the current
    // directory, xk1.k1 and /turns/xk1.k1 both compare as /turns/xk1.k1.
    std::string full = localPath(QFileInfo(path).absoluteFilePath());
    for (const auto& doc : documents_) {
        if (doc->pathName == full) {
            for (CMarlFrame* f : mainFrame_->frames())
                if (&f->document() == doc.get()) {
                    mainFrame_->mdiArea()->setActiveSubWindow(f);
                    break;
                }
            return doc.get();
        }
    }
    auto doc = std::make_unique<CMarlDoc>(ui_);
    bool opened;
    {
        WaitCursor wait(ui_);
        // The heraldry directory as set now; a change takes effect with the next open.
        openContext_.heraldryDirectory = settings_.heraldryDirectory;
        openContext_.installedHeraldryDirectory =
            installedHeraldryDirectory(localPath(QCoreApplication::applicationFilePath()));
        opened = doc->OnOpenDocument(full, openContext_, resultsOptions(settings_));
    }
    if (!opened)
        return nullptr;
    if (doc->SetPathName(full, true, openContext_))
        addRecentFile(doc->pathName);
    // The object keeps its heap address when the unique_ptr moves into the vector, so raw remains
    // valid. It is stored before the frame is made, because frameGone looks for it in documents_.
    CMarlDoc* raw = doc.get();
    documents_.push_back(std::move(doc));
    mainFrame_->createFrame(*raw, FrameKind::Standard);
    return raw;
}

// Any null result drops the entry, whether the file is gone or the document refused it; the
// shortened list is then saved and handed to the main frame.
CMarlDoc* CMarlApp::openRecentFile(const QString& path)
{
    CMarlDoc* doc = OpenDocumentFile(path);
    if (!doc) {
        recentFiles_.remove(localPath(path));
        recentFiles_.save(profile_);
        mainFrame_->setRecentFiles(recentFiles());
    }
    return doc;
}

std::vector<CMarlDoc*> CMarlApp::documents() const
{
    std::vector<CMarlDoc*> list;
    for (const auto& d : documents_)
        list.push_back(d.get());
    return list;
}

QString CMarlApp::documentTitle(const CMarlDoc& doc) const { return fromGameText(doc.title); }

// If prepareToClose says no, no frame is touched. Closing a frame only schedules its deletion, so
// doc outlives this loop; frameGone removes it later, when the last frame is destroyed.
void CMarlApp::closeDocument(CMarlDoc& doc)
{
    if (!prepareToClose(doc))
        return;
    for (CMarlFrame* f : mainFrame_->frames())
        if (&f->document() == &doc)
            f->close();
}

QStringList CMarlApp::recentFiles() const
{
    QStringList list;
    for (const std::string& f : recentFiles_.files())
        list.push_back(displayPath(f));
    return list;
}

void CMarlApp::addRecentFile(const std::string& path)
{
    recentFiles_.add(path);
    recentFiles_.save(profile_);
    if (mainFrame_)
        mainFrame_->setRecentFiles(recentFiles());
}

void CMarlApp::onFileOpen()
{
    QFileDialog dialog(mainFrame_.get(), QStringLiteral("Open File"), QDir::currentPath());
    dialog.setObjectName(QStringLiteral("openDialog"));
    // Set before the other properties, as QFileDialog asks: the option decides which kind of
    // dialog they apply to.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setNameFilters({QStringLiteral("QV Turns (xk*.k*)"), QStringLiteral("All Files (*.*)")});
    dialog.selectFile(QStringLiteral("xk*.k*"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    OpenDocumentFile(dialog.selectedFiles().front());
}

void CMarlApp::onAppAbout()
{
    AboutDialog about(mainFrame_.get());
    about.exec();
}

void CMarlApp::onHelp()
{
    HelpDialog help(mainFrame_.get());
    help.exec();
}

void CMarlApp::onPrintSetup()
{
    QPageSetupDialog dialog(&printer(), mainFrame_.get());
    dialog.exec();
}

// Covers the same ids as toggleOption; a new toggle needs a case in both.
bool CMarlApp::optionChecked(int id) const
{
    switch (id) {
    case cmd::PrintInColor: return settings_.inColor;
    case cmd::DisplayEmptyHexes: return settings_.showEmptyHexes;
    case cmd::DisplayDiscoveries: return settings_.showDiscoveries;
    case cmd::DisplayTreasures: return settings_.showTreasures;
    case cmd::DisplayHeroes: return settings_.showHeroes;
    default: return false;
    }
}

// Each case flips one flag and writes just that setting. A break leads to the redraw at the end, a
// return skips it.
void CMarlApp::toggleOption(int id)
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
    default:
        return;
    }
    refreshAllDocuments();
}

// The texts are rebuilt before the views are told, since a view redrawn earlier would still show
// the old ones.
void CMarlApp::refreshAllDocuments()
{
    ResultsOptions options = resultsOptions(settings_);
    for (const auto& doc : documents_) {
        buildResultsText(*doc, options);
        buildActionsText(*doc);
        doc->updateAllViews(nullptr, HINT_ALL);
    }
}

// The gui:: prefix is needed: without it the name would find this member function and not the free
// one.
bool CMarlApp::canCloseFrame(CMarlFrame& frame)
{
    // The last frame of a changed document asks whether to save its moves first.
    return gui::canCloseFrame(*this, frame);
}

// Called from the destructor of a frame, which findChildren still lists; hence the test against
// frame. With a standard and a results frame open, closing the results frame finds the other and
// returns; closing the standard one next finds none, and the document goes.
void CMarlApp::frameGone(CMarlDoc& doc, CMarlFrame* frame)
{
    if (!mainFrame_)
        return;
    // Frames that were closed but are not deleted yet still show the document: count them too.
    for (CMarlFrame* f : mainFrame_->findChildren<CMarlFrame*>())
        if (f != frame && &f->document() == &doc)
            return;
    auto it = std::find_if(documents_.begin(), documents_.end(), [&](const auto& d) { return d.get() == &doc; });
    // This destroys doc, so the caller must not touch it afterwards.
    if (it != documents_.end())
        documents_.erase(it);
}

}  // namespace marl::gui
