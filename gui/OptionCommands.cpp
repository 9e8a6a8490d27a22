// The Options commands that open a dialog: what OK stores, writes and refreshes.
#include <QMessageBox>

#include "core/map/OptionDialogs.h"
#include "gui/Application.h"
#include "gui/Commands.h"
#include "gui/MainWindow.h"
#include "gui/OptionDialogs.h"

namespace marl::gui {

// Each command runs its dialog modally on the main window and returns on Cancel before settings_
// is touched. After OK the scaling, border and tag values go into settings_ first, because the
// write functions take them from there; the border and tag commands then refresh the documents. An
// id without a case is ignored.
void Application::onOptionDialog(int id)
{
    QWidget* owner = mainWindow_.get();
    switch (id) {
    case cmd::PrintoutScaling: {
        PrintoutScalingDialog dialog(settings_, owner);
        if (dialog.exec() != QDialog::Accepted)
            return;
        // result() is the dialog's own AppSettings and hides the int result of QDialog. It is a
        // whole settings copy, of which just the three scaling values are taken over.
        settings_.mapScale = dialog.result().mapScale;
        settings_.textScale = dialog.result().textScale;
        settings_.autoScale = dialog.result().autoScale;
        // Only printing uses these: nothing is redrawn.
        writePrintoutScaling(profile_, settings_);
        return;
    }
    case cmd::Borders: {
        BordersDialog dialog(settings_, owner);
        if (dialog.exec() != QDialog::Accepted)
            return;
        dialog.model().accept(settings_);
        writeBorders(profile_, settings_);
        refreshAllDocuments();
        return;
    }
    case cmd::ProvincialTags: {
        ProvincialTagsDialog dialog(settings_, owner);
        if (dialog.exec() != QDialog::Accepted)
            return;
        dialog.model().accept(settings_);
        writeProvincialTags(profile_, settings_);
        refreshAllDocuments();
        return;
    }
    case cmd::SetHeraldryDirectory: {
        HeraldryDirectoryDialog dialog(settings_, owner);
        if (dialog.exec() != QDialog::Accepted)
            return;
        // An empty text changes nothing and says nothing.
        if (setHeraldryDirectory(profile_, settings_, dialog.directory()))
            static_cast<UserInterface&>(ui_).messageBox(kReloadHeraldryMessage);
        return;
    }
    default:
        return;
    }
}

}  // namespace marl::gui
