// Where a turn opens on the map: the middle of the player's kingdom, or the place kept for the
// game and kind of turn file.
#include <gtest/gtest.h>

#include "core/map/MapPlace.h"
#include "core/support/Profile.h"
#include "core/support/UserInterface.h"
#include "tests/support/MapFixtures.h"
#include "tests/support/TempDir.h"

namespace marl {
namespace {

TEST(KingdomCentre, TheKingThenTheCharactersThenTheLands)
{
    RecordingUserInterface ui;
    auto doc = testing::makeMapDocument(ui, 30, 15);
    EXPECT_FALSE(kingdomCentre(*doc));

    // Owned provinces: the one nearest to all of them.
    for (int x : {10, 11, 12})
        testing::setKnown(*doc, x, 4, "Vale").owner = 3;
    EXPECT_EQ(kingdomCentre(*doc), (MapPoint{11, 4}));

    // Characters win over lands: three leaders, the middle one's province.
    testing::placeCharacter(*doc, 20, 2, 2, 3);
    testing::placeCharacter(*doc, 21, 4, 2, 3);
    testing::placeCharacter(*doc, 22, 6, 2, 3);
    testing::placeCharacter(*doc, 23, 7, 9, 5);  // another kingdom's
    EXPECT_EQ(kingdomCentre(*doc), (MapPoint{4, 2}));

    // The king on the map wins over both; a dead king does not count.
    testing::placeCharacter(*doc, 3, 20, 8, 3);
    EXPECT_EQ(kingdomCentre(*doc), (MapPoint{20, 8}));
    doc->character(3).status = 0;
    EXPECT_EQ(kingdomCentre(*doc), (MapPoint{4, 2}));
    // Off the map (255 is no location) does not count either.
    doc->character(3).status = 2;
    doc->character(3).x = 255;
    EXPECT_EQ(kingdomCentre(*doc), (MapPoint{4, 2}));
}

TEST(MapPlace, KeptPerGameAndKindAndReadBackOnlyWhenWhole)
{
    EXPECT_EQ(mapPlaceKey("/games/g12/XK12T5.K3"), "XK12.K3");
    EXPECT_EQ(mapPlaceKey("xk12t6.k3"), "XK12.K3");  // the next turn shares it
    EXPECT_EQ(mapPlaceKey("QV12T5.K3"), "QV12.K3");
    EXPECT_EQ(mapPlaceKey("NOTURN.K3"), "");

    testing::TempDir dir;
    Profile profile(dir / "MARLDESK.INI");
    EXPECT_FALSE(readMapPlace(profile, "XK12.K3"));
    ASSERT_TRUE(writeMapPlace(profile, "XK12.K3", MapPlace{{13, 2}, 150}));
    EXPECT_EQ(readMapPlace(profile, "XK12.K3"), (MapPlace{{13, 2}, 150}));
    EXPECT_EQ(readMapPlace(Profile(dir / "MARLDESK.INI"), "XK12.K3"), (MapPlace{{13, 2}, 150}));  // on disk
    EXPECT_FALSE(writeMapPlace(profile, "", MapPlace{}));

    for (const char* damaged : {"13,2", "13;2;100", "31,2,100", "-1,2,100", "13,2,100x", ""}) {
        profile.writeString("MapPlaces", "XK9.K1", damaged);
        EXPECT_FALSE(readMapPlace(profile, "XK9.K1")) << damaged;
    }

    RecordingUserInterface ui;
    auto doc = testing::makeMapDocument(ui, 30, 15);
    testing::placeCharacter(*doc, 3, 20, 8, 3);
    doc->pathName = (dir / "XK12T6.K3").string();
    EXPECT_EQ(openingPlace(*doc, &profile, 100), (MapPlace{{13, 2}, 150}));
    EXPECT_EQ(openingPlace(*doc, nullptr, 100), (MapPlace{{20, 8}, 100}));
    doc->pathName = (dir / "XK13T6.K3").string();
    EXPECT_EQ(openingPlace(*doc, &profile, 75), (MapPlace{{20, 8}, 75}));
}

}  // namespace
}  // namespace marl
