#pragma once
// The recovery draft of a turn's orders: the moves file as it would be saved now, written to the
// user's state folder a moment after every change, so that a crash or a power cut loses at most
// that moment.  Saving the orders, or letting them go when the turn closes, removes it; opening
// the turn again while a draft newer than the saved moves file exists offers it back.
//
// A draft belongs to one turn file: its name is the turn file's name and a hash of its absolute
// path, so two folders holding the same turn of two games never share one.
//
// Drafts hold the player's orders and go only to a folder of the user's own: before every write
// the state folder is checked to be a real folder (no link), owned by the user and closed to
// everyone else (0700; one of the user's own that is open to others is closed first).  A draft is
// created 0600 and a link at its name is never followed.  Without a home folder there is no
// draft at all: a shared temporary folder is never used.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "core/support/SafeFile.h"

namespace marl {

class GameDocument;
struct ResultsOptions;

inline constexpr const char* kRestoreDraftQuestion = "Unsaved orders for this turn from %s were found. Restore them?";
inline constexpr const char* kRestoreDraftStep = "Restore Unsaved Orders";

// $XDG_STATE_HOME/marldesk when that is an absolute path, else ~/.local/state/marldesk; empty
// when neither is set (no drafts then).
std::string draftDirectory();

inline constexpr const char* kNoDraftFolderText = "no private folder for drafts (neither XDG_STATE_HOME nor HOME is set)";

// The draft file of the turn file at `turnFilePath` in `directory`:
// "XK12T5.K3-0123456789abcdef.draft".  A turn-file name longer than kDraftNameLimit bytes is cut
// there (the hash of the whole path still tells the drafts apart), so that the draft's name fits
// the file system's 255 bytes, and so does the safe writer's temporary name beside it.
inline constexpr size_t kDraftNameLimit = 160;
std::string draftPath(std::string_view turnFilePath, const std::string& directory);

// Writes the document's moves file text as the draft of its turn file (doc.pathName), creating
// the folder (for the user alone) when it is missing and checking it as said above.  Written
// whole or not at all.
WriteResult writeDraft(const GameDocument& doc, const std::string& directory);

// Removes the draft of that turn file; true when none is left.
bool removeDraft(std::string_view turnFilePath, const std::string& directory);

struct OrdersDraft {
    std::string path;
    std::filesystem::file_time_type written;
};

// The draft of the turn file when it was written after the turn's moves file (or there is none).
std::optional<OrdersDraft> findNewerDraft(std::string_view turnFilePath, const std::string& directory);

// "Unsaved orders for this turn from 2026-12-18 22:41 were found. Restore them?" (local time).
std::string restoreDraftQuestion(const OrdersDraft& draft);

// Reads the draft into the document as a moves file of this turn is read: every own character's
// plan, the kingdom orders and the messages (the messages it does not hold are emptied).  The
// document is marked modified; the results text and the orders summary are rebuilt and the views
// told (hint 7).  The restore is one undoable step.  False, with the player told, when the draft
// cannot be read.
bool restoreDraft(GameDocument& doc, const OrdersDraft& draft, const ResultsOptions& options);

}  // namespace marl
