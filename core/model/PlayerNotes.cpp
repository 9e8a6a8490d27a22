/*
 * Finds, replaces and removes notes by their pair of subject and id, of which set keeps at most
 * one in the list.
 */
#include "core/model/PlayerNotes.h"

#include <algorithm>

namespace marl {

const Note* PlayerNotes::find(NoteSubject subject, int id) const
{
    for (const Note& n : notes)
        if (n.subject == subject && n.id == id)
            return &n;
    return nullptr;
}

void PlayerNotes::set(const Note& note)
{
    auto it = std::find_if(notes.begin(), notes.end(),
                           [&](const Note& n) { return n.subject == note.subject && n.id == note.id; });
    if (note.text.empty()) {
        if (it != notes.end())
            notes.erase(it);
        return;
    }
    // Overwriting in place keeps the note's position in the list.
    if (it != notes.end())
        *it = note;
    else
        notes.push_back(note);
}

}  // namespace marl
