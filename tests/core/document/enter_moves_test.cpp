/*
 * Exercises the model behind the order entry dialog without a window. A test builds a model for
 * one character and phase, picks an action, types into its fields, and reads back the working
 * order and the page to be shown. The model works on its own order, which reaches the character's
 * plan through store(). The later tests pass runPhaseEdits a lambda that plays the player: it
 * edits the model and returns how the dialog was closed, and the loop then checks, stores, shows
 * the phase again or goes on. Province targets are x * 30 + y, counted from 0.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/document/EnterMoves.h"
#include "core/map/HexGeometry.h"
#include "core/model/OrdersHistory.h"
#include "core/model/PlanOperations.h"
#include "core/support/UserInterface.h"
#include "tests/support/HintRecorder.h"
#include "tests/support/MapFixtures.h"

using namespace marl;

namespace {

bool contains(const std::vector<std::string>& v, const std::string& s) { return std::find(v.begin(), v.end(), s) != v.end(); }

// A 30 x 15 world (radix 30) of kingdom 3; the hero 20 of kingdom 3 stands at 1108 (10, 7) with
// a foreign hero 30 (kingdom 5) and a free hero 40 beside it, the king 3 stands far away.
class EnterMoves : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Must come first, as the helpers below write into this document. Naming each province
        // "Land" lets the tests compare whole list entries such as "0105 Land".
        doc = marl::testing::makeMapDocument(ui);
        for (int x = 0; x < 30; ++x)
            for (int y = 0; y < 15; ++y)
                marl::testing::setKnown(*doc, x, y, "Land");
        // Overrides the name given in the loop, so that the hero's own province can be told from
        // the others.
        marl::testing::setKnown(*doc, 10, 7, "Home");
        marl::testing::placeCharacter(*doc, 3, 2, 2, 3);
        marl::testing::placeCharacter(*doc, 20, 10, 7, 3);
        marl::testing::placeCharacter(*doc, 21, 10, 7, 3);
        marl::testing::placeCharacter(*doc, 30, 10, 7, 5);
        // 254 in the kingdom's place makes 40 a free hero: Hire offers just this one, while Fire
        // and Encounter leave it out.
        marl::testing::placeCharacter(*doc, 40, 10, 7, 254);
        doc->characters[20].name = "Aldo";
        ensurePlan(*doc, plan(), 20);
    }
    // Returns a reference into the document, so tests can prepare orders through it and see at
    // once what store() wrote.
    PhasePlan& plan() { return doc->orderTable[20]; }
    // Starts from the stored phase and then switches the action, which fills in that action's
    // defaults. Nothing is written to the plan unless the test calls store().
    EnterMovesModel model(int phase, int action)
    {
        EnterMovesModel m(*doc, plan(), 20, phase);
        m.changeAction(action);
        return m;
    }

    RecordingUserInterface ui;
    std::unique_ptr<GameDocument> doc;
};

TEST_F(EnterMoves, FillsFromTheSpecialPlanAPresetOrTheStoredOrder)
{
    plan().specialPlan = {{ENC_SAY, 0, "Hail"}, {ENC_FLEE, 0, {}}};
    // Phase -1 stands for the special encounter plan, and the working action is -1 as well.
    EnterMovesModel special(*doc, plan(), 20, -1);
    EXPECT_EQ(special.working().action, -1);
    EXPECT_EQ(special.working().list, plan().specialPlan);
    EXPECT_EQ(special.caption(), "Special Encounter Plan for Aldo");
    EXPECT_TRUE(special.nextPhaseAllowed());
    EXPECT_EQ(special.page().hint, "Use the encounter choices to set your special encounter plan");
    // The special plan offers the first nine choices only.
    EXPECT_EQ(special.page().main.entries.size(), 8u);  // Flee is taken already
    EXPECT_FALSE(contains(special.page().main.entries, "SC Scout"));
    // A Say step shows a star instead of its text, so "Hail" does not appear in the line.
    EXPECT_EQ(special.page().order.entries, (std::vector<std::string>{"SA*", "FL"}));

    plan().orders[2].action = ACTION_EXPLORE;
    // 10 * 30 + 7 = 307 is the province shown as 1108: both coordinates go up by one for display.
    plan().orders[2].target = 10 * 30 + 7;
    EnterMovesModel stored(*doc, plan(), 20, 2);
    EXPECT_EQ(stored.working(), plan().orders[2]);
    // Phases are counted from 0 in the code and from 1 in the caption.
    EXPECT_EQ(stored.caption(), "Orders for: Aldo, phase 3");
    EXPECT_EQ(stored.page().hint, "Exploring 1108 (Home)");
    // Explore leaves nothing to choose, so the page has no groups of fields.
    EXPECT_EQ(stored.page().groups, 0u);

    // A preset takes the place of the stored order. The list kind is not part of it and must be
    // set from the action. Phase 4 is the last one, so Next Phase is not allowed.
    EnterMovesModel preset(*doc, plan(), 20, 4, OrderPreset{ACTION_SEARCH, 5, 0});
    EXPECT_EQ(preset.working().action, ACTION_SEARCH);
    EXPECT_EQ(preset.working().target, 5);
    EXPECT_EQ(preset.working().listKind, LIST_ENCOUNTER);
    EXPECT_FALSE(preset.nextPhaseAllowed());
}

TEST_F(EnterMoves, MoveListsNeighboursAcrossTheEastWestEdge)
{
    // On the west edge, at (0, 4). Its western neighbour is (29, 4), shown as 3005, because the
    // map is joined from east to west.
    marl::testing::placeCharacter(*doc, 20, 0, 4, 3);
    EnterMovesModel m = model(0, ACTION_MOVE);
    EnterMovesPage page = m.page();
    // Six neighbours and the position itself.
    ASSERT_EQ(page.main.entries.size(), 7u);
    EXPECT_EQ(page.main.entries[3], "0105 Land");  // the position itself, after NW, NE and W
    EXPECT_EQ(page.main.entries[2], "3005 Land");
    // Nothing is chosen for the player: the own province would be a Move that stays put.
    EXPECT_EQ(page.main.selected, -1);
    EXPECT_EQ(page.main.text, "");
    EXPECT_EQ(m.working().target, -1);
    // No value means that leaving the field keeps its text as it is.
    EXPECT_EQ(m.mainLeft(), std::nullopt);

    // The top row has no neighbours to the north.
    marl::testing::placeCharacter(*doc, 20, 5, 0, 3);
    // Two of the seven entries fall away, since the map is not joined from north to south.
    EXPECT_EQ(model(0, ACTION_MOVE).page().main.entries.size(), 5u);
}

TEST_F(EnterMoves, DefendListsEveryProvinceWithinTwoSteps)
{
    EnterMovesPage page = model(0, ACTION_DEFEND).page();
    // The position, 6 provinces one step away and 12 two steps away make 19.
    EXPECT_EQ(page.main.entries.size(), 19u);
    std::vector<std::string> sorted = page.main.entries;
    // std::unique finds only equal neighbours, hence the sort. A province two steps away can be
    // reached by more than one path and must still be listed once.
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(std::unique(sorted.begin(), sorted.end()), sorted.end());
    EXPECT_TRUE(contains(page.main.entries, "1308 Land"));  // two columns east
    // Three columns east of the hero's column 11, so out of reach.
    EXPECT_FALSE(contains(page.main.entries, "1408 Land"));
}

TEST_F(EnterMoves, TypedProvinceMustLieInsideTheMap)
{
    // One typed text and the target it must give. -1 can mark a refusal because 0 is a real
    // target, the province 0101.
    struct Typed {
        const char* text;
        int target;  // -1: unchanged
    };
    // "1403" gives x = 13 and y = 2, so 392. Column 31, column 0 and row 0 lie off the map, and
    // three or five digits are no province. Text after a blank is ignored, as in "0101 anything".
    const Typed cases[] = {
        {"1403", 13 * 30 + 2}, {"3015", 29 * 30 + 14}, {"0101 anything", 0}, {"3101", -1}, {"0016", -1},
        {"0005", -1},          {"1400", -1},            {"140", -1},          {"14035", -1}, {"abcd", -1},
    };
    for (const Typed& t : cases) {
        EnterMovesModel m = model(0, ACTION_MOVE);
        // Read after the action was changed, so a refused text is compared with the default of a
        // fresh Move.
        int before = m.working().target;
        m.mainEdited(t.text);
        EXPECT_EQ(m.working().target, t.target < 0 ? before : t.target) << t.text;
    }
    EnterMovesModel m = model(0, ACTION_MOVE);
    // Far from the hero, yet accepted: the list is a help, not a limit. As the province is not in
    // the list nothing is selected, and its name is filled in when the field is left.
    m.mainEdited("2512");
    EXPECT_EQ(m.mainLeft(), "2512 Land");
    EXPECT_EQ(m.page().main.selected, -1);
    EXPECT_EQ(m.page().main.text, "2512 Land");
}

TEST_F(EnterMoves, RecruitOffersTheVariantsArmyTypes)
{
    EnterMovesModel m = model(0, ACTION_RECRUIT);
    // For a Recruit the target is the leader who gets the armies, while the army types go into the
    // order's list.
    EXPECT_EQ(m.working().target, 20);
    EXPECT_EQ(m.working().listKind, LIST_ARMY_TYPES);
    EnterMovesPage page = m.page();
    EXPECT_EQ(page.main.entries.size(), 19u);
    EXPECT_EQ(page.main.entries.front(), "Ga Garrison");
    EXPECT_TRUE(contains(page.main.entries, "We Were-host"));
    EXPECT_FALSE(contains(page.main.entries, "Di Dinosaurs"));
    EXPECT_FALSE(contains(page.main.entries, "Ma Marauders"));
    EXPECT_EQ(page.secondLabel, "&For Leader:");
    EXPECT_EQ(page.second.entries.front(), "GC  Garr. Cmdr");
    EXPECT_EQ(page.second.text, "20  Aldo");  // the character itself leads by default

    EXPECT_TRUE(m.addEntry("LC Light Cavalry"));
    // The two-letter code is enough, in either case; the list then shows the full name.
    EXPECT_TRUE(m.addEntry("hc"));
    EXPECT_FALSE(m.addEntry("Di Dinosaurs"));
    // An unknown code and a type that this variant lacks are both refused, and the list stays as
    // it was.
    EXPECT_FALSE(m.addEntry("xx"));
    EXPECT_EQ(m.page().order.entries, (std::vector<std::string>{"LC Light Cavalry", "HC Heavy Cavalry"}));
    m.secondEdited("Garrison");
    EXPECT_EQ(m.working().target, GARRISON_COMMANDER);
    EXPECT_EQ(m.secondLeft(), "GC  Garr. Cmdr");
    // Only the number at the front counts, so the wrong name after it does no harm.
    m.secondEdited("21 whoever");
    EXPECT_EQ(m.working().target, 21);

    // The variant changes while m is still in use, and m then takes the Dinosaurs it refused
    // before. The model therefore has to ask the document at the time of the call rather than keep
    // a list of types from its construction.
    doc->variant = 10;
    page = model(0, ACTION_RECRUIT).page();
    EXPECT_EQ(page.main.entries.size(), 22u);
    EXPECT_TRUE(contains(page.main.entries, "Di Dinosaurs"));
    EXPECT_TRUE(contains(page.main.entries, "Va Vampires"));
    EXPECT_TRUE(contains(page.main.entries, "Ma Marauders"));
    EXPECT_TRUE(m.addEntry("Di Dinosaurs"));
}

TEST_F(EnterMoves, ArmyListsFollowStatusLeaderAndPosition)
{
    // Bounds the numbers that may be typed: 5 would be the last, so 6 is refused below.
    doc->armyCount = 6;
    // The last two values are the army's type and its status. Types 1, 2 and 3 show up as Bowmen,
    // Axemen and Phalanx; status 2 marks the mercenary and 3 the skeletal army.
    int ledHere = marl::testing::addArmy(*doc, 10, 7, 20, 1, 1);       // 0
    int otherHere = marl::testing::addArmy(*doc, 10, 7, 21, 2, 1);     // 1
    int mercenary = marl::testing::addArmy(*doc, 10, 7, 254, 2, 2);    // 2
    int skeletal = marl::testing::addArmy(*doc, 10, 7, 20, 3, 3);      // 3
    int ledElsewhere = marl::testing::addArmy(*doc, 4, 4, 20, 4, 1);   // 4
    (void)mercenary;
    // Builds a model of its own for each call, so no list is affected by the one before it.
    auto entries = [&](int c, int action) {
        EnterMovesModel m(*doc, doc->plan(c), c, 0);
        m.changeAction(action);
        return m.page().main.entries;
    };
    // Armies led by the hero come first, then the others here, which is why 3 stands before 1. The
    // mercenary 2 is not offered, nor is 4, which the hero leads but which is elsewhere.
    EXPECT_EQ(entries(20, ACTION_DISBAND), (std::vector<std::string>{"ALL", "0th Bowmen", "3rd Phalanx", "1st Axemen"}));
    EXPECT_EQ(entries(20, ACTION_LEAVE), (std::vector<std::string>{"ALL", "0th Bowmen", "3rd Phalanx"}));
    // The reverse of Leave: armies here under another leader.
    EXPECT_EQ(entries(20, ACTION_PICK_UP), (std::vector<std::string>{"ALL", "1st Axemen"}));
    // The king disbands anywhere.
    ensurePlan(*doc, doc->orderTable[3], 3);
    // ALL and the armies 0, 1, 3 and 4; the mercenary stays out for the king as well.
    EXPECT_EQ(entries(3, ACTION_DISBAND).size(), 5u);

    EnterMovesModel m = model(0, ACTION_DISBAND);
    EXPECT_TRUE(m.addEntry("3rd Phalanx"));
    EXPECT_FALSE(contains(m.page().main.entries, "3rd Phalanx"));
    // ALL and single armies exclude each other. Adding ALL drops the Phalanx entered before, and
    // adding army 0 afterwards drops ALL.
    EXPECT_TRUE(m.addEntry("ALL"));
    EXPECT_EQ(m.working().list.size(), 1u);
    EXPECT_EQ(m.working().list[0].value, ALL_ARMIES);
    EXPECT_TRUE(m.addEntry(std::to_string(ledHere)));
    EXPECT_TRUE(m.addEntry(std::to_string(otherHere)));
    EXPECT_FALSE(m.addEntry("6"));  // beyond the armies of this turn
    EXPECT_EQ(m.page().order.entries, (std::vector<std::string>{"0th Bowmen", "1st Axemen"}));
    EXPECT_EQ(m.removeEntry(1), 0);
    EXPECT_EQ(m.removeEntry(0), -1);
    EXPECT_TRUE(m.working().list.empty());
    (void)skeletal;
    (void)ledElsewhere;

    EnterMovesModel leave = model(0, ACTION_LEAVE);
    // Leave keeps the new leader in param2. The character who leaves the armies is not offered as
    // that leader.
    leave.secondEdited("GC");
    EXPECT_EQ(leave.working().param2, GARRISON_COMMANDER);
    EXPECT_FALSE(contains(leave.page().second.entries, "20  Aldo"));

    // Army 255 is the number that means all armies: it is neither offered nor taken.
    doc->armyCount = 300;
    int army255 = 0;
    // addArmy returns the new army's number, so the loop goes on from the armies added above until
    // number 255 exists.
    while (army255 < 255)
        army255 = marl::testing::addArmy(*doc, 10, 7, 20, 1, 1);
    ASSERT_EQ(army255, 255);
    EnterMovesModel big = model(0, ACTION_DISBAND);
    EXPECT_FALSE(contains(big.page().main.entries, "255th Bowmen"));
    EXPECT_TRUE(contains(big.page().main.entries, "254th Bowmen"));
    EXPECT_FALSE(big.addEntry("255"));
    EXPECT_TRUE(big.working().list.empty());
}

TEST_F(EnterMoves, CastTypingPicksTheSpellAndItsTargetPage)
{
    EnterMovesModel m = model(0, ACTION_CAST);
    // Going from no spell to one with a target brings up another group of fields, which the caller
    // learns from pageChanged.
    EnterMovesModel::Edit e = m.mainEdited("CH");
    EXPECT_TRUE(e.pageChanged);
    EXPECT_EQ(m.working().target, SPELL_CHARM);
    // Charm has to be given a leader, so the target starts as not chosen.
    EXPECT_EQ(m.working().param2, -1);
    EnterMovesPage page = m.page();
    EXPECT_TRUE(page.groups & GROUP_SPELL_TARGET);
    EXPECT_EQ(page.spellPrompt, "Select the leader you wish to charm from the list below");
    // The caster, 20, is missing from the list, while the own hero 21 is in it.
    EXPECT_EQ(page.spellTargets.entries, (std::vector<std::string>{"21  Hero21", "30  Hero30", "40  Hero40"}));
    EXPECT_EQ(page.main.text, "CH Charm");
    m.spellTargetEdited("30  Hero30");
    EXPECT_EQ(m.working().param2, 30);
    EXPECT_EQ(m.page().spellTargets.selected, 1);

    m.mainEdited("GA");
    EXPECT_EQ(m.working().target, SPELL_GATE_ANGEL);
    // A spell without a target gets 0 and not -1, and the leader chosen for Charm must not be left
    // behind.
    EXPECT_EQ(m.working().param2, 0);
    EXPECT_FALSE(m.page().groups & GROUP_SPELL_TARGET);
    EXPECT_EQ(m.page().main.text, "GA Gate Angel");  // a secret spell, not in the list

    m.mainEdited("Fl");
    EXPECT_EQ(m.working().param2, 10 * 30 + 7);  // province spells start at the position
    EXPECT_EQ(m.page().spellTargets.entries.size(), 7u);
    m.spellTargetEdited("0202");
    EXPECT_EQ(m.working().param2, 1 * 30 + 1);
    // Column 31 and row 16 are both off the map: the target stays at 31, the province 0202 typed
    // before.
    m.spellTargetEdited("3116");
    EXPECT_EQ(m.working().param2, 1 * 30 + 1);

    // An unknown spell clears the choice, unlike a bad province, which leaves the old target
    // alone.
    m.mainEdited("zz");
    EXPECT_EQ(m.working().target, SPELL_NONE);
}

TEST_F(EnterMoves, SpellTargetPagesByClass)
{
    // Three provinces of which one qualifies for "BL": (4, 4) is owned and has tax 5, (5, 5) is
    // owned but has tax 1, and (6, 6) has tax 9 but belongs to kingdom 2.
    doc->province(4, 4).owner = 3;
    doc->province(4, 4).tax = 5;
    doc->province(5, 5).owner = 3;
    doc->province(5, 5).tax = 1;
    doc->province(6, 6).owner = 2;
    doc->province(6, 6).tax = 9;
    marl::testing::addFeature(*doc, 7, 10, 7);
    // Lies away from the hero, so "HI" must list feature 7 and not this one.
    marl::testing::addFeature(*doc, 8, 2, 2);
    struct Expect {
        const char* abbreviation;
        std::vector<std::string> targets;
    };
    // The lists differ in whom they leave out. "OR" includes the caster, which Charm does not;
    // "CL" runs from 0 to 7 without 3, the player's own.
    const Expect cases[] = {
        {"BL", {"0505 Land (5g)"}},
        {"OR", {"20  Aldo", "21  Hero21", "30  Hero30", "40  Hero40"}},
        {"CL", {"0   Hero0", "1   Hero1", "2   Hero2", "4   Hero4", "5   Hero5", "6   Hero6", "7   Hero7"}},
        {"HI", {"7   encounter area"}},
    };
    for (const Expect& c : cases) {
        EnterMovesModel m = model(0, ACTION_CAST);
        m.mainEdited(c.abbreviation);
        EXPECT_EQ(m.page().spellTargets.entries, c.targets) << c.abbreviation;
    }
    EnterMovesModel m = model(0, ACTION_CAST);
    m.mainEdited("IL");
    m.terrainSelected(4);
    EnterMovesPage page = m.page();
    EXPECT_TRUE(page.groups & GROUP_TERRAIN);
    EXPECT_EQ(page.terrains.entries.size(), 6u);
    EXPECT_EQ(page.terrains.selected, 4);
    // The terrain is kept in extra, apart from the spell in target.
    EXPECT_EQ(m.working().extra, 4);
}

TEST_F(EnterMoves, UseTakesTheItemsSpell)
{
    // The kind gives the item both its name, treasureNames[20], and the spell it casts.
    doc->items[9].kind = 15 + 5;  // Kill Enemy
    doc->items[9].holder = 20;
    doc->items[11].kind = 3;
    doc->items[11].holder = 21;
    doc->heldItems = {9, 11};
    // Item 11 is among the held items too, but 21 holds it, so it must not appear in the list of
    // 20.
    doc->treasureNames[20] = "Black Dagger";
    EnterMovesModel m = model(0, ACTION_USE);
    EXPECT_EQ(m.page().main.entries, (std::vector<std::string>{"9   Black Dagger"}));
    m.mainEdited("9");
    EXPECT_EQ(m.working().target, 9);
    // Kill Enemy needs a victim, so the target starts as not chosen, just as when such a spell is
    // cast.
    EXPECT_EQ(m.working().param2, -1);
    EXPECT_EQ(m.spellInForce(), SPELL_KILL_ENEMY);
    EXPECT_TRUE(m.page().groups & GROUP_SPELL_TARGET);
    // Items 12 and 13 are not among the held items; a typed number is taken all the same. Kind 0
    // must be read as a real treasure and not as "no kind".
    doc->items[12].kind = 0;  // the first treasure, a real one
    doc->items[12].holder = 20;
    doc->items[13].kind = NO_ITEM_KIND;
    doc->treasureNames[0] = "Old Sword";
    m.mainEdited("12");
    EXPECT_EQ(m.page().main.text, "12  Old Sword");
    m.mainEdited("13");
    EXPECT_EQ(m.page().main.text, "13  ??Unknown??");
    m.mainEdited("252");
    EXPECT_EQ(m.page().main.text, "252 ??Unknown??");
    // An item without a spell must also take away the target fields that item 9 brought up.
    EXPECT_FALSE(m.page().groups & GROUP_SPELL_TARGET);
}

TEST_F(EnterMoves, ChangingTheActionResetsTheOrder)
{
    EnterMovesModel m = model(0, ACTION_HIRE);
    EXPECT_EQ(m.working().param2, 1);
    EXPECT_EQ(m.page().main.entries, (std::vector<std::string>{"40  Hero40"}));
    m.orderLineSelected(2);
    EXPECT_EQ(m.working().param2, 3);
    EXPECT_EQ(m.page().order.selected, 2);
    m.changeAction(ACTION_FIRE);
    EXPECT_EQ(m.working().param2, 0);
    EXPECT_EQ(m.page().main.entries, (std::vector<std::string>{"20  Aldo", "21  Hero21"}));
    m.changeAction(ACTION_HIRE);
    // Back to the default of 1: the 3 chosen before the change to Fire is not remembered.
    EXPECT_EQ(m.working().param2, 1);

    m.changeAction(ACTION_SEARCH);
    ASSERT_TRUE(m.addRequest("FL Flee").possible);
    EXPECT_TRUE(m.addEncounterStep(ENC_FLEE, ""));
    m.changeAction(ACTION_SEARCH);  // the same kind keeps what was entered
    EXPECT_EQ(m.working().list.size(), 1u);
    m.changeAction(ACTION_ENCOUNTER);
    // Changing to another action empties the list, so the Flee step must not carry over from
    // Search to Encounter.
    EXPECT_TRUE(m.working().list.empty());
    // Just the foreign hero of kingdom 5; the own heroes and the free hero 40 standing in the same
    // province are left out.
    EXPECT_EQ(m.page().second.entries, (std::vector<std::string>{"30  Hero30"}));
}

TEST_F(EnterMoves, ANewActionChoosesNothingThatIsNotThere)
{
    // Feature 0 lies elsewhere: a Search here has no feature to show.
    marl::testing::addFeature(*doc, 0, 2, 2);
    EnterMovesModel search = model(0, ACTION_SEARCH);
    // It has to be -1, since 0 is the number of a real feature, the one that lies elsewhere.
    EXPECT_EQ(search.working().target, -1);
    EnterMovesPage page = search.page();
    EXPECT_TRUE(page.second.entries.empty());
    EXPECT_EQ(page.second.text, "");
    // An empty string, unlike no value, tells the caller to clear the field.
    EXPECT_EQ(search.secondLeft(), std::optional<std::string>(""));
    // With features in the province the first of them is taken.
    marl::testing::addFeature(*doc, 7, 10, 7);
    marl::testing::addFeature(*doc, 9, 10, 7);
    EnterMovesModel here = model(0, ACTION_SEARCH);
    EXPECT_EQ(here.working().target, 7);
    EXPECT_EQ(here.page().second.selected, 0);

    // A Cast starts with no spell and no target page; OK on it is refused with the spell message.
    EnterMovesModel cast = model(0, ACTION_CAST);
    EXPECT_EQ(cast.working().target, SPELL_NONE);
    page = cast.page();
    EXPECT_EQ(page.main.selected, -1);
    EXPECT_EQ(page.main.text, "");
    EXPECT_FALSE(page.groups & GROUP_SPELL_TARGET);
    // A refused order is shown again, so the second round cancels; with OK every time the loop
    // would not end.
    int rounds = 0;
    runPhaseEdits(
        *doc, 0, 20, plan(), std::nullopt,
        [&](EnterMovesModel& m) {
            m.changeAction(ACTION_CAST);
            return ++rounds == 1 ? DialogEnd::Ok : DialogEnd::Cancel;
        },
        [](const EnterMovesModel&) {});
    EXPECT_EQ(rounds, 2);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "You must enter a valid Action spell for the Cast order");
    // The refused Cast must not have reached the plan.
    EXPECT_EQ(plan().orders[0].action, EMPTY_ACTION);

    // An empty phase says what to do.
    EnterMovesModel empty(*doc, plan(), 20, 0);
    EXPECT_EQ(empty.page().hint, "Choose an action");
    EXPECT_EQ(empty.page().groups, 0u);
}

TEST_F(EnterMoves, TypedCharactersAbilitiesAndGold)
{
    EnterMovesModel trail = model(0, ACTION_TRAIL);
    // Every named character is offered, also one whose whereabouts are unknown.
    doc->characters[45].x = 255;
    doc->characters[45].y = 255;
    EXPECT_TRUE(contains(trail.page().main.entries, "45  Hero45"));
    trail.mainEdited("250");
    EXPECT_EQ(trail.working().target, 250);
    // 250 is the highest number taken; 251 is refused and the target stays.
    trail.mainEdited("251");
    EXPECT_EQ(trail.working().target, 250);
    EXPECT_EQ(trail.mainLeft(), "250 Hero250");

    EnterMovesModel practice = model(0, ACTION_PRACTICE);
    practice.mainEdited("NE");
    EXPECT_EQ(practice.working().target, 6);
    EXPECT_EQ(practice.mainLeft(), "NE Necromancy");

    EnterMovesModel give = model(0, ACTION_GIVE);
    EXPECT_EQ(give.page().gold, "0");
    EXPECT_TRUE(give.goldEdited("120"));
    EXPECT_EQ(give.working().extra, 120);
    // The result tells whether the field's text may stay, not whether the gold changed. 300 gives
    // false and puts 120 back, while "x" gives true although the amount stays 120 as well.
    EXPECT_FALSE(give.goldEdited("300"));  // more than the order holds: the field goes back
    EXPECT_EQ(give.working().extra, 120);
    EXPECT_EQ(give.page().gold, "120");
    EXPECT_TRUE(give.goldEdited("x"));
    EXPECT_EQ(give.working().extra, 120);
    give.secondEdited("30");
    EXPECT_EQ(give.working().param2, 30);
    EXPECT_EQ(give.secondLeft(), "30  Hero30");
}

TEST_F(EnterMoves, EncounterPlanTakesOnceOnlyStepsOnce)
{
    marl::testing::addFeature(*doc, 7, 10, 7);
    EnterMovesModel m = model(0, ACTION_SEARCH);
    EXPECT_EQ(m.page().second.entries, (std::vector<std::string>{"7   encounter area"}));
    m.secondEdited("7");
    EXPECT_EQ(m.working().target, 7);
    // The typed code is completed to the full entry, whatever its case.
    EXPECT_EQ(m.mainEdited("st").text, "ST Steal");

    // Adding a step takes two calls. addRequest says whether the choice is possible and what else
    // must be asked for; addEncounterStep then takes the answer as text, empty if there is nothing
    // to ask.
    AddRequest steal = m.addRequest("ST Steal");
    ASSERT_TRUE(steal.possible);
    EXPECT_EQ(steal.companion, Companion::None);
    EXPECT_TRUE(m.addEncounterStep(steal.choice, ""));
    EXPECT_FALSE(contains(m.page().main.entries, "ST Steal"));
    EXPECT_FALSE(m.addRequest("ST").possible);
    // The step is checked again here, so a caller that skips addRequest can't add a second Steal.
    EXPECT_FALSE(m.addEncounterStep(ENC_STEAL, ""));
    EXPECT_FALSE(m.addRequest("QQ").possible);

    AddRequest cast = m.addRequest("CA");
    EXPECT_EQ(cast.companion, Companion::CombatSpell);
    EXPECT_TRUE(m.addEncounterStep(ENC_CAST, "FI Fireball"));
    EXPECT_FALSE(m.addEncounterStep(ENC_CAST, "FI"));  // once per spell
    EXPECT_FALSE(m.addEncounterStep(ENC_CAST, "BL"));  // not a combat spell
    EXPECT_TRUE(m.addEncounterStep(ENC_CAST, "lp"));   // typed: any combat spell
    std::vector<std::string> spells = m.combatSpellChoices();
    EXPECT_EQ(spells.size(), 11u);
    // A spell already in the plan is no longer offered.
    EXPECT_FALSE(contains(spells, "FI Fireball"));
    EXPECT_EQ(spells.front(), "HO Holy Symbol");

    EXPECT_EQ(m.addRequest("US").companion, Companion::UseItem);
    // 255 is the number for all items, shown as US-ALL, and also the highest one taken. Give needs
    // an item, so its empty text is refused.
    EXPECT_TRUE(m.addEncounterStep(ENC_USE, "255"));
    EXPECT_FALSE(m.addEncounterStep(ENC_USE, "256"));
    EXPECT_FALSE(m.addEncounterStep(ENC_GIVE, ""));
    EXPECT_EQ(m.addRequest("SA").companion, Companion::Say);
    EXPECT_TRUE(m.addEncounterStep(ENC_SAY, std::string(140, 'x')));
    // A longer text is not refused but cut to 128 characters.
    EXPECT_EQ(m.working().list.back().text.size(), 128u);
    EXPECT_EQ(m.page().order.entries, (std::vector<std::string>{"ST", "CA-FI", "CA-LP", "US-ALL", "SA*"}));

    EXPECT_EQ(m.removeEntry(4), 3);
    EXPECT_EQ(m.removeEntry(0), 0);
    // With the Steal step gone from the plan, the choice is free again.
    EXPECT_TRUE(m.addRequest("ST").possible);
}

TEST_F(EnterMoves, OkGivesHireAndCharmANewNestedPlan)
{
    Order hire = emptyOrder();
    hire.action = ACTION_HIRE;
    hire.target = 40;
    hire.param2 = 2;
    hire.listKind = LIST_ARMY_TYPES;
    hire.nestedPlan = std::make_unique<PhasePlan>(freshNestedPlan(*doc, plan(), 20, 1));
    // A marker in the old nested plan. It must be gone after OK, which shows that accept() made a
    // new plan instead of keeping this one.
    hire.nestedPlan->orders[3].action = ACTION_MOVE;
    plan().orders[1] = hire;

    EnterMovesModel m(*doc, plan(), 20, 1);
    m.accept();
    // accept() settles the nested plan in the working order, and store() then writes that order,
    // so the two are called in this sequence.
    m.store(*doc, plan());
    ASSERT_TRUE(plan().orders[1].nestedPlan);
    const PhasePlan& nested = *plan().orders[1].nestedPlan;
    // The hired hero can act from the phase after the Hire: phase 1 gives 2 to 4, starting where
    // the hiring character stands, at (10, 7).
    EXPECT_EQ(nested.firstPhase, 2);
    EXPECT_EQ(nested.lastPhase, 4);
    EXPECT_EQ(nested.startX, 10);
    EXPECT_EQ(nested.startY, 7);
    for (const Order& o : nested.orders)
        EXPECT_EQ(o.action, EMPTY_ACTION);

    // In the last phase no nested plan, and a kind without one drops it.
    EnterMovesModel last = model(4, ACTION_CAST);
    last.mainEdited("CH");
    last.accept();
    EXPECT_FALSE(last.working().nestedPlan);
    EnterMovesModel again(*doc, plan(), 20, 1);
    again.changeAction(ACTION_PRACTICE);
    again.accept();
    again.store(*doc, plan());
    EXPECT_FALSE(plan().orders[1].nestedPlan);
}

TEST_F(EnterMoves, ClearEmptiesThePhaseOrTheSpecialPlan)
{
    plan().orders[0].action = ACTION_SEARCH;
    plan().orders[0].list = {{ENC_FLEE, 0, {}}};
    EnterMovesModel m(*doc, plan(), 20, 0);
    m.clear();
    m.accept();
    m.store(*doc, plan());
    EXPECT_EQ(plan().orders[0].action, EMPTY_ACTION);
    EXPECT_TRUE(plan().orders[0].list.empty());

    plan().specialPlan = {{ENC_FLEE, 0, {}}};
    EnterMovesModel s(*doc, plan(), 20, -1);
    s.clear();
    // Writes to the special plan rather than to a phase, because the model was built for phase -1.
    s.store(*doc, plan());
    EXPECT_TRUE(plan().specialPlan.empty());
}

// ---- the edit loop ------------------------------------------------------------------------------

TEST_F(EnterMoves, EditLoopStoresValidatesAndWalksOn)
{
    marl::testing::HintRecorder views(*doc);
    // An order already stored in the next phase, which the Explore below has to replace.
    plan().orders[1].action = ACTION_PRACTICE;
    plan().orders[1].target = 4;
    std::vector<int> shown;
    std::vector<int> located;
    std::vector<const EnterMovesModel*> models;
    int storedWhenShownAgain = -2;
    // Phase 0: a Recruit without armies, closed with Next Phase: refused, and the same model
    // comes back with the Recruit as the player left it; with an army type it passes and the
    // loop goes on.  Phase 1: an Explore, closed with OK.
    runPhaseEdits(
        *doc, 0, 20, plan(), std::nullopt,
        [&](EnterMovesModel& m) {
            shown.push_back(m.phase());
            // The addresses are kept for comparison: after a refusal the same model must come
            // back, as a new one would be filled from the plan and lose the Recruit.
            models.push_back(&m);
            if (shown.size() > 4)
                return DialogEnd::Cancel;  // the loop did not end: the checks below say so
            if (m.phase() == 0) {
                // True from the second showing on. The first time the phase is still empty, and
                // the lambda goes on to choose the Recruit without an army.
                if (m.working().action == ACTION_RECRUIT) {
                    storedWhenShownAgain = plan().orders[0].action;
                    m.addEntry("Bo");
                    return DialogEnd::NextPhase;
                }
                m.changeAction(ACTION_RECRUIT);
                return DialogEnd::NextPhase;
            }
            m.changeAction(ACTION_EXPLORE);
            return DialogEnd::Ok;
        },
        [&](const EnterMovesModel& m) { located.push_back(m.phase()); });
    EXPECT_EQ(shown, (std::vector<int>{0, 0, 1}));
    EXPECT_EQ(models[0], models[1]);
    // The model held the Recruit at that point while the plan was still empty: a refused order is
    // not stored.
    EXPECT_EQ(storedWhenShownAgain, EMPTY_ACTION);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "You must Recruit/PickUp/Leave/Disband at least one army");
    EXPECT_EQ(plan().orders[0].action, ACTION_RECRUIT);
    ASSERT_EQ(plan().orders[0].list.size(), 1u);
    EXPECT_EQ(plan().orders[1].action, ACTION_EXPLORE);
    EXPECT_EQ(plan().orders[1].target, 10 * 30 + 7);
    // Called once for each phase, not once for each showing, so the repeated phase 0 adds nothing.
    EXPECT_EQ(located, (std::vector<int>{0, 1}));
    // One update for each of the two stored phases and none for the refusal.
    EXPECT_EQ(views.hints, (std::vector<unsigned>{bits(Hint::Orders), bits(Hint::Orders)}));
    EXPECT_TRUE(doc->IsModified());

    // Refused, then cancelled: nothing is stored.
    ui.messages.clear();
    Order before = plan().orders[2];
    int rounds = 0;
    runPhaseEdits(
        *doc, 2, 20, plan(), std::nullopt,
        [&](EnterMovesModel& m) {
            m.changeAction(ACTION_CAST);
            return ++rounds == 1 ? DialogEnd::Ok : DialogEnd::Cancel;
        },
        {});
    EXPECT_EQ(rounds, 2);
    EXPECT_EQ(ui.messages.size(), 1u);
    // Closing with OK must not have touched the plan, so the Cancel after it has nothing to undo.
    EXPECT_EQ(plan().orders[2], before);
}

// Move To on the Move page: the typed province far away, the phases from the dialog's on filled
// along the route as one step, the one Move not stored.
TEST_F(EnterMoves, MoveToFromTheMovePageFillsThePhasesAlongTheRoute)
{
    marl::testing::HintRecorder views(*doc);
    bool offered = true;
    runPhaseEdits(
        *doc, 1, 20, plan(), std::nullopt,
        [&](EnterMovesModel& m) {
            offered = m.moveToAllowed();  // on the Explore page: not offered
            m.changeAction(ACTION_MOVE);
            m.mainEdited("1411");  // four steps east, four south: eight steps
            return m.moveToAllowed() ? DialogEnd::MoveTo : DialogEnd::Cancel;
        },
        {});
    EXPECT_FALSE(offered);
    EXPECT_EQ(plan().orders[0].action, EMPTY_ACTION);
    MapPoint at{10, 7};
    // Phases 1 to 4 hold one step each, and each target must touch the one before it, starting
    // from the hero's (10, 7). A target splits back into x and y by division: 307 / 30 = 10,
    // remainder 7.
    for (int p = 1; p < 5; ++p) {
        const Order& o = plan().orders[p];
        ASSERT_EQ(o.action, ACTION_MOVE) << p;
        MapPoint to{o.target / 30, o.target % 30};
        EXPECT_TRUE(isAdjacent(*doc, at.x, at.y, to.x, to.y)) << p;
        EXPECT_FALSE(to == at);
        at = to;
    }
    // Four phases are filled, but the views hear of it once and the history gets one step for the
    // whole route.
    EXPECT_EQ(views.hints, (std::vector<unsigned>{bits(Hint::Orders | Hint::Route)}));
    EXPECT_EQ(doc->ordersHistory().steps().back().name, "Move To of Aldo");
    // The special plan belongs to no phase, so there is no phase to start a route from.
    EXPECT_TRUE(EnterMovesModel(*doc, plan(), 20, -1).moveToAllowed() == false);
}

TEST_F(EnterMoves, EditLoopFromTheSpecialPlanGoesOnWithTheFirstPhase)
{
    // With the plan beginning at phase 2, Next Phase on the special plan must lead there and not
    // to phase 0.
    plan().firstPhase = 2;
    std::vector<int> shown;
    runPhaseEdits(
        *doc, -1, 20, plan(), std::nullopt,
        [&](EnterMovesModel& m) {
            shown.push_back(m.phase());
            if (m.specialPlan()) {
                m.addEncounterStep(ENC_FLEE, "");
                return DialogEnd::NextPhase;
            }
            return DialogEnd::Cancel;
        },
        {});
    EXPECT_EQ(shown, (std::vector<int>{-1, 2}));
    // Next Phase stored the special plan before phase 2 was shown, so the later Cancel does not
    // take it back.
    EXPECT_EQ(plan().specialPlan.size(), 1u);

    // Before the first phase: a beep and no dialog.
    shown.clear();
    runPhaseEdits(*doc, 1, 20, plan(), std::nullopt, [&](EnterMovesModel& m) { shown.push_back(m.phase()); return DialogEnd::Ok; }, {});
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(ui.beeps, 1);
}

TEST_F(EnterMoves, EditLoopUsesThePresetOnlyForThePhaseItWasGivenFor)
{
    std::vector<int> actions;
    runPhaseEdits(
        *doc, 0, 20, plan(), OrderPreset{ACTION_RECRUIT, 20, 0},
        [&](EnterMovesModel& m) {
            actions.push_back(m.working().action);
            if (m.phase() == 0) {
                m.addEntry("Bo");
                return DialogEnd::NextPhase;
            }
            return DialogEnd::Cancel;
        },
        {});
    EXPECT_EQ(actions, (std::vector<int>{ACTION_RECRUIT, EMPTY_ACTION}));
    EXPECT_EQ(plan().orders[0].action, ACTION_RECRUIT);
    ASSERT_EQ(plan().orders[0].list.size(), 1u);
    // "Bo" is stored as the army type's number, 1, not as text.
    EXPECT_EQ(plan().orders[0].list[0].value, 1);
}

}  // namespace
