#include "core/document/TextViewRules.h"

#include <gtest/gtest.h>

#include <memory>

#include "core/support/UserInterface.h"
#include "tests/support/SilentUserInterface.h"

namespace marl {
namespace {

struct Fixture {
    SilentUserInterface ui;
    std::unique_ptr<GameDocument> doc = std::make_unique<GameDocument>(ui);
    Fixture()
    {
        doc->kingdomCount = 12;
        doc->xFirst = 0;
        doc->xLast = 29;
        doc->yFirst = 0;
        doc->yLast = 14;
        doc->characters[17].x = 6;
        doc->characters[17].y = 3;
    }
    void giveHeraldry(int kingdoms)
    {
        doc->kingdomHeraldry.assign(static_cast<size_t>(kingdoms), HeraldryRecord{});
        doc->heraldryImages.assign(static_cast<size_t>(kingdoms), HeraldryImage{});
    }
    void setMotto(int k, const std::string& motto)
    {
        auto& r = doc->heraldryRecord(k);
        std::copy(motto.begin(), motto.end(), r.begin() + HERALDRY_MOTTO);
    }
};

TEST(TextViewScrolling, VerticalStepsFollowThePageArithmetic)
{
    struct Case {
        ScrollStep step;
        int top, count, height, thumb, expected;
    };
    // 21 visible rows of 14 units: a page is 20 rows, a page step 15.
    const Case cases[] = {
        {ScrollStep::PageForward, 0, 200, 21 * 14, 0, 15},
        {ScrollStep::PageForward, 175, 200, 21 * 14, 0, 180},  // held at count - page
        {ScrollStep::PageBack, 10, 200, 21 * 14, 0, 0},
        {ScrollStep::LineBack, 0, 200, 21 * 14, 0, 0},
        {ScrollStep::LineForward, 7, 200, 21 * 14, 0, 8},
        {ScrollStep::Last, 0, 200, 21 * 14, 0, 180},
        {ScrollStep::First, 99, 200, 21 * 14, 0, 0},
        {ScrollStep::ThumbTrack, 0, 200, 21 * 14, 190, 180},
        {ScrollStep::ThumbPosition, 33, 200, 21 * 14, 190, 33},
        {ScrollStep::EndScroll, 33, 200, 21 * 14, 0, 33},
        // Fewer lines than rows: Line Down and Bottom stay at the top.
        {ScrollStep::LineForward, 0, 5, 30 * 14, 0, 0},
        {ScrollStep::Last, 0, 5, 30 * 14, 0, 0},
        {ScrollStep::PageForward, 0, 5, 30 * 14, 0, 0},
        // A window lower than one row: the page is -1 and steps still never go negative.
        {ScrollStep::PageForward, 0, 10, 5, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(verticalScrollTarget(c.step, c.top, c.count, c.height, 14, c.thumb), c.expected)
            << "step " << static_cast<int>(c.step) << " from " << c.top;
    }
    EXPECT_EQ(verticalScrollMax(200, 21 * 14, 14), 180);
    EXPECT_EQ(verticalScrollMax(5, 30 * 14, 14), -24);
}

TEST(TextViewScrolling, HorizontalStepsStayInsideTheText)
{
    // 82 characters of 8 units = 656, in a window 400 wide.
    EXPECT_EQ(horizontalScrollTarget(ScrollStep::LineForward, 0, 656, 400), 10);
    EXPECT_EQ(horizontalScrollTarget(ScrollStep::LineBack, 5, 656, 400), 0);
    EXPECT_EQ(horizontalScrollTarget(ScrollStep::PageForward, 0, 656, 400), 256);  // 300 held at 256
    EXPECT_EQ(horizontalScrollTarget(ScrollStep::PageBack, 256, 656, 400), 0);
    EXPECT_EQ(horizontalScrollTarget(ScrollStep::Last, 0, 656, 400), 256);
    EXPECT_EQ(horizontalScrollTarget(ScrollStep::First, 100, 656, 400), 0);
    EXPECT_EQ(horizontalScrollTarget(ScrollStep::ThumbTrack, 0, 656, 400, 120), 120);
    // A window wider than the text: 0 wins.
    EXPECT_EQ(horizontalScrollTarget(ScrollStep::Last, 0, 656, 800), 0);
    EXPECT_EQ(horizontalScrollTarget(ScrollStep::LineForward, 0, 656, 800), 0);
}

TEST(TextViewFollowNumber, ProvincesAndCharacters)
{
    Fixture f;
    struct Case {
        const char* line;
        int column;
        std::optional<MapTarget> expected;
    };
    const Case cases[] = {
        // A click on a four-digit province number: column 5, row 12 shown 0-based.
        {"Army at 0512 moves", 9, MapTarget{4, 11, 254}},
        {"Army at 0512 moves", 11, MapTarget{4, 11, 254}},
        // The 17 of (#17) and a lone 17 are character 17, shown where it stands.
        {"Aldric(#17) 0101", 8, MapTarget{6, 3, 17}},
        {"  17  ", 3, MapTarget{6, 3, 17}},
        // A click on a letter: the first '(' number or four-digit number of the line.
        {"Aldric(#17) 0101", 2, MapTarget{6, 3, 17}},
        {"Hero (17) at 0203", 0, MapTarget{6, 3, 17}},
        {"Province 0203 owned", 0, MapTarget{1, 2, 254}},
        // A character without a place falls through to the line scan.
        {"char 20 at 0305", 5, MapTarget{2, 4, 254}},
        // Nothing usable.
        {"no numbers here", 3, std::nullopt},
        {"province 3199", 10, std::nullopt},  // column 31 does not exist
        {"short", 40, std::nullopt},
        {"", 0, std::nullopt},
        // Three digits above 254 are read as a province number (9, 98: none).
        {"999", 1, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(followNumber(*f.doc, c.line, c.column), c.expected) << c.line << " @" << c.column;
}

TEST(TextViewFollowNumber, RespectsTheKnownRegion)
{
    Fixture f;
    f.doc->xLast = 9;
    EXPECT_EQ(followNumber(*f.doc, "at 1001", 4), (MapTarget{9, 0, 254}));
    EXPECT_EQ(followNumber(*f.doc, "at 1101", 4), std::nullopt);
    f.doc->characters[17].x = 20;  // outside the region now
    EXPECT_EQ(followNumber(*f.doc, "(#17)", 2), std::nullopt);
}

TEST(TextViewMotto, SubstitutedOnlyForKnownKingdoms)
{
    Fixture f;
    EXPECT_EQ(mottoSubstitution(*f.doc, "       Motto for Kingdom of Arden #3"), std::nullopt);  // no records
    f.giveHeraldry(12);
    f.setMotto(3, "Strength and honour");
    EXPECT_EQ(mottoSubstitution(*f.doc, "       Motto for Kingdom of Arden #3"),
              std::optional<std::string>("       \"Strength and honour\""));
    EXPECT_EQ(mottoSubstitution(*f.doc, "       Motto for Kingdom of Nowhere #12"), std::nullopt);
    EXPECT_EQ(mottoSubstitution(*f.doc, "       Motto for nobody"), std::nullopt);
    EXPECT_EQ(mottoSubstitution(*f.doc, "      Motto for Kingdom of Arden #3"), std::nullopt);  // six spaces
}

TEST(TextViewShields, BattleLinesAndKingdomHeadings)
{
    Fixture f;
    f.giveHeraldry(12);
    for (int k : {2, 5})
        f.doc->heraldryImages[static_cast<size_t>(k)].pixels.assign(1024, 0);
    // Letters skip two, digits mark a shield and skip two, anything else skips one.
    std::vector<LineShield> s = battleLineShields(*f.doc, "   :::  ::: 2 Ab 5 11 3");
    ASSERT_EQ(s.size(), 2u);
    EXPECT_EQ(s[0].column, 12);
    EXPECT_EQ(s[0].kingdom, 2);
    EXPECT_EQ(s[1].column, 17);
    EXPECT_EQ(s[1].kingdom, 5);
    EXPECT_TRUE(battleLineShields(*f.doc, "   ::  2").empty());
    EXPECT_TRUE(battleLineShields(*f.doc, ":::  2").empty());
    EXPECT_EQ(kingdomHeadingShield(*f.doc, "       Kingdom of Arden #5"), 5);
    EXPECT_EQ(kingdomHeadingShield(*f.doc, "       Kingdom of Arden #4"), -1);  // no image
    EXPECT_EQ(kingdomHeadingShield(*f.doc, "Kingdom of Arden #5"), -1);
}

TEST(TextViewShields, OnlyANumberStandingAloneGetsAShield)
{
    Fixture f;
    f.giveHeraldry(12);
    for (int k : {0, 3, 6})
        f.doc->heraldryImages[static_cast<size_t>(k)].pixels.assign(1024, 0);
    struct Case {
        const char* line;
        std::vector<int> columns;
    };
    // A two-character step inside "600" lands on its last "0"; "6th" and "x3" are no kingdoms.
    const Case cases[] = {
        {"     :::  ::: 3   Garrison of Dunmere: 26th Avg Garrison: 600 men", {14}},
        {"     :::  ::: 3 600 0", {14, 20}},
        {"     :::  ::: 6th x3 3:", {21}},
        {"     :::  ::: 0", {14}},
    };
    for (const Case& c : cases) {
        std::vector<int> columns;
        for (const LineShield& s : battleLineShields(*f.doc, c.line))
            columns.push_back(s.column);
        EXPECT_EQ(columns, c.columns) << c.line;
    }
}

TEST(TextViewCopy, LimitIsSixtyFourThousandBytesWithLineBreaks)
{
    EXPECT_EQ(clipboardText({}), std::optional<std::string>(""));
    EXPECT_EQ(clipboardText({"a", "", "bc"}), std::optional<std::string>("a\r\n\r\nbc\r\n"));
    LineStore store(999, std::string(62, 'x'));  // 999 * 64 = 63936
    store.push_back(std::string(61, 'y'));       // + 63 = 63999
    auto text = clipboardText(store);
    ASSERT_TRUE(text);
    EXPECT_EQ(text->size(), 63999u);
    store.back().push_back('y');  // 64000
    EXPECT_EQ(clipboardText(store), std::nullopt);
}

TEST(TextViewPrinting, PagesAndColumns)
{
    // 100 lines, 51 rows a page: 50 lines a column, 2 pages in one column, 1 in two.
    PrintLayout one = printLayout(100, 51 * 28, 28, false);
    EXPECT_EQ(one.linesPerColumn, 50);
    EXPECT_EQ(one.pageCount, 2);
    EXPECT_EQ(printColumnRange(one, 2, 0), std::make_pair(50, 100));
    PrintLayout two = printLayout(100, 51 * 28, 28, true);
    EXPECT_EQ(two.linesPerPage, 100);
    EXPECT_EQ(two.pageCount, 1);
    EXPECT_EQ(printColumnRange(two, 1, 1), std::make_pair(50, 100));
    EXPECT_EQ(printColumnRange(two, 2, 0), std::make_pair(100, 150));
    EXPECT_EQ(printLayout(0, 51 * 28, 28, false).pageCount, 1);
    EXPECT_EQ(printLayout(10, 20, 28, false).linesPerColumn, 1);  // a page lower than a row
}

}  // namespace
}  // namespace marl
