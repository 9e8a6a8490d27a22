#pragma once
// The player's own notes: a text and a marker colour on a province or a character, kept per game
// beside the turn files (core/formats/NotesFile) so that they carry over to the next turn.
#include <cstdint>
#include <string>
#include <vector>

namespace marl {

enum class NoteSubject : uint8_t { Province, Character };

struct Note {
    NoteSubject subject = NoteSubject::Province;
    int id = 0;                  // province index x * 15 + y, or the character's number
    uint32_t colour = 0xE0A000;  // 0xRRGGBB
    std::string text;            // game text bytes (Windows-1252), one line

    bool operator==(const Note&) const = default;
};

// The notes of one game, at most one per subject, in the order they were first made.
struct PlayerNotes {
    std::vector<Note> notes;

    const Note* find(NoteSubject subject, int id) const;
    // Puts the note in place of the subject's note; an empty text removes it.
    void set(const Note& note);
    bool operator==(const PlayerNotes&) const = default;
};

// The marker colours offered when a note is made, and their names.
struct NoteColour {
    uint32_t rgb;
    const char* name;
};
inline constexpr NoteColour kNoteColours[] = {
    {0xE0A000, "Amber"}, {0xD03030, "Red"}, {0x2080E0, "Blue"}, {0x30A040, "Green"}, {0x9040C0, "Purple"}, {0x404040, "Grey"},
};

}  // namespace marl
