/*
 * Runs the analysis and search commands on the active document and shows each result in a new
 * frame. Each command returns without effect when no document is active, and otherwise stores its
 * result through the core before creating the frame that displays it. Batch analysis reaches the
 * application through a small host object, which lets the core open further turns without knowing
 * the user interface.
 */
#include "gui/AnalysisCommands.h"

#include <QFile>
#include <QMdiArea>

#include "core/analysis/FindInFiles.h"
#include "core/analysis/HeroAnalysis.h"
#include "core/document/BatchMerge.h"
#include "core/model/ResultsOptions.h"
#include "core/support/Format.h"
#include "core/support/UserInterface.h"
#include "gui/Application.h"
#include "gui/DocumentFrame.h"
#include "gui/Encoding.h"
#include "gui/FilePaths.h"
#include "gui/FindInFilesDialog.h"
#include "gui/MainWindow.h"

namespace marl::gui {

namespace {

// A vector of plain pointers does not convert to one of const pointers, so the list is copied
// element by element. The documents still belong to the application.
std::vector<const GameDocument*> openDocuments(const Application& app)
{
    std::vector<GameDocument*> docs = app.documents();
    return {docs.begin(), docs.end()};
}

// The application's open documents, as batch analysis sees them.
class AppAnalysisHost : public AnalysisHost {
public:
    explicit AppAnalysisHost(Application& app) : app_(app) {}

    std::vector<GameDocument*> openDocuments() override { return app_.documents(); }

    // The flag is up only while this one file opens: OpenDocumentFile then offers neither a saved
    // draft nor the changes window, which would interrupt the batch. The result is null when the
    // file cannot be opened.
    GameDocument* openBatchDocument(const std::string& path) override
    {
        OpenContext& context = app_.openContext();
        context.batchOpening = true;
        GameDocument* doc = app_.OpenDocumentFile(pathToQString(path));
        context.batchOpening = false;
        return doc;
    }

    void batchMergeDocument(GameDocument& doc) override
    {
        batchMerge(doc, false, app_.openContext(), resultsOptions(app_.settings()));
    }

    OpenContext* openContext() override { return &app_.openContext(); }

private:
    Application& app_;
};

}  // namespace

void onAnalysisWindow(Application& app, MainWindow& frame)
{
    GameDocument* doc = frame.activeDocument();
    if (!doc)
        return;
    analyseAllKingdoms(*doc, openDocuments(app));
    frame.createFrame(*doc, FrameKind::Analysis);
}

void onBatchAnalysis(Application& app, MainWindow& frame)
{
    GameDocument* doc = frame.activeDocument();
    if (!doc)
        return;
    // Remembered before the batch runs, because each turn it opens creates a frame that may become
    // the active one.
    QMdiSubWindow* active = frame.activeFrame();
    AppAnalysisHost host(app);
    batchAnalysis(*doc, host);
    // The earlier turns opened in frames of their own; the invoking window comes back to the
    // front and the analysis opens beside it.
    if (active && frame.mdiArea()->subWindowList().contains(active))
        frame.mdiArea()->setActiveSubWindow(active);
    frame.createFrame(*doc, FrameKind::Analysis);
}

void onFindInFiles(Application& app, MainWindow& frame)
{
    GameDocument* doc = frame.activeDocument();
    if (!doc)
        return;
    // The dialog starts from the settings of the last accepted search. Cancelling leaves both the
    // profile and the document as they were.
    FindInFilesDialog dialog(readSearchDialog(app.profile()), &frame);
    if (dialog.exec() != QDialog::Accepted)
        return;
    SearchDialogSettings settings = dialog.settings();
    writeSearchDialog(app.profile(), settings);
    findInFiles(*doc, settings);
    frame.createFrame(*doc, FrameKind::Search);
}

}  // namespace marl::gui
