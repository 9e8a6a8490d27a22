#pragma once
// The recovery draft of a turn's orders: the moves file as it would be saved now, written to the
// user's state folder a moment after every change, so that a crash or a power cut loses at most
// that moment.  Saving the orders, or letting them go when the turn closes, removes it; opening
// the turn again while a draft newer than the saved moves file exists offers it back.
//
// A draft belongs to one turn file: its name is the turn file's name and a hash of its absolute
// path, so two folders holding the same turn of two games never share one.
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

// $XDG_STATE_HOME/marldesk when that is an absolute path, else ~/.local/state/marldesk.
std::string draftDirectory();

// The draft file of the turn file at `turnFilePath` in `directory`:
// "XK12T5.K3-0123456789abcdef.draft".
std::string draftPath(std::string_view turnFilePath, const std::string& directory);

// Writes the document's moves file text as the draft of its turn file (doc.pathName), creating
// the folder (for the user alone) when it is missing.  Written whole or not at all.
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
