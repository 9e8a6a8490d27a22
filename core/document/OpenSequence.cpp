// openDocument: everything that happens between the user choosing a turn-result file
// and the document being shown.
#include <system_error>
#include <vector>

#include "core/document/DocumentLifecycle.h"
#include "core/formats/DirectoryListings.h"
#include "core/formats/FileNames.h"
#include "core/formats/Heraldry.h"
#include "core/formats/MovesFile.h"
#include "core/formats/NotesFile.h"
#include "core/formats/OpenDocument.h"
#include "core/formats/ResultsText.h"
#include "core/formats/TurnFileReader.h"
#include "core/formats/TurnText.h"
#include "core/model/GameDocument.h"
#include "core/model/OpenContext.h"
#include "core/model/OrdersHistory.h"
#include "core/orders/OrdersSummary.h"
#include "core/support/FileBytes.h"
#include "core/support/Format.h"
#include "core/support/MessageText.h"
#include "core/support/UserInterface.h"

namespace marl {

bool openDocument(GameDocument& doc, const std::string& path, OpenContext& context, const ResultsOptions& options)
{
    // Every document starts without a path override; only a wildcard name sets one.
    context.pathOverride.clear();
    // Every sibling of the turn (results text, moves files, heraldry files) is looked up in one
    // listing of its folder.
    ListingScope scope(context);
    DirectoryListings& listings = scope.listings();

    std::optional<OpenTarget> target = resolveOpenPath(path, doc.ui(), context);
    if (!target)
        return false;
    const SplitName& name = target->split;
    if (const DirectoryListing& folder = listings.of(name.directory); folder.unlistable())
        doc.ui().messageBox(format(kUnlistableFolderMessage, filePathText(name.directory.empty() ? "." : name.directory).c_str(),
                                   filePathText(std::error_code(folder.listError(), std::generic_category()).message()).c_str()));

    // The moderator's results text that came with this file is named after the turn before.
    doc.turnText.clear();
    std::optional<int> thisTurn = turnNumberOfName(name.name);
    std::optional<int> previousTurn;
    if (thisTurn && *thisTurn >= 1)
        previousTurn = *thisTurn - 1;
    if (previousTurn) {
        if (std::optional<std::string> se = turnSiblingName(name.name, "SE", *previousTurn)) {
            if (std::optional<std::string> sePath = listings.find(name.directory, *se + name.extension))
                loadTurnTextFile(doc.turnText, *sePath);
        }
    }

    FileRead file = readRegularFile(target->path, kTurnFileSizeLimit);
    switch (file.problem) {
    case FileReadProblem::None: break;
    case FileReadProblem::NotRegularFile:
        doc.ui().messageBox(format("The file '%s' is not a regular file and cannot be opened as a turn file.",
                               filePathText(path).c_str()));
        return false;
    case FileReadProblem::TooLarge:
        doc.ui().messageBox(format("The file '%s' is larger than any turn file can be (more than %zu MB) and was not "
                               "opened.",
                               filePathText(path).c_str(), kTurnFileSizeLimit >> 20));
        return false;
    case FileReadProblem::CannotOpen:
    case FileReadProblem::ReadError:
        doc.ui().messageBox(format("Sorry cannot open the file '%s'", filePathText(path).c_str()));
        return false;
    }
    context.currentFileName = target->path;
    std::span<const uint8_t> data(reinterpret_cast<const uint8_t*>(file.bytes.data()), file.bytes.size());
    if (!readTurnFile(doc, data, context.currentFileName))
        return false;

    // Saved orders: this turn's moves file in current-turn mode or, failing that, last turn's in
    // previous-turn mode followed by the carry-over; its result is the result of the open.
    bool result = reloadSavedOrders(doc, target->path, listings);
    // The player's notes of the game, from the file beside the turn files.
    loadNotes(doc, target->path);

    // ---- Heraldry ------------------------------------------------------------------------------
    // When the reader allocated kingdomHeraldry: heraldry files "AH" g ".k" n for kingdoms without
    // heraldry, ancestral heraldry for the rest, and the 32 x 32 images (a failure to build one
    // fails the open silently).  The player's motto goes into the results text after that, so
    // that an ancestral motto shows too; a turn without a results text of the previous turn (the
    // first turn, or an empty file) still shows the motto in a text of nine lines.
    if (!completeHeraldry(doc, name, context))
        return false;
    if (doc.hasHeraldry())
        placeOwnMotto(doc);

    parseTurnText(doc);
    buildResultsText(doc, options);
    buildActionsText(doc);
    // Undo goes back as far as the orders read from the files, and no further.
    doc.ordersHistory().reset(doc);
    doc.updateAllViews(nullptr, Hint::All);
    return result;
}

}  // namespace marl
