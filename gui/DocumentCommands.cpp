#include "gui/DocumentCommands.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QPointer>
#include <filesystem>

#include "core/document/BatchMerge.h"
#include "core/document/CutTurnFile.h"
#include "core/document/DocumentLifecycle.h"
#include "core/document/OrdersDraft.h"
#include "core/formats/AllyMerge.h"
#include "core/formats/AuxFile.h"
#include "core/formats/MovesFile.h"
#include "core/formats/MovesFileName.h"
#include "core/model/ResultsOptions.h"
#include "core/support/Format.h"
#include "core/support/MessageText.h"
#include "core/support/Settings.h"
#include "core/support/UserInterface.h"
#include "gui/Application.h"
#include "gui/DocumentFrame.h"
#include "gui/FilePaths.h"
#include "gui/MainWindow.h"

namespace marl::gui {

namespace {

std::string localPath(const QString& path) { return dialogPathToBytes(path); }

int frameCount(Application& app, const GameDocument& doc)
{
    int n = 0;
    if (MainWindow* main = app.mainWindow())
        for (DocumentFrame* f : main->frames())
            if (&f->document() == &doc)
                ++n;
    return n;
}

}  // namespace

bool saveMoves(GameDocument& doc)
{
    if (!confirmCutTurnSave(doc, CutTurnSave::MovesFile, movesFilePath(doc.pathName)) || !saveDocument(doc))
        return false;
    // Where the orders went, for the player who looks for the file to send.
    doc.ui().statusText(format("Orders saved to %s", movesFileName(doc.pathName).fileName().c_str()));
    // The moves file holds the orders now; the recovery draft has done its work.
    removeDraft(doc.pathName, draftDirectory());
    return true;
}

bool saveModified(GameDocument& doc)
{
    if (!doc.IsModified())
        return true;
    std::string name = std::filesystem::path(doc.pathName).filename().string();
    switch (doc.ui().messageBox(format(kSaveChangesQuestion, filePathText(name).c_str()), kDefaultCaption, MessageIcon::Question,
                                MessageButtons::YesNoCancel)) {
    case MessageResult::Yes: return saveMoves(doc);
    case MessageResult::No:
        // The player lets the changes go: no draft brings them back at the next start.
        removeDraft(doc.pathName, draftDirectory());
        return true;
    default: return false;
    }
}

bool canCloseFrame(Application& app, DocumentFrame& frame)
{
    // The frame being closed is still listed: it is the last one when it is the only one.
    if (frameCount(app, frame.document()) > 1)
        return true;
    return saveModified(frame.document());
}

bool prepareToClose(GameDocument& doc)
{
    if (!saveModified(doc))
        return false;
    doc.SetModifiedFlag(false);
    return true;
}

bool prepareToCloseAll(Application& app)
{
    std::vector<GameDocument*> docs = app.documents();
    for (GameDocument* doc : docs)
        if (!saveModified(*doc))
            return false;
    // Every changed document was saved or let go: nothing asks again while the frames close.
    for (GameDocument* doc : docs)
        doc->SetModifiedFlag(false);
    return true;
}

QString mergeDialogDirectory(const GameDocument& doc)
{
    QFileInfo turnFile(pathToQString(doc.pathName));
    return turnFile.absolutePath();
}

bool mergeCommand(Application& app, GameDocument& doc, QWidget* parent)
{
    QFileDialog dialog(parent, QStringLiteral("Merge File"), mergeDialogDirectory(doc));
    dialog.setObjectName(QStringLiteral("mergeDialog"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setNameFilters({QStringLiteral("QV Turns (xk*.k*)"), QStringLiteral("All Files (*.*)")});
    dialog.selectFile(QStringLiteral("xk*.k*"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    std::string path = absolutePathBytes(pathToQString(localPath(dialog.selectedFiles().front())));
    WaitCursor wait(app.ui());
    return mergeTurnFile(doc, path, app.openContext(), resultsOptions(app.settings()));
}

bool batchMergeCommand(Application& app, GameDocument& doc)
{
    // The core asks its questions and shows the wait cursor itself once the player has said OK.
    return batchMerge(doc, true, app.openContext(), resultsOptions(app.settings()));
}

bool saveAuxInfoCommand(GameDocument& doc)
{
    return confirmCutTurnSave(doc, CutTurnSave::AuxFile, auxFilePath(doc)) && saveAuxInfo(doc);
}

int mergeAuxInfoCommand(Application& app, GameDocument& doc)
{
    WaitCursor wait(app.ui());
    return mergeAuxInfo(doc, app.openContext());
}

namespace {

// Lives inside the frame's panes, so it leaves the document's views before the document can go.
class ModifiedMarkWatcher : public QObject, public DocumentView {
public:
    ModifiedMarkWatcher(MainWindow& main, DocumentFrame& frame)
        : QObject(frame.widget()), main_(&main), doc_(frame.document())
    {
        doc_.addView(this);
    }
    ~ModifiedMarkWatcher() override { doc_.removeView(this); }
    void OnUpdate(DocumentView*, Hint) override
    {
        if (main_)
            main_->updateCommands();
    }

private:
    QPointer<MainWindow> main_;
    GameDocument& doc_;
};

}  // namespace

void watchModifiedMark(MainWindow& main, DocumentFrame& frame)
{
    if (frame.widget())
        new ModifiedMarkWatcher(main, frame);
}

}  // namespace marl::gui
