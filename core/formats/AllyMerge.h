#pragma once
// Merging an allied kingdom's turn-result file into the open document.  The ally's file has the
// layout of the player's own file, but it is stored by other rules: it completes what the document
// does not know and takes over what concerns the ally's own kingdom, and it never removes anything.
// The kingdoms already merged are recorded in `ownCharacters` (their kings are in it).
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace marl {

class GameDocument;
struct OpenContext;
struct ResultsOptions;

inline constexpr const char* kMergeSeMessage = "Sorry, can't merge SE files";
inline constexpr const char* kAlreadyIncorporatedMessage =
    "Information from the kingdom you specified has already been incorporated.";
inline constexpr const char* kCannotOpenMessage = "Sorry cannot open the file";
// Our own: an ally's file written for another layout (format version, character capacity) would be
// read out of step and scatter nonsense over the tables, so it is refused.
inline constexpr const char* kOtherLayoutMessage =
    "The file you specified was written for a different format of the game and cannot be merged.";

// True when the kingdom whose number follows ".K" in the file name's extension has been merged
// (or is the player's): its king is in `ownCharacters`.  A name whose extension is not ".K" and
// at least one more character is not incorporated.  The name is tested upper-cased.
bool isIncorporated(const GameDocument& doc, std::string_view fileName);

// Reads an ally's turn-result file held in memory into the document by the merge rules.  A
// premature end shows the reader's premature-end message (caption `currentFileName`) and keeps
// what was read.  Returns false only when the file is refused before anything is stored (a file
// shorter than the header, a file still encoded, or one of another layout); the message has been
// shown then.
bool mergeTurnData(GameDocument& doc, std::span<const uint8_t> bytes, const std::string& currentFileName);


}  // namespace marl
