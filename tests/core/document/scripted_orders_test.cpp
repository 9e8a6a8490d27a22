// Orders from a script: the Enter Moves rules on changed orders, nested plans, one undo step, and
// the line form's reading of each kind of order.
#include <gtest/gtest.h>

#include "core/document/ScriptedOrders.h"
#include "core/model/OrdersHistory.h"
#include "core/model/PlanOperations.h"
#include "core/support/UserInterface.h"
#include "tests/support/MapFixtures.h"

namespace marl {
namespace {

using testing::makeMapDocument;
using testing::placeCharacter;
using testing::setAllKnown;

// Holds one 12 x 10 map document for each test. Orders reach it either as script text through
// lines() or as ScriptedOrder values built by hand; both go to applyScriptedOrders, which returns
// the refusals and stores nothing unless that list is empty.
class ScriptedOrders : public ::testing::Test {
protected:
    RecordingUserInterface ui;
    // Declared after ui because it is made with ui: members are initialised in this order and
    // destroyed in reverse, so the document goes first.
    std::unique_ptr<GameDocument> doc = makeMapDocument(ui, 12, 10);

    void SetUp() override
    {
        setAllKnown(*doc, "Vale");
        placeCharacter(*doc, 12, 5, 5, 3);
        placeCharacter(*doc, 20, 6, 5, 3);
        // Character 30 gets no plan of its own; it is the one the Hire orders below name as their
        // target.
        placeCharacter(*doc, 30, 7, 5, 6);
        ensurePlan(*doc, doc->plan(12), 12);
        ensurePlan(*doc, doc->plan(20), 20);
    }
    // Fails the test on any parse refusal, so refusals seen later come from applyScriptedOrders.
    // The move is needed to avoid a copy, since a returned member is not moved by itself.
    std::vector<ScriptedOrder> lines(std::string_view text)
    {
        ParsedScript parsed = parseOrderLines(*doc, text);
        for (const ScriptRefusal& r : parsed.refusals)
            ADD_FAILURE() << r.line << ": " << r.reason;
        return std::move(parsed.orders);
    }
};

TEST_F(ScriptedOrders, StoresEveryOrderInOneUndoStepOrNothing)
{
    int move = doc->provinceNumber(6, 5);
    // A line holds character, phase counted from 1, action, then numbers such as the target.
    // Province (6, 5) is 6 * 30 + 5 = 185, so the first line stores Move to 185 in orders[0]. SP
    // names the special plan instead of a phase, and -1 ends its list.
    std::vector<ScriptedOrder> orders = lines("12 1 0 " + std::to_string(move) + " 0\n20 SP 3 -1\n");
    ASSERT_TRUE(applyScriptedOrders(*doc, orders).empty());
    EXPECT_EQ(doc->plan(12).orders[0].action, ACTION_MOVE);
    EXPECT_EQ(doc->plan(12).orders[0].target, move);
    EXPECT_EQ(doc->plan(20).specialPlan, (std::vector<ListEntry>{{ENC_TALK, 0, {}}}));
    EXPECT_TRUE(doc->IsModified());
    EXPECT_EQ(doc->ordersHistory().undoName(), "Set Orders");

    // One refusal: the good order beside it is not stored either.
    PhasePlan before = doc->plan(12);
    // Only the second line, whose list is empty, is refused. The whole plan is compared
    // afterwards, so a partly stored script would show.
    std::vector<ScriptedOrder> mixed = lines("12 2 1 5 0\n12 3 4 0 0 -1\n");
    std::vector<ScriptRefusal> refused = applyScriptedOrders(*doc, mixed);
    ASSERT_EQ(refused.size(), 1u);
    EXPECT_EQ(refused[0].line, 2);
    EXPECT_TRUE(doc->plan(12) == before);
    EXPECT_TRUE(ui.messages.empty()) << "a refusal is returned, not shown";
}

TEST_F(ScriptedOrders, PhasesOutsideThePlanAndKindsNeverEnteredAreRefused)
{
    PhasePlan& plan = doc->plan(20);
    // The plan counts phases from 0 while lines and messages count from 1: 2 and 3 here are phases
    // 3 and 4 in the script.
    plan.firstPhase = 2;
    plan.lastPhase = 3;
    // Refusals come back in the order of the lines. The fourth line lies inside the plan and its
    // trailing blank does no harm; the fifth names phase 2, before the first phase, yet draws no
    // refusal.
    std::vector<ScriptedOrder> orders = lines("20 1 1 5 0\n20 5 1 5 0\n20 3 21 0 0\n20 4 1 5 0 \n20 2 19 0 0\n");
    std::vector<ScriptRefusal> refused = applyScriptedOrders(*doc, orders);
    ASSERT_EQ(refused.size(), 3u);
    EXPECT_EQ(refused[0].reason, "phase 1 comes before the first phase this character acts in (3)");
    EXPECT_EQ(refused[1].reason, "phase 5 comes after the last phase this character acts in (4)");
    EXPECT_EQ(refused[2].reason, "action 21 cannot be entered");

    // The same kinds already in the plan (read from a moves file) pass when they do not change.
    plan.orders[2].action = ACTION_MA;
    ScriptedOrder same;
    same.character = 20;
    // Built by hand, the phase is the index into orders, so 2 matches plan.orders[2] above.
    same.phase = 2;
    same.order.action = ACTION_MA;
    EXPECT_TRUE(applyScriptedOrders(*doc, {same}).empty());
}

// The number is split back into column and row: 339 is 11 * 30 + 9 and fits, 340 is 11 * 30 + 10
// with row 10 off the map, and 360 is 12 * 30 with column 12 off it.
TEST_F(ScriptedOrders, TypedValuesAreThoseTheDialogsFieldsAccept)
{
    // The map is 12 x 10: provinces 0..11 x 0..9, numbered x * 30 + y.
    struct Case {
        const char* line;
        const char* reason;  // empty: stored
    } cases[] = {
        {"12 1 0 339 0", ""},  // 1110, the last province
        {"12 1 0 340 0", "the target 340 of the Move is not a province of the map"},
        {"12 1 15 360 0", "the target 360 of the Defend is not a province of the map"},
        {"12 1 0 -1 0", "the target -1 of the Move is not a province of the map"},
        {"12 1 6 60 0", ""},
        {"12 1 6 300 0", "the target 300 of the Fire Hero is not a character of the game"},
        {"12 1 17 -2 0", "the target -2 of the Trail is not a character of the game"},
        {"12 1 11 30 0 14 -1", "14 is not an encounter step"},
        {"12 SP 3 15 -1", "15 is not an encounter step"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // Bad values such as 340 or step 14 must still parse, because lines() fails on a parse
        // refusal; checking them is left to applyScriptedOrders.
        std::vector<ScriptedOrder> orders = lines(c.line);
        std::vector<ScriptRefusal> refused = applyScriptedOrders(*doc, orders);
        if (*c.reason == '\0') {
            EXPECT_TRUE(refused.empty()) << refused.front().reason;
        } else {
            ASSERT_EQ(refused.size(), 1u);
            EXPECT_EQ(refused[0].reason, c.reason);
        }
    }
}

TEST_F(ScriptedOrders, ANestedPlanIsCheckedInThePhasesItSpans)
{
    // A Hire in phase 2: the hired hero's plan spans phases 3..5.
    ScriptedOrder hire;
    hire.line = 7;
    hire.character = 12;
    // Index 1 is phase 2, so the nested plan begins at index 2, one phase after the Hire.
    hire.phase = 1;
    hire.order.action = ACTION_HIRE;
    hire.order.target = 30;
    hire.nestedGiven = true;
    hire.order.nestedPlan = std::make_unique<PhasePlan>();
    hire.order.nestedPlan->orders[1].action = ACTION_EXPLORE;  // before the nested plan's first phase
    std::vector<ScriptRefusal> refused = applyScriptedOrders(*doc, {hire});
    ASSERT_EQ(refused.size(), 1u);
    EXPECT_EQ(refused[0].line, 7);
    EXPECT_EQ(refused[0].reason, "in the nested plan, phase 2: phase 2 comes before the first phase this character acts in (3)");

    // The braces in the calls copy hire, nested plan included, so the same object can be corrected
    // and given again after each refusal.
    hire.order.nestedPlan->orders[1] = Order{};
    hire.order.nestedPlan->orders[2].action = ACTION_RECRUIT;  // without armies
    refused = applyScriptedOrders(*doc, {hire});
    ASSERT_EQ(refused.size(), 1u);
    EXPECT_EQ(refused[0].reason, "in the nested plan, phase 3: You must Recruit/PickUp/Leave/Disband at least one army");

    hire.order.nestedPlan->orders[2].action = ACTION_EXPLORE;
    hire.order.nestedPlan->orders[2].target = doc->provinceNumber(7, 5);
    ASSERT_TRUE(applyScriptedOrders(*doc, {hire}).empty());
    const PhasePlan* nested = doc->plan(12).orders[1].nestedPlan.get();
    ASSERT_NE(nested, nullptr);
    // The test never set this field: applying the Hire from phase index 1 made it 1 + 1 = 2.
    EXPECT_EQ(nested->firstPhase, 2);
    EXPECT_EQ(nested->orders[2].action, ACTION_EXPLORE);

    // The line form gives no nested plan: a new Hire gets a fresh one.
    std::vector<ScriptedOrder> fresh = lines("20 1 5 30 0\n");
    ASSERT_TRUE(applyScriptedOrders(*doc, fresh).empty());
    ASSERT_NE(doc->plan(20).orders[0].nestedPlan, nullptr);
    EXPECT_EQ(doc->plan(20).orders[0].nestedPlan->firstPhase, 1);
}

TEST_F(ScriptedOrders, TheLineFormReadsEachKindAsTheMovesFileWritesIt)
{
    std::vector<ScriptedOrder> orders = lines("# a comment\n"
                                              "  \n"
                                              "12 1 2 4 0 0 9 3 4 \"Hail, friend\" -1\r\n"
                                              "12 2 3 0 0 1 2 -1\n"
                                              "12 3 14 30 0 200\n"
                                              "12 4 1 5 0\n"
                                              "12 sp -1\n");
    ASSERT_EQ(orders.size(), 5u);
    EXPECT_EQ(orders[0].line, 3);
    EXPECT_EQ(orders[0].order.list,
              (std::vector<ListEntry>{{ENC_CAST, 9, {}}, {ENC_TALK, 0, {}}, {ENC_SAY, 0, "Hail, friend"}}));
    EXPECT_EQ(orders[1].order.list, (std::vector<ListEntry>{{1, 0, {}}, {2, 0, {}}}));
    EXPECT_EQ(orders[2].order.extra, 200);
    EXPECT_EQ(orders[3].phase, 3);
    // Phase -1 marks the special plan, and SP is read in small letters too. A lone -1 gives an
    // empty list.
    EXPECT_EQ(orders[4].phase, -1);
    EXPECT_TRUE(orders[4].order.list.empty());
}

}  // namespace
}  // namespace marl
