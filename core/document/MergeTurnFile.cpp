// Merge: an ally's turn-result file (or the moves file that stands for it) read into the open
// document by the merge rules, then the texts rebuilt.
#include <optional>
#include <span>
#include <string>

#include "core/document/DocumentLifecycle.h"
#include "core/formats/AllyMerge.h"
#include "core/formats/FileNames.h"
#include "core/formats/OpenDocument.h"
#include "core/formats/TurnFileReader.h"
#include "core/model/GameDocument.h"
#include "core/model/OpenContext.h"
#include "core/model/OrdersHistory.h"
#include "core/orders/RefreshTexts.h"
#include "core/support/FileBytes.h"
#include "core/support/UserInterface.h"

namespace marl {

bool mergeTurnFile(GameDocument& doc, const std::string& path, OpenContext& context, const ResultsOptions& options)
{
    SplitName split = splitName(path);
    switch (nameKind(split)) {
    case NameKind::BadExtension:
        doc.ui().messageBox(kBadExtensionMessage);
        return false;
    case NameKind::ResultsText:
        doc.ui().messageBox(kMergeSeMessage);
        return false;
    case NameKind::Packed:
        doc.ui().messageBox(kPackedMessage);
        return false;
    case NameKind::Moves:
    case NameKind::TurnResult:
        break;
    case NameKind::Unknown:
        doc.ui().messageBox(kUnknownKindMessage);
        return false;
    }
    std::string target = path;
    if (nameKind(split) == NameKind::Moves) {
        // A moves file stands for the turn-result file of the same turn beside it.
        std::string xk = "XK" + split.upperFileName().substr(2);
        DirectoryListing listing(split.directory);
        std::optional<std::string> found = listing.find(xk);
        target = found ? *found : split.directory + xk;
    }
    if (isIncorporated(doc, splitName(target).upperFileName())) {
        doc.ui().messageBox(kAlreadyIncorporatedMessage);
        return false;
    }

    FileRead file = readRegularFile(target, kTurnFileSizeLimit);
    std::optional<std::string> bytes;
    if (file)
        bytes = std::move(file.bytes);
    if (!bytes) {
        doc.ui().messageBox(kCannotOpenMessage);
        return false;
    }
    context.currentFileName = target;
    std::span<const uint8_t> data(reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size());
    bool merged = mergeTurnData(doc, data, context.currentFileName);
    // A merge takes the orders of a character the player could not place with it; that is no
    // change of the player's, and no later undo brings those orders back.
    doc.ordersHistory().absorb(doc);
    refreshTexts(doc, options);
    return merged;
}

}  // namespace marl
