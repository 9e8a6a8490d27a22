#pragma once
// Turn-file names: splitting a path, recognising the kinds by their two-letter prefixes, and
// finding the sibling files (results text, moves files, heraldry, earlier turns, allies) that
// belong to a turn-result file.
//
// The program's rules test names upper-cased.  On a case-sensitive file system only the file's
// own name is upper-cased for those tests; the directory is kept as given, and a sibling is found
// by a case-insensitive match in the same directory, so that xk12t5.k3 and XK12T5.K3 both work
// whatever the case of their siblings.  Files the program creates use the upper-case names.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace marl {

class DirectoryListings;
class GameDocument;

// A path split into the directory (as given, with its trailing '/', empty for none) and the file
// name upper-cased, cut at its last '.' into name and extension (the extension keeps its '.').
struct SplitName {
    std::string directory;
    std::string name;       // upper-cased
    std::string extension;  // upper-cased, with the leading '.'; empty when there is none
    std::string fileName;   // the file name as given (original case), name + extension

    std::string upperFileName() const { return name + extension; }
};

SplitName splitName(std::string_view path);

// The number after the first 'T' of an upper-cased name ("XK12T5" gives 5), read as the C library
// reads a leading decimal number; nullopt when the name has no 'T'.
std::optional<int> turnNumberOfName(std::string_view name);

// The name of another turn's file of the same game and king: the first two letters become
// `prefix` and the part from the first 'T' on becomes "T" and `turn` (anything after the old
// number is dropped).  "XK12T5" with "SE" and 4 gives "SE12T4".  nullopt when there is no 'T'.
std::optional<std::string> turnSiblingName(std::string_view upperName, std::string_view prefix, int turn);

// The game number text of a turn file's name: the text between the two-letter prefix and the
// first 'T' ("XK12T5" gives "12").
std::string gameTextOfName(std::string_view upperName);

// The entries of one directory, looked up by name without regard to letter case.  An exact match
// wins over a case-insensitive one.  A directory that cannot be read has no entries.  The listing
// is the directory as it was when it was read: whoever keeps one keeps it for one operation only.
//
// A folder that may be searched but not listed (mode 0711) is still looked into: a name is found
// there when the file exists spelt as asked, all in upper case or all in lower case (the spellings
// the game's files have), the exact spelling first.  Opening and saving find a file this way
// alike, so that a save never writes a second spelling beside the player's file.
class DirectoryListing {
public:
    // `directory` as SplitName gives it: empty means the current directory.
    explicit DirectoryListing(std::string_view directory);

    // The full path (directory + the entry's real name) of the regular file called `fileName`.
    std::optional<std::string> find(std::string_view fileName) const;
    const std::string& directory() const { return directory_; }
    // The folder exists but could not be listed; `listError` is the system's reason.
    bool unlistable() const { return listError_ != 0; }
    int listError() const { return listError_; }
    size_t size() const { return entries_.size(); }

private:
    // A folder of a long game holds thousands of files and one open asks for a few dozen of
    // them: the names sit in one buffer, found through an open-addressing table of the hashes of
    // their upper-cased bytes.
    enum class Kind : uint8_t { Unknown, Regular, Other };
    struct Entry {
        uint64_t key = 0;
        uint32_t offset = 0;
        uint32_t length = 0;
        Kind kind = Kind::Unknown;
    };
    void add(std::string_view name, Kind kind);
    std::string_view nameOf(const Entry& e) const { return std::string_view(names_).substr(e.offset, e.length); }
    bool isRegular(const Entry& e) const;

    std::string directory_;
    int listError_ = 0;
    std::string names_;
    std::vector<Entry> entries_;  // in directory order
    std::vector<uint32_t> slots_;  // 1 + an index into entries_, 0 for a free slot; linear probing
};

// True when the path can be opened for reading (the program's test of "the file exists").
bool canOpenForReading(const std::string& path);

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
// The same with the folder listings of the operation in progress.
std::vector<NumberedMatch> numberedSearch(DirectoryListings& listings, const std::string& directory,
                                          std::string_view pattern);

// The two patterns of the document's folder: its turn-result files of the same game and turn
// (the first letter of the name made "X", extension ".K*") and its auxiliary files
// ("AUX" + game number + ".K*").
std::string turnFilePattern(const GameDocument& doc);
std::string auxFilePattern(const GameDocument& doc);

}  // namespace marl
