// Painting a screenful of a text pane into an image: the cost of one repaint of the results text
// of a full-sized turn, and of the moderator's text with shields on every battle line.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>
#include <memory>

#include "core/formats/ResultsText.h"
#include "core/formats/TurnFileReader.h"
#include "core/model/GameDocument.h"
#include "core/support/UserInterface.h"
#include "gui/TextViews.h"
#include "tests/support/TurnFileWriter.h"
#include "tests/support/SilentUserInterface.h"

namespace {

struct Turn {
    marl::SilentUserInterface ui;
    std::unique_ptr<marl::GameDocument> doc = std::make_unique<marl::GameDocument>(ui);
    Turn()
    {
        std::vector<uint8_t> bytes = marl::testing::writeTurnFile(marl::testing::realisticTurnFile(1));
        marl::readTurnFile(*doc, bytes, "XK12T5.K3");
        marl::buildResultsText(*doc, marl::ResultsOptions{});
        // A moderator's text of battle lines, every one with two shields.
        doc->heraldryImages.assign(static_cast<size_t>(doc->kingdomCount), marl::HeraldryImage{});
        for (auto& h : doc->heraldryImages)
            h.pixels.assign(1024, 1);
        for (int i = 0; i < 400; ++i)
            doc->turnText.push_back(i % 2 ? "   :::  ::: 2 Hv 3 Lt 5 Ar" : "  The armies of the realm met at 0512.");
    }
};

template <class View>
void paintScreenful(benchmark::State& state)
{
    static Turn turn;
    View view(*turn.doc);
    view.resize(640, 60 * 14);
    view.OnInitialUpdate();
    QImage image(640, 60 * 14, QImage::Format_RGB32);
    for (auto _ : state) {
        image.fill(Qt::white);
        QPainter painter(&image);
        view.OnDraw(painter, image.rect(), false);
        benchmark::DoNotOptimize(image.constBits());
    }
    state.counters["lines"] = static_cast<double>(view.lineStore()->size());
}

void BM_PaintResultsScreenful(benchmark::State& state) { paintScreenful<marl::gui::TextView>(state); }
void BM_PaintTurnTextWithShields(benchmark::State& state) { paintScreenful<marl::gui::TurnTextView>(state); }
BENCHMARK(BM_PaintResultsScreenful)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PaintTurnTextWithShields)->Unit(benchmark::kMicrosecond);

}  // namespace
