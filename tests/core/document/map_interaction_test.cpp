// Clicking, dragging and dropping on the map: the item under a point (checked against where the
// paint put the texts), picking up a leader or a route step, what each drop means, the route of
// the selected character and Escape.
#include <gtest/gtest.h>

#include "core/document/MapInteraction.h"
#include "core/document/OrderCommands.h"
#include "core/map/HexContents.h"
#include "core/map/MapRenderer.h"
#include "core/map/MapZoom.h"
#include "core/model/PlanOperations.h"
#include "core/support/UserInterface.h"
#include "tests/support/MapFixtures.h"

namespace marl {
namespace {

using testing::addArmy;
using testing::addFeature;
using testing::makeMapDocument;
using testing::placeCharacter;
using testing::RecordingMapCanvas;
using testing::setAllKnown;
using testing::setKnown;

// The recording canvas measures five units a small character; the hit test is given the same.
const SmallTextWidth kWidth = [](std::string_view text) { return static_cast<int>(text.size()) * 5; };

Order orderOf(int action, int target = 0)
{
    Order o = emptyOrder();
    o.action = action;
    o.target = static_cast<int16_t>(target);
    return o;
}

// Leader 12 of the player's kingdom (3) in 0606 with another own leader, an ally's leader, a
// foreign hero and a feature; its neighbour 0706 has a feature of its own.
class MapClicks : public ::testing::Test {
protected:
    RecordingUserInterface ui;
    std::unique_ptr<GameDocument> doc = makeMapDocument(ui, 12, 10);
    MapViewState state;

    int16_t province(int x, int y) const { return doc->provinceNumber(x, y); }

    void SetUp() override
    {
        setAllKnown(*doc, "Vale");
        for (Province* p : {&doc->province(5, 5), &doc->province(6, 5)}) {
            p->owner = 3;
            p->race = 1;
            p->armyTypes = {1, 2};
        }
        placeCharacter(*doc, 12, 5, 5, 3);
        addArmy(*doc, 5, 5, 12, 1);
        placeCharacter(*doc, 20, 5, 5, 3);
        placeCharacter(*doc, 21, 5, 5, 5);  // an ally's leader, shown among ours
        doc->ownCharacters.push_back(21);
        placeCharacter(*doc, 30, 5, 5, 6);
        addFeature(*doc, 7, 5, 5);
        addFeature(*doc, 8, 6, 5);
        scanKnownArea(*doc, state);
    }

    RecordingMapCanvas paint() const
    {
        RecordingMapCanvas canvas;
        paintMap(*doc, state, MapDisplayOptions{}, MapPaintRequest{}, canvas);
        return canvas;
    }
    MapLayout layout() const { return MapLayout::screen(MapGrid::of(*doc), state); }

    // The middle of character `index` of the word `word` as the paint placed it in cell (x, y).
    MapPoint onText(int x, int y, std::string_view word, size_t index = 0) const
    {
        MapRect cell = layout().cellBounds(x, y);
        int centre = layout().cellVertices(x, y)[1].x;
        RecordingMapCanvas canvas = paint();
        for (const auto* call : canvas.ofKind(RecordingMapCanvas::Kind::Label)) {
            const MapLabel& label = call->label;
            size_t at = label.text.find(word);
            if (label.centreX == centre && label.top >= cell.top && label.top < cell.bottom && at != std::string::npos)
                return {label.left + 5 * static_cast<int>(at + index) + 2, label.top + 5};
        }
        ADD_FAILURE() << "no label with " << word << " in " << x << "," << y;
        return {-1000, -1000};
    }
    MapHit at(MapPoint p) const { return hitItem(*doc, state, p.x, p.y, kWidth); }
    MapHit at(int x, int y, std::string_view word, size_t index = 0) const { return at(onText(x, y, word, index)); }
    MapPoint top(int x, int y, int below) const
    {
        MapPoint o = layout().cellVertices(x, y)[1];
        return {o.x, o.y + below};
    }
    MapHit pickUp(MapHit hit)
    {
        EXPECT_TRUE(beginDrag(*doc, state, hit));
        return hit;
    }
};

// A zoomed map is laid out at the zoomed metrics: the lines of a cell are hit where the paint
// put them at every step (letters as wide as the zoomed font makes them), the corner above the id
// included.
TEST_F(MapClicks, AtEveryZoomAClickHitsWhatIsDrawnUnderIt)
{
    for (int zoom : kZoomSteps) {
        state.metrics = zoomedMetrics(zoom);
        scanKnownArea(*doc, state);
        int letter = std::max(1, 5 * zoom / 100);
        RecordingMapCanvas canvas;
        canvas.smallCharWidth = letter;
        canvas.mainCharWidth = std::max(1, 7 * zoom / 100);
        paintMap(*doc, state, MapDisplayOptions{}, MapPaintRequest{}, canvas);
        EXPECT_EQ(canvas.setup.mainFontHeight, state.metrics.mapFontHeight) << zoom;
        // The middle of the first letter of `word` in the label of cell (x, y) that holds it.
        auto onWord = [&](int x, int y, std::string_view word, int width) {
            MapRect cell = layout().cellBounds(x, y);
            int centre = layout().cellVertices(x, y)[1].x;
            for (const auto* call : canvas.ofKind(RecordingMapCanvas::Kind::Label)) {
                const MapLabel& label = call->label;
                size_t found = label.text.find(word);
                if (label.centreX == centre && label.top >= cell.top && label.top < cell.bottom && found != std::string::npos)
                    return MapPoint{label.left + width * static_cast<int>(found) + width / 2,
                                    label.top + canvas.lineHeight(label.font) / 2};
            }
            ADD_FAILURE() << "no label with " << word << " at " << zoom << "%";
            return MapPoint{-1000, -1000};
        };
        SmallTextWidth width = [letter](std::string_view text) { return static_cast<int>(text.size()) * letter; };
        struct Case {
            MapPoint point;
            int kind;
            int id;
        } cases[] = {
            {onWord(6, 5, "0706", canvas.mainCharWidth), HIT_HEADER, 0},
            {onWord(5, 5, "L12", letter), HIT_LEADER, 12},
            {onWord(6, 5, "F8", letter), HIT_FEATURE, 8},
            {onWord(6, 5, provinceInfoLine(*doc, 6, 5), canvas.mainCharWidth), HIT_INFO, 0},
            {top(6, 5, state.metrics.hexHeight / 12), HIT_CORNER, 0},
        };
        for (const Case& c : cases) {
            MapHit hit = hitItem(*doc, state, c.point.x, c.point.y, width);
            EXPECT_EQ(hit.kind, c.kind) << zoom << "% at " << c.point.x << "," << c.point.y;
            EXPECT_EQ(hit.id, c.id) << zoom << "%";
        }
    }
}

TEST_F(MapClicks, EveryLineOfACellHitsWhatIsDrawnThere)
{
    std::string info = provinceInfoLine(*doc, 5, 5);
    MapPoint infoPoint = onText(5, 5, info);
    struct Case {
        const char* what;
        MapPoint point;
        int kind;
        int id;
    } cases[] = {
        {"id", onText(5, 5, "0606"), HIT_HEADER, 0},
        {"name", onText(5, 5, "Vale"), HIT_HEADER, 0},
        {"owner", onText(5, 5, "#3"), HIT_HEADER, 0},
        {"leader", onText(5, 5, "L12"), HIT_LEADER, 12},
        {"leader's armies", onText(5, 5, "L12=", 4), HIT_LEADER, 12},
        {"blank after a leader", onText(5, 5, "L20 ", 3), HIT_LEADER, 20},
        {"ally's leader", onText(5, 5, "L21:5", 3), HIT_LEADER, 21},
        {"foreign hero", onText(5, 5, "H30", 1), HIT_HERO, 30},
        {"feature", onText(5, 5, "F7", 1), HIT_FEATURE, 7},
        {"right of the last token", {onText(5, 5, "F7", 1).x + 12, onText(5, 5, "F7").y}, HIT_HEADER, 0},
        {"info line", infoPoint, HIT_INFO, 0},
        {"just below the info line", {infoPoint.x, infoPoint.y + 8}, HIT_INFO, 0},
        {"well below the info line", {infoPoint.x, infoPoint.y + 20}, HIT_HEADER, 0},
        {"top corner", top(5, 5, 10), HIT_CORNER, 0},
        {"just under the corner", top(5, 5, 11), HIT_HEADER, 0},
    };
    for (const Case& c : cases) {
        MapHit hit = at(c.point);
        EXPECT_EQ(hit.kind, c.kind) << c.what;
        EXPECT_EQ(hit.id, c.id) << c.what;
        EXPECT_EQ(hit.x, 5) << c.what;
        EXPECT_EQ(hit.y, 5) << c.what;
    }
    EXPECT_FALSE(hitItem(*doc, state, -500, -500, kWidth));
}

TEST(TokenAt, MeasuresThePrefixesWithTheGivenWidths)
{
    MapViewState state;
    state.pathCharacter = 12;
    state.pathLength = 3;
    // Digits narrow, letters wide, as a proportional font has them.
    SmallTextWidth width = [](std::string_view t) {
        int w = 0;
        for (char ch : t)
            w += std::isdigit(static_cast<unsigned char>(ch)) ? 3 : ch == ' ' ? 2 : 8;
        return w;
    };
    struct Case {
        const char* line;
        int dx;
        int kind;
        int id;
    } cases[] = {
        // "L12 H30:5" is 41 wide: its left edge is 20 left of the centre, "L12 " ends at 16.
        {"L12 H30:5", -20, HIT_LEADER, 12},
        {"L12 H30:5", -20 + 15, HIT_LEADER, 12},  // on the blank
        {"L12 H30:5", -20 + 17, HIT_HERO, 30},
        {"L12 H30:5", 21, HIT_HERO, 30},
        {"L12 H30:5", 22, HIT_HEADER, 0},  // past the end
        {"G=2Bo F4", 18, HIT_FEATURE, 4},
        {"G=2Bo F4", -10, HIT_HEADER, 0},
        {"f9", 0, HIT_FEATURE, 9},
        {"h131", 0, HIT_HERO, 131},
        {"<3>", 0, HIT_ROUTE, (2 << 8) | 12},
        {"<1> <2>", 8, HIT_ROUTE, (1 << 8) | 12},
        {"<<< L12_After_2 >>>", 0, HIT_ROUTE, (2 << 8) | 12},
        {"<<< L12_After_2 >>>", -40, HIT_ROUTE, -256 | 12},  // "<<<" names no phase
        {"<<< L12_After_2 >>>", 45, HIT_HEADER, 0},          // ">>>"
    };
    for (const Case& c : cases) {
        TokenHit t = tokenAt(state, c.line, c.dx, width);
        EXPECT_EQ(t.kind, c.kind) << c.line << " at " << c.dx;
        EXPECT_EQ(t.id, c.id) << c.line << " at " << c.dx;
    }
}

TEST_F(MapClicks, DropsOnAndAroundTheDraggedLeader)
{
    pickUp(at(5, 5, "L12"));
    EXPECT_EQ(state.dragPlan, &doc->orderTable[12]);
    EXPECT_EQ(state.dragPhase, 0);
    struct Case {
        const char* what;
        MapHit hit;
        DropAction action;
    } cases[] = {
        {"its own token", at(5, 5, "L12", 1), DROP_POP_MENU},
        {"its province's header", at(5, 5, "0606"), DROP_SAME_PROVINCE_MENU},
        {"its province's corner", at(top(5, 5, 3)), DROP_SAME_PROVINCE_MENU},
        {"its province's info line", at(5, 5, provinceInfoLine(*doc, 5, 5)), DROP_RECRUIT},
        {"a feature here", at(5, 5, "F7"), DROP_FEATURE_MENU},
        {"another own leader", at(5, 5, "L20"), DROP_CHARACTER_MENU},
        {"a foreign hero", at(5, 5, "H30"), DROP_CHARACTER_MENU},
        {"another province's header", at(6, 5, "0706"), DROP_MOVE},
        {"another province's corner", at(top(6, 5, 3)), DROP_CAST_SPELL_MENU},
        {"another province's info line", at(6, 5, provinceInfoLine(*doc, 6, 5)), DROP_MOVE},
        {"a feature there", at(6, 5, "F8"), DROP_MOVE},
        {"no cell", MapHit{}, DROP_NONE},
    };
    for (const Case& c : cases)
        EXPECT_EQ(dropAction(state, c.hit), c.action) << c.what;
}

TEST_F(MapClicks, ADropOnAnotherProvinceMovesThereInThePickedUpPhase)
{
    state.currentCharacter = 20;  // someone else was selected
    pickUp(at(5, 5, "L12"));
    MapHit target = at(6, 5, "0706");
    ASSERT_EQ(finishDrag(*doc, state, target), DROP_MOVE);
    EXPECT_FALSE(state.dragging);
    EXPECT_EQ(state.currentCharacter, 12);
    EXPECT_EQ(state.currentPlan, &doc->orderTable[12]);
    EXPECT_EQ(state.currentPhase, 0);
    EXPECT_EQ(state.targetColumn, 6);
    EXPECT_EQ(state.targetRow, 5);

    ASSERT_EQ(runMapCommand(*doc, state, ID_MAP_MOVE).outcome, MapCommandResult::Stored);
    const Order& o = doc->orderTable[12].orders[0];
    EXPECT_EQ(o.action, ACTION_MOVE);
    EXPECT_EQ(o.target, province(6, 5));
}

// A right click with a leader selected opens the menu its drop there would; the Menu key drops
// it on its own token.
TEST_F(MapClicks, ARightClickDropsTheSelectedLeaderWhereItIs)
{
    EXPECT_EQ(dropSelectedCharacter(*doc, state, at(6, 5, "0706")), DROP_NONE);  // nobody selected
    ASSERT_TRUE(selectLeader(*doc, state, at(5, 5, "L12")));
    struct Case {
        const char* what;
        MapHit hit;
        DropAction action;
    } cases[] = {
        {"another province's header", at(6, 5, "0706"), DROP_MOVE},
        {"another province's corner", at(top(6, 5, 3)), DROP_CAST_SPELL_MENU},
        {"a foreign hero", at(5, 5, "H30"), DROP_CHARACTER_MENU},
        {"its own province's header", at(5, 5, "0606"), DROP_SAME_PROVINCE_MENU},
        {"its own token (the Menu key)", selectedCharacterHit(*doc, state), DROP_POP_MENU},
        {"no cell", MapHit{}, DROP_NONE},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(dropSelectedCharacter(*doc, state, c.hit), c.action) << c.what;
        EXPECT_FALSE(state.dragging) << c.what;
        EXPECT_EQ(state.currentCharacter, 12) << c.what;
    }
    ASSERT_EQ(dropSelectedCharacter(*doc, state, at(6, 5, "0706")), DROP_MOVE);
    EXPECT_EQ(state.targetColumn, 6);
    EXPECT_EQ(state.currentPhase, 0);
    ASSERT_EQ(runMapCommand(*doc, state, ID_MAP_MOVE).outcome, MapCommandResult::Stored);
    EXPECT_EQ(doc->orderTable[12].orders[0].target, province(6, 5));

    // A foreign hero cannot be selected, so its "selection" gives no menu.
    state.currentCharacter = 30;
    EXPECT_EQ(dropSelectedCharacter(*doc, state, at(6, 5, "0706")), DROP_NONE);
}

TEST_F(MapClicks, OnlyOwnLeadersAndShownRouteStepsCanBePickedUp)
{
    EXPECT_FALSE(beginDrag(*doc, state, at(5, 5, "L21")));  // the ally's
    EXPECT_FALSE(beginDrag(*doc, state, at(5, 5, "H30")));
    EXPECT_FALSE(beginDrag(*doc, state, at(5, 5, "F7")));
    EXPECT_FALSE(beginDrag(*doc, state, at(5, 5, "0606")));
    EXPECT_FALSE(beginDrag(*doc, state, MapHit{}));
    EXPECT_FALSE(state.dragging);
    // Without a selected plan a route label means nothing.
    EXPECT_FALSE(beginDrag(*doc, state, MapHit{HIT_ROUTE, 5, 5, (1 << 8) | 12}));

    // A left click selects any leader shown as ours, the ally's too.
    EXPECT_TRUE(selectLeader(*doc, state, at(5, 5, "L21")));
    EXPECT_EQ(state.currentCharacter, 21);
    EXPECT_EQ(state.currentPlan, &doc->orderTable[21]);
    EXPECT_FALSE(selectLeader(*doc, state, at(5, 5, "H30")));
    EXPECT_EQ(state.currentCharacter, 21);
}

TEST_F(MapClicks, RouteThroughThePhasesAndItsMarkers)
{
    PhasePlan& plan = doc->orderTable[12];
    ensurePlan(*doc, plan, 12);
    plan.orders[0] = orderOf(ACTION_MOVE, province(6, 5));
    plan.orders[1] = orderOf(ACTION_EXPLORE, province(6, 5));
    plan.orders[2] = orderOf(ACTION_MOVE, province(7, 5));
    ASSERT_TRUE(selectLeader(*doc, state, at(5, 5, "L12")));
    std::vector<MapPoint> repainted = rebuildRoute(*doc, state);

    EXPECT_EQ(state.pathCharacter, 12);
    EXPECT_EQ(state.pathLength, 4);
    EXPECT_EQ(state.pathColumns, (std::array<int, 6>{5, 6, 6, 7, -1, -1}));
    EXPECT_EQ(state.pathRows, (std::array<int, 6>{5, 5, 5, 5, -1, -1}));
    EXPECT_EQ(repainted, (std::vector<MapPoint>{{5, 5}, {6, 5}, {7, 5}}));
    EXPECT_EQ(hexContents(*doc, state, 7, 5).text.substr(0, 23), "<<< L12_After_3 >>> <3>");
    ASSERT_FALSE(ui.statusTexts.empty());
    EXPECT_EQ(ui.statusTexts.back().rfind("Hero12(12): ", 0), 0u) << ui.statusTexts.back();

    // <3> marks the arrival of phase 2: picking it up edits phase 2 from where it starts.
    pickUp(at(7, 5, "<3>", 1));
    EXPECT_EQ(state.dragPhase, 2);
    EXPECT_EQ(state.dragPlan, &plan);
    EXPECT_EQ(state.dragCharacter, 12);
    EXPECT_EQ(state.dragFromColumn, 6);
    EXPECT_EQ(state.dragFromRow, 5);
    EXPECT_EQ(dropAction(state, at(6, 5, "0706")), DROP_SAME_PROVINCE_MENU);
    EXPECT_EQ(dropAction(state, at(6, 5, "<1>")), DROP_POP_MENU);
    EXPECT_EQ(dropAction(state, at(7, 5, "<3>")), DROP_MOVE);
    EXPECT_EQ(dropAction(state, at(5, 5, "L20")), DROP_CHARACTER_MENU);

    // The label after the route edits the first phase it leaves empty.
    pickUp(at(7, 5, "L12_After_3", 2));
    EXPECT_EQ(state.dragPhase, 3);
    EXPECT_EQ(state.dragFromColumn, 7);
    EXPECT_EQ(dropAction(state, at(7, 5, "<3>")), DROP_POP_MENU);
    ASSERT_EQ(finishDrag(*doc, state, at(8, 5, "0906")), DROP_MOVE);
    EXPECT_EQ(state.currentPhase, 3);
    EXPECT_EQ(state.targetId, 0);

    // With every phase planned the label is not drawn.
    plan.orders[3] = orderOf(ACTION_SPY, province(7, 5));
    plan.orders[4] = orderOf(ACTION_DEFEND, province(7, 5));
    rebuildRoute(*doc, state);
    EXPECT_EQ(state.pathLength, 6);
    EXPECT_EQ(hexContents(*doc, state, 7, 5).text.find("<<<"), std::string::npos);
}

TEST_F(MapClicks, StepsOfANestedPlanBeforeItsFirstPhaseCannotBePickedUp)
{
    // Hero 40 hired by 12 in phase 1 acts from phase 2 on, starting in 0906.
    PhasePlan& plan = doc->orderTable[12];
    ensurePlan(*doc, plan, 12);
    plan.orders[1] = orderOf(ACTION_HIRE, 40);
    plan.orders[1].nestedPlan = std::make_unique<PhasePlan>(freshNestedPlan(*doc, plan, 12, 1));
    PhasePlan* nested = plan.orders[1].nestedPlan.get();
    nested->startX = 8;
    nested->startY = 5;
    state.currentCharacter = 40;
    state.currentPlan = nested;
    rebuildRoute(*doc, state);
    ASSERT_EQ(state.pathLength, 3);
    ASSERT_EQ(hexContents(*doc, state, 8, 5).text, "<<< L40_After_2 >>> <2>");

    EXPECT_FALSE(beginDrag(*doc, state, at(8, 5, "<2>", 1)));  // phase 1: not the hero's yet
    EXPECT_TRUE(beginDrag(*doc, state, at(8, 5, "L40_After_2")));
    EXPECT_EQ(state.dragPhase, 2);
    EXPECT_EQ(state.dragPlan, nested);
    EXPECT_EQ(state.dragCharacter, 40);

    // Replacing the Hire takes the nested plan with it; the route falls back to the hero's own.
    setOrder(*doc, plan, 12, 1, orderOf(ACTION_SPY, province(5, 5)));
    rebuildRoute(*doc, state);
    EXPECT_EQ(state.currentPlan, &doc->orderTable[40]);
    EXPECT_EQ(state.pathLength, 0);

    // A plan of the document that is another character's (as a new nested plan at the old one's
    // address would be) is not taken for the selected character's.
    state.currentCharacter = 12;
    state.currentPlan = &doc->orderTable[20];
    rebuildRoute(*doc, state);
    EXPECT_EQ(state.currentPlan, &doc->orderTable[12]);
    plan.orders[2] = orderOf(ACTION_HIRE, 41);
    plan.orders[2].nestedPlan = std::make_unique<PhasePlan>(freshNestedPlan(*doc, plan, 12, 2));
    state.currentCharacter = 40;
    state.currentPlan = plan.orders[2].nestedPlan.get();  // hero 41's, not 40's
    rebuildRoute(*doc, state);
    EXPECT_EQ(state.currentPlan, &doc->orderTable[40]);
}

TEST_F(MapClicks, EscapeRemovesTheRouteAndTheSelectedIdShowsAgain)
{
    PhasePlan& plan = doc->orderTable[12];
    ensurePlan(*doc, plan, 12);
    plan.orders[0] = orderOf(ACTION_MOVE, province(6, 5));
    state.selectedColumn = 5;
    state.selectedRow = 5;
    selectLeader(*doc, state, at(5, 5, "L12"));
    rebuildRoute(*doc, state);
    auto idInverted = [&] {
        RecordingMapCanvas canvas = paint();
        std::vector<const MapLabel*> ids = canvas.labels("0606");
        return !ids.empty() && !ids.front()->inverted.empty();
    };
    EXPECT_FALSE(idInverted());

    clearSelection(state);
    std::vector<MapPoint> repainted = rebuildRoute(*doc, state);
    EXPECT_EQ(state.currentCharacter, kNoCharacter);
    EXPECT_EQ(state.currentPlan, nullptr);
    EXPECT_EQ(state.pathCharacter, kNoCharacter);
    EXPECT_EQ(state.pathLength, 0);
    EXPECT_EQ(repainted, (std::vector<MapPoint>{{5, 5}, {6, 5}}));
    EXPECT_EQ(state.selectedColumn, 5);
    EXPECT_TRUE(idInverted());
    EXPECT_EQ(hexContents(*doc, state, 6, 5).text.find('<'), std::string::npos);
}

TEST_F(MapClicks, HoverShowsTheOrdersOfTheLeaderOrOfTheShownRoute)
{
    PhasePlan& plan = doc->orderTable[20];
    ensurePlan(*doc, plan, 20);
    plan.orders[0] = orderOf(ACTION_MOVE, province(6, 5));
    std::optional<std::string> text = hoverStatusText(*doc, state, at(5, 5, "L20"));
    ASSERT_TRUE(text);
    EXPECT_EQ(text->rfind("Hero20(20): MO", 0), 0u) << *text;
    EXPECT_NE(text->find(" // "), std::string::npos) << *text;
    EXPECT_FALSE(hoverStatusText(*doc, state, at(5, 5, "H30")));
    EXPECT_FALSE(hoverStatusText(*doc, state, at(5, 5, "0606")));

    selectLeader(*doc, state, at(5, 5, "L20"));
    rebuildRoute(*doc, state);
    EXPECT_EQ(hoverStatusText(*doc, state, at(6, 5, "<1>")), text);
    EXPECT_FALSE(ordersStatusText(*doc, 254, &plan));
    EXPECT_FALSE(ordersStatusText(*doc, 20, nullptr));
}

}  // namespace
}  // namespace marl
