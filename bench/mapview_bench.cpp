// Painting the map of the bundled sample game with the Qt canvas: a full 1920 x 1080 screen of
// the map pane (the cost of one complete repaint), and the whole known map as the image export
// renders it.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QScrollBar>
#include <chrono>
#include <memory>

#include "core/document/HeadlessOpen.h"
#include "core/model/GameDocument.h"
#include "core/map/MapBorders.h"
#include "core/support/UserInterface.h"
#include "gui/map/MapView.h"
#include "gui/map/MapImage.h"
#include "gui/map/OverviewMap.h"
#include "gui/map/QtMapPainter.h"

namespace {

struct Sample {
    marl::SilentUserInterface ui;
    std::unique_ptr<marl::GameDocument> doc =
        marl::openHeadless(MARLDESK_SAMPLE_DIR "/game12/XK12T5.K3", ui, marl::ResultsOptions{});
};

Sample& sample()
{
    static Sample s;
    return s;
}

// A 1920 x 1080 screen of the map pane painted over and over; with `keepNothing` every cache of
// earlier paints is dropped first, so each paint costs what the first one after opening does.
void paintScreenful(benchmark::State& state, bool keepNothing, int zoom = 100, int pixelRatio = 1, bool onPixmap = false)
{
    Sample& s = sample();
    if (!s.doc) {
        state.SkipWithError("the sample game is missing");
        return;
    }
    marl::gui::MapView view(*s.doc);
    view.setDisplayOptions(marl::MapDisplayOptions{.borderType = marl::BORDERS_KINGDOMS});
    view.resize(1920, 1080);
    view.OnInitialUpdate();
    view.setZoom(zoom);
    QImage image(1920 * pixelRatio, 1080 * pixelRatio, QImage::Format_RGB32);
    image.setDevicePixelRatio(pixelRatio);
    QPixmap pixmap;
    if (onPixmap) {
        image = QImage();
        pixmap = QPixmap(1920 * pixelRatio, 1080 * pixelRatio);
        pixmap.setDevicePixelRatio(pixelRatio);
    }
    QPaintDevice& device = onPixmap ? static_cast<QPaintDevice&>(pixmap) : image;
    double paintSeconds = 0;
    for (auto _ : state) {
        if (keepNothing)
            marl::gui::QtMapPainter::dropCaches();
        if (onPixmap)
            pixmap.fill(Qt::white);
        else
            image.fill(Qt::white);
        auto start = std::chrono::steady_clock::now();
        QPainter painter(&device);
        view.OnDraw(painter, marl::MapRect{0, 0, 1920, 1080});
        painter.end();
        paintSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        benchmark::DoNotOptimize(image.constBits());
    }
    state.counters["mapWidth"] = view.state().totalWidth;
    state.counters["mapHeight"] = view.state().totalHeight;
    // The goals: the first paint after opening a turn under 5 ms, every later one under 1.5 ms,
    // for a screen of 1920 x 1080 device pixels. A screen of more device pixels per unit has that
    // many times more pixels to fill, so its goal grows with their number.
    double goal = (keepNothing ? 5.0 : 1.5) * pixelRatio * pixelRatio;
    state.counters["goal_ms_max"] = goal;
    double mean = state.iterations() > 0 ? 1e3 * paintSeconds / static_cast<double>(state.iterations()) : 0;
    state.counters["paint_ms"] = mean;
    state.SetLabel(mean < goal ? "goal met" : "GOAL MISSED");
}

// The overview map of the sample game (300 x 140) beside a 1920 x 1080 pane: a repaint as the
// pane scrolls (the cells kept, the rectangle moved; goal under 2 ms), and one after the map
// changed (the cells painted again).
void overviewPaint(benchmark::State& state, bool mapChanged)
{
    Sample& s = sample();
    if (!s.doc) {
        state.SkipWithError("the sample game is missing");
        return;
    }
    marl::gui::MapView view(*s.doc);
    view.setDisplayOptions(marl::MapDisplayOptions{});
    view.resize(1920, 1080);
    view.OnInitialUpdate();
    marl::gui::OverviewMap overview;
    overview.resize(300, 140);
    overview.setMapView(&view);
    QImage image(300, 140, QImage::Format_RGB32);
    {
        QPainter painter(&image);
        overview.render(painter);
    }
    int step = 0;
    for (auto _ : state) {
        view.horizontalScrollBar()->setValue((step++ % 20) * 50);
        if (mapChanged) {
            overview.setMapView(nullptr);
            overview.setMapView(&view);
        }
        QPainter painter(&image);
        overview.render(painter);
    }
}
void BM_OverviewRepaint(benchmark::State& state) { overviewPaint(state, false); }
BENCHMARK(BM_OverviewRepaint)->Unit(benchmark::kMicrosecond);
void BM_OverviewRepaintAfterChange(benchmark::State& state) { overviewPaint(state, true); }
BENCHMARK(BM_OverviewRepaintAfterChange)->Unit(benchmark::kMicrosecond);

void BM_PaintMapScreenful(benchmark::State& state) { paintScreenful(state, false); }
BENCHMARK(BM_PaintMapScreenful)->Unit(benchmark::kMillisecond);

void BM_PaintMapScreenfulFirst(benchmark::State& state) { paintScreenful(state, true); }
BENCHMARK(BM_PaintMapScreenfulFirst)->Unit(benchmark::kMillisecond);

// The first paint on a pixmap, whose pixels the bands reach through its paint engine as they reach
// a widget's backing store.
void BM_PaintMapScreenfulFirstOnPixmap(benchmark::State& state) { paintScreenful(state, true, 100, 1, true); }
BENCHMARK(BM_PaintMapScreenfulFirstOnPixmap)->Unit(benchmark::kMillisecond);

// Steady repaints of the screenful at other zoom steps: the caches are keyed by cell size and
// font, so each zoom repaints as fast as the actual size once its first paint is done.
void BM_PaintMapScreenfulZoomed(benchmark::State& state) { paintScreenful(state, false, static_cast<int>(state.range(0))); }
BENCHMARK(BM_PaintMapScreenfulZoomed)->Arg(50)->Arg(200)->Arg(300)->Unit(benchmark::kMillisecond);

// The screenful on a screen of two device pixels per unit (3840 x 2160 device pixels), where text
// and lines are drawn at the device's resolution.
void BM_PaintMapScreenfulHighDensity(benchmark::State& state) { paintScreenful(state, false, 100, 2); }
BENCHMARK(BM_PaintMapScreenfulHighDensity)->Unit(benchmark::kMillisecond);

void BM_RenderWholeMapImage(benchmark::State& state)
{
    Sample& s = sample();
    if (!s.doc) {
        state.SkipWithError("the sample game is missing");
        return;
    }
    marl::MapViewState view;
    marl::scanKnownArea(*s.doc, view);
    marl::MapDisplayOptions options{.borderType = marl::BORDERS_KINGDOMS};
    for (auto _ : state) {
        QImage image = marl::gui::renderMapImage(*s.doc, view, options);
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_RenderWholeMapImage)->Unit(benchmark::kMillisecond);

}  // namespace
