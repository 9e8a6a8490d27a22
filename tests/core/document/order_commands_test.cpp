// The map's order commands: what each direct command stores, the nested plan of Resurrection and
// Charm, the follow-up after a change, refusals, the presets of the dialog commands and the five
// context menus.
#include <gtest/gtest.h>

#include "core/document/MapInteraction.h"
#include "core/document/OrderCommands.h"
#include "core/document/UndoOrders.h"
#include "core/model/OrdersHistory.h"
#include "core/model/ResultsOptions.h"
#include "core/orders/MoveAnalysis.h"
#include "core/orders/RefreshTexts.h"
#include "core/model/PlanOperations.h"
#include "core/support/UserInterface.h"
#include "tests/support/HintRecorder.h"
#include "tests/support/MapFixtures.h"

namespace marl {
namespace {

using testing::HintRecorder;
using testing::makeMapDocument;
using testing::placeCharacter;
using testing::setAllKnown;
using testing::setKnown;

// Leader 12 of kingdom 3 in 0606, dropped on 0806 unless a case says otherwise.
class MapCommands : public ::testing::Test {
protected:
    RecordingUserInterface ui;
    std::unique_ptr<GameDocument> doc = makeMapDocument(ui, 12, 10);
    // Stands in for what a drop on the map leaves behind: whose plan is edited, in which phase,
    // and what was dropped on.
    MapViewState state;

    int16_t province(int x, int y) const { return doc->provinceNumber(x, y); }

    void SetUp() override
    {
        setAllKnown(*doc, "Vale");
        placeCharacter(*doc, 12, 5, 5, 3);
        // Hero 30 of kingdom 6 stands on the drop province, so one selection serves commands aimed
        // at a province and commands aimed at a character.
        placeCharacter(*doc, 30, 7, 5, 6);
        select(0, 7, 5, 30);
    }
    // The plan is always leader 12's; a test about another character overwrites the state
    // afterwards. The id may carry a route step in its high byte, as in (2 << 8) | 30 = 542.
    void select(int phase, int x, int y, int id)
    {
        state.currentCharacter = 12;
        state.currentPlan = &doc->orderTable[12];
        state.currentPhase = phase;
        state.targetColumn = x;
        state.targetRow = y;
        state.targetId = static_cast<int16_t>(id);
    }
    PhasePlan& plan() { return doc->orderTable[12]; }
    // Leader 12 leads light cavalry (four movement points, no transport) over its own lands.
    void giveCavalry()
    {
        // Gives every province of the 12 by 10 map to the leader's kingdom, so foreign land plays
        // no part in the route.
        for (int x = 0; x < 12; ++x)
            for (int y = 0; y < 10; ++y)
                doc->province(x, y).owner = 3;
        doc->kingdom(3).relation = 2;
        testing::addArmy(*doc, 5, 5, 12, 5);
        // The count is held apart from the list of armies and has to be brought into step after
        // adding one.
        doc->armyCount = static_cast<int>(doc->visibleArmies.size());
    }
};

TEST_F(MapCommands, DirectCommandsStoreTheirOrder)
{
    // What target means depends on the action: a province for a move, a character for a trail, the
    // spell for a cast, whose param2 then tells what it is cast on. For the practice commands
    // listed, target is the id less 32809, so 32819 gives 10.
    struct Case {
        int id;
        int targetId;
        int action, target, param2;
    } cases[] = {
        {ID_MAP_MOVE, 30, ACTION_MOVE, province(7, 5), 0},
        {ID_MAP_EXPLORE, 30, ACTION_EXPLORE, province(7, 5), 0},  // the drop province, not the leader's
        {ID_MAP_SPY, 30, ACTION_SPY, province(7, 5), 0},
        {ID_MAP_DEFEND, 30, ACTION_DEFEND, province(7, 5), 0},
        {ID_MAP_TRAIL, 30, ACTION_TRAIL, 30, 0},
        {ID_MAP_TRAIL, (2 << 8) | 30, ACTION_TRAIL, 30, 0},  // a route step of hero 30
        {32809, 30, ACTION_PRACTICE, 0, 0},                   // Tactics
        {32819, 30, ACTION_PRACTICE, 10, 0},                  // Druid
        {32821, 30, ACTION_PRACTICE, 12, 0},                  // Exploration
        {32823, 30, ACTION_PRACTICE, 14, 0},                  // Sage
        {ID_MAP_BLESS, 30, ACTION_CAST, 2, province(7, 5)},
        {ID_MAP_PART_SEA, 30, ACTION_CAST, 1, province(7, 5)},
        {ID_MAP_FLOOD, 30, ACTION_CAST, 8, province(7, 5)},
        {ID_MAP_TORNADO, 30, ACTION_CAST, 9, province(7, 5)},
        {ID_MAP_EARTHQUAKE, 30, ACTION_CAST, 10, province(7, 5)},
        {ID_MAP_SKELETAL_ARMY, 30, ACTION_CAST, 4, province(7, 5)},
        {ID_MAP_PLAGUE, 30, ACTION_CAST, 6, province(7, 5)},
        {ID_MAP_CLAIRVOYANCE, 30, ACTION_CAST, 14, 30},
        {ID_MAP_KILL_ENEMY, 30, ACTION_CAST, 5, 30},
        {ID_MAP_ORATORY, (3 << 8) | 12, ACTION_CAST, 13, 12},
        {ID_MAP_PHANTASMAL_ARMIES, 30, ACTION_CAST, 17, 30},
        {ID_MAP_HIDE_FEATURE, 7, ACTION_CAST, 18, 7},
        {ID_MAP_RESURRECTION, 30, ACTION_CAST, 0, 30},
    };
    for (const Case& c : cases) {
        // Each case starts from a cleared plan, so nothing stored by the case before can satisfy
        // the checks, and the command has to make the plan usable itself.
        clearPlan(plan());
        select(2, 7, 5, c.targetId);
        MapCommandResult r = runMapCommand(*doc, state, c.id);
        ASSERT_EQ(r.outcome, MapCommandResult::Stored) << c.id;
        const Order& o = plan().orders[2];
        EXPECT_EQ(o.action, c.action) << c.id;
        // A route step's high byte must not reach the order: 542 is stored as 30.
        EXPECT_EQ(o.target, c.target) << c.id;
        EXPECT_EQ(o.param2, c.param2) << c.id;
        // Of the commands in this table just Resurrection brings in a character who needs orders
        // of his own. Charm does so too, but depends on the phase and has its own test.
        EXPECT_EQ(o.nestedPlan != nullptr, c.id == ID_MAP_RESURRECTION) << c.id;
        EXPECT_TRUE(o.list.empty()) << c.id;
        EXPECT_EQ(plan().firstPhase, 0) << c.id;  // made usable first
    }
}

TEST_F(MapCommands, CharmGivesTheCharmedANestedPlanFromTheDropProvince)
{
    ensurePlan(*doc, plan(), 12);
    // Puts the leader in a different province from the drop, so the start checked below can tell
    // the two apart.
    plan().orders[0].action = ACTION_MOVE;  // the leader casts from 0706
    plan().orders[0].target = province(6, 5);

    // Phase 4 is the last of the five, counted from 0. No phase is left for the charmed hero to
    // act in, so the order is stored without a nested plan.
    select(4, 7, 5, 30);
    ASSERT_EQ(runMapCommand(*doc, state, ID_MAP_CHARM).outcome, MapCommandResult::Stored);
    EXPECT_EQ(plan().orders[4].action, ACTION_CAST);
    EXPECT_EQ(plan().orders[4].target, SPELL_CHARM);
    EXPECT_EQ(plan().orders[4].param2, 30);
    EXPECT_EQ(plan().orders[4].nestedPlan, nullptr);

    select(2, 7, 5, 30);
    ASSERT_EQ(runMapCommand(*doc, state, ID_MAP_CHARM).outcome, MapCommandResult::Stored);
    const Order& o = plan().orders[2];
    EXPECT_EQ(o.target, SPELL_CHARM);
    EXPECT_EQ(o.param2, 30);
    ASSERT_NE(o.nestedPlan, nullptr);
    const PhasePlan& nested = *o.nestedPlan;
    // The charmed hero acts from the phase after the spell: cast in phase 2, his plan covers 3 and
    // 4.
    EXPECT_EQ(nested.firstPhase, 3);
    EXPECT_EQ(nested.lastPhase, 4);
    // Column 7 is the drop province; the leader's own place at that time would give 6.
    EXPECT_EQ(nested.startX, 7);
    EXPECT_EQ(nested.startY, 5);
    for (const Order& n : nested.orders)
        EXPECT_TRUE(isEmptyPhase(n));
    // The orders summary shows the charmed hero's block.
    bool shown = false;
    // The plan's address is compared as well as the number, because an entry for hero 30 with some
    // other plan would not prove that the nested one is summarised.
    for (const ActionIndexEntry& e : doc->actionIndex)
        shown = shown || (e.character == 30 && e.plan == o.nestedPlan.get());
    EXPECT_TRUE(shown);
}

TEST_F(MapCommands, AStoredOrderIsFollowedByTheSummaryTheHintAndTheMoveCheck)
{
    // Created before the command runs, so it receives the hint the command sends.
    HintRecorder views(*doc);
    select(0, 9, 5, 0);  // three provinces away
    ASSERT_EQ(runMapCommand(*doc, state, ID_MAP_MOVE).outcome, MapCommandResult::Stored);
    EXPECT_TRUE(doc->IsModified());
    EXPECT_EQ(views.hints, std::vector<unsigned>{3});
    bool summarised = false;
    // Column 9, row 5 is written 1006 in the summary. The search looks for this part alone, so the
    // rest of the line may change.
    for (const std::string& line : doc->actionsText)
        summarised = summarised || line.find("to 1006") != std::string::npos;
    EXPECT_TRUE(summarised);
    // An impossible move is still stored. The check afterwards reports it in a window and does not
    // take the order back.
    ASSERT_EQ(ui.windows.size(), 1u);
    EXPECT_EQ(ui.windows[0].title, "Move Analysis");
    EXPECT_NE(ui.windows[0].text.find("non-adjacent"), std::string::npos) << ui.windows[0].text;
}

TEST_F(MapCommands, AStoredOrderReplacesTheListAndNestedPlanOfThePhase)
{
    ensurePlan(*doc, plan(), 12);
    Order hire = emptyOrder();
    hire.action = ACTION_HIRE;
    hire.target = 40;
    hire.param2 = 2;
    // The hire order is handed over without a nested plan; storing it through setOrder creates one
    // for hero 40.
    setOrder(*doc, plan(), 12, 1, hire);
    ASSERT_NE(plan().orders[1].nestedPlan, nullptr);
    Order recruit = emptyOrder();
    recruit.action = ACTION_RECRUIT;
    recruit.listKind = LIST_ARMY_TYPES;
    // Gives phase 2 a list to lose, as phase 1 has a nested plan to lose.
    recruit.list = {{1, 0, {}}, {2, 0, {}}};
    setOrder(*doc, plan(), 12, 2, recruit);

    select(1, 7, 5, 30);
    runMapCommand(*doc, state, ID_MAP_TRAIL);
    EXPECT_EQ(plan().orders[1].action, ACTION_TRAIL);
    EXPECT_EQ(plan().orders[1].nestedPlan, nullptr);
    // Index entries hold plain pointers to plans. The nested plan is gone with the hire order, so
    // an entry left for hero 40 would point at freed memory.
    for (const ActionIndexEntry& e : doc->actionIndex)
        EXPECT_NE(e.character, 40) << "the hired hero's plan is still summarised";

    select(2, 7, 5, 30);
    runMapCommand(*doc, state, 32819);
    EXPECT_EQ(plan().orders[2].action, ACTION_PRACTICE);
    EXPECT_TRUE(plan().orders[2].list.empty());
    // The kind has to be reset together with the list, or an empty list would still be labelled as
    // army types.
    EXPECT_EQ(plan().orders[2].listKind, LIST_NONE);
}

TEST_F(MapCommands, RefusedWithoutASelectionOrOutsideThePlansPhases)
{
    HintRecorder views(*doc);
    // A hero joining in phase 2 cannot act in phase 1.
    ensurePlan(*doc, plan(), 12);
    // Hired in phase 1, the hero can act from phase 2 on. This copy is kept to show later that the
    // refused command changed nothing.
    PhasePlan late = freshNestedPlan(*doc, plan(), 12, 1);
    state.currentCharacter = 40;
    plan().orders[1].action = ACTION_HIRE;
    plan().orders[1].target = 40;
    plan().orders[1].nestedPlan = std::make_unique<PhasePlan>(late);
    // Points into the order itself, so it holds as long as that order and its nested plan are not
    // replaced.
    state.currentPlan = plan().orders[1].nestedPlan.get();
    state.currentPhase = 1;
    EXPECT_EQ(runMapCommand(*doc, state, ID_MAP_MOVE).outcome, MapCommandResult::Refused);
    EXPECT_EQ(ui.beeps, 1);
    EXPECT_EQ(*state.currentPlan, late);

    // The next new character in turn 12 has all five phases; in turn 0 it has none.
    doc->turn = 0;
    // The slot just after the last known character is the one for the next new character.
    state.currentCharacter = doc->characterCount;
    state.currentPlan = &doc->plan(doc->characterCount);
    state.currentPhase = 0;
    EXPECT_EQ(runMapCommand(*doc, state, ID_MAP_EXPLORE).outcome, MapCommandResult::Refused);
    EXPECT_EQ(ui.beeps, 2);

    state.currentCharacter = kNoCharacter;
    // With no character selected the command is refused silently; the count of beeps stays at 2.
    EXPECT_EQ(runMapCommand(*doc, state, ID_MAP_MOVE).outcome, MapCommandResult::Refused);
    select(0, 7, 5, 30);
    // 32808 belongs to no map command. It too is refused without a beep.
    EXPECT_EQ(runMapCommand(*doc, state, 32808).outcome, MapCommandResult::Refused);
    EXPECT_EQ(ui.beeps, 2);
    // Checked once for all four refusals: no view was told, and the document does not count as
    // changed.
    EXPECT_TRUE(views.hints.empty());
    EXPECT_FALSE(doc->IsModified());
    EXPECT_TRUE(isEmptyPhase(plan().orders[0]));
}

// Move To fills the phases from the selected one along the route, the check finds no fault in
// them, and one undo takes the whole fill back.
TEST_F(MapCommands, MoveToFillsThePhasesAlongTheRouteAsOneStep)
{
    giveCavalry();
    // Sea lies at column 7 alone, between the leader in column 5 and the target in column 8, so
    // the route has to leave row 5 and come back.
    for (int x = 0; x < 12; ++x)
        doc->province(x, 5).terrain = x == 7 ? TERRAIN_SEA : 0;  // the straight way east is sea
    ensurePlan(*doc, plan(), 12);
    plan().orders[0].action = ACTION_EXPLORE;
    plan().orders[0].target = province(5, 5);
    // Records the Explore order as an undo step of its own, so that undoing Move To has a known
    // state to return to.
    ordersChanged(*doc, Hint::Orders, "Explore");
    size_t stepsBefore = doc->ordersHistory().size();
    // A full copy by value, which later changes to the plan do not touch.
    PhasePlan before = plan();
    HintRecorder views(*doc);

    // Starting in phase 1 leaves phases 1 to 4, just enough for the four moves the detour takes.
    select(1, 8, 5, 0);  // three provinces east, four round the sea
    MapCommandResult r = runMapCommand(*doc, state, ID_MAP_MOVE_TO);
    ASSERT_EQ(r.outcome, MapCommandResult::Stored) << (ui.messages.empty() ? "" : ui.messages[0].text);
    EXPECT_EQ(plan().orders[0].action, ACTION_EXPLORE);  // the phase before is kept
    // The walk begins in the leader's own province, since exploring in phase 0 does not move him.
    MapPoint at{5, 5};
    for (int p = 1; p < 5; ++p) {
        const Order& o = plan().orders[p];
        ASSERT_EQ(o.action, ACTION_MOVE) << p;
        // A province number is column times radix plus row, so dividing gives the column and the
        // remainder gives the row.
        MapPoint to{o.target / doc->orderRadix(), o.target % doc->orderRadix()};
        EXPECT_TRUE(isAdjacent(*doc, at.x, at.y, to.x, to.y)) << p;
        EXPECT_NE(doc->province(to.x, to.y).terrain, TERRAIN_SEA) << p;
        // Each move is judged from where the one before ended, not from where the leader began.
        at = to;
    }
    EXPECT_EQ(at, (MapPoint{8, 5}));
    // Four phases are filled, yet the views are told once.
    EXPECT_EQ(views.hints, std::vector<unsigned>{3});
    // The text after << is evaluated just when the check fails, so windows[0] is not read while
    // the list is empty.
    EXPECT_TRUE(ui.windows.empty()) << ui.windows[0].text;  // the short check found nothing
    // The full analysis may report other matters; the test rules out broken steps in the route and
    // nothing else.
    AnalysisRun full = fullMoveAnalysis(*doc);
    for (const AnalysisProblem& p : full.problemList)
        EXPECT_EQ(p.text.find("non-adjacent"), std::string::npos) << p.text;

    ASSERT_EQ(doc->ordersHistory().size(), stepsBefore + 1);
    EXPECT_EQ(doc->ordersHistory().steps().back().name, "Move To of Hero12");
    ASSERT_TRUE(undoOrders(*doc, ResultsOptions{}));
    // Compares the whole plan, so the Explore order in phase 0 must have survived the undo as
    // well.
    EXPECT_EQ(plan(), before);
}

TEST_F(MapCommands, MoveToWithoutARouteSaysSoAndChangesNothing)
{
    // Sea in columns 8 and 11 over all ten rows leaves columns 9 and 10 as land that cannot be
    // reached on foot.
    for (int y = 0; y < 10; ++y)
        doc->province(8, y).terrain = TERRAIN_SEA;  // an island cut off by sea on both sides
    for (int y = 0; y < 10; ++y)
        doc->province(11, y).terrain = TERRAIN_SEA;
    // Sets owners and adds the army but leaves terrain alone, so the sea stays in place.
    giveCavalry();
    HintRecorder views(*doc);
    select(0, 9, 5, 0);
    EXPECT_EQ(runMapCommand(*doc, state, ID_MAP_MOVE_TO).outcome, MapCommandResult::Refused);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].caption, "Move To");
    // The message names both ends as the player knows them: the leader's province and the target.
    EXPECT_NE(ui.messages[0].text.find("No route from 0606 to 1006"), std::string::npos) << ui.messages[0].text;
    EXPECT_TRUE(views.hints.empty());
    EXPECT_FALSE(doc->IsModified());
}

TEST_F(MapCommands, DialogCommandsNameThePhaseAndThePreset)
{
    // An empty preset means that the dialog is given no order to start from. Phase -1 marks the
    // command that belongs to no single phase.
    struct Case {
        int id;
        int phase;
        std::optional<OrderPreset> preset;
    } cases[] = {
        {ID_MAP_ILLUSORY_TERRAIN, 3, OrderPreset{ACTION_CAST, 16, province(7, 5)}},
        {ID_MAP_SEARCH, 3, OrderPreset{ACTION_SEARCH, 30, 0}},
        {ID_MAP_ENCOUNTER, 3, OrderPreset{ACTION_ENCOUNTER, 30, 0}},
        {ID_MAP_PURSUE, 3, OrderPreset{ACTION_PURSUE, 30, 0}},
        {ID_MAP_GIVE, 3, OrderPreset{ACTION_GIVE, 0, 30}},
        {ID_MAP_HIRE, 3, OrderPreset{ACTION_HIRE, 30, 2}},
        {ID_MAP_FIRE, 3, OrderPreset{ACTION_FIRE, 30, 0}},
        {ID_MAP_LEAVE_ARMIES, 3, OrderPreset{ACTION_LEAVE, 0, 30}},
        {ID_MAP_PICK_UP_ARMIES, 3, OrderPreset{ACTION_PICK_UP, 0, 0}},
        {ID_MAP_DISBAND_ARMIES, 3, OrderPreset{ACTION_DISBAND, 0, 30}},
        {ID_MAP_USE_MAGIC_ITEM, 3, OrderPreset{ACTION_USE, 0, 0}},
        {ID_MAP_OTHER, 3, std::nullopt},
        {ID_MAP_SPECIAL_PLAN, -1, std::nullopt},
    };
    for (const Case& c : cases) {
        // The id again carries a route step, 798 for hero 30, and the presets must hold the plain
        // 30.
        select(3, 7, 5, (3 << 8) | 30);
        MapCommandResult r = runMapCommand(*doc, state, c.id);
        ASSERT_EQ(r.outcome, MapCommandResult::OpenDialog) << c.id;
        EXPECT_EQ(r.character, 12) << c.id;
        EXPECT_EQ(r.plan, &plan()) << c.id;
        EXPECT_EQ(r.phase, c.phase) << c.id;
        // Has to stop the test on a mismatch, because the checks below read r.preset when the case
        // expects one.
        ASSERT_EQ(r.preset.has_value(), c.preset.has_value()) << c.id;
        if (c.preset) {
            EXPECT_EQ(r.preset->action, c.preset->action) << c.id;
            EXPECT_EQ(r.preset->target, c.preset->target) << c.id;
            EXPECT_EQ(r.preset->param2, c.preset->param2) << c.id;
        }
    }
    // Asking for a dialog already makes the plan usable, but since no order is stored the document
    // does not count as changed.
    EXPECT_EQ(plan().firstPhase, 0);
    EXPECT_FALSE(doc->IsModified());

    // Recruiting goes through its own function, not a menu command. Here the target is the leader
    // himself in his own province, and his number becomes the preset's target.
    select(1, 5, 5, 12);
    MapCommandResult recruit = recruitRequest(*doc, state);
    ASSERT_EQ(recruit.outcome, MapCommandResult::OpenDialog);
    EXPECT_EQ(recruit.phase, 1);
    ASSERT_TRUE(recruit.preset);
    EXPECT_EQ(recruit.preset->action, ACTION_RECRUIT);
    EXPECT_EQ(recruit.preset->target, 12);
}

// The menus as the player sees them: entry texts in order, submenus as "Text>" followed by their
// entries and "<", separators left out.
std::vector<std::string> flatten(const std::vector<MapMenuEntry>& entries)
{
    std::vector<std::string> out;
    for (const MapMenuEntry& e : entries) {
        if (e.submenu) {
            out.push_back(std::string(e.submenu) + ">");
            // Submenus are flattened by the same function, so deeper nesting would work too. The
            // temporary list lives until the loop ends, which allows its strings to be moved out.
            for (std::string& s : flatten(e.entries))
                out.push_back(std::move(s));
            out.push_back("<");
        } else if (!e.separator()) {
            const MapCommand* command = findMapCommand(e.command);
            // A menu entry whose command is not in the table shows up as "?" in the comparison
            // instead of crashing the test.
            out.push_back(command ? command->menuText : "?");
        }
    }
    return out;
}

TEST(MapMenus, FiveMenusWithTheirEntries)
{
    using V = std::vector<std::string>;
    // Texts are compared exactly and in order, with the & that marks the access key, so moving or
    // renaming an entry means changing this list too.
    EXPECT_EQ(flatten(mapMenuEntries(MENU_POP)),
              (V{"&Practice>", "Tactics", "March", "Naval", "Archery", "Melee", "White", "Necromacy", "Elemental",
                 "Psychic", "Illusions", "Druid", "Thief", "Exploration", "Spy", "Sage", "<", "&Cast Spell>", "&Bless",
                 "&Part Sea", "&Illusory Terrain", "&Flood", "&Tornado", "&Earthquake", "&Skeletal Army", "&Plague",
                 "&Oratory", "&Phantasmal Armies", "<", "&Defend", "&Move", "&Spy", "&Explore", "&Leave Armies...",
                 "&Pick Up Armies...", "D&isband Armies...", "&Use Magic Item...", "&Special Encounter Plan...",
                 "Other..."}));
    EXPECT_EQ(flatten(mapMenuEntries(MENU_CHARACTER)),
              (V{"&Cast Spell>", "&Resurrection", "&Charm", "&Oratory", "&Clairvoyance", "&Phantasmal Armies",
                 "&Kill Enemy", "<", "&Move", "Move T&o...", "&Trail", "&Pursue...", "&Encounter...", "&Give...", "&Leave Armies...",
                 "&Hire...", "&Fire"}));
    EXPECT_EQ(flatten(mapMenuEntries(MENU_SAME_PROVINCE)),
              (V{"&Cast Spell>", "&Bless", "&Part Sea", "&Illusory Terrain", "&Flood", "&Tornado", "&Earthquake",
                 "&Skeletal Army", "&Plague", "<", "&Move", "&Spy", "&Explore", "&Defend"}));
    EXPECT_EQ(flatten(mapMenuEntries(MENU_CAST_SPELL)),
              (V{"&Move", "Move T&o...", "&Defend", "&Bless", "&Part Sea", "&Illusory Terrain", "&Flood", "&Tornado", "&Earthquake",
                 "&Plague"}));
    EXPECT_EQ(flatten(mapMenuEntries(MENU_FEATURE)), (V{"&Search...", "&Hide Feature"}));
    EXPECT_EQ(mapMenuName(MENU_SAME_PROVINCE), "Same Province");
    // A number past the five menus gives an empty list, not an error.
    EXPECT_TRUE(mapMenuEntries(5).empty());

    // Status texts are C strings, so their characters are compared here; plain equality would
    // compare addresses.
    EXPECT_STREQ(findMapCommand(ID_MAP_MOVE)->statusText, "Move to province");
    EXPECT_STREQ(findMapCommand(ID_MAP_EXPLORE)->statusText, "Explore current province");
    EXPECT_EQ(findMapCommand(ID_MAP_FIRE)->kind, MapCommandKind::Dialog);
    EXPECT_EQ(findMapCommand(ID_MAP_HIDE_FEATURE)->kind, MapCommandKind::Direct);
    // An unknown id gives a null pointer, so callers have to test the result before using it.
    EXPECT_EQ(findMapCommand(32808), nullptr);
}

}  // namespace
}  // namespace marl
