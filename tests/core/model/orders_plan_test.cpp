/*
 * Checks how a character's plan of orders is set up, read for a position, edited, repeated, copied
 * and cleared. Most tests start with ensurePlan, which gives a plan its phase range, and then
 * store orders in slots 0 to 4 directly or through setOrder. Some orders own a nested plan for
 * another character, which begins one phase after the order, so the tests follow that ownership
 * through storing, repeating and copying. The fixture tests share one small document; the
 * PlanRecords tests need none.
 */
#include <gtest/gtest.h>

#include <memory>

#include "core/model/GameDocument.h"
#include "core/model/PlanOperations.h"
#include "core/support/UserInterface.h"

using namespace marl;

namespace {

class PlanOperations : public ::testing::Test {
protected:
    void SetUp() override
    {
        doc = std::make_unique<GameDocument>(ui);
        doc->formatVersion = 5;
        doc->setCapacityLimits();
        doc->kingdomCount = 12;
        // Valid character indices end at 99, so index 100 stands for the next new character in the
        // ensurePlan test.
        doc->characterCount = 100;
        doc->turn = 3;
        // Character 20 starts at (3, 4), which the location test expects back while no move has
        // been stored.
        doc->characters[20].x = 3;
        doc->characters[20].y = 4;
    }
    // The fields not passed in keep their emptyOrder values, except param2, which becomes 0 when
    // it is left out.
    Order make(int action, int target, int param2 = 0)
    {
        Order o = emptyOrder();
        o.action = action;
        o.target = static_cast<int16_t>(target);
        o.param2 = static_cast<int16_t>(param2);
        return o;
    }

    // Declared before doc because members are destroyed in reverse order, so the object that doc
    // was built with outlives it.
    RecordingUserInterface ui;
    std::unique_ptr<GameDocument> doc;
};

TEST_F(PlanOperations, EnsurePlanInitialisesOnlyUninitialisedPlans)
{
    PhasePlan plan;
    ensurePlan(*doc, plan, 20);
    EXPECT_EQ(plan.firstPhase, 0);
    EXPECT_EQ(plan.lastPhase, 4);
    for (const Order& o : plan.orders)
        EXPECT_EQ(o, emptyOrder());

    // The next new character acts in as many phases as the turn allows.
    for (auto [turn, last] : {std::pair{0, -1}, {1, 0}, {2, 0}, {3, 1}, {7, 3}, {8, 3}, {9, 4}}) {
        // The sampled results agree with (turn + 1) / 2 - 1 in whole numbers: turn 8 gives 4 - 1 =
        // 3 and turn 0 gives -1, a plan with no phase to act in. An existing character got 0 to 4
        // above although the turn was only 3.
        doc->turn = static_cast<int16_t>(turn);
        PhasePlan fresh;
        ensurePlan(*doc, fresh, 100);
        EXPECT_EQ(fresh.lastPhase, last) << "turn " << turn;
    }

    // A plan that already has a phase range must come through untouched; a reset would turn 2 to 3
    // into 0 to 4 and lose the Spy order.
    PhasePlan loaded;
    loaded.firstPhase = 2;
    loaded.lastPhase = 3;
    loaded.orders[2] = make(ACTION_SPY, 5);
    ensurePlan(*doc, loaded, 20);
    EXPECT_EQ(loaded.firstPhase, 2);
    EXPECT_EQ(loaded.orders[2].action, ACTION_SPY);
}

TEST_F(PlanOperations, LocationFollowsMovesOnly)
{
    PhasePlan plan;
    ensurePlan(*doc, plan, 20);
    EXPECT_EQ(locationAtPhase(*doc, plan, 20, 3), std::make_pair(3, 4));
    plan.orders[0] = make(ACTION_EXPLORE, 125);
    EXPECT_EQ(locationAtPhase(*doc, plan, 20, 3), std::make_pair(3, 4));
    // A target packs a province as x * 30 + y, so 125 is 4 * 30 + 5, province (4, 5). The Explore
    // with the same target just above left the position alone.
    plan.orders[0] = make(ACTION_MOVE, 125);
    plan.orders[1] = make(ACTION_EXPLORE, 200);
    plan.orders[2] = make(ACTION_MOVE, 2 * 30 + 7);
    EXPECT_EQ(locationAtPhase(*doc, plan, 20, 3), std::make_pair(2, 7));
    // The position is the one held when the phase begins: the move stored in slot 2 shows up at
    // phase 3 but not yet at phase 2.
    EXPECT_EQ(locationAtPhase(*doc, plan, 20, 2), std::make_pair(4, 5));

    // A plan that starts later starts from its own start position.
    PhasePlan joined = freshNestedPlan(*doc, plan, 20, 1);
    EXPECT_EQ(joined.firstPhase, 2);
    EXPECT_EQ(std::make_pair(joined.startX, joined.startY), std::make_pair(4, 5));
    EXPECT_EQ(locationAtPhase(*doc, joined, 60, 4), std::make_pair(4, 5));
}

TEST_F(PlanOperations, RepeatActionCopiesBasicKindsWithoutSharing)
{
    PhasePlan plan;
    ensurePlan(*doc, plan, 20);
    EXPECT_FALSE(canRepeat(plan));  // the first phase is the empty one
    plan.orders[0] = make(ACTION_MOVE, 125);
    // A Move is not repeatable, and a refused repeatAction must leave the next slot empty.
    EXPECT_FALSE(canRepeat(plan));
    EXPECT_FALSE(repeatAction(*doc, plan, 20));
    EXPECT_EQ(plan.orders[1].action, EMPTY_ACTION);

    plan.orders[0] = make(ACTION_EXPLORE, 3 * 30 + 4);
    ASSERT_TRUE(canRepeat(plan));
    EXPECT_TRUE(repeatAction(*doc, plan, 20));
    EXPECT_EQ(plan.orders[1], plan.orders[0]);

    // A Charm in phase 2 repeated into phase 3 gets a nested plan of its own for phase 4.
    plan.orders[2] = make(ACTION_CAST, SPELL_CHARM, 77);
    setOrder(*doc, plan, 20, 2, plan.orders[2]);
    ASSERT_TRUE(plan.orders[2].nestedPlan);
    EXPECT_EQ(plan.orders[2].nestedPlan->firstPhase, 3);
    EXPECT_TRUE(repeatAction(*doc, plan, 20));
    ASSERT_TRUE(plan.orders[3].nestedPlan);
    EXPECT_NE(plan.orders[3].nestedPlan.get(), plan.orders[2].nestedPlan.get());
    EXPECT_EQ(plan.orders[3].nestedPlan->firstPhase, 4);
    // Into phase 4: no nested plan there.
    EXPECT_TRUE(repeatAction(*doc, plan, 20));
    EXPECT_EQ(plan.orders[4].action, ACTION_CAST);
    EXPECT_FALSE(plan.orders[4].nestedPlan);
    EXPECT_FALSE(canRepeat(plan));  // no empty phase left
}

TEST_F(PlanOperations, SetOrderGivesNestedPlansOnlyWhereTheyBelong)
{
    PhasePlan plan;
    ensurePlan(*doc, plan, 20);
    // Item kinds from 15 upwards carry a spell, numbered kind - 15, so item 41 acts as
    // Resurrection and item 42 as Bless.
    doc->items[41].kind = 15 + SPELL_RESURRECTION;
    doc->items[42].kind = 15 + SPELL_BLESS;
    struct Case {
        int action, target, phase;
        bool nested;
    };
    // A nested plan needs a later phase to start in, hence none for a Hire in slot 4. The three
    // Use cases share slot 2 on purpose: item 41 leaves a nested plan there, and storing item 42
    // has to remove it.
    for (const Case& c : {Case{ACTION_HIRE, 60, 0, true}, Case{ACTION_HIRE, 60, 4, false},
                          Case{ACTION_CAST, SPELL_RESURRECTION, 3, true}, Case{ACTION_CAST, SPELL_BLESS, 1, false},
                          Case{ACTION_USE, 41, 2, true}, Case{ACTION_USE, 42, 2, false}, Case{ACTION_USE, 300, 2, false}}) {
        Order o = make(c.action, c.target, 9);
        o.nestedPlan = nullptr;
        setOrder(*doc, plan, 20, c.phase, o);
        EXPECT_EQ(static_cast<bool>(plan.orders[c.phase].nestedPlan), c.nested) << c.action << " " << c.target;
    }
    // Storing an order that keeps its nested plan keeps it; one that does not drops it.
    Order hire = make(ACTION_HIRE, 60, 2);
    setOrder(*doc, plan, 20, 1, hire);
    plan.orders[1].nestedPlan->orders[3] = make(ACTION_SPY, 1);
    // Copying an Order copies its nested plan too, so the edited order still brings the Spy along
    // when it is stored back.
    Order edited = plan.orders[1];
    edited.param2 = 4;
    setOrder(*doc, plan, 20, 1, edited);
    EXPECT_EQ(plan.orders[1].nestedPlan->orders[3].action, ACTION_SPY);
    setOrder(*doc, plan, 20, 1, make(ACTION_MOVE, 5));
    EXPECT_FALSE(plan.orders[1].nestedPlan);
}

TEST(PlanRecords, ListsAndPlansAreCopiedDeeply)
{
    std::vector<ListEntry> say = {{ENC_SAY, 0, "Greetings"}, {ENC_FLEE, 0, ""}};
    EXPECT_EQ(copyList(say, LIST_ENCOUNTER)[0].text, "Greetings");
    // The list kind decides whether entry texts survive the copy: encounter lists keep them, army
    // type lists come back with empty text.
    EXPECT_TRUE(copyList(say, LIST_ARMY_TYPES)[0].text.empty());

    PhasePlan plan;
    plan.firstPhase = 0;
    plan.lastPhase = 4;
    plan.specialPlan = say;
    plan.orders[0].action = ACTION_HIRE;
    plan.orders[0].nestedPlan = std::make_unique<PhasePlan>();
    plan.orders[0].nestedPlan->specialPlan = say;
    plan.orders[1].list = say;
    PhasePlan copy = plan;
    ASSERT_TRUE(copy.orders[0].nestedPlan);
    EXPECT_NE(copy.orders[0].nestedPlan.get(), plan.orders[0].nestedPlan.get());
    // Writing through the copy and then reading the original shows that the nested plan's own list
    // was duplicated as well, not just the outer plan.
    copy.orders[0].nestedPlan->specialPlan[0].text = "changed";
    EXPECT_EQ(plan.orders[0].nestedPlan->specialPlan[0].text, "Greetings");

    // Clearing resets the phase range and all the orders but keeps specialPlan, so it is not the
    // same as assigning a new PhasePlan.
    clearPlan(plan);
    EXPECT_EQ(plan.firstPhase, -1);
    EXPECT_EQ(plan.lastPhase, -1);
    EXPECT_EQ(plan.specialPlan, say);
    for (const Order& o : plan.orders) {
        EXPECT_EQ(o.action, EMPTY_ACTION);
        EXPECT_EQ(o.target, -1);
        EXPECT_EQ(o.param2, -1);
        EXPECT_EQ(o.listKind, 0);
        EXPECT_TRUE(o.list.empty());
        EXPECT_FALSE(o.nestedPlan);
    }
}

TEST(PlanRecords, TablesOfKindsAndSpells)
{
    EXPECT_EQ(actionEntryText(ACTION_MOVE), "MO  Move");
    EXPECT_EQ(actionEntryText(ACTION_PICK_UP), "PI  Pick Up Army(s)");
    EXPECT_EQ(actionAbbreviation(EMPTY_ACTION), "__");
    // A number without an action yields an empty text, whereas the empty action has a visible
    // "__".
    EXPECT_EQ(actionAbbreviation(22), "");
    EXPECT_EQ(spellInfo(SPELL_CHARM).abbreviation, std::string("CH"));
    EXPECT_TRUE(isActionSpell(SPELL_CHARM) && isCombatSpell(SPELL_CHARM));
    EXPECT_FALSE(isActionSpell(3));
    EXPECT_EQ(spellInfo(99).abbreviation, std::string("NS"));
    EXPECT_EQ(spellOfItemKind(15), 0);
    // Kinds 15 to 34 map to spells 0 to 19; kind 35 is the first one past them.
    EXPECT_EQ(spellOfItemKind(34), 19);
    EXPECT_EQ(spellOfItemKind(35), SPELL_NONE);
    EXPECT_EQ(encounterAbbreviation(ENC_SCOUT), "SC");
    EXPECT_EQ(abilityAbbreviation(14), "SA");
}

}  // namespace
