// The whole open sequence of a document on turn files written by the fixture writer.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/document/DocumentLifecycle.h"
#include "core/formats/MovesFile.h"
#include "core/formats/OpenDocument.h"
#include "core/formats/ResultsText.h"
#include "core/model/GameDocument.h"
#include "core/model/OpenContext.h"
#include "core/support/UserInterface.h"
#include "tests/support/HintRecorder.h"
#include "tests/support/TempDir.h"
#include "tests/support/TurnFileWriter.h"

namespace marl {
namespace {

using marl::testing::HintRecorder;
using marl::testing::turnFileBytes;

using marl::testing::TempDir;
using marl::testing::TurnFileDescription;
using marl::testing::writeFile;


// Game 12, king 3, turn `turn`: the king and one hero of his, one province.
TurnFileDescription smallTurn(int turn)
{
    TurnFileDescription desc;
    desc.turn = static_cast<int16_t>(turn);
    desc.kingNumber = 3;
    // A name's position is its character's number: Aldric is at 3 and Brann at 12, matching the
    // two records below.
    desc.characterNames = {"King0", "King1", "King2", "Aldric", "King4", "King5", "King6",
                           "King7", "King8", "King9", "King10", "King11", "Brann"};
    marl::testing::CharacterRecord king;
    king.number = 3;
    king.kingdom = 3;
    king.x = 4;
    king.y = 6;
    desc.characters.push_back(king);
    // The hero starts as a copy of the king, so he shares the kingdom and the place (4, 6); only
    // the number differs.
    marl::testing::CharacterRecord hero = king;
    hero.number = 12;
    desc.characters.push_back(hero);
    // The 251 entries are indexed by character number, 0 to 250. Just the two characters with a
    // record get 2 instead of 7.
    desc.statuses.assign(251, 7);
    desc.statuses[3] = 2;
    desc.statuses[12] = 2;
    marl::testing::ProvinceRecord arden;
    arden.x = 4;
    arden.y = 6;
    arden.name = "Arden";
    arden.owner = 3;
    // The first test looks for this 9 in the kingdom summary row, so changing it breaks that test.
    arden.tax = 9;
    desc.provinces.push_back(arden);
    return desc;
}


// A test may open several files in turn. Each open gets a new document, while the folder,
// messages, context and recorded hints carry over, so a test that counts messages or hints after a
// second open has to clear them first.
class OpenDocument : public ::testing::Test {
protected:
    std::string path(const std::string& name) const { return dir.path().string() + "/" + name; }
    void put(const std::string& name, const std::string& bytes) { writeFile(dir / name, bytes); }

    bool open(const std::string& name, ResultsOptions options = {})
    {
        // The document is replaced even when the open then fails, so tests can inspect what a
        // refused open left in it. Whatever is found after a reopen came from the files, not from
        // the earlier document.
        doc = std::make_unique<GameDocument>(ui);
        // The view is attached before opening, so hints sent during the open are recorded.
        doc->addView(&view);
        bool ok = openDocument(*doc, path(name), context, options);
        // The path is set only after a successful open.
        if (ok)
            setPathName(*doc, path(name), true, context);
        return ok;
    }

    TempDir dir;
    RecordingUserInterface ui;
    OpenContext context;
    HintRecorder view;
    // Declared last so that it is destroyed first: the document refers to ui and view, which must
    // outlive it.
    std::unique_ptr<GameDocument> doc;
};

TEST_F(OpenDocument, OpensATurnWithItsPreviousResultsText)
{
    put("XK12T5.K3", turnFileBytes(smallTurn(5)));
    // For turn 5 the text read is that of turn 4. The gold here is 1234 and in the turn 5 file 9,
    // so the treasury figure shows which one was used.
    put("SE12T4.K3", "Kingdom of Aldric (#3)\n  Gold in treasury:   1234\n  Expected Revenues:  300\n");
    put("SE12T5.K3", "  Gold in treasury:   9\n");  // this turn's own number: not the one read
    ASSERT_TRUE(open("XK12T5.K3"));
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(context.currentFileName, path("XK12T5.K3"));
    // Four lines read, grown to nine for the own motto (this file's heraldry record is empty).
    ASSERT_EQ(doc->turnText.size(), 9u);
    EXPECT_EQ(doc->turnText[0], "       Kingdom of Aldric (#3)");
    EXPECT_EQ(doc->turnText[1], "       Motto for Kingdom of Aldric (#3)");
    EXPECT_EQ(doc->turnText[8], std::string(35, ' ') + "\"\"");
    EXPECT_EQ(doc->treasuryGold, 1234);
    EXPECT_EQ(doc->expectedRevenues, 300);
    ASSERT_FALSE(doc->resultsText.empty());
    EXPECT_TRUE(doc->resultsText[0].starts_with("qv12t5 (Due Jun. 15)"));
    // The kingdom summary counts the own province's tax; the home site is not reported.
    EXPECT_TRUE(std::any_of(doc->resultsText.begin(), doc->resultsText.end(),
                            [](const std::string& l) { return l.starts_with("  3  ??     9 ") && l.find("Aldric") != std::string::npos; }));
    // Exactly one hint for the whole sequence: views are told once, not after each step.
    EXPECT_EQ(view.hints, std::vector<unsigned>{bits(Hint::All)});
    EXPECT_EQ(doc->pathName, path("XK12T5.K3"));
    EXPECT_EQ(doc->title, "XK12T5.K3");
}

TEST_F(OpenDocument, LowerCaseNamesAndSiblings)
{
    put("xk12t5.k3", turnFileBytes(smallTurn(5)));
    // The sibling is also in lower case, so on a case-sensitive file system it is found only if
    // the search allows for that.
    put("se12t4.k3", "  Gold in treasury:   77\n");
    ASSERT_TRUE(open("xk12t5.k3"));
    EXPECT_EQ(doc->treasuryGold, 77);
    EXPECT_EQ(doc->title, "xk12t5.k3");
}

TEST_F(OpenDocument, MovesFileNameOpensTheTurnResultFile)
{
    put("XK12T5.K3", turnFileBytes(smallTurn(5)));
    // Only the XK file exists here; the QV name is turned into it, and the context records the
    // file really read.
    ASSERT_TRUE(open("QV12T5.K3"));
    EXPECT_EQ(context.currentFileName, path("XK12T5.K3"));
    EXPECT_EQ(doc->turn, 5);
}

TEST_F(OpenDocument, TurnZeroHasNoPreviousResultsTextAndTurnOneReadsTurnZero)
{
    put("XK12T0.K3", turnFileBytes(smallTurn(0)));
    // Turn 0 minus one would give this name. The file is there to show that it is not read: the
    // treasury stays 0 instead of 5.
    put("SE12T-1.K3", "  Gold in treasury:   5\n");
    ASSERT_TRUE(open("XK12T0.K3"));
    // No text read: the turn text is the own motto on line 8 alone.
    LineStore mottoAlone(9);
    mottoAlone[8] = std::string(35, ' ') + "\"\"";
    EXPECT_EQ(doc->turnText, mottoAlone);
    EXPECT_EQ(doc->treasuryGold, 0);

    put("XK12T1.K3", turnFileBytes(smallTurn(1)));
    // 1 - 1 = 0 is a valid previous turn, so only turn 0 itself goes without a text.
    put("SE12T0.K3", "  Gold in treasury:   6\n");
    ASSERT_TRUE(open("XK12T1.K3"));
    EXPECT_EQ(doc->treasuryGold, 6);
}

TEST_F(OpenDocument, EmptyResultsTextFileGivesTheMottoAlone)
{
    put("XK12T5.K3", turnFileBytes(smallTurn(5)));
    put("SE12T4.K3", "");
    ASSERT_TRUE(open("XK12T5.K3"));
    ASSERT_EQ(doc->turnText.size(), 9u);
    EXPECT_EQ(doc->turnText[8], std::string(35, ' ') + "\"\"");
    EXPECT_TRUE(std::all_of(doc->turnText.begin(), doc->turnText.begin() + 8, [](const std::string& l) { return l.empty(); }));
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(OpenDocument, WildcardRecordsTheRealFile)
{
    // This makes turns 11, 12 and 17, all matching the pattern below. The turn stored in each file
    // agrees with its name, so doc->turn tells which one was opened.
    for (int t : {1, 2, 7}) {
        std::string name = "XK12T1" + std::to_string(t) + ".K3";
        put(name, turnFileBytes(smallTurn(10 + t)));
    }
    ASSERT_TRUE(open("XK12T1*.K3"));
    EXPECT_EQ(doc->turn, 17);
    // open() hands the pattern itself to setPathName, so the real name has to come by way of the
    // shared context.
    EXPECT_EQ(doc->pathName, path("XK12T17.K3"));
    EXPECT_EQ(doc->title, "XK12T17.K3");

    // The next document starts without the override.
    put("XK12T5.K3", turnFileBytes(smallTurn(5)));
    // The same context object is used again; an override left in it would give the path of turn 17
    // here.
    ASSERT_TRUE(open("XK12T5.K3"));
    EXPECT_EQ(doc->pathName, path("XK12T5.K3"));
}

TEST_F(OpenDocument, MissingAndUnreadableFiles)
{
    EXPECT_FALSE(open("XK12T5.K3"));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "Sorry cannot open the file '" + path("XK12T5.K3") + "'");
    EXPECT_EQ(ui.messages[0].caption, "Marl");

    // The message names the path as the caller gave it, also when a moves file name was given.
    ui.messages.clear();
    EXPECT_FALSE(open("qv12t5.k3"));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "Sorry cannot open the file '" + path("qv12t5.k3") + "'");

    // A file cut short: the reader reports the premature end under the file's path and keeps
    // what it read; the document still opens.
    std::string bytes = turnFileBytes(smallTurn(5));
    put("XK12T5.K3", bytes.substr(0, 900));
    ui.messages.clear();
    EXPECT_TRUE(open("XK12T5.K3"));
    ASSERT_EQ(ui.messages.size(), 1u);
    // The reader's own report has the file's path as caption, unlike the "Marl" caption of a
    // failed open.
    EXPECT_EQ(ui.messages[0].caption, path("XK12T5.K3"));
    EXPECT_FALSE(doc->resultsText.empty());

    // A file still encoded is refused by the reader: no document, no views told.
    TurnFileDescription encoded = smallTurn(5);
    // The due year is the only change from a file that opens, so it alone makes the reader refuse
    // this one.
    encoded.dueYear = 1900;
    put("XK12T5.K3", turnFileBytes(encoded));
    ui.messages.clear();
    // The view is shared with the opens above, so earlier hints must go before the check that this
    // open sends none.
    view.hints.clear();
    EXPECT_FALSE(open("XK12T5.K3"));
    // The reader's refusal is the only message; no second one about the failed open follows.
    EXPECT_EQ(ui.messages.size(), 1u);
    EXPECT_TRUE(view.hints.empty());
}

TEST_F(OpenDocument, RefusedKindsLeaveNoDocumentState)
{
    // The file is present, so the refusal is due to its kind and not to a missing file.
    put("SE12T5.K3", "text");
    EXPECT_FALSE(open("SE12T5.K3"));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, kOpenSeMessage);
    EXPECT_TRUE(doc->turnText.empty());
    EXPECT_TRUE(view.hints.empty());
}

TEST_F(OpenDocument, RealisticTurnWithHeraldryPlacesTheOwnMotto)
{
    TurnFileDescription desc = marl::testing::realisticTurnFile(1);
    put("XK12T5.K3", turnFileBytes(desc));
    put("SE12T4.K3", "line 0\n");
    ASSERT_TRUE(open("XK12T5.K3"));
    ASSERT_TRUE(doc->hasHeraldry());
    ASSERT_EQ(doc->turnText.size(), 9u);
    EXPECT_EQ(doc->turnText[0], "line 0");
    EXPECT_EQ(doc->turnText[1], "");
    // The motto comes from the generated heraldry, so only its closing quote is checked.
    EXPECT_TRUE(doc->turnText[8].ends_with("\"")) << doc->turnText[8];
    EXPECT_GT(doc->resultsText.size(), 100u);
}

TEST_F(OpenDocument, SavedOrdersOfThisTurnAreShownAndLastTurnsLeaveNone)
{
    put("XK12T5.K3", turnFileBytes(smallTurn(5)));
    ASSERT_TRUE(open("XK12T5.K3"));
    // The order is set in memory just to build the moves file. The reopen below makes a new
    // document, so ACTION_DEFEND can then only come from the saved file.
    doc->orderTable[3].orders[0].action = ACTION_DEFEND;
    std::string moves = buildMovesFile(*doc);
    ASSERT_FALSE(moves.empty());

    put("QV12T5.K3", moves);
    ASSERT_TRUE(open("XK12T5.K3"));
    EXPECT_EQ(doc->orderTable[3].orders[0].action, ACTION_DEFEND);
    EXPECT_FALSE(doc->actionsText.empty());

    // Only the name changes, to turn 4 and lower case; the bytes are still those built for turn 5.
    // The name is therefore what keeps these orders out.
    std::filesystem::rename(dir / "QV12T5.K3", dir / "qv12t4.k3");
    ASSERT_TRUE(open("XK12T5.K3"));
    EXPECT_EQ(doc->orderTable[3].orders[0].action, ACTION_EMPTY);
}

}  // namespace
}  // namespace marl
