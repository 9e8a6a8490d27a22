/*
 * Reads heraldry texts into fixed-layout records, gives kingdoms without heraldry a symbol chosen
 * by arithmetic, and draws records as 8-bit bitmaps with a palette. completeHeraldry runs the
 * whole path in order: a kingdom's own file first, then the ancestral choice for records still
 * empty, then the images. The steps meet in the document's heraldry records: readHeraldry fills
 * the bytes that heraldryImageOf later takes by the same offsets. The folder lookups of one run
 * share the listings of the operation.
 */
#include "core/formats/Heraldry.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <new>
#include <vector>

#include "core/formats/DirectoryListings.h"
#include "core/formats/FileNames.h"
#include "core/model/OpenContext.h"
#include "core/model/Vocabulary.h"
#include "core/support/FileBytes.h"

namespace marl {
namespace {

constexpr size_t kMaxLineLength = 255;
constexpr int kPatternRows = 28;
constexpr int kGroupBytes = 30;

// The lines of a heraldry text, CR and LF removed, each cut to its first 255 characters.
std::vector<std::string> heraldryLines(std::string_view text, size_t wanted)
{
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size() && lines.size() < wanted) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        std::string line;
        for (size_t i = start; i < end && line.size() < kMaxLineLength; ++i) {
            if (text[i] != '\r')
                line.push_back(text[i]);
        }
        lines.push_back(std::move(line));
        start = end + 1;
    }
    return lines;
}

// Byte value number `index` of a line: two characters from position 2 + 2 * index on, each giving
// its low four bits.  nullopt when the line ends before the pair is complete.
std::optional<uint8_t> lineValue(const std::string& line, int index)
{
    // Index 0 uses characters 2 and 3. The characters ':' to '?' carry 10 to 15, so "3?" gives
    // 0x3F; a letter gives just its low bits, so 'A' (0x41) counts as 1.
    size_t at = 2 + 2 * static_cast<size_t>(index);
    if (at + 1 >= line.size())
        return std::nullopt;
    return static_cast<uint8_t>(((line[at] & 0x0F) << 4) | (line[at + 1] & 0x0F));
}

int floorMod(int value, int divisor)
{
    // The remainder takes the sign of the dividend: -7 % 6 is -1, which becomes 5 here.
    int r = value % divisor;
    return r < 0 ? r + divisor : r;
}

// Turns positions 0 to 8 of an ancestral choice into indexes of kColours: position 3 stands for
// colour 4, {192, 0, 0}.
constexpr std::array<int, 9> kChoiceTable{0, 1, 2, 4, 5, 7, 11, 14, 15};

constexpr std::array<std::array<uint8_t, 3>, 16> kColours{{
    {0, 0, 0}, {0, 0, 192}, {0, 192, 0}, {0, 192, 192}, {192, 0, 0}, {192, 0, 192},
    {192, 192, 0}, {128, 128, 128}, {192, 192, 192}, {0, 0, 255}, {0, 255, 0},
    {0, 255, 255}, {255, 0, 0}, {255, 0, 255}, {255, 255, 0}, {255, 255, 255},
}};

// The shield's pointed bottom, rows 28..31, most significant bit leftmost.
constexpr std::array<uint32_t, 4> kPointMask{0x7FFFFFFEu, 0x0FFFFFF0u, 0x00FFFF00u, 0x000FF000u};

void put16(uint8_t* at, uint16_t v)
{
    at[0] = static_cast<uint8_t>(v);
    at[1] = static_cast<uint8_t>(v >> 8);
}

void put32(uint8_t* at, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        at[i] = static_cast<uint8_t>(v >> (8 * i));
}

bool isAbsolute(std::string_view dir) { return !dir.empty() && dir.front() == '/'; }

std::string directoryText(std::string_view setting)
{
    std::string dir(setting);
    std::replace(dir.begin(), dir.end(), '\\', '/');
    if (!dir.empty() && dir.back() != '/')
        dir.push_back('/');
    return dir;
}

}  // namespace

void readHeraldry(HeraldryRecord& record, std::string_view text)
{
    std::vector<std::string> lines = heraldryLines(text, 7);
    auto line = [&](size_t i) -> const std::string& {
        static const std::string empty;
        return i < lines.size() ? lines[i] : empty;
    };

    for (int g = 0; g < 4; ++g) {
        for (int row = 0; row < kPatternRows; ++row) {
            // A short line leaves the rest of its group as the record had it; all 28 rows need a
            // line of 58 characters.
            std::optional<uint8_t> v = lineValue(line(static_cast<size_t>(g)), row);
            if (!v)
                break;
            // Each group has 30 bytes for 28 rows: rows 0 to 13 go to bytes 0 to 13 and rows 14 to
            // 27 to bytes 16 to 29, so row 14 of group 1 is byte 46. heraldryImageOf skips the
            // same two bytes.
            int offset = g * kGroupBytes + (row < 14 ? row : row + 2);
            record[static_cast<size_t>(offset)] = *v;
        }
    }

    // Backgrounds first, then foregrounds, each top-left, bottom-left, top-right, bottom-right.
    for (int i = 0; i < 8; ++i) {
        std::optional<uint8_t> v = lineValue(line(4), i);
        if (!v)
            break;
        int offset = i < 4 ? HERALDRY_COLOURS_B + i : HERALDRY_COLOURS_A + (i - 4);
        record[static_cast<size_t>(offset)] = *v;
    }

    const std::string& flag = line(5);
    record[HERALDRY_FLAG] = (flag.size() >= 3 && flag[2] != ' ') ? 1 : 0;

    std::string_view motto = line(6);
    motto = motto.size() > 2 ? motto.substr(2) : std::string_view{};
    // One final '.' goes before the cut to capacity, so a motto that is cut may still end in a '.'
    // of its own.
    if (!motto.empty() && motto.back() == '.')
        motto.remove_suffix(1);
    motto = motto.substr(0, std::min(motto.size(), kMottoCapacity));
    std::fill(record.begin() + HERALDRY_MOTTO, record.end(), uint8_t{0});
    std::copy(motto.begin(), motto.end(), record.begin() + HERALDRY_MOTTO);
}

bool readHeraldryFile(HeraldryRecord& record, const std::string& path)
{
    std::optional<std::string> bytes = readFileBytes(path);
    if (!bytes)
        return false;
    readHeraldry(record, *bytes);
    return true;
}

std::string_view heraldryMotto(const HeraldryRecord& record)
{
    const char* begin = reinterpret_cast<const char*>(record.data()) + HERALDRY_MOTTO;
    size_t room = record.size() - HERALDRY_MOTTO;
    return std::string_view(begin, strnlen(begin, room));
}

std::optional<std::string> findSymbolFile(const HeraldryDirectories& where, std::string_view symbol)
{
    std::string fileName = std::string(symbol) + ".HER";
    std::string dir = directoryText(where.directory);
    bool relative = !isAbsolute(dir);
    if (relative) {
        // "./" and the like name the turn file's folder; a bare "./" adds nothing to it.
        std::string_view rest = dir;
        // With the turn file in "games/", the setting "./her" gives "games/her/" and "./" gives
        // "games/".
        while (rest.starts_with("./"))
            rest.remove_prefix(2);
        dir = where.turnFileDirectory + std::string(rest);
    }
    DirectoryListings own;
    DirectoryListings& listings = where.listings ? *where.listings : own;
    if (std::optional<std::string> found = listings.find(dir, fileName))
        return found;
    // An absolute setting is the one place searched; the installed folder backs up a relative or
    // empty setting.
    if (relative && !where.installedDirectory.empty())
        return listings.find(directoryText(where.installedDirectory), fileName);
    return std::nullopt;
}

AncestralChoice ancestralChoice(int kingdom, int gameNumber, int8_t firstLetter)
{
    // A negative game number or a name beginning with a byte above 127 would make C's remainder
    // negative; the choices stay inside their tables.
    int n = firstLetter;
    int v = n + 3 * kingdom + 11 * gameNumber;
    AncestralChoice c;
    c.symbol = floorMod(kingdom + 7 * gameNumber, kHeraldrySymbolCount);
    c.background = floorMod(v, 6);
    c.foreground = floorMod(n + 13 * gameNumber, 9);
    // Equal positions would give symbol and ground one colour, so the foreground moves 1 to 3
    // places up; from a background of at most 5 this ends at 8 or below, the last place in
    // kChoiceTable. For kingdom 1, game 12 and 'H' (72), v is 207 and both positions are 3; 207 >>
    // 3 is 25, 25 mod 3 is 1, and the foreground becomes 5.
    if (c.foreground == c.background)
        c.foreground = c.background + floorMod(v >> 3, 3) + 1;
    return c;
}

int ancestralColour(int position) { return kChoiceTable[static_cast<size_t>(position)]; }

bool giveAncestralHeraldry(GameDocument& doc, int kingdom, const HeraldryDirectories& where)
{
    if (!doc.hasHeraldry() || kingdom < 0 || static_cast<size_t>(kingdom) >= doc.kingdomHeraldry.size() ||
        kingdom >= kCharacterSlots)
        return false;
    HeraldryRecord& record = doc.heraldryRecord(kingdom);
    if (recordHasHeraldry(record))
        return false;

    std::string_view king = doc.character(kingdom).name.view();
    int8_t n = king.empty() ? 0 : static_cast<int8_t>(king.front());
    AncestralChoice choice = ancestralChoice(kingdom, doc.gameNumber, n);

    std::optional<std::string> path = findSymbolFile(where, heraldrySymbolName(choice.symbol));
    if (!path || !readHeraldryFile(record, *path))
        return false;

    auto fg = static_cast<uint8_t>(ancestralColour(choice.foreground));
    auto bg = static_cast<uint8_t>(ancestralColour(choice.background));
    // The symbol's pattern and flag stay; the colours and motto its file brought are replaced,
    // with the same pair of colours for all four quarters.
    for (int i = 0; i < 4; ++i) {
        record[static_cast<size_t>(HERALDRY_COLOURS_A + i)] = fg;
        record[static_cast<size_t>(HERALDRY_COLOURS_B + i)] = bg;
    }
    std::fill(record.begin() + HERALDRY_MOTTO, record.end(), uint8_t{0});
    std::string_view motto = kAncestralMotto;
    std::copy(motto.begin(), motto.end(), record.begin() + HERALDRY_MOTTO);
    // Foreground and background positions differ, so one of bytes 121 and 125 is not 0.
    return true;
}

HeraldryImage heraldryImageOf(const HeraldryRecord& r)
{
    HeraldryImage image;
    uint8_t* h = image.header.data();
    put32(h + 0, kHeraldryInfoHeaderSize);
    put32(h + 4, kHeraldryImageSide);
    put32(h + 8, kHeraldryImageSide);
    put16(h + 12, 1);       // planes
    put16(h + 14, 8);       // bits per pixel
    put32(h + 16, 0);       // no compression
    put32(h + 20, 0);       // image size
    put32(h + 24, 30000);   // pixels per metre
    put32(h + 28, 30000);
    put32(h + 32, kHeraldryColourEntries);
    put32(h + 36, kHeraldryColourEntries);

    // Entry = 4 * foreground + 2 * bottom half + right half.
    constexpr std::array<int, 8> kEntryByte{HERALDRY_COLOURS_B + 0, HERALDRY_COLOURS_B + 2, HERALDRY_COLOURS_B + 1,
                                            HERALDRY_COLOURS_B + 3, HERALDRY_COLOURS_A + 0, HERALDRY_COLOURS_A + 2,
                                            HERALDRY_COLOURS_A + 1, HERALDRY_COLOURS_A + 3};
    // A foreground pixel in the lower right quarter is entry 4 + 2 + 1 = 7, the fourth foreground
    // colour. The record keeps bottom-left before top-right, hence the crossed order in
    // kEntryByte. Entries from 8 on are white, and 8 is used outside the shield.
    for (int e = 0; e < kHeraldryColourEntries; ++e) {
        std::array<uint8_t, 3> rgb = e < 8 ? kColours[r[static_cast<size_t>(kEntryByte[static_cast<size_t>(e)])] & 0x0F]
                                           : std::array<uint8_t, 3>{255, 255, 255};
        uint8_t* q = h + kHeraldryInfoHeaderSize + 4 * e;
        q[0] = rgb[2];
        q[1] = rgb[1];
        q[2] = rgb[0];
        q[3] = 0;
    }

    image.pixels.assign(kHeraldryImageSide * kHeraldryImageSide, 0);
    int point = r[HERALDRY_FLAG] != 0 ? 1 : 0;
    for (int i = 0; i < kHeraldryImageSide; ++i) {
        // The positive height in the header means that rows run from the bottom up, so the top
        // row, i = 0, lies last in memory.
        uint8_t* row = image.pixels.data() + static_cast<size_t>(kHeraldryImageSide - 1 - i) * kHeraldryImageSide;
        int bottom = i > 13 ? 1 : 0;
        for (int j = 0; j < kHeraldryImageSide; ++j) {
            int right = j > 15 ? 1 : 0;
            if (i < kPatternRows) {
                // Each group is a column eight pixels wide. Pixel i = 20, j = 17 is in group 2:
                // byte 2 * 30 + 22 = 82, bit 7 - 1 = 6.
                int byte = r[static_cast<size_t>((j / 8) * kGroupBytes + (i < 14 ? i : i + 2))];
                int bit = (byte >> (7 - j % 8)) & 1;
                row[j] = static_cast<uint8_t>(4 * bit + 2 * bottom + right);
            } else {
                bool inPoint = (kPointMask[static_cast<size_t>(i - kPatternRows)] >> (31 - j)) & 1u;
                // The flag decides whether the point takes the foreground or the background colour
                // of the lower quarters.
                row[j] = static_cast<uint8_t>(inPoint ? 4 * point + 2 + right : 8);
            }
        }
    }
    return image;
}

bool buildHeraldryImage(GameDocument& doc, int kingdom)
{
    // A kingdom without a record needs no image, so this counts as success; false means that
    // memory ran out.
    if (kingdom < 0 || static_cast<size_t>(kingdom) >= doc.kingdomHeraldry.size())
        return true;
    try {
        if (doc.heraldryImages.size() < doc.kingdomHeraldry.size())
            doc.heraldryImages.resize(doc.kingdomHeraldry.size());
        doc.heraldryImage(kingdom) =
            heraldryImageOf(doc.heraldryRecord(kingdom));
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

bool completeHeraldry(GameDocument& doc, const SplitName& turnFile, OpenContext& context)
{
    if (!doc.hasHeraldry())
        return true;
    int count = std::min<int>(doc.kingdomCount, static_cast<int>(doc.kingdomHeraldry.size()));

    ListingScope scope(context);
    DirectoryListings& listings = scope.listings();
    std::string game = gameTextOfName(turnFile.name);
    for (int n = 0; n < count; ++n) {
        HeraldryRecord& record = doc.heraldryRecord(n);
        if (recordHasHeraldry(record))
            continue;
        // For the turn file XK12T5.K3, kingdom 4 looks for AH12.K4. A failed read leaves the
        // record to the ancestral loop, which must come second: once it has filled a record, this
        // loop passes that kingdom by.
        if (std::optional<std::string> ah = listings.find(turnFile.directory, "AH" + game + ".K" + std::to_string(n)))
            readHeraldryFile(record, *ah);
    }

    HeraldryDirectories where{context.heraldryDirectory, turnFile.directory, context.installedHeraldryDirectory,
                              &listings};
    for (int n = 0; n < count; ++n)
        giveAncestralHeraldry(doc, n, where);

    // Old images go first, so a kingdom still without heraldry is left with no image from before.
    doc.heraldryImages.clear();
    for (int n = 0; n < count; ++n) {
        if (recordHasHeraldry(doc.heraldryRecord(n)) && !buildHeraldryImage(doc, n))
            return false;
    }
    return true;
}

std::string installedHeraldryDirectory(const std::string& programPath)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path dir = fs::path(programPath).parent_path();
    // For "/opt/bin/x" the folders tried are "/opt/share/marldesk/heraldry" and then
    // "/opt/bin/heraldry". Without either the result is empty, which makes findSymbolFile skip its
    // fallback.
    for (const fs::path& candidate : {dir / ".." / "share" / "marldesk" / "heraldry", dir / "heraldry"}) {
        if (fs::is_directory(candidate, ec))
            return fs::weakly_canonical(candidate, ec).string() + "/";
    }
    return {};
}

}  // namespace marl
