/*
 * Finds the way a character can march to a province and turns it into Move orders. characterRoute
 * searches for the shortest chain of steps the move rules accept for the force at that phase, then
 * tries those steps on a copy of the plan to count how many fit this turn. fillRouteMoves writes
 * that many into the real plan, so its route should come from the same plan and phase.
 * measureRoute only reports: it joins distance, land route and character route into one text and
 * one line to draw.
 */
#include "core/orders/MoveRoute.h"

#include <algorithm>

#include "core/map/Routes.h"
#include "core/model/GameDocument.h"
#include "core/model/PlanOperations.h"
#include "core/orders/MoveAnalysis.h"
#include "core/support/Format.h"

namespace marl {
namespace {

// The province is packed into one number as x * radix + y: with a radix of 100, x 6 and y 9 give
// 609. The result has to fit 16 bits.
Order moveOrder(const GameDocument& doc, MapPoint to)
{
    Order o;
    o.action = ACTION_MOVE;
    o.listKind = LIST_NONE;
    o.target = static_cast<int16_t>(to.x * doc.orderRadix() + to.y);
    return o;
}

bool phaseUsable(const PhasePlan& plan, int phase)
{
    // The kPhaseCount bound protects the orders array whatever the plan says. A plan never
    // initialised has lastPhase -1, so no phase of it is usable.
    return phase >= 0 && phase < kPhaseCount && phase >= plan.firstPhase && phase <= plan.lastPhase;
}

// Whether the check reports a problem in phases first..last of the plan.
bool problemIn(const GameDocument& doc, int c, const PhasePlan& plan, int first, int last)
{
    AnalysisRun run;
    analysePlan(doc, c, plan, AnalysisMode::Short, run);
    // Problems outside the window are ignored, so an unrelated fault elsewhere in the plan does
    // not shorten the route.
    return std::any_of(run.problemList.begin(), run.problemList.end(),
                       [&](const AnalysisProblem& p) { return p.phase >= first && p.phase <= last; });
}

}  // namespace

CharacterRoute characterRoute(const GameDocument& doc, int c, const PhasePlan& plan, int phase, MapPoint to,
                              std::optional<MapPoint> start)
{
    CharacterRoute route;
    route.to = to;
    if (!doc.validCharacter(c)) {
        route.refusal = "No character is selected.";
        return route;
    }
    ForceAtPhase at = forceAtPhase(doc, c, plan, phase);
    route.from = start.value_or(at.at);
    bool standsThere = route.from == at.at;
    MapGrid grid = MapGrid::of(doc);
    route.distance = hexDistance(grid, route.from, to);
    if (!isKnownProvince(doc, to.x, to.y)) {
        route.refusal = format("Province %s is not known.", provinceId(to.x, to.y).c_str());
        return route;
    }
    if (route.from == to) {
        route.refusal = format("%s is in %s already.", doc.character(c).name.c_str(), provinceId(to.x, to.y).c_str());
        return route;
    }
    const MoveForce& force = at.force;
    // moveStepRefusal returns the reason against a step, so nullptr means the step is accepted.
    // Unknown provinces are barred along the way too, not just as the destination.
    auto allowed = [&](MapPoint a, MapPoint b) {
        return isKnownProvince(doc, b.x, b.y) && moveStepRefusal(doc, force, a, b) == nullptr;
    };
    std::optional<std::vector<MapPoint>> steps = shortestRoute(grid, route.from, to, allowed);
    if (!steps) {
        route.refusal = format("No route from %s to %s for %s by the move rules.", provinceId(route.from.x, route.from.y).c_str(),
                               provinceId(to.x, to.y).c_str(), doc.character(c).name.c_str());
        return route;
    }
    route.found = true;
    route.steps = std::move(*steps);
    route.phasesNeeded = static_cast<int>(route.steps.size());

    // Movement points: the steps this turn are the ones the check accepts, one phase after another.
    if (standsThere && phaseUsable(plan, phase)) {
        // The trial is a deep copy, so the caller's plan stays as it was.
        PhasePlan trial = plan;
        int last = std::min<int>(plan.lastPhase, kPhaseCount - 1);
        for (int p = phase; p <= last && route.phasesThisTurn < route.phasesNeeded; ++p) {
            // Accepted moves stay in the trial, so each check sees the whole march so far.
            // Starting at phase 2, steps[0] goes into phase 2 and steps[1] into phase 3. Phases
            // after p still hold their old orders, which is why the check stops at p.
            trial.orders[p] = moveOrder(doc, route.steps[static_cast<size_t>(p - phase)]);
            if (problemIn(doc, c, trial, phase, p))
                break;
            ++route.phasesThisTurn;
        }
    }
    return route;
}

int fillRouteMoves(const GameDocument& doc, int c, PhasePlan& plan, int phase, const CharacterRoute& route)
{
    // The smaller count keeps the index inside steps even if the route's two fields disagree.
    int count = std::min<int>(route.phasesThisTurn, static_cast<int>(route.steps.size()));
    for (int i = 0; i < count && phaseUsable(plan, phase + i); ++i)
        setOrder(doc, plan, c, phase + i, moveOrder(doc, route.steps[static_cast<size_t>(i)]));
    return count;
}

}  // namespace marl

namespace marl {

Measurement measureRoute(const GameDocument& doc, MapPoint from, MapPoint to, int c, const PhasePlan* plan, int phase)
{
    Measurement m;
    m.distance = hexDistance(MapGrid::of(doc), from, to);
    m.landRoute = shortestLandRoute(doc, from, to);
    m.text = format("%s to %s: distance %d, ", provinceId(from.x, from.y).c_str(), provinceId(to.x, to.y).c_str(),
                    m.distance);
    if (m.landRoute)
        appendFormat(m.text, "land route %d steps", static_cast<int>(m.landRoute->size()));
    else
        m.text += "no land route";
    // This points into m itself, and later perhaps into m.character, so both must stay unchanged
    // until the points are copied below.
    const std::vector<MapPoint>* drawn = m.landRoute ? &*m.landRoute : nullptr;
    if (plan && doc.validCharacter(c) && !(from == to)) {
        m.character = characterRoute(doc, c, *plan, phase, to, from);
        const CharacterRoute& r = *m.character;
        if (r.found) {
            appendFormat(m.text, "; %s: %d phases", doc.character(c).name.c_str(), r.phasesNeeded);
            // From any other start characterRoute tries no phases and leaves phasesThisTurn at 0,
            // which would read as a character unable to move.
            if (r.from == forceAtPhase(doc, c, *plan, phase).at)
                appendFormat(m.text, ", %d this turn", r.phasesThisTurn);
            drawn = &r.steps;
        } else {
            appendFormat(m.text, "; %s: no route by the move rules", doc.character(c).name.c_str());
        }
    }
    // The steps name only provinces entered, so the start is put in front.
    m.drawn.push_back(from);
    if (drawn)
        m.drawn.insert(m.drawn.end(), drawn->begin(), drawn->end());
    return m;
}

}  // namespace marl
