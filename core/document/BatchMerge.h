#pragma once
// Batch Merge: every allied turn-result file of the same game and turn in the document's folder,
// and the auxiliary files of that game, merged in one go.
#include <string>
#include <string_view>
#include <vector>

#include "core/formats/FileNames.h"

namespace marl {

class DirectoryListings;
class GameDocument;
struct OpenContext;
struct ResultsOptions;

inline constexpr const char* kBatchMergeCaption = "Batch Merge";
inline constexpr const char* kBatchProposalHead =
    "Marldesk has searched the current directory for XK files for the same game and turn as the XK "
    "file that was originally opened.\r\n\r\nMarldesk proposes to merge in the following XK files:\r\n\r\n";
inline constexpr const char* kBatchNothingMessage =
    "No suitable files are in the current directory, or they have all been already merged.";

// What Batch Merge would merge: the proposal text and the names it lists (turn files first, then
// auxiliary files, each not yet incorporated).
struct BatchProposal {
    std::string text;
    std::vector<std::string> names;
};
BatchProposal batchMergeProposal(const GameDocument& doc);
BatchProposal batchMergeProposal(const GameDocument& doc, DirectoryListings& listings);

// Batch Merge.  Interactive (from the menu): a message when there is nothing to merge, and the
// proposal asked with OK and Cancel through doc.ui(); non-interactive (batch analysis): neither.
// Then the turn files, in number order, each unless incorporated by then; the auxiliary files
// unless one has been merged into this document before; the results text and orders summary
// rebuilt, Hint::All.  Returns whether anything was merged.  The folder is listed once for all of
// it (or not at all when an enclosing operation of `context` has listed it).
bool batchMerge(GameDocument& doc, bool interactive, OpenContext& context, const ResultsOptions& options);

}  // namespace marl
