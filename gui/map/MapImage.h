#pragma once
// The whole known map as an image: the File menu's Export Map Image and the program's
// --export-map mode, both painted by the same paint as the map pane.
#include <QImage>
#include <QString>
#include <QStringList>
#include <vector>

#include "core/map/MapRenderer.h"
#include "core/map/MapViewState.h"
#include "core/model/GameDocument.h"

class QWidget;

namespace marl::gui {

class DocumentFrame;

// The map area of mapExtent(view), white between the cells.
QImage renderMapImage(const GameDocument& doc, const MapViewState& view, const MapDisplayOptions& options);

// Writes the image as PNG to a temporary file beside `path` and renames it over `path` only when
// it is complete; a `path` that does not end in .png (any case) is refused.  On failure `error`
// says why and nothing at `path` changed.
bool saveMapImage(const QImage& image, const QString& path, QString* error);

// The display options a map drawn without a pane uses: the profile's, with View > Hero
// Sightings on the sightings of the documents given, kept in `markers`, and with `notes` (View >
// Notes) the player's notes.
MapDisplayOptions paneLessDisplayOptions(const GameDocument& doc, const std::vector<const GameDocument*>& documents,
                                         const AppSettings& settings, bool sightings,
                                         std::vector<ProvinceMarker>& markers, bool notes);

// Export Map Image...: asks for a PNG file and saves the map of the frame's document as its map
// pane shows it (origin column and selection included).
void exportMapImageCommand(DocumentFrame& frame, QWidget* parent);

// marldesk --export-map OUT.png XKFILE: opens the turn without a window, renders the whole known
// map with the profile's display options and saves it.  Returns the exit status: 0 when written,
// 1 when the turn did not open or the image could not be written, 2 for a wrong command line
// (OUT not ending in .png among them).
inline constexpr const char* kExportMapOption = "--export-map";
bool isExportMapRequest(int argc, char** argv);
int exportMapCommand(const QStringList& arguments);

}  // namespace marl::gui
