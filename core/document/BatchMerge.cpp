/*
 * Works out which allied turn files and auxiliary files in the document's folder can still be
 * merged, and merges them. Proposal and merge search the same directory listing and apply the same
 * isIncorporated test. The merge loops repeat that test file by file, and the orders history and
 * the texts are brought up to date once at the end.
 */
#include "core/document/BatchMerge.h"

#include "core/formats/AllyMerge.h"
#include "core/formats/AuxFile.h"
#include "core/formats/DirectoryListings.h"
#include "core/formats/FileNames.h"
#include "core/formats/TurnFileReader.h"
#include "core/model/GameDocument.h"
#include "core/model/OpenContext.h"
#include "core/model/OrdersHistory.h"
#include "core/orders/RefreshTexts.h"
#include "core/support/FileBytes.h"
#include "core/support/UserInterface.h"

namespace marl {

namespace {

std::string documentDirectory(const GameDocument& doc) { return splitName(doc.pathName).directory; }

}  // namespace

BatchProposal batchMergeProposal(const GameDocument& doc)
{
    DirectoryListings listings;
    return batchMergeProposal(doc, listings);
}

BatchProposal batchMergeProposal(const GameDocument& doc, DirectoryListings& listings)
{
    BatchProposal proposal;
    proposal.text = kBatchProposalHead;
    const std::string dir = documentDirectory(doc);
    // Turn files come before auxiliary files, the order in which batchMerge merges them.
    for (const std::string& pattern : {turnFilePattern(doc), auxFilePattern(doc)}) {
        for (const NumberedMatch& m : numberedSearch(listings, dir, pattern)) {
            if (isIncorporated(doc, m.name))
                continue;
            proposal.text += m.name;
            proposal.text += ' ';
            proposal.names.push_back(m.name);
        }
    }
    return proposal;
}

bool batchMerge(GameDocument& doc, bool interactive, OpenContext& context, const ResultsOptions& options)
{
    ListingScope scope(context);
    DirectoryListings& listings = scope.listings();
    BatchProposal proposal = batchMergeProposal(doc, listings);
    if (proposal.names.empty()) {
        if (interactive)
            doc.ui().messageBox(kBatchNothingMessage, kBatchMergeCaption, MessageIcon::Exclamation,
                                MessageButtons::Ok);
        return false;
    }
    // The question comes before any file is read, so Cancel leaves the document untouched.
    if (interactive &&
        doc.ui().messageBox(proposal.text, kBatchMergeCaption, MessageIcon::Exclamation, MessageButtons::OkCancel) ==
            MessageResult::Cancel)
        return false;

    WaitCursor wait(doc.ui());
    const std::string dir = documentDirectory(doc);
    bool merged = false;
    // Each merge may incorporate further kingdoms, so the test is made when a file is reached.
    for (const NumberedMatch& m : numberedSearch(listings, dir, turnFilePattern(doc))) {
        if (isIncorporated(doc, m.name))
            continue;
        context.currentFileName = m.path;
        FileRead file = readRegularFile(m.path, kTurnFileSizeLimit);
        std::optional<std::string> bytes;
        if (file)
            bytes = std::move(file.bytes);
        if (!bytes)
            continue;  // a file that cannot be read is skipped without a word
        // The span only points into bytes, which must therefore live until mergeTurnData has
        // returned.
        std::span<const uint8_t> data(reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size());
        // The call stands left of the ||: the other way round, the first success would
        // short-circuit the rest and later files would not be merged.
        merged = mergeTurnData(doc, data, context.currentFileName) || merged;
    }
    // Tested once before the loop, not between files, so several auxiliary files can be merged in
    // the same run.
    if (!doc.auxMerged) {
        for (const NumberedMatch& m : numberedSearch(listings, dir, auxFilePattern(doc))) {
            if (isIncorporated(doc, m.name))
                continue;
            merged = mergeAuxFile(doc, m.path, context) || merged;
        }
    }
    // A merge takes the orders of a character the player could not place with it; that is no
    // change of the player's, and no later undo brings those orders back.
    doc.ordersHistory().absorb(doc);
    refreshTexts(doc, options);
    return merged;
}

}  // namespace marl
