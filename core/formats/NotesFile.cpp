/*
 * Turns a game's notes into text and back, and ties that text to the notes file beside the turn
 * file. On opening, loadNotes derives the path, reads the bytes and passes them through
 * readNotesText, which hands each line to parseLine; one bad line rejects the whole text. Saving
 * runs the other way, from notesText to the safe writer. The two directions share doc.notesDamage:
 * loading sets it, and while it is set saveNotes refuses to write unless told to overwrite.
 */
#include "core/formats/NotesFile.h"

#include <cctype>
#include <filesystem>

#include "core/formats/FileNames.h"
#include "core/model/GameDocument.h"
#include "core/support/FileBytes.h"
#include "core/support/Format.h"
#include "core/support/MessageText.h"
#include "core/support/SafeFile.h"
#include "core/support/UserInterface.h"

namespace marl {
namespace {

// Builds the value digit by digit, so "1F" within the six would add 1 * 16 + 15 = 31. On a bad
// digit `out` keeps a partial value, so use it only after a true return.
bool parseHex6(std::string_view s, uint32_t& out)
{
    if (s.size() != 6)
        return false;
    out = 0;
    for (char c : s) {
        // The cast matters because isdigit is undefined for a negative char, which a byte above
        // 0x7F can be.
        int v = std::isdigit(static_cast<unsigned char>(c)) ? c - '0'
                : (c >= 'A' && c <= 'F')                    ? c - 'A' + 10
                : (c >= 'a' && c <= 'f')                    ? c - 'a' + 10
                                                            : -1;
        if (v < 0)
            return false;
        out = out * 16 + static_cast<uint32_t>(v);
    }
    return true;
}

bool allDigits(std::string_view s)
{
    if (s.empty())
        return false;
    for (char c : s)
        if (!std::isdigit(static_cast<unsigned char>(c)))
            return false;
    return true;
}

// The next field up to a blank; the rest stays in `line`.
std::string_view field(std::string_view& line)
{
    size_t blank = line.find(' ');
    std::string_view f = line.substr(0, blank);
    line = blank == std::string_view::npos ? std::string_view() : line.substr(blank + 1);
    return f;
}

// Returns an empty string on success, otherwise the reason, which readNotesText prefixes with the
// line number. Fields are parted by exactly one blank: a doubled blank yields an empty field and
// fails that field's check. After three fields `line` holds the text with its own blanks intact.
std::string parseLine(std::string_view line, Note& note)
{
    std::string_view kind = field(line);
    std::string_view id = field(line);
    std::string_view colour = field(line);
    if (kind != "P" && kind != "C")
        return "a note is P (province) or C (character)";
    note.subject = kind == "P" ? NoteSubject::Province : NoteSubject::Character;
    if (note.subject == NoteSubject::Province) {
        if (id.size() != 4 || !allDigits(id))
            return "the province is not a four-digit id";
        // The file counts columns and rows from 1, the map from 0: "1403" gives x = 13 and y = 2.
        // "00" gives -1, which validProvince has to turn down.
        int x = (id[0] - '0') * 10 + (id[1] - '0') - 1;
        int y = (id[2] - '0') * 10 + (id[3] - '0') - 1;
        if (!GameDocument::validProvince(x, y))
            return "the province lies outside the map";
        note.id = provinceIndex(x, y);
    } else {
        // The order of the tests protects stoi, which throws on an empty or overflowing string: by
        // then the id is one to three digits.
        if (!allDigits(id) || id.size() > 3 || std::stoi(std::string(id)) >= kCharacterSlots)
            return "the character is not a character's number";
        note.id = std::stoi(std::string(id));
    }
    if (!parseHex6(colour, note.colour))
        return "the colour is not six hex digits";
    if (line.empty())
        return "the note has no text";
    if (line.size() > kMaxNoteText)
        return format("the text is longer than %d characters", static_cast<int>(kMaxNoteText));
    // Without the cast, Windows-1252 letters above 0x7F could compare as negative and be refused
    // as control characters.
    for (char c : line)
        if (static_cast<unsigned char>(c) < 0x20 && c != '\t')
            return "the text holds a control character";
    note.text = std::string(line);
    return {};
}

}  // namespace

std::string notesFilePath(std::string_view turnPath)
{
    SplitName split = splitName(turnPath);
    // Looks for a 'T' followed by a digit, which marks the turn number; any other 'T' is passed
    // over. In XK12T5 it is found at position 4.
    size_t t = split.name.find('T', 1);
    while (t != std::string::npos && !(t + 1 < split.name.size() && std::isdigit(static_cast<unsigned char>(split.name[t + 1]))))
        t = split.name.find('T', t + 1);
    // Below 2 there is no room for the two-letter prefix, and t - 2 would wrap around.
    if (t == std::string::npos || t < 2)
        return {};
    // Only what lies between the prefix and the 'T' is kept, so XK12T5.K3 and XK12T6.K3 both lead
    // to NT12.K3 and share their notes.
    return split.directory + "NT" + split.name.substr(2, t - 2) + split.extension;
}

// Accepts LF and CRLF line ends and a last line without either. Blank lines after the header are
// skipped but still counted, so the numbers in messages match what an editor shows.
NotesRead readNotesText(std::string_view bytes)
{
    NotesRead read;
    int number = 0;
    bool header = false;
    size_t at = 0;
    while (at < bytes.size()) {
        size_t end = bytes.find('\n', at);
        std::string_view line = bytes.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at);
        at = end == std::string_view::npos ? bytes.size() : end + 1;
        ++number;
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (!header) {
            if (line != kNotesHeader) {
                read.error = format("line %d: the file does not begin with \"%s\"", number, kNotesHeader);
                return read;
            }
            header = true;
            continue;
        }
        if (line.empty())
            continue;
        Note note;
        if (std::string why = parseLine(line, note); !why.empty()) {
            read.error = format("line %d: %s", number, why.c_str());
            // Notes already gathered are dropped, so a caller never gets part of a damaged file.
            read.notes = {};
            return read;
        }
        // A subject and id may carry one note only; a repeat counts as damage instead of replacing
        // the first.
        if (read.notes.find(note.subject, note.id)) {
            read.error = format("line %d: a second note on the same %s", number,
                                note.subject == NoteSubject::Province ? "province" : "character");
            read.notes = {};
            return read;
        }
        read.notes.notes.push_back(std::move(note));
    }
    // Reached without a header only when the input is empty, as any first line is judged inside
    // the loop.
    if (!header)
        read.error = format("line 1: the file does not begin with \"%s\"", kNotesHeader);
    return read;
}

// The inverse of readNotesText. Texts are written as they stand, so they must already meet
// parseLine's rules on length and control characters to be readable again.
std::string notesText(const PlayerNotes& notes)
{
    std::string text = std::string(kNotesHeader) + "\n";
    for (const Note& n : notes.notes) {
        if (n.subject == NoteSubject::Province)
            appendFormat(text, "P %02d%02d", n.id / kMapRows + 1, n.id % kMapRows + 1);
        else
            appendFormat(text, "C %d", n.id);
        // The mask holds the colour to the six digits parseHex6 demands; higher bits would print
        // more.
        appendFormat(text, " %06X ", static_cast<unsigned>(n.colour & 0xFFFFFF));
        text += n.text;
        text += '\n';
    }
    return text;
}

void loadNotes(GameDocument& doc, std::string_view turnPath)
{
    // Cleared before any early return, so that nothing from an earlier load lingers when this game
    // has no notes file.
    doc.notes = {};
    doc.notesDamage.clear();
    std::string path = notesFilePath(turnPath);
    std::error_code ec;
    if (path.empty() || !std::filesystem::exists(std::filesystem::path(path), ec))
        return;
    FileRead file = readRegularFile(path, kMaxNotesFileBytes);
    NotesRead read;
    if (!file)
        read.error = "it cannot be read";
    else
        read = readNotesText(file.bytes);
    if (read.ok()) {
        doc.notes = std::move(read.notes);
        return;
    }
    doc.notesDamage = read.error;
    doc.ui().messageBox(format("The notes file %s is damaged (%s).\r\nIts notes are not shown, and the file is not "
                               "written over unless you agree.",
                               filePathText(path).c_str(), read.error.c_str()),
                        kNotesCaption, MessageIcon::Exclamation, MessageButtons::Ok);
}

// Returns false without a message when there is no notes path or the damage stands unconfirmed;
// only a failed write is reported here.
bool saveNotes(GameDocument& doc, bool overwriteDamaged)
{
    std::string path = notesFilePath(doc.pathName);
    if (path.empty())
        return false;
    if (!doc.notesDamage.empty() && !overwriteDamaged)
        return false;
    WriteResult written = writeFileSafely(path, notesText(doc.notes));
    if (!written) {
        doc.ui().messageBox(format("The notes could not be saved to %s: %s", filePathText(path).c_str(),
                                   failureReason(written).c_str()),
                            kNotesCaption,
                            MessageIcon::Exclamation, MessageButtons::Ok);
        return false;
    }
    // Cleared only after a successful write, so a failed one leaves the old file still guarded.
    doc.notesDamage.clear();
    return true;
}

}  // namespace marl
