#pragma once
// The player's notes file of a game: NTgg.Kk beside the game's turn files (NT12.K3 beside
// XK12T5.K3), plain text, one note a line (docs/FILE-FORMATS.md):
//
//   MARLDESK NOTES 1
//   P 1403 E0A000 Watch the pass
//   C 17 2080E0 Sells his sword to anyone
//
// P is a province (its four-digit id), C a character (its number); then the marker colour as six
// hex digits and the text (Windows-1252, the rest of the line).
#include <optional>
#include <string>
#include <string_view>

#include "core/model/PlayerNotes.h"

namespace marl {

class GameDocument;

inline constexpr const char* kNotesHeader = "MARLDESK NOTES 1";
inline constexpr size_t kMaxNoteText = 255;
inline constexpr size_t kMaxNotesFileBytes = 1 << 20;
inline constexpr const char* kNotesCaption = "Notes";

// NTgg.Kk in the turn file's folder; empty for a name without a turn number.
std::string notesFilePath(std::string_view turnPath);

struct NotesRead {
    PlayerNotes notes;
    std::string error;  // "line 3: ..." when the text is damaged; the notes are then empty
    bool ok() const { return error.empty(); }
};
NotesRead readNotesText(std::string_view bytes);
std::string notesText(const PlayerNotes& notes);

// At open: the game's notes into doc.notes.  A missing file is no notes; a damaged one (or one that
// cannot be read) leaves the notes empty, keeps the reason in doc.notesDamage and says so.
void loadNotes(GameDocument& doc, std::string_view turnPath);
// Writes doc.notes to the game's notes file through the safe writer.  A damaged file is written
// over only with `overwriteDamaged` (the player said yes), which clears doc.notesDamage.  A
// failed write says why.  Returns whether the file holds the notes now.
bool saveNotes(GameDocument& doc, bool overwriteDamaged = false);

}  // namespace marl
