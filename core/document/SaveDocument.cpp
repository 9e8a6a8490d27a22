// Saving a document means saving its orders: the moves file beside the turn file.
#include <string>

#include "core/document/DocumentLifecycle.h"
#include "core/formats/FileNames.h"
#include "core/formats/MovesFile.h"
#include "core/formats/MovesFileName.h"
#include "core/model/GameDocument.h"
#include "core/orders/OrdersSummary.h"
#include "core/support/Format.h"
#include "core/support/MessageText.h"
#include "core/support/SafeFile.h"
#include "core/support/UserInterface.h"

namespace marl {

// The names composed into the file come from turnFilePath, while outPath only decides where the
// bytes go. When the write fails this returns false before the clipboard, the modified flag or the
// views are touched, so the document still counts as unsaved.
bool saveMovesFileTo(GameDocument& doc, const std::string& turnFilePath, const std::string& outPath)
{
    MovesFileName name = movesFileName(turnFilePath);
    MovesText text = composeMovesFile(doc, name.baseName, name.extension);
    // The same box is shown once for each warning counted, so a count of 2 means two boxes to
    // dismiss; none of them stops the save.
    for (int i = 0; i < text.emptyPhaseWarnings; ++i)
        doc.ui().messageBox(kEmptyPhasesMessage, kDefaultCaption, MessageIcon::None, MessageButtons::Ok);

    WriteResult written = writeFileSafely(outPath, text.bytes);
    if (!written) {
        doc.ui().messageBox(format("Cannot write the moves file '%s': %s.\r\nYour orders have not been saved.",
                                   filePathText(outPath).c_str(), filePathText(failureReason(written)).c_str()),
                            kDefaultCaption, MessageIcon::None, MessageButtons::Ok);
        return false;
    }
    // A warning belongs to a write that succeeded, so the player is told and the save carries on
    // to its end.
    if (!written.warning.empty())
        doc.ui().messageBox(format("Your orders have been saved, but %s.", filePathText(written.warning).c_str()),
                            kDefaultCaption, MessageIcon::None, MessageButtons::Ok);
    doc.ui().putClipboard(text.bytes);
    // Cleared only once the bytes are written; earlier, a failed write would leave unsaved orders
    // marked as saved.
    doc.SetModifiedFlag(false);
    buildActionsText(doc);
    doc.updateAllViews(nullptr, Hint::Orders);
    return true;
}

std::string movesFilePath(const std::string& turnFilePath)
{
    // Over the file that is there, whatever the case of its name; a new file gets the upper-case name.
    MovesFileName name = movesFileName(turnFilePath);
    return findFileNoCase(name.directory, name.fileName()).value_or(name.path());
}

bool saveMovesFile(GameDocument& doc, const std::string& turnFilePath)
{
    return saveMovesFileTo(doc, turnFilePath, movesFilePath(turnFilePath));
}

bool saveDocument(GameDocument& doc)
{
    return saveMovesFile(doc, doc.pathName);
}

}  // namespace marl
