// Painting the whole known map of a filled 30 x 15 world through the core renderer, and hit
// testing (goal: hexAtPoint under 2 microseconds).
#include <benchmark/benchmark.h>

#include "core/map/HexContents.h"
#include "core/map/MapBorders.h"
#include "core/map/MapRenderer.h"
#include "core/support/UserInterface.h"
#include "tests/support/MapFixtures.h"
#include "tests/support/SilentUserInterface.h"

namespace {

using namespace marl;

// Measures like a canvas but draws nothing: the cost of the core's part of a paint.
class NullCanvas : public MapCanvas {
public:
    long calls = 0;
    void beginPaint(const MapPaintSetup& s) override { setup_ = s; }
    int lineHeight(MapFont font) override { return font == MapFont::Main ? setup_.mainFontHeight : setup_.smallFontHeight; }
    int textWidth(std::string_view text, MapFont font) override
    {
        return static_cast<int>(text.size()) * (font == MapFont::Main ? 7 : 5);
    }
    void polygon(std::span<const MapPoint>, const MapPen&, const MapFill&) override { ++calls; }
    void polyline(std::span<const MapPoint>, const MapPen&) override { ++calls; }
    void ellipse(const MapRect&, const MapPen&, const MapFill&) override { ++calls; }
    void label(const MapLabel& l) override { calls += static_cast<long>(l.inverted.size()) + 1; }
    void tagTriangle(const std::array<MapPoint, 3>&) override { ++calls; }

private:
    MapPaintSetup setup_;
};

struct FilledMap {
    SilentUserInterface ui;
    std::unique_ptr<GameDocument> doc = testing::makeFilledMapDocument(ui);
    MapViewState view;
    MapDisplayOptions options;
    FilledMap()
    {
        scanKnownArea(*doc, view);
        options.showEmptyHexes = true;
        options.borderType = BORDERS_KINGDOMS;
        options.tagProvinces = 7;
        view.pathCharacter = 12;
        view.pathLength = 3;
        view.pathColumns = {24, 25, 26, -1, -1, -1};
        view.pathRows = {0, 0, 1, -1, -1, -1};
    }
};

void BM_PaintWholeMap(benchmark::State& state)
{
    FilledMap map;
    MapPaintRequest request;
    NullCanvas canvas;
    for (auto _ : state) {
        paintMap(*map.doc, map.view, map.options, request, canvas);
        benchmark::DoNotOptimize(canvas.calls);
    }
    state.counters["cells"] = 450;
}
BENCHMARK(BM_PaintWholeMap)->Unit(benchmark::kMicrosecond);

void BM_PaintWholeMapRecorded(benchmark::State& state)
{
    FilledMap map;
    MapPaintRequest request;
    testing::RecordingMapCanvas canvas;
    for (auto _ : state) {
        canvas.calls.clear();
        paintMap(*map.doc, map.view, map.options, request, canvas);
        benchmark::DoNotOptimize(canvas.calls.data());
    }
    state.counters["calls"] = static_cast<double>(canvas.calls.size());
}
BENCHMARK(BM_PaintWholeMapRecorded)->Unit(benchmark::kMicrosecond);

void BM_PaintOneScreen(benchmark::State& state)
{
    // An exposed area of 800 x 600 in the middle of the map.
    FilledMap map;
    MapPaintRequest request;
    request.clip = {1000, 300, 1800, 900};
    NullCanvas canvas;
    for (auto _ : state) {
        paintMap(*map.doc, map.view, map.options, request, canvas);
        benchmark::DoNotOptimize(canvas.calls);
    }
}
BENCHMARK(BM_PaintOneScreen)->Unit(benchmark::kMicrosecond);

void BM_HexContentsAllCells(benchmark::State& state)
{
    FilledMap map;
    for (auto _ : state)
        for (int x = 0; x < 30; ++x)
            for (int y = 0; y < 15; ++y)
                benchmark::DoNotOptimize(hexContents(*map.doc, map.view, x, y).text.size());
}
BENCHMARK(BM_HexContentsAllCells)->Unit(benchmark::kMicrosecond);

void BM_HexAtPoint(benchmark::State& state)
{
    // Points spread over the whole map in wrap mode, including misses in the margins; the
    // layout is built per call as a mouse handler would.
    FilledMap map;
    map.view.originColumn = 10;
    MapGrid grid = MapGrid::of(*map.doc);
    std::vector<MapPoint> points;
    for (int i = 0; i < 997; ++i)
        points.push_back({(i * 7919) % map.view.totalWidth, (i * 104729) % map.view.totalHeight});
    size_t i = 0;
    long hits = 0;
    for (auto _ : state) {
        const MapPoint& p = points[i++ % points.size()];
        std::optional<HexHit> hit = MapLayout::screen(grid, map.view).hexAtPoint(p.x, p.y);
        hits += hit ? 1 : 0;
        benchmark::DoNotOptimize(hit);
    }
    state.counters["hitRate"] = benchmark::Counter(static_cast<double>(hits) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_HexAtPoint)->Unit(benchmark::kNanosecond);

void BM_HexAtPointWorstCase(benchmark::State& state)
{
    // The bottom right cell of the last drawn column: every column before it is tested.
    FilledMap map;
    MapGrid grid = MapGrid::of(*map.doc);
    MapLayout layout = MapLayout::screen(grid, map.view);
    Hexagon v = layout.cellVertices(29, 14);
    for (auto _ : state)
        benchmark::DoNotOptimize(MapLayout::screen(grid, map.view).hexAtPoint(v[1].x, v[4].y - 2));
}
BENCHMARK(BM_HexAtPointWorstCase)->Unit(benchmark::kNanosecond);

}  // namespace
