/*
 * Finds the numbered turn and auxiliary files beside the open document and merges those it has not
 * incorporated yet. A pattern ending in '*' is expanded into numbered names, which are looked up
 * in the folder; the proposal lists the result, and the merge searches again and works through the
 * files one by one. The document carries the state: what it has incorporated is asked both for the
 * proposal and just before a file is merged.
 */
#include "core/game/BatchMerge.h"

#include "core/game/AllyMerge.h"
#include "core/game/AuxFile.h"
#include "core/game/CMarlDoc.h"
#include "core/game/FileNames.h"
#include "core/game/OpenContext.h"
#include "core/game/TurnFileReader.h"
#include "core/support/FileBytes.h"
#include "core/support/UserInterface.h"

namespace marl {

namespace {

constexpr int kLastKingSearched = 31;

std::string documentDirectory(const CMarlDoc& doc) { return splitName(doc.pathName).directory; }

}  // namespace

std::vector<NumberedMatch> numberedSearch(const std::string& directory, std::string_view pattern)
{
    std::vector<NumberedMatch> matches;
    size_t star = pattern.find_last_of('*');
    // The second test holds the star to the last position; "X12.K*" then gives X12.K0, X12.K1 and
    // so on to X12.K31.
    if (star == std::string_view::npos || star + 1 != pattern.size())
        return matches;
    // Listed once and used for all the lookups below.
    DirectoryListing listing(directory);
    for (int n = 0; n <= kLastKingSearched; ++n) {
        std::string name = std::string(pattern.substr(0, star)) + std::to_string(n);
        if (std::optional<std::string> found = listing.find(name); found && canOpenForReading(*found))
            matches.push_back({n, name, *found});
    }
    return matches;
}

std::string turnFilePattern(const CMarlDoc& doc)
{
    std::string name = splitName(doc.pathName).name;
    // The guard is needed because an empty name has no first letter to replace.
    if (!name.empty())
        name[0] = 'X';
    return name + ".K*";
}

std::string auxFilePattern(const CMarlDoc& doc) { return "AUX" + std::to_string(doc.gameNumber) + ".K*"; }

BatchProposal batchMergeProposal(const CMarlDoc& doc)
{
    BatchProposal proposal;
    proposal.text = kBatchProposalHead;
    const std::string dir = documentDirectory(doc);
    for (const std::string& pattern : {turnFilePattern(doc), auxFilePattern(doc)}) {
        for (const NumberedMatch& m : numberedSearch(dir, pattern)) {
            if (isIncorporated(doc, m.name))
                continue;
            proposal.text += m.name;
            proposal.text += ' ';
            proposal.names.push_back(m.name);
        }
    }
    return proposal;
}

bool batchMerge(CMarlDoc& doc, bool interactive, OpenContext& context, const ResultsOptions& options)
{
    BatchProposal proposal = batchMergeProposal(doc);
    // The names serve to tell whether there is anything to do; the loops below search the folder
    // anew.
    if (proposal.names.empty()) {
        if (interactive)
            doc.ui().messageBox(kBatchNothingMessage, kBatchMergeCaption, MessageIcon::Exclamation,
                                MessageButtons::Ok);
        return false;
    }
    // `interactive` is tested first, so a batch run shows no question and goes straight on.
    if (interactive &&
        doc.ui().messageBox(proposal.text, kBatchMergeCaption, MessageIcon::Exclamation, MessageButtons::OkCancel) ==
            MessageResult::Cancel)
        return false;

    WaitCursor wait(doc.ui());
    const std::string dir = documentDirectory(doc);
    bool merged = false;
    // Each merge may incorporate further kingdoms, so the test is made when a file is reached.
    for (const NumberedMatch& m : numberedSearch(dir, turnFilePattern(doc))) {
        if (isIncorporated(doc, m.name))
            continue;
        // Set before the read, so the context names this file even when it is then skipped.
        context.currentFileName = m.path;
        FileRead file = readRegularFile(m.path, kTurnFileSizeLimit);
        std::optional<std::string> bytes;
        if (file)
            bytes = std::move(file.bytes);
        if (!bytes)
            continue;  // a file that cannot be read is skipped without a word
        std::span<const uint8_t> data(reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size());
        // The merge stands left of `||` so that it runs for each file reached; the other way
        // round, the first success would keep later files from being merged.
        merged = mergeTurnData(doc, data, context.currentFileName) || merged;
    }
    // Asked once, ahead of the loop, so an auxiliary file merged inside it does not end the loop
    // through this flag.
    if (!doc.auxMerged) {
        for (const NumberedMatch& m : numberedSearch(dir, auxFilePattern(doc))) {
            if (isIncorporated(doc, m.name))
                continue;
            merged = mergeAuxFile(doc, m.path, context) || merged;
        }
    }
    // Reached even when no file could be merged; the return value alone tells the difference.
    rebuildAfterMerge(doc, options);
    return merged;
}

}  // namespace marl
