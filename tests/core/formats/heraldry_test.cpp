// Heraldry text, ancestral heraldry, the shield image and the heraldry step of opening a turn.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/document/DocumentLifecycle.h"
#include "core/formats/Heraldry.h"
#include "core/formats/ResultsText.h"
#include "core/model/GameDocument.h"
#include "core/model/OpenContext.h"
#include "core/model/Vocabulary.h"
#include "core/support/UserInterface.h"
#include "tests/support/TempDir.h"
#include "tests/support/TurnFileWriter.h"

namespace marl {
namespace {

using marl::testing::TempDir;
using marl::testing::TurnFileDescription;
using marl::testing::writeFile;

// Two characters per byte: the low four bits of each, high nibble first.
std::string hex(uint8_t v)
{
    return {static_cast<char>('0' + (v >> 4)), static_cast<char>('0' + (v & 15))};
}

// A heraldry text whose column group g has the byte `rows[g]` in every row, with the given
// colours (backgrounds then foregrounds), point line and motto line.
std::string heraldryText(const std::array<uint8_t, 4>& rows, const std::array<uint8_t, 8>& colours,
                         const std::string& pointLine, const std::string& mottoLine, const char* eol = "\r\n")
{
    std::string t;
    for (int g = 0; g < 4; ++g) {
        t += "G" + std::to_string(g);
        for (int r = 0; r < 28; ++r)
            t += hex(rows[static_cast<size_t>(g)]);
        t += eol;
    }
    t += "CO";
    for (uint8_t c : colours)
        t += hex(c);
    t += eol;
    t += pointLine + eol + mottoLine + eol;
    return t;
}

TEST(HeraldryText, FieldsLandInTheirRecordBytes)
{
    for (const char* eol : {"\r\n", "\n"}) {
        HeraldryRecord r{};
        r[14] = 0x77;  // not part of the pattern: left alone
        readHeraldry(r, heraldryText({0x81, 0xFF, 0x00, 0x3C}, {1, 2, 3, 4, 12, 13, 14, 15}, "PT1",
                                     "MOStrength and honour.", eol));
        EXPECT_EQ(r[0], 0x81);
        EXPECT_EQ(r[13], 0x81);
        EXPECT_EQ(r[14], 0x77);
        EXPECT_EQ(r[15], 0x00);
        EXPECT_EQ(r[16], 0x81);
        EXPECT_EQ(r[29], 0x81);
        EXPECT_EQ(r[30], 0xFF);
        EXPECT_EQ(r[90 + 29], 0x3C);
        // Backgrounds TL, BL, TR, BR into 125..128, then the foregrounds into 121..124.
        EXPECT_EQ((std::array<uint8_t, 8>{r[125], r[126], r[127], r[128], r[121], r[122], r[123], r[124]}),
                  (std::array<uint8_t, 8>{1, 2, 3, 4, 12, 13, 14, 15}));
        EXPECT_EQ(r[HERALDRY_FLAG], 1);
        EXPECT_EQ(heraldryMotto(r), "Strength and honour");
    }
}

TEST(HeraldryText, ShortLinesContributeWhatTheyHold)
{
    HeraldryRecord r{};
    r.fill(0xEE);
    // Group 0 has three complete values and half of a fourth; group 1 only its two ignored
    // characters; line 5 one background; the point line has no third character; no motto line.
    readHeraldry(r, "G0010203A\nG1\nG2\nG3\nCO4\n  \n");
    EXPECT_EQ(r[0], 0x01);
    EXPECT_EQ(r[1], 0x02);
    EXPECT_EQ(r[2], 0x03);
    EXPECT_EQ(r[3], 0xEE);
    EXPECT_EQ(r[30], 0xEE);
    EXPECT_EQ(r[125], 0xEE);  // "4" alone is half a value
    EXPECT_EQ(r[HERALDRY_FLAG], 0);
    EXPECT_EQ(heraldryMotto(r), "");
    EXPECT_EQ(r[189], 0);

    // A space as third character is no point; a motto longer than 60 characters is cut.
    readHeraldry(r, "\n\n\n\n\nPT \nMO" + std::string(70, 'm') + ".\n");
    EXPECT_EQ(r[HERALDRY_FLAG], 0);
    EXPECT_EQ(heraldryMotto(r), std::string(60, 'm'));
    EXPECT_EQ(r[189], 0);
}

TEST(AncestralHeraldry, ChoicesOfTheNameAndGame)
{
    // Kingdom 3 of game 12, king Arthur: CHEVRON, dark green on grey.
    AncestralChoice arthur = ancestralChoice(3, 12, 'A');
    EXPECT_EQ(heraldrySymbolName(arthur.symbol), "CHEVRON");
    EXPECT_EQ(arthur.background, 2);
    EXPECT_EQ(arthur.foreground, 5);
    EXPECT_EQ(ancestralColour(arthur.background), 2);
    EXPECT_EQ(ancestralColour(arthur.foreground), 7);
    // b = f = 4 with v = 64 (kingdom 2, game 0, a name beginning with ':'): f moves to 7.
    AncestralChoice moved = ancestralChoice(2, 0, ':');
    EXPECT_EQ(moved.background, 4);
    EXPECT_EQ(moved.foreground, 7);

    // Every name byte (also above 127) and game number (also negative) stays inside the tables.
    for (int g : {-300, -1, 0, 1, 12, 999, 32767}) {
        for (int k = 0; k < 33; ++k) {
            for (int n = -128; n < 128; ++n) {
                AncestralChoice c = ancestralChoice(k, g, static_cast<int8_t>(n));
                ASSERT_GE(c.symbol, 0);
                ASSERT_LT(c.symbol, kHeraldrySymbolCount);
                ASSERT_GE(c.background, 0);
                ASSERT_LT(c.background, 6);
                ASSERT_GE(c.foreground, 0);
                ASSERT_LT(c.foreground, 9);
                ASSERT_NE(c.foreground, c.background) << g << " " << k << " " << n;
            }
        }
    }
}

uint32_t u32(const HeraldryImage& im, size_t at)
{
    return im.header[at] | im.header[at + 1] << 8 | im.header[at + 2] << 16 | static_cast<uint32_t>(im.header[at + 3]) << 24;
}

// Pixel of row i from the top, column j.
int pixel(const HeraldryImage& im, int i, int j) { return im.pixels[static_cast<size_t>((31 - i) * 32 + j)]; }

TEST(HeraldryImage, PixelsFollowPatternQuadrantsAndPoint)
{
    HeraldryRecord r{};
    for (int g = 0; g < 4; ++g)
        for (int row = 0; row < 28; ++row)
            r[static_cast<size_t>(g * 30 + (row < 14 ? row : row + 2))] = g == 0 ? 0x80 : (g == 3 ? 0x01 : 0);
    r[30 + 5] = 0xFF;  // group 1, row 5 set across
    r[121] = 20;       // a colour byte above 15 uses its low four bits
    r[125] = 1;
    HeraldryImage im = heraldryImageOf(r);
    ASSERT_EQ(im.pixels.size(), 1024u);
    EXPECT_EQ(pixel(im, 0, 0), 4);    // pattern bit, top-left
    EXPECT_EQ(pixel(im, 0, 1), 0);
    EXPECT_EQ(pixel(im, 5, 8), 4);
    EXPECT_EQ(pixel(im, 5, 15), 4);
    EXPECT_EQ(pixel(im, 13, 31), 5);  // top-right foreground
    EXPECT_EQ(pixel(im, 14, 31), 7);  // bottom-right foreground
    EXPECT_EQ(pixel(im, 14, 30), 3);  // bottom-right background
    EXPECT_EQ(pixel(im, 27, 0), 6);
    EXPECT_EQ(pixel(im, 27, 16), 3);
    // Colour entry 4 (byte 121 = 20) is colour 4, dark red, as blue, green, red, 0.
    EXPECT_EQ(im.header[40 + 16 + 0], 0);
    EXPECT_EQ(im.header[40 + 16 + 2], 192);

    // Point flag 0: the bottom rows are background inside the mask and white outside it.
    const int rows[4][2] = {{1, 30}, {4, 27}, {8, 23}, {12, 19}};  // first and last set column
    for (int flag : {0, 1, 9}) {
        r[HERALDRY_FLAG] = static_cast<uint8_t>(flag);
        im = heraldryImageOf(r);
        int p = flag ? 4 : 0;
        for (int i = 28; i < 32; ++i) {
            auto [first, last] = rows[i - 28];
            for (int j = 0; j < 32; ++j) {
                int want = (j < first || j > last) ? 8 : p + 2 + (j > 15 ? 1 : 0);
                ASSERT_EQ(pixel(im, i, j), want) << "flag " << flag << " row " << i << " column " << j;
            }
        }
    }
}

// Game 12, king 3 "Arthur" of 12 kingdoms; the turn file carries the heraldry of kingdom 0 only.
TurnFileDescription heraldryTurn()
{
    TurnFileDescription desc;
    desc.turn = 5;
    desc.kingNumber = 3;
    desc.characterNames = {"Osric", "King1", "King2", "Arthur", "King4", "King5",
                           "King6", "King7", "King8", "King9", "King10", "King11"};
    marl::testing::CharacterRecord king;
    king.number = 3;
    king.kingdom = 3;
    desc.characters.push_back(king);
    desc.statuses.assign(251, 7);
    desc.statuses[3] = 2;
    marl::testing::HeraldryEntry own;
    own.kingdom = 0;
    own.record[121] = 14;
    own.record[125] = 1;
    own.setMotto("From the file");
    desc.trailer.heraldry.push_back(own);
    return desc;
}

class HeraldryOpen : public ::testing::Test {
protected:
    void put(const std::string& name, const std::string& bytes) { writeFile(dir / name, bytes); }
    void putTurn()
    {
        std::vector<uint8_t> b = marl::testing::writeTurnFile(heraldryTurn());
        put("XK12T5.K3", std::string(b.begin(), b.end()));
        put("SE12T4.K3", "line 0\n");
    }
    bool open()
    {
        doc = std::make_unique<GameDocument>(ui);
        return openDocument(*doc, (dir / "XK12T5.K3").string(), context, ResultsOptions{});
    }

    TempDir dir;
    RecordingUserInterface ui;
    OpenContext context;
    std::unique_ptr<GameDocument> doc;
};

TEST_F(HeraldryOpen, AncestralShieldOfKingArthur)
{
    putTurn();
    // The symbol file sits in a sub-folder named by a relative heraldry directory with '\'.
    std::filesystem::create_directory(dir / "her");
    put("her/chevron.her", heraldryText({0xF0, 0, 0, 0x0F}, {9, 9, 9, 9, 9, 9, 9, 9}, "PT1", "MOignored"));
    context.heraldryDirectory = ".\\her\\";
    ASSERT_TRUE(open());
    EXPECT_TRUE(ui.messages.empty());

    const HeraldryRecord& r = doc->kingdomHeraldry[3];
    EXPECT_EQ(heraldryMotto(r), "Ancestral Heraldry");
    EXPECT_EQ(r[HERALDRY_FLAG], 1);
    for (int q = 0; q < 4; ++q) {
        EXPECT_EQ(r[static_cast<size_t>(121 + q)], 7);  // grey
        EXPECT_EQ(r[static_cast<size_t>(125 + q)], 2);  // dark green
    }
    ASSERT_GT(doc->heraldryImages.size(), 3u);
    const HeraldryImage& im = doc->heraldryImages[3];
    const uint8_t info[40] = {40, 0, 0, 0, 32, 0, 0, 0, 32, 0, 0, 0, 1, 0, 8, 0, 0, 0, 0, 0,
                              0, 0, 0, 0, 0x30, 0x75, 0, 0, 0x30, 0x75, 0, 0, 9, 0, 0, 0, 9, 0, 0, 0};
    EXPECT_TRUE(std::equal(info, info + 40, im.header.begin()));
    EXPECT_EQ(u32(im, 24), 30000u);
    for (int e = 0; e < 9; ++e) {
        std::array<uint8_t, 4> want = e < 4 ? std::array<uint8_t, 4>{0, 192, 0, 0}
                                    : e < 8 ? std::array<uint8_t, 4>{128, 128, 128, 0}
                                            : std::array<uint8_t, 4>{255, 255, 255, 0};
        EXPECT_TRUE(std::equal(want.begin(), want.end(), im.header.begin() + 40 + 4 * e)) << "entry " << e;
    }
    EXPECT_EQ(pixel(im, 0, 0), 4);
    EXPECT_EQ(pixel(im, 0, 4), 0);
    EXPECT_EQ(pixel(im, 20, 31), 7);
    EXPECT_EQ(pixel(im, 20, 16), 3);
    EXPECT_EQ(pixel(im, 28, 1), 6);
    EXPECT_EQ(pixel(im, 28, 0), 8);

    // The own motto is centred in line 8 of the results text.
    ASSERT_EQ(doc->turnText.size(), 9u);
    EXPECT_EQ(doc->turnText[8], std::string(26, ' ') + "\"Ancestral Heraldry\"");

    // The file's own record is kept; kingdom 4's symbol (CROSSLET) is missing: no shield.
    EXPECT_EQ(heraldryMotto(doc->kingdomHeraldry[0]), "From the file");
    EXPECT_EQ(doc->heraldryImages[0].pixels.size(), 1024u);
    EXPECT_FALSE(recordHasHeraldry(doc->kingdomHeraldry[4]));
    EXPECT_TRUE(doc->heraldryImages[4].pixels.empty());
}

TEST_F(HeraldryOpen, AhFileBeatsAncestralAndMissingSymbolsStillOpen)
{
    putTurn();
    put("CHEVRON.HER", heraldryText({0xFF, 0xFF, 0xFF, 0xFF}, {}, "PT1", "MO"));
    put("ah12.k3", heraldryText({0x0F, 0, 0, 0}, {1, 2, 3, 4, 5, 6, 7, 8}, "PT ", "MOOur own arms."));
    ASSERT_TRUE(open());
    const HeraldryRecord& r = doc->kingdomHeraldry[3];
    EXPECT_EQ(heraldryMotto(r), "Our own arms");
    EXPECT_EQ(r[121], 5);
    EXPECT_EQ(r[125], 1);
    EXPECT_EQ(r[0], 0x0F);
    EXPECT_EQ(pixel(doc->heraldryImages[3], 0, 4), 4);

    // A heraldry directory that does not exist: only the file's record has a shield.
    std::filesystem::remove(dir / "ah12.k3");
    context.heraldryDirectory = (dir / "nowhere").string() + "/";
    ASSERT_TRUE(open());
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(doc->heraldryImages[0].pixels.size(), 1024u);
    for (int k = 1; k < 12; ++k)
        EXPECT_TRUE(doc->heraldryImage(k).pixels.empty()) << k;
    EXPECT_EQ(doc->turnText[8], std::string(35, ' ') + "\"\"");

    // An absolute directory is used as it is; the installed set is not tried for it.
    context.installedHeraldryDirectory = dir.path().string();
    ASSERT_TRUE(open());
    EXPECT_FALSE(recordHasHeraldry(doc->kingdomHeraldry[3]));
    // A relative directory that lacks the file falls back to the installed set.
    context.heraldryDirectory = "missing/";
    ASSERT_TRUE(open());
    EXPECT_EQ(heraldryMotto(doc->kingdomHeraldry[3]), "Ancestral Heraldry");
}

}  // namespace
}  // namespace marl
