#pragma once
// Recognising the file a document is asked to open (the first steps of GameDocument::OnOpenDocument):
// wildcard names, the kind checks and their messages.  Merging, auxiliary information and batch
// analysis reuse the same rules with messages of their own, so the pieces are public.
#include <optional>
#include <string>
#include <string_view>

#include "core/formats/FileNames.h"

namespace marl {

class GameDocument;
class DirectoryListings;
class UserInterface;
struct OpenContext;

inline constexpr const char* kBadExtensionMessage =
    "The filename you specified doesn't have the right extension\r\n"
    "It must end in .k?? where ?? is the number of your king";
inline constexpr const char* kOpenSeMessage =
    "Cannot open the SE file directly\r\n"
    "Open the XK file first, then choose 'Results Windows' from the View Menu";
inline constexpr const char* kPackedMessage =
    "Sorry, this file must be unpacked before it can be processed.\r\n"
    "Use an archiver like pkunzip to extract the information";
inline constexpr const char* kUnknownKindMessage =
    "Sorry, Marldesk doesn't understand the kind of file you specified.";

// What a turn-file name says it is, by the kind checks in their order.
enum class NameKind {
    BadExtension,  // the second character of the extension is not 'K'
    ResultsText,   // "SE..."
    Packed,        // "PK..."
    Moves,         // "QV..."
    TurnResult,    // "XK..."
    Unknown,       // anything else
};
NameKind nameKind(const SplitName& name);

// Wildcard names: when the seventh character of the upper-cased name is '*', the highest n of
// 1..49 for which the path with the last '*' (and everything after it) replaced by n and the
// extension names a readable file (found case-insensitively).  nullopt when nothing matches.
bool isWildcardName(const SplitName& name);
std::optional<std::string> highestWildcardMatch(std::string_view path);
std::optional<std::string> highestWildcardMatch(std::string_view path, DirectoryListings& listings);

// The file an open of `path` reads, after the wildcard and kind steps.
struct OpenTarget {
    std::string path;   // the turn-result file to read (a QV name turned into its XK sibling)
    SplitName split;    // `path` split
};

// Runs the wildcard and kind steps of opening a document.  A refusal shows its message (caption
// "Marl") and gives nullopt.  A resolved wildcard sets context.pathOverride to the real file.
std::optional<OpenTarget> resolveOpenPath(std::string_view path, UserInterface& ui, OpenContext& context);

// The title suffix that names the game variant (empty for the standard game).
std::string variantTitleSuffix(int variant, int kingNumber);

// Records the path (the context's path override instead, when one is set and differs) and
// builds `title` with the variant suffix.  Returns whether the caller should add `pathName` to
// the recent-file list: never while the batch-opening flag is set, else `addToRecentList`.
bool setPathName(GameDocument& doc, const std::string& path, bool addToRecentList, const OpenContext& context);

}  // namespace marl
