// The simulator dialogs' lists, the Army Information coupling and the check of integer fields.
#include <gtest/gtest.h>

#include <climits>

#include "core/analysis/BattleDialogLists.h"
#include "core/model/Vocabulary.h"
#include "core/support/IntegerField.h"

namespace marl {
namespace {

TEST(BattleDialogLists, VariantEntriesAndListPositionsMatchTheGameNumbers)
{
    EXPECT_FALSE(emberCrownVariant(0));
    EXPECT_FALSE(emberCrownVariant(11));
    EXPECT_TRUE(emberCrownVariant(10));

    // The flag chooses between the short lists, which end at Were and Weres, and the Ember Crown
    // ones with three more entries each: 14 races instead of 11 and 22 types instead of 19.
    EXPECT_EQ(battleTerrainList(false).size(), 6u);
    EXPECT_EQ(battleTerrainList(true).back(), "Lava");
    EXPECT_EQ(armyRaceList(false).size(), 11u);
    EXPECT_EQ(armyRaceList(false).back(), "Were");
    EXPECT_EQ(armyTypeList(false).size(), 19u);
    EXPECT_EQ(armyTypeList(false).back(), "Weres");
    EXPECT_EQ(armyQualityList().size(), 8u);
    EXPECT_EQ(battleAlignmentList().size(), 7u);

    // Every type entry is the game's name of the type its position stands for (15 "None" is
    // skipped), and every race entry up to Were is the game's race name.
    std::vector<std::string_view> types = armyTypeList(true);
    ASSERT_EQ(types.size(), 22u);
    // Up to position 14 the position is the type itself. From there on it is one less because 15
    // has no entry: position 15 stands for type 16 and position 21 for type 22.
    for (int p = 0; p < 22; ++p)
        EXPECT_EQ(types[static_cast<size_t>(p)], armyTypeShort(typeAtListPosition(p))) << p;
    std::vector<std::string_view> races = armyRaceList(true);
    ASSERT_EQ(races.size(), 14u);
    // Stops before the last three entries, as the list may word them differently from the game:
    // position 11 reads Saurian where the race is called Dinosaur.
    for (int p = 0; p < 11; ++p)
        EXPECT_EQ(races[static_cast<size_t>(p)], raceName(raceAtListPosition(p))) << p;
    EXPECT_EQ(raceAtListPosition(11), 12);  // Saurian: the Dinosaur race
    EXPECT_EQ(raceAtListPosition(13), RACE_ROHAN);
}

TEST(BattleDialogLists, ArmyInformationCoupling)
{
    const bool ember = true;
    ArmyListState s = armyListState(BattleArmy{}, ember);  // Human Legion Average
    EXPECT_EQ(s.racePosition, 0);
    EXPECT_EQ(s.typePosition, 4);
    EXPECT_EQ(s.qualityPosition, 2);
    EXPECT_TRUE(s.typeListEnabled);

    struct Case {
        const char* what;
        bool chooseRace;  // else a type
        int position;
        int startType;
        int race, type;
        bool enabled, focus;
    };
    // All numbers are list positions, not game numbers. A race with a type of its own forces that
    // type and locks the type list. Any other race keeps the chosen type, unless that type belongs
    // to another race: Ents under Elf fall back to Garrison, position 0. Choosing a bound type
    // works the other way round, setting the race and moving the focus on to the quality list.
    const Case cases[] = {
        {"Dragon race selects Dragons", true, 4, 4, 4, 11, false, false},
        {"Whale race selects League", true, 6, 4, 6, 13, false, false},
        {"Merman race (position 7) selects Mermen", true, 7, 4, 7, 15, false, false},
        {"Vampish race selects Vampires", true, 12, 4, 12, 20, false, false},
        {"Elf keeps Legion", true, 1, 4, 1, 4, true, false},
        {"Elf resets Ents to Garrison", true, 1, 16, 1, 0, true, false},
        {"Rohan keeps Lt Cav", true, 13, 5, 13, 5, true, false},
        {"Eagles type selects Eagle race", false, 12, 4, 5, 12, false, true},
        {"Dinosaurs type selects Saurian", false, 19, 4, 11, 19, false, true},
        {"Bowmen keeps the race", false, 1, 4, 0, 1, true, false},
    };
    for (const Case& c : cases) {
        // Each case starts from a fresh copy of the Human state, so no row depends on the one
        // before it.
        ArmyListState start = s;
        start.typePosition = c.startType;
        ArmyListState r = c.chooseRace ? chooseArmyRace(start, c.position, ember) : chooseArmyType(start, c.position, ember);
        EXPECT_EQ(r.racePosition, c.race) << c.what;
        EXPECT_EQ(r.typePosition, c.type) << c.what;
        EXPECT_EQ(r.typeListEnabled, c.enabled) << c.what;
        EXPECT_EQ(r.focusQuality, c.focus) << c.what;
    }

    // A race-bound army opens with the type list disabled.
    BattleArmy troll{.race = 10, .type = TYPE_TROLLS};
    EXPECT_FALSE(armyListState(troll, ember).typeListEnabled);
}

TEST(BattleDialogLists, ValuesTheListsCannotShowSurviveTheDialog)
{
    // A Rohan army of Marauders from an Ember Crown game state, edited where the lists end at
    // Were / Weres, and a Super-Elite++ army: nothing selected, nothing lost.
    BattleArmy a{.race = RACE_ROHAN, .type = TYPE_MARAUDERS, .quality = 8, .fanaticalPercent = 0};
    // With the short lists neither Rohan nor Marauders has an entry, and quality 8 lies past the
    // eight entries 0 to 7. Position -1 means that nothing is selected.
    ArmyListState s = armyListState(a, false);
    EXPECT_EQ(s.racePosition, -1);
    EXPECT_EQ(s.typePosition, -1);
    EXPECT_EQ(s.qualityPosition, -1);
    // A position of -1 leaves the army's own value in place. The fanatical percentage isn't a list
    // and is taken from the last argument.
    BattleArmy back = armyFromLists(a, s, 30);
    EXPECT_EQ(back.race, RACE_ROHAN);
    EXPECT_EQ(back.type, TYPE_MARAUDERS);
    EXPECT_EQ(back.quality, 8);
    EXPECT_EQ(back.fanaticalPercent, 30);

    // Now that something is selected it replaces the old values. Positions are translated on the
    // way: race 7 becomes 8 and type 15 becomes Mermen, while quality is used as it is.
    s.racePosition = 7;
    s.typePosition = 15;
    s.qualityPosition = 5;
    back = armyFromLists(a, s, 0);
    EXPECT_EQ(back.race, 8);
    EXPECT_EQ(back.type, TYPE_MERMEN);
    EXPECT_EQ(back.quality, 5);
}

TEST(IntegerField, ParsesAndChecksTheRange)
{
    struct Case {
        const char* text;
        bool ok;
        int value;
        const char* message;
    };
    const Case cases[] = {
        {"0", true, 0, ""},
        {" 100 ", true, 100, ""},
        {"+7", true, 7, ""},
        {"101", false, 101, "Please enter an integer between 0 and 100."},
        {"-1", false, -1, "Please enter an integer between 0 and 100."},
        {"", false, 0, "Please enter an integer."},
        {"-", false, 0, "Please enter an integer."},
        {"1 2", false, 0, "Please enter an integer."},
        {"12a", false, 0, "Please enter an integer."},
        {"99999999999", false, 0, "Please enter an integer."},
    };
    for (const Case& c : cases) {
        IntegerFieldCheck r = checkIntegerField(c.text, 0, 100);
        EXPECT_EQ(r.ok, c.ok) << c.text;
        // The value means something only if the text was a number. 101 is out of range but still
        // handed back as 101; for "12a" the 0 in the table is a filler and isn't compared.
        if (c.ok || r.message != "Please enter an integer.") {
            EXPECT_EQ(r.value, c.value) << c.text;
        }
        EXPECT_EQ(r.message, c.message) << c.text;
    }
    // The smallest int still parses. 2147483648 is one more than the largest and gives no value
    // instead of wrapping round.
    EXPECT_EQ(parseIntegerField("-2147483648"), INT_MIN);
    EXPECT_EQ(parseIntegerField("2147483648"), std::nullopt);
}

}  // namespace
}  // namespace marl
