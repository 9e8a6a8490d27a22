#pragma once
// Printing the map: the page header, the scale and page count of a print job, the columns of each
// page, and the vector terrain symbols and sea waves that replace the colour patterns on paper.
// The platform's print loop calls beginMapPrinting once, layoutPrintPage and paintMap for every
// page, and endMapPrinting at the end.
#include <string>
#include <vector>

#include "core/map/HexGeometry.h"
#include "core/map/MapRenderer.h"
#include "core/map/MapViewState.h"

namespace marl {

class GameDocument;
struct AppSettings;

// "Game %d Turn %d King %d  - %s %s %s  (Due %s. %d)" of the player's kingdom and king.
std::string printHeaderText(const GameDocument& doc);

// Height of the header font: the unscaled map font times the text scale, rounded (28 with the
// defaults).
int printHeaderHeight(const MapMetrics& screenMetrics, double textScale);

// Columns that fit across a page of the given width at the given cell width.  Fewer than two
// would make the pages stand still (each page starts on the last column of the one before), so a
// page always takes at least two.
int printColumnsPerPage(int pageRight, int hexWidth);

struct MapPrintJob {
    // The drawing rectangle: the printable area less the header's room.
    MapRect drawRect;
    int headerHeight = 0;
    int pageCount = 1;
    bool autoScaled = false;
    double savedMapScale = 2.0;
    // A page holds as many bands of whole columns, one below the other, as its height has room
    // for; each band is the print area's rows.  One band when the rows fill the page.
    int bandsPerPage = 1;
    int bandPitch = 0;  // from the top of one band to the top of the next
};

// The height the print area's rows take at the given cell height.
int printBandHeight(int rows, int hexHeight);

// Decides scale and page count for a printable area of pageWidth x pageHeight logical units.
// With auto scaling the settings' map scale is replaced for the job; endMapPrinting restores it.
MapPrintJob beginMapPrinting(const GameDocument& doc, const MapViewState& view, AppSettings& settings, int pageWidth,
                             int pageHeight);
void endMapPrinting(const MapPrintJob& job, AppSettings& settings);

// One band of a page: the columns it draws and how far below the map's top it starts.
struct MapPrintBand {
    MapViewState view;
    int top = 0;
};

// One page of a job (page counted from 1).
struct MapPrintPage {
    std::string header;
    int headerHeight = 0;
    MapPoint headerAt;   // where the header's text starts, page coordinates
    int mapTop = 0;      // the map's origin is moved down by this much
    MapViewState view;   // the view with its column and row bounds set to the page's first band
    MapPaintRequest request;
    // Every band of the page, the first one included; each is painted with `request`.
    std::vector<MapPrintBand> bands;
    // False on the page that reaches the print area's last column: the job ends there.
    bool continuePrinting = false;
};
MapPrintPage layoutPrintPage(const GameDocument& doc, const MapViewState& view, const AppSettings& settings,
                             const MapPrintJob& job, int page);

// The symbols and waves of printed terrain.
class VectorTerrainSymbols : public PrintTerrainSymbols {
public:
    void drawTerrain(MapCanvas& canvas, const Hexagon& hexagon, int terrain, bool inColour) const override;
};
const PrintTerrainSymbols& vectorTerrainSymbols();

// The pieces, for tests: one symbol centred at (x, y) of size s, and one wave line.
void drawTerrainSymbol(MapCanvas& canvas, int terrain, int x, int y, int s, bool inColour);
void drawWaveLine(MapCanvas& canvas, int y, int x1, int x2, int d, int e, const MapPen& pen);

}  // namespace marl
