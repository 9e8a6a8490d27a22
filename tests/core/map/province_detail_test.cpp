// The province detail window's text: the player's leaders with sorted, marked skills and their
// armies, garrisons and mercenaries, foreign heroes, features, and the window's title.
#include <gtest/gtest.h>

#include "core/map/ProvinceDetail.h"
#include "core/support/UserInterface.h"
#include "tests/support/MapFixtures.h"
#include "tests/support/SilentUserInterface.h"

namespace marl {
namespace {

using testing::addArmy;
using testing::addFeature;
using testing::makeMapDocument;
using testing::placeCharacter;
using testing::setKnown;

struct DetailFixture {
    SilentUserInterface ui;
    std::unique_ptr<GameDocument> doc = makeMapDocument(ui);
    DetailFixture() { setKnown(*doc, 4, 6, "Dunmere", 0).owner = 3; }
    Character& character(int c) { return doc->character(c); }
    Army& army(int a) { return doc->army(a); }
};

TEST(ProvinceDetail, OwnLeaderWithSortedMarkedSkillsInitiativeAndArmies)
{
    DetailFixture f;
    placeCharacter(*f.doc, 12, 4, 6, 3);
    Character& hero = f.character(12);
    hero.name = "Aldric";
    // Base and trained values: Marches 3 (trained to 4: "+"), Melee 5, Tactics 3, Spy 3 (trained
    // to 5: "*").  Tactics and Spy are level 3 both; the more trained one goes first.
    hero.skills[0] = 3;
    hero.modifiedSkills[0] = 3;
    hero.skills[1] = 3;
    hero.modifiedSkills[1] = 4;
    hero.skills[4] = 5;
    hero.modifiedSkills[4] = 5;
    hero.skills[13] = 3;
    hero.modifiedSkills[13] = 5;
    // An item of Marches lifts its effective level to 4.
    f.doc->itemCount = 251;
    f.doc->items[200].kind = 1;
    f.doc->items[200].holder = 12;
    f.doc->heldItems.push_back(200);

    int bowmen = addArmy(*f.doc, 4, 6, 12, 1);
    f.army(bowmen).race = 1;
    f.army(bowmen).experience = 3;
    int skeletons = addArmy(*f.doc, 4, 6, 12, 2, 3);
    f.army(skeletons).experience = 0;
    addArmy(*f.doc, 5, 6, 13, 1);  // someone else's army elsewhere

    // Ini = 2 * Marches (4) + 5 + 4 + 3 + 3.
    EXPECT_EQ(provinceDetailText(*f.doc, 4, 6),
              "L12 Aldric Me=5 Ma=4+ Sp=3* Ta=3 Ini=23\r\n"
              "       Vet 0th Elf Bowmen\r\n"
              "       Dpl 1st Skeletal Axemen\r\n");
}

TEST(ProvinceDetail, AllyLeaderShowsItsKingdom)
{
    DetailFixture f;
    placeCharacter(*f.doc, 20, 4, 6, 5);
    f.doc->ownCharacters.push_back(20);  // merged in from the ally's turn file
    f.character(20).name = "Brisa";
    EXPECT_EQ(provinceDetailText(*f.doc, 4, 6), "L20:5 Brisa Ini=0\r\n");
}

TEST(ProvinceDetail, GarrisonsAndMercenariesEachUnderTheirHeading)
{
    DetailFixture f;
    // Leader 254 and 255 sort apart, so the list holds garrison, mercenary, garrison.
    int g1 = addArmy(*f.doc, 4, 6, 254, 0, 1);
    int m = addArmy(*f.doc, 4, 6, 254, 4, 2);
    int g2 = addArmy(*f.doc, 4, 6, 255, 3, 3);
    f.army(g2).race = 3;
    f.army(g1).experience = 2;
    f.army(m).experience = 5;
    f.army(g2).experience = 4;
    addArmy(*f.doc, 4, 6, 254, 5, 0);  // status 0 is neither

    EXPECT_EQ(provinceDetailText(*f.doc, 4, 6),
              "Garrison\r\n"
              "       Avg 0th Garrison\r\n"
              "       Crk 2nd Orc Skeletal Phalanx\r\n"
              "Mercenary\r\n"
              "       Elt 1st Legion\r\n");
}

TEST(ProvinceDetail, ForeignHeroesLivingAndDeadWithTheirKingdomsAndArmies)
{
    DetailFixture f;
    f.doc->province(4, 6).owner = 6;
    placeCharacter(*f.doc, 6, 4, 6, 6);      // king 6 holds the province: not listed
    placeCharacter(*f.doc, 5, 4, 6, 5);      // king 5: no ":5"
    placeCharacter(*f.doc, 40, 4, 6, 6);     // living hero of kingdom 6
    placeCharacter(*f.doc, 41, 4, 6, 6, 0);  // a dead one: "h", no kingdom
    placeCharacter(*f.doc, 42, 4, 6, 200);   // kingdom unknown
    placeCharacter(*f.doc, 43, 4, 6, 3, 0);  // a dead hero of the player's kingdom: not listed
    f.character(40).skills[2] = 4;
    f.character(40).skills[11] = 1;
    f.character(40).modifiedSkills[11] = 3;  // training is not shown for foreign heroes
    int a = addArmy(*f.doc, 4, 6, 40, 14);
    f.army(a).race = 14;
    addArmy(*f.doc, 4, 6, 40, 11, 3);

    EXPECT_EQ(provinceDetailText(*f.doc, 4, 6),
              "H5 Hero5 \r\n"
              "H40:6 Hero40 Na=4 Th=1 \r\n"
              "       0th Roh Fleet\r\n"
              "       1st Skeletal Dragons\r\n"
              "h41 Hero41 \r\n"
              "H42 Hero42 \r\n");
}

TEST(ProvinceDetail, FeaturesSackedUnknownRichesAndNamedTreasure)
{
    DetailFixture f;
    f.doc->treasureNames[5] = "Sword of Dawn";
    f.doc->treasureNames[6] = "?Treasure?";
    addFeature(*f.doc, 14, 4, 6, 60);
    f.doc->features[14].kind = 2;
    addFeature(*f.doc, 15, 4, 6, 5);
    f.doc->features[15].kind = 0;
    f.doc->items[15].kind = 6;
    addFeature(*f.doc, 16, 4, 6, 0);
    f.doc->features[16].kind = 1;
    f.doc->items[16].kind = 5;
    addFeature(*f.doc, 17, 4, 6, 1);
    f.doc->features[17].kind = 1;
    f.doc->items[17].kind = 500;  // beyond the treasure table
    addFeature(*f.doc, 18, 5, 6, 1);

    EXPECT_EQ(provinceDetailText(*f.doc, 4, 6),
              "Features\r\n"
              "       f14 The Catacombs has been sacked and looted\r\n"
              "       F15 The Pyramid of the Red Dragon who gaurds unknown riches\r\n"
              "       F16 The Tomb of the Roc who gaurds the Sword of Dawn\r\n"
              "       F17 The Tomb of the Gryphon who gaurds unknown riches\r\n");
}

TEST(ProvinceDetail, NothingKnownGivesAnEmptyTextAndTheTitleNamesTheProvince)
{
    DetailFixture f;
    placeCharacter(*f.doc, 12, 5, 6, 3);
    addArmy(*f.doc, 5, 6, 254, 1, 1);
    addFeature(*f.doc, 14, 5, 6);
    EXPECT_EQ(provinceDetailText(*f.doc, 4, 6), "");
    EXPECT_EQ(provinceDetailText(*f.doc, 40, 6), "");
    EXPECT_EQ(provinceDetailTitle(*f.doc, 4, 6), "Dunmere (0507)");
    EXPECT_EQ(provinceDetailTitle(*f.doc, 11, 9), "?Province? (1210)");
}

}  // namespace
}  // namespace marl
