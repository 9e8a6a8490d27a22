// The battle simulation: preparation, deployment, the strength of an army, the draws in order,
// the result and the report.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/analysis/BattleRandom.h"
#include "core/analysis/BattleSimulation.h"

namespace marl {
namespace {

// Only race and type must be given. An omitted quality is average, which counts as level 2: a
// Legion of base 3 then gets sort key 6. Fields not set here keep the defaults of BattleArmy.
BattleArmy army(int race, int type, int quality = QUALITY_AVERAGE, int fanatical = 0)
{
    BattleArmy a;
    a.race = race;
    a.type = type;
    a.quality = quality;
    a.fanaticalPercent = fanatical;
    return a;
}

// A setup without anything random in the strengths: no morale, oratory, spells or duels, and a
// commander of no race so that no druidism penalty applies.
BattleSetup quietSetup(int terrain, int width)
{
    // Minimum and maximum width are equal, so the drawn width is always the requested one. The
    // front can still be narrower, because it also shrinks to the number of armies on the smaller
    // side. The armies are left for the caller to add.
    BattleSetup s;
    s.terrain = terrain;
    s.minWidth = width;
    s.maxWidth = width;
    s.attacker.leaderRace = RACE_NONE;
    s.defender.leaderRace = RACE_NONE;
    return s;
}

TEST(BattleRandom, IsTheFifteenBitLinearCongruentialGenerator)
{
    // The first outputs from seed 1, known from the generator's long use.
    BattleRandom r(1);
    const int expected[] = {41, 18467, 6334, 26500, 19169, 15724, 11478, 29358, 26962, 24464};
    for (int e : expected)
        EXPECT_EQ(r.next(), e);
    BattleRandom b(1);
    // The first output, 41, gives 41 % 6 = 5 and so 10, the upper bound itself. This shows that
    // the range includes both ends and is reduced by modulo; a generator that scaled the output
    // would use up the same value but return another number.
    EXPECT_EQ(b.between(5, 10), 5 + 41 % 6);
}

// One army in one place, with the base strength it should have after preparation. The island flag
// can override the terrain, variant goes into BattleRules, and defending selects the side the army
// is put on.
struct BaseCase {
    const char* what;
    int terrain;
    bool island;
    int variant;
    bool defending;
    BattleArmy army;
    int expectedBase;
};

TEST(BattlePreparation, BaseStrengthWithBonuses)
{
    // Rows are best read in pairs that differ in one input. A Garrison has 1 attacking but 3
    // defending, and Lt Cav rises from 2 to 3 in variants 2 and 3. An island counts as Sea
    // whatever its terrain: Fleet gains its bonus, Bowmen fall back to 2, and Vampires drop to 0
    // as they do at Sea and in Lava. Being hampered takes nothing off the base, so the Phalanx
    // keeps 4.
    const BaseCase cases[] = {
        {"attacking Garrison", BATTLE_PLAINS, false, 0, false, army(RACE_NONE, TYPE_GARRISON), 1},
        {"defending Garrison", BATTLE_PLAINS, false, 0, true, army(RACE_NONE, TYPE_GARRISON), 3},
        {"Lt Cav standard", BATTLE_MOUNTAIN, false, 0, false, army(RACE_NONE, TYPE_LT_CAV), 2},
        {"Lt Cav Westmark", BATTLE_MOUNTAIN, false, 2, false, army(RACE_NONE, TYPE_LT_CAV), 3},
        {"Lt Cav Orb", BATTLE_MOUNTAIN, false, 3, false, army(RACE_NONE, TYPE_LT_CAV), 3},
        {"Elf Bowmen in Forest", BATTLE_FOREST, false, 0, false, army(RACE_ELF, TYPE_BOWMEN), 5},
        {"Human Legion", BATTLE_PLAINS, false, 0, false, army(RACE_HUMAN, TYPE_LEGION), 4},
        {"Orc Axemen in Mountain", BATTLE_MOUNTAIN, false, 0, false, army(RACE_ORC, TYPE_AXEMEN), 4},
        {"Dwarf Axemen in Mountain", BATTLE_MOUNTAIN, false, 0, false, army(RACE_DWARF, TYPE_AXEMEN), 5},
        {"Rohan Lt Cav in Plains", BATTLE_PLAINS, false, 0, false, army(RACE_ROHAN, TYPE_LT_CAV), 5},
        {"Rohan Hvy Cav in Desert", BATTLE_DESERT, false, 0, false, army(RACE_ROHAN, TYPE_HVY_CAV), 5},
        {"Mermen in Swamp", BATTLE_SWAMP, false, 0, false, army(8, TYPE_MERMEN), 3},
        {"Vampires at Sea", BATTLE_SEA, false, 0, false, army(13, TYPE_VAMPIRES), 0},
        {"Vampires in Lava", BATTLE_LAVA, false, 0, true, army(13, TYPE_VAMPIRES), 0},
        {"Vampires on an island count as at sea", BATTLE_PLAINS, true, 0, false, army(13, TYPE_VAMPIRES), 0},
        {"Fleet on an island gets its Sea bonus", BATTLE_PLAINS, true, 0, false, army(RACE_NONE, TYPE_FLEET), 4},
        {"Bowmen on a forest island lose the Forest bonus", BATTLE_FOREST, true, 0, false,
         army(RACE_NONE, TYPE_BOWMEN), 2},
        {"Phalanx (hampered at sea) on a plains island", BATTLE_PLAINS, true, 0, false,
         army(RACE_NONE, TYPE_PHALANX), 4},
    };
    for (const BaseCase& c : cases) {
        BattleSetup s = quietSetup(c.terrain, 5);
        s.island = c.island;
        // Both sides first get a Legion, and then the side under test is emptied and refilled. The
        // opponent is therefore never empty, and the army under test is alone at index 0, where
        // sorting cannot move it.
        s.attacker.addArmy(army(RACE_NONE, TYPE_LEGION));
        s.defender.addArmy(army(RACE_NONE, TYPE_LEGION));
        // This must be a reference into s: prepareBattle writes baseStrength into the setup, and a
        // copy taken here would never see it.
        BattleSide& side = c.defending ? s.defender : s.attacker;
        side.clearArmies();
        side.addArmy(c.army);
        BattleRules rules;
        rules.variant = c.variant;
        prepareBattle(s, rules);
        EXPECT_EQ(side.armies[0].baseStrength, c.expectedBase) << c.what;
    }
}

// Everything that can move an army's level away from its quality. The camels flag adds a second
// army to the attacker, since camels help the other armies of their side as well.
struct LevelCase {
    const char* what;
    int terrain;
    int leaderRace;
    int druidism;
    bool home;
    bool camels;
    BattleArmy army;
    int expectedLevel;
};

TEST(BattlePreparation, LevelFromQualityTerrainHomeAndCommander)
{
    // The commander rows show a penalty that depends on both races and is reduced by druidism. A
    // human leading dragons starts at 4: with DR 1 the level is 2 - (4 - 1) = -1, with DR 4 it is
    // 2 - 0 = 2. An elf leading dwarves loses only 1. Levels may go below zero and are not clamped
    // during preparation.
    const LevelCase cases[] = {
        {"quality is the level", BATTLE_PLAINS, RACE_NONE, 0, false, false, army(RACE_HUMAN, TYPE_LEGION, 4), 4},
        {"desert without camels", BATTLE_DESERT, RACE_NONE, 0, false, false, army(RACE_HUMAN, TYPE_LEGION, 4), 3},
        {"desert with camels on the side", BATTLE_DESERT, RACE_NONE, 0, false, true, army(RACE_HUMAN, TYPE_LEGION, 4), 4},
        {"home province", BATTLE_PLAINS, RACE_NONE, 0, true, false, army(RACE_HUMAN, TYPE_LEGION, 4), 5},
        {"same race commander", BATTLE_PLAINS, RACE_HUMAN, 0, false, false, army(RACE_HUMAN, TYPE_LEGION, 2), 2},
        {"human leading dragons, DR 1", BATTLE_PLAINS, RACE_HUMAN, 1, false, false, army(4, TYPE_DRAGONS, 2), -1},
        {"human leading dragons, DR 4", BATTLE_PLAINS, RACE_HUMAN, 4, false, false, army(4, TYPE_DRAGONS, 2), 2},
        {"elvish leader, dwarf army, DR 0", BATTLE_PLAINS, RACE_ELF, 0, false, false, army(RACE_DWARF, TYPE_AXEMEN, 2), 1},
    };
    for (const LevelCase& c : cases) {
        BattleSetup s = quietSetup(c.terrain, 5);
        s.attacker.leaderRace = c.leaderRace;
        s.attacker.druidismSkill = c.druidism;
        s.attacker.homeProvince = c.home;
        s.attacker.addArmy(c.army);
        if (c.camels)
            s.attacker.addArmy(army(RACE_HUMAN, TYPE_CAMELS, 0));
        s.defender.addArmy(army(RACE_NONE, TYPE_LEGION));
        prepareBattle(s, BattleRules{});
        // The camels (quality 0) sort after the army under test.
        EXPECT_EQ(s.attacker.armies[0].level, c.expectedLevel) << c.what;
    }
}

// The armies are added in an order unlike the expected one, so the result cannot come from
// insertion order alone. The exception is the tie at key 6: Hvy Cav is added before Bowmen and has
// to stay ahead, so equal keys keep their order.
TEST(BattlePreparation, SortsByLevelTimesBaseHalvedWhenHampered)
{
    BattleSetup s = quietSetup(BATTLE_FOREST, 3);
    // Keys in Forest: Hvy Cav (hampered) 4*3/2 = 6, Bowmen (favoured) 3*2 = 6, Legion 3*3 = 9,
    // Garrison attacking 1*1 = 1, Elephants (hampered) 1*5/2 = 2.
    s.attacker.addArmy(army(RACE_NONE, TYPE_GARRISON, 1));
    s.attacker.addArmy(army(RACE_NONE, TYPE_HVY_CAV, 3));
    s.attacker.addArmy(army(RACE_NONE, TYPE_ELEPHANTS, 5));
    s.attacker.addArmy(army(RACE_NONE, TYPE_LEGION, 3));
    s.attacker.addArmy(army(RACE_NONE, TYPE_BOWMEN, 2));
    s.defender.addArmy(army(RACE_NONE, TYPE_LEGION));
    prepareBattle(s, BattleRules{});
    const int order[] = {TYPE_LEGION, TYPE_HVY_CAV, TYPE_BOWMEN, TYPE_ELEPHANTS, TYPE_GARRISON};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(s.attacker.armies[static_cast<size_t>(i)].type, order[i]) << "position " << i;
}

TEST(BattleSimulation, VampiresAtSeaNeverFight)
{
    BattleSetup s = quietSetup(BATTLE_SEA, 5);
    // Quality, fanaticism and oratory are all at their highest here, which makes the multiplier as
    // large as these can make it. The strength must still be 0, because the base it multiplies is
    // 0 at Sea.
    s.attacker.addArmy(army(13, TYPE_VAMPIRES, 5, 100));
    s.attacker.oratoryChance = 100;
    s.defender.addArmy(army(RACE_NONE, TYPE_FLEET));
    BattleOutcome out = simulateBattle(s, BattleRules{}, 7);
    ASSERT_TRUE(out.ran);
    // A pairing with strength 0 still counts as an engagement, once in each of the 1000 default
    // runs. The win threshold is then 0 out of 1000, no draw can fall below it, and the defender
    // wins every run.
    EXPECT_EQ(s.attacker.armies[0].engagementCount, 1000);
    EXPECT_EQ(s.attacker.armies[0].strengthTotal, 0.0f);
    EXPECT_EQ(out.defenderWins, 1000);
    EXPECT_NE(out.report.find("Elite Vampires (100% fanatical) Str=0.00; "), std::string::npos) << out.report;
}

TEST(BattleSimulation, NegativeLevelFightsOnlyWhenLifted)
{
    // A human commander with no druidism leading a dragon army of quality 0: level 0 - 4 = -4.
    auto fight = [](int oratory, int fanatical) {
        // Chances of 0 and 100 make the outcome certain: a draw from 0 to 99 is never below 0 and
        // always below 100. The seed therefore has no influence on the three results.
        BattleSetup s = quietSetup(BATTLE_PLAINS, 5);
        s.attacker.leaderRace = RACE_HUMAN;
        s.attacker.oratoryChance = oratory;
        s.attacker.addArmy(army(4, TYPE_DRAGONS, 3, fanatical));  // level 3 - 4 = -1
        s.defender.addArmy(army(RACE_NONE, TYPE_LEGION));
        simulateBattle(s, BattleRules{}, 99);
        // The stored level stays at -1 even when oratory or fanaticism lift the army, because they
        // act on the multiplier of a single fight and not on the level.
        EXPECT_EQ(s.attacker.armies[0].level, -1);
        return s.attacker.armies[0].strengthTotal / static_cast<float>(s.attacker.armies[0].engagementCount);
    };
    // Without a lift the multiplier is -1, and the strength is cut off at 0 instead of becoming
    // -6. A negative strength would corrupt the share a / (a + d) that decides a position.
    EXPECT_EQ(fight(0, 0), 0.0f);
    EXPECT_EQ(fight(100, 0), 0.0f);  // multiplier -1 + 1 = 0
    EXPECT_EQ(fight(100, 100), 6.0f);  // -1 + 1 + 1 = 1: base 6
}

TEST(BattleSimulation, ThirteenArmiesOnAFrontOfTwoLeaveTheLastOut)
{
    BattleSetup s = quietSetup(BATTLE_PLAINS, 5);
    // The weak army goes in at the sixth place, so finding it at index 12 afterwards proves that
    // sorting put it there. Its key is 0 x 3 = 0 against 6 or more for the others.
    for (int i = 0; i < 13; ++i)
        s.attacker.addArmy(army(RACE_NONE, TYPE_LEGION, i == 5 ? 0 : 3));  // the quality-0 one sorts last
    // Two defending armies limit the front to two although the width is 5. Twelve attackers find a
    // place on it and the thirteenth does not.
    s.defender.addArmy(army(RACE_NONE, TYPE_LEGION));
    s.defender.addArmy(army(RACE_NONE, TYPE_LEGION));
    BattleOutcome out = simulateBattle(s, BattleRules{}, 3);
    ASSERT_TRUE(out.ran);
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(s.attacker.armies[static_cast<size_t>(i)].engagementCount, 1000) << i;
    EXPECT_EQ(s.attacker.armies[12].quality, 0);
    EXPECT_EQ(s.attacker.armies[12].engagementCount, 0);
    // An army that never fought has a count of 0, so its average cannot be a plain division; it is
    // listed with 0.00. The searched text runs on into the defenders' heading, which also proves
    // that this army is the last attacker listed.
    EXPECT_NE(out.report.find("Depleted Legion Str=0.00; \r\n\r\nDefenders Summary:"), std::string::npos)
        << out.report;
}

TEST(BattleSimulation, DragonsInFrontSwapWithTheArmyBehindAndFightAtFullStrength)
{
    BattleSetup s = quietSetup(BATTLE_PLAINS, 1);
    s.attacker.addArmy(army(RACE_NONE, TYPE_LEGION));  // key 6
    s.attacker.addArmy(army(RACE_NONE, TYPE_DRAGONS));  // key 12: sorted first, deployed in front
    s.attacker.fanaticalFrontUnit = true;  // whoever ends up in front of position 0 is inspired
    s.defender.addArmy(army(RACE_NONE, TYPE_LEGION));
    simulateBattle(s, BattleRules{}, 11);
    // The swap changes only the places on the field. The armies list keeps its sorted order, so
    // index 0 is still the Dragons although they stand behind. The checks below rely on that
    // index, hence an assertion that stops the test.
    ASSERT_EQ(s.attacker.armies[0].type, TYPE_DRAGONS);
    // Dragons in the second rank: 6 x 2, neither halved nor inspired.
    EXPECT_EQ(s.attacker.armies[0].strengthTotal, 12.0f * 1000);
    // Legion in front, inspired by the fanatical front unit: 3 x (2 + 1).
    EXPECT_EQ(s.attacker.armies[1].strengthTotal, 9.0f * 1000);
}

TEST(BattleSimulation, SecondRankIsHalvedOnceAndLosesTheNemesisPenalty)
{
    BattleSetup s = quietSetup(BATTLE_PLAINS, 1);
    s.attacker.addArmy(army(RACE_NONE, TYPE_HVY_CAV, 4));  // key 16, front
    s.attacker.addArmy(army(RACE_NONE, TYPE_LT_CAV, 4));  // key 8, behind
    s.defender.addArmy(army(RACE_NONE, TYPE_CHARIOTS));  // nemesis of both
    simulateBattle(s, BattleRules{}, 5);
    // The nemesis opposite cuts the front army to two thirds: 5 x 4 = 20 becomes 13.33. The army
    // behind it is halved instead, 3 x 4 = 12 to 6, and not cut a second time although Chariots
    // are its nemesis too. The 1.25 on the Chariots is the defender's factor, giving 10.
    EXPECT_FLOAT_EQ(s.attacker.armies[0].lastStrength, (4.0f + 1) * 4 * 0.6666667f);  // favoured in Plains
    EXPECT_FLOAT_EQ(s.attacker.armies[1].lastStrength, (2.0f + 1) * 4 * 0.5f);  // Lt Cav favoured in Plains
    EXPECT_FLOAT_EQ(s.defender.armies[0].lastStrength, (3.0f + 1) * 2 * 1.25f);
}

TEST(BattleSimulation, NarrowFrontsSpareTheRanksBehindTheEnds)
{
    // One column of three against one Chariots army: the drawn width decides how deep the ranks
    // behind the front count.
    struct Case {
        int width;
        float rank1, rank2;
    };
    // The unreduced strengths are (2 + 1) x 4 = 12 and (2 + 1) x 3 = 9. A rank that counts as the
    // front is no longer halved but meets the nemesis, so its factor is two thirds. At width 2 the
    // third army still counts as one rank back and gets 4.5; at width 3 it counts as front and
    // gets 6. The second army gains nothing more at width 3, as no rank counts as nearer than the
    // front.
    const Case cases[] = {
        {1, 12 * 0.5f, 9 * 0.25f},  // the front is as wide as drawn: halved once and twice
        {2, 12 * 0.6666667f, 9 * 0.5f},  // an end position of a narrowed front: one rank less
        {3, 12 * 0.6666667f, 9 * 0.6666667f},  // the only position of a front of 1 out of 3: two less
    };
    for (const Case& c : cases) {
        BattleSetup s = quietSetup(BATTLE_PLAINS, c.width);
        // The armies are added in descending key order, so indices 0, 1 and 2 are also the ranks
        // from front to back in the single column.
        s.attacker.addArmy(army(RACE_NONE, TYPE_HVY_CAV, 4));
        s.attacker.addArmy(army(RACE_NONE, TYPE_LT_CAV, 4));
        s.attacker.addArmy(army(RACE_NONE, TYPE_LT_CAV, 3));
        s.defender.addArmy(army(RACE_NONE, TYPE_CHARIOTS));
        simulateBattle(s, BattleRules{}, 5, 1);
        EXPECT_FLOAT_EQ(s.attacker.armies[1].lastStrength, c.rank1) << "width " << c.width;
        EXPECT_FLOAT_EQ(s.attacker.armies[2].lastStrength, c.rank2) << "width " << c.width;
    }
}

TEST(BattleSimulation, CommandBonusFromTacticsAndAbilities)
{
    BattleRules rules;
    // Each of the first four skill levels adds 0.2. Higher levels add only what the grants row
    // gives them, so with an empty row skill 9 is worth no more than skill 4.
    EXPECT_FLOAT_EQ(commandFactor(0, BATTLE_PLAINS, rules), 1.0f);
    EXPECT_FLOAT_EQ(commandFactor(2, BATTLE_PLAINS, rules), 1.4f);
    EXPECT_FLOAT_EQ(commandFactor(4, BATTLE_PLAINS, rules), 1.8f);
    EXPECT_FLOAT_EQ(commandFactor(9, BATTLE_PLAINS, rules), 1.8f);  // no abilities granted
    // The first entry belongs to level 5. Skill 9 reaches five entries worth 0.2 each, 1.8 + 1.0 =
    // 2.8; the sixth entry is not reached. Skill 6 reaches two, giving 2.2.
    rules.tacticsGrants = {2, 2, 2, 2, 2, 5};
    EXPECT_FLOAT_EQ(commandFactor(9, BATTLE_PLAINS, rules), 2.8f);
    EXPECT_FLOAT_EQ(commandFactor(6, BATTLE_PLAINS, rules), 2.2f);  // levels 5 and 6 only
    // The tactics grants set above are still in place, so a factor of 1.8 proves that they are
    // ignored at sea.
    EXPECT_FLOAT_EQ(commandFactor(9, BATTLE_SEA, rules), 1.8f);  // at sea the Navigation row counts
    rules.navigationGrants = {12, 13, 14, 3, 16, 17};
    EXPECT_FLOAT_EQ(commandFactor(9, BATTLE_SEA, rules), 1.8f + 0.10f + 0.15f + 0.20f);

    // And in the fight: a Legion of strength 2 x 3 under a commander with TA/NA 4.
    BattleSetup s = quietSetup(BATTLE_PLAINS, 1);
    s.attacker.tacticsSkill = 4;
    s.attacker.addArmy(army(RACE_NONE, TYPE_LEGION));
    s.defender.addArmy(army(RACE_NONE, TYPE_LEGION));
    simulateBattle(s, BattleRules{}, 1);
    EXPECT_FLOAT_EQ(s.attacker.armies[0].lastStrength, 6.0f * 1.8f);
}

TEST(BattleResult, ProbabilityAndOddsForSureOutcomes)
{
    {
        BattleSetup s = quietSetup(BATTLE_SEA, 5);
        s.attacker.addArmy(army(RACE_NONE, TYPE_FLEET));
        s.defender.addArmy(army(13, TYPE_VAMPIRES));
        BattleOutcome out = simulateBattle(s, BattleRules{}, 42);
        EXPECT_EQ(out.attackerWins, 1000);
        EXPECT_EQ(out.probability, 100);
        // The report is compared whole, including its CRLF line ends and the separator after the
        // last army. At 100% the ratio p / (100 - p) has no value, so 100.00 is printed. The
        // Fleet's 8.00 is base 4 at Sea times level 2.
        EXPECT_EQ(out.report, "Probabilty of attacker victory: 100%  (100.00 to 1 odds)\r\n"
                              "\r\nAttackers Summary:\r\nAverage Fleet Str=8.00; "
                              "\r\n\r\nDefenders Summary:\r\nAverage Vampires Str=0.00; ");
    }
    {
        BattleSetup s = quietSetup(BATTLE_SEA, 5);
        s.attacker.addArmy(army(13, TYPE_VAMPIRES));
        s.defender.addArmy(army(RACE_NONE, TYPE_FLEET));
        BattleOutcome out = simulateBattle(s, BattleRules{}, 42);
        EXPECT_EQ(out.defenderWins, 1000);
        EXPECT_EQ(out.probability, 0);
        EXPECT_TRUE(out.report.starts_with("Probabilty of attacker victory: 0%  (0.00 to 1 odds)\r\n")) << out.report;
    }
    {
        // Front of two in Lava: the attacker wins position 0 with its Legion against the
        // defender's vampires and loses position 1, where its vampires meet a defending army that
        // fights only because oratory and fanaticism lift its negative level.
        BattleSetup s = quietSetup(BATTLE_LAVA, 2);
        // The Legion has key 6 and these Vampires 0, so the Legion takes position 0 despite being
        // added second. The opposing Legion ends with multiplier -1 + 1 + 1 = 1 and beats strength
        // 0. Each run thus gives one position to each side, which counts as a draw.
        s.attacker.addArmy(army(13, TYPE_VAMPIRES));
        s.attacker.addArmy(army(RACE_NONE, TYPE_LEGION));
        s.defender.leaderRace = RACE_HUMAN;
        s.defender.oratoryChance = 100;
        s.defender.addArmy(army(RACE_ELF, TYPE_LEGION, 0, 100));  // level -1, key -3
        s.defender.addArmy(army(13, TYPE_VAMPIRES));  // key 0: sorted first
        BattleOutcome out = simulateBattle(s, BattleRules{}, 42);
        EXPECT_EQ(out.draws, 1000);
        EXPECT_EQ(out.probability, 50);
        EXPECT_TRUE(out.report.starts_with("Probabilty of attacker victory: 50%  (1.00 to 1 odds)\r\n")) << out.report;
    }
    // The arguments are attacker wins, defender wins and runs; the remainder are draws and count
    // half. For 333 and 333 of 1000 there are 334 draws: (333 + 167) * 100 / 1000 = 50. Halving is
    // integer division, so a single draw adds nothing.
    EXPECT_EQ(battleProbability(0, 0, 1000), 50);
    EXPECT_EQ(battleProbability(333, 333, 1000), 50);
    EXPECT_EQ(battleProbability(1, 998, 1000), 0);  // (1 + 0) * 100 / 1000
    EXPECT_NEAR(battleOdds(75), 3.0, 1e-12);
}

// The whole draw sequence of a one-against-one battle, worked out step by step.
TEST(BattleSimulation, DrawsFollowTheDocumentedOrder)
{
    BattleSetup s;
    s.terrain = BATTLE_PLAINS;
    s.minWidth = 5;
    s.maxWidth = 10;
    // Almost every chance lies strictly between 0 and 100, so a draw that is skipped, added or
    // moved changes later decisions and shows up in the totals.
    s.duelChance = 50;
    s.attackerDuelVictory = 50;
    s.attacker.leaderRace = RACE_NONE;
    s.attacker.alignment = ALIGN_GOOD;  // morale 40 %
    s.attacker.oratoryChance = 30;
    s.attacker.phantasmalChance = 60;
    s.attacker.phantasmalLevel = 2;
    s.attacker.explorationPercent = 20;
    s.attacker.addArmy(army(RACE_NONE, TYPE_ELEPHANTS, 2, 50));
    s.defender.leaderRace = RACE_NONE;
    s.defender.fanaticalFrontUnit = true;
    s.defender.oratoryChance = 70;
    s.defender.phantasmalChance = 40;
    s.defender.phantasmalLevel = 1;
    s.defender.addArmy(army(RACE_NONE, TYPE_ELEPHANTS, 3));

    const uint32_t seed = 20261218;
    BattleRandom r(seed);
    // The generator is captured by reference, so all draws share one stream. The stream is not
    // reseeded between runs: one value too many or too few in the first run would shift everything
    // after it.
    auto draw = [&r](int low, int high) { return low + r.next() % (high - low + 1); };
    long wins = 0, losses = 0;
    float attackerTotal = 0, defenderTotal = 0;
    for (int run = 0; run < 3; ++run) {
        draw(5, 10);  // width; the front is 1 whatever it is
        // This draw has only one possible result but still uses up a value. The attacker has no
        // fanatical front unit and so makes no such draw.
        draw(0, 0);  // the defender's fanatical front position
        bool attackerOratory = draw(0, 99) < 30;
        bool attackerPhantasmal = draw(0, 99) < 60;
        bool defenderOratory = draw(0, 99) < 70;
        bool defenderPhantasmal = draw(0, 99) < 40;
        // Both duel values are drawn in every run, even when no duel takes place and the second is
        // not used.
        bool duel = draw(0, 99) < 50;
        bool attackerWinsDuel = draw(0, 99) < 50;

        bool inspired = draw(0, 99) < 40;
        // The draw has to stand on the left of the ||. The other way round, an army already
        // inspired by morale would short-circuit past it and lose a value from the stream. Morale
        // and fanaticism together still inspire only once.
        inspired = (draw(0, 99) < 50) || inspired;
        // Elephants draw their base anew in each fight, here 2 to 5. The flags count as 0 or 1: a
        // base of 5 with oratory and inspiration gives 5 x (2 + 1 + 1) = 20.
        float a = static_cast<float>(draw(2, 5) * (2 + attackerOratory + inspired));
        if (duel && !attackerWinsDuel)
            a *= 0.75f;
        // An exploration of 20 percent is worth a quarter of itself, a factor of 1.05.
        a *= 1.0f + 20.0f * 0.25f * 0.01f;
        // The spell multiplies by 1.15 once per level, twice for level 2. The multiplications are
        // kept separate because rounding must match the simulation for the exact comparison of the
        // totals.
        if (attackerPhantasmal)
            a = a * 1.15f * 1.15f;

        draw(0, 99);  // defender morale: no alignment
        draw(0, 99);  // defender fanaticism: 0 %, but the fanatical front unit inspires it anyway
        float d = static_cast<float>(draw(2, 5) * (3 + defenderOratory + 1)) * 1.25f;
        if (duel && attackerWinsDuel)
            d *= 0.75f;
        if (defenderPhantasmal)
            d *= 1.15f;

        // The attacker's share is truncated to whole thousandths: 20 against 15 gives 571, so the
        // draws 0 to 570 win for the attacker.
        int t = static_cast<int>(a / (a + d) * 1000.0f);
        if (draw(0, 999) < t)
            ++wins;
        else
            ++losses;
        attackerTotal += a;
        defenderTotal += d;
    }

    BattleOutcome out = simulateBattle(s, BattleRules{}, seed, 3);
    ASSERT_TRUE(out.ran);
    EXPECT_EQ(out.attackerWins, wins);
    EXPECT_EQ(out.defenderWins, losses);
    // The floats are compared exactly on purpose. They agree only if factors and sums are applied
    // in the same order as in the simulation.
    EXPECT_EQ(s.attacker.armies[0].strengthTotal, attackerTotal);
    EXPECT_EQ(s.defender.armies[0].strengthTotal, defenderTotal);
    EXPECT_EQ(s.attacker.armies[0].engagementCount, 3);
}

TEST(BattleSimulation, SameSeedSameReport)
{
    BattleSetup s = quietSetup(BATTLE_FOREST, 3);
    s.maxWidth = 6;
    s.attacker.alignment = ALIGN_DIVINE;
    s.duelChance = 30;
    s.attackerDuelVictory = 60;
    for (int type : {TYPE_BOWMEN, TYPE_AXEMEN, TYPE_ELEPHANTS, TYPE_WARGS, TYPE_LEGION})
        s.attacker.addArmy(army(RACE_ELF, type, 3, 10));
    for (int type : {TYPE_ENTS, TYPE_GARRISON, TYPE_HVY_CAV, TYPE_PHALANX})
        s.defender.addArmy(army(RACE_HUMAN, type, 2));
    // The copy must be taken before the first simulation, which sorts the armies and writes levels
    // and totals into its setup.
    BattleSetup again = s;
    BattleOutcome first = simulateBattle(s, BattleRules{}, 1234);
    BattleOutcome second = simulateBattle(again, BattleRules{}, 1234);
    EXPECT_EQ(first.report, second.report);
    // Both sides have to win some runs, otherwise equal reports could come from a battle whose
    // outcome does not depend on the draws.
    EXPECT_GT(first.attackerWins, 0);
    EXPECT_GT(first.defenderWins, 0);
    BattleSetup other = again;
    EXPECT_NE(simulateBattle(other, BattleRules{}, 4321).report, first.report);
}

TEST(BattleSimulation, RefusesSetupsItCannotFight)
{
    struct Case {
        const char* what;
        // A plain function pointer is enough, since lambdas without captures convert to it. Each
        // one spoils a single aspect of a setup that is otherwise valid, so the refusal can only
        // come from that change.
        void (*change)(BattleSetup&);
        const char* expectedStart;
    };
    const Case cases[] = {
        {"minimum above maximum", [](BattleSetup& s) { s.minWidth = 7; s.maxWidth = 4; },
         "The minimum front width (7) is greater than the maximum front width (4)."},
        {"width zero", [](BattleSetup& s) { s.minWidth = 0; }, "The minimum front width is 0"},
        {"no terrain", [](BattleSetup& s) { s.terrain = -1; }, "No terrain is chosen"},
        {"empty side", [](BattleSetup& s) { s.defender.clearArmies(); }, "The defender has no armies."},
        {"spell level from a damaged file", [](BattleSetup& s) { s.attacker.phantasmalLevel = 30000; },
         "Attacker: The level of the phantasmal armies spell is 30000"},
        {"TA/NA beyond the ability rows", [](BattleSetup& s) { s.defender.tacticsSkill = 12; },
         "Defender: The TA/NA is 12"},
        {"army type 15", [](BattleSetup& s) { s.attacker.armies[0].type = TYPE_NONE; },
         "Attacker: army 1 (race 7, type 15"},
    };
    for (const Case& c : cases) {
        BattleSetup s = quietSetup(BATTLE_PLAINS, 5);
        s.attacker.addArmy(army(RACE_NONE, TYPE_LEGION));
        s.defender.addArmy(army(RACE_NONE, TYPE_LEGION));
        c.change(s);
        // The snapshot is taken after the change and before the call. A refused setup must come
        // back untouched, so all checks have to pass before preparation begins to sort armies or
        // write results.
        BattleSetup before = s;
        BattleOutcome out = simulateBattle(s, BattleRules{}, 1);
        EXPECT_FALSE(out.ran) << c.what;
        // Only the beginning of the message is fixed. Armies are numbered from 1 in it, so index 0
        // is reported as army 1.
        EXPECT_TRUE(out.problem.starts_with(c.expectedStart)) << c.what << ": " << out.problem;
        EXPECT_EQ(s, before) << c.what;
    }
}

}  // namespace
}  // namespace marl
