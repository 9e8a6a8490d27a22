#pragma once
// Routes for a character by the rules the move check uses: the shortest route over the steps the
// check accepts for the force the character leads (water only with transport, Lava only flying,
// naval forces only by water, no neutral lands with armies), and how many of its Move phases the
// character's remaining phases and its armies' movement points allow this turn.
#include <string>
#include <vector>

#include "core/map/HexGeometry.h"

namespace marl {

class GameDocument;
struct PhasePlan;

struct CharacterRoute {
    MapPoint from;                  // where the character stands at the start of the phase
    MapPoint to;
    int distance = 0;               // hex distance, every province passable
    bool found = false;
    std::vector<MapPoint> steps;    // the provinces entered, one Move phase each, ending with `to`
    int phasesNeeded = 0;           // one Move phase per step
    int phasesThisTurn = 0;         // the first steps the check accepts in phases phase..last
    std::string refusal;            // why there is no route, when found is false
};

// The route of character c with plan `plan` from where it stands at the start of `phase` to `to`.
CharacterRoute characterRoute(const GameDocument& doc, int c, const PhasePlan& plan, int phase, MapPoint to);

// Puts Move orders along the route into phases phase, phase + 1, ... of the plan, as many as
// phasesThisTurn; returns how many were put.  The plan must have been made usable (ensurePlan).
int fillRouteMoves(const GameDocument& doc, int c, PhasePlan& plan, int phase, const CharacterRoute& route);

}  // namespace marl
