/*
 * Looks up the player's notes and changes them through setNote, which tidies the text, stores the
 * note, records the change as an undo step and then saves the file. Provinces are keyed by one
 * index, column * kMapRows + row, and characters by their number.
 */
#include "core/document/NoteCommands.h"

#include "core/formats/NotesFile.h"
#include "core/map/HexGeometry.h"
#include "core/model/GameDocument.h"
#include "core/orders/RefreshTexts.h"
#include "core/support/Format.h"

namespace marl {

const Note* provinceNote(const GameDocument& doc, int x, int y)
{
    if (!GameDocument::validProvince(x, y))
        return nullptr;
    return doc.notes.find(NoteSubject::Province, provinceIndex(x, y));
}

const Note* characterNote(const GameDocument& doc, int c) { return doc.notes.find(NoteSubject::Character, c); }

std::string noteSubjectName(const GameDocument& doc, NoteSubject subject, int id)
{
    if (subject == NoteSubject::Province) {
        int x = id / kMapRows, y = id % kMapRows;
        return provinceId(x, y) + " " + doc.provinceName(x, y);
    }
    // An unknown character gets an empty name, so 300 would read " (300)".
    return format("%s (%d)", doc.validCharacter(id) ? doc.character(id).name.c_str() : "", id);
}

NoteOutcome setNote(GameDocument& doc, Note note, bool overwriteDamaged)
{
    if (!doc.notesDamage.empty()) {
        if (!overwriteDamaged)
            return NoteOutcome::DamagedFile;
        doc.notes = {};
    }
    if (note.text.size() > kMaxNoteText)
        note.text.resize(kMaxNoteText);
    // Line breaks and tabs become blanks too. The cast keeps bytes from 0x80 up, negative where
    // char is signed, from being replaced.
    for (char& c : note.text)
        if (static_cast<unsigned char>(c) < 0x20)
            c = ' ';
    PlayerNotes before = doc.notes;
    doc.notes.set(note);
    // Overwriting a damaged file goes on even when the notes compare equal, as with an empty text
    // on emptied notes, so that the file is still written.
    if (doc.notes == before && doc.notesDamage.empty())
        return NoteOutcome::Unchanged;
    std::string subject = note.subject == NoteSubject::Province
                              ? provinceId(note.id / kMapRows, note.id % kMapRows)
                              : (doc.validCharacter(note.id) ? doc.character(note.id).name.str() : std::to_string(note.id));
    // A step among the orders' steps, but the orders are as they were: a turn whose orders were
    // saved stays saved (the note is in its own file at once).
    bool ordersModified = doc.IsModified();
    ordersChanged(doc, Hint::Orders | Hint::Texts, "Note on " + subject);
    bool written = saveNotes(doc, overwriteDamaged);
    // Only a document that was unmodified before gets its flag reset; unsaved orders stay marked.
    if (!ordersModified)
        doc.SetModifiedFlag(false);
    return written ? NoteOutcome::Stored : NoteOutcome::NotWritten;
}

}  // namespace marl
