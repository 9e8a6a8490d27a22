/*
 * Turns a point on the map into the item drawn there, and that item into a selection, a drag or a
 * drop. A hit from hitItem feeds beginDrag, which fills the drag fields of MapViewState;
 * dropAction compares a later hit with them, and finishDrag copies them into the current fields as
 * the command's context. rebuildRoute derives the path fields from the selected plan, and tokenAt
 * and beginDrag read them back, so it has to run after the selection or the plan changes. The
 * selected plan is a bare pointer that may outlive its plan, so isPlanOf tests it first.
 */
#include "core/document/MapInteraction.h"

#include <algorithm>
#include <cctype>

#include "core/map/HexContents.h"
#include "core/model/GameDocument.h"
#include "core/model/PlanOperations.h"
#include "core/orders/OrdersSummary.h"
#include "core/support/UserInterface.h"

namespace marl {

namespace {

// The unsigned number at the start of `text`, 0 when it starts with no digit.  Tokens carry at
// most three digits; longer runs are cut so that nothing overflows.
int leadingNumber(std::string_view text)
{
    int n = 0;
    // Six digits at most are read, so n stays at or below 999999: "1234567" gives 123456.
    for (size_t i = 0; i < text.size() && i < 6 && std::isdigit(static_cast<unsigned char>(text[i])); ++i)
        n = n * 10 + (text[i] - '0');
    return n;
}

// Whether `wanted` is a plan nested in `plan` (at any depth) that belongs to character c: the
// character hired, resurrected or charmed by the order holding it.
bool nestsPlanOf(const PhasePlan& plan, const PhasePlan* wanted, int c, int depth)
{
    // Bounds the recursion: a plan more than kMaxPlanNesting levels down counts as not found.
    if (depth >= kMaxPlanNesting)
        return false;
    for (const Order& o : plan.orders) {
        if (!o.nestedPlan)
            continue;
        if (o.nestedPlan.get() == wanted && nestedPlanCharacter(o) == c)
            return true;
        if (nestsPlanOf(*o.nestedPlan, wanted, c, depth + 1))
            return true;
    }
    return false;
}

// Cells in the order first added, each kept once; points that validProvince refuses are dropped,
// so callers need not check them.
class RepaintList {
public:
    void add(int x, int y)
    {
        if (!GameDocument::validProvince(x, y))
            return;
        MapPoint p{x, y};
        if (std::find(cells.begin(), cells.end(), p) == cells.end())
            cells.push_back(p);
    }
    std::vector<MapPoint> cells;
};

}  // namespace

TokenHit tokenAt(const MapViewState& state, std::string_view line, int dx, const SmallTextWidth& width)
{
    int goal = dx + width(line) / 2;
    size_t i = 0;
    while (i < line.size() && width(line.substr(0, i + 1)) < goal)
        ++i;
    if (i >= line.size())
        return {HIT_HEADER, 0};
    // A click on the blank after a word still belongs to that word.
    size_t start = i;
    while (start > 0 && line[start - 1] != ' ')
        --start;
    int number = leadingNumber(line.substr(start + 1));
    // A route id packs phase * 256 | character: marker <3> of character 12 gives 2 * 256 | 12 =
    // 524, which beginDrag splits into phase 2 and character 12 again. The word "<<<" holds no
    // digit, so its phase comes out as -1 and beginDrag refuses it.
    switch (line[start]) {
    case '<':
        // Marker <n> stands where the character arrives after phase n-1: picking it up edits
        // that phase.
        return {HIT_ROUTE, (number - 1) * 256 | state.pathCharacter};
    case 'F':
    case 'f':
        return {HIT_FEATURE, number};
    case 'H':
    case 'h':
        return {HIT_HERO, number};
    // In the label a blank parts the L from "<<<", so two places back stands '<'. In "<3> L12"
    // that place holds '>', and L12 is a plain leader.
    case 'L':
        // "<<< L12_After_2 >>>": the first phase the route leaves empty.
        if (start >= 2 && line[start - 2] == '<')
            return {HIT_ROUTE, number | (state.pathLength - 1) * 256};
        return {HIT_LEADER, number};
    default:
        return {HIT_HEADER, 0};
    }
}

MapHit hitItem(const GameDocument& doc, const MapViewState& state, int px, int py, const SmallTextWidth& width)
{
    MapLayout layout = MapLayout::screen(MapGrid::of(doc), state);
    std::optional<HexHit> cell = layout.hexAtPoint(px, py);
    if (!cell)
        return {};
    MapHit hit{HIT_HEADER, cell->x, cell->y, 0};
    // The corner above the id label: 10 units of the actual-size cell, scaled with a zoomed one.
    if (cell->distanceBelowTop <= (10 * state.metrics.hexHeight) / 116) {
        hit.kind = HIT_CORNER;
        return hit;
    }
    // The lines are walked with the screen's nominal heights, as the cell is laid out.
    Hexagon v = layout.cellVertices(cell->x, cell->y);
    const int F = state.metrics.mapFontHeight;
    const int S = state.metrics.smallFontHeight();
    // l is the lower edge of the header lines. With F = 14 and S = 10 it starts at v[0].y - 5; a
    // known province moves it to + 19 and a holder line to + 33. These steps have to match the
    // drawn lines, or clicks land on the wrong token.
    int l = F + v[0].y - (3 * F) / 2 + 2;
    if (isKnownProvince(doc, cell->x, cell->y)) {
        l += F + S;
        if (holderLine(doc, cell->x, cell->y))
            l += F;
    }
    if (py <= l)
        return hit;
    HexContents contents = hexContents(doc, state, cell->x, cell->y);
    // With l at v[0].y + 19, offsets 20 to 29 belong to the first contents line, 30 to 39 to the
    // second.
    for (const std::string& line : contentsLines(contents.text)) {
        l += S;
        if (l >= py) {
            TokenHit token = tokenAt(state, line, px - v[1].x, width);
            hit.kind = token.kind;
            hit.id = token.id;
            return hit;
        }
    }
    hit.kind = py <= l + F ? HIT_INFO : HIT_HEADER;
    return hit;
}

// ---- selecting and dragging ---------------------------------------------------------------------

PhasePlan* documentPlan(GameDocument& doc, int c)
{
    if (!doc.validCharacter(c))
        return nullptr;
    return &doc.plan(c);
}

// Compares addresses and never reads through `plan`, so a stale pointer can be tested. The whole
// order table is searched because a nested plan may hang in another character's orders.
bool isPlanOf(const GameDocument& doc, const PhasePlan* plan, int c)
{
    if (!plan || !doc.validCharacter(c))
        return false;
    if (plan == &doc.plan(c))
        return true;
    for (const PhasePlan& p : doc.orderTable)
        if (nestsPlanOf(p, plan, c, 0))
            return true;
    return false;
}

// Clicking the leader already selected also returns true, and replaces a nested plan by the
// character's own.
bool selectLeader(GameDocument& doc, MapViewState& state, const MapHit& hit)
{
    if (hit.kind != HIT_LEADER || !doc.validCharacter(hit.id))
        return false;
    state.currentCharacter = hit.id;
    state.currentPlan = documentPlan(doc, hit.id);
    return true;
}

void clearSelection(MapViewState& state)
{
    state.currentCharacter = kNoCharacter;
    state.currentPlan = nullptr;
}

// The dragging flag is cleared first and set last, so a refused pickup leaves no drag running.
bool beginDrag(GameDocument& doc, MapViewState& state, const MapHit& hit)
{
    state.dragging = false;
    if (!hit)
        return false;
    if (hit.kind == HIT_ROUTE) {
        int phase = hit.id >> 8;
        PhasePlan* plan = state.currentPlan;
        // The phase indexes the route arrays below, hence both range checks. When every phase of
        // the plan is ordered, the label carries the phase after lastPhase and cannot be picked
        // up.
        if (!plan || !isPlanOf(doc, plan, state.currentCharacter) || phase < plan->firstPhase || phase > plan->lastPhase ||
            phase < 0 || phase >= kRouteEntries)
            return false;
        state.dragPhase = phase;
        state.dragPlan = plan;
        state.dragFromColumn = state.pathColumns[static_cast<size_t>(phase)];
        state.dragFromRow = state.pathRows[static_cast<size_t>(phase)];
    } else if (hit.kind == HIT_LEADER) {
        // An ally's leader is shown as "L" too, but its orders are not ours to give.
        if (!doc.validCharacter(hit.id) || doc.kingdomOfCharacter(hit.id) != doc.kingNumber)
            return false;
        state.dragPhase = 0;
        state.dragPlan = documentPlan(doc, hit.id);
        state.dragFromColumn = hit.x;
        state.dragFromRow = hit.y;
    } else {
        return false;
    }
    state.dragKind = hit.kind;
    state.dragCharacter = hit.id & 0xFF;
    state.dragging = true;
    return true;
}

// Home is the cell the drag started from. Another character's token opens the character menu
// wherever it stands, while the dragged character's own token or marker means its own menu at home
// and a move elsewhere.
DropAction dropAction(const MapViewState& state, const MapHit& hit)
{
    if (!hit)
        return DROP_NONE;
    bool home = hit.x == state.dragFromColumn && hit.y == state.dragFromRow;
    switch (hit.kind) {
    case HIT_HEADER:
        return home ? DROP_SAME_PROVINCE_MENU : DROP_MOVE;
    case HIT_LEADER:
    case HIT_ROUTE:
        if ((hit.id & 0xFF) != state.dragCharacter)
            return DROP_CHARACTER_MENU;
        return home ? DROP_POP_MENU : DROP_MOVE;
    case HIT_HERO:
        return DROP_CHARACTER_MENU;
    case HIT_FEATURE:
        return home ? DROP_FEATURE_MENU : DROP_MOVE;
    case HIT_INFO:
        return home ? DROP_RECRUIT : DROP_MOVE;
    case HIT_CORNER:
        return home ? DROP_SAME_PROVINCE_MENU : DROP_CAST_SPELL_MENU;
    default:
        return DROP_NONE;
    }
}

std::optional<MapMenu> menuOfDrop(DropAction action)
{
    switch (action) {
    case DROP_POP_MENU: return MENU_POP;
    case DROP_SAME_PROVINCE_MENU: return MENU_SAME_PROVINCE;
    case DROP_FEATURE_MENU: return MENU_FEATURE;
    case DROP_CHARACTER_MENU: return MENU_CHARACTER;
    case DROP_CAST_SPELL_MENU: return MENU_CAST_SPELL;
    default: return std::nullopt;
    }
}

// A drop outside the cells still ends the drag and sets the current phase, but leaves the selected
// character, plan and target as they were.
DropAction finishDrag(const GameDocument&, MapViewState& state, const MapHit& hit)
{
    if (!state.dragging)
        return DROP_NONE;
    state.dragging = false;
    DropAction action = dropAction(state, hit);
    state.currentPhase = state.dragPhase;
    if (!hit)
        return DROP_NONE;
    state.currentCharacter = state.dragCharacter;
    state.currentPlan = state.dragPlan;
    state.targetColumn = hit.x;
    state.targetRow = hit.y;
    state.targetId = static_cast<int16_t>(hit.id);
    return action;
}

void cancelDrag(MapViewState& state) { state.dragging = false; }

MapHit selectedCharacterHit(const GameDocument& doc, const MapViewState& state)
{
    int c = state.currentCharacter;
    if (!doc.validCharacter(c) || !GameDocument::validProvince(doc.character(c).x, doc.character(c).y))
        return {};
    return MapHit{HIT_LEADER, doc.character(c).x, doc.character(c).y, c};
}

DropAction dropSelectedCharacter(GameDocument& doc, MapViewState& state, const MapHit& hit)
{
    MapHit own = selectedCharacterHit(doc, state);
    if (!own || !hit)
        return DROP_NONE;
    // Kept before the drag starts, because beginDrag on a leader's token picks the character's own
    // plan and finishDrag then overwrites currentPlan.
    PhasePlan* selectedPlan = state.currentPlan;
    if (!beginDrag(doc, state, own))
        return DROP_NONE;
    // The plan picked in the orders pane (a hired hero's nested plan) stays the one ordered.
    if (isPlanOf(doc, selectedPlan, own.id))
        state.dragPlan = selectedPlan;
    return finishDrag(doc, state, hit);
}

// ---- the route ----------------------------------------------------------------------------------

std::vector<MapPoint> rebuildRoute(GameDocument& doc, MapViewState& state)
{
    // The old route's cells are gathered first, since the path fields are overwritten further
    // down.
    RepaintList repaint;
    for (int i = 0; i < std::min(state.pathLength, kRouteEntries); ++i)
        repaint.add(state.pathColumns[static_cast<size_t>(i)], state.pathRows[static_cast<size_t>(i)]);
    if (doc.validCharacter(state.pathCharacter)) {
        const Character& ch = doc.character(state.pathCharacter);
        repaint.add(ch.x, ch.y);
    }

    int c = state.currentCharacter;
    state.pathCharacter = c;
    if (!doc.validCharacter(c)) {
        state.pathCharacter = kNoCharacter;
        state.pathLength = 0;
        return repaint.cells;
    }
    // A nested plan selected here may have gone with the order that owned it.
    if (!isPlanOf(doc, state.currentPlan, c))
        state.currentPlan = documentPlan(doc, c);
    PhasePlan& plan = *state.currentPlan;
    ensurePlan(doc, plan, c);

    const Character& ch = doc.character(c);
    // A plan that begins in a later phase starts from its own stored place, not from where the
    // character stands now.
    int x = plan.firstPhase < 1 ? ch.x : plan.startX;
    int y = plan.firstPhase < 1 ? ch.y : plan.startY;
    repaint.add(x, y);
    state.pathColumns.fill(-1);
    state.pathRows.fill(-1);

    if (plan.firstPhase < 0 || plan.firstPhase >= kPhaseCount) {
        state.pathLength = 0;
    } else {
        int radix = doc.orderRadix();
        int last = std::min<int>(plan.lastPhase, kPhaseCount - 1);
        int i = plan.firstPhase;
        bool stored = false;
        for (; i <= last; ++i) {
            bool restEmpty = true;
            // An empty phase with orders after it keeps its entry, in the same cell as the phase
            // before; only the empty tail is cut. With moves in phases 0 and 2 alone, entries 0 to
            // 2 are stored here and the loop stops at i = 3.
            for (int j = i; j <= last; ++j)
                restEmpty = restEmpty && isEmptyPhase(plan.orders[j]);
            if (restEmpty)
                break;
            repaint.add(x, y);
            state.pathColumns[static_cast<size_t>(i)] = x;
            state.pathRows[static_cast<size_t>(i)] = y;
            stored = true;
            const Order& o = plan.orders[i];
            // The target packs the province as column * radix + row: with a radix of 100, 1403
            // would be column 14, row 3.
            if (o.action == ACTION_MOVE) {
                x = o.target / radix;
                y = o.target % radix;
            }
        }
        // Without orders from phase 0 on there is no route. A plan that begins in phase 2 and has
        // no orders still gets its starting cell as entry 2, with length 3.
        if (i == 0 && !stored) {
            state.pathLength = 0;
        } else {
            // The entry after the last ordered phase holds the arrival cell, so the arrays need
            // room for one entry more than there are phases. Its index, pathLength - 1, is the
            // phase tokenAt gives the label.
            state.pathColumns[static_cast<size_t>(i)] = x;
            state.pathRows[static_cast<size_t>(i)] = y;
            repaint.add(x, y);
            state.pathLength = i + 1;
        }
    }
    if (std::optional<std::string> text = ordersStatusText(doc, c, &plan))
        doc.ui().statusText(*text);
    return repaint.cells;
}

std::optional<std::string> ordersStatusText(const GameDocument& doc, int c, const PhasePlan* plan)
{
    if (c < 0 || c > 253 || !plan)
        return std::nullopt;
    return orderStatusLine(doc, c, *plan);
}

std::optional<std::string> hoverStatusText(const GameDocument& doc, const MapViewState& state, const MapHit& hit)
{
    if (hit.kind == HIT_LEADER && doc.validCharacter(hit.id))
        return ordersStatusText(doc, hit.id, &doc.plan(hit.id));
    // Over the route the selected plan is shown, which may be a nested one; the test comes first
    // because ordersStatusText reads through the pointer.
    if (hit.kind == HIT_ROUTE && isPlanOf(doc, state.currentPlan, state.currentCharacter))
        return ordersStatusText(doc, state.currentCharacter, state.currentPlan);
    return std::nullopt;
}

}  // namespace marl
