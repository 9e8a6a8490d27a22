// The notes file: its name beside the turn files, what the reader accepts and refuses (and on
// which line), the writer's text read back, and loading and saving with a damaged file.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/formats/NotesFile.h"
#include "core/model/GameDocument.h"
#include "core/support/UserInterface.h"
#include "tests/support/TempDir.h"

namespace marl {
namespace {

// The name is built from the folder, the game number and the extension. The part from the T on is
// dropped, so XK12T5 and QV12T6 both lead to NT12. The folder is kept when there is one.
TEST(NotesFile, NamedAfterTheGameBesideTheTurnFiles)
{
    EXPECT_EQ(notesFilePath("/games/g12/XK12T5.K3"), "/games/g12/NT12.K3");
    EXPECT_EQ(notesFilePath("QV12T6.K3"), "NT12.K3");  // every turn of the game shares it
    // Without digits to take a game number from, the result is an empty string, not a made-up
    // name.
    EXPECT_EQ(notesFilePath("NOTURN.K3"), "");
}

TEST(NotesFile, WrittenTextReadsBack)
{
    PlayerNotes notes;
    // The arguments count from 0 but the file's ids count from 1, two digits each: (13, 2) is
    // written as 1403.
    notes.set({NoteSubject::Province, provinceIndex(13, 2), 0xE0A000, "Watch the pass"});
    // The byte E9 lies above the ASCII range and must pass through unchanged both ways; it does
    // not count as a control character.
    notes.set({NoteSubject::Character, 17, 0x2080E0, "Sells his sword \xE9"});
    std::string text = notesText(notes);
    EXPECT_EQ(text, "MARLDESK NOTES 1\nP 1403 E0A000 Watch the pass\nC 17 2080E0 Sells his sword \xE9\n");
    NotesRead read = readNotesText(text);
    ASSERT_TRUE(read.ok()) << read.error;
    EXPECT_EQ(read.notes, notes);
    // CR LF line ends and empty lines are read too.
    NotesRead crlf = readNotesText("MARLDESK NOTES 1\r\n\r\nP 0101 d03030 lower-case hex\r\n");
    ASSERT_TRUE(crlf.ok()) << crlf.error;
    EXPECT_EQ(crlf.notes.notes.at(0).colour, 0xD03030u);
    EXPECT_EQ(crlf.notes.notes.at(0).text, "lower-case hex");
}

TEST(NotesFile, DamagedTextIsRefusedWithItsLine)
{
    struct Case {
        const char* text;
        const char* error;
    } cases[] = {
        {"", "line 1: the file does not begin with \"MARLDESK NOTES 1\""},
        {"NOTES\nP 0101 D03030 a\n", "line 1: the file does not begin with \"MARLDESK NOTES 1\""},
        {"MARLDESK NOTES 1\nX 0101 D03030 a\n", "line 2: a note is P (province) or C (character)"},
        {"MARLDESK NOTES 1\nP 101 D03030 a\n", "line 2: the province is not a four-digit id"},
        {"MARLDESK NOTES 1\nP 3101 D03030 a\n", "line 2: the province lies outside the map"},
        {"MARLDESK NOTES 1\nP 0100 D03030 a\n", "line 2: the province lies outside the map"},
        {"MARLDESK NOTES 1\nC 300 D03030 a\n", "line 2: the character is not a character's number"},
        {"MARLDESK NOTES 1\nC -1 D03030 a\n", "line 2: the character is not a character's number"},
        {"MARLDESK NOTES 1\nP 0101 D0303G a\n", "line 2: the colour is not six hex digits"},
        {"MARLDESK NOTES 1\nP 0101 D03030\n", "line 2: the note has no text"},
        {"MARLDESK NOTES 1\nP 0101 D03030 a\x01\n", "line 2: the text holds a control character"},
        {"MARLDESK NOTES 1\n\nP 0101 D03030 a\nP 0101 D03030 b\n", "line 4: a second note on the same province"},
    };
    for (const Case& c : cases) {
        NotesRead read = readNotesText(c.text);
        EXPECT_EQ(read.error, c.error) << c.text;
        EXPECT_TRUE(read.notes.notes.empty()) << c.text;
    }
    // 256 is one past the limit, which covers only the text after the colour, not the whole line.
    std::string longText = "MARLDESK NOTES 1\nP 0101 D03030 " + std::string(256, 'a') + "\n";
    EXPECT_EQ(readNotesText(longText).error, "line 2: the text is longer than 255 characters");
}

TEST(NotesFile, ADamagedFileIsReportedAndOnlyWrittenOverWhenAsked)
{
    testing::TempDir dir;
    RecordingUserInterface ui;
    GameDocument doc(ui);
    std::string turn = (dir / "XK12T5.K3").string();
    // saveNotes is given no path, so the document has to carry the turn file's path before the
    // saves below.
    doc.pathName = turn;

    // No file: no notes, nothing said, nothing written until there is a note.
    loadNotes(doc, turn);
    EXPECT_TRUE(doc.notes.notes.empty());
    EXPECT_TRUE(doc.notesDamage.empty());
    EXPECT_TRUE(ui.messages.empty());

    std::string damaged = "MARLDESK NOTES 1\nP 0101 D03030 kept\nP 99 broken\n";
    testing::writeFile(dir / "NT12.K3", damaged);
    loadNotes(doc, turn);
    EXPECT_TRUE(doc.notes.notes.empty());
    EXPECT_EQ(doc.notesDamage, "line 3: the province is not a four-digit id");
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].caption, "Notes");
    EXPECT_NE(ui.messages[0].text.find("NT12.K3"), std::string::npos);
    EXPECT_NE(ui.messages[0].text.find("line 3"), std::string::npos);

    doc.notes.set({NoteSubject::Province, 0, 0x404040, "new"});
    // While notesDamage is set, a plain save returns false and leaves the file's bytes alone, so
    // the player can still repair it by hand.
    EXPECT_FALSE(saveNotes(doc));
    EXPECT_EQ(testing::readFile(dir / "NT12.K3"), damaged);
    // Passing true overrides the refusal, replaces the file and clears notesDamage.
    EXPECT_TRUE(saveNotes(doc, true));
    EXPECT_TRUE(doc.notesDamage.empty());
    loadNotes(doc, turn);
    // One note means the file was replaced, not added to: the old "kept" line is gone.
    ASSERT_EQ(doc.notes.notes.size(), 1u);
    EXPECT_EQ(doc.notes.notes[0].text, "new");

    // A notes "file" that is a folder cannot be read: reported the same way.
    std::filesystem::remove(dir / "NT12.K3");
    // The path now exists but is no file, which must not be taken for the silent case of no notes.
    // No line was read, so the damage text has no line number.
    std::filesystem::create_directory(dir / "NT12.K3");
    loadNotes(doc, turn);
    EXPECT_EQ(doc.notesDamage, "it cannot be read");
}

}  // namespace
}  // namespace marl
