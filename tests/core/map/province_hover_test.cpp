// The status line and tooltip of the province under the pointer.
#include <gtest/gtest.h>

#include "core/map/ProvinceDetail.h"
#include "core/map/ProvinceHover.h"
#include "core/support/UserInterface.h"
#include "tests/support/MapFixtures.h"

namespace marl {
namespace {

// Coordinates count from 0 and the id from 1, column before row, so (13, 2) reads 1403. A part
// that does not apply goes together with its dash: owner 254 drops the owner, and the province
// left unknown has no terrain either. Column 30 is past the last of 30 columns and gives an empty
// text.
TEST(ProvinceHover, StatusTextNamesIdNameTerrainOwnerAndZoom)
{
    RecordingUserInterface ui;
    auto doc = testing::makeMapDocument(ui, 30, 15);
    testing::setKnown(*doc, 13, 2, "Dunmere", 3).owner = 3;
    testing::setKnown(*doc, 0, 0, "Greyfen", 0);  // owned by nobody (254)
    struct Case {
        int x, y, zoom;
        const char* text;
    } cases[] = {
        {13, 2, 100, "1403 Dunmere - Forest - Hero3 - Zoom 100%"},
        {0, 0, 50, "0101 Greyfen - Plain - Zoom 50%"},
        {29, 14, 150, "3015 unknown - Zoom 150%"},
        {30, 0, 100, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(provinceStatusText(*doc, c.x, c.y, c.zoom), c.text);
}

TEST(ProvinceHover, TooltipIsTheDetailWindowsFirstLines)
{
    RecordingUserInterface ui;
    auto doc = testing::makeFilledMapDocument(ui);
    // The province with the longest detail text.
    int bestX = 0, bestY = 0;
    // The comparison is strict, so of equally long texts the first province found is kept.
    size_t most = 0;
    for (int x = 0; x < 30; ++x)
        for (int y = 0; y < 15; ++y)
            if (size_t n = provinceDetailText(*doc, x, y).size(); n > most)
                most = n, bestX = x, bestY = y;
    std::string detail = provinceDetailText(*doc, bestX, bestY);
    std::string title = provinceDetailTitle(*doc, bestX, bestY);

    std::string all = provinceTooltipText(*doc, bestX, bestY, 1000);
    // The detail text ends in CR LF but the tooltip does not, so its last two characters are cut
    // before comparing.
    EXPECT_EQ(all, title + "\r\n" + detail.substr(0, detail.size() - 2));

    std::string two = provinceTooltipText(*doc, bestX, bestY, 2);
    size_t first = detail.find("\r\n");
    size_t second = detail.find("\r\n", first + 2);
    // The limit of 2 counts detail lines and not the title. The cut falls before the second CR LF,
    // which must therefore exist.
    ASSERT_NE(second, std::string::npos);
    EXPECT_EQ(two, title + "\r\n" + detail.substr(0, second) + "\r\n...");

    // Nothing in the province: the title alone.
    auto empty = testing::makeMapDocument(ui, 30, 15);
    testing::setKnown(*empty, 4, 4, "Moor");
    EXPECT_EQ(provinceTooltipText(*empty, 4, 4), "Moor (0505)");
    EXPECT_EQ(provinceTooltipText(*empty, -1, 4), "");
}

}  // namespace
}  // namespace marl
