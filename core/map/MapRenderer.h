#pragma once
// The map paint: walks the visible cells in drawing order and draws each one through a MapCanvas
// (terrain, island, water bands, borders, header lines, contents, province info line, tags).  The
// same paint serves the screen and, with scaled metrics, each printed page.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/map/HexGeometry.h"
#include "core/map/MapCanvas.h"
#include "core/map/MapViewState.h"

namespace marl {

class GameDocument;
struct AppSettings;

// A note pinned on top of a province, drawn after every cell: each line of `lines` in the main
// font, inverted, stacked upwards from the cell's lower left corner.  Who made the note (the
// hero sightings, for one) is no concern of the paint.
struct ProvinceMarker {
    int x = 0;
    int y = 0;
    std::vector<std::string> lines;
};

// The changes since last turn drawn over the map (View > Show Changes): the provinces that
// changed outlined, an arrow from each moved army's or character's old province to its new one, a
// cross where something is no longer seen.  Provinces by index (provinceIndex).
struct MapChangeOverlay {
    std::vector<int> outlined;
    struct Arrow {
        int fromX = 0, fromY = 0, toX = 0, toY = 0;
        bool operator==(const Arrow&) const = default;
    };
    std::vector<Arrow> arrows;
    std::vector<int> vanished;
    bool operator==(const MapChangeOverlay&) const = default;
};

// The age of what is known of each province (View > Age of Knowledge): the latest turn that saw
// it, by province index (-1: never seen).  A province seen before the open turn, but not in it, is
// shaded the darker the older the knowledge, and labelled with that turn ("T3").
struct MapKnowledgeOverlay {
    int currentTurn = 0;
    std::vector<int> turnSeen;
    bool operator==(const MapKnowledgeOverlay&) const = default;
};
// The shade of knowledge `age` turns old, in percent of opacity (0 for the open turn's).
int knowledgeShadeOpacity(int age);
inline constexpr Rgb kChangeColour{220, 0, 0};
inline constexpr Rgb kMoveColour{0, 80, 220};
inline constexpr Rgb kKnowledgeShade{60, 60, 60};

// The display settings the paint reads.
// How much of a note's text the map shows.
inline constexpr size_t kNoteLabelLength = 16;
// The colour of the measuring tool's route.
inline constexpr Rgb kMeasuredRouteColour{200, 30, 30};

struct MapDisplayOptions {
    bool showEmptyHexes = false;
    int borderType = 0;
    bool thinBorders = false;
    unsigned tagProvinces = 2;
    bool bigTags = false;
    bool emphasizeTags = true;
    bool printInColour = false;
    // Notes drawn over the map, none when null; the owner keeps them alive through the paint.
    const std::vector<ProvinceMarker>* markers = nullptr;
    // View > Notes: the player's notes, a dot in the note's colour and the start of its text.
    bool showNotes = false;
    // The overlays, none when null; the owner keeps them alive through the paint.
    const MapChangeOverlay* changes = nullptr;
    const MapKnowledgeOverlay* knowledge = nullptr;
    // Changes whenever the owner works the notes or overlays out again, so that pictures of earlier
    // paints are known to be stale even where the pointers above stay the same.
    uint32_t overlayGeneration = 0;
    // Every field (the notes by where they are kept), so that what keeps pictures of a paint
    // learns of any change, a new field too.
    bool operator==(const MapDisplayOptions&) const = default;
};
MapDisplayOptions mapDisplayOptions(const AppSettings& settings);

// Draws the terrain of a printed cell (symbols on a circle, or the sea's waves for terrain 5)
// inside the hexagon, which is the cell or the reduced hexagon of an island.
class PrintTerrainSymbols {
public:
    virtual ~PrintTerrainSymbols() = default;
    virtual void drawTerrain(MapCanvas& canvas, const Hexagon& hexagon, int terrain, bool inColour) const = 0;
};

struct MapPaintRequest {
    bool printing = false;
    // The exposed area in logical units: only cells whose box meets it are drawn.
    MapRect clip{0, 0, 1 << 30, 1 << 30};
    // Cell metrics in force when printing (scaledMetrics of the map scale); the screen uses the
    // view's own.
    MapMetrics printMetrics;
    // Printed terrain symbols; none are drawn without it.
    const PrintTerrainSymbols* printSymbols = nullptr;
};

void paintMap(const GameDocument& doc, const MapViewState& view, const MapDisplayOptions& options,
              const MapPaintRequest& request, MapCanvas& canvas);

// One label as the map draws it: centred on centreX, inverted as a whole when invertAll is set or
// the text is a "<<< " route label, otherwise its "<...>" markers inverted and, unless
// selectedCharacter is 254, that character's own token.
MapLabel layoutLabel(MapCanvas& canvas, std::string_view text, MapFont font, int centreX, int top, bool invertAll,
                     int selectedCharacter);

}  // namespace marl
