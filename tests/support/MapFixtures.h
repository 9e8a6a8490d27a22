#pragma once
// Documents for the map's tests and benchmarks, built in code, and a drawing surface that records
// what the map renderer draws.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/map/MapCanvas.h"
#include "core/model/GameDocument.h"

namespace marl::testing {

// A document of the given region (columns 0..columns-1, rows 0..rows-1) with every province
// unknown, no characters, armies or features; kingdom 3 of 8 kingdoms, format version 5.
std::unique_ptr<GameDocument> makeMapDocument(UserInterface& ui, int columns = 30, int rows = 15);

// Makes province (x, y) known with the given name and terrain, owned by nobody (254).
Province& setKnown(GameDocument& doc, int x, int y, std::string_view name, int terrain = 0);
// Makes every province of the document's region known under the one name.
void setAllKnown(GameDocument& doc, std::string_view name, int terrain = 0);

// Places character c at (x, y) with the given kingdom and status.
void placeCharacter(GameDocument& doc, int c, int x, int y, int kingdom, int status = 2);
// Adds an army to the table and to visibleArmies (kept sorted) and returns its number.
int addArmy(GameDocument& doc, int x, int y, int leader, int type, int status = 1);
// Adds a present feature at (x, y).
void addFeature(GameDocument& doc, int f, int x, int y, int monster = 3);

// A 30 x 15 world with every province known: mixed terrains, islands, owners and taxes, the
// player's leaders with armies, garrisons, mercenaries, foreign heroes and features.
std::unique_ptr<GameDocument> makeFilledMapDocument(UserInterface& ui);

// Records every drawing call.  Text is measured with fixed character widths.
class RecordingMapCanvas : public MapCanvas {
public:
    enum class Kind { Polygon, Polyline, Ellipse, Label, Triangle, Shade };
    struct Call {
        Kind kind = Kind::Polygon;
        std::vector<MapPoint> points;
        MapPen pen;
        MapFill fill;
        MapRect box;
        MapLabel label;
        int opacity = 0;  // shades
    };

    int mainCharWidth = 7;
    int smallCharWidth = 5;
    MapPaintSetup setup;
    int paints = 0;
    int endedPaints = 0;
    std::vector<Call> calls;

    void beginPaint(const MapPaintSetup& s) override;
    void endPaint() override { ++endedPaints; }
    int lineHeight(MapFont font) override;
    int textWidth(std::string_view text, MapFont font) override;
    void polygon(std::span<const MapPoint> points, const MapPen& pen, const MapFill& fill) override;
    void polyline(std::span<const MapPoint> points, const MapPen& pen) override;
    void ellipse(const MapRect& box, const MapPen& pen, const MapFill& fill) override;
    void label(const MapLabel& label) override;
    void tagTriangle(const std::array<MapPoint, 3>& points) override;
    void shade(std::span<const MapPoint> points, Rgb colour, int opacity) override;

    std::vector<const Call*> ofKind(Kind kind) const;
    // Every label with this text, in drawing order.
    std::vector<const MapLabel*> labels(std::string_view text) const;
    // The texts of all labels, in drawing order.
    std::vector<std::string> labelTexts() const;
};

}  // namespace marl::testing
