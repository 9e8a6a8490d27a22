/*
 * Works out what a text pane shows, where it scrolls, what it copies and how it prints, using only
 * the arguments and the document, which it reads but does not change. The line rules share small
 * parsers: a fixed prefix or marker decides whether a line qualifies, a number is read from it,
 * and that number is checked against the document before it is used as a kingdom, character or
 * province. A line that fails a check gives an empty result or -1, so the functions can be tried
 * on any line in any order.
 */
#include "core/document/TextViewRules.h"

#include <algorithm>
#include <cstring>

#include "core/support/Format.h"

namespace marl {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isAlphaNumeric(char c) { return isDigit(c) || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// Reads the decimal number at `pos`, at most `maxDigits` digits.
int readNumber(std::string_view s, size_t pos, size_t maxDigits = 9)
{
    // The default limit of nine digits keeps the result at 999999999 or less, which fits a 32-bit
    // int.
    int n = 0;
    for (size_t i = pos; i < s.size() && i - pos < maxDigits && isDigit(s[i]); ++i)
        n = n * 10 + (s[i] - '0');
    return n;
}

// The number written after the first '#' of the line, or -1 when there is none.
int numberAfterHash(std::string_view line)
{
    // Only the first '#' counts: "#x #5" gives -1, not 5.
    size_t hash = line.find('#');
    if (hash == std::string_view::npos || hash + 1 >= line.size() || !isDigit(line[hash + 1]))
        return -1;
    return readNumber(line, hash + 1);
}

std::optional<MapTarget> characterTarget(const GameDocument& doc, int n)
{
    if (n < 0 || n > 254 || !doc.validCharacter(n))
        return std::nullopt;
    const Character& ch = doc.character(n);
    if (!doc.inRegion(ch.x, ch.y) || !GameDocument::validProvince(ch.x, ch.y))
        return std::nullopt;
    return MapTarget{ch.x, ch.y, n};
}

std::optional<MapTarget> provinceTarget(const GameDocument& doc, int n)
{
    // The number holds column and row, both counted from 1, as hundreds and remainder: 1203 gives
    // x 11 and y 2.
    int x = n / 100 - 1;
    int y = n % 100 - 1;
    if (!doc.inRegion(x, y) || !GameDocument::validProvince(x, y))
        return std::nullopt;
    return MapTarget{x, y, NONE_REF};
}

}  // namespace

int verticalScrollMax(int lineCount, int clientHeight, int lineHeight)
{
    // With 100 lines, a height of 300 and lines of 14, 21 rows fit and the result is 100 - 20 =
    // 80. A line height of zero or less counts as no visible rows instead of dividing by zero.
    int visibleRows = lineHeight > 0 ? clientHeight / lineHeight : 0;
    return lineCount - (visibleRows - 1);
}

int verticalScrollTarget(ScrollStep step, int topLine, int lineCount, int clientHeight, int lineHeight, int thumb)
{
    int visibleRows = lineHeight > 0 ? clientHeight / lineHeight : 0;
    int page = visibleRows - 1;
    int maxTop = lineCount - page;
    int t = topLine;
    switch (step) {
    case ScrollStep::LineBack: t = std::max(topLine - 1, 0); break;
    case ScrollStep::LineForward: t = std::min(topLine + 1, maxTop); break;
    // A page step moves three quarters of a page, so some lines stay in sight: with 21 visible
    // rows page is 20 and the step 15.
    case ScrollStep::PageBack: t = std::max(topLine - page * 3 / 4, 0); break;
    case ScrollStep::PageForward: t = std::min(topLine + page * 3 / 4, maxTop); break;
    case ScrollStep::ThumbTrack: t = std::min(thumb, maxTop); break;
    case ScrollStep::First: t = 0; break;
    case ScrollStep::Last: t = std::max(maxTop, 0); break;
    case ScrollStep::ThumbPosition:
    case ScrollStep::EndScroll: break;
    }
    // maxTop is negative when the text is shorter than the pane (5 lines in 21 rows give -15), so
    // forward and thumb steps need this last clamp.
    return std::max(t, 0);
}

int horizontalScrollTarget(ScrollStep step, int pos, int contentWidth, int clientWidth, int thumb)
{
    int p = pos;
    switch (step) {
    case ScrollStep::LineBack: p = pos - 10; break;
    case ScrollStep::LineForward: p = pos + 10; break;
    case ScrollStep::PageBack: p = pos - clientWidth * 3 / 4; break;
    case ScrollStep::PageForward: p = pos + clientWidth * 3 / 4; break;
    case ScrollStep::ThumbTrack: p = thumb; break;
    case ScrollStep::First: p = 0; break;
    case ScrollStep::Last: p = contentWidth - clientWidth; break;
    case ScrollStep::ThumbPosition:
    case ScrollStep::EndScroll: break;
    }
    // The upper limit must come first: content of 500 in a pane of 800 gives -300, which the
    // second clamp lifts to 0. Steps that do not move are clamped as well.
    p = std::min(p, contentWidth - clientWidth);
    return std::max(p, 0);
}

std::string kingdomMotto(const GameDocument& doc, int kingdom)
{
    if (!doc.validKingdom(kingdom) || static_cast<size_t>(kingdom) >= doc.kingdomHeraldry.size())
        return {};
    const HeraldryRecord& r = doc.heraldryRecord(kingdom);
    const char* motto = reinterpret_cast<const char*>(r.data() + HERALDRY_MOTTO);
    size_t room = r.size() - HERALDRY_MOTTO;
    // strnlen stops at the end of the record, so a motto that fills its field without a closing
    // zero is not read past it.
    return std::string(motto, strnlen(motto, room));
}

bool kingdomHasImage(const GameDocument& doc, int kingdom)
{
    // The size check protects callers that index a 32 by 32 image, 1024 pixels.
    return doc.validKingdom(kingdom) && static_cast<size_t>(kingdom) < doc.heraldryImages.size() &&
           doc.heraldryImage(kingdom).pixels.size() >= 32 * 32;
}

std::optional<std::string> mottoSubstitution(const GameDocument& doc, std::string_view line)
{
    constexpr std::string_view prefix = "       Motto for ";
    if (line.substr(0, prefix.size()) != prefix)
        return std::nullopt;
    int k = numberAfterHash(line);
    if (k < 0 || k >= doc.kingdomCount || !doc.hasHeraldry() || static_cast<size_t>(k) >= doc.kingdomHeraldry.size())
        return std::nullopt;
    std::string motto = kingdomMotto(doc, k);
    return format("       \"%s\"", motto.c_str());
}

// Qualifying lines start with a space and have ":::" as their first non-blank text. The scan
// starts at those colons, and the reported column is that of the number's first digit.
std::vector<LineShield> battleLineShields(const GameDocument& doc, std::string_view line)
{
    std::vector<LineShield> shields;
    if (line.empty() || line[0] != ' ')
        return shields;
    size_t k = line.find_first_not_of(' ');
    if (k == std::string_view::npos || k + 3 > line.size() || line[k] != ':' || line[k + 1] != ':' || line[k + 2] != ':')
        return shields;
    size_t i = k;
    while (i < line.size()) {
        char c = line[i];
        if (static_cast<unsigned char>(c) >= 'A') {
            // Stepping over two characters passes a digit right after a letter, as in "K3". In
            // "ab3" the step from 'a' does land on the 3, but the 'b' before it fails the alone
            // test.
            i += 2;
        } else if (isDigit(c)) {
            // Only a number standing alone names a kingdom: the digits of "600 men" or "26th"
            // that the two-character steps land on are part of something else.
            size_t end = i;
            while (end < line.size() && isDigit(line[end]))
                ++end;
            bool alone = (i == 0 || !isAlphaNumeric(line[i - 1])) && (end == line.size() || !isAlphaNumeric(line[end]));
            int n = readNumber(line, i);
            if (alone && n < doc.kingdomCount && kingdomHasImage(doc, n))
                shields.push_back({static_cast<int>(i), n});
            // Goes at least two characters on, and past the whole digit run, so the rest of a long
            // number is not read as another kingdom.
            i = std::max(i + 2, end);
        } else {
            i += 1;
        }
    }
    return shields;
}

int kingdomHeadingShield(const GameDocument& doc, std::string_view line)
{
    constexpr std::string_view prefix = "       Kingdom of";
    if (line.substr(0, prefix.size()) != prefix)
        return -1;
    int k = numberAfterHash(line);
    // A heading without a number passes -1, which becomes a huge size_t and cannot pass the size
    // check.
    return kingdomHasImage(doc, k) ? k : -1;
}

// Tries the number under the click first, then searches the line from the left for the first
// reference that leads to a place.
std::optional<MapTarget> followNumber(const GameDocument& doc, std::string_view line, int column)
{
    if (column >= 0 && static_cast<size_t>(column) < line.size() && isDigit(line[static_cast<size_t>(column)])) {
        size_t start = static_cast<size_t>(column);
        // Backs up to the first digit, so a click anywhere in "1203" reads the same number.
        while (start > 0 && isDigit(line[start - 1]))
            --start;
        size_t digits = 0;
        while (start + digits < line.size() && digits < 4 && isDigit(line[start + digits]))
            ++digits;
        int n = readNumber(line, start, digits);
        bool asProvince = digits >= 4;
        if (!asProvince) {
            // Fewer than four digits mean a character up to 254 and a province above it: 305
            // becomes x 2, y 4, while "0012" is a province for its four digits. A character
            // without a valid place falls through to the line search.
            if (n >= 0 && n <= 254) {
                if (auto t = characterTarget(doc, n))
                    return t;
            } else {
                asProvince = true;
            }
        }
        if (asProvince) {
            if (auto t = provinceTarget(doc, n))
                return t;
        }
    }
    // Looks for "(12)" or "(#12)" as a character and four digits in a row as a province. A failed
    // match advances one character, so "(1203)" fails as a character and is then tried as a
    // province.
    for (size_t i = 0; i < line.size(); ++i) {
        char c = line[i];
        if (c == '(') {
            size_t j = i + 1;
            if (j < line.size() && line[j] == '#')
                ++j;
            if (j < line.size() && isDigit(line[j])) {
                if (auto t = characterTarget(doc, readNumber(line, j)))
                    return t;
            }
        } else if (isDigit(c)) {
            if (i + 3 < line.size() && isDigit(line[i + 1]) && isDigit(line[i + 2]) && isDigit(line[i + 3])) {
                if (auto t = provinceTarget(doc, readNumber(line, i, 4)))
                    return t;
            }
        }
    }
    return std::nullopt;
}

std::optional<std::string> clipboardText(const LineStore& store)
{
    // Measured before building, with two extra per line for CR LF: 800 lines of 78 characters make
    // exactly 64000 and are refused, 799 are copied.
    size_t total = 0;
    for (const std::string& line : store)
        total += line.size() + 2;
    if (total >= kClipboardLimit)
        return std::nullopt;
    std::string text;
    text.reserve(total);
    for (const std::string& line : store) {
        text += line;
        text += "\r\n";
    }
    return text;
}

PrintLayout printLayout(int lineCount, int pageHeight, int lineHeight, bool twoColumns)
{
    PrintLayout l;
    int rows = lineHeight > 0 ? pageHeight / lineHeight : 0;
    // A page too small for a single text row still prints one line per column.
    l.linesPerColumn = std::max(rows - 1, 1);
    l.twoColumns = twoColumns;
    l.linesPerPage = twoColumns ? 2 * l.linesPerColumn : l.linesPerColumn;
    // Rounds up, and an empty store still gets one page. With 49 lines per column in two columns,
    // 100 lines need (100 + 97) / 98 = 2 pages.
    l.pageCount = std::max(1, (lineCount + l.linesPerPage - 1) / l.linesPerPage);
    return l;
}

std::pair<int, int> printColumnRange(const PrintLayout& layout, int page, int column)
{
    // With 49 lines per column in two columns, page 2, column 1 starts at 98 + 49 = 147 and ends
    // at 196. The end is not cut to the line count, so the caller must do that.
    int first = (page - 1) * layout.linesPerColumn * (layout.twoColumns ? 2 : 1) + column * layout.linesPerColumn;
    return {first, first + layout.linesPerColumn};
}

}  // namespace marl
