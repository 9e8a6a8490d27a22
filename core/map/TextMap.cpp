/*
 * Draws provinces as blocks of characters and joins them into a map around a chosen province. An
 * id is first turned into a column and row and checked against the file's region; textMap then
 * clips the neighbourhood to that region and sets the blocks from textCell side by side, line by
 * line. copyTextMap hands the finished text to the document's user interface.
 */
#include "core/map/TextMap.h"

#include <algorithm>

#include "core/map/HexContents.h"
#include "core/model/GameDocument.h"
#include "core/support/Format.h"
#include "core/support/UserInterface.h"

namespace marl {
namespace {

// The position is the terrain number, so the order must not change.
constexpr std::array<char, 9> kTerrainChars{'_', '.', '&', '+', '^', '~', '?', '\xA3', '%'};
// The cell width of 16 less one border character on each side.
constexpr size_t kCentredWidth = 14;

struct Focus {
    int x = 0;
    int y = 0;
};

// The region of the file, kept inside the world's table so that no index leaves it.
int firstColumn(const GameDocument& doc) { return std::max<int>(doc.xFirst, 0); }
// Last column and last row are inclusive, so loops over them use <=.
int lastColumn(const GameDocument& doc) { return std::min<int>(doc.xLast, kMapColumns - 1); }
int firstRow(const GameDocument& doc) { return std::max<int>(doc.yFirst, 0); }
int lastRow(const GameDocument& doc) { return std::min<int>(doc.yLast, kMapRows - 1); }

std::optional<Focus> focusOf(const GameDocument& doc, int id)
{
    // Id 512 gives column 4 and row 11. An id ending in 00 gives row -1, which the region check
    // rejects.
    Focus f{id / 100 - 1, id % 100 - 1};
    if (f.x < firstColumn(doc) || f.x > lastColumn(doc) || f.y < firstRow(doc) || f.y > lastRow(doc))
        return std::nullopt;
    return f;
}

// Overwrites exactly as many characters as it inserts, so the line keeps its width and borders.
// Nine characters start at (14 - 9) / 2 + 1 = 3, and the odd blank falls to the right.
void centre(std::string& line, std::string text)
{
    if (text.size() > kCentredWidth)
        text.resize(kCentredWidth);
    line.replace((kCentredWidth - text.size()) / 2 + 1, text.size(), text);
}

std::string taxText(const GameDocument& doc, const Province& p)
{
    // A negative tax holds its amount as the bitwise complement: -1 means 0 and -51 means 50.
    if (p.tax < 0)
        return format("%dg", ~static_cast<int>(p.tax));
    // Amounts that are not negative are shown as a number only for the player's own provinces;
    // elsewhere a wealth word stands in.
    if (p.owner == static_cast<uint8_t>(doc.kingNumber))
        return format("%dg", static_cast<int>(p.tax));
    return std::string(wealthWord(p.tax));
}

}  // namespace

char terrainTextChar(int terrain)
{
    return terrain >= 0 && terrain < static_cast<int>(kTerrainChars.size()) ? kTerrainChars[static_cast<size_t>(terrain)]
                                                                           : '?';
}

std::array<std::string, kTextCellLines> textCell(const GameDocument& doc, int x, int y)
{
    const Province& p = doc.province(x, y);
    char t = terrainTextChar(p.terrain);
    char s = terrainTextChar(p.islandTerrain);
    // An island in the sea is shown by alternating both characters along the border, such as
    // "~+~+" for forest.
    bool seaWithIsland = p.terrain == TERRAIN_SEA && p.islandTerrain != NO_TERRAIN;

    std::array<std::string, kTextCellLines> cell;
    cell.fill(std::string(kTextCellWidth, ' '));
    for (int i = 0; i < kTextCellWidth; ++i) {
        char c = (seaWithIsland && i % 2 == 1) ? s : t;
        cell[0][static_cast<size_t>(i)] = c;
        cell[4][static_cast<size_t>(i)] = c;
    }
    for (int line = 1; line < 4; ++line) {
        char c = (seaWithIsland && line % 2 == 1) ? s : t;
        cell[static_cast<size_t>(line)].front() = c;
        cell[static_cast<size_t>(line)].back() = c;
    }

    std::string id = format("%02d%02d", x + 1, y + 1);
    // Without terrain only the id is written; position 6 centres its four characters in 16.
    if (p.terrain == NO_TERRAIN) {
        cell[1].replace(6, id.size(), id);
        return cell;
    }
    std::string tax = taxText(doc, p);
    if (p.owner == NONE_REF || p.owner == UNKNOWN_REF)
        centre(cell[1], format("%s %s", id.c_str(), tax.c_str()));
    else
        centre(cell[1], format("%s %s #%u", id.c_str(), tax.c_str(), static_cast<unsigned>(p.owner)));
    centre(cell[2], doc.provinceName(x, y));
    std::string info = provinceInfoLine(doc, x, y);
    if (p.infoLevel > 1)
        info += format(" %d%%", static_cast<int>(p.infoLevel));
    // The percentage comes last, so it is the first thing lost when the line exceeds 14
    // characters.
    centre(cell[3], info);
    return cell;
}

std::string textMapProvinceText(const GameDocument& doc, int id)
{
    std::optional<Focus> f = focusOf(doc, id);
    if (!f)
        return kInvalidProvinceText;
    return doc.province(f->x, f->y).name.str();
}

std::optional<std::string> textMap(const GameDocument& doc, int focusId)
{
    std::optional<Focus> f = focusOf(doc, focusId);
    if (!f)
        return std::nullopt;
    // Near the region's edge the map shrinks instead of moving, so the chosen province need not be
    // in the middle.
    int x1 = std::max(firstColumn(doc), f->x - 2);
    int x2 = std::min(lastColumn(doc), f->x + 2);
    int y1 = std::max(firstRow(doc), f->y - 2);
    int y2 = std::min(lastRow(doc), f->y + 2);

    std::string text;
    for (int y = y1; y <= y2; ++y) {
        bool odd = y % 2 == 1;
        std::array<std::string, kTextCellLines> lines;
        // Odd rows sit half a cell to the right and leave their last column out.
        if (odd && x2 > x1)
            lines.fill(std::string(kTextCellWidth / 2, ' '));
        // In a region one column wide an odd row has no cell to draw, and without the shift its
        // five lines stay empty.
        for (int x = x1; x <= (odd ? x2 - 1 : x2); ++x) {
            std::array<std::string, kTextCellLines> cell = textCell(doc, x, y);
            for (size_t i = 0; i < lines.size(); ++i)
                lines[i] += cell[i];
        }
        for (const std::string& line : lines)
            text += line + "\r\n";
    }
    text += kTextMapLegend;
    return text;
}

bool copyTextMap(const GameDocument& doc, int focusId)
{
    std::optional<std::string> text = textMap(doc, focusId);
    if (!text)
        return false;
    // A refused clipboard is not reported; the confirmation is shown either way.
    doc.ui().putClipboard(*text);
    doc.ui().messageBox(kMapCopiedMessage, "Marl");
    return true;
}

}  // namespace marl
