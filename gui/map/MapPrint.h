#pragma once
// Printing the map: the page loop over the core's page layout, the map view's Print and Print
// Preview, its Print Area and Set Origin commands, and the program's --print-map mode.
#include <QString>
#include <QStringList>

#include "core/map/MapRenderer.h"
#include "core/map/MapViewState.h"
#include "core/model/GameDocument.h"
#include "core/support/Settings.h"

class QPagedPaintDevice;
class QPrinter;
class QWidget;

namespace marl::gui {

class MapView;

// Prints the view's print area on the printer's pages (one unit a printer pixel).  The settings
// are the job's own copy: auto scaling changes their map scale for the job and restores it.
// Returns the number of pages printed, 0 when the printer could not be opened.
int printMapPages(const GameDocument& doc, const MapViewState& view, const MapDisplayOptions& options,
                  AppSettings& settings, QPagedPaintDevice& printer);

// The map view's "&Print..." and "Print Pre&view".
void printMapView(MapView& view);
void printPreviewMapView(MapView& view);

// The map view's "Print &Area..." and "Set &Origin..." (the latter only while the map wraps).
void printAreaCommand(MapView& view);
bool canSetOrigin(const MapView& view);
void setOriginCommand(MapView& view);

// marldesk --print-map OUT.pdf XKFILE: opens the turn without a window and prints its known map
// with the profile's settings to a PDF made in memory and written safely over OUT.pdf when complete.
// Returns 0 when written, 1 when the turn did not open or the file could not be written, 2 for a
// wrong command line.
inline constexpr const char* kPrintMapOption = "--print-map";
bool isPrintMapRequest(int argc, char** argv);
int printMapCommand(const QStringList& arguments);

}  // namespace marl::gui
