#pragma once
// Routes for a character by the rules the move check uses: the shortest route over the steps the
// check accepts for the force the character leads (water only with transport, Lava only flying,
// naval forces only by water, no neutral lands with armies), and how many of its Move phases the
// character's remaining phases and its armies' movement points allow this turn.
#include <optional>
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
// With `start` given the route starts there instead, by the same force's rules; this turn's
// phases are then only tried when `start` is where the character stands.
CharacterRoute characterRoute(const GameDocument& doc, int c, const PhasePlan& plan, int phase, MapPoint to,
                              std::optional<MapPoint> start = std::nullopt);

// What the measuring tool shows between two provinces: the hex distance, the shortest land
// route and, with a character given, that character's route and phases by the move rules.
struct Measurement {
    int distance = 0;
    std::optional<std::vector<MapPoint>> landRoute;
    std::optional<CharacterRoute> character;
    // The route to draw: the character's when it has one, else the land route; the start first.
    std::vector<MapPoint> drawn;
    // "0606 to 0906: distance 3, land route 4 steps; Hero12: 4 phases, 4 this turn"
    std::string text;
};
Measurement measureRoute(const GameDocument& doc, MapPoint from, MapPoint to, int c, const PhasePlan* plan,
                         int phase);

// Puts Move orders along the route into phases phase, phase + 1, ... of the plan, as many as
// phasesThisTurn; returns how many were put.  The plan must have been made usable (ensurePlan).
int fillRouteMoves(const GameDocument& doc, int c, PhasePlan& plan, int phase, const CharacterRoute& route);

}  // namespace marl
