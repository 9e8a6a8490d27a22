#pragma once
// The small drawing surface the map renderer paints on.  The GUI implements it with a painter for
// the screen, image export and the printer; tests implement it with a recorder.  All coordinates
// are logical map units; the implementation maps them to its device (scroll offset, page origin).
#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/map/HexGeometry.h"
#include "core/map/MapViewState.h"
#include "core/map/TerrainPatterns.h"

namespace marl {

// The main font ("Arial", for ids, owner lines, info lines and big tags) and the small font
// (names, contents lines, small tags): "Small Fonts" on screen, "Arial" when printing.
enum class MapFont { Main, Small };

enum class PenKind {
    None,      // no outline
    Outline,   // the device's default pen: solid black, width 1
    EmptyHex,  // dotted black, width 1
    Border,    // solid black, width 3 (5 on paper unless thin borders are asked for)
    Symbol,    // print symbols: style, width and colour as given
};

struct MapPen {
    PenKind kind = PenKind::Outline;
    bool dotted = false;
    int width = 1;
    Rgb colour = kBlack;
    bool operator==(const MapPen&) const = default;

    static MapPen none() { return {PenKind::None, false, 0, kBlack}; }
    static MapPen outline() { return {PenKind::Outline, false, 1, kBlack}; }
    static MapPen emptyHex() { return {PenKind::EmptyHex, true, 1, kBlack}; }
    static MapPen border(int width) { return {PenKind::Border, false, width, kBlack}; }
};

struct MapFill {
    enum Kind { None, Pattern, Solid };
    Kind kind = None;
    int pattern = PATTERN_WHITE;  // index into kTerrainPatterns
    Rgb colour = kWhite;
    bool operator==(const MapFill&) const = default;

    static MapFill none() { return {None, PATTERN_WHITE, kWhite}; }
    static MapFill withPattern(int pattern) { return {Pattern, pattern, kWhite}; }
    // The device's default brush: solid white.
    static MapFill plain() { return {Solid, PATTERN_WHITE, kWhite}; }
    static MapFill solid(Rgb colour) { return {Solid, PATTERN_WHITE, colour}; }
};

// A part of a label drawn with inverted colours: characters begin..end of the text and the box
// whose colours are inverted (right and bottom exclusive).
struct InvertedSpan {
    size_t begin = 0;
    size_t end = 0;
    MapRect box;
    bool operator==(const InvertedSpan&) const = default;
};

// One line of text, its left edge at left and its top at top (it is centred on centreX), drawn
// opaquely on white, then the inverted spans.
struct MapLabel {
    std::string text;
    MapFont font = MapFont::Main;
    int centreX = 0;
    int left = 0;
    int top = 0;
    std::vector<InvertedSpan> inverted;
};

struct MapPaintSetup {
    bool printing = false;
    int mainFontHeight = 14;
    int smallFontHeight = 10;  // 3/4 of the main font's height
    MapPoint patternOrigin = kPatternOrigin;
    // Screen pixels per pattern pixel: a zoomed screen enlarges the patterns with its cells.
    int patternScale = 1;
};

class MapCanvas {
public:
    virtual ~MapCanvas() = default;

    // Called before the first and after the last drawing call of a paint: the canvas creates its
    // fonts, pens and brushes for the paint and releases them at its end.
    virtual void beginPaint(const MapPaintSetup& setup) = 0;
    virtual void endPaint() {}

    // Height of a line of the font (the text-metric height).
    virtual int lineHeight(MapFont font) = 0;
    virtual int textWidth(std::string_view text, MapFont font) = 0;

    virtual void polygon(std::span<const MapPoint> points, const MapPen& pen, const MapFill& fill) = 0;
    virtual void polyline(std::span<const MapPoint> points, const MapPen& pen) = 0;
    virtual void ellipse(const MapRect& box, const MapPen& pen, const MapFill& fill) = 0;
    virtual void label(const MapLabel& label) = 0;
    // The solid black triangle that emphasises a tagged province.
    virtual void tagTriangle(const std::array<MapPoint, 3>& points) = 0;
    // A translucent fill over what is drawn already (the age of knowledge), `opacity` percent of
    // `colour`.  A canvas that cannot blend draws nothing.
    virtual void shade(std::span<const MapPoint> points, Rgb colour, int opacity)
    {
        (void)points;
        (void)colour;
        (void)opacity;
    }

    void line(MapPoint from, MapPoint to, const MapPen& pen)
    {
        std::array<MapPoint, 2> points{from, to};
        polyline(points, pen);
    }
};

}  // namespace marl
