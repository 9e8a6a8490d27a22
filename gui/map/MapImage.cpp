/*
 * Paints a whole turn's map into an image in memory and writes it out as PNG, either from a dialog
 * over an open frame or from the command line without a window. Both routes gather a document, a
 * view state and display options, hand them to renderMapImage, and pass the result to
 * saveMapImage, which refuses other file types and reports failure as text. The dialog route takes
 * state and options from a live map pane when there is one; otherwise both build them with
 * scanKnownArea and paneLessDisplayOptions. Markers stay with the caller, as the options only
 * point at them.
 */
#include "gui/map/MapImage.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QPainter>
#include <QStandardPaths>
#include <cstdio>
#include <cstring>

#include "core/analysis/HeroSightings.h"
#include "core/document/HeadlessOpen.h"
#include "core/model/ResultsOptions.h"
#include "core/support/Format.h"
#include "core/support/MessageText.h"
#include "core/support/Profile.h"
#include "core/support/SafeFile.h"
#include "core/support/Settings.h"
#include "core/support/StderrUserInterface.h"
#include "core/support/ViewSettings.h"
#include "gui/Application.h"
#include "gui/DocumentFrame.h"
#include "gui/Encoding.h"
#include "gui/FilePaths.h"
#include "gui/map/MapView.h"
#include "gui/map/PngEncoder.h"
#include "gui/map/QtMapPainter.h"

namespace marl::gui {

// The view's extent sets the image size and the clip covers all of it, so one paintMap call draws
// the entire map, not just a visible part.
QImage renderMapImage(const GameDocument& doc, const MapViewState& view, const MapDisplayOptions& options,
                      QtMapPainter::Cache* cache)
{
    MapExtent extent = mapExtent(view);
    // At least 1 x 1: a QImage with a zero side is null and a painter cannot start on it. An
    // extent of 0 x 0 gives a single white pixel.
    QImage image(std::max(1, extent.width), std::max(1, extent.height), QImage::Format_RGB32);
    // A new QImage holds uninitialised pixels, so whatever the map leaves unpainted needs this
    // white.
    image.fill(Qt::white);
    QPainter painter(&image);
    QtMapPainter canvas(painter, cache);
    MapPaintRequest request;
    request.clip = MapRect{0, 0, image.width(), image.height()};
    paintMap(doc, view, options, request, canvas);
    return image;
}

namespace {

// The map is written as PNG only: a name that promises another format is refused rather than
// given PNG bytes under it.
bool namesPng(const QString& path) { return path.endsWith(QLatin1String(".png"), Qt::CaseInsensitive); }

constexpr const char* kPngOnly = "the map image is written as PNG: the file name must end in .png";

}  // namespace

QByteArray mapImagePng(const QImage& image, int level) { return encodePng(image, level); }

// Both refusals come before the write, so a wrong name or a failed encoding leaves an existing
// file at the path as it was. `error` may be null when the caller wants only the result.
bool saveMapImage(const QImage& image, const QString& path, QString* error)
{
    if (!namesPng(path)) {
        if (error)
            *error = QString::fromLatin1(kPngOnly);
        return false;
    }
    // Encoded in memory first: the file is only touched by the one safe writer.
    QByteArray png = mapImagePng(image);
    if (png.isEmpty()) {
        if (error)
            *error = QStringLiteral("the image could not be encoded");
        return false;
    }
    WriteResult written = writeFileSafely(pathToBytes(path), std::string_view(png.constData(), png.size()));
    if (!written && error)
        *error = QString::fromLocal8Bit(failureReason(written));
    return written.ok;
}

void exportMapImageCommand(DocumentFrame& frame, QWidget* parent)
{
    // The frame's own map (an earlier turn's while the frame shows one), else another map pane of
    // the document, else the map as a new pane would show it.
    MapView* view = frame.mapView();
    if (!view) {
        std::vector<MapView*> views = mapViewsOf(frame.document());
        view = views.empty() ? nullptr : views.front();
    }
    // Taken from the pane when there is one, since its document may be another turn than
    // frame.document(); state, options and cache must match the document painted.
    GameDocument& doc = view ? view->document() : frame.document();
    MapViewState state;
    MapDisplayOptions options;
    // Declared out here because `options` may keep a pointer to it until the image is rendered.
    std::vector<ProvinceMarker> markers;
    if (view) {
        // A copy, so the resets below leave the pane's own zoom and route alone.
        state = view->state();
        // The image is the map at its actual size, whatever the pane's zoom, without the
        // measuring tool's route.
        state.metrics = MapMetrics{};
        state.measuredRoute.clear();
        options = view->displayOptions();
    } else {
        scanKnownArea(doc, state);
        if (Application* app = Application::instance()) {
            std::vector<GameDocument*> open = app->documents();
            options = paneLessDisplayOptions(doc, std::vector<const GameDocument*>(open.begin(), open.end()),
                                             app->settings(), app->showHeroSightings(), markers, app->showNotes());
        }
    }

    QFileInfo turn(pathToQString(doc.pathName));
    QFileDialog dialog(parent, QStringLiteral("Export Map Image"), turn.absolutePath());
    dialog.setObjectName(QStringLiteral("exportMapDialog"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters({QStringLiteral("PNG Images (*.png)")});
    // Added only to a name without a suffix: "map" becomes "map.png", while "map.jpg" stays and is
    // refused by saveMapImage.
    dialog.setDefaultSuffix(QStringLiteral("png"));
    dialog.selectFile(turn.fileName() + QStringLiteral(".png"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    QString path = dialog.selectedFiles().front();

    // The image is the map at its actual size: the pane's pictures serve where it is at 100 %.
    QImage image = renderMapImage(doc, state, options, view ? &view->paintCache() : nullptr);
    QString error;
    if (!saveMapImage(image, path, &error))
        doc.ui().messageBox(format("Could not write the map image %s: %s", filePathText(pathToBytes(path)).c_str(),
                                   filePathText(error.toLocal8Bit().toStdString()).c_str()));
}

// With `sightings` set, the result points into the caller's `markers`, which must outlive it and
// stay in place; otherwise `markers` is left untouched.
MapDisplayOptions paneLessDisplayOptions(const GameDocument& doc, const std::vector<const GameDocument*>& documents,
                                         const AppSettings& settings, bool sightings,
                                         std::vector<ProvinceMarker>& markers, bool notes)
{
    MapDisplayOptions options = mapDisplayOptions(settings);
    options.showNotes = notes;
    if (sightings) {
        markers = sightingMarkers(heroSightings(doc, documents));
        options.markers = &markers;
    }
    return options;
}

bool isExportMapRequest(int argc, char** argv) { return argc >= 2 && std::strcmp(argv[1], kExportMapOption) == 0; }

// On null, `status` is the exit code: 2 for wrong arguments, 1 when the turn did not open. The
// output name, arguments[2], is left to the caller.
std::unique_ptr<HeadlessMap> openHeadlessMap(const QStringList& arguments, const char* option, const char* usage,
                                             int& status)
{
    if (arguments.size() != 4 || arguments[1] != QLatin1String(option)) {
        std::fprintf(stderr, "usage: %s\n", usage);
        status = 2;
        return nullptr;
    }
    std::string turnFile = absolutePathBytes(arguments[3]);
    // This folder depends on the application name, so main sets that before running the command.
    QString configDir = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    auto map = std::make_unique<HeadlessMap>(profilePath(std::filesystem::path(QFile::encodeName(configDir).toStdString())));
    map->settings = readAppSettings(map->profile);
    map->doc = openHeadless(turnFile, map->ui, resultsOptions(map->settings));
    if (!map->doc) {
        status = 1;
        return nullptr;
    }
    scanKnownArea(*map->doc, map->state);
    // The options point at map->markers; the heap object keeps that address valid as the
    // unique_ptr is handed on.
    map->options = paneLessDisplayOptions(*map->doc, {map->doc.get()}, map->settings,
                                          readShowHeroSightings(map->profile), map->markers, readShowNotes(map->profile));
    status = 0;
    return map;
}

int exportMapCommand(const QStringList& arguments)
{
    // Checked before the turn is opened and painted, so a bad name fails at once. A wrong argument
    // count falls through to openHeadlessMap, which prints the usage.
    if (arguments.size() == 4 && arguments[1] == QLatin1String(kExportMapOption) && !namesPng(arguments[2])) {
        std::fprintf(stderr, "marldesk: %s: %s\nusage: marldesk --export-map OUT.png XKFILE\n",
                     pathToBytes(arguments[2]).c_str(), kPngOnly);
        return 2;
    }
    int status = 0;
    std::unique_ptr<HeadlessMap> map =
        openHeadlessMap(arguments, kExportMapOption, "marldesk --export-map OUT.png XKFILE", status);
    if (!map)
        return status;
    const QString& out = arguments[2];
    QImage image = renderMapImage(*map->doc, map->state, map->options);
    QString error;
    if (!saveMapImage(image, out, &error)) {
        std::fprintf(stderr, "marldesk: could not write %s: %s\n", pathToBytes(out).c_str(),
                     error.toLocal8Bit().constData());
        return 1;
    }
    return 0;
}

}  // namespace marl::gui
