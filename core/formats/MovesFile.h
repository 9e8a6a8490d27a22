#pragma once
// The moves file: the plain-text orders of one kingdom for the moderator's computer, written from
// the document and read back when the turn is opened again.
#include <string>
#include <string_view>
#include <vector>

namespace marl {

class DirectoryListings;
class GameDocument;

inline constexpr int kMovesFileVersion = 27;
inline constexpr int kMovesWrapColumn = 75;

inline constexpr const char* kEmptyPhasesMessage =
    "Some heroes have some empty phases. All subsequent phases after the empty one will not be saved!";
inline constexpr const char* kAdditionalCommentsTitle = "Additional Comments";

// ---- writing -------------------------------------------------------------------------------------

struct MovesText {
    std::string bytes;           // the whole file, CR LF line ends
    int emptyPhaseWarnings = 0;  // non-empty phases after an empty one that were not written
};

// The file for `kingNumber`, titled with the moves file's upper-cased base name and extension.
MovesText composeMovesFile(const GameDocument& doc, std::string_view baseName, std::string_view extension);
// The same, named after the document's turn file (doc.pathName).
std::string buildMovesFile(const GameDocument& doc);

// ---- reading -------------------------------------------------------------------------------------

enum class MovesReadMode {
    CurrentTurn,   // this turn's file: every order, the special plans, kingdom orders, messages
    PreviousTurn,  // last turn's file: only the own characters' plans (for their special plans)
};

struct MovesReadReport {
    bool complete = true;  // false: the file ended (or broke off) inside the orders section
    int commentLines = 0;  // lines shown as additional comments
    // "line 12: the target '1\x0084' is not a number; the order of phase 2 was not read", one for
    // each field that holds other bytes than digits (told to the player in one message).
    std::vector<std::string> numberProblems;
};

// Reads a moves file held in memory into the document.  `fileName` names the file in messages.
// A file that ends inside its orders keeps what was read and the player is told.
MovesReadReport readMovesText(GameDocument& doc, std::string_view text, MovesReadMode mode,
                              std::string_view fileName = {});
// The same, returning the result the opening of the turn takes over (always success).
bool readMovesFile(GameDocument& doc, std::string_view text, MovesReadMode mode, std::string_view fileName = {});

// Reloading the orders while a turn file is opened: this turn's moves file beside it in
// current-turn mode or, failing that, last turn's in previous-turn mode followed by the carry-over
// (every plan cleared but its special plan, the own treaty masks zeroed).  Missing files are not
// reported.  Returns the result of the open: false only when an existing moves file cannot be
// read (the player is told), so that a save cannot overwrite orders that were never shown.
bool reloadSavedOrders(GameDocument& doc, const std::string& turnFilePath);
// The same with the folder listings of the open in progress.
bool reloadSavedOrders(GameDocument& doc, const std::string& turnFilePath, DirectoryListings& listings);

}  // namespace marl
