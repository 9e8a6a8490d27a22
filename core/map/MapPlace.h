#pragma once
// Where a turn opens on the map: the player's own kingdom at first, then, for the next turns of
// the same game, where the player left the map (the province in the middle of the pane and the
// zoom), kept in the settings per game and kind of turn file.
#include <optional>
#include <string>
#include <string_view>

#include "core/map/HexGeometry.h"

namespace marl {

class GameDocument;
class Profile;

// The middle of the player's kingdom: the king's own province when the king is on the map (the
// turn file names no capital), else the province among those of the kingdom's characters that is
// nearest to all of them, else the same among the provinces the kingdom owns.  None when the
// kingdom has neither.
std::optional<MapPoint> kingdomCentre(const GameDocument& doc);

struct MapPlace {
    MapPoint centre;  // the province in the middle of the pane
    int zoom = 100;
    bool operator==(const MapPlace&) const = default;
};

// The settings key of a turn file's game and kind: the name up to its turn number and the
// extension, "XK12.K3" for "XK12T5.K3"; empty for a name without a turn number.
std::string mapPlaceKey(std::string_view path);

// "MapPlaces" KEY = "x,y,zoom" (0-based province, zoom in percent).  A value that does not read
// as three numbers, or names a province outside the tables, counts as none.
std::optional<MapPlace> readMapPlace(const Profile& profile, std::string_view key);
bool writeMapPlace(Profile& profile, std::string_view key, const MapPlace& place);

// Where the turn opens: the kept place when there is one, else the kingdom's centre at the
// given zoom.
std::optional<MapPlace> openingPlace(const GameDocument& doc, const Profile* profile, int zoom);

}  // namespace marl
