// Filling a battle setup from the game state, and the texts and actions of the Attack Simulator.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/analysis/BattleFromGame.h"
#include "core/model/GameDocument.h"
#include "core/support/UserInterface.h"

namespace marl {
namespace {

// Holds a small game without files: the tests fill in just the provinces, characters and armies
// they need and then call the simulator's functions on the document.
class BattleFromGame : public ::testing::Test {
protected:
    void SetUp() override
    {
        doc = std::make_unique<GameDocument>(ui);
        doc->gameNumber = 12;
        doc->kingdomCount = 12;
        doc->formatVersion = 5;
        doc->setCapacityLimits();
        // The map has 30 columns and 15 rows counted from 0. The province numbers a player enters
        // count from 1, as column * 100 + row.
        doc->xFirst = 0;
        doc->xLast = 29;
        doc->yFirst = 0;
        doc->yLast = 14;
        doc->dueYear = 1995;
    }

    Province& province(int x, int y) { return doc->province(x, y); }

    Character& character(int c, const char* name)
    {
        Character& ch = doc->character(c);
        ch.name = name;
        return ch;
    }

    // Fills in the army's record and also adds its number to visibleArmies, in the order of the
    // calls. The leader is stored in a byte, so only 0 to 255 can be given.
    void addVisibleArmy(int number, int leader, int race, int type, int experience)
    {
        Army& a = doc->army(number);
        a.leader = static_cast<uint8_t>(leader);
        a.race = race;
        a.type = type;
        a.experience = experience;
        doc->visibleArmies.push_back(static_cast<int16_t>(number));
    }

    // Declared before doc, which is built on it. Members are destroyed in reverse order, so the
    // interface outlives the document.
    RecordingUserInterface ui;
    std::unique_ptr<GameDocument> doc;
    BattleSetup setup;
};

TEST_F(BattleFromGame, UnownedProvinceBringsItsChieftainAndGarrison)
{
    // Column 4 and row 11 from 0 are column 5 and row 12 for the player, hence the 512 entered
    // below.
    Province& p = province(4, 11);  // 0512
    p.name = "Arden";
    p.terrain = 3;
    p.owner = 254;
    p.tax = 5;
    p.race = 9;  // Ents: a foreign commander needs druidism 3
    // 15 stands for no second type, so both armies of the garrison are of type 3, the Phalanx.
    p.armyTypes = {3, 15};
    // An army that is already there shows that the garrison replaces the old list: the count below
    // is 2, not 3.
    setup.defender.addArmy(BattleArmy{});

    ProvinceEntry e = enterProvince(setup, *doc, 512);
    EXPECT_TRUE(e.valid);
    EXPECT_EQ(e.provinceName, "Arden");
    EXPECT_EQ(setup.column, 4);
    EXPECT_EQ(setup.row, 11);
    EXPECT_EQ(setup.terrain, BATTLE_FOREST);
    EXPECT_EQ(setup.minWidth, 3);
    EXPECT_EQ(setup.maxWidth, 6);
    EXPECT_TRUE(e.defenderChanged);
    EXPECT_EQ(e.defenderName, "Provincial Chieftain");
    EXPECT_EQ(setup.defender.leaderText, "254");
    ASSERT_EQ(setup.defender.armyCount, 2);
    for (int i = 0; i < 2; ++i) {
        const BattleArmy& a = setup.defender.armies[static_cast<size_t>(i)];
        EXPECT_EQ(a.race, 9);
        EXPECT_EQ(a.type, TYPE_PHALANX);
        EXPECT_EQ(a.quality, QUALITY_AVERAGE);
        EXPECT_EQ(a.fanaticalPercent, 0);
    }
    EXPECT_EQ(setup.defender.druidismSkill, 3);
    EXPECT_EQ(setup.defender.tacticsSkill, 0);
    EXPECT_EQ(setup.defender.alignment, ALIGN_NEUTRAL);
    EXPECT_EQ(setup.defender.explorationPercent, 100);
}

TEST_F(BattleFromGame, GarrisonSizeByTaxAndAlternatingTypes)
{
    struct Case {
        int tax;
        std::array<int32_t, 2> types;
        std::vector<int> expected;
    };
    // The tax sets the size: 2 gives one army, 3 gives two, and 7 and 9 give three. The armies
    // take the two types in turn, so {4, 1} makes 4, 1, 4. If the second is 15 the first is
    // repeated; if the first is 15 there is no garrison at all.
    const Case cases[] = {
        {2, {4, 1}, {4}},
        {3, {4, 1}, {4, 1}},
        {7, {4, 1}, {4, 1, 4}},
        {-3, {4, 1}, {4, 1, 4}},  // an exact tax learned from an ally: 253 as a byte
        {9, {4, 15}, {4, 4, 4}},
        {9, {15, 4}, {}},
    };
    for (const Case& c : cases) {
        Province& p = province(2, 2);
        p.owner = 40;  // a chieftain character
        p.tax = static_cast<int8_t>(c.tax);
        p.armyTypes = c.types;
        character(40, "Grimbold");
        BattleSetup s;
        // 303 is the province at column 2, row 2, counted from 0.
        ProvinceEntry e = enterProvince(s, *doc, 303);
        EXPECT_EQ(e.defenderName, "Grimbold");
        EXPECT_EQ(s.defender.leaderText, "40");
        ASSERT_EQ(s.defender.armyCount, static_cast<int>(c.expected.size())) << "tax " << c.tax;
        for (size_t i = 0; i < c.expected.size(); ++i)
            EXPECT_EQ(s.defender.armies[i].type, c.expected[i]) << "tax " << c.tax << " army " << i;
    }
}

TEST_F(BattleFromGame, ProvinceTerrainIslandsAndInvalidNumbers)
{
    struct Case {
        int terrain, island;
        int expectedTerrain;
        bool expectedIsland;
        int minWidth, maxWidth;
    };
    // Terrain 5 is sea, and there the island terrain decides: with 6 it stays open sea, with 3 or
    // 7 it is an island that takes both its terrain and its front width from that value.
    const Case cases[] = {
        {6, 6, BATTLE_PLAINS, false, 5, 10},
        {7, 6, BATTLE_SWAMP, false, 2, 4},
        {8, 6, BATTLE_LAVA, false, 5, 10},
        {4, 6, BATTLE_MOUNTAIN, false, 1, 3},
        {5, 6, BATTLE_SEA, false, 5, 10},
        {5, 3, BATTLE_FOREST, true, 3, 6},
        {5, 7, BATTLE_SWAMP, true, 2, 4},  // a swamp island fights as Swamp
    };
    for (const Case& c : cases) {
        Province& p = province(0, 0);
        p.terrain = c.terrain;
        p.islandTerrain = c.island;
        p.owner = 3;  // a kingdom's: the defender stays as it is
        BattleSetup s;
        // Starts with the opposite of what is expected, so the entry has to write the flag in both
        // directions and can't pass by leaving it alone.
        s.island = !c.expectedIsland;
        enterProvince(s, *doc, 101);
        EXPECT_EQ(s.terrain, c.expectedTerrain) << c.terrain << "/" << c.island;
        EXPECT_EQ(s.island, c.expectedIsland) << c.terrain << "/" << c.island;
        EXPECT_EQ(s.minWidth, c.minWidth);
        EXPECT_EQ(s.maxWidth, c.maxWidth);
        EXPECT_EQ(s.defender.leaderText, "");
    }

    province(0, 0).name = "Arden";
    BattleSetup loaded;
    loaded.provinceNumber = 101;
    // The name is looked up from the stored number alone, as for a setup that was loaded and never
    // went through enterProvince.
    EXPECT_EQ(provinceNameText(loaded, *doc), "Arden");

    // Narrows the map to ten columns, so valid numbers run from 0101 to 1015. 1100 fails with
    // column 11 and row 0, 3116 with column 31 and row 16.
    doc->xLast = 9;
    for (int n : {0, 1100, 3116, 1500, -101}) {
        loaded.provinceNumber = n;
        EXPECT_EQ(provinceNameText(loaded, *doc), "Invalid Province") << n;
        BattleSetup s;
        s.column = 3;
        s.row = 3;
        s.terrain = BATTLE_DESERT;
        ProvinceEntry e = enterProvince(s, *doc, n);
        EXPECT_FALSE(e.valid) << n;
        EXPECT_EQ(e.provinceName, "Invalid Province");
        // An invalid number clears the position but leaves the terrain, so what was chosen by hand
        // before isn't lost.
        EXPECT_EQ(s.column, 0);
        EXPECT_EQ(s.row, 0);
        EXPECT_EQ(s.terrain, BATTLE_DESERT);
    }
}

TEST_F(BattleFromGame, CommanderEntryReadsTheCharacter)
{
    Character& ch = character(17, "Merovech");
    ch.race = 8;
    ch.alignment = 7;
    ch.skills[0] = 3;  // Tactics
    ch.skills[2] = 6;  // Navigation
    ch.skills[10] = 2;  // Druidism
    // The commander is found through this text, as typed in the dialog. Race, alignment and skills
    // are then copied from the character into the side.
    setup.attacker.leaderText = "17";

    setup.terrain = BATTLE_PLAINS;
    EXPECT_EQ(enterCommander(setup, BattleSideId::Attacker, *doc), "Merovech");
    EXPECT_EQ(setup.attacker.alignment, ALIGN_UNDEAD);
    EXPECT_EQ(setup.attacker.leaderRace, 8);
    EXPECT_EQ(setup.attacker.tacticsSkill, 3);
    EXPECT_EQ(setup.attacker.druidismSkill, 2);

    setup.island = true;  // an island on land terrain also means Navigation
    enterCommander(setup, BattleSideId::Attacker, *doc);
    // One field serves both skills: it holds Tactics 3 on land and Navigation 6 on an island or at
    // sea. The commander has to be entered again after the terrain changes, as is done here each
    // time.
    EXPECT_EQ(setup.attacker.tacticsSkill, 6);
    setup.island = false;
    setup.terrain = BATTLE_SEA;
    enterCommander(setup, BattleSideId::Attacker, *doc);
    EXPECT_EQ(setup.attacker.tacticsSkill, 6);

    // Alignments without a place in the simulator (6, 8, 9 and -1 here) become 4, while 0 and 5
    // are taken over unchanged.
    for (auto [alignment, expected] : {std::pair{0, 0}, {5, 5}, {6, 4}, {8, 4}, {9, 4}, {-1, 4}}) {
        ch.alignment = alignment;
        enterCommander(setup, BattleSideId::Attacker, *doc);
        EXPECT_EQ(setup.attacker.alignment, expected) << alignment;
    }

    // Numbers outside the characters, an empty field and plain words all end the same way. Only
    // the race goes back to Human; alignment and skill keep what was set before.
    for (const char* text : {"300", "-1", "", "abc", "252"}) {
        BattleSetup s;
        s.defender.leaderText = text;
        s.defender.leaderRace = 3;
        s.defender.alignment = 2;
        s.defender.tacticsSkill = 4;
        EXPECT_EQ(enterCommander(s, BattleSideId::Defender, *doc), "Unknown Leader") << text;
        EXPECT_EQ(s.defender.leaderRace, RACE_HUMAN);
        EXPECT_EQ(s.defender.alignment, 2);
        EXPECT_EQ(s.defender.tacticsSkill, 4);
    }
}

TEST_F(BattleFromGame, ArmiesOfTheCommanderStopAtThirtyTwo)
{
    addVisibleArmy(5, 17, 1, 1, 3);
    addVisibleArmy(6, 18, 0, 4, 2);
    addVisibleArmy(9, 17, 2, 2, 5);
    addVisibleArmy(10, 17, 2, 99, 5);  // a type no army has
    setup.attacker.leaderText = "17";
    // This army is dropped by the fill, which starts the side's list anew: two armies remain
    // afterwards, not three.
    setup.attacker.addArmy(BattleArmy{});
    ArmyFill fill = fillArmiesFromGame(setup, BattleSideId::Attacker, *doc);
    // Character 17 leads armies 5, 9 and 10. The last has a type the simulator can't use, so it is
    // counted apart and not added.
    EXPECT_EQ(fill.added, 2);
    EXPECT_EQ(fill.unusable, 1);
    ASSERT_EQ(setup.attacker.armyCount, 2);
    EXPECT_EQ(setup.attacker.armies[0].type, 1);
    EXPECT_EQ(setup.attacker.armies[0].quality, 3);
    EXPECT_EQ(setup.attacker.armies[1].race, 2);

    // Together with army 6 from above, character 18 now leads 41 armies: 32 fill the side and 9
    // are dropped.
    for (int i = 0; i < 40; ++i)
        addVisibleArmy(100 + i, 18, 0, i % 15, 1);
    setup.defender.leaderText = "18";
    fill = fillArmiesFromGame(setup, BattleSideId::Defender, *doc);
    EXPECT_EQ(setup.defender.armyCount, 32);
    EXPECT_EQ(fill.added, 32);
    EXPECT_EQ(fill.dropped, 9);
    EXPECT_EQ(armyFillMessage(fill, BattleSideId::Defender),
              "The defender's commander leads more armies than a side can hold: only the first 32 were added, 9 "
              "were left out.");

    // The chieftain's "254" is nobody's character number: its garrison stays.
    BattleSetup s;
    s.defender.leaderText = "254";
    s.defender.addArmy(BattleArmy{});
    addVisibleArmy(300, 254, 0, 0, 2);
    fillArmiesFromGame(s, BattleSideId::Defender, *doc);
    // Army 300 names 254 as its leader and still isn't fetched. The one army is that added by
    // hand, so here the list isn't cleared either.
    EXPECT_EQ(s.defender.armyCount, 1);
}

TEST_F(BattleFromGame, ParametersText)
{
    Province& p = province(4, 11);
    p.name = "Arden";
    character(17, "Merovech");
    setup.column = 4;
    setup.row = 11;
    setup.terrain = BATTLE_MOUNTAIN;
    setup.minWidth = 1;
    setup.maxWidth = 3;
    setup.duelChance = 20;
    setup.attackerDuelVictory = 70;
    // Only the defending side is at home, and only the attacking side gets a fanatical unit and
    // oratory. The text mentions each of these just for the side that has it.
    setup.defender.homeProvince = true;
    setup.attacker.leaderText = "17";
    setup.attacker.leaderRace = 2;
    setup.attacker.alignment = ALIGN_UNDEAD;
    setup.attacker.tacticsSkill = 5;
    setup.attacker.druidismSkill = 1;
    setup.attacker.explorationPercent = 40;
    setup.attacker.fanaticalFrontUnit = true;
    setup.attacker.oratoryChance = 30;
    setup.defender.leaderText = "254";
    setup.defender.alignment = ALIGN_NEUTRAL;
    setup.defender.explorationPercent = 100;
    setup.defender.phantasmalChance = 50;
    setup.defender.phantasmalLevel = 3;

    // The order of the lines is fixed: place, front, exploration and duel first, then each side
    // with its leader and extras. The chieftain's name comes from the number 254 and needs no
    // character in the document.
    EXPECT_EQ(battleParametersText(setup, *doc),
              "The battle will occur in Arden (0512) in game 12.\r\n"
              "Arden is a Mountain province.  The front width will be 1 to 3.\r\n"
              "Arden is the defender's home province.\r\n"
              "The attackers have 40% provincial exploration.\r\n"
              "The defenders have 100% provincial exploration.\r\n"
              "There is a 20% chance of a duel.\r\n"
              "If there is a duel, the attacker will win 70% of the time.\r\n"
              "\r\nThe attackers are lead by Merovech (#17) an Undead Dwarf.\r\n"
              "Merovech has 5 TA/NA and 1 DR.\r\n"
              "The attackers will get one fanatical front unit.\r\n"
              "There is a 30% chance of oratory for the attackers.\r\n"
              "\r\nThe defenders are lead by Provincial Chieftain (#254) a Neutral Human.\r\n"
              "Provincial Chieftain has 0 TA/NA and 0 DR.\r\n"
              "There is a 50% chance of a level 3 phantasmal armies spell for the defenders.\r\n");

    showBattleParameters(setup, *doc, ui);
    ASSERT_EQ(ui.windows.size(), 1u);
    EXPECT_EQ(ui.windows[0].title, "Simulation Parameters");
    // The note about the clipboard belongs to the window only; the copied text ends with the
    // parameters.
    EXPECT_TRUE(ui.windows[0].text.ends_with("defenders.\r\n\r\nSimulation parameters copied to clipboard."));
    ASSERT_EQ(ui.clipboard.size(), 1u);
    EXPECT_EQ(ui.clipboard[0], battleParametersText(setup, *doc));
}

TEST_F(BattleFromGame, SimulateButton)
{
    // Nothing to fight: a beep only.
    runAttackSimulator(setup, *doc, 1, ui);
    EXPECT_EQ(ui.beeps, 1);
    EXPECT_TRUE(ui.windows.empty());

    setup.terrain = BATTLE_PLAINS;
    setup.attacker.addArmy(BattleArmy{});
    setup.defender.addArmy(BattleArmy{});
    // A minimum above the maximum is refused with a message before any run, so the wait cursor is
    // never shown.
    setup.minWidth = 8;
    setup.maxWidth = 6;
    BattleOutcome refused = runAttackSimulator(setup, *doc, 1, ui);
    EXPECT_FALSE(refused.ran);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "The minimum front width (8) is greater than the maximum front width (6).  "
                                   "Correct the width of front in the Simulation Options.");
    EXPECT_EQ(ui.waitCount, 0);

    setup.minWidth = 5;
    BattleOutcome out = runAttackSimulator(setup, *doc, 1, ui);
    EXPECT_TRUE(out.ran);
    EXPECT_EQ(ui.waitCount, 1);
    // The depth is back at 0, so the wait that was begun once has also been ended.
    EXPECT_EQ(ui.waitDepth, 0);
    ASSERT_EQ(ui.windows.size(), 1u);
    EXPECT_EQ(ui.windows[0].title, "Simulation Complete");
    EXPECT_EQ(ui.windows[0].text, out.report + "\r\n\r\nBattle results copied to clipboard.");
    ASSERT_EQ(ui.clipboard.size(), 1u);
    EXPECT_EQ(ui.clipboard[0], out.report);

    // If copying fails, the report is still shown, but without the sentence that claims it was
    // copied.
    ui.clipboardFails = true;
    runAttackSimulator(setup, *doc, 1, ui);
    EXPECT_EQ(ui.windows.back().text, out.report);
}

TEST(BattleSetupEditing, ExchangeTwiceRestoresAndOptionsRoundTrip)
{
    BattleSetup s;
    s.attackerDuelVictory = 30;
    s.attacker.leaderText = "3";
    s.attacker.tacticsSkill = 4;
    s.attacker.addArmy(BattleArmy{});
    s.defender.alignment = 6;
    s.defender.homeProvince = true;
    BattleSetup before = s;
    exchangeSides(s);
    // The chance is stored from the attacker's point of view. When the sides change places it
    // becomes 100 - 30 = 70, and the second exchange turns it back to 30.
    EXPECT_EQ(s.attackerDuelVictory, 70);
    EXPECT_EQ(s.defender.leaderText, "3");
    EXPECT_EQ(s.attacker.armyCount, 0);
    EXPECT_TRUE(s.attacker.homeProvince);
    exchangeSides(s);
    EXPECT_EQ(s, before);

    // The options show the chance as seen by the side that is asked. The defender sees 100 - 30 =
    // 70, and the 45 entered for him is stored as 55 for the attacker.
    SimulationOptions o = simulationOptionsFor(s, BattleSideId::Defender);
    EXPECT_EQ(o.victoryChance, 70);
    o.victoryChance = 45;
    o.homeProvince = false;
    applySimulationOptions(s, BattleSideId::Defender, o);
    EXPECT_EQ(s.attackerDuelVictory, 55);
    o = simulationOptionsFor(s, BattleSideId::Attacker);
    o.homeProvince = true;
    // Set again because the options applied above cleared it. The province can be home to one side
    // only, so claiming it for the attacker must take it from the defender.
    s.defender.homeProvince = true;
    applySimulationOptions(s, BattleSideId::Attacker, o);
    EXPECT_TRUE(s.attacker.homeProvince);
    EXPECT_FALSE(s.defender.homeProvince);

    // Duplicate refuses on a full side.
    for (int i = 0; i < 31; ++i)
        EXPECT_TRUE(s.attacker.duplicateArmy(0));
    // The one army from the start and 31 copies make 32. A full side answers false to both ways of
    // adding and keeps its count.
    EXPECT_FALSE(s.attacker.duplicateArmy(0));
    EXPECT_FALSE(s.attacker.addArmy(BattleArmy{}));
    EXPECT_EQ(s.attacker.armyCount, 32);
}

TEST(BattleSetupEditing, ArmyDescriptionsAndListPositions)
{
    BattleArmy a;
    a.race = 1;
    a.type = 1;
    a.quality = 4;
    a.fanaticalPercent = 25;
    EXPECT_EQ(armyDescription(a), "Crack Elf Bowmen (25% fanatical)");
    a.race = 14;
    a.type = 6;
    // Quality 8 has no entry in the quality list but still has a name. With 0 % fanatical the
    // bracket at the end is left out.
    a.quality = 8;
    a.fanaticalPercent = 0;
    EXPECT_EQ(armyDescription(a), "Super-Elite++ Roh Hvy Cav");
    a.race = 4;
    a.type = 11;
    a.quality = 0;
    EXPECT_EQ(armyDescription(a), "Depleted Dragons");

    // Race 7 has no entry, so positions and races agree up to 6 and are one apart after that:
    // position 7 is race 8, and asking for race 7 gives -1.
    EXPECT_EQ(raceAtListPosition(6), 6);
    EXPECT_EQ(raceAtListPosition(7), 8);
    EXPECT_EQ(listPositionOfRace(7), -1);
    EXPECT_EQ(typeAtListPosition(15), 16);
    EXPECT_EQ(listPositionOfType(22), 21);
    EXPECT_EQ(boundTypeOfRace(6), TYPE_LEAGUE);
    EXPECT_EQ(boundTypeOfRace(12), TYPE_DINOSAURS);
    // -1 also means that there is no binding: Rohan may lead several types, and a Fleet belongs to
    // no single race.
    EXPECT_EQ(boundTypeOfRace(RACE_ROHAN), -1);
    EXPECT_EQ(boundRaceOfType(TYPE_VAMPIRES), 13);
    EXPECT_EQ(boundRaceOfType(TYPE_FLEET), -1);
}

}  // namespace
}  // namespace marl
