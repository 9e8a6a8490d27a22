#include "gui/map/MapBands.h"

#include <QImage>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QRegion>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <exception>
#include <latch>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace marl::gui {

namespace {

constexpr int kMostBands = 4;
// A band shorter than this many map units is not worth a thread.
constexpr int kLeastBandRows = 128;
constexpr int kLeastBandedWidth = 256;

std::atomic<int>& bandLimit()
{
    static std::atomic<int> limit{std::clamp(QThread::idealThreadCount(), 1, kMostBands)};
    return limit;
}

// The fonts being loaded on the workers, and for how many of them they were.  Until the first
// loading is done a paint is not cut, as a new thread's first paint would load them itself (and
// take the font database from the others while it does).
struct Preparing {
    std::mutex mutex;
    std::condition_variable done;
    bool running = false;
    size_t workers = 0;
    std::atomic<bool> ready{false};  // read by every paint without the lock
};

Preparing& preparing()
{
    static Preparing* state = new Preparing;  // used by the workers, which outlive main
    return *state;
}

// The threads that paint bands.  They live as long as the process, each keeping its own
// pictures of labels and cells between paints (and Qt its own fonts for it); the object is never
// destroyed, as the threads outlive main.
class BandWorkers {
public:
    static BandWorkers& instance()
    {
        static BandWorkers* workers = new BandWorkers;
        return *workers;
    }

    // Queues a job for the first free worker, with at least `threads` workers started.
    void post(std::function<void()> job, size_t threads)
    {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            while (threads_ < threads) {
                std::thread(&BandWorkers::work, this).detach();
                ++threads_;
            }
            queue_.push_back(std::move(job));
        }
        wake_.notify_one();
    }

    // Runs jobs[0] on this thread and the others on workers; returns when all are done, with
    // the first failure rethrown.
    void run(const std::vector<std::function<void()>>& jobs)
    {
        struct Count {
            std::mutex mutex;
            std::condition_variable done;
            size_t pending = 0;
            std::exception_ptr failure;
        } count;
        count.pending = jobs.size() - 1;
        for (size_t i = 1; i < jobs.size(); ++i)
            post(
                [&count, &job = jobs[i]] {
                    std::exception_ptr failure;
                    try {
                        job();
                    } catch (...) {
                        failure = std::current_exception();
                    }
                    std::lock_guard<std::mutex> lock(count.mutex);
                    if (failure && !count.failure)
                        count.failure = failure;
                    if (--count.pending == 0)
                        count.done.notify_one();
                },
                jobs.size() - 1);
        std::exception_ptr failure;
        try {
            jobs.front()();
        } catch (...) {
            failure = std::current_exception();
        }
        std::unique_lock<std::mutex> lock(count.mutex);
        count.done.wait(lock, [&count] { return count.pending == 0; });
        if (!failure)
            failure = count.failure;
        lock.unlock();
        if (failure)
            std::rethrow_exception(failure);
    }

private:
    void work()
    {
        std::unique_lock<std::mutex> lock(mutex_);
        for (;;) {
            wake_.wait(lock, [this] { return !queue_.empty(); });
            std::function<void()> job = std::move(queue_.front());
            queue_.pop_front();
            lock.unlock();
            job();
            lock.lock();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> queue_;
    size_t threads_ = 0;
};

bool fourBytesAPixel(QImage::Format f)
{
    return f == QImage::Format_RGB32 || f == QImage::Format_ARGB32 || f == QImage::Format_ARGB32_Premultiplied;
}

}  // namespace

void MapBands::prepare(const std::function<void()>& warm)
{
    size_t workers = static_cast<size_t>(maxBands() - 1);
    // One set of jobs at a time, and once for as many workers: two sets that each wait for all of
    // theirs to start could hold every worker between them.
    Preparing& state = preparing();
    {
        std::lock_guard<std::mutex> lock(state.mutex);
        if (state.running || workers <= state.workers)
            return;
        state.running = true;
        state.workers = workers;
    }
    // Each job waits for the others to start, so that every worker runs one; the last to finish
    // lets paints use the workers.
    struct Progress {
        std::latch started;
        std::atomic<size_t> left;
        explicit Progress(size_t n) : started(static_cast<std::ptrdiff_t>(n)), left(n) {}
    };
    auto progress = std::make_shared<Progress>(workers);
    for (size_t i = 0; i < workers; ++i)
        BandWorkers::instance().post(
            [progress, warm] {
                progress->started.arrive_and_wait();
                warm();
                if (--progress->left == 0) {
                    Preparing& finished = preparing();
                    std::lock_guard<std::mutex> lock(finished.mutex);
                    finished.running = false;
                    finished.ready.store(true);
                    finished.done.notify_all();
                }
            },
            workers);
}

void MapBands::finishPreparing()
{
    Preparing& state = preparing();
    std::unique_lock<std::mutex> lock(state.mutex);
    state.done.wait(lock, [&state] { return !state.running; });
}

bool MapBands::ready() { return preparing().ready.load(); }

int MapBands::maxBands() { return bandLimit().load(); }

void MapBands::setMaxBands(int bands) { bandLimit().store(std::clamp(bands, 1, kMostBands)); }

void MapBands::paint(QPainter& painter, const MapRect& clip, MapPoint reach, const PaintArea& paintArea)
{
    int width = clip.right - clip.left;
    int height = clip.bottom - clip.top;
    int bands = ready() ? std::min(maxBands(), height / kLeastBandRows) : 1;
    // The pixels the painter paints: an image's own, a pixmap's image, a widget's backing store.
    QPaintEngine* engine = painter.paintEngine();
    QPaintDevice* target = engine && engine->type() == QPaintEngine::Raster ? engine->paintDevice() : nullptr;
    auto* image = target && target->devType() == QInternal::Image ? static_cast<QImage*>(target) : nullptr;
    // Pixel for pixel only: whole device pixels per unit, shifted by whole device pixels, no clip
    // of the painter's own, nothing blended over the area, and every device pixel of the area in
    // the image (an image shared with a copy would be copied away from under the painter).
    QTransform t = painter.deviceTransform();
    int ratio = image ? static_cast<int>(image->devicePixelRatio()) : 0;
    bool banded = bands >= 2 && width >= kLeastBandedWidth && image && fourBytesAPixel(image->format()) &&
                  image->isDetached() && ratio >= 1 && ratio <= 4 && image->devicePixelRatio() == ratio &&
                  t.type() <= QTransform::TxScale && t.m11() == ratio && t.m22() == ratio &&
                  t.dx() == std::floor(t.dx()) && t.dy() == std::floor(t.dy()) && !painter.hasClipping() &&
                  painter.opacity() == 1.0 && painter.compositionMode() == QPainter::CompositionMode_SourceOver;
    QPoint shift = banded ? QPoint(static_cast<int>(t.dx()), static_cast<int>(t.dy())) : QPoint();
    QRect pixels(QPoint(clip.left, clip.top) * ratio + shift, QSize(width, height) * ratio);
    banded = banded && image->rect().contains(pixels);
    // A widget's paint may change only its exposed part (the system clip, in device pixels): the
    // bands are clipped to it, in map units.
    QRegion exposed;
    if (banded && !engine->systemClip().isEmpty()) {
        for (QRect r : engine->systemClip()) {
            r.translate(-shift);
            if (r.x() % ratio || r.y() % ratio || r.width() % ratio || r.height() % ratio) {
                banded = false;
                break;
            }
            exposed += QRect(r.topLeft() / ratio, r.size() / ratio);
        }
    }
    if (!banded) {
        paintArea(painter, clip);
        return;
    }

    qsizetype stride = image->bytesPerLine();
    uchar* origin = image->bits() + pixels.top() * stride + pixels.left() * 4;
    QImage::Format format = image->format();
    int dotsX = image->dotsPerMeterX(), dotsY = image->dotsPerMeterY();
    QPainter::RenderHints hints = painter.renderHints();
    std::vector<std::function<void()>> jobs;
    for (int b = 0; b < bands; ++b) {
        int top = clip.top + height * b / bands;
        int bottom = clip.top + height * (b + 1) / bands;
        jobs.emplace_back([&, top, bottom] {
            QImage rows(origin + (top - clip.top) * ratio * stride, width * ratio, (bottom - top) * ratio, stride, format);
            rows.setDevicePixelRatio(ratio);
            rows.setDotsPerMeterX(dotsX);
            rows.setDotsPerMeterY(dotsY);
            QPainter p(&rows);
            p.setRenderHints(hints);
            p.translate(-clip.left, -top);
            if (!exposed.isEmpty())
                p.setClipRegion(exposed);
            // The cells that may reach into these rows, as the whole paint draws them.
            paintArea(p, MapRect{clip.left, std::max(clip.top, top - reach.y), clip.right,
                                 std::min(clip.bottom, bottom + reach.y)});
        });
    }
    BandWorkers::instance().run(jobs);
}

}  // namespace marl::gui
