// Writes the seed corpus of notes_file_fuzz into the directory named on the command line: a notes
// file as the program writes it, and the damaged forms the reader refuses.
#include <cstdio>
#include <filesystem>
#include <string>

#include "core/formats/NotesFile.h"
#include "fuzz/FuzzSupport.h"

using marl::fuzz::writeSeed;

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s DIRECTORY\n", argv[0]);
        return 2;
    }
    std::filesystem::path dir(argv[1]);
    std::filesystem::create_directories(dir);
    marl::PlayerNotes notes;
    notes.set({marl::NoteSubject::Province, 13 * 15 + 2, 0xE0A000, "Watch the pass"});
    notes.set({marl::NoteSubject::Character, 17, 0x2080E0, "Sells his sword\tto anyone"});
    writeSeed(dir / "written", marl::notesText(notes));
    writeSeed(dir / "crlf", "MARLDESK NOTES 1\r\nP 0101 D03030 first\r\n\r\nC 0 404040 the king\r\n");
    writeSeed(dir / "bad-kind", "MARLDESK NOTES 1\nX 0101 D03030 what\n");
    writeSeed(dir / "bad-province", "MARLDESK NOTES 1\nP 3116 D03030 off the map\n");
    writeSeed(dir / "twice", "MARLDESK NOTES 1\nP 0101 D03030 a\nP 0101 D03030 b\n");
    writeSeed(dir / "no-header", "P 0101 D03030 a\n");
    return 0;
}
