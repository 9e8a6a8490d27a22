// Routes for a character by the move check's rules: transport over water, movement points,
// Lava, neutral lands; and that the moves put along a route pass the check.
#include <gtest/gtest.h>

#include "core/model/GameDocument.h"
#include "core/model/PlanOperations.h"
#include "core/orders/MoveAnalysis.h"
#include "core/orders/MoveRoute.h"
#include "core/support/UserInterface.h"
#include "tests/support/MapFixtures.h"

namespace marl {
namespace {

constexpr int kLeader = 12;
constexpr int kKing = 3;
constexpr int DRAGONS = 11, FLEET = 14, GARRISON = 0, BOWMEN = 1;

// Leader 12 of kingdom 3 in 0206 of a 14 x 10 world of the player's own moors; sea channels run
// down columns 6 and 12 with fords of land in row 9.
class CharacterRoutes : public ::testing::Test {
protected:
    RecordingUserInterface ui;
    std::unique_ptr<GameDocument> doc = testing::makeMapDocument(ui, 14, 10);

    void SetUp() override
    {
        testing::setAllKnown(*doc, "Moor");
        for (int x = 0; x < 14; ++x)
            for (int y = 0; y < 10; ++y)
                doc->province(x, y).owner = kKing;
        for (int k = 0; k < 8; ++k)
            doc->kingdom(k).relation = 2;
        for (int y = 0; y < 9; ++y) {
            doc->province(6, y).terrain = TERRAIN_SEA;
            doc->province(12, y).terrain = TERRAIN_SEA;
        }
        testing::placeCharacter(*doc, kLeader, 1, 5, kKing);
        doc->ownCharacters = {kLeader};
        ensurePlan(*doc, plan(), kLeader);
    }
    PhasePlan& plan() { return doc->orderTable[kLeader]; }
    void army(int type)
    {
        testing::addArmy(*doc, 1, 5, kLeader, type);
        doc->armyCount = static_cast<int>(doc->visibleArmies.size());
    }
    CharacterRoute route(MapPoint to, int phase = 0) { return characterRoute(*doc, kLeader, plan(), phase, to); }
    // The problems the full check finds in the leader's plan, phases left empty aside.
    std::vector<std::string> problems()
    {
        AnalysisRun run;
        analysePlan(*doc, kLeader, plan(), AnalysisMode::Full, run);
        std::vector<std::string> out;
        for (const AnalysisProblem& p : run.problemList)
            if (p.text != "Character has an unspecified action")
                out.push_back(p.text);
        return out;
    }
};

// A leader without armies needs no transport by the check's rules (nothing to carry): it goes
// straight over the channel.  Bowmen go round by the ford.
TEST_F(CharacterRoutes, ArmiesWithoutTransportGoRoundTheSeaAndTheMovesPassTheCheck)
{
    CharacterRoute lone = route({8, 5});
    ASSERT_TRUE(lone.found) << lone.refusal;
    EXPECT_EQ(lone.from, (MapPoint{1, 5}));
    EXPECT_EQ(lone.distance, 7);
    EXPECT_EQ(lone.phasesNeeded, 7);
    EXPECT_EQ(lone.phasesThisTurn, 5);  // five phases a turn

    army(5);  // Lt Cav: four movement points
    CharacterRoute across = route({8, 5});
    ASSERT_TRUE(across.found);
    EXPECT_GT(across.phasesNeeded, across.distance);
    EXPECT_EQ(across.phasesThisTurn, 4);
    for (MapPoint p : across.steps)
        EXPECT_NE(doc->province(p.x, p.y).terrain, TERRAIN_SEA);

    EXPECT_EQ(fillRouteMoves(*doc, kLeader, plan(), 0, across), 4);
    for (int p = 0; p < 4; ++p) {
        EXPECT_EQ(plan().orders[p].action, ACTION_MOVE);
        EXPECT_EQ(plan().orders[p].target, doc->provinceNumber(across.steps[p].x, across.steps[p].y));
    }
    EXPECT_TRUE(problems().empty()) << problems().front();

    // From a later phase the route starts where the earlier moves end, and the movement the
    // earlier moves used counts: one point is left.
    CharacterRoute later = route({8, 5}, 3);
    EXPECT_EQ(later.from, across.steps[2]);
    EXPECT_EQ(later.phasesThisTurn, 1);
}

TEST_F(CharacterRoutes, TransportCarriesArmiesOverWater)
{
    army(BOWMEN);
    CharacterRoute byLand = route({8, 5});
    ASSERT_TRUE(byLand.found);
    EXPECT_GT(byLand.phasesNeeded, byLand.distance);  // round by a ford

    // Sealing the fords leaves no route for an army without transport.
    doc->province(6, 9).terrain = TERRAIN_SEA;
    doc->province(12, 9).terrain = TERRAIN_SEA;
    CharacterRoute none = route({8, 5});
    EXPECT_FALSE(none.found);
    EXPECT_NE(none.refusal.find("0906"), std::string::npos) << none.refusal;

    // A fleet carries the bowmen over from the shore; naval forces need water at one end of each
    // step, so from inland they have no route at all.
    army(FLEET);
    EXPECT_FALSE(route({7, 5}).found);
    testing::placeCharacter(*doc, kLeader, 5, 5, kKing);
    CharacterRoute bySea = route({7, 5});
    ASSERT_TRUE(bySea.found) << bySea.refusal;
    ASSERT_EQ(bySea.phasesNeeded, 2);
    EXPECT_EQ(doc->province(bySea.steps[0].x, bySea.steps[0].y).terrain, TERRAIN_SEA);
    EXPECT_EQ(bySea.phasesThisTurn, 2);
    fillRouteMoves(*doc, kLeader, plan(), 0, bySea);
    EXPECT_TRUE(problems().empty()) << problems().front();
}

TEST_F(CharacterRoutes, MovementPointsLimitThisTurnsPhases)
{
    struct Case {
        int type;
        int phases;  // of three steps east
    } cases[] = {
        {GARRISON, 1},  // allowance 1
        {BOWMEN, 2},    // allowance 2
        {DRAGONS, 3},   // allowance 5
    };
    for (const Case& c : cases) {
        doc->armyCount = 0;
        doc->visibleArmies.clear();
        clearPlan(plan());
        ensurePlan(*doc, plan(), kLeader);
        army(c.type);
        CharacterRoute r = route({4, 5});
        ASSERT_TRUE(r.found);
        EXPECT_EQ(r.phasesNeeded, 3);
        EXPECT_EQ(r.phasesThisTurn, c.phases) << c.type;
        fillRouteMoves(*doc, kLeader, plan(), 0, r);
        EXPECT_TRUE(problems().empty()) << c.type << ": " << problems().front();
    }
}

TEST_F(CharacterRoutes, LavaAndNeutralLandsAreGoneRound)
{
    army(BOWMEN);
    doc->province(2, 5).terrain = 8;  // Lava, straight east
    doc->province(3, 5).owner = 5;    // neutral, two east
    doc->kingdom(5).relation = 1;
    CharacterRoute r = route({4, 5});
    ASSERT_TRUE(r.found);
    for (MapPoint p : r.steps) {
        EXPECT_FALSE(p == (MapPoint{2, 5}));
        EXPECT_FALSE(p == (MapPoint{3, 5}));
    }
    // The target itself neutral: no route for a leader with armies.
    EXPECT_FALSE(route({3, 5}).found);
    // Dragons fly into Lava.
    army(DRAGONS);
    CharacterRoute flying = route({2, 5});
    ASSERT_TRUE(flying.found);
    EXPECT_EQ(flying.phasesNeeded, 1);
}

TEST_F(CharacterRoutes, MeasuringSaysTheDistanceTheLandRouteAndTheCharactersPhases)
{
    Measurement plain = measureRoute(*doc, {1, 5}, {8, 5}, kNoCharacter, nullptr, 0);
    ASSERT_TRUE(plain.landRoute);
    EXPECT_EQ(plain.text, "0206 to 0906: distance 7, land route " + std::to_string(plain.landRoute->size()) + " steps");
    EXPECT_GT(plain.landRoute->size(), 7u);  // round by a ford
    ASSERT_EQ(plain.drawn.size(), plain.landRoute->size() + 1);
    EXPECT_EQ(plain.drawn.front(), (MapPoint{1, 5}));

    // The lone leader crosses the channel: its route is the one drawn.
    Measurement lone = measureRoute(*doc, {1, 5}, {8, 5}, kLeader, &plan(), 0);
    EXPECT_EQ(lone.text, plain.text + "; Hero12: 7 phases, 5 this turn");
    EXPECT_EQ(lone.drawn.size(), 8u);

    // From elsewhere: the phases by its force's rules, nothing about this turn.
    army(BOWMEN);
    Measurement elsewhere = measureRoute(*doc, {2, 2}, {4, 2}, kLeader, &plan(), 0);
    EXPECT_EQ(elsewhere.text, "0303 to 0503: distance 2, land route 2 steps; Hero12: 2 phases");

    doc->province(6, 9).terrain = TERRAIN_SEA;
    doc->province(12, 9).terrain = TERRAIN_SEA;
    Measurement cut = measureRoute(*doc, {1, 5}, {8, 5}, kLeader, &plan(), 0);
    EXPECT_EQ(cut.text, "0206 to 0906: distance 7, no land route; Hero12: no route by the move rules");
    EXPECT_EQ(cut.drawn, (std::vector<MapPoint>{MapPoint{1, 5}}));
}

TEST_F(CharacterRoutes, RefusedForUnknownTargetsAndTheOwnProvince)
{
    doc->province(9, 2).name = "?Province?";
    EXPECT_FALSE(route({9, 2}).found);
    EXPECT_FALSE(route({1, 5}).found);
    EXPECT_FALSE(characterRoute(*doc, 999, plan(), 0, {4, 5}).found);
}

}  // namespace
}  // namespace marl
