#pragma once
// The hex map pane: a scroll area over the whole known map, painted through the core's map paint
// on the Qt canvas, only the exposed part each time.  It follows the document's update hints,
// centres itself when a text pane or a locate command asks, and keeps the selection and route
// state the order commands work on.
#include <QAbstractScrollArea>
#include <QCursor>
#include <QFontMetrics>
#include <optional>
#include <string>
#include <vector>

#include "core/analysis/HeroSightings.h"
#include "core/analysis/TurnHistory.h"
#include "core/document/MapInteraction.h"
#include "core/document/OrderCommands.h"
#include "core/map/HexGeometry.h"
#include "core/map/MapRenderer.h"
#include "core/map/MapViewState.h"
#include "core/model/GameDocument.h"
#include "core/model/OrderPreset.h"
#include "gui/MapLocate.h"
#include "gui/map/MapTiles.h"
#include "gui/map/QtMapPainter.h"

class QPainter;
class QTimer;

namespace marl::gui {

class MapView : public QAbstractScrollArea, public DocumentView, public MapLocator {
    Q_OBJECT
public:
    explicit MapView(GameDocument& doc, QWidget* parent = nullptr);
    ~MapView() override;

    GameDocument& document() const { return *doc_; }
    const MapViewState& state() const { return state_; }
    MapViewState& state() { return state_; }

    // The first full update: known area, scroll sizes, route.
    void OnInitialUpdate();
    // Hint bit 2 rebuilds the route, bit 4 rescans the known area and repaints; 0 means all.
    void OnUpdate(DocumentView* sender, Hint hint) override;

    // Paints the map area `clip` (logical map units) with the painter in map coordinates.
    void OnDraw(QPainter& painter, const MapRect& clip);

    // Marks the cell of province (x, y) for repainting, nothing else.
    void invalidateHex(int x, int y);
    // Scrolls so that the cell's upper-left vertex is in the middle of the pane.
    void centreOnHex(int x, int y);
    void locateOnMap(int x, int y, int c, PhasePlan* plan) override;
    // Recomputes the selected character's route and repaints the cells it leaves and enters.
    void rebuildRoute();

    // The item under a point of the viewport.
    MapHit hitAt(QPoint viewportPos) const;
    // Carries out a command of the drop menus on the current selection: stores the order, or asks
    // for the Enter Moves dialog through phaseEditRequested.
    void runCommand(int id);

    // The scroll position in map units.
    QPoint scrollPosition() const;
    // The map's display options: the application's settings, or those given here (tests and the
    // image export of a document without an application).
    MapDisplayOptions displayOptions() const;
    void setDisplayOptions(std::optional<MapDisplayOptions> options);

    // The zoom in percent (one of kZoomSteps).  Changing it lays the map out at the new cell
    // size, keeps the map point under `anchor` (pane coordinates; the pane's middle without one)
    // in its place and, with an application, keeps the zoom in the settings for new panes.
    int zoom() const { return zoom_; }
    void setZoom(int percent, std::optional<QPoint> anchor = std::nullopt);

    // Where foreign heroes were last seen, over the application's open documents, while
    // View > Hero Sightings is on (nothing otherwise); repaints.
    void refreshSightings();
    const std::vector<HeroSighting>& sightings() const { return sightings_; }

    // The cell pictures and labels the pane's paints keep (the image export draws with them too).
    QtMapPainter::Cache& paintCache() { return paintCache_; }

    // Memory across turns.  The changes since the turn before (View > Show Changes draws them
    // and the status bar tells them over a changed province) and the history of the game's turns
    // (View > Age of Knowledge, the province detail window, the sightings), worked out when first
    // asked for and again after the document changed.
    const ChangesSincePrevious& changesSincePrevious();
    const TurnHistory& turnHistory();
    // Drops them and repaints: the switches or the document changed.
    void refreshTurnMemory();

    // A pane of an earlier turn shown read-only: no selection, no drags, no orders.
    void setReadOnly(bool readOnly) { readOnly_ = readOnly; }
    bool readOnly() const { return readOnly_; }
    // ---- finding the way -----------------------------------------------------------------------
    // The measuring tool: with it on a left drag measures (Ctrl+left drag measures always);
    // the route stays drawn until the next click or Escape.
    void setMeasuring(bool on);
    bool measuring() const { return measuring_; }
    const std::string& measurementText() const { return measurementText_; }
    void clearMeasurement();
    // Edit > Note: the note editor for the province under the pointer (else the selected
    // province, else the selected character's) and the characters in it.
    void editNote();
    // The province the note editor opens on.
    std::optional<MapPoint> noteProvince() const;
    // A turn opens where the player left this game's map, or on the player's kingdom; the place
    // is kept again when the pane closes.
    void openAtPlayersPlace();
    void keepPlace() const;
    // Scrolls so that the middle of the cell is in the middle of the pane.
    void centreOnCell(int x, int y);
    // The province under a point of the viewport, if any.
    std::optional<MapPoint> provinceAt(QPoint viewportPos) const;
    // Where province (x, y)'s centre is in the viewport.
    QPoint cellCentreInViewport(int x, int y) const;

signals:
    // The pane scrolled, zoomed or changed its size: the overview moves its rectangle.
    void scrolled();
    // What the map shows changed (the document, the zoom, the known area): the overview paints
    // its cells again.
    void mapRedrawn();
    // The selected character changed on the map (a click on its token, a drop, Escape).
    void characterSelected(int c, marl::PhasePlan* plan);
    // A map command asks for the Enter Moves dialog on one phase (-1: the special encounter
    // plan) of character c's plan, with a preset order or without one.
    void phaseEditRequested(int c, marl::PhasePlan* plan, int phase, std::optional<marl::OrderPreset> preset);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // Ctrl+wheel zooms around the pointer; the wheel alone scrolls.
    void wheelEvent(QWheelEvent* event) override;
    // A drag in progress ends without a drop when the window stops being the active one.
    void changeEvent(QEvent* event) override;
    // A left double-click opens the province's detail window.
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    // The pane goes out of sight (its turn closes, the program ends): where it shows is kept.
    void hideEvent(QHideEvent* event) override;

private:
    void updateScrollBars();
    void startDrag(QMouseEvent* event);
    void drop(QMouseEvent* event);
    void endDragCursor();
    void abandonDrag();
    void requestPhaseEdit(const MapCommandResult& request);
    void showStatus(const std::optional<std::string>& text);
    // ---- finding the way (MapViewNavigation.cpp) -------------------------------------------------
    void hoverProvince(QPoint viewportPos, QPoint globalPos, std::optional<std::string>& text);
    bool pressForNavigation(QMouseEvent* event, const MapHit& hit);
    bool moveForNavigation(QMouseEvent* event);
    bool releaseForNavigation(QMouseEvent* event);
    void carryOutDrop(DropAction action, QPoint globalPos);
    bool openOrderMenuAt(QPoint viewportPos, QPoint globalPos);
    void openSelectedCharacterMenu();
    void scrollNearEdge(QPoint viewportPos);
    void edgeScrollTick();
    void measureTo(QPoint viewportPos);
    void setMeasuredRoute(std::vector<std::pair<int, int>> route);
    bool measuredRouteEmpty() const;

    // While a dragged token rests near the pane's edge the map scrolls on, a step a tick.
    QTimer* edgeScroll_ = nullptr;
    QPoint edgeDirection_;
    std::optional<QPoint> panFrom_;
    bool panMoved_ = false;
    bool measuring_ = false;
    std::optional<MapPoint> measureFrom_;
    std::optional<MapPoint> measureTo_;
    std::string measurementText_;
    std::optional<MapPoint> tooltipCell_;
    // Until the player moves the map, a resize keeps the opening place in the middle.
    std::optional<MapPoint> pendingCentre_;
    // Set while the pane scrolls itself to the opening place (any other scroll is the player's).
    bool placing_ = false;

    GameDocument* doc_;
    MapViewState state_;
    std::optional<MapDisplayOptions> options_;
    // The button that picked the leader up (right, or left with Shift) and the cursor the drop
    // cursors replaced.
    Qt::MouseButton dragButton_ = Qt::NoButton;
    std::optional<QCursor> savedCursor_;
    std::string lastHoverText_;
    int zoom_ = 100;
    mutable std::optional<QFontMetrics> smallMetrics_;
    std::vector<HeroSighting> sightings_;
    std::vector<ProvinceMarker> sightingMarkers_;
    std::optional<ChangesSincePrevious> changes_;
    MapChangeOverlay changeOverlay_;
    std::optional<TurnHistory> history_;
    MapKnowledgeOverlay knowledgeOverlay_;
    bool readOnly_ = false;
    uint32_t overlayGeneration_ = 0;
    // Pictures of earlier paints: tiles of the map, and the cells and labels the painter keeps.
    // The tiles were painted from the document (whose every update drops them) and from the
    // options and state they were painted with: a paint with other options or another state
    // drops them and repaints the whole pane.
    MapTiles tiles_;
    QtMapPainter::Cache paintCache_;
    struct TileInputs {
        MapDisplayOptions options;
        MapViewState state;
        bool operator==(const TileInputs&) const = default;
    };
    std::optional<TileInputs> tileInputs_;
};

// Every map view showing the document.
std::vector<MapView*> mapViewsOf(const GameDocument& doc);

}  // namespace marl::gui
