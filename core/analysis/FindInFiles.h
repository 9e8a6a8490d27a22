#pragma once
// Find in Files: every line of the moderator's results texts of recent turns (of the player's
// kingdom or of every kingdom) that holds one of up to five strings, with three lines of context
// before and after it, written into the document's `searchText`.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "core/analysis/MultiStringFinder.h"
#include "core/support/Settings.h"

namespace marl {

class GameDocument;

inline constexpr const char* kSearchHeading = "SEARCH RESULTS";
inline constexpr const char* kSearchTerminated = "SEARCH TERMINATED > 2000 lines of output";
inline constexpr const char* kNoMatchingLines = "NO MATCHING LINES FOUND";
inline constexpr const char* kNotesHeading = "IN YOUR NOTES:";
inline constexpr size_t kSearchLineLimit = 2000;
// Longer lines are searched (and shown) in pieces of this many characters.
inline constexpr size_t kSearchPieceLength = 255;

// What a search found, for readers that want more than the lines: every file with matches, its
// blocks of context, each line marked when it holds a string.
struct FoundLine {
    std::string text;
    bool match = false;
};
struct FoundFile {
    int turn = 0;
    int king = 0;
    std::vector<std::vector<FoundLine>> blocks;
};
struct SearchFindings {
    std::vector<FoundFile> files;
    bool terminated = false;  // the output limit ended the search
};

// The context-block search of one file's text, appended to `out`.  Holds its strings, found all
// at once in one pass over the text, and a reusable buffer, so that searching many files
// allocates nothing per line.
class ResultsFileSearch {
public:
    explicit ResultsFileSearch(const std::array<std::string, 5>& strings);

    // Searches `text` (a whole file) and appends its blocks to `out` under the heading of turn i
    // and king j.  False when the output limit ended the search (the termination lines have been
    // appended).
    bool searchText(std::string_view text, int turn, int king, std::vector<std::string>& out) const;

    // Reads the file into the reusable buffer and searches it; a file that cannot be read is
    // skipped (true).
    bool searchFile(const std::string& path, int turn, int king, std::vector<std::string>& out);

    bool hasNeedles() const { return !finder_.empty(); }

    // Where the search also records what it writes; nullptr (the default) records nothing.
    void recordInto(SearchFindings* findings) { findings_ = findings; }

private:
    MultiStringFinder finder_;
    SearchFindings* findings_ = nullptr;
    std::string buffer_;
};

// The whole command after the dialog's OK: rebuilds doc.searchText from the files of turns
// max(0, turn - years) .. turn, for every kingdom or only the player's, with the wait cursor.
// With `findings`, what the lines show is recorded there as well.
// After the files, the player's notes of the game that hold one of the strings, under
// "IN YOUR NOTES:", one line each ("1403 Dunmere: TEXT", "NAME (12): TEXT").
void findInFiles(GameDocument& doc, const SearchDialogSettings& settings, SearchFindings* findings = nullptr);
void appendMatchingNotes(const GameDocument& doc, const SearchDialogSettings& settings, std::vector<std::string>& out);

}  // namespace marl
