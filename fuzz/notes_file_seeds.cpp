// Writes the seed corpus of notes_file_fuzz into the directory named on the command line: a notes
// file as the program writes it, and the damaged forms the reader refuses.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/formats/NotesFile.h"

namespace {

void save(const std::filesystem::path& dir, const std::string& name, const std::string& text)
{
    std::ofstream out(dir / name, std::ios::binary);
    out << text;
}

}  // namespace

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
    save(dir, "written", marl::notesText(notes));
    save(dir, "crlf", "MARLDESK NOTES 1\r\nP 0101 D03030 first\r\n\r\nC 0 404040 the king\r\n");
    save(dir, "bad-kind", "MARLDESK NOTES 1\nX 0101 D03030 what\n");
    save(dir, "bad-province", "MARLDESK NOTES 1\nP 3116 D03030 off the map\n");
    save(dir, "twice", "MARLDESK NOTES 1\nP 0101 D03030 a\nP 0101 D03030 b\n");
    save(dir, "no-header", "P 0101 D03030 a\n");
    return 0;
}
