// The hero-movement analysis over documents built in memory, with the kings' results texts in a
// temporary folder, and batch analysis over turn files written by the fixture writer.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/analysis/HeroAnalysis.h"
#include "core/analysis/HeroSightings.h"
#include "core/document/AnalysisDocuments.h"
#include "core/formats/ResultsText.h"
#include "core/model/GameDocument.h"
#include "core/support/UserInterface.h"
#include "tests/support/TempDir.h"
#include "tests/support/TurnFileWriter.h"

namespace marl {
namespace {

using marl::testing::TempDir;
using marl::testing::writeFile;

// Game 12 seen by king 3: six kingdoms (kings "K0" .. "K5"), heroes 10 "Vesna", 11 "Vesna the
// Red", 12 "Karg" and 13 "Mira", three named provinces.
struct World {
    // Documents made by turn() are built on ui and point into dir, so a World has to be declared
    // before them and outlive them.
    TempDir dir;
    RecordingUserInterface ui;

    // Builds the document in memory and writes no turn file. Tests then change positions and
    // kingdoms on the result before they run the analysis.
    std::unique_ptr<GameDocument> turn(int turn, int game = 12)
    {
        auto doc = std::make_unique<GameDocument>(ui);
        doc->gameNumber = static_cast<int16_t>(game);
        doc->turn = static_cast<int16_t>(turn);
        doc->kingNumber = 3;
        doc->kingdomCount = 6;
        doc->characterCount = 14;
        doc->maxCharacters = 250;
        doc->xFirst = 0;
        doc->xLast = 29;
        doc->yFirst = 0;
        doc->yLast = 14;
        // The file name says game 12 even when another game is passed, so gameNumber is what sets
        // such a document apart.
        doc->pathName = (dir / ("XK12T" + std::to_string(turn) + ".K3")).string();
        // The position in this list is the character's number: kings are 0 to 5, 6 to 9 have no
        // name, and the heroes start at 10.
        const char* names[] = {"K0", "K1", "K2", "K3", "K4", "K5", "", "", "", "", "Vesna", "Vesna the Red", "Karg", "Mira"};
        for (int c = 0; c < 14; ++c)
            doc->character(c).name = FixedText<16>(names[c]);
        for (int c = 10; c < 14; ++c)
            doc->character(c).kingdom = 5;
        // Coordinates count from zero here but from one in the printed text, so (2, 3) appears as
        // 0304 and (7, 1) as 0802.
        doc->province(2, 3).name = FixedText<31>("Kelhaven");
        doc->province(5, 5).name = FixedText<31>("Thornley");
        doc->province(7, 1).name = FixedText<31>("Ashford");
        return doc;
    }

    // Takes the turn of the document that should read the text, while the file name carries the
    // turn before it: report(5, 1, ...) writes SE12T4.K1.
    void report(int turn, int king, const std::string& text)
    {
        writeFile(dir / ("SE12T" + std::to_string(turn - 1) + ".K" + std::to_string(king)), text);
    }
};

bool contains(const std::vector<std::string>& lines, const std::string& line)
{
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

void place(GameDocument& doc, int c, int x, int y)
{
    doc.character(c).x = static_cast<uint8_t>(x);
    doc.character(c).y = static_cast<uint8_t>(y);
}

// The lines of kingdom k's section, without its heading.
std::vector<std::string> section(const GameDocument& doc, int k)
{
    std::string heading = "Analysis for Kingdom of K" + std::to_string(k) + " (" + std::to_string(k) + ")";
    auto it = std::find(doc.analysisText.begin(), doc.analysisText.end(), heading);
    std::vector<std::string> lines;
    // A marker line keeps a missing section apart from one that is there but has no lines.
    if (it == doc.analysisText.end())
        return {"<no section>"};
    // A section ends at the first empty line or at the end of the text.
    for (++it; it != doc.analysisText.end() && !it->empty(); ++it)
        lines.push_back(*it);
    return lines;
}

TEST(HeroAnalysis, OneTurnListsEveryForeignKingdomWithItsVisibleCharacters)
{
    World w;
    auto doc = w.turn(5);
    place(*doc, 5, 7, 1);
    place(*doc, 12, 5, 5);
    place(*doc, 3, 2, 3);  // the player's own king: no section of its own
    // King 4 now belongs to kingdom 4 but has no position, so his section still lists him, with
    // "No Information".
    doc->characters[4].kingdom = 4;
    analyseAllKingdoms(*doc, {doc.get()});

    ASSERT_GE(doc->analysisText.size(), 3u);
    EXPECT_EQ(doc->analysisText[0], "ANALYSIS OF RECENT HERO MOVEMENTS FOR ALL KINGDOMS");
    EXPECT_EQ(doc->analysisText[1], "");
    EXPECT_EQ(doc->analysisText[2], "Analysis for Kingdom of K0 (0)");
    // The document is of turn 5, yet positions in it are reported for turn 4, the turn whose
    // results it shows. The heroes without a position are left out, unlike a king.
    EXPECT_EQ(section(*doc, 5), (std::vector<std::string>{"  K5 (5) : Last seen at Ashford (0802) on Turn 4",
                                                         "  Karg (12) : Last seen at Thornley (0606) on Turn 4"}));
    EXPECT_EQ(section(*doc, 4), (std::vector<std::string>{"  K4 (4) : No Information"}));
    EXPECT_EQ(section(*doc, 3), (std::vector<std::string>{"<no section>"}));
    // King 3 is skipped in the progress texts too, and "of 5" is the highest king number, not the
    // count of six.
    EXPECT_EQ(w.ui.statusTexts, (std::vector<std::string>{"Analyzing King 0 of 5", "Analyzing King 1 of 5",
                                                         "Analyzing King 2 of 5", "Analyzing King 4 of 5",
                                                         "Analyzing King 5 of 5", "Ready"}));
    EXPECT_EQ(w.ui.waitDepth, 0);
    EXPECT_EQ(w.ui.waitCount, 1);
}

TEST(HeroAnalysis, ReportLinesNameHeroesByPrefixInTheirKingdomsSectionOnly)
{
    World w;
    auto doc = w.turn(5);
    // Builds one text with a trap in nearly every line: a sighting above the report's title, a
    // heading whose number does not fit its name, a source of several words, a line without a
    // colon and a sighting that names no province.
    w.report(5, 1,
             "Kingdom of K1 #1\r\n"
             "  Spies:  In spring, Mira was seen before the report began in Ashford.\r\n"
             "GENERAL INTELLIGENCE REPORT\r\n"
             "\r\n"
             "Kingdom of K1 (#15)\r\n"
             "  Spies:  In fall, Karg was seen in Ashford.\r\n"
             "Kingdom of K5 (#5)\r\n"
             "  Spies:  In spring, Vesna the Red was seen riding from Ashford towards Kelhaven.\r\n"
             "  From the forts:  In fall, Karg was seen in Thornley.\r\n"
             "  No colon here In fall, Karg\r\n"
             "  Scouts:  In early winter, Mira camped at the ford.\r\n"
             "Kingdom of K2 (#2)\r\n"
             "  Scouts:  In fall, Karg was seen in Thornley.\r\n");
    analyseAllKingdoms(*doc, {doc.get()});
    // The analysis repeats a report line with four more spaces in front. This line names two
    // provinces, and the later one, Kelhaven, becomes the position. It also counts for "Vesna",
    // whose name is the beginning of "Vesna the Red".
    std::string vesnaLine = "      Spies:  In spring, Vesna the Red was seen riding from Ashford towards Kelhaven.";
    EXPECT_EQ(section(*doc, 5),
              (std::vector<std::string>{"  K5 (5) : No Information",
                                        "  Vesna (10) : Last seen at Kelhaven (0304) on Turn 4", vesnaLine,
                                        "  Vesna the Red (11) : Last seen at Kelhaven (0304) on Turn 4", vesnaLine,
                                        "  Mira (13) : Last seen on Turn 4, position unknown",
                                        "      Scouts:  In early winter, Mira camped at the ford."}));
    // Kingdom 1's "(#15)" heading is not kingdom 1's section; Karg is kingdom 5's only in the
    // other kingdoms' sections, where the lines still count for section 2's table.
    EXPECT_EQ(section(*doc, 1), (std::vector<std::string>{"  K1 (1) : No Information"}));
    // Karg belongs to kingdom 5, but the line stands under kingdom 2's heading, so he is listed
    // there and stays out of section 5.
    EXPECT_EQ(section(*doc, 2), (std::vector<std::string>{"  K2 (2) : No Information",
                                                         "  Karg (12) : Last seen at Thornley (0606) on Turn 4",
                                                         "      Scouts:  In fall, Karg was seen in Thornley."}));
}

TEST(HeroAnalysis, TheNewestTurnsReportsReplaceOlderOnesWhateverTheOpeningOrder)
{
    // Both opening orders must give the same section, so the result cannot depend on which
    // document was opened first. Each pass gets its own World, so no report is left over from the
    // other.
    for (bool newestFirst : {true, false}) {
        World w;
        auto t4 = w.turn(4);
        auto t5 = w.turn(5);
        place(*t4, 13, 7, 1);  // Mira stands in Ashford in turn 4's own state
        w.report(4, 1, "GENERAL INTELLIGENCE REPORT\r\nKingdom of K5 (#5)\r\n  Agents:  In fall, Mira was seen in Ashford.\r\n");
        // These two texts are both of the newest turn, so both lines are kept, king 0's before
        // king 2's, while the text written for turn 4 must disappear from the result.
        w.report(5, 0, "GENERAL INTELLIGENCE REPORT\r\nKingdom of K5 (#5)\r\n  Agents:  In spring, Mira left Kelhaven for Thornley.\r\n");
        w.report(5, 2, "GENERAL INTELLIGENCE REPORT\r\nKingdom of K5 (#5)\r\n  Agents:  In fall, Mira rested.\r\n");
        std::vector<const GameDocument*> open = newestFirst ? std::vector<const GameDocument*>{t5.get(), t4.get()}
                                                        : std::vector<const GameDocument*>{t4.get(), t5.get()};
        analyseAllKingdoms(*t5, open);
        // The last line of the newest notes names no province: the one before is not used.
        EXPECT_EQ(section(*t5, 5), (std::vector<std::string>{"  K5 (5) : No Information",
                                                            "  Mira (13) : Last seen on Turn 4, position unknown",
                                                            "      Agents:  In spring, Mira left Kelhaven for Thornley.",
                                                            "      Agents:  In fall, Mira rested."}))
            << (newestFirst ? "newest first" : "oldest first");
    }
}

TEST(HeroAnalysis, PositionsKeepTheTurnTheyWereSeenInAndOtherGamesAreIgnored)
{
    World w;
    auto t3 = w.turn(3);
    auto t5 = w.turn(5);
    auto t4 = w.turn(4);
    // Same folder and same path pattern as the others, and Mira has the same number and name in
    // it, so only the game number can keep her position there out of the result.
    auto otherGame = w.turn(9, 7);
    place(*t3, 12, 2, 3);
    place(*t5, 12, 5, 5);
    place(*t4, 12, 7, 1);
    place(*t3, 13, 2, 3);
    place(*otherGame, 13, 5, 5);
    otherGame->characters[13].name = FixedText<16>("Mira");
    // The analysis is asked for from the oldest document and the list is not sorted by turn. Karg
    // must still get his place from turn 5, and Mira, placed only in turn 3, keeps that one,
    // reported as turn 2.
    analyseAllKingdoms(*t3, {t3.get(), t5.get(), t4.get(), otherGame.get()});
    // Names come from the latest turn of the game; turn 9 belongs to another game.
    EXPECT_EQ(section(*t3, 5), (std::vector<std::string>{"  K5 (5) : No Information",
                                                        "  Karg (12) : Last seen at Thornley (0606) on Turn 4",
                                                        "  Mira (13) : Last seen at Kelhaven (0304) on Turn 2"}));
}

TEST(HeroSightings, TheMapGetsThePositionsTheAnalysisWindowNames)
{
    World w;
    auto t4 = w.turn(4);
    auto t5 = w.turn(5);
    place(*t4, 12, 7, 1);  // Karg in Ashford in turn 4, in Thornley in turn 5
    place(*t5, 12, 5, 5);
    place(*t5, 3, 2, 3);   // the player's own king is no foreign hero
    w.report(5, 1,
             "GENERAL INTELLIGENCE REPORT\r\nKingdom of K5 (#5)\r\n"
             "  Spies:  In spring, Vesna was seen in Kelhaven.\r\n"
             "  Scouts:  In fall, Mira camped at the ford.\r\n");
    std::vector<const GameDocument*> open{t4.get(), t5.get()};
    std::vector<HeroSighting> seen = heroSightings(*t5, open);
    ASSERT_EQ(seen.size(), 2u);  // Mira's position is unknown: not on the map
    EXPECT_EQ(seen[0].character, 10);
    EXPECT_EQ(seen[0].kingdom, 5);
    EXPECT_EQ(std::pair(seen[0].x, seen[0].y), std::pair(2, 3));
    // The note keeps the report's own indent of two spaces; the four further ones belong to the
    // analysis text only.
    EXPECT_EQ(seen[0].notes, std::vector<std::string>{"  Spies:  In spring, Vesna was seen in Kelhaven."});
    EXPECT_EQ(seen[1].character, 12);
    EXPECT_EQ(std::pair(seen[1].x, seen[1].y), std::pair(5, 5));
    EXPECT_EQ(seen[1].turn, 4);

    // Every summary is a line of the Analysis Window over the same documents.
    analyseAllKingdoms(*t5, open);
    // Ties the map to the text: a summary with two spaces in front must be found as a whole line
    // in kingdom 5's section.
    for (const HeroSighting& h : seen)
        EXPECT_TRUE(contains(section(*t5, 5), "  " + h.summary)) << h.summary;

    std::vector<ProvinceMarker> markers = sightingMarkers(seen);
    ASSERT_EQ(markers.size(), 2u);
    EXPECT_EQ(markers[1].x, 5);
    // A marker's label is the character's number and the turn of the sighting, not the turn of the
    // document.
    EXPECT_EQ(markers[1].lines, std::vector<std::string>{"12 T4"});
    // The summary and the note are joined by " - ", and the note's own indent accounts for the
    // extra spaces after the dash.
    EXPECT_EQ(sightingStatusText(seen, 2, 3),
              "Vesna (10) : Last seen at Kelhaven (0304) on Turn 4 -   Spies:  In spring, Vesna was seen in Kelhaven.");
    EXPECT_EQ(sightingStatusText(seen, 7, 1), "");  // where Karg stood a turn earlier
    // Copies Karg's sighting under another number to get two characters in one province, whose
    // texts are then joined by " | ".
    seen.push_back(seen[1]);
    seen.back().character = 11;
    seen.back().summary = "Vesna the Red (11) : ...";
    EXPECT_EQ(sightingStatusText(seen, 5, 5),
              "Karg (12) : Last seen at Thornley (0606) on Turn 4 | Vesna the Red (11) : ...");
}

// Turn files of game 12, king 3, for batch analysis.
std::string turnFile(int turn)
{
    marl::testing::TurnFileDescription desc;
    desc.turn = static_cast<int16_t>(turn);
    desc.kingNumber = 3;
    desc.kingdomCount = 6;
    desc.characterNames = {"K0", "K1", "K2", "K3", "K4", "K5", "", "", "", "", "Vesna", "Vesna the Red", "Karg"};
    marl::testing::CharacterRecord karg;
    karg.number = 12;
    karg.kingdom = 5;
    // Karg's column equals the turn, so the place in the result shows which file it came from:
    // turn 2 puts him at (2, 2), printed as 0303.
    karg.x = static_cast<uint8_t>(turn);
    karg.y = 2;
    desc.characters.push_back(karg);
    std::vector<uint8_t> b = marl::testing::writeTurnFile(desc);
    // Built from the byte range rather than from a C string, so zero bytes in the turn file are
    // kept.
    return std::string(b.begin(), b.end());
}

TEST(BatchAnalysis, OpensTheEarlierTurnsThatExistMergesEachTurnAndAnalyses)
{
    TempDir dir;
    RecordingUserInterface ui;
    for (int t : {0, 2, 3})
        writeFile(dir / ("XK12T" + std::to_string(t) + ".K3"), turnFile(t));
    writeFile(dir / "xk12t1.k3", turnFile(1));  // found whatever the case of its name
    writeFile(dir / "XK12T1.K4", turnFile(1));  // another king's file is not an earlier turn
    AnalysisDocuments documents(ui, ResultsOptions{});
    std::vector<int> merged;
    // Takes the place of the real merge and only records the turns, so the test checks when
    // merging happens and not what it does. By then the context must no longer be marked as batch
    // opening.
    documents.merge = [&](GameDocument& d, OpenContext& context, const ResultsOptions&) {
        EXPECT_FALSE(context.batchOpening);
        merged.push_back(d.turn);
    };
    GameDocument* doc = documents.open((dir / "XK12T2.K3").string());
    ASSERT_NE(doc, nullptr);
    batchAnalysis(*doc, documents);

    std::vector<int> turns;
    for (GameDocument* d : documents.openDocuments())
        turns.push_back(d->turn);
    // The starting document stays first and the earlier turns follow in ascending order. Turn 3 is
    // on disk but later than the starting turn, so it is not opened.
    EXPECT_EQ(turns, (std::vector<int>{2, 0, 1}));
    // Merging goes by turn instead, oldest first, and ends with the starting document.
    EXPECT_EQ(merged, (std::vector<int>{0, 1, 2}));
    // Only the first five texts are compared, because the analysis that follows shows progress
    // texts of its own.
    std::vector<std::string> batchTexts(ui.statusTexts.begin(), ui.statusTexts.begin() + 5);
    EXPECT_EQ(batchTexts, (std::vector<std::string>{"Loading results for turn 0", "Loading results for turn 1",
                                                   "Batch merging all info for turn 0", "Batch merging all info for turn 1",
                                                   "Batch merging all info for turn 2"}));
    // The position comes from turn 2, the newest one open, and these files name no provinces,
    // hence the placeholder name.
    EXPECT_EQ(section(*doc, 5), (std::vector<std::string>{"  K5 (5) : No Information",
                                                         "  Karg (12) : Last seen at ?Province? (0303) on Turn 1"}));
    EXPECT_EQ(ui.waitDepth, 0);
    EXPECT_TRUE(ui.messages.empty());

    // A second run opens nothing more: the earlier turns are open now.
    batchAnalysis(*doc, documents);
    EXPECT_EQ(documents.openDocuments().size(), 3u);
}

}  // namespace
}  // namespace marl
