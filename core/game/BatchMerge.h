#pragma once
// Batch Merge: every allied turn-result file of the same game and turn in the document's folder,
// and the auxiliary files of that game, merged in one go.
#include <string>
#include <string_view>
#include <vector>

namespace marl {

class CMarlDoc;
class DirectoryListings;
struct OpenContext;
struct ResultsOptions;

inline constexpr const char* kBatchMergeCaption = "Batch Merge";
inline constexpr const char* kBatchProposalHead =
    "Marldesk has searched the current directory for XK files for the same game and turn as the XK "
    "file that was originally opened.\r\n\r\nMarldesk proposes to merge in the following XK files:\r\n\r\n";
inline constexpr const char* kBatchNothingMessage =
    "No suitable files are in the current directory, or they have all been already merged.";

// One file found by a numbered search.
struct NumberedMatch {
    int number = 0;
    std::string name;  // the name the pattern gives (upper case, no directory)
    std::string path;  // the file as it is on disk (found without regard to letter case)
};

// The numbered search: the last '*' of `pattern` (a file name, which must end in that '*') is
// replaced by 0, 1, ... 31; every result that names a readable file in `directory` is a match, in
// number order.  A pattern that does not end in '*' matches nothing.
std::vector<NumberedMatch> numberedSearch(const std::string& directory, std::string_view pattern);
std::vector<NumberedMatch> numberedSearch(DirectoryListings& listings, const std::string& directory,
                                          std::string_view pattern);

// The two patterns of the document's folder: its turn-result files of the same game and turn
// (the first letter of the name made "X", extension ".K*") and its auxiliary files
// ("AUX" + game number + ".K*").
std::string turnFilePattern(const CMarlDoc& doc);
std::string auxFilePattern(const CMarlDoc& doc);

// What Batch Merge would merge: the proposal text and the names it lists (turn files first, then
// auxiliary files, each not yet incorporated).
struct BatchProposal {
    std::string text;
    std::vector<std::string> names;
};
BatchProposal batchMergeProposal(const CMarlDoc& doc);
BatchProposal batchMergeProposal(const CMarlDoc& doc, DirectoryListings& listings);

// Batch Merge.  Interactive (from the menu): a message when there is nothing to merge, and the
// proposal asked with OK and Cancel through doc.ui(); non-interactive (batch analysis): neither.
// Then the turn files, in number order, each unless incorporated by then; the auxiliary files
// unless one has been merged into this document before; the results text and orders summary
// rebuilt, hint 7.  Returns whether anything was merged.  The folder is listed once for all of
// it (or not at all when an enclosing operation of `context` has listed it).
bool batchMerge(CMarlDoc& doc, bool interactive, OpenContext& context, const ResultsOptions& options);

}  // namespace marl
