// The turn's lists: which rows each list has and in what order, the cells of unknown values,
// and the CSV (quoting, UTF-8, a chosen set of columns and rows).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "core/analysis/TurnLists.h"
#include "core/model/GameDocument.h"
#include "core/support/UserInterface.h"
#include "tests/support/SilentUserInterface.h"

namespace marl {
namespace {

// Every test here starts from the same small world, because gtest builds a new fixture and runs
// SetUp for each one. The expected rows, orders and blanks in the tests all come from the data set
// here, so a changed or added record can shift the row counts.
class TurnListsTest : public ::testing::Test {
protected:
    // Stays above doc: members are constructed in the order they are declared, and doc is built
    // from ui.
    SilentUserInterface ui;
    GameDocument doc{ui};

    void SetUp() override
    {
        doc.kingdomCount = 12;
        doc.maxCharacters = 100;
        // Limits of the region, counted from 0. (4, 5) and (1, 1) lie inside it, (20, 1) does not.
        doc.xFirst = 0, doc.xLast = 9, doc.yFirst = 0, doc.yLast = 9;
        for (int k = 0; k < 12; ++k)
            doc.character(k).name = "King" + std::to_string(k);
        doc.character(3).x = 4, doc.character(3).y = 5;
        // A name with a comma, quotes and a Windows-1252 letter.
        Character& hero = doc.character(12);
        // The literal is split after \xe9 because a hex escape swallows all hex digits that
        // follow, and the "a" of "ar" is one.
        hero.name = "Bran, \"B\xe9" "ar\"";
        hero.kingdom = 3;
        // Indexes 0 and 14 are chosen to come back under the keys "tactics" and "sageness", which
        // shows that the list maps skills to the right columns.
        hero.modifiedSkills[0] = 7;
        hero.modifiedSkills[14] = 2;
        doc.ownCharacters = {3, 12};
        // Foreign characters: a hero of 5, a king, a chieftain, one whose place is unknown.
        auto place = [&](int c, int kingdom, int status, int x, int y) {
            Character& ch = doc.character(c);
            ch.kingdom = static_cast<uint8_t>(kingdom);
            ch.status = status;
            ch.x = static_cast<uint8_t>(x), ch.y = static_cast<uint8_t>(y);
        };
        place(40, 5, 3, 1, 1);
        place(7, 7, 3, 2, 2);
        // No kingdom and status 5: the highest status in the Heroes list, so this one must come
        // first there with a blank kingdom.
        place(41, NONE_REF, 5, 3, 3);
        // Differs from 40 in its unknown place, and that alone must keep it out of the Heroes
        // list.
        place(42, 5, 3, UNKNOWN_REF, UNKNOWN_REF);
        // The kings other than 3 and 7 get an unknown x here and in the loop below. 3 is an own
        // character, so 7 is the one king left for the Heroes list.
        doc.character(0).x = UNKNOWN_REF;
        for (int k : {1, 2, 4, 5, 6, 8, 9, 10, 11})
            doc.character(k).x = UNKNOWN_REF;
        doc.character(7).status = 3;
        // Provinces: two known in the region, one known outside it.
        doc.province(4, 5) = Province{FixedText<31>("Holgate"), 3, 0, NO_TERRAIN, 0, 12, {}, 0, 80};
        doc.province(1, 1) = Province{FixedText<31>("Dunmark"), 1, 1, NO_TERRAIN, NO_RACE, 0, {}, 0, 20};
        // Setting the terrain makes this province known, so its absence from the list can come
        // only from the region limits.
        doc.province(20, 1).terrain = 1;
        // Armies: one led by the hero, a mercenary, a garrison of kingdom 5's province.
        doc.armies[0] = Army{12, 4, 5, 0, 1, 3, 0, 7};
        // Armies 1 and 2 are equal except for the last value, 2 against 7. Neither has a leader,
        // and that value alone makes the list say "Mercenary" for one and "Garrison Commander" for
        // the other.
        doc.armies[1] = Army{NONE_REF, 1, 1, 0, 2, 0, 0, 2};
        doc.armies[2] = Army{NONE_REF, 1, 1, 0, 2, 0, 0, 7};
        doc.visibleArmies = {0, 1, 2};
    }

    // Finds a cell by its column key, so the tests don't depend on column positions. An unknown
    // key records a failure before the empty string is returned; otherwise a check for "" would
    // pass on a misspelt key.
    static std::string column(const TurnList& list, size_t row, std::string_view key)
    {
        for (size_t c = 0; c < list.columns.size(); ++c)
            if (list.columns[c].key == key)
                return list.rows.at(row).cells.at(c).text;
        ADD_FAILURE() << "no column " << key;
        return {};
    }
};

TEST_F(TurnListsTest, EachListHasItsRowsInTheResultsTextsOrder)
{
    TurnList characters = buildTurnList(doc, TurnListKind::Characters);
    ASSERT_EQ(characters.rows.size(), 2u);
    // The single byte E9 of the document must leave the list as the UTF-8 pair C3 A9.
    EXPECT_EQ(column(characters, 1, "name"), "Bran, \"B\xc3\xa9" "ar\"");
    EXPECT_EQ(column(characters, 1, "tactics"), "7");
    EXPECT_EQ(column(characters, 1, "sageness"), "2");
    // Provinces are shown as two digits each for column and row, counted from 1: (4, 5) becomes
    // "0506".
    EXPECT_EQ(column(characters, 0, "province"), "0506");
    EXPECT_EQ(column(characters, 0, "provinceName"), "Holgate");
    EXPECT_EQ(column(characters, 1, "province"), "");  // place unknown
    EXPECT_EQ(characters.rows[0].x, 4);
    // An unknown place is -1 in the row itself, whereas its cell is just empty.
    EXPECT_EQ(characters.rows[1].x, -1);

    // Foreign characters with a known place: status first (descending), then kingdom.
    TurnList heroes = buildTurnList(doc, TurnListKind::Heroes);
    // Own characters 3 and 12 and the unplaced 42 are left out, which leaves 41, 40 and 7. 41
    // leads with status 5; 40 and 7 share status 3, so kingdom 5 comes before kingdom 7.
    ASSERT_EQ(heroes.rows.size(), 3u);
    EXPECT_EQ(column(heroes, 0, "number"), "41");
    EXPECT_EQ(column(heroes, 0, "kind"), "wandering hero");
    EXPECT_EQ(column(heroes, 0, "kingdom"), "");
    EXPECT_FALSE(heroes.rows[0].cells[2].number);
    EXPECT_EQ(column(heroes, 1, "number"), "40");
    EXPECT_EQ(column(heroes, 1, "kind"), "hero");
    EXPECT_EQ(column(heroes, 1, "kingdomName"), "King5");
    EXPECT_EQ(column(heroes, 2, "number"), "7");
    // 40 and 7 have the same status, so the kind can't be read from the status alone.
    EXPECT_EQ(column(heroes, 2, "kind"), "king");

    TurnList provinces = buildTurnList(doc, TurnListKind::Provinces);
    ASSERT_EQ(provinces.rows.size(), 2u);  // (20, 1) is outside the region
    EXPECT_EQ(column(provinces, 0, "province"), "0202");
    EXPECT_EQ(column(provinces, 0, "owner"), "1");
    EXPECT_EQ(column(provinces, 1, "name"), "Holgate");
    EXPECT_EQ(column(provinces, 1, "tax"), "12");
    EXPECT_EQ(column(provinces, 1, "information"), "80");

    TurnList armies = buildTurnList(doc, TurnListKind::Armies);
    ASSERT_EQ(armies.rows.size(), 3u);
    EXPECT_EQ(column(armies, 0, "leader"), "12");
    EXPECT_EQ(column(armies, 0, "kingdom"), "3");
    EXPECT_EQ(armies.rows[0].character, 12);
    EXPECT_EQ(column(armies, 1, "leaderName"), "Mercenary");
    // The mercenary stands in a province owned by kingdom 1 just as the garrison does, yet its
    // kingdom stays blank.
    EXPECT_EQ(column(armies, 1, "kingdom"), "");
    EXPECT_EQ(column(armies, 2, "leaderName"), "Garrison Commander");
    EXPECT_EQ(column(armies, 2, "kingdom"), "1");  // the province's owner
    EXPECT_EQ(column(armies, 2, "provinceName"), "Dunmark");
}

TEST_F(TurnListsTest, CsvQuotesWhatNeedsItAndWritesTheChosenColumnsAndRows)
{
    TurnList characters = buildTurnList(doc, TurnListKind::Characters);
    // Both arguments are indexes and both set the order: name before number, row 1 before row 0.
    // The unknown province is an empty last field, hence the comma before the line end.
    EXPECT_EQ(turnListCsv(characters, {1, 0, 2}, {1, 0}),
              "Name,Number,Province\r\n"
              "\"Bran, \"\"B\xc3\xa9" "ar\"\"\",12,\r\n"
              "King3,3,0506\r\n");
    std::string all = turnListCsv(characters);
    EXPECT_TRUE(all.starts_with("Number,Name,Province,Province name,Race,Alignment,Temperament,Pay,Tactics,"));
    // One line end for the header and one for each of the two rows. A name holding a line break
    // would raise this count.
    EXPECT_EQ(std::count(all.begin(), all.end(), '\n'), 3);

    ListRow awkward;
    // One cell that needs quotes for its line break, an empty one that must stay bare, and a plain
    // one. The header "B,b" shows that titles follow the same quoting rule.
    awkward.cells = {{"line\r\nbreak", std::nullopt}, {"", std::nullopt}, {"plain", std::nullopt}};
    TurnList list{TurnListKind::Heroes, {{"a", "A", false}, {"b", "B,b", false}, {"c", "C", false}}, {awkward}};
    EXPECT_EQ(turnListCsv(list), "A,\"B,b\",C\r\n\"line\r\nbreak\",,plain\r\n");
}

TEST_F(TurnListsTest, TheTextTablePadsColumnsAndRightAlignsNumbers)
{
    TurnList list{TurnListKind::Heroes, {{"n", "Number", true}, {"name", "Name", false}, {"p", "P", false}}, {}};
    // "Béa" is three letters in four bytes. The width is counted in letters: the column is six
    // wide for "Ulfgar", so three blanks of padding and two of gap stand before the x.
    list.rows.push_back({{{"7", 7}, {"B\xc3\xa9" "a", std::nullopt}, {"x", std::nullopt}}});
    // The empty last cell must not leave blanks at the end of its line.
    list.rows.push_back({{{"41", 41}, {"Ulfgar", std::nullopt}, {"", std::nullopt}}});
    EXPECT_EQ(turnListText(list), "Number  Name    P\n"
                                  "     7  B\xc3\xa9" "a     x\n"
                                  "    41  Ulfgar\n");
    EXPECT_EQ(turnListKind("heroes"), TurnListKind::Heroes);
    // The name must match in full; a shortened one gives no kind.
    EXPECT_EQ(turnListKind("hero"), std::nullopt);
}

}  // namespace
}  // namespace marl
