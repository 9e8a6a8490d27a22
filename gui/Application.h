#pragma once
// The application object: owns the settings, the profile, the open documents and the main frame;
// carries out the application's commands (Open, About, Help, Print Setup, the Options toggles)
// and the start-up sequence.
#include <QObject>
#include <QString>
#include <memory>
#include <vector>

#include "core/model/GameDocument.h"
#include "core/model/OpenContext.h"
#include "core/support/Profile.h"
#include "core/support/Settings.h"
#include "gui/QtUserInterface.h"

class QPrinter;

namespace marl::gui {

class MainWindow;
class DocumentFrame;
class DraftKeeper;

class Application : public QObject {
    Q_OBJECT
public:
    Application();
    ~Application() override;

    static Application* instance();
    // The text print scale of the running application (2 without one).
    static double textScale();

    // Start-up: reads the settings, creates and shows the main frame, then acts on the command
    // line.  False only when the main frame could not be created.
    bool InitInstance(const QString& commandLine);

    MainWindow* mainWindow() const { return mainWindow_.get(); }
    QtUserInterface& ui() { return ui_; }
    Profile& profile() { return profile_; }
    const AppSettings& settings() const { return settings_; }
    OpenContext& openContext() { return openContext_; }
    QPrinter& printer();

    // Opens a turn file in a new document with its frame; the open document of the same file is
    // activated instead.  Null when the document refused or failed to open (it said why).
    GameDocument* OpenDocumentFile(const QString& path);
    // A file of the recent-file list; one that no longer opens leaves the list.
    GameDocument* openRecentFile(const QString& path);
    std::vector<GameDocument*> documents() const;
    QString documentTitle(const GameDocument& doc) const;
    void closeDocument(GameDocument& doc);
    // The keeper of the document's recovery draft (gui/DraftKeeper.h); null for one not open here.
    DraftKeeper* draftKeeper(const GameDocument& doc) const;
    QStringList recentFiles() const;

    // Commands.
    void onFileOpen();
    void onAppAbout();
    void onHelp();
    void onPrintSetup();
    void toggleOption(int id);
    // Printout Scaling, Borders, Provincial Tags and Set Heraldry Directory: the dialog, then on OK
    // store, write and refresh as each command does.
    void onOptionDialog(int id);
    bool optionChecked(int id) const;
    // View > Hero Sightings: whether the map panes mark where foreign heroes were last seen.
    bool showHeroSightings() const { return heroSightings_; }
    bool showNotes() const { return showNotes_; }
    // View > Show Changes and View > Age of Knowledge: what the map panes draw over the map.
    bool showChanges() const { return showChanges_; }
    bool showAgeOfKnowledge() const { return ageOfKnowledge_; }
    // Every map pane works its sightings out again from the documents open now.
    void refreshHeroSightings();
    // Rebuilds every document's results text and tells all its views (Hint::All).
    void refreshAllDocuments();

    // Frame bookkeeping.
    bool canCloseFrame(DocumentFrame& frame);
    void frameGone(GameDocument& doc, DocumentFrame* frame);

private:
    void addRecentFile(const std::string& path);

    QtUserInterface ui_;
    Profile profile_;
    AppSettings settings_;
    bool heroSightings_ = false;
    bool showNotes_ = true;
    bool showChanges_ = false;
    bool ageOfKnowledge_ = false;
    RecentFileList recentFiles_;
    OpenContext openContext_;
    std::vector<std::unique_ptr<GameDocument>> documents_;
    std::vector<std::unique_ptr<DraftKeeper>> draftKeepers_;  // one per document
    std::unique_ptr<MainWindow> mainWindow_;
    std::unique_ptr<QPrinter> printer_;
};

}  // namespace marl::gui
