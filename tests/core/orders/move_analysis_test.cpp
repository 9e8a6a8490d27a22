// The check of the entered orders: movement points, transport loads, water-borne moves, the
// money counters, the fiscal forecast and the walk over the kingdom's characters.
#include <gtest/gtest.h>

#include <tuple>

#include <memory>
#include <string>
#include <vector>

#include "core/map/HexGeometry.h"
#include "core/model/GameDocument.h"
#include "core/orders/MoveAnalysis.h"
#include "core/support/UserInterface.h"

using namespace marl;

namespace {

// Serves both as the kingdom number and as the king's character number, and is the default leader
// in addArmy.
constexpr int kKing = 3;
// A province is packed into an order's target as x * 30 + y, so (4, 5) becomes 125. This is
// unambiguous as long as y stays below 30.
constexpr int kRadix = 30;

// Kingdom 3 of twelve, format version 5, a world of friendly plains owned by the player; the
// king stands at (4, 5) and every phase of his plan explores.
std::unique_ptr<GameDocument> makeDoc(RecordingUserInterface& ui)
{
    auto doc = std::make_unique<GameDocument>(ui);
    doc->formatVersion = 5;
    doc->setCapacityLimits();
    doc->largeWorld = 1;
    doc->kingdomCount = 12;
    doc->characterCount = 100;
    doc->kingNumber = kKing;
    doc->xFirst = 0;
    doc->xLast = 29;
    doc->yFirst = 0;
    doc->yLast = 14;
    // The date enters into upkeep: dragons cost 4 at this date but 3 in September 1990.
    doc->dueYear = 1995;
    doc->dueMonth = 6;
    doc->treasuryGold = 1000;
    for (int k = 0; k < 12; ++k) {
        doc->character(k).kingdom = static_cast<uint8_t>(k);
        // Relation 2 is friendly. Tests lower it to 1 for a neutral kingdom or 0 for a hostile
        // one.
        doc->kingdom(k).relation = 2;
    }
    // Fills the whole map array, not just the window set above, so that a move to any province
    // meets known land.
    for (int x = 0; x < kMapColumns; ++x)
        for (int y = 0; y < kMapRows; ++y) {
            Province& p = doc->province(x, y);
            // The name matters to the analysis: a province whose name begins with a question mark
            // is never treated as water-borne.
            p.name = "Plain";
            p.terrain = 0;
            p.owner = kKing;
            p.race = 0;
        }
    Character& king = doc->characters[kKing];
    king.name = "Aldric";
    king.x = 4;
    king.y = 5;
    doc->ownCharacters = {kKing};
    PhasePlan& plan = doc->orderTable[kKing];
    // Phases are counted from 0 in the plan and from 1 in the reports, so orders[2] shows up as
    // "Phase 3".
    plan.firstPhase = 0;
    plan.lastPhase = 4;
    // Gives all phases a real action, since the full analysis reports an unspecified one as a
    // problem.
    for (Order& o : plan.orders) {
        o.action = ACTION_EXPLORE;
        o.target = 4 * kRadix + 5;
    }
    return doc;
}

// The neighbours of a province in entry order, without the province itself.
std::vector<MapPoint> neighbours(const GameDocument& doc, int x, int y)
{
    std::vector<MapPoint> out;
    // Dropping the province itself keeps a fixed index such as [0] or [4] from turning into a move
    // that stays in place.
    for (MapPoint p : adjacentProvinces(MapGrid::of(doc), x, y))
        if (!(p.x == x && p.y == y))
            out.push_back(p);
    return out;
}

// The order is reset first so that no list, parameter or nested plan of an earlier action remains
// in it.
void setMove(GameDocument& doc, int c, int phase, MapPoint to)
{
    Order& o = doc.plan(c).orders[phase];
    o = Order{};
    o.action = ACTION_MOVE;
    o.target = static_cast<int16_t>(to.x * kRadix + to.y);
}

// Armies are appended, so an army's number follows from the order of the calls; the orders that
// list army numbers rely on this.
void addArmy(GameDocument& doc, int type, int leader = kKing, int x = 4, int y = 5)
{
    Army& a = doc.army(doc.armyCount++);
    a.type = type;
    a.leader = static_cast<uint8_t>(leader);
    a.x = static_cast<uint8_t>(x);
    a.y = static_cast<uint8_t>(y);
    a.race = 0;
}

// The same list means different things by action: army types when recruiting, army numbers
// otherwise, where ALL_ARMIES may stand in for single numbers.
Order listOrder(int action, std::vector<int> values, int target = 0, int param2 = 0)
{
    Order o;
    o.action = action;
    o.target = static_cast<int16_t>(target);
    o.param2 = static_cast<int16_t>(param2);
    for (int v : values)
        o.list.push_back({static_cast<int16_t>(v), 0, {}});
    o.listKind = action == ACTION_RECRUIT ? LIST_ARMY_TYPES : LIST_ARMY_NUMBERS;
    return o;
}

// Runs the short check on the king's own plan; an empty string means that it found nothing.
std::string kingProblems(const GameDocument& doc)
{
    return shortMoveAnalysis(doc, kKing, doc.orderTable[kKing]);
}

// The expected wording is spelled out here, so a change to the program's text fails the tests.
// These are plain pointers, which is why joining them with literals has to start from a
// std::string.
const char* kMovementPoints = "Must have enough army movement points (6.2/P1)";
const char* kTransport = "Must have transport to use water-borne movement (6.2/P3)";

// A garrison army has one movement point with Marches 0. The first move spends it, the exploring
// in between does not restore it, and the move in orders[2] is reported as Phase 3.
TEST(MoveAnalysis, GarrisonArmiesRunOutOfMovementInTheSecondMove)
{
    RecordingUserInterface ui;
    auto doc = makeDoc(ui);
    addArmy(*doc, 0);
    addArmy(*doc, 0);
    MapPoint a = neighbours(*doc, 4, 5)[0];
    MapPoint b = neighbours(*doc, a.x, a.y)[0];
    setMove(*doc, kKing, 0, a);
    setMove(*doc, kKing, 2, b);
    EXPECT_EQ(kingProblems(*doc), std::string("  Possible Problem in Phase 3\r\n    ") + kMovementPoints + "\r\n");

    // Marches 2 gives infantry a second point.
    doc->characters[kKing].skills[1] = 2;
    EXPECT_EQ(kingProblems(*doc), "");
}

// Three moves with four points: friendly land costs 1 each, 3 in all, and passes. Otherwise each
// step costs 2, making 2, 4 and then 6, so the third move is the first to fail. Owner 254 is none
// of the twelve kingdoms and costs 2 whatever the relation.
TEST(MoveAnalysis, MovingIntoHostileLandCostsArmiesASecondPoint)
{
    struct Case {
        int owner;
        int relation;
        bool problemInPhase3;
    };
    for (Case c : {Case{kKing, 2, false}, Case{254, 2, true}, Case{5, 0, true}, Case{5, 2, false}}) {
        RecordingUserInterface ui;
        auto doc = makeDoc(ui);
        // Set in all cases but felt only where kingdom 5 is the owner.
        doc->kingdoms[5].relation = static_cast<uint8_t>(c.relation);
        addArmy(*doc, 5);  // Lt Cav: four points with Marches 0
        MapPoint p{4, 5};
        for (int phase = 0; phase < 3; ++phase) {
            // Each step starts from the last province reached, so the moves stay adjacent and
            // movement points are the one thing that can go wrong.
            p = neighbours(*doc, p.x, p.y)[4];
            doc->province(p.x, p.y).owner = static_cast<uint8_t>(c.owner);
            setMove(*doc, kKing, phase, p);
        }
        std::string expected = c.problemInPhase3 ? std::string("  Possible Problem in Phase 3\r\n    ") + kMovementPoints + "\r\n" : "";
        EXPECT_EQ(kingProblems(*doc), expected) << "owner " << c.owner << " relation " << c.relation;
    }
}

// Pairs of cases sit on both sides of a limit: two fleets carry four infantry armies but not five,
// and a dragon carries one infantry army but not cavalry besides. Two eagles manage two infantry
// armies.
TEST(MoveAnalysis, FleetsAndDragonsCarryTheirLoads)
{
    struct Case {
        const char* what;
        std::vector<int> types;
        bool transported;
    };
    const std::vector<Case> cases = {
        {"two fleets, four infantry", {14, 14, 1, 1, 2, 3}, true},
        {"two fleets, five infantry", {14, 14, 1, 1, 2, 3, 4}, false},
        {"a dragon and an infantry army", {11, 1}, true},
        {"a dragon, infantry and cavalry", {11, 1, 5}, false},
        {"two eagles, two infantry", {12, 12, 0, 1}, true},
        {"infantry alone", {1}, false},
    };
    for (const Case& c : cases) {
        RecordingUserInterface ui;
        auto doc = makeDoc(ui);
        for (int t : c.types)
            addArmy(*doc, t);
        MapPoint sea = neighbours(*doc, 4, 5)[1];
        doc->province(sea.x, sea.y).terrain = TERRAIN_SEA;
        doc->province(sea.x, sea.y).name = "Mare Nostrum";
        setMove(*doc, kKing, 0, sea);
        std::string problems = kingProblems(*doc);
        // Looks for the transport sentence alone, so another problem in the report does not upset
        // the case.
        EXPECT_EQ(problems.find(kTransport) == std::string::npos, c.transported) << c.what << "\n" << problems;
    }
}

// The same move to the same sea province is checked twice with just the name changed, so the name
// alone decides between a transport problem and none.
TEST(MoveAnalysis, ProvinceWhoseNameBeginsWithQuestionMarkIsNeverWaterBorne)
{
    RecordingUserInterface ui;
    auto doc = makeDoc(ui);
    addArmy(*doc, 1);
    MapPoint sea = neighbours(*doc, 4, 5)[1];
    doc->province(sea.x, sea.y).terrain = TERRAIN_SEA;
    setMove(*doc, kKing, 0, sea);
    doc->province(sea.x, sea.y).name = "Deep";
    EXPECT_NE(kingProblems(*doc).find(kTransport), std::string::npos);
    doc->province(sea.x, sea.y).name = "?Province?";
    EXPECT_EQ(kingProblems(*doc), "");
}

// The full text is compared because the order of the sentences is part of the result. Two armies
// are led, yet each sentence appears once per phase.
TEST(MoveAnalysis, MoveProblemsComeInTheirOrderOncePerPhase)
{
    RecordingUserInterface ui;
    auto doc = makeDoc(ui);
    addArmy(*doc, 16);  // Mermen on land, no flyers
    addArmy(*doc, 17);  // Ents
    // Relation 1 makes kingdom 5 neutral, which brings up the Break Treaty sentence when its land
    // is entered.
    doc->kingdoms[5].relation = 1;
    doc->province(10, 10).owner = 5;
    setMove(*doc, kKing, 1, {10, 10});
    // The first move has already brought the king to (10, 10), so this one stays in place.
    // Movement points are missing now and not before, because the first move used them up.
    setMove(*doc, kKing, 3, {10, 10});
    EXPECT_EQ(kingProblems(*doc),
              "  Possible Problem in Phase 2\r\n"
              "    Moving to non-adjacent province\r\n"
              "    Can't move naval forces from one non-sea province to another (6.3/P3)\r\n"
              "    Must Break Treaty before attacking a Neutral player (8.1,8.3)\r\n"
              "    The mermen need air transport to move from one land province to another\r\n"
              "  Possible Problem in Phase 4\r\n"
              "    Move order stays in same province\r\n"
              "    Can't move naval forces from one non-sea province to another (6.3/P3)\r\n"
              "    Must have enough army movement points (6.2/P1)\r\n"
              "    Must Break Treaty before attacking a Neutral player (8.1,8.3)\r\n"
              "    The mermen need air transport to move from one land province to another\r\n");
}

TEST(MoveAnalysis, RecruitsMoveWithTheirLeaderAndBeyondTheSlotsAreNotTracked)
{
    RecordingUserInterface ui;
    auto doc = makeDoc(ui);
    PhasePlan& plan = doc->orderTable[kKing];
    // The garrison army recruited in the first phase has one point like an existing one: it
    // follows the king in the second phase and fails in the third.
    plan.orders[0] = listOrder(ACTION_RECRUIT, {0}, kKing);
    MapPoint a = neighbours(*doc, 4, 5)[0];
    setMove(*doc, kKing, 1, a);
    setMove(*doc, kKing, 2, neighbours(*doc, a.x, a.y)[0]);
    EXPECT_EQ(kingProblems(*doc), std::string("  Possible Problem in Phase 3\r\n    ") + kMovementPoints + "\r\n");

    // 150 Garrison armies recruited in one plan: 100 are tracked, every one is paid for.
    plan.orders[0] = listOrder(ACTION_RECRUIT, std::vector<int>(150, 0), kKing);
    AnalysisRun run;
    analysePlan(*doc, kKing, plan, AnalysisMode::Short, run);
    // 150 recruits less the 100 tracked leave 50, while the bonuses count all 150 at 1 each.
    // Movement is still checked for the tracked ones.
    EXPECT_EQ(run.untrackedRecruits, 50);
    EXPECT_EQ(run.signingBonuses, 150);
    EXPECT_NE(run.text.find(kMovementPoints), std::string::npos);
}

// The savings are 1 + 2 + 4 = 7. The fourth army stands in the same province but is led by
// character 40, so its 3 must not be counted.
TEST(MoveAnalysis, DisbandAllSavesTheUpkeepOfEveryArmyLed)
{
    RecordingUserInterface ui;
    auto doc = makeDoc(ui);
    addArmy(*doc, 0);       // Garrison 1
    addArmy(*doc, 5);       // Lt Cav 2
    addArmy(*doc, 11);      // Dragons 4 after 1990
    addArmy(*doc, 6, 40);   // someone else's
    doc->orderTable[kKing].orders[0] = listOrder(ACTION_DISBAND, {ALL_ARMIES});
    doc->orderTable[kKing].orders[1] = listOrder(ACTION_PICK_UP, {ALL_ARMIES});  // the disbanded stay gone
    MapPoint sea = neighbours(*doc, 4, 5)[0];
    doc->province(sea.x, sea.y).terrain = TERRAIN_SEA;
    doc->province(sea.x, sea.y).name = "Deep";
    // Serves as proof that the armies are gone: had the pick-up brought one back, this move to sea
    // would report missing transport.
    setMove(*doc, kKing, 2, sea);  // a lone character can go anywhere
    AnalysisRun run = fullMoveAnalysis(*doc);
    EXPECT_NE(run.text.find("Savings from Cuts (7) - Signing Bonuses (0)"), std::string::npos) << run.text;
    EXPECT_EQ(run.problems, 0) << run.text;
}

// One document is altered step by step, so each expectation depends on the settings above it. The
// dragons' price falls with the date, while light cavalry rises from 2 to 3 under variant 2.
TEST(MoveAnalysis, ArmyUpkeepByVariantAndDate)
{
    RecordingUserInterface ui;
    auto doc = makeDoc(ui);
    EXPECT_EQ(armyUpkeep(*doc, 0), 1);
    EXPECT_EQ(armyUpkeep(*doc, 5), 2);
    EXPECT_EQ(armyUpkeep(*doc, 6), 3);
    EXPECT_EQ(armyUpkeep(*doc, 16), 2);
    EXPECT_EQ(armyUpkeep(*doc, 11), 4);
    doc->dueYear = 1990;
    doc->dueMonth = 9;
    EXPECT_EQ(armyUpkeep(*doc, 11), 3);
    doc->variant = 2;
    EXPECT_EQ(armyUpkeep(*doc, 5), 3);
    doc->variant = 10;
    EXPECT_EQ(armyUpkeep(*doc, 22), 2);
    EXPECT_EQ(armyUpkeep(*doc, 21), 3);
    // Variant 0 is restored first, so the 3 for light cavalry below comes from the older format
    // version alone.
    doc->variant = 0;
    doc->formatVersion = 2;
    EXPECT_EQ(armyUpkeep(*doc, 5), 3);
}

// Follows the forecast from treasury to warning. Savings are 3 for the disbanded army and 9 for
// the fired character's pay; bonuses are 2 + 3 for the recruits and 4 for the hire, and the same 9
// is charged again as new maintenance.
TEST(MoveAnalysis, FiscalForecastWithSageBonusAndTreasuryWarning)
{
    RecordingUserInterface ui;
    auto doc = makeDoc(ui);
    doc->treasuryGold = 100;
    doc->expectedRevenues = 1000;
    doc->expectedExpenses = 1150;
    // knownBy has one bit per kingdom. Discoveries 39 and 36 add up to 5%, and 37 is left out
    // because the bit set there is not the player's.
    doc->discoveries[39].knownBy = 1u << kKing;  // +4%
    doc->discoveries[36].knownBy = 1u << kKing;  // +1%
    doc->discoveries[37].knownBy = 1u << 5;      // another kingdom's
    addArmy(*doc, 6);
    PhasePlan& plan = doc->orderTable[kKing];
    plan.orders[0] = listOrder(ACTION_RECRUIT, {1, 6}, kKing);  // 2 + 3
    plan.orders[1] = listOrder(ACTION_DISBAND, {0});            // 3
    plan.orders[2].action = ACTION_HIRE;
    plan.orders[2].target = 60;
    plan.orders[2].param2 = 4;
    doc->characters[61].pay = 9;
    plan.orders[3].action = ACTION_FIRE;
    plan.orders[3].target = 61;

    doc->orderTable[kKing].orders[4].action = ACTION_EXPLORE;
    // Shows the full analysis in a window, and the treasury warning takes the place of the closing
    // "No errors found."
    checkForActionErrors(*doc);
    ASSERT_EQ(ui.windows.size(), 1u);
    EXPECT_EQ(ui.windows[0].title, "Move Analysis");
    // Available -50, savings 12, bonuses 9 twice: -56; 5% of 1000 brings it to -6.
    EXPECT_EQ(ui.windows[0].text,
              "\r\nBASIC FISCAL ANALYSIS:  (only simplest factors considered!)\r\n"
              "  Treasury (100) + Expected Revenues (1000) - Expected Expenses (1150) = Available (-50)\r\n"
              "  Available (-50) + Savings from Cuts (12) - Signing Bonuses (9) - New Maintenance (9) = (-56)\r\n"
              "  Bonus from Sage Discoveries (5% = 50g)\r\n"
              "  Expected Treasury After This Turn: -6g\r\n"
              "Treasury looks like it could be in trouble, I hope you're looting some monsters this turn.");

    // Six more gold lifts the forecast from -6 to exactly 0, which no longer counts as trouble.
    doc->treasuryGold = 106;
    AnalysisRun run = fullMoveAnalysis(*doc);
    EXPECT_EQ(run.problems, 0);
    EXPECT_TRUE(run.text.ends_with("Expected Treasury After This Turn: 0g\r\n\r\nNo errors found.")) << run.text;
}

// The walk follows ownCharacters and ends at the first character of another kingdom. A hired
// character's nested plan is analysed after its employer's and before the next one in the list.
TEST(MoveAnalysis, FullCheckWalksTheKingdomInListOrderWithNestedPlans)
{
    RecordingUserInterface ui;
    auto doc = makeDoc(ui);
    doc->characters[40].name = "Brann";
    doc->characters[40].kingdom = kKing;
    doc->characters[50].name = "Ally";
    doc->characters[50].kingdom = 5;
    doc->characters[45].name = "Late";
    doc->characters[45].kingdom = kKing;
    doc->characters[60].name = "Hired";
    // The ally stands before 45 on purpose, so that a character of the own kingdom lies beyond the
    // stopping point.
    doc->ownCharacters = {kKing, 40, 50, 45};

    PhasePlan& king = doc->orderTable[kKing];
    king.orders[1].action = EMPTY_ACTION;
    king.orders[0].action = ACTION_HIRE;
    king.orders[0].target = 60;
    king.orders[0].param2 = 1;
    king.orders[0].nestedPlan = std::make_unique<PhasePlan>();
    PhasePlan& hired = *king.orders[0].nestedPlan;
    // Hired in phase 0, the character acts from phase 1 on.
    hired.firstPhase = 1;
    hired.lastPhase = 4;
    // The nested plan carries its own starting place; the move to (4, 5) below is a stay in the
    // same province because of it.
    hired.startX = 4;
    hired.startY = 5;
    for (int p = 1; p < 5; ++p)
        hired.orders[p].action = ACTION_EXPLORE;
    hired.orders[2] = Order{};
    hired.orders[2].action = ACTION_MOVE;
    hired.orders[2].target = 4 * kRadix + 5;
    // Brann's plan was never made; Late (45) comes after the ally and is not reached.

    AnalysisRun run = fullMoveAnalysis(*doc);
    std::string expected =
        "\r\nAnalysis for Aldric (#3)\r\n"
        "  Possible Problem in Phase 2\r\n"
        "    Character has an unspecified action\r\n"
        "\r\nAnalysis for Hired (#60)\r\n"
        "  Possible Problem in Phase 3\r\n"
        "    Move order stays in same province\r\n"
        "\r\nAnalysis for Brann (#40)\r\n"
        "  Character has no plan!\r\n"
        "\r\nBASIC FISCAL ANALYSIS:";
    EXPECT_TRUE(run.text.starts_with(expected)) << run.text;
    // One problem each for the king, the hired character and Brann.
    EXPECT_EQ(run.problems, 3);
    EXPECT_EQ(run.text.find("Late"), std::string::npos);
    // The same problems as records: a nested plan's under its own character, no phase for a
    // character without a plan.
    ASSERT_EQ(run.problemList.size(), 3u);
    // The records keep the phase counted from 0, so 1 here is the "Phase 2" of the text; -1 marks
    // a problem that belongs to no phase.
    EXPECT_EQ((std::tuple(run.problemList[0].character, run.problemList[0].phase, run.problemList[0].text)),
              std::tuple(kKing, 1, std::string("Character has an unspecified action")));
    EXPECT_EQ((std::tuple(run.problemList[1].character, run.problemList[1].phase, run.problemList[1].text)),
              std::tuple(60, 2, std::string("Move order stays in same province")));
    EXPECT_EQ((std::tuple(run.problemList[2].character, run.problemList[2].phase, run.problemList[2].text)),
              std::tuple(40, -1, std::string("Character has no plan!")));

    // The short check of the same plan: no heading, no unspecified action, no nested plans.
    EXPECT_EQ(kingProblems(*doc), "");
    // With nothing to report the check returns false and opens no window.
    EXPECT_FALSE(checkPlanAfterEntry(*doc, kKing, doc->orderTable[kKing]));
    EXPECT_TRUE(ui.windows.empty());
    // Passed directly, the nested plan is checked in its own right: the problem makes the call
    // return true and opens one window without the character heading.
    EXPECT_TRUE(checkPlanAfterEntry(*doc, 60, hired));
    ASSERT_EQ(ui.windows.size(), 1u);
    EXPECT_EQ(ui.windows[0].title, "Move Analysis");
    EXPECT_EQ(ui.windows[0].text, "  Possible Problem in Phase 3\r\n    Move order stays in same province\r\n");
}

}  // namespace
