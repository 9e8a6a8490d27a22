// Locate Hero and Locate Province: what a typed text finds, the message it gives and where the
// map is centred.
#include <gtest/gtest.h>

#include "core/document/Locate.h"
#include "core/support/UserInterface.h"
#include "tests/support/MapFixtures.h"
#include "tests/support/SilentUserInterface.h"

namespace marl {
namespace {

using testing::makeMapDocument;
using testing::placeCharacter;
using testing::setKnown;

struct LocateFixture {
    SilentUserInterface ui;
    std::unique_ptr<GameDocument> doc;
    LocateFixture() : doc(makeMapDocument(ui, 14, 12))
    {
        setKnown(*doc, 13, 2, "Stonebridge");
        setKnown(*doc, 2, 5, "Stormhold");
        setKnown(*doc, 2, 1, "Storrow");
        setKnown(*doc, 9, 9, "Marsh End");
        doc->characters[0].name = "Aelred";
        placeCharacter(*doc, 0, 13, 2, 0);
        doc->characters[17].name = "BOB";
        placeCharacter(*doc, 17, 2, 5, 3);
        doc->characters[18].name = "Corwin";
        placeCharacter(*doc, 18, 9, 9, 4, 0);
        doc->characters[19].name = "Drifter";  // never seen
        doc->characters[30].name = "";         // an unused slot
    }
};

TEST(LocateHero, NumbersAndNamesFindTheHeroOrSayWhy)
{
    LocateFixture f;
    struct Case {
        const char* text;
        bool centre;
        int x, y, c;
        const char* message;
    } cases[] = {
        {"0", true, 13, 2, 0, "Aelred (0): is currently in 1403 (Stonebridge)"},
        {"17", true, 2, 5, 17, "BOB (17): is currently in 0306 (Stormhold)"},
        {"17 and more", true, 2, 5, 17, "BOB (17): is currently in 0306 (Stormhold)"},
        {"Bob", true, 2, 5, 17, "BOB (17): is currently in 0306 (Stormhold)"},
        {"corwin", true, 9, 9, 18, "Corwin (18): is currently buried in 1010 (Marsh End)"},
        {"Drifter", false, 0, 0, 254, "Drifter (19): whereabouts unknown"},
        // No whole name: a part of one, in any case, when it is the only one holding it.
        {"Bo", true, 2, 5, 17, "BOB (17): is currently in 0306 (Stormhold)"},
        {"orwi", true, 9, 9, 18, "Corwin (18): is currently buried in 1010 (Marsh End)"},
        {"IFT", false, 0, 0, 254, "Drifter (19): whereabouts unknown"},
        {"Bobby", false, 0, 0, 254, "Bobby is not a valid hero name in this game"},
        {"", false, 0, 0, 254, " is not a valid hero name in this game"},
        {"250", false, 0, 0, 254, "250 is not a valid leader number in this game"},
        {"-4", false, 0, 0, 254, "-4 is not a valid leader number in this game"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.text);
        LocateResult r = locateHero(*f.doc, k.text);
        EXPECT_EQ(r.message, k.message);
        EXPECT_EQ(r.centre, k.centre);
        if (k.centre) {
            EXPECT_EQ(r.x, k.x);
            EXPECT_EQ(r.y, k.y);
            EXPECT_EQ(r.character, k.c);
        }
    }
    // Several names hold the text: the player is offered them, in character order; nothing is
    // centred or said until one is chosen.  A whole name still wins over the names holding it.
    f.doc->characters[20].name = "Bobcat";
    f.doc->characters[21].name = "Lady Rowena";
    struct Several {
        const char* text;
        std::vector<int> choices;
    } several[] = {
        {"w", {18, 21}},
        {"bo", {17, 20}},
        {"ow", {21}},  // one only: found, no choice
        {"bob", {}},   // "BOB" is a whole name
        {"OBca", {20}},
    };
    for (const Several& k : several) {
        SCOPED_TRACE(k.text);
        LocateResult r = locateHero(*f.doc, k.text);
        if (k.choices.size() > 1) {
            EXPECT_EQ(r.choices, k.choices);
            EXPECT_FALSE(r.centre);
            EXPECT_EQ(r.message, "");
        } else {
            EXPECT_TRUE(r.choices.empty());
            EXPECT_FALSE(r.message.empty());
            if (!k.choices.empty()) {
                EXPECT_EQ(r.message.substr(0, r.message.find(':')), heroChoiceEntry(*f.doc, k.choices.front()));
            }
        }
    }
    EXPECT_EQ(heroChoiceEntry(*f.doc, 21), "Lady Rowena (21)");
    LocateResult chosen = locateCharacter(*f.doc, 18);
    EXPECT_TRUE(chosen.centre);
    EXPECT_EQ(chosen.character, 18);

    // The last valid number depends on the format version's capacity.
    ASSERT_EQ(f.doc->maxCharacters, 250);
    EXPECT_EQ(locateHero(*f.doc, "249").message, "Hero249 (249): whereabouts unknown");
}

TEST(LocateHero, ALocationOutsideTheMapTablesIsUnknown)
{
    LocateFixture f;
    f.doc->characters[18].x = 40;  // a damaged file
    LocateResult r = locateHero(*f.doc, "18");
    EXPECT_FALSE(r.centre);
    EXPECT_EQ(r.message, "Corwin (18): whereabouts unknown");
}

TEST(LocateProvince, ANumberCentresSilentlyOnlyInsideTheRegion)
{
    LocateFixture f;
    LocateResult r = locateProvince(*f.doc, "1403");
    EXPECT_TRUE(r.centre);
    EXPECT_EQ(r.x, 13);
    EXPECT_EQ(r.y, 2);
    EXPECT_EQ(r.character, 254);
    EXPECT_EQ(r.message, "");

    // Unknown provinces inside the region are found by number too.
    r = locateProvince(*f.doc, "0101");
    EXPECT_TRUE(r.centre);
    EXPECT_EQ(r.x, 0);
    EXPECT_EQ(r.y, 0);

    for (const char* outside : {"1599", "1413", "0100", "3000", "-305", "", "?1403", "?Prov"}) {
        SCOPED_TRACE(outside);
        r = locateProvince(*f.doc, outside);
        EXPECT_FALSE(r.centre);
        EXPECT_EQ(r.message, "");
    }
}

TEST(LocateProvince, ANamePrefixListsTheMatchesColumnByColumn)
{
    LocateFixture f;
    LocateResult r = locateProvince(*f.doc, "sto");
    EXPECT_EQ(r.message,
              "The following provinces match the requested name:\r\n\r\n"
              "0302 Storrow\r\n"
              "0306 Stormhold\r\n"
              "1403 Stonebridge\r\n");
    EXPECT_TRUE(r.centre);
    EXPECT_EQ(r.x, 2);
    EXPECT_EQ(r.y, 1);

    r = locateProvince(*f.doc, "Marsh End and beyond");
    EXPECT_EQ(r.message, "The following provinces match the requested name:\r\n\r\nNo known provinces\r\n");
    EXPECT_FALSE(r.centre);

    // A province outside the region is not searched.
    f.doc->xLast = 12;
    r = locateProvince(*f.doc, "Stone");
    EXPECT_EQ(r.message, "The following provinces match the requested name:\r\n\r\nNo known provinces\r\n");
}

}  // namespace
}  // namespace marl
