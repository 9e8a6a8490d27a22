#pragma once
// Making, changing and removing the player's notes: each change is one undoable step among the
// orders' steps, written to the game's notes file at once.
#include <optional>
#include <string>

#include "core/model/PlayerNotes.h"

namespace marl {

class GameDocument;

// What setNote came to.
enum class NoteOutcome {
    Stored,            // the note is in the document and the file
    Unchanged,         // the note was as it is already
    DamagedFile,       // the notes file is damaged: ask the player, then call again with overwrite
    NotWritten,        // the file could not be written (said); the note stays in the document
};

// Puts `note` on its subject (an empty text removes the subject's note): the undo step "Note on
// 1403" (or "Note on NAME"), the views told (Orders | Texts), the file written.  With the notes
// file damaged nothing changes unless `overwriteDamaged`, which starts the game's notes afresh
// with this one.
NoteOutcome setNote(GameDocument& doc, Note note, bool overwriteDamaged = false);

// The note on a province or a character, if there is one.
const Note* provinceNote(const GameDocument& doc, int x, int y);
const Note* characterNote(const GameDocument& doc, int c);
// "1403 Dunmere" or "Hero12 (12)": what the note is on, as its editor names it.
std::string noteSubjectName(const GameDocument& doc, NoteSubject subject, int id);

}  // namespace marl
