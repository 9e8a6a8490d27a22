// Notes through the document: one undo step per change, the file written at once and again on
// undo and redo, a damaged file left alone until the player agrees; where notes show (the detail
// lines, the tooltip, the map, Find in Files).
#include <gtest/gtest.h>

#include "core/analysis/FindInFiles.h"
#include "core/document/NoteCommands.h"
#include "core/document/UndoOrders.h"
#include "core/formats/NotesFile.h"
#include "core/map/MapRenderer.h"
#include "core/map/ProvinceDetail.h"
#include "core/map/ProvinceHover.h"
#include "core/model/OrdersHistory.h"
#include "core/model/ResultsOptions.h"
#include "core/support/UserInterface.h"
#include "tests/support/HintRecorder.h"
#include "tests/support/MapFixtures.h"
#include "tests/support/TempDir.h"

namespace marl {
namespace {

// Provinces are given here by zero-based column and row, while texts and the file show them
// one-based: (3, 2) appears as 0403.
class Notes : public ::testing::Test {
protected:
    testing::TempDir dir;
    RecordingUserInterface ui;
    // The document is built with ui, so ui has to be declared before it; members are also
    // destroyed in reverse, which ends the document first.
    std::unique_ptr<GameDocument> doc = testing::makeMapDocument(ui, 12, 10);

    void SetUp() override
    {
        testing::setAllKnown(*doc, "Vale");
        testing::placeCharacter(*doc, 12, 5, 5, 3);
        doc->characters[12].name = "Tobin";
        // The notes file is found from this path: XK12T5.K3 leads to NT12.K3 in the same folder.
        // It must be set before the first note is stored.
        doc->pathName = (dir / "XK12T5.K3").string();
    }
    std::string file() const { return testing::readFile(dir / "NT12.K3"); }
    Note provinceNote(std::string text, uint32_t colour = 0xD03030) const
    {
        return Note{NoteSubject::Province, provinceIndex(3, 2), colour, std::move(text)};
    }
};

TEST_F(Notes, EachChangeIsAnUndoStepAndTheFileFollows)
{
    testing::HintRecorder views(*doc);
    ASSERT_EQ(setNote(*doc, provinceNote("Watch the pass")), NoteOutcome::Stored);
    EXPECT_EQ(file(), "MARLDESK NOTES 1\nP 0403 D03030 Watch the pass\n");
    // Exactly one hint with both bits, not one hint for each bit.
    EXPECT_EQ(views.hints, std::vector<unsigned>{bits(Hint::Orders | Hint::Texts)});
    EXPECT_EQ(doc->ordersHistory().undoName(), "Note on 0403");
    EXPECT_FALSE(doc->IsModified());  // the orders are as saved; the note is in its file

    ASSERT_EQ(setNote(*doc, Note{NoteSubject::Character, 12, 0x2080E0, "Sells his sword"}), NoteOutcome::Stored);
    EXPECT_EQ(doc->ordersHistory().undoName(), "Note on Tobin");
    // Storing an equal note adds no undo step. The three undos below rely on this: they take back
    // the removal, Tobin's note and the first province note.
    EXPECT_EQ(setNote(*doc, Note{NoteSubject::Character, 12, 0x2080E0, "Sells his sword"}), NoteOutcome::Unchanged);
    ASSERT_EQ(setNote(*doc, provinceNote("")), NoteOutcome::Stored);  // removed
    EXPECT_EQ(file(), "MARLDESK NOTES 1\nC 12 2080E0 Sells his sword\n");

    ASSERT_TRUE(undoOrders(*doc, ResultsOptions{}));
    // The restored note stands before Tobin's again instead of being added at the end.
    EXPECT_EQ(file(), "MARLDESK NOTES 1\nP 0403 D03030 Watch the pass\nC 12 2080E0 Sells his sword\n");
    ASSERT_TRUE(undoOrders(*doc, ResultsOptions{}));
    ASSERT_TRUE(undoOrders(*doc, ResultsOptions{}));
    EXPECT_TRUE(doc->notes.notes.empty());
    // With the last note gone the file stays, holding just its heading.
    EXPECT_EQ(file(), "MARLDESK NOTES 1\n");
    ASSERT_TRUE(redoOrders(*doc, ResultsOptions{}));
    EXPECT_EQ(file(), "MARLDESK NOTES 1\nP 0403 D03030 Watch the pass\n");
    EXPECT_TRUE(has(Hint(views.hints.back()), Hint::Texts));
}

TEST_F(Notes, ADamagedFileIsWrittenOverOnlyWhenThePlayerAgrees)
{
    // ZZZZZZ stands where six hexadecimal digits of colour belong, and this one line is enough to
    // mark the file as damaged.
    std::string damaged = "MARLDESK NOTES 1\nP 0101 ZZZZZZ kept\n";
    testing::writeFile(dir / "NT12.K3", damaged);
    loadNotes(*doc, doc->pathName);
    ASSERT_FALSE(doc->notesDamage.empty());
    // Without consent the change is refused as a whole: no note in memory, no undo step, and the
    // file's bytes stay as they were.
    EXPECT_EQ(setNote(*doc, provinceNote("new")), NoteOutcome::DamagedFile);
    EXPECT_TRUE(doc->notes.notes.empty());
    EXPECT_FALSE(doc->ordersHistory().canUndo());
    EXPECT_EQ(file(), damaged);
    // With consent the file is written anew from the notes in memory, so the damaged line is lost
    // and the damage mark is cleared.
    EXPECT_EQ(setNote(*doc, provinceNote("new"), true), NoteOutcome::Stored);
    EXPECT_EQ(file(), "MARLDESK NOTES 1\nP 0403 D03030 new\n");
    EXPECT_TRUE(doc->notesDamage.empty());
}

TEST_F(Notes, ShownInTheDetailLinesTheTooltipTheMapAndFindInFiles)
{
    // Tobin stands in this same province, so both notes are expected together, the province's
    // first.
    setNote(*doc, Note{NoteSubject::Province, provinceIndex(5, 5), 0x30A040, "Home of the clan, guard it"});
    setNote(*doc, Note{NoteSubject::Character, 12, 0x2080E0, "Sells his sword"});
    EXPECT_EQ(provinceNoteLines(*doc, 5, 5), "Note: Home of the clan, guard it\r\nNote on Tobin: Sells his sword\r\n");
    EXPECT_EQ(provinceNoteLines(*doc, 4, 4), "");
    std::string tip = provinceTooltipText(*doc, 5, 5);
    // Searching backwards from position 0 can match just at the start, so this checks the
    // beginning and leaves the rest of the tooltip open.
    EXPECT_EQ(tip.rfind("Vale (0606)\r\nNote: Home of the clan, guard it\r\nNote on Tobin: Sells his sword\r\nL12 Tobin", 0), 0u)
        << tip;

    MapViewState view;
    scanKnownArea(*doc, view);
    MapDisplayOptions options;
    // Each painting gets its own canvas, so labels drawn by one cannot count for another. This
    // first one shows that notes are off by default.
    testing::RecordingMapCanvas hidden;
    paintMap(*doc, view, options, MapPaintRequest{}, hidden);
    EXPECT_TRUE(hidden.labels("Home of the clan...").empty());
    options.showNotes = true;
    testing::RecordingMapCanvas shown;
    paintMap(*doc, view, options, MapPaintRequest{}, shown);
    EXPECT_EQ(shown.labels("Home of the clan...").size(), 1u);  // the province's note, cut short
    bool dot = false;
    // The note's colour 0x30A040 splits into red 0x30, green 0xA0 and blue 0x40. One matching
    // ellipse is enough, since others may be drawn for other reasons.
    for (const auto* e : shown.ofKind(testing::RecordingMapCanvas::Kind::Ellipse))
        dot |= e->fill.colour == Rgb{0x30, 0xA0, 0x40};
    EXPECT_TRUE(dot);
    // Printed too.
    MapPaintRequest print;
    print.printing = true;
    testing::RecordingMapCanvas printed;
    paintMap(*doc, view, options, print, printed);
    EXPECT_EQ(printed.labels("Home of the clan...").size(), 1u);

    SearchDialogSettings search;
    search.strings = {"sword", "", "", "", ""};
    std::vector<std::string> out;
    appendMatchingNotes(*doc, search, out);
    // The heading comes after a blank line, and a character's note is listed by name and number.
    EXPECT_EQ(out, (std::vector<std::string>{"", "IN YOUR NOTES:", "Tobin (12): Sells his sword"}));
    search.strings = {"clan", "", "", "", ""};
    // Matches are added to what the list already holds, so without this the first search's three
    // lines would still be there.
    out.clear();
    appendMatchingNotes(*doc, search, out);
    EXPECT_EQ(out, (std::vector<std::string>{"", "IN YOUR NOTES:", "0606 Vale: Home of the clan, guard it"}));
}

}  // namespace
}  // namespace marl
