#pragma once
// The whole known map as an image: the File menu's Export Map Image and the program's
// --export-map mode, both painted by the same paint as the map pane.
#include <QByteArray>
#include <QImage>
#include <QString>
#include <QStringList>
#include <filesystem>
#include <memory>
#include <vector>

#include "core/map/MapRenderer.h"
#include "core/map/MapViewState.h"
#include "core/model/GameDocument.h"
#include "core/support/Profile.h"
#include "core/support/Settings.h"
#include "core/support/StderrUserInterface.h"
#include "gui/map/QtMapPainter.h"

class QWidget;

namespace marl::gui {

class DocumentFrame;

// The map area of mapExtent(view), white between the cells, drawn with the pictures kept in
// `cache` (a map pane's) where one is given.
QImage renderMapImage(const GameDocument& doc, const MapViewState& view, const MapDisplayOptions& options,
                      QtMapPainter::Cache* cache = nullptr);

// The image as PNG bytes at zlib level `level`, empty when it could not be encoded.  The map's
// level is 2: written without row filters, the sample's whole map (3101 x 1335) takes 26 ms and
// 504 KB at level 2, 27 ms and 556 KB at level 1, 27 ms and 473 KB at level 3, 55 ms and 388 KB
// at level 6 (Qt's own writer, which filters its rows: 56 ms and 499 KB at level 2, 86 ms and
// 427 KB at its default level 6).
inline constexpr int kMapPngLevel = 2;
QByteArray mapImagePng(const QImage& image, int level = kMapPngLevel);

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

// A turn opened without a window for --export-map and --print-map: the profile's settings, the
// document, its known area and the display options the profile gives (with View > Hero
// Sightings on, the sightings of this turn alone).
struct HeadlessMap {
    explicit HeadlessMap(const std::filesystem::path& profileFile) : profile(profileFile) {}
    Profile profile;
    AppSettings settings;
    StderrUserInterface ui;
    std::unique_ptr<GameDocument> doc;
    MapViewState state;
    std::vector<ProvinceMarker> markers;
    MapDisplayOptions options;
};
// The command line `marldesk OPTION OUT XKFILE` checked and its turn opened: null when the
// command line is wrong (`status` 2, the usage told) or the turn did not open (`status` 1, told
// on standard error).
std::unique_ptr<HeadlessMap> openHeadlessMap(const QStringList& arguments, const char* option, const char* usage,
                                             int& status);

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
