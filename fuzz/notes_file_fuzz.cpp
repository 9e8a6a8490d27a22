// Feeds arbitrary bytes to the notes file reader: a text it accepts is written again and read
// back to the same notes, every note lies on the map or a character's slot, and a refused text
// leaves no notes and says on which line.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/formats/NotesFile.h"
#include "core/model/GameDocument.h"
#include "fuzz/FuzzSupport.h"

using marl::fuzz::check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    marl::NotesRead read = marl::readNotesText(bytes);
    if (!read.ok()) {
        check(read.notes.notes.empty());
        check(read.error.rfind("line ", 0) == 0);
        return 0;
    }
    for (const marl::Note& n : read.notes.notes) {
        check(!n.text.empty() && n.text.size() <= marl::kMaxNoteText);
        check(n.id >= 0 && n.id < (n.subject == marl::NoteSubject::Province ? marl::kProvinceSlots : marl::kCharacterSlots));
        check(n.colour <= 0xFFFFFF);
    }
    marl::NotesRead again = marl::readNotesText(marl::notesText(read.notes));
    check(again.ok() && again.notes == read.notes);
    return 0;
}
