/*
 * Converts paths between raw bytes and QString, one UTF-8 sequence or UTF-16 unit at a time.
 * utf8Length decides which bytes decode normally and which are carried as lone surrogates;
 * pathToQString applies that choice and pathToBytes undoes it, and the other functions build on
 * this pair. Program arguments and drops enter through the first, absolute paths leave through the
 * second. dialogPathToBytes takes strings Qt has already decoded, so it reads the lost bytes from
 * the folder listings again. No state is kept between calls.
 */
#include "gui/FilePaths.h"

#include <QByteArray>
#include <QFile>
#include <QMimeData>
#include <QUrl>
#include <dirent.h>
#include <filesystem>
#include <system_error>

namespace marl::gui {

namespace {

// The length of the valid UTF-8 sequence at `s` (1..4), or 0 when the bytes there are none.
size_t utf8Length(std::string_view s)
{
    // Reads without a bounds check, so `s` must not be empty; continuation() checks the length
    // before it reads a later byte.
    auto b = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
    auto continuation = [&](size_t i) { return i < s.size() && (b(i) & 0xC0) == 0x80; };
    unsigned char lead = b(0);
    if (lead < 0x80)
        return 1;
    // C0 and C1 could only start overlong forms of ASCII, so two-byte leads begin at C2.
    if (lead >= 0xC2 && lead <= 0xDF)
        return continuation(1) ? 2 : 0;
    if (lead >= 0xE0 && lead <= 0xEF) {
        if (!continuation(1) || !continuation(2))
            return 0;
        if ((lead == 0xE0 && b(1) < 0xA0) || (lead == 0xED && b(1) > 0x9F))
            return 0;  // overlong, or a surrogate
        return 3;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        if (!continuation(1) || !continuation(2) || !continuation(3))
            return 0;
        // Keeps the value within U+10000..U+10FFFF: F0 80 would be overlong and F4 90 lies past
        // the end.
        if ((lead == 0xF0 && b(1) < 0x90) || (lead == 0xF4 && b(1) > 0x8F))
            return 0;
        return 4;
    }
    return 0;
}

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

}  // namespace

QString pathToQString(std::string_view bytes)
{
    QString out;
    out.reserve(static_cast<qsizetype>(bytes.size()));
    size_t i = 0;
    while (i < bytes.size()) {
        size_t n = utf8Length(bytes.substr(i));
        if (n == 0) {
            // Bytes below 0x80 have length 1, so only 0x80..0xFF get here and land on
            // U+DC80..U+DCFF. In "\xe9t", E9 asks for two continuation bytes, 't' is none, and E9
            // becomes U+DCE9.
            out += QChar(static_cast<char16_t>(0xDC00 + static_cast<unsigned char>(bytes[i])));
            ++i;
            continue;
        }
        out += QString::fromUtf8(bytes.data() + i, static_cast<qsizetype>(n));
        i += n;
    }
    return out;
}

std::string pathToBytes(const QString& path)
{
    std::string out;
    out.reserve(static_cast<size_t>(path.size()));
    const qsizetype size = path.size();
    for (qsizetype i = 0; i < size; ++i) {
        char16_t u = path[i].unicode();
        // Real pairs must be taken before the test for carried bytes, because their low half can
        // fall in the same range: U+1F4DC is D83D DCDC, and DCDC alone would turn into the byte
        // DC.
        if (QChar::isHighSurrogate(u) && i + 1 < size && QChar::isLowSurrogate(path[i + 1].unicode())) {
            out += QString(path.mid(i, 2)).toUtf8().toStdString();
            ++i;
        } else if (u >= 0xDC80 && u <= 0xDCFF) {
            out += static_cast<char>(u - 0xDC00);
        } else {
            out += QString(path[i]).toUtf8().toStdString();
        }
    }
    return out;
}

std::string absolutePathBytes(const QString& path)
{
    std::string bytes = pathToBytes(path);
    std::error_code ec;
    std::filesystem::path absolute = std::filesystem::absolute(std::filesystem::path(bytes), ec);
    // lexically_normal() drops "." and ".." from the text alone and follows no symbolic links. On
    // an error the path comes back as it was given.
    return ec ? bytes : absolute.lexically_normal().string();
}

QStringList argumentsOf(int argc, char** argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.push_back(pathToQString(argv[i] ? argv[i] : ""));
    return arguments;
}

QStringList droppedFiles(const QMimeData& data)
{
    QStringList files;
    const QByteArray list = data.data(QStringLiteral("text/uri-list"));
    // Without a raw URI list there are no escaped bytes to decode, so Qt's own URLs are used.
    if (list.isEmpty()) {
        for (const QUrl& url : data.urls())
            if (url.isLocalFile())
                files.push_back(url.toLocalFile());
        return files;
    }
    for (QByteArray line : list.split('\n')) {
        // Lines of a URI list end in CR LF; the split leaves the CR, which would otherwise become
        // part of the file name.
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith('#') || !line.startsWith("file://"))
            continue;
        // file://HOST/PATH: the path starts at the first '/' after the host (empty or localhost).
        qsizetype slash = line.indexOf('/', 7);
        if (slash < 0)
            continue;
        std::string bytes;
        for (qsizetype i = slash; i < line.size(); ++i) {
            // "%E9" gives 14 * 16 + 9 = 233, the byte E9. A '%' without two hex digits after it is
            // kept as it stands.
            if (line[i] == '%' && i + 2 < line.size() && hexValue(line[i + 1]) >= 0 && hexValue(line[i + 2]) >= 0) {
                bytes += static_cast<char>(hexValue(line[i + 1]) * 16 + hexValue(line[i + 2]));
                i += 2;
            } else {
                bytes += line[i];
            }
        }
        files.push_back(pathToQString(bytes));
    }
    return files;
}

std::string dialogPathToBytes(const QString& path)
{
    if (!path.contains(QChar(0xFFFD)))
        return pathToBytes(path);
    // The path recovered so far, in bytes. It is also the folder opened for the next lookup, so
    // the parts must be handled from left to right.
    std::string done;
    const QStringList parts = path.split(QLatin1Char('/'));
    for (qsizetype p = 0; p < parts.size(); ++p) {
        if (p > 0)
            done += '/';
        const QString& part = parts[p];
        if (!part.contains(QChar(0xFFFD))) {
            done += pathToBytes(part);
            continue;
        }
        std::string found;
        int matches = 0;
        if (DIR* dir = ::opendir(done.empty() ? "." : done.c_str())) {
            while (const dirent* e = ::readdir(dir)) {
                if (QString::fromUtf8(e->d_name) == part) {
                    found = e->d_name;
                    ++matches;
                }
            }
            ::closedir(dir);
        }
        // Different names can decode alike: "\xe8" and "\xe9" both give U+FFFD. With two matches,
        // or none as for a new file, the part is encoded as written instead of guessing.
        done += matches == 1 ? found : pathToBytes(part);
    }
    return done;
}

}  // namespace marl::gui
