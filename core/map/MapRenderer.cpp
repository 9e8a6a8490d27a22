/*
 * Paints the map, or one printed band of it, onto a MapCanvas. paintMap builds a screen or paper
 * layout, opens the canvas with beginPaint, lets CellPainter draw the cells one by one, then lays
 * the overlays on top and closes with endPaint. Text goes through layoutLabelWith, which measures
 * it on the canvas and works out which stretches are inverted. Cells and overlays take their
 * positions from the same MapLayout and skip most of what lies outside the request's clip
 * rectangle.
 */
#include "core/map/MapRenderer.h"

#include <cmath>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <map>
#include <string>

#include "core/map/HexContents.h"
#include "core/map/MapBorders.h"
#include "core/model/GameDocument.h"
#include "core/support/Format.h"
#include "core/support/Settings.h"

namespace marl {

namespace {

// The cast matters: isdigit is undefined for negative values, which a plain char above 127 can
// have.
bool isDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

// The first token of the letter and the number that starts a word and is not followed by a
// further digit.
size_t findToken(std::string_view text, std::string_view token)
{
    // Looking for "L1" in "L12 L1", the hit at 0 is refused because a 2 follows it, and the search
    // goes on to the one at 4.
    for (size_t at = text.find(token); at != std::string_view::npos; at = text.find(token, at + 1)) {
        bool wordStart = at == 0 || text[at - 1] == ' ';
        size_t after = at + token.size();
        if (wordStart && (after >= text.size() || !isDigit(text[after])))
            return at;
    }
    return std::string_view::npos;
}

// The tokens that stand for the selected character: "L", "H" and "h" with its number, in the order
// they are looked for.
using SelectedTokens = std::array<std::string, 3>;

SelectedTokens selectedTokens(int c)
{
    std::string number = std::to_string(c);
    return {"L" + number, "H" + number, "h" + number};
}

MapLabel layoutLabelWith(MapCanvas& canvas, std::string_view text, MapFont font, int centreX, int top, bool invertAll,
                         const SelectedTokens* tokens);

// Draws single cells for one paint. It keeps references to the document, view, options, request,
// canvas and layout, so all of them must outlive it; the line heights, border pen and selected
// tokens are worked out once in the constructor and reused for each cell.
class CellPainter {
public:
    CellPainter(const GameDocument& doc, const MapViewState& view, const MapDisplayOptions& options,
                const MapPaintRequest& request, MapCanvas& canvas, const MapLayout& layout)
        : doc_(doc), view_(view), options_(options), request_(request), canvas_(canvas), layout_(layout),
          grid_(MapGrid::of(doc)), printing_(request.printing)
    {
        // The line heights come from the canvas, so beginPaint must already have been given this
        // paint's font heights.
        tm_ = canvas.lineHeight(MapFont::Main);
        ts_ = canvas.lineHeight(MapFont::Small);
        borderPen_ = MapPen::border(printing_ && !options.thinBorders ? 5 : 3);
        // Token highlighting belongs to the screen; on paper haveTokens_ stays false and drawLabel
        // passes no tokens.
        if (!printing_ && view.pathCharacter != kNoCharacter) {
            tokens_ = selectedTokens(view.pathCharacter);
            haveTokens_ = true;
        }
    }

    void paint(int x, int y);

private:
    void drawLabel(std::string_view text, MapFont font, int cx, int top, bool invertAll = false)
    {
        canvas_.label(layoutLabelWith(canvas_, text, font, cx, top, invertAll, haveTokens_ ? &tokens_ : nullptr));
    }
    // A length of the actual-size cell (100 x 116) in the cells of this paint: scaled on a zoomed
    // screen, as it stands on paper.
    int onScreenScaled(int units, bool horizontal) const
    {
        if (printing_)
            return units;
        const MapMetrics& m = layout_.metrics();
        // Integer division rounds towards zero: a width of 15 becomes 30 in a cell 200 wide, and 7
        // becomes 3 in one 50 wide.
        return horizontal ? units * m.hexWidth / 100 : units * m.hexHeight / 116;
    }
    void drawTerrain(const Hexagon& v, const Province& p, int x, int y);
    void drawWaterBands(const Hexagon& v, int x, int y);
    void drawBorders(const Hexagon& v, int x, int y);
    void drawTerrainSymbols(const Hexagon& hexagon, int terrain)
    {
        if (request_.printSymbols)
            request_.printSymbols->drawTerrain(canvas_, hexagon, terrain, options_.printInColour);
    }

    const GameDocument& doc_;
    const MapViewState& view_;
    const MapDisplayOptions& options_;
    const MapPaintRequest& request_;
    MapCanvas& canvas_;
    const MapLayout& layout_;
    MapGrid grid_;
    bool printing_;
    int tm_ = 0;
    int ts_ = 0;
    MapPen borderPen_;
    SelectedTokens tokens_;
    bool haveTokens_ = false;
};

void CellPainter::drawTerrain(const Hexagon& v, const Province& p, int x, int y)
{
    bool sea = p.terrain == TERRAIN_SEA;
    bool island = sea && p.islandTerrain != NO_TERRAIN;
    // The island's insets are those of the actual-size cell; a zoomed screen scales them with it.
    const int ix = onScreenScaled(15, true);
    const int iy = onScreenScaled(5, false);
    // Vertices run clockwise from the upper left: 0 upper left, 1 top, 2 upper right, 3 lower
    // right, 4 bottom, 5 lower left. The ellipse thus spans the upright sides and reaches a third
    // of the way down into the lower point.
    MapRect islandBox{v[0].x + ix, v[0].y + iy, v[3].x - ix, v[3].y + (v[4].y - v[3].y) / 3};

    if (!printing_) {
        canvas_.polygon(v, MapPen::outline(), MapFill::withPattern(patternForTerrain(p.terrain)));
        if (island) {
            // An island whose own terrain is sea would vanish in the pattern around it, so it is
            // filled white.
            int pattern = p.islandTerrain == TERRAIN_SEA ? PATTERN_WHITE : patternForTerrain(p.islandTerrain);
            canvas_.ellipse(islandBox, MapPen::outline(), MapFill::withPattern(pattern));
        } else if (!sea) {
            drawWaterBands(v, x, y);
        }
        return;
    }

    // On paper the outline is drawn edge by edge, each edge from its left (or upper) end, so the
    // edge two cells share comes out the same from both.
    canvas_.polygon(v, MapPen::none(), MapFill::plain());
    for (int e = 0; e < 6; ++e) {
        MapPoint a = v[static_cast<size_t>(e)];
        MapPoint b = v[static_cast<size_t>((e + 1) % 6)];
        // Edge 3, for example, runs leftwards from the lower right vertex to the bottom one, so
        // its ends are swapped and it is drawn from the bottom vertex.
        bool swap = b.x < a.x || (b.x == a.x && b.y < a.y);
        canvas_.line(swap ? b : a, swap ? a : b, MapPen::outline());
    }
    if (island) {
        drawTerrainSymbols(v, TERRAIN_SEA);
        canvas_.ellipse(islandBox, MapPen::outline(), MapFill::plain());
        Hexagon r{{{v[0].x + 15, v[0].y},
                   {v[1].x, v[1].y + 9},
                   {v[2].x - 15, v[2].y},
                   {v[3].x - 15, v[3].y - 9},
                   v[4],
                   {v[5].x + 15, v[5].y}}};
        drawTerrainSymbols(r, p.islandTerrain);
    } else {
        drawTerrainSymbols(v, p.terrain);
        if (!sea)
            drawWaterBands(v, x, y);
    }
}

// Draws a strip of water along the inside of each edge across which the province is linked by
// water. drawTerrain calls it for land only, after the cell's fill, which would otherwise cover
// the strips.
void CellPainter::drawWaterBands(const Hexagon& v, int x, int y)
{
    // The inner hexagon's offsets are logical units, not scaled on paper (a zoomed screen scales
    // them with its cells).
    static constexpr MapPoint kInner[6] = {{7, 5}, {0, 9}, {-7, 5}, {-7, -5}, {0, -9}, {7, -5}};
    // Each offset in kInner belongs to the vertex of the same index and points into the cell, so
    // the six results form a smaller hexagon inside the outline.
    auto inner = [&v, this](int i) {
        return MapPoint{v[static_cast<size_t>(i)].x + onScreenScaled(kInner[i].x, true),
                        v[static_cast<size_t>(i)].y + onScreenScaled(kInner[i].y, false)};
    };
    MapFill fill = printing_ ? MapFill::plain() : MapFill::withPattern(PATTERN_SEA);
    for (int d = 1; d <= 6; ++d) {
        // The link test is given column and row counted from 1, while the painter counts from 0.
        if (!isWaterLinkedInDirection(doc_, x + 1, y + 1, d))
            continue;
        // Direction 1 is the edge from vertex 1 to 2, at the upper right; the rest follow
        // clockwise, and direction 6 wraps round to the edge from 0 to 1.
        int a = d % 6;
        int b = (d + 1) % 6;
        // The inner corners come in reverse order so that the outline goes round the strip instead
        // of crossing itself.
        std::array<MapPoint, 4> band{v[static_cast<size_t>(a)], v[static_cast<size_t>(b)], inner(b), inner(a)};
        canvas_.polygon(band, MapPen::outline(), fill);
    }
}

void CellPainter::drawBorders(const Hexagon& v, int x, int y)
{
    // Edges are numbered here by their first vertex, from 0, unlike the directions 1 to 6 of the
    // water bands.
    for (int e = 0; e < 6; ++e)
        if (hasBorder(doc_, grid_, options_.borderType, x, y, e))
            canvas_.line(v[static_cast<size_t>(e)], v[static_cast<size_t>((e + 1) % 6)], borderPen_);
}

// Draws one cell from the ground up: terrain, borders, then the text lines from top to bottom. The
// variable t is the top of the next line, so whatever draws a line must advance it by that font's
// height, or the following lines overlap.
void CellPainter::paint(int x, int y)
{
    if (!request_.clip.intersects(layout_.cellBounds(x, y)))
        return;
    Hexagon v = layout_.cellVertices(x, y);
    bool known = isKnownProvince(doc_, x, y);
    int cx = v[1].x;
    // The first line starts one and a half lines, less 2 units, above the upper side vertices, in
    // the point of the hexagon: with a line height of 20 that is 28 units above them.
    int t = v[0].y - (3 * tm_) / 2 + 2;
    // The cell's own selection shows only while no character's path is selected; otherwise the
    // character's tokens are highlighted instead.
    bool selected = view_.pathCharacter == kNoCharacter && x == view_.selectedColumn && y == view_.selectedRow;

    if (!known) {
        // With empty hexes switched off an unknown cell gets nothing at all, neither borders nor
        // contents.
        if (!options_.showEmptyHexes)
            return;
        canvas_.polygon(v, MapPen::emptyHex(), printing_ ? MapFill::plain() : MapFill::withPattern(PATTERN_WHITE));
        drawLabel(provinceId(x, y), MapFont::Main, cx, t, selected);
        t += tm_;
        drawBorders(v, x, y);
    } else {
        const Province& p = doc_.province(x, y);
        drawTerrain(v, p, x, y);
        drawBorders(v, x, y);
        drawLabel(provinceId(x, y), MapFont::Main, cx, t, selected);
        t += tm_;
        drawLabel(doc_.provinceName(x, y), MapFont::Small, cx, t);
        t += ts_;
        drawLabel(ownerLine(doc_, x, y), MapFont::Main, cx, t);
        t += tm_;
        // A province without a holder line leaves no gap, because t moves only when the line is
        // drawn.
        if (std::optional<std::string> holder = holderLine(doc_, x, y)) {
            drawLabel(*holder, MapFont::Main, cx, t);
            t += tm_;
        }
    }

    HexContents contents = hexContents(doc_, view_, x, y, !printing_);
    for (const std::string& line : contentsLines(contents.text)) {
        drawLabel(line, MapFont::Small, cx, t);
        t += ts_;
    }
    // An unknown province still shows its contents lines, but the information line and the tags
    // are for known ones.
    if (!known)
        return;

    drawLabel(provinceInfoLine(doc_, x, y), MapFont::Main, cx, t);
    t += tm_;

    // A tag must be both chosen in the options and present in the cell's contents.
    unsigned bits = options_.tagProvinces & contents.tagBits;
    int tagTop = v[4].y - (3 * (options_.bigTags ? tm_ : ts_)) / 2;
    // Tags sit at a fixed height above the bottom vertex. When the text above has already come
    // down that far they are left out, and the triangle with them.
    if (bits != 0 && t < tagTop) {
        drawLabel(tagLetters(bits), options_.bigTags ? MapFont::Main : MapFont::Small, cx, tagTop);
        if (options_.emphasizeTags) {
            // The triangle fills the bottom point, its upper corners 3/16 of the way along the two
            // lower edges. With the bottom vertex at x 50 and the lower left one at 0, the left
            // corner falls at 650 / 16 = 40.
            MapPoint b = v[4], l = v[5], r = v[3];
            canvas_.tagTriangle({{b,
                                  {(13 * b.x + 3 * l.x) / 16, (13 * b.y + 3 * l.y) / 16},
                                  {(13 * b.x + 3 * r.x) / 16, (13 * b.y + 3 * r.y) / 16}}});
        }
    }
}

// Centres the text on centreX and lists the stretches to invert, each as a character range with
// its rectangle. It draws nothing itself; the caller hands the label to the canvas.
MapLabel layoutLabelWith(MapCanvas& canvas, std::string_view text, MapFont font, int centreX, int top, bool invertAll,
                         const SelectedTokens* tokens)
{
    MapLabel label;
    label.text = std::string(text);
    label.font = font;
    label.centreX = centreX;
    int w = canvas.textWidth(text, font);
    int h = canvas.lineHeight(font);
    label.left = centreX - w / 2;
    label.top = top;

    auto span = [&](size_t begin, size_t end) {
        // A stretch is placed by measuring the text before it, so its rectangle follows the real
        // widths of the font.
        int before = canvas.textWidth(text.substr(0, begin), font);
        int width = canvas.textWidth(text.substr(begin, end - begin), font);
        label.inverted.push_back({begin, end, {label.left + before, top + 1, label.left + before + width, top + h}});
    };

    // Here the whole text is inverted, in a box one unit wider on both sides. The early return
    // keeps brackets and tokens from adding further rectangles over it.
    if (invertAll || text.starts_with("<<< ")) {
        label.inverted.push_back({0, text.size(), {label.left - 1, top + 1, label.left + w + 1, top + h}});
        return label;
    }
    // Each bracketed part is inverted, brackets included: "<a> b <c>" gives the ranges 0 to 3 and
    // 6 to 9, the ends exclusive. A bracket that is not closed ends the search.
    for (size_t open = text.find('<'); open != std::string_view::npos; open = text.find('<', open)) {
        size_t close = text.find('>', open + 1);
        if (close == std::string_view::npos)
            break;
        span(open, close + 1);
        open = close + 1;
    }
    if (tokens) {
        // Only the first token found is marked, so L goes before H and H before h when a line
        // holds more than one of them.
        for (const std::string& token : *tokens) {
            size_t at = findToken(text, token);
            if (at != std::string_view::npos) {
                span(at, at + token.size());
                break;
            }
        }
    }
    return label;
}

// The markers go on top of every cell, so that a neighbour's labels never cover them.
void paintMarkers(const std::vector<ProvinceMarker>& markers, const MapPaintRequest& request, const MapLayout& layout,
                  MapCanvas& canvas)
{
    // Several markers may share a province; their lines are joined in list order. The map holds
    // pointers into the caller's list, which must not change meanwhile.
    std::map<std::pair<int, int>, std::vector<const ProvinceMarker*>> byCell;
    for (const ProvinceMarker& m : markers)
        byCell[{m.x, m.y}].push_back(&m);
    int rowHeight = canvas.lineHeight(MapFont::Main);
    for (int x : layout.columns()) {
        for (int y = layout.firstRow(); y < layout.endRow(); ++y) {
            auto it = byCell.find({x, y});
            if (it == byCell.end() || !request.clip.intersects(layout.cellBounds(x, y)))
                continue;
            std::vector<std::string_view> lines;
            for (const ProvinceMarker* m : it->second)
                for (const std::string& line : m->lines)
                    lines.push_back(line);
            Hexagon v = layout.cellVertices(x, y);
            // Stacked upwards from the lower left corner, the last line just above it.
            int top = v[5].y - static_cast<int>(lines.size()) * rowHeight;
            for (std::string_view line : lines) {
                int width = canvas.textWidth(line, MapFont::Main);
                // The label is placed by its centre, so half the width is added here and taken off
                // again in layoutLabelWith. The text therefore starts 2 units right of the corner,
                // however long it is.
                canvas.label(layoutLabelWith(canvas, line, MapFont::Main, v[5].x + 2 + width / 2, top, true, nullptr));
                top += rowHeight;
            }
        }
    }
}

// The player's notes: per province a dot in the colour of its first note (the province's own,
// else that of a character standing there) at the upper right, and the first note's text, cut to
// a few words, just above the bottom vertex.
void paintNotes(const GameDocument& doc, const MapPaintRequest& request, const MapLayout& layout, MapCanvas& canvas)
{
    std::map<std::pair<int, int>, const Note*> byCell;
    for (const Note& n : doc.notes.notes) {
        // A character note whose character is not valid keeps -1, -1 and is dropped by the
        // province test below.
        int x = -1, y = -1;
        if (n.subject == NoteSubject::Province) {
            // A province note's id is column times kMapRows plus row, so division and remainder
            // give the two back.
            x = n.id / kMapRows;
            y = n.id % kMapRows;
        } else if (doc.validCharacter(n.id)) {
            x = doc.character(n.id).x;
            y = doc.character(n.id).y;
        }
        if (!GameDocument::validProvince(x, y))
            continue;
        auto [it, added] = byCell.emplace(std::pair{x, y}, &n);
        if (!added && n.subject == NoteSubject::Province)
            it->second = &n;
    }
    const MapMetrics& m = layout.metrics();
    // The dot shrinks with the cells but keeps a radius of at least 3: 8 at a width of 100, and 3
    // at 30.
    int r = std::max(3, m.hexWidth / 12);
    int rowHeight = canvas.lineHeight(MapFont::Small);
    for (int x : layout.columns()) {
        for (int y = layout.firstRow(); y < layout.endRow(); ++y) {
            auto it = byCell.find({x, y});
            if (it == byCell.end() || !request.clip.intersects(layout.cellBounds(x, y)))
                continue;
            const Note& n = *it->second;
            // The colour is packed with red highest, and the casts cut each part to its own byte:
            // 0x336699 becomes 0x33, 0x66 and 0x99.
            Rgb colour{static_cast<uint8_t>(n.colour >> 16), static_cast<uint8_t>(n.colour >> 8), static_cast<uint8_t>(n.colour)};
            Hexagon v = layout.cellVertices(x, y);
            MapPoint c{v[2].x - m.hexWidth / 5, v[2].y};
            canvas.ellipse({c.x - r, c.y - r, c.x + r + 1, c.y + r + 1}, MapPen::outline(), MapFill::solid(colour));
            std::string text = n.text.substr(0, kNoteLabelLength);
            if (n.text.size() > kNoteLabelLength)
                text += "...";
            canvas.label(layoutLabelWith(canvas, text, MapFont::Small, v[4].x, v[4].y - rowHeight - 3, true, nullptr));
        }
    }
}

// The measured route: a line from cell centre to cell centre with a dot on every province,
// broken where the route wraps from the last drawn column to the first.
void paintMeasuredRoute(const MapViewState& view, const MapPaintRequest& request, const MapLayout& layout,
                        MapCanvas& canvas)
{
    const MapPen pen{PenKind::Symbol, false, std::max(2, layout.metrics().hexWidth / 25), kMeasuredRouteColour};
    auto centre = [&layout](std::pair<int, int> cell) {
        Hexagon v = layout.cellVertices(cell.first, cell.second);
        return MapPoint{v[1].x, (v[1].y + v[4].y) / 2};
    };
    std::vector<MapPoint> run;
    // Draws the line gathered so far and starts a new one. A single point makes no line and shows
    // only as its dot.
    auto flush = [&] {
        if (run.size() > 1)
            canvas.polyline(run, pen);
        run.clear();
    };
    int r = std::max(3, layout.metrics().hexWidth / 14);
    for (size_t i = 0; i < view.measuredRoute.size(); ++i) {
        MapPoint p = centre(view.measuredRoute[i]);
        // A jump of more than two cell widths between successive centres is taken as the wrap. The
        // line ends before it, and the point beyond starts the next one.
        if (!run.empty() && std::abs(p.x - run.back().x) > 2 * layout.metrics().hexWidth)
            flush();
        run.push_back(p);
        MapRect dot{p.x - r, p.y - r, p.x + r + 1, p.y + r + 1};
        if (request.clip.intersects(dot))
            canvas.ellipse(dot, MapPen::outline(), MapFill::solid(kMeasuredRouteColour));
    }
    // The last run has no jump after it to end it, so it is drawn here.
    flush();
}

// Tells whether a cell belongs to this paint. Rows are a range with an exclusive end, but columns
// are a list, so the column is looked for entry by entry.
bool drawn(const MapLayout& layout, int x, int y)
{
    if (y < layout.firstRow() || y >= layout.endRow())
        return false;
    for (int c : layout.columns())
        if (c == x)
            return true;
    return false;
}

MapPoint cellCentre(const MapLayout& layout, int x, int y)
{
    MapPoint o = layout.cellOrigin(x, y);
    return {o.x + layout.metrics().hexWidth / 2, o.y + layout.metrics().hexHeight / 2};
}

// Shades each cell by the age of what is known of it, and writes the turn it was last seen on
// those seen before.
void paintKnowledge(const MapKnowledgeOverlay& k, const MapPaintRequest& request, const MapLayout& layout,
                    MapCanvas& canvas)
{
    for (int x : layout.columns())
        for (int y = layout.firstRow(); y < layout.endRow(); ++y) {
            size_t index = static_cast<size_t>(provinceIndex(x, y));
            // A province beyond the end of turnSeen is left unshaded; the test must come before
            // the element is read.
            if (index >= k.turnSeen.size() || !request.clip.intersects(layout.cellBounds(x, y)))
                continue;
            int seen = k.turnSeen[index];
            // A negative entry means never seen and counts as one turn older than turn 0. In turn
            // 5, a province seen in turn 3 has age 2, one never seen has age 6, and one seen this
            // turn has age 0 and is skipped.
            int age = seen < 0 ? k.currentTurn + 1 : k.currentTurn - seen;
            if (age <= 0)
                continue;
            Hexagon v = layout.cellVertices(x, y);
            canvas.shade(v, kKnowledgeShade, knowledgeShadeOpacity(age));
            if (seen >= 0) {
                MapPoint c = cellCentre(layout, x, y);
                std::string text = "T" + std::to_string(seen);
                canvas.label(layoutLabelWith(canvas, text, MapFont::Main, c.x, c.y + layout.metrics().hexHeight / 6,
                                             true, nullptr));
            }
        }
}

// Draws outlines first, then arrows, then crosses, so a cross lies on top where they meet.
// Provinces are given as indexes of column times kMapRows plus row.
void paintChanges(const MapChangeOverlay& changes, const MapPaintRequest& request, const MapLayout& layout,
                  MapCanvas& canvas)
{
    const int width = std::max(2, layout.metrics().hexWidth / 25);
    const MapPen outline{PenKind::Symbol, false, width, kChangeColour};
    const MapPen arrow{PenKind::Symbol, false, width, kMoveColour};
    for (int index : changes.outlined) {
        int x = index / kMapRows, y = index % kMapRows;
        if (drawn(layout, x, y) && request.clip.intersects(layout.cellBounds(x, y)))
            canvas.polygon(layout.cellVertices(x, y), outline, MapFill::none());
    }
    for (const MapChangeOverlay::Arrow& a : changes.arrows) {
        // An arrow needs both of its ends among the drawn cells; one that leads out of the layout
        // is left out whole.
        if (!drawn(layout, a.fromX, a.fromY) || !drawn(layout, a.toX, a.toY))
            continue;
        MapPoint from = cellCentre(layout, a.fromX, a.fromY), to = cellCentre(layout, a.toX, a.toY);
        int head = layout.metrics().hexWidth / 6;
        // The box is widened by the head's length, so that an arrow is still painted when only its
        // head reaches into the clip.
        MapRect box{std::min(from.x, to.x) - head, std::min(from.y, to.y) - head, std::max(from.x, to.x) + head,
                    std::max(from.y, to.y) + head};
        if (!request.clip.intersects(box))
            continue;
        canvas.line(from, to, arrow);
        double dx = to.x - from.x, dy = to.y - from.y, length = std::hypot(dx, dy);
        // Two centres on the same point give no direction, and the division below would be by
        // zero.
        if (length < 1)
            continue;
        dx /= length;
        dy /= length;
        // Two strokes of the head, 30 degrees either side of the shaft.
        for (double side : {-1.0, 1.0}) {
            // This turns the reversed shaft direction by 30 degrees, 0.866 and 0.5 being its
            // cosine and sine. For a shaft pointing right and a head of 16, the strokes end 14
            // units back and 8 above or below the tip.
            double hx = -dx * 0.866 - side * dy * 0.5, hy = -dy * 0.866 + side * dx * 0.5;
            canvas.line(to, {to.x + static_cast<int>(std::lround(hx * head)), to.y + static_cast<int>(std::lround(hy * head))},
                        arrow);
        }
    }
    for (int index : changes.vanished) {
        int x = index / kMapRows, y = index % kMapRows;
        if (!drawn(layout, x, y) || !request.clip.intersects(layout.cellBounds(x, y)))
            continue;
        MapPoint c = cellCentre(layout, x, y);
        int r = layout.metrics().hexWidth / 8;
        canvas.line({c.x - r, c.y - r}, {c.x + r, c.y + r}, outline);
        canvas.line({c.x - r, c.y + r}, {c.x + r, c.y - r}, outline);
    }
}

}  // namespace

int knowledgeShadeOpacity(int age)
{
    if (age <= 0)
        return 0;
    // Age 1 gives 25 and age 4 gives 55; from age 5 on the cap of 60 holds, so the cell's text
    // still shows through.
    return std::min(15 + 10 * age, 60);
}

// The form for callers outside the painter: it builds the tokens on every call, where CellPainter
// keeps them for the whole paint.
MapLabel layoutLabel(MapCanvas& canvas, std::string_view text, MapFont font, int centreX, int top, bool invertAll,
                     int selectedCharacter)
{
    if (selectedCharacter == kNoCharacter)
        return layoutLabelWith(canvas, text, font, centreX, top, invertAll, nullptr);
    SelectedTokens tokens = selectedTokens(selectedCharacter);
    return layoutLabelWith(canvas, text, font, centreX, top, invertAll, &tokens);
}

// Copies just the options that the settings hold. The knowledge, change and marker overlays and
// showNotes keep their defaults, so a caller that wants them sets them on the result.
MapDisplayOptions mapDisplayOptions(const AppSettings& settings)
{
    MapDisplayOptions o;
    o.showEmptyHexes = settings.showEmptyHexes;
    o.borderType = settings.borderType;
    o.thinBorders = settings.thinBorders;
    o.tagProvinces = static_cast<unsigned>(settings.tagProvinces);
    o.bigTags = settings.bigTags;
    o.emphasizeTags = settings.emphasizeTags;
    o.printInColour = settings.inColor;
    return o;
}

void paintMap(const GameDocument& doc, const MapViewState& view, const MapDisplayOptions& options,
              const MapPaintRequest& request, MapCanvas& canvas)
{
    MapGrid grid = MapGrid::of(doc);
    MapLayout layout = request.printing ? MapLayout::printing(grid, view, request.printMetrics)
                                        : MapLayout::screen(grid, view);
    MapPaintSetup setup;
    setup.printing = request.printing;
    setup.mainFontHeight = layout.metrics().mapFontHeight;
    setup.smallFontHeight = layout.metrics().smallFontHeight();
    // Whole pattern pixels only (a fraction would smear the 8 x 8 patterns): 2 from 200 %.
    if (!request.printing)
        setup.patternScale = std::max(1, (layout.metrics().hexWidth + 50) / MapMetrics{}.hexWidth);
    // This has to come before the CellPainter is made, whose constructor already asks the canvas
    // for line heights.
    canvas.beginPaint(setup);
    CellPainter painter(doc, view, options, request, canvas, layout);
    for (int x : layout.columns())
        for (int y = layout.firstRow(); y < layout.endRow(); ++y)
            painter.paint(x, y);
    // The overlays wait until every cell is done, since a cell painted later would cover what
    // reaches into it. Their order decides what stays on top: the shade lies lowest and the
    // measured route highest.
    if (options.knowledge)
        paintKnowledge(*options.knowledge, request, layout, canvas);
    if (options.changes)
        paintChanges(*options.changes, request, layout, canvas);
    if (options.markers && !options.markers->empty())
        paintMarkers(*options.markers, request, layout, canvas);
    if (options.showNotes && !doc.notes.notes.empty())
        paintNotes(doc, request, layout, canvas);
    // The measured route is an aid on the screen and is not printed.
    if (!view.measuredRoute.empty() && !request.printing)
        paintMeasuredRoute(view, request, layout, canvas);
    canvas.endPaint();
}

}  // namespace marl
