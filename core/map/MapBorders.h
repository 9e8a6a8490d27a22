#pragma once
// Which edges of a cell carry a border line, by the border type the player chose: none, between
// sea and land, between allies and enemies, or between kingdoms.  Each of two neighbouring cells
// decides and draws the shared edge itself.
#include <array>

namespace marl {

class GameDocument;
struct MapGrid;

enum BorderType { BORDERS_NONE = 0, BORDERS_SEA_LAND = 1, BORDERS_ALLIES = 2, BORDERS_KINGDOMS = 3 };

// True when edge 0..5 of cell (x, y) gets a border.  Border types outside 0..3 draw none.
bool hasBorder(const GameDocument& doc, const MapGrid& grid, int borderType, int x, int y, int edge);
std::array<bool, 6> cellBorders(const GameDocument& doc, const MapGrid& grid, int borderType, int x, int y);

}  // namespace marl
