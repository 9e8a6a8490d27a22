#include "gui/map/PngEncoder.h"

#include <zlib.h>
#ifdef __linux__
#include <sched.h>
#endif

#include <algorithm>
#include <atomic>
#include <new>
#include <string_view>
#include <system_error>
#include <thread>
#include <vector>

namespace marl::gui {

namespace {

// The image data is one zlib stream, compressed in strips of rows (about this many bytes of them)
// on as many processors, whose outputs join into that stream.  Strips that depend on the image
// alone keep a file's bytes the same on every machine, whatever its number of processors.
constexpr size_t kStripBytes = 256 * 1024;

struct Strip {
    std::string deflated;  // raw deflate data, ending on a byte boundary (the last: the final block)
    uLong adler = 0;       // of the strip's own rows
    size_t rawSize = 0;
    bool ok = false;
};

size_t rowBytes(const QImage& image) { return 1 + 3 * static_cast<size_t>(image.width()); }

int stripRows(const QImage& image) { return static_cast<int>(std::max<size_t>(1, kStripBytes / rowBytes(image))); }

// Row `y` as the file stores it: filter type 0 (none), then red, green and blue of each pixel.
void storedRow(const QImage& image, int y, unsigned char* out)
{
    const auto* pixels = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    const int width = image.width();
    *out++ = 0;
    for (int x = 0; x < width; ++x, out += 3) {
        QRgb p = pixels[x];
        out[0] = static_cast<unsigned char>(qRed(p));
        out[1] = static_cast<unsigned char>(qGreen(p));
        out[2] = static_cast<unsigned char>(qBlue(p));
    }
}

// A compressing thread's stream and buffers, kept from one strip to the next.
class StripCompressor {
public:
    explicit StripCompressor(int level)
        : ready_(deflateInit2(&z_, level, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) == Z_OK)
    {
    }
    StripCompressor(const StripCompressor&) = delete;
    StripCompressor& operator=(const StripCompressor&) = delete;
    ~StripCompressor()
    {
        if (ready_)
            deflateEnd(&z_);
    }

    // Rows [first, end) of the image into `strip`.
    void compress(const QImage& image, int first, int end, Strip& strip)
    {
        const size_t row = rowBytes(image);
        strip.rawSize = static_cast<size_t>(end - first) * row;
        raw_.resize(strip.rawSize);
        for (int y = first; y < end; ++y)
            storedRow(image, y, raw_.data() + static_cast<size_t>(y - first) * row);
        strip.adler = adler32_z(adler32_z(0, nullptr, 0), raw_.data(), strip.rawSize);

        // One call: the output has room for the bound of the data, the flush's few bytes besides.
        const bool last = end == image.height();
        bool ok = ready_ && deflateReset(&z_) == Z_OK;
        if (ok) {
            out_.resize(std::max<size_t>(out_.size(), deflateBound(&z_, static_cast<uLong>(strip.rawSize)) + 64));
            z_.next_in = raw_.data();
            z_.avail_in = static_cast<uInt>(strip.rawSize);
            z_.next_out = out_.data();
            z_.avail_out = static_cast<uInt>(out_.size());
            int result = deflate(&z_, last ? Z_FINISH : Z_SYNC_FLUSH);
            ok = last ? result == Z_STREAM_END : result == Z_OK && z_.avail_in == 0 && z_.avail_out > 0;
        }
        if (ok)
            strip.deflated.assign(reinterpret_cast<const char*>(out_.data()), z_.total_out);
        strip.ok = ok;
    }

private:
    z_stream z_{};
    bool ready_;
    std::vector<unsigned char> raw_, out_;
};

// The processors this process may run on (fewer than the machine's when it is pinned to some).
unsigned processors()
{
#ifdef __linux__
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof set, &set) == 0)
        return static_cast<unsigned>(std::max(1, CPU_COUNT(&set)));
#endif
    return std::max(1u, std::thread::hardware_concurrency());
}

// Every strip, on as many threads as the process has processors (the calling one among them).
std::vector<Strip> deflateStrips(const QImage& image, int level, unsigned workers)
{
    const int rows = stripRows(image);
    std::vector<Strip> strips(static_cast<size_t>((image.height() + rows - 1) / rows));
    std::atomic<size_t> next{0};
    auto work = [&] {
        StripCompressor compressor(level);
        for (size_t i; (i = next++) < strips.size();) {
            int first = static_cast<int>(i) * rows;
            try {
                compressor.compress(image, first, std::min(first + rows, image.height()), strips[i]);
            } catch (const std::bad_alloc&) {
                strips[i].ok = false;
            }
        }
    };
    if (workers == 0)
        workers = processors();
    workers = static_cast<unsigned>(std::min<size_t>(workers, strips.size()));
    std::vector<std::jthread> helpers;
    helpers.reserve(workers);
    for (unsigned i = 1; i < workers; ++i) {
        try {
            helpers.emplace_back(work);
        } catch (const std::system_error&) {
            break;  // no more threads to be had: the ones started and this one do the rest
        }
    }
    work();
    helpers.clear();
    return strips;
}

template <typename Bytes>
void appendBigEndian(Bytes& out, uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<char>((value >> shift) & 0xFF));
}

// One chunk: its length, type, data (the parts one after another) and the CRC of type and data.
void appendChunk(QByteArray& out, std::string_view type, std::initializer_list<std::string_view> parts)
{
    size_t length = 0;
    for (std::string_view part : parts)
        length += part.size();
    appendBigEndian(out, static_cast<uint32_t>(length));
    out.append(type.data(), static_cast<qsizetype>(type.size()));
    uLong crc = crc32_z(crc32_z(0, nullptr, 0), reinterpret_cast<const Bytef*>(type.data()), type.size());
    for (std::string_view part : parts) {
        if (part.empty())
            continue;  // (a null buffer would start the CRC again)
        out.append(part.data(), static_cast<qsizetype>(part.size()));
        crc = crc32_z(crc, reinterpret_cast<const Bytef*>(part.data()), part.size());
    }
    appendBigEndian(out, static_cast<uint32_t>(crc));
}

// The two bytes before a zlib stream: deflate with a 32 KiB window, the level's class, the check.
std::string zlibHeader(int level)
{
    unsigned method = 0x78;
    unsigned flags = (level < 2 ? 0u : level < 6 ? 1u : level == 6 ? 2u : 3u) << 6;
    flags += 31 - (method * 256 + flags) % 31;
    return {static_cast<char>(method), static_cast<char>(flags)};
}

}  // namespace

QByteArray encodePng(const QImage& image, int level, unsigned workers)
{
    if (image.isNull() || level < 0 || level > 9)
        return {};
    QImage rgb = image.format() == QImage::Format_RGB32 ? image : image.convertToFormat(QImage::Format_RGB32);
    std::vector<Strip> strips = deflateStrips(rgb, level, workers);
    size_t size = 64;
    uLong adler = adler32_z(0, nullptr, 0);
    for (const Strip& s : strips) {
        if (!s.ok)
            return {};
        size += s.deflated.size() + 12;
        adler = adler32_combine(adler, s.adler, static_cast<z_off_t>(s.rawSize));
    }

    QByteArray file;
    file.reserve(static_cast<qsizetype>(size));
    file.append("\x89PNG\r\n\x1a\n", 8);
    std::string header;
    appendBigEndian(header, static_cast<uint32_t>(rgb.width()));
    appendBigEndian(header, static_cast<uint32_t>(rgb.height()));
    header.append({8, 2, 0, 0, 0});  // 8 bits a sample, RGB, deflate, filters of type 0, no interlace
    appendChunk(file, "IHDR", {header});
    if (rgb.dotsPerMeterX() > 0 && rgb.dotsPerMeterY() > 0) {
        std::string resolution;
        appendBigEndian(resolution, static_cast<uint32_t>(rgb.dotsPerMeterX()));
        appendBigEndian(resolution, static_cast<uint32_t>(rgb.dotsPerMeterY()));
        resolution.push_back(1);  // pixels a metre
        appendChunk(file, "pHYs", {resolution});
    }
    // One IDAT chunk a strip: the first begins the zlib stream, the last ends it with its checksum.
    std::string trailer;
    appendBigEndian(trailer, static_cast<uint32_t>(adler));
    std::string zlib = zlibHeader(level);
    for (size_t i = 0; i < strips.size(); ++i)
        appendChunk(file, "IDAT",
                    {i == 0 ? std::string_view(zlib) : std::string_view(), strips[i].deflated,
                     i + 1 == strips.size() ? std::string_view(trailer) : std::string_view()});
    appendChunk(file, "IEND", {});
    return file;
}

}  // namespace marl::gui
