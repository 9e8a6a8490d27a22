#pragma once
// The drawing state of one map view: cell metrics, the known area, the print area, the route of
// the selected character and the selection handed to the order commands.  The platform's view
// owns one of these and forwards to the core functions that read and change it.
#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "core/model/Hint.h"

namespace marl {

struct PhasePlan;

// Cell metrics in logical units (one unit per pixel on screen).
struct MapMetrics {
    int hexWidth = 100;
    int hexHeight = 116;
    int mapFontHeight = 14;

    int smallFontHeight() const { return (3 * mapFontHeight) / 4; }
    int rowPitch() const { return (3 * hexHeight) / 4; }
    bool operator==(const MapMetrics&) const = default;
};

// The metrics of a printout at the given map scale: cell sizes rounded to a multiple of 4.
MapMetrics scaledMetrics(double mapScale);

inline constexpr int kRouteEntries = 6;
inline constexpr int kNoCharacter = 254;

struct MapViewState {
    // Known-area bounds: columns firstColumn..endColumn-1 and rows firstRow..endRow-1.
    int firstColumn = 0;
    int endColumn = 0;
    int firstRow = 0;
    int endRow = 0;
    // The column drawn at the left edge while the map wraps around.
    int originColumn = 0;

    MapMetrics metrics;

    // Scroll size last set from mapExtent().
    int totalWidth = 0;
    int totalHeight = 0;

    int printFirstColumn = 0;
    int printEndColumn = 0;
    int printFirstRow = 0;
    int printEndRow = 0;

    // Route of pathCharacter: entry i is where it stands at the start of phase i (-1 before its
    // first phase); entry pathLength-1 is where it ends up.
    std::array<int, kRouteEntries> pathColumns{-1, -1, -1, -1, -1, -1};
    std::array<int, kRouteEntries> pathRows{-1, -1, -1, -1, -1, -1};
    int pathCharacter = kNoCharacter;
    int pathLength = 0;

    int selectedColumn = -1;
    int selectedRow = -1;

    // The measuring tool's route, drawn over the map: its start, then every province entered
    // (column, row); empty when nothing is measured.
    std::vector<std::pair<int, int>> measuredRoute;

    // The selection the order commands work on.
    int targetColumn = 0;
    int targetRow = 0;
    int16_t targetId = 0;
    int currentCharacter = kNoCharacter;
    int currentPhase = 0;
    PhasePlan* currentPlan = nullptr;

    // A right-button drag of a leader or of one step of its route: what was picked up, whose
    // plan and phase it edits and the cell it started from (the drop's "home").
    bool dragging = false;
    int dragKind = 0;
    int dragCharacter = kNoCharacter;
    int dragPhase = 0;
    PhasePlan* dragPlan = nullptr;
    int dragFromColumn = -1;
    int dragFromRow = -1;

    // Every field, so that what keeps pictures of a paint learns of any change, a new field too.
    bool operator==(const MapViewState&) const = default;

    bool onRoute(int i, int x, int y) const
    {
        return i >= 0 && i < kRouteEntries && pathColumns[static_cast<size_t>(i)] == x &&
               pathRows[static_cast<size_t>(i)] == y;
    }
};

// The initial update means everything.
inline Hint mapUpdateFlags(Hint hint) { return hint == Hint::Initial ? Hint::All : hint; }

}  // namespace marl
