// Copy Text Map: the cells, the rows and their shift, the legend and the dialog's texts.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "core/map/HexContents.h"
#include "core/map/TextMap.h"
#include "core/model/GameDocument.h"
#include "core/support/UserInterface.h"

namespace marl {
namespace {

using Cell = std::array<std::string, kTextCellLines>;

// A text centred in the 14 columns inside a cell's borders.
std::string centred(const std::string& text)
{
    // The sizes are unsigned, so the text may have at most 14 characters. An odd blank goes to the
    // right: "Ga Bo 50%" has 9 characters and gets 2 blanks before it and 3 after.
    size_t left = (14 - text.size()) / 2;
    return std::string(left, ' ') + text + std::string(14 - left - text.size(), ' ');
}

// Gives each test a world of 30 columns and 15 rows seen by king 3, in which every province starts
// as terrain 0 with the name "Field". A test then changes just the provinces it looks at.
class TextMap : public ::testing::Test {
protected:
    TextMap()
    {
        doc = std::make_unique<GameDocument>(ui);
        doc->kingNumber = 3;
        doc->xFirst = 0;
        doc->xLast = 29;
        doc->yFirst = 0;
        doc->yLast = 14;
        for (Province& p : doc->provinces) {
            p.terrain = 0;
            p.name = "Field";
        }
    }

    // The map's lines without the legend, CR LF split off.
    std::vector<std::string> mapLines(int id)
    {
        // The legend is checked and cut off first, so the loop sees map lines only. The view
        // points into the local text, which has to outlive the loop; the lines are copied out as
        // strings and may be returned.
        std::optional<std::string> text = textMap(*doc, id);
        EXPECT_TRUE(text);
        std::vector<std::string> lines;
        if (!text)
            return lines;
        std::string_view body = *text;
        EXPECT_TRUE(body.ends_with(kTextMapLegend));
        body.remove_suffix(std::string_view(kTextMapLegend).size());
        while (!body.empty()) {
            size_t end = body.find("\r\n");
            EXPECT_NE(end, std::string_view::npos);
            lines.emplace_back(body.substr(0, end));
            body.remove_prefix(end + 2);
        }
        return lines;
    }

    // Declared before the document, which is built on it, so that it is also destroyed after it.
    RecordingUserInterface ui;
    std::unique_ptr<GameDocument> doc;
};

// Cells are 16 characters wide and the map reaches two provinces from the focus each way. An even
// row has five cells, 5 * 16 = 80 characters; an odd row starts half a cell further right, with 8
// blanks, and has one cell less, 8 + 4 * 16 = 72.
TEST_F(TextMap, RowsShiftAndShortenOnOddRows)
{
    Province& focus = doc->province(13, 2);
    focus.name = "Vencroft";
    std::vector<std::string> lines = mapLines(1403);
    // Columns 11..15, rows 0..4: five lines per row.
    ASSERT_EQ(lines.size(), 25u);
    for (int row = 0; row < 5; ++row) {
        for (int l = 0; l < 5; ++l) {
            const std::string& line = lines[static_cast<size_t>(row * 5 + l)];
            if (row % 2 == 0) {
                EXPECT_EQ(line.size(), 80u) << row;
            } else {
                EXPECT_EQ(line.size(), 8u + 64u) << row;
                EXPECT_EQ(line.substr(0, 8), std::string(8, ' '));
            }
        }
    }
    EXPECT_EQ(lines[0], std::string(80, '_'));
    EXPECT_EQ(lines[1].substr(0, 16), "_  1201 Poor   _");
    EXPECT_EQ(lines[5 + 1].substr(8, 16), "_  1202 Poor   _");
    EXPECT_EQ(lines[10 + 2].substr(32, 16), "_   Vencroft   _");

    // A focus in the first column has only the columns to its right.
    lines = mapLines(103);
    // The map does not wrap to the last columns: from x = 0 only three columns remain, 48
    // characters on even rows and 8 + 32 on odd ones.
    ASSERT_EQ(lines.size(), 25u);
    EXPECT_EQ(lines[0].size(), 48u);
    EXPECT_EQ(lines[5].size(), 8u + 32u);
    EXPECT_EQ(lines[1].substr(0, 16), "_  0101 Poor   _");

    // The legend carries the pound sign of the Windows code page.
    std::string text = *textMap(*doc, 1403);
    EXPECT_TRUE(text.ends_with(" = Plains  \xA3 = Swamp,  % = Lava\r\n"));
    EXPECT_EQ(terrainTextChar(7), '\xA3');
}

TEST_F(TextMap, CellContents)
{
    // Each case fills one province and compares all five lines of its cell. The tax shows as a
    // class word for foreign and unowned provinces, but as gold for the player's own one and when
    // it is negative: -13 is stored for 12, since ~(-13) = 12. The level line stays blank at 0 and
    // 1 and appears from 2 on.
    struct Case {
        const char* what;
        int terrain, island, owner, tax, infoLevel;
        Cell want;
    };
    const Case cases[] = {
        {"no terrain: only the id", NO_TERRAIN, NO_TERRAIN, 3, 5, 90,
         {"????????????????", "?     1403     ?", "?              ?", "?              ?", "????????????????"}},
        {"sea with a forest island", TERRAIN_SEA, 3, NONE_REF, 0, 0,
         {"~+~+~+~+~+~+~+~+", "+  1403 Poor   +", "~    Field     ~", "+              +", "~+~+~+~+~+~+~+~+"}},
        {"foreign owner, tax class 4: no margin", 4, NO_TERRAIN, 12, 4, 1,
         {"^^^^^^^^^^^^^^^^", "^1403 Prosp #12^", "^    Field     ^", "^              ^", "^^^^^^^^^^^^^^^^"}},
        {"own province: its tax in gold", 3, NO_TERRAIN, 3, 12, 75,
         {"++++++++++++++++", "+ 1403 12g #3  +", "+    Field     +", "+      75%     +", "++++++++++++++++"}},
        {"a negative tax is complemented", 8, NO_TERRAIN, UNKNOWN_REF, -13, 2,
         {"%%%%%%%%%%%%%%%%", "%   1403 12g   %", "%    Field     %", "%      2%      %", "%%%%%%%%%%%%%%%%"}},
        {"swamp, rich", 7, NO_TERRAIN, NONE_REF, 8, 0,
         {std::string(16, '\xA3'), "\xA3  1403 Rich   \xA3", "\xA3    Field     \xA3", "\xA3              \xA3",
          std::string(16, '\xA3')}},
    };
    for (const Case& c : cases) {
        // The same province serves every case, so each field a case depends on is written anew;
        // the name stays "Field" throughout.
        Province& p = doc->province(13, 2);
        p.terrain = c.terrain;
        p.islandTerrain = c.island;
        p.owner = static_cast<uint8_t>(c.owner);
        p.tax = static_cast<int8_t>(c.tax);
        p.infoLevel = static_cast<uint8_t>(c.infoLevel);
        EXPECT_EQ(textCell(*doc, 13, 2), c.want) << c.what;
    }

    // Long texts are cut to 14 characters; race and army types come before the level.
    Province& p = doc->province(13, 2);
    p.terrain = 0;
    p.name = "Greatwoodshire Marches";
    p.race = 0;
    p.armyTypes = {0, 1};
    p.infoLevel = 50;
    Cell cell = textCell(*doc, 13, 2);
    EXPECT_EQ(cell[2], "_Greatwoodshire_");
    // Checked twice: against the shared info line, so that both texts stay in step, and against
    // the literal cell, so that an error in both would still show.
    EXPECT_EQ(cell[3], "_" + centred(provinceInfoLine(*doc, 13, 2) + " 50%") + "_");
    EXPECT_EQ(cell[3], "_  Ga Bo 50%   _");
}

TEST_F(TextMap, DialogTextAndCopy)
{
    // With the region starting at x = 2, ids 101 and 215 (x = 0 and 1) become invalid, although
    // their provinces exist in the table.
    doc->xFirst = 2;
    doc->xLast = 40;  // past the world's last column: kept inside the table
    doc->province(13, 2).name = "Mare Serenum";
    doc->province(13, 2).terrain = TERRAIN_SEA;
    EXPECT_EQ(textMapProvinceText(*doc, 1403), "Mare Serenum");  // the stored name
    for (int id : {0, 101, 215, 3116, 3201, -1403})
        EXPECT_EQ(textMapProvinceText(*doc, id), "Invalid Province") << id;
    EXPECT_FALSE(textMap(*doc, 3201));
    ASSERT_TRUE(textMap(*doc, 3001));
    // The focus is x = 29, so the map would span x = 27 to 31. Only 27, 28 and 29 are kept, three
    // cells of 16 characters.
    EXPECT_EQ(mapLines(3001)[0].size(), 48u);  // columns 28..30

    // A province outside the region is refused silently: no message appears and the clipboard is
    // not touched.
    EXPECT_FALSE(copyTextMap(*doc, 101));
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_TRUE(ui.clipboard.empty());

    ASSERT_TRUE(copyTextMap(*doc, 1403));
    ASSERT_EQ(ui.clipboard.size(), 1u);
    EXPECT_EQ(ui.clipboard[0], *textMap(*doc, 1403));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "Map copied to clipboard");
    EXPECT_EQ(ui.messages[0].caption, "Marl");

    // The result is true even when the clipboard fails, so it tells only that the province was
    // valid. The user still gets a message, the second one here.
    ui.clipboardFails = true;
    EXPECT_TRUE(copyTextMap(*doc, 1403));
    EXPECT_EQ(ui.messages.size(), 2u);
}

}  // namespace
}  // namespace marl
