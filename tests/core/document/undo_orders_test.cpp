// Undo and redo of the orders: every kind of change taken back and done again, with the whole
// orders state and the moves file compared; the modified mark through save, undo and redo; the
// length of the history and where it drops steps.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/document/DocumentLifecycle.h"
#include "core/document/EnterMoves.h"
#include "core/document/MapInteraction.h"
#include "core/document/OrderCommands.h"
#include "core/document/UndoOrders.h"
#include "core/formats/MovesFile.h"
#include "core/formats/ResultsText.h"
#include "core/model/GameDocument.h"
#include "core/model/OrdersHistory.h"
#include "core/model/PlanOperations.h"
#include "core/orders/Diplomacy.h"
#include "core/orders/NewKing.h"
#include "core/orders/OrdersSummary.h"
#include "core/orders/RefreshTexts.h"
#include "core/support/UserInterface.h"
#include "tests/support/HintRecorder.h"
#include "tests/support/MovesFixtures.h"
#include "tests/support/TempDir.h"

namespace marl {
namespace {

// Everything an undo must give back, and the texts built from it.
struct OrdersState {
    std::vector<PhasePlan> plans;
    KingdomOrders kingdom;
    std::vector<std::string> messages;
    std::string moves;
    LineStore summary;
    LineStore results;

    bool sameOrders(const OrdersState& o) const
    {
        return plans == o.plans && kingdom == o.kingdom && messages == o.messages;
    }
};

OrdersState stateOf(const GameDocument& doc)
{
    return {std::vector<PhasePlan>(doc.orderTable.begin(), doc.orderTable.end()),
            captureKingdomOrders(doc),
            std::vector<std::string>(doc.kingdomMessages.begin(), doc.kingdomMessages.end()),
            buildMovesFile(doc),
            doc.actionsText,
            doc.resultsText};
}

// The orders summary carries the modified mark: it is compared only where the mark is the same.
void expectSame(const OrdersState& a, const OrdersState& b, const std::string& what, bool sameMark = true)
{
    EXPECT_EQ(a.moves, b.moves) << what;
    EXPECT_TRUE(a.sameOrders(b)) << what;
    EXPECT_EQ(a.results, b.results) << what;
    if (sameMark) {
        EXPECT_EQ(a.summary, b.summary) << what;
    }
}

// The king Aldric (3) and heroes 12..15 of kingdom 3, every plan full (lists, nested plans, Say
// texts) and three messages; a foreign hero 40 to charm.  The document is as just opened.
class UndoOrders : public ::testing::Test {
protected:
    RecordingUserInterface ui;
    std::unique_ptr<GameDocument> doc = std::make_unique<GameDocument>(ui);
    ResultsOptions options;
    MapViewState state;

    void SetUp() override
    {
        testing::prepareMovesKingdom(*doc, 4);
        testing::fillFullPlans(*doc);
        doc->pathName = "/turns/XK12T5.K3";
        doc->characters[40].name = "Wendel";
        doc->characters[40].kingdom = 6;
        doc->characters[40].x = 5;
        doc->characters[40].y = 5;
        doc->province(0, 0).race = 1;
        doc->province(0, 0).armyTypes = {1, 2};
        buildResultsText(*doc, options);
        buildActionsText(*doc);
        doc->ordersHistory().reset(*doc);
    }

    void select(int c, PhasePlan* plan, int phase, int x, int y, int id = 0)
    {
        state.currentCharacter = c;
        state.currentPlan = plan;
        state.currentPhase = phase;
        state.targetColumn = x;
        state.targetRow = y;
        state.targetId = static_cast<int16_t>(id);
    }
    void mapCommand(int c, int phase, int id, int x = 5, int y = 5, int targetId = 40)
    {
        select(c, &doc->plan(c), phase, x, y, targetId);
        ASSERT_EQ(runMapCommand(*doc, state, id).outcome, MapCommandResult::Stored);
    }
    // The Enter Moves dialog on `phase`: each round gets the model and says how it closed.
    void enterMoves(int c, PhasePlan& plan, int phase, std::optional<OrderPreset> preset,
                    std::function<DialogEnd(EnterMovesModel&)> dialog)
    {
        runPhaseEdits(*doc, phase, c, plan, preset, dialog, {});
    }
};

TEST_F(UndoOrders, EveryKindOfChangeIsUndoneAndRedoneWhole)
{
    struct Change {
        std::vector<std::string> steps;  // the steps the change records, in order
        std::function<void()> run;
    };
    const std::vector<Change> changes = {
        {{"Move of Hero 12"}, [&] { mapCommand(12, 0, ID_MAP_MOVE, 6, 5); }},
        // A nested plan for the charmed hero: the undo takes it away again.
        {{"Charm of Hero 13"}, [&] { mapCommand(13, 1, ID_MAP_CHARM); }},
        {{"Practice Druid of Hero 14"}, [&] { mapCommand(14, 3, 32819); }},
        // An order in the charmed hero's nested plan.
        {{"Move of Wendel"},
         [&] {
             PhasePlan* nested = doc->orderTable[13].orders[1].nestedPlan.get();
             ASSERT_NE(nested, nullptr);
             select(40, nested, 3, 7, 7, 0);
             ASSERT_EQ(runMapCommand(*doc, state, ID_MAP_MOVE).outcome, MapCommandResult::Stored);
         }},
        {{"Recruit Army(s) of Hero 12"},
         [&] {
             select(12, &doc->orderTable[12], 0, 0, 0, 0);
             MapCommandResult request = recruitRequest(*doc, state);
             ASSERT_EQ(request.outcome, MapCommandResult::OpenDialog);
             enterMoves(12, *request.plan, request.phase, request.preset, [](EnterMovesModel& m) {
                 EXPECT_TRUE(m.addEntry("LC Light Cavalry"));
                 return DialogEnd::Ok;
             });
         }},
        // OK with Next Phase stores each phase: one step each.
        {{"Explore of Hero 12", "Defend of Hero 12"},
         [&] {
             enterMoves(12, doc->orderTable[12], 2, std::nullopt, [](EnterMovesModel& m) {
                 m.changeAction(m.phase() == 2 ? ACTION_EXPLORE : ACTION_DEFEND);
                 m.mainEdited("0506");
                 return m.phase() == 2 ? DialogEnd::NextPhase : DialogEnd::Ok;
             });
         }},
        {{"Clear of Hero 12"},
         [&] {
             enterMoves(12, doc->orderTable[12], 4, std::nullopt, [](EnterMovesModel& m) {
                 m.clear();
                 return DialogEnd::Ok;
             });
         }},
        {{"Clear Special Encounter Plan of Hero 14"},
         [&] {
             enterMoves(14, doc->orderTable[14], -1, std::nullopt, [](EnterMovesModel& m) {
                 m.clear();
                 return DialogEnd::Ok;
             });
         }},
        // Repeat Action as the command runs it: the Defend of phase 3 goes into the emptied phase 4.
        {{"Repeat Action of Hero 12"},
         [&] {
             ASSERT_TRUE(repeatAction(*doc, doc->orderTable[12], 12));
             ordersChanged(*doc, Hint::Orders | Hint::Route, orderStepName(*doc, "Repeat Action", 12));
         }},
        {{"Treat With Kings"}, [&] { applyTreaty(*doc, TreatyKind::Treat, {1, 5, 7}); }},
        {{"Break With Kings"}, [&] { applyTreaty(*doc, TreatyKind::Break, {5}); }},
        {{"Vote"}, [&] { applyVote(*doc, 7); }},
        {{"Call for a Vote"}, [&] { toggleCallForVote(*doc); }},
        {{"Send Message"},
         [&] {
             MessageSlots slots;
             std::copy(doc->kingdomMessages.begin(), doc->kingdomMessages.end(), slots.begin());
             slots[0].clear();
             slots[2 + 9] = "Meet me at the ford.";
             ASSERT_TRUE(applyMessages(*doc, slots));
         }},
        {{"Set New Abilities"},
         [&] {
             NewKingForm form = newKingForm(*doc);
             form.name = "Berengar";
             form.title = "Margrave";
             form.female = true;
             form.temperament = 3;
             form.points = {0, 0, 2, 9};
             ASSERT_TRUE(applyNewKing(*doc, form, options));
         }},
    };

    OrdersState initial = stateOf(*doc);
    std::vector<std::string> allSteps;
    for (const Change& change : changes) {
        const std::string what = change.steps.front();
        OrdersState before = stateOf(*doc);
        size_t depth = doc->ordersHistory().position();
        change.run();
        OrdersState after = stateOf(*doc);
        ASSERT_FALSE(after.sameOrders(before)) << what;
        ASSERT_EQ(doc->ordersHistory().position(), depth + change.steps.size()) << what;
        EXPECT_EQ(undoMenuText(*doc), "Undo " + change.steps.back()) << what;
        EXPECT_EQ(redoMenuText(*doc), "Redo") << what;

        for (size_t i = 0; i < change.steps.size(); ++i)
            ASSERT_TRUE(undoOrders(*doc, options)) << what;
        expectSame(stateOf(*doc), before, what + " undone");
        EXPECT_EQ(redoMenuText(*doc), "Redo " + change.steps.front()) << what;
        for (size_t i = 0; i < change.steps.size(); ++i)
            ASSERT_TRUE(redoOrders(*doc, options)) << what;
        expectSame(stateOf(*doc), after, what + " redone");
        EXPECT_TRUE(doc->IsModified()) << what;
        allSteps.insert(allSteps.end(), change.steps.begin(), change.steps.end());
    }

    // Back through every step to the orders as opened, which are those on disk.
    OrdersState last = stateOf(*doc);
    for (auto step = allSteps.rbegin(); step != allSteps.rend(); ++step) {
        EXPECT_EQ(undoMenuText(*doc), "Undo " + *step);
        ASSERT_TRUE(undoOrders(*doc, options));
    }
    EXPECT_FALSE(undoOrders(*doc, options));
    EXPECT_EQ(undoMenuText(*doc), "Undo");
    expectSame(stateOf(*doc), initial, "all undone");
    EXPECT_FALSE(doc->IsModified());
    while (redoOrders(*doc, options)) {
    }
    expectSame(stateOf(*doc), last, "all redone");
    EXPECT_TRUE(doc->IsModified());
}

TEST_F(UndoOrders, UndoTellsTheViewsAsTheChangeDidAndTheRouteFollows)
{
    mapCommand(12, 0, ID_MAP_MOVE, 6, 5);
    applyVote(*doc, 7);
    NewKingForm form = newKingForm(*doc);
    form.points = {1, 1, 4, 4};
    ASSERT_TRUE(applyNewKing(*doc, form, options));

    testing::HintRecorder views(*doc);
    ASSERT_TRUE(undoOrders(*doc, options));  // the king: the results text too
    ASSERT_TRUE(undoOrders(*doc, options));  // the vote
    ASSERT_TRUE(undoOrders(*doc, options));  // the move
    EXPECT_EQ(views.hints, (std::vector<unsigned>{bits(Hint::All), bits(Hint::Orders | Hint::Route), bits(Hint::Orders | Hint::Route)}));
}

TEST_F(UndoOrders, ASelectedNestedPlanThatUndoTookAwayIsNotUsedAgain)
{
    mapCommand(13, 1, ID_MAP_CHARM);
    PhasePlan* nested = doc->orderTable[13].orders[1].nestedPlan.get();
    select(40, nested, 3, 7, 7);
    ASSERT_TRUE(undoOrders(*doc, options));
    EXPECT_FALSE(isPlanOf(*doc, state.currentPlan, 40));
    // The stale selection falls back to the hero's own plan.
    ASSERT_EQ(runMapCommand(*doc, state, ID_MAP_MOVE).outcome, MapCommandResult::Stored);
    EXPECT_EQ(state.currentPlan, &doc->orderTable[40]);
    EXPECT_FALSE(canRedoOrders(*doc));  // the new change dropped the undone Charm
}

TEST_F(UndoOrders, TheModifiedMarkFollowsTheSavedOrders)
{
    testing::TempDir dir;
    const std::string turnFile = (dir / "XK12T5.K3").string();
    auto modified = [&] { return doc->IsModified(); };

    const OrdersState initial = stateOf(*doc);
    mapCommand(12, 0, ID_MAP_MOVE, 6, 5);  // A
    applyVote(*doc, 7);                     // B
    EXPECT_TRUE(modified());
    ASSERT_TRUE(saveMovesFile(*doc, turnFile));
    const std::string saved = testing::readFile(dir / "QV12T5.K3");
    EXPECT_FALSE(modified());
    EXPECT_EQ(undoMenuText(*doc), "Undo Vote");  // saving keeps the history

    ASSERT_TRUE(undoOrders(*doc, options));
    EXPECT_TRUE(modified());
    ASSERT_TRUE(redoOrders(*doc, options));
    EXPECT_FALSE(modified());
    EXPECT_EQ(buildMovesFile(*doc), saved);

    // Before the save and back to it.
    ASSERT_TRUE(undoOrders(*doc, options));
    ASSERT_TRUE(undoOrders(*doc, options));
    EXPECT_TRUE(modified());
    ASSERT_TRUE(redoOrders(*doc, options));
    ASSERT_TRUE(redoOrders(*doc, options));
    EXPECT_FALSE(modified());

    // A new change after an undo drops the steps undone, and the saved orders with them: the
    // orders as opened are no longer those on disk.
    const OrdersState opened = initial;
    ASSERT_TRUE(undoOrders(*doc, options));
    ASSERT_TRUE(undoOrders(*doc, options));
    mapCommand(12, 0, ID_MAP_EXPLORE, 6, 5);  // C
    EXPECT_FALSE(canRedoOrders(*doc));
    EXPECT_EQ(redoMenuText(*doc), "Redo");
    ASSERT_TRUE(undoOrders(*doc, options));
    expectSame(stateOf(*doc), opened, "C undone", false);
    EXPECT_TRUE(modified());
}

TEST_F(UndoOrders, AChangeThatChangesNothingRecordsNoStep)
{
    applyVote(*doc, 7);
    size_t steps = doc->ordersHistory().size();
    applyVote(*doc, 7);
    EXPECT_EQ(doc->ordersHistory().size(), steps);
    EXPECT_EQ(undoMenuText(*doc), "Undo Vote");
}

TEST_F(UndoOrders, TwoHundredAndFiftyStepsGoBackToTheStart)
{
    OrdersState initial = stateOf(*doc);
    for (int i = 0; i < 250; ++i)
        mapCommand(12 + i % 4, i % 5, ID_MAP_MOVE, i % 30, i % 15);
    EXPECT_EQ(doc->ordersHistory().size(), 250u);
    int undone = 0;
    while (undoOrders(*doc, options))
        ++undone;
    EXPECT_EQ(undone, 250);
    expectSame(stateOf(*doc), initial, "250 undone");
    EXPECT_FALSE(doc->IsModified());
}

TEST(OrdersHistoryLimit, TheOldestStepGoesAndTheSavedStateWithIt)
{
    RecordingUserInterface ui;
    GameDocument doc(ui);
    doc.kingNumber = 3;
    OrdersHistory history(3);
    history.reset(doc);
    for (int vote = 1; vote <= 5; ++vote) {
        doc.kingdoms[3].vote = static_cast<uint16_t>(vote);
        ASSERT_TRUE(history.record(doc, "Vote " + std::to_string(vote), Hint::Orders));
    }
    EXPECT_EQ(history.size(), 3u);
    int undone = 0;
    while (history.undo(doc))
        ++undone;
    EXPECT_EQ(undone, 3);
    EXPECT_EQ(doc.kingdoms[3].vote, 2);  // the state after the oldest step kept
    EXPECT_FALSE(history.atSavedState());
    EXPECT_EQ(history.redoName(), "Vote 3");
}

// A new document's history starts from its empty orders without copying them: the first steps
// of a plan, a message and the king's vote are undone back to empty and done again.
TEST(OrdersHistoryNewDocument, StepsOfANewDocumentGoBackToItsEmptyOrders)
{
    RecordingUserInterface ui;
    GameDocument doc(ui);
    OrdersHistory& history = doc.ordersHistory();
    doc.plan(7).orders[0].action = 12;
    ASSERT_TRUE(history.record(doc, "Plan", Hint::Orders));
    doc.kingdomMessages[2] = "Greetings";
    doc.kingdoms[0].vote = 4;
    ASSERT_TRUE(history.record(doc, "Message and vote", Hint::Orders));
    EXPECT_FALSE(history.record(doc, "Nothing", Hint::Orders));
    while (history.undo(doc)) {
    }
    EXPECT_EQ(doc.plan(7), PhasePlan{});
    EXPECT_EQ(doc.kingdomMessages[2], "");
    EXPECT_EQ(doc.kingdoms[0].vote, 0);
    EXPECT_TRUE(history.atSavedState());
    while (history.redo(doc)) {
    }
    EXPECT_EQ(doc.plan(7).orders[0].action, 12);
    EXPECT_EQ(doc.kingdomMessages[2], "Greetings");
    EXPECT_EQ(doc.kingdoms[0].vote, 4);
}

// A merge clears the plan of a character the player cannot place; no undo or redo brings the
// orders it cleared back.
TEST_F(UndoOrders, APlanAMergeReplacedStaysReplacedThroughUndoAndRedo)
{
    mapCommand(12, 0, ID_MAP_MOVE, 6, 5);
    applyVote(*doc, 7);
    doc->orderTable[12] = PhasePlan{};
    doc->ordersHistory().absorb(*doc);
    const PhasePlan cleared = doc->orderTable[12];
    ASSERT_TRUE(undoOrders(*doc, options));  // the vote
    ASSERT_TRUE(undoOrders(*doc, options));  // the move, which no longer has a plan to take back
    EXPECT_TRUE(doc->orderTable[12] == cleared);
    ASSERT_TRUE(redoOrders(*doc, options));
    ASSERT_TRUE(redoOrders(*doc, options));
    EXPECT_TRUE(doc->orderTable[12] == cleared);
}

}  // namespace
}  // namespace marl
