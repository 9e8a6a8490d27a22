#pragma once
// Where the foreign heroes were last seen, for the map: the positions the hero-movement analysis
// knows (the same tables as the Analysis Window, over the open documents of the game), as notes
// pinned to their provinces and as the status text of a province under the pointer.
#include <string>
#include <vector>

#include "core/map/MapRenderer.h"

namespace marl {

class GameDocument;
class TurnHistory;

struct HeroSighting {
    int character = 0;
    int kingdom = 0;
    int x = 0;
    int y = 0;
    int turn = 0;                    // the turn as the Analysis Window names it
    std::string summary;             // "Name (45) : Last seen at Place (0806) on Turn 4"
    std::vector<std::string> notes;  // the intelligence report lines of that turn
};

// Every foreign character whose position the analysis knows, in kingdom and character order.
std::vector<HeroSighting> heroSightings(const GameDocument& doc, const std::vector<const GameDocument*>& openDocuments);

// The sightings with what the turn files of the game add (core/analysis/TurnHistory.h): a foreign
// character they saw later than the analysis knows of, or that it does not know, at the place and
// turn of its latest sighting; in character order.
std::vector<HeroSighting> withHistorySightings(std::vector<HeroSighting> sightings, const TurnHistory& history,
                                               const GameDocument& doc);

// One marker a sighting: "45 T4" (the character and the turn last seen).
std::vector<ProvinceMarker> sightingMarkers(const std::vector<HeroSighting>& sightings);

// The sightings in province (x, y) for the status bar: each summary with its notes, joined by
// " | "; empty when nobody was seen there.
std::string sightingStatusText(const std::vector<HeroSighting>& sightings, int x, int y);

}  // namespace marl
