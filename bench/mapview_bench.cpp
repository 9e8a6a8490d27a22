// Painting the map of the bundled sample game with the Qt canvas: a full 1920 x 1080 screen of
// the map pane (the first paint of a new pane, steady repaints, a zoom step), the whole known map
// as the image export renders it, and the image export as a whole process.  Each figure that has
// a goal is printed beside it ("goal_paint_ms_max" and the like) with "goal met" or "GOAL MISSED".
#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QScrollBar>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <memory>

#include "core/document/HeadlessOpen.h"
#include "core/map/MapBorders.h"
#include "core/map/MapZoom.h"
#include "core/model/GameDocument.h"
#include "core/support/UserInterface.h"
#include "gui/map/MapImage.h"
#include "gui/map/MapView.h"
#include "gui/map/OverviewMap.h"
#include "tests/support/TempDir.h"
#include "tests/support/SilentUserInterface.h"

namespace {

constexpr const char* kSampleTurn = MARLDESK_SAMPLE_DIR "/game12/XK12T5.K3";

struct Sample {
    marl::SilentUserInterface ui;
    std::unique_ptr<marl::GameDocument> doc = marl::openHeadless(kSampleTurn, ui, marl::ResultsOptions{});
};

Sample& sample()
{
    static Sample s;
    return s;
}

// A new map pane of the sample at 1920 x 1080 units: nothing kept from earlier paints.
std::unique_ptr<marl::gui::MapView> newPane(int zoom)
{
    auto view = std::make_unique<marl::gui::MapView>(*sample().doc);
    view->setDisplayOptions(marl::MapDisplayOptions{.borderType = marl::BORDERS_KINGDOMS});
    view->resize(1920, 1080);
    view->OnInitialUpdate();
    view->setZoom(zoom);
    return view;
}

double paintMs(marl::gui::MapView& view, QPaintDevice& device)
{
    auto start = std::chrono::steady_clock::now();
    QPainter painter(&device);
    view.OnDraw(painter, marl::MapRect{0, 0, 1920, 1080});
    painter.end();
    return 1e3 * std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void report(benchmark::State& state, double totalMs, double goalMs)
{
    double mean = state.iterations() > 0 ? totalMs / static_cast<double>(state.iterations()) : 0;
    state.counters["paint_ms"] = mean;
    state.counters["goal_paint_ms_max"] = goalMs;
    state.SetLabel(mean < goalMs ? "goal met" : "GOAL MISSED");
}

// The resident memory of this process (the sample open, Qt, a 1920 x 1080 pane and the device it
// paints on) after paging the whole map at every zoom step, each page painted twice (so that its
// tiles and pictures are kept), at one and two device pixels per unit.  Goal: under 150 MiB, the
// goal of the program after the same paging.  Registered first, so that the process holds nothing
// of the other benchmarks yet.
double residentMiB()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stod(line.substr(6)) / 1024;
    return -1;
}

void BM_PagingMemory(benchmark::State& state)
{
    if (!sample().doc) {
        state.SkipWithError("the sample game is missing");
        return;
    }
    int ratio = static_cast<int>(state.range(0));
    QImage image(1920 * ratio, 1080 * ratio, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    double rss = 0, before = residentMiB();
    for (auto _ : state) {
        std::unique_ptr<marl::gui::MapView> view = newPane(marl::kActualSizeZoom);
        for (int zoom : marl::kZoomSteps) {
            view->setZoom(zoom);
            for (int y = 0; y < view->state().totalHeight; y += 1080)
                for (int x = 0; x < view->state().totalWidth; x += 1920)
                    for (int round = 0; round < 2; ++round) {
                        QPainter painter(&image);
                        painter.translate(-x, -y);
                        view->OnDraw(painter, marl::MapRect{x, y, x + 1920, y + 1080});
                    }
        }
        rss = residentMiB();
    }
    state.counters["rss_MiB"] = rss;
    state.counters["rss_before_MiB"] = before;
    state.counters["goal_rss_MiB_max"] = 150;
    state.SetLabel(rss < 150 ? "goal met" : "GOAL MISSED");
}
BENCHMARK(BM_PagingMemory)->Arg(1)->Arg(2)->Iterations(1)->Unit(benchmark::kMillisecond);

// A 1920 x 1080 screen of the map pane painted over and over; with `fresh` each paint is the
// first of a new pane (what the first paint after opening a turn costs, Qt's fonts loaded).
void paintScreenful(benchmark::State& state, bool fresh, int zoom, int pixelRatio, bool onPixmap, double goalMs)
{
    if (!sample().doc) {
        state.SkipWithError("the sample game is missing");
        return;
    }
    std::unique_ptr<marl::gui::MapView> view = newPane(zoom);
    QImage image(1920 * pixelRatio, 1080 * pixelRatio, QImage::Format_RGB32);
    image.setDevicePixelRatio(pixelRatio);
    QPixmap pixmap;
    if (onPixmap) {
        image = QImage();
        pixmap = QPixmap(1920 * pixelRatio, 1080 * pixelRatio);
        pixmap.setDevicePixelRatio(pixelRatio);
    }
    QPaintDevice& device = onPixmap ? static_cast<QPaintDevice&>(pixmap) : image;
    double total = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (fresh)
            view = newPane(zoom);
        if (onPixmap)
            pixmap.fill(Qt::white);
        else
            image.fill(Qt::white);
        state.ResumeTiming();
        total += paintMs(*view, device);
        benchmark::DoNotOptimize(image.constBits());
    }
    state.counters["mapWidth"] = view->state().totalWidth;
    state.counters["mapHeight"] = view->state().totalHeight;
    report(state, total, goalMs);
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
    state.counters["goal_ms_max"] = 2;
}
void BM_OverviewRepaint(benchmark::State& state) { overviewPaint(state, false); }
BENCHMARK(BM_OverviewRepaint)->Unit(benchmark::kMicrosecond);
void BM_OverviewRepaintAfterChange(benchmark::State& state) { overviewPaint(state, true); }
BENCHMARK(BM_OverviewRepaintAfterChange)->Unit(benchmark::kMicrosecond);

// Goals: the first paint under 5 ms and a steady repaint under 0.5 ms at zoom 100 and 200 %; at
// two device pixels per unit (3840 x 2160 device pixels) a steady repaint under 2.5 ms.
void BM_PaintMapScreenful(benchmark::State& state)
{
    paintScreenful(state, false, static_cast<int>(state.range(0)), 1, false, 0.5);
}
BENCHMARK(BM_PaintMapScreenful)->Arg(100)->Arg(200)->Unit(benchmark::kMillisecond);

void BM_PaintMapScreenfulFirst(benchmark::State& state)
{
    paintScreenful(state, true, static_cast<int>(state.range(0)), 1, false, 5.0);
}
BENCHMARK(BM_PaintMapScreenfulFirst)->Arg(100)->Arg(200)->Unit(benchmark::kMillisecond);

// The first paint on a pixmap, as a widget's backing store is painted.
void BM_PaintMapScreenfulFirstOnPixmap(benchmark::State& state) { paintScreenful(state, true, 100, 1, true, 5.0); }
BENCHMARK(BM_PaintMapScreenfulFirstOnPixmap)->Unit(benchmark::kMillisecond);

// Steady repaints at the other zoom steps (no goal of their own).
void BM_PaintMapScreenfulZoomed(benchmark::State& state)
{
    paintScreenful(state, false, static_cast<int>(state.range(0)), 1, false, 0.5);
}
BENCHMARK(BM_PaintMapScreenfulZoomed)->Arg(50)->Arg(300)->Unit(benchmark::kMillisecond);

void BM_PaintMapScreenfulHighDensity(benchmark::State& state) { paintScreenful(state, false, 100, 2, false, 2.5); }
BENCHMARK(BM_PaintMapScreenfulHighDensity)->Unit(benchmark::kMillisecond);

// A zoom step (Ctrl++ from 100 %) on a screen of two device pixels per unit: the pane painted at
// 100 % (and repainted, so that its tiles are kept), then the first paint at the next step.
// Goal: within one 60 Hz frame, under 16 ms.
void BM_ZoomStepHighDensity(benchmark::State& state)
{
    if (!sample().doc) {
        state.SkipWithError("the sample game is missing");
        return;
    }
    QImage image(3840, 2160, QImage::Format_RGB32);
    image.setDevicePixelRatio(2);
    double total = 0, first = -1;
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<marl::gui::MapView> view = newPane(marl::kActualSizeZoom);
        paintMs(*view, image);
        paintMs(*view, image);
        view->setZoom(marl::zoomIn(marl::kActualSizeZoom));
        image.fill(Qt::white);
        state.ResumeTiming();
        double ms = paintMs(*view, image);
        // The first is also Qt's first use of the zoomed fonts at this resolution.
        if (first < 0)
            first = ms;
        total += ms;
    }
    state.counters["first_ms"] = first;
    report(state, total, 16.0);
}
BENCHMARK(BM_ZoomStepHighDensity)->Unit(benchmark::kMillisecond);

// The whole known map as the image export renders it: with nothing kept (--export-map), and with
// the pictures a pane keeps from earlier paints and exports (File > Export Map Image).
void renderWholeMap(benchmark::State& state, bool kept)
{
    Sample& s = sample();
    if (!s.doc) {
        state.SkipWithError("the sample game is missing");
        return;
    }
    marl::MapViewState view;
    marl::scanKnownArea(*s.doc, view);
    marl::MapDisplayOptions options{.borderType = marl::BORDERS_KINGDOMS};
    marl::gui::QtMapPainter::Cache cache;
    for (auto _ : state) {
        QImage image = marl::gui::renderMapImage(*s.doc, view, options, kept ? &cache : nullptr);
        benchmark::DoNotOptimize(image.constBits());
    }
}

void BM_RenderWholeMapImage(benchmark::State& state) { renderWholeMap(state, false); }
BENCHMARK(BM_RenderWholeMapImage)->Unit(benchmark::kMillisecond);

void BM_RenderWholeMapImageKept(benchmark::State& state) { renderWholeMap(state, true); }
BENCHMARK(BM_RenderWholeMapImageKept)->Unit(benchmark::kMillisecond);

// The PNG encoding of the sample's whole map at several zlib levels: time against size, the
// measure the export's level was chosen by.
void BM_EncodeMapPng(benchmark::State& state)
{
    Sample& s = sample();
    if (!s.doc) {
        state.SkipWithError("the sample game is missing");
        return;
    }
    marl::MapViewState view;
    marl::scanKnownArea(*s.doc, view);
    QImage image = marl::gui::renderMapImage(*s.doc, view, marl::MapDisplayOptions{.borderType = marl::BORDERS_KINGDOMS});
    QByteArray png;
    for (auto _ : state) {
        png = marl::gui::mapImagePng(image, static_cast<int>(state.range(0)));
        benchmark::DoNotOptimize(png.data());
    }
    state.counters["png_bytes"] = static_cast<double>(png.size());
}
BENCHMARK(BM_EncodeMapPng)->DenseRange(0, 6)->Arg(9)->Unit(benchmark::kMillisecond);

// `marldesk --export-map` of the sample as a whole process: start, open, render, encode, write.
// Goal: under 60 ms.
void BM_ExportMapProcess(benchmark::State& state)
{
    marl::testing::TempDir dir;
    std::string command = "MARLDESK_INI='" + (dir / "MARLDESK.INI").string() + "' '" MARLDESK_GUI_PROGRAM
                          "' --export-map '" + (dir / "map.png").string() + "' '" + kSampleTurn + "'";
    double total = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        if (std::system(command.c_str()) != 0) {
            state.SkipWithError("the export failed");
            return;
        }
        total += 1e3 * std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    state.counters["png_bytes"] = static_cast<double>(std::filesystem::file_size(dir / "map.png"));
    double mean = state.iterations() > 0 ? total / static_cast<double>(state.iterations()) : 0;
    state.counters["process_ms"] = mean;
    state.counters["goal_process_ms_max"] = 60.0;
    state.SetLabel(mean < 60.0 ? "goal met" : "GOAL MISSED");
}
BENCHMARK(BM_ExportMapProcess)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
