/*
 * Decides whether a cell edge carries a border by comparing the cell's province with the one
 * across that edge. hasBorder holds the rules for each border type, and cellBorders asks it about
 * the six edges in turn.
 */
#include "core/map/MapBorders.h"

#include "core/map/HexGeometry.h"
#include "core/model/GameDocument.h"

namespace marl {

bool hasBorder(const GameDocument& doc, const MapGrid& grid, int borderType, int x, int y, int edge)
{
    if (borderType < BORDERS_SEA_LAND || borderType > BORDERS_KINGDOMS || !isKnownProvince(doc, x, y))
        return false;
    const Province& h = doc.province(x, y);
    MapPoint n = borderNeighbour(grid, x, y, edge);
    // Columns wrap, so only a row can leave the map. np is null both outside and for an unknown
    // province; `outside` keeps the two apart.
    bool outside = !grid.rowInside(n.y);
    bool nKnown = !outside && isKnownProvince(doc, n.x, n.y);
    const Province* np = nKnown ? &doc.province(n.x, n.y) : nullptr;

    switch (borderType) {
    case BORDERS_SEA_LAND:
        if (h.terrain == TERRAIN_SEA)
            return np && np->terrain != TERRAIN_SEA;
        return outside || (np && np->terrain == TERRAIN_SEA);
    case BORDERS_ALLIES:
        if (h.owner >= NONE_REF)
            return false;
        if (outside)
            return true;
        if (!np || np->owner >= NONE_REF)
            return false;
        // Must come before the lookup below, which uses both owners as indexes into kingdoms.
        if (h.owner > 32 || np->owner > 32)
            return true;
        return doc.kingdoms[h.owner].relation != doc.kingdoms[np->owner].relation;
    case BORDERS_KINGDOMS:
        if (h.owner >= NONE_REF)
            return false;
        if (outside)
            return true;
        return np && np->owner < NONE_REF && np->owner != h.owner;
    default:
        return false;
    }
}

std::array<bool, 6> cellBorders(const GameDocument& doc, const MapGrid& grid, int borderType, int x, int y)
{
    std::array<bool, 6> out{};
    for (int e = 0; e < 6; ++e)
        out[static_cast<size_t>(e)] = hasBorder(doc, grid, borderType, x, y, e);
    return out;
}

}  // namespace marl
