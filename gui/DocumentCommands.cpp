#include "gui/DocumentCommands.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QPointer>
#include <filesystem>

#include "core/document/CutTurnFile.h"
#include "core/game/AllyMerge.h"
#include "core/game/AuxFile.h"
#include "core/game/BatchMerge.h"
#include "core/support/MessageText.h"
#include "core/orders/MovesFile.h"
#include "core/support/Format.h"
#include "core/support/MessageText.h"
#include "core/support/Settings.h"
#include "core/support/UserInterface.h"
#include "gui/CMainFrame.h"
#include "gui/CMarlApp.h"
#include "gui/CMarlFrame.h"

namespace marl::gui {

namespace {

std::string localPath(const QString& path) { return QFile::encodeName(path).toStdString(); }

int frameCount(CMarlApp& app, const CMarlDoc& doc)
{
    int n = 0;
    if (CMainFrame* main = app.mainFrame())
        for (CMarlFrame* f : main->frames())
            if (&f->document() == &doc)
                ++n;
    return n;
}

}  // namespace

bool saveMoves(CMarlDoc& doc)
{
    return confirmCutTurnSave(doc, CutTurnSave::MovesFile, movesFilePath(doc.pathName)) &&
           doc.OnSaveDocument(doc.pathName);
}

bool saveModified(CMarlDoc& doc)
{
    if (!doc.IsModified())
        return true;
    std::string name = std::filesystem::path(doc.pathName).filename().string();
    switch (doc.ui().messageBox(format(kSaveChangesQuestion, filePathText(name).c_str()), kDefaultCaption, MessageIcon::Question,
                                MessageButtons::YesNoCancel)) {
    case MessageResult::Yes: return saveMoves(doc);
    case MessageResult::No: return true;
    default: return false;
    }
}

bool canCloseFrame(CMarlApp& app, CMarlFrame& frame)
{
    // The frame being closed is still listed: it is the last one when it is the only one.
    if (frameCount(app, frame.document()) > 1)
        return true;
    return saveModified(frame.document());
}

bool prepareToClose(CMarlDoc& doc)
{
    if (!saveModified(doc))
        return false;
    doc.SetModifiedFlag(false);
    return true;
}

bool prepareToCloseAll(CMarlApp& app)
{
    std::vector<CMarlDoc*> docs = app.documents();
    for (CMarlDoc* doc : docs)
        if (!saveModified(*doc))
            return false;
    // Every changed document was saved or let go: nothing asks again while the frames close.
    for (CMarlDoc* doc : docs)
        doc->SetModifiedFlag(false);
    return true;
}

QString mergeDialogDirectory(const CMarlDoc& doc)
{
    QFileInfo turnFile(QFile::decodeName(QByteArray::fromStdString(doc.pathName)));
    return turnFile.absolutePath();
}

bool mergeCommand(CMarlApp& app, CMarlDoc& doc, QWidget* parent)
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
    std::string path = localPath(QFileInfo(dialog.selectedFiles().front()).absoluteFilePath());
    WaitCursor wait(app.ui());
    return doc.MergeTurnFile(path, app.openContext(), resultsOptions(app.settings()));
}

bool batchMergeCommand(CMarlApp& app, CMarlDoc& doc)
{
    // The core asks its questions and shows the wait cursor itself once the player has said OK.
    return batchMerge(doc, true, app.openContext(), resultsOptions(app.settings()));
}

bool saveAuxInfoCommand(CMarlDoc& doc)
{
    return confirmCutTurnSave(doc, CutTurnSave::AuxFile, auxFilePath(doc)) && saveAuxInfo(doc);
}

int mergeAuxInfoCommand(CMarlApp& app, CMarlDoc& doc)
{
    WaitCursor wait(app.ui());
    return mergeAuxInfo(doc, app.openContext());
}

namespace {

// Lives inside the frame's panes, so it leaves the document's views before the document can go.
class ModifiedMarkWatcher : public QObject, public DocumentView {
public:
    ModifiedMarkWatcher(CMainFrame& main, CMarlFrame& frame)
        : QObject(frame.widget()), main_(&main), doc_(frame.document())
    {
        doc_.addView(this);
    }
    ~ModifiedMarkWatcher() override { doc_.removeView(this); }
    void OnUpdate(DocumentView*, unsigned) override
    {
        if (main_)
            main_->updateCommands();
    }

private:
    QPointer<CMainFrame> main_;
    CMarlDoc& doc_;
};

}  // namespace

void watchModifiedMark(CMainFrame& main, CMarlFrame& frame)
{
    if (frame.widget())
        new ModifiedMarkWatcher(main, frame);
}

}  // namespace marl::gui
