// Find in Files over results texts written into a temporary folder.
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "core/analysis/FindInFiles.h"
#include "core/model/GameDocument.h"
#include "core/support/UserInterface.h"
#include "tests/support/TempDir.h"

namespace marl {
namespace {

using marl::testing::TempDir;
using marl::testing::writeFile;
using Lines = std::vector<std::string>;

// Checks the text search over results files by comparing its output line by line. The fixture
// holds a document for turn 5 of game 12 whose path points into a temporary folder. A test writes
// texts there with se(), runs search(), and compares the lines it returns with withHeading() or,
// for random texts, with a plain search written out further down. The texts must be written before
// the search that should find them. The user interface is declared before the document, so it is
// destroyed after it.
struct Folder {
    TempDir dir;
    RecordingUserInterface ui;
    std::unique_ptr<GameDocument> doc;

    Folder()
    {
        doc = std::make_unique<GameDocument>(ui);
        doc->gameNumber = 12;
        doc->turn = 5;
        doc->kingNumber = 3;
        doc->kingdomCount = 4;
        // No turn file is written under this name; the path is the only thing that leads the
        // search to the temporary folder.
        doc->pathName = (dir / "XK12T5.K3").string();
    }

    void se(int turn, int king, const std::string& text, const char* prefix = "SE")
    {
        writeFile(dir / (prefix + std::string("12T") + std::to_string(turn) + ".K" + std::to_string(king)), text);
    }

    Lines search(std::array<std::string, 5> strings, int years = 5, bool allKings = true)
    {
        SearchDialogSettings s;
        // Strings a test leaves out are empty, so {"GOLD"} searches with one string and four empty
        // slots.
        s.strings = std::move(strings);
        s.years = years;
        s.allKings = allKings;
        findInFiles(*doc, s);
        return doc->searchText;
    }
};

// "line 1" .. "line n", CR LF ends; the lines listed in `marked` hold "GOLD".
std::string numbered(int n, std::vector<int> marked)
{
    std::string text;
    for (int i = 1; i <= n; ++i) {
        text += "line " + std::to_string(i);
        if (std::find(marked.begin(), marked.end(), i) != marked.end())
            text += " GOLD";
        text += "\r\n";
    }
    return text;
}

// Fits only searches that hit a single file, since it puts one heading above the whole body.
Lines withHeading(int turn, int king, Lines body)
{
    Lines lines = {"SEARCH RESULTS", "", "MATCHING LINES IN RESULTS FOR TURN " + std::to_string(turn) + " KING #" + std::to_string(king)};
    lines.insert(lines.end(), body.begin(), body.end());
    return lines;
}

TEST(FindInFiles, MatchesFourLinesApartShareABlockTenApartAreSeparated)
{
    Folder f;
    f.se(4, 0, numbered(30, {5, 9, 20}));
    EXPECT_EQ(f.search({"GOLD"}),
              withHeading(4, 0, {"  line 2", "  line 3", "  line 4", "> line 5 GOLD", "  line 6", "  line 7", "  line 8",
                                 "> line 9 GOLD", "  line 10", "  line 11", "  line 12", "------", "  line 17", "  line 18",
                                 "  line 19", "> line 20 GOLD", "  line 21", "  line 22", "  line 23"}));
}

// Before the first line the context is padded with three blank entries, while after the last line
// the block just ends.
TEST(FindInFiles, MatchesOnTheFirstAndLastLinesOfAFile)
{
    Folder f;
    f.se(4, 0, numbered(10, {1, 10}));
    EXPECT_EQ(f.search({"GOLD"}), withHeading(4, 0, {"  ", "  ", "  ", "> line 1 GOLD", "  line 2", "  line 3", "  line 4",
                                                     "------", "  line 7", "  line 8", "  line 9", "> line 10 GOLD"}));
    Folder tiny;
    tiny.se(4, 0, "only GOLD");  // one line, no line end
    EXPECT_EQ(tiny.search({"GOLD"}), withHeading(4, 0, {"  ", "  ", "  ", "> only GOLD"}));
}

TEST(FindInFiles, TurnsAndKingsInOrderWithinTheYearsAndKingsAsked)
{
    Folder f;
    f.se(5, 1, "GOLD five\n");
    f.se(4, 3, "GOLD four\n");
    f.se(0, 0, "GOLD zero\n");
    f.se(3, 2, "GOLD in a moves file\n", "QV");
    f.se(4, 7, "GOLD of a king past the kingdom count\n");
    writeFile(f.dir / "se12t4.k0", "gold GOLD\n");  // found whatever the case of its name
    auto headings = [](const Lines& lines) {
        Lines h;
        for (const std::string& l : lines)
            if (l.starts_with("MATCHING"))
                h.push_back(l);
        return h;
    };
    // The files were written out of order, yet the headings must come by turn and then by king.
    // The empty first slot must not keep the second string from being used.
    EXPECT_EQ(headings(f.search({"", "GOLD"})),
              (Lines{"MATCHING LINES IN RESULTS FOR TURN 0 KING #0", "MATCHING LINES IN RESULTS FOR TURN 4 KING #0",
                     "MATCHING LINES IN RESULTS FOR TURN 4 KING #3", "MATCHING LINES IN RESULTS FOR TURN 5 KING #1"}));
    EXPECT_EQ(headings(f.search({"GOLD"}, 0)), (Lines{"MATCHING LINES IN RESULTS FOR TURN 5 KING #1"}));
    // One year back covers turns 4 and 5, but king 3 has a text only for turn 4.
    EXPECT_EQ(headings(f.search({"GOLD"}, 1, false)), (Lines{"MATCHING LINES IN RESULTS FOR TURN 4 KING #3"}));
    EXPECT_EQ(f.ui.waitDepth, 0);
}

TEST(FindInFiles, NothingFound)
{
    const Lines none = {"SEARCH RESULTS", "", "NO MATCHING LINES FOUND"};
    Folder f;
    f.se(5, 0, numbered(20, {3}));
    EXPECT_EQ(f.search({"", "", "", "", ""}), none);
    EXPECT_EQ(f.search({"gold", "LINE"}), none);  // the match is exact, with its letter case
    Folder empty;
    EXPECT_EQ(empty.search({"GOLD"}), none);
}

TEST(FindInFiles, OutputStopsAtTwoThousandLines)
{
    Folder f;
    std::string all;
    for (int i = 0; i < 3000; ++i)
        all += "GOLD " + std::to_string(i) + "\n";
    f.se(4, 0, all);
    f.se(4, 1, all);
    Lines out = f.search({"GOLD"});
    ASSERT_EQ(out.size(), 2002u);
    // Three heading lines and three blank context lines come first, so entry n holds "GOLD n-6":
    // 1999 - 6 = 1993.
    EXPECT_EQ(out[1999], "> GOLD 1993");
    EXPECT_EQ(out[2000], "");
    EXPECT_EQ(out[2001], "SEARCH TERMINATED > 2000 lines of output");
}

TEST(FindInFiles, LongLinesAreSearchedInPiecesOf255)
{
    Folder f;
    // The line has 253 + 4 + 300 = 557 characters, cut into 255, 255 and 47. The first piece ends
    // in "GO" and the second begins with "LD", so neither matches.
    std::string first(253, 'a');
    first += "GOLD" + std::string(300, 'b');  // "GOLD" crosses the first piece's end
    std::string second(255, 'c');
    second += "GOLD";
    f.se(4, 0, "GOLD\r\n" + first + "\r\n" + second + "\r\n");
    Lines out = f.search({"GOLD"});
    EXPECT_EQ(out, withHeading(4, 0, {"  ", "  ", "  ", "> GOLD", "  " + first.substr(0, 255), "  " + first.substr(255, 255),
                                      "  " + first.substr(510), "  " + second.substr(0, 255), "> GOLD"}));
}

// The search as the program has always done it: line by line, with three lines of history.
Lines referenceSearch(const std::string& text, const std::vector<std::string>& needles)
{
    std::vector<std::string> pieces;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t nl = text.find('\n', pos);
        std::string line = text.substr(pos, nl == std::string::npos ? std::string::npos : nl - pos);
        pos = nl == std::string::npos ? text.size() : nl + 1;
        while (!line.empty() && line.back() == '\r')
            line.pop_back();
        size_t at = 0;
        // The body runs at least once, so an empty line still gives one piece, and a line of
        // exactly 255 gives no empty second piece.
        do {
            pieces.push_back(line.substr(at, 255));
            at += 255;
        } while (at < line.size());
    }
    auto matches = [&](const std::string& l) {
        // Empty strings must be skipped, because find() reports an empty string in every line.
        for (const std::string& n : needles)
            if (!n.empty() && l.find(n) != std::string::npos)
                return true;
        return false;
    };
    Lines out = {"SEARCH RESULTS"};
    // The line written is h[0], three behind the line being read; that delay is what gives a match
    // its leading context.
    std::string h[3];
    int counter = 0;
    bool newBlock = false, written = false;
    for (const std::string& l : pieces) {
        if (matches(l)) {
            if (counter == 0)
                newBlock = true;
            counter = 7;
        }
        if (counter > 0) {
            if (newBlock && written)
                out.push_back("------");
            newBlock = false;
            if (!written) {
                out.push_back("");
                out.push_back("MATCHING LINES IN RESULTS FOR TURN 5 KING #0");
                written = true;
            }
            out.push_back((matches(h[0]) ? "> " : "  ") + h[0]);
            --counter;
        }
        h[0] = h[1];
        h[1] = h[2];
        h[2] = l;
    }
    // The last three lines are still in the history when the text ends; whatever count remains
    // after them is dropped.
    for (int i = 0; i < 3 && counter > 0; ++i, --counter)
        out.push_back((matches(h[i]) ? "> " : "  ") + h[i]);
    if (out.size() < 2)
        out.insert(out.end(), {"", "NO MATCHING LINES FOUND"});
    return out;
}

TEST(FindInFiles, AgreesWithTheLineByLineSearchOnRandomTexts)
{
    std::mt19937 random(7);
    // The newline stands twice to make short lines common, while the runs of up to 299 letters
    // added below give lines longer than 255.
    const std::string alphabet = "ab \r\n\n";
    for (int round = 0; round < 300; ++round) {
        std::string text;
        int length = static_cast<int>(random() % 1500);
        for (int i = 0; i < length; ++i)
            text += random() % 40 == 0 ? std::string(static_cast<size_t>(random() % 300), 'a') : std::string(1, alphabet[random() % alphabet.size()]);
        // One string, several, strings inside others and overlapping ones, a CR inside a string.
        static const std::vector<std::array<std::string, 5>> kSets = {
            {"aab", "b b", "ba\ra", "", ""}, {"aab", "", "ba\ra", "", ""}, {"b", "", "", "", ""},
            {"aaaaab", "ab", "", "", ""},     {"a b", "b a", "bb", "aa b", " a"}, {"", "", "", "", "\ra"},
        };
        const std::array<std::string, 5>& set = kSets[static_cast<size_t>(round) % kSets.size()];
        std::vector<std::string> needles(set.begin(), set.end());
        Folder f;
        f.se(5, 0, text);
        EXPECT_EQ(f.search(set, 0, true), referenceSearch(text, needles)) << "round " << round;
        // Stops at the first failing round, whose number is enough to repeat it because the seed
        // is fixed.
        if (HasFailure())
            break;
    }
}

}  // namespace
}  // namespace marl
