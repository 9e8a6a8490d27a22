#pragma once
// The arithmetic and text rules of the read-only text panes, kept apart from the widgets so that
// they can be checked without a display: scrolling steps, motto lines, the heraldry markers of
// battle lines and kingdom headings, following a clicked number to the map, and the text that
// Copy puts on the clipboard.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/GameDocument.h"

namespace marl {

inline constexpr int kTextViewBaseFontHeight = 14;
inline constexpr int kTextViewContentChars = 82;   // width of the scrollable text, in characters
inline constexpr int kTextViewPrintChars = 82;     // printed lines are cut here
inline constexpr size_t kClipboardLimit = 64000;    // Copy refuses a text this long or longer
inline constexpr std::string_view kCopyTooLarge = "Contents to large to copy to clipboard";
inline constexpr std::string_view kCopyNoClipboard = "Can't access clipboard";
inline constexpr std::string_view kCopyCaption = "Error";
inline constexpr std::string_view kPrintRuler =
    "123456789.123456789.123456789.123456789.123456789.123456789.123456789.123456789.";

enum class ScrollStep { LineBack, LineForward, PageBack, PageForward, ThumbTrack, First, Last, ThumbPosition, EndScroll };

// Highest first line of the vertical range: line count - (visible rows - 1).  May be negative.
int verticalScrollMax(int lineCount, int clientHeight, int lineHeight);
// New first line after a vertical scroll step; never negative.
int verticalScrollTarget(ScrollStep step, int topLine, int lineCount, int clientHeight, int lineHeight, int thumb = 0);
// New horizontal pixel offset after a horizontal scroll step, held within 0 .. contentWidth - clientWidth.
int horizontalScrollTarget(ScrollStep step, int pos, int contentWidth, int clientWidth, int thumb = 0);

// The text drawn instead of a "Motto for" line: the kingdom's motto in quotes; none when the
// line is not one or the kingdom has no record.
std::optional<std::string> mottoSubstitution(const GameDocument& doc, std::string_view line);
// The kingdom motto as stored in its heraldry record (zero-terminated, 60 characters at most).
std::string kingdomMotto(const GameDocument& doc, int kingdom);
bool kingdomHasImage(const GameDocument& doc, int kingdom);

// A shield drawn small on a battle formation line: the column of the kingdom number and the kingdom.
struct LineShield {
    int column;
    int kingdom;
};
std::vector<LineShield> battleLineShields(const GameDocument& doc, std::string_view line);
// The kingdom whose shield stands beside a "Kingdom of" heading line, or -1.
int kingdomHeadingShield(const GameDocument& doc, std::string_view line);

// Where a click on a line should move the map.  character is 254 when only a province is meant.
struct MapTarget {
    int x;
    int y;
    int character;
    bool operator==(const MapTarget&) const = default;
};
std::optional<MapTarget> followNumber(const GameDocument& doc, std::string_view line, int column);

// The whole store as clipboard text, each line ended by CR LF; none when it would be too large.
std::optional<std::string> clipboardText(const LineStore& store);

// Page layout of a printed store.
struct PrintLayout {
    int linesPerColumn = 0;
    int linesPerPage = 0;
    int pageCount = 1;
    bool twoColumns = false;
};
PrintLayout printLayout(int lineCount, int pageHeight, int lineHeight, bool twoColumns);
// The text lines printed in column `column` (0 or 1) of page p (from 1): [first, end).
std::pair<int, int> printColumnRange(const PrintLayout& layout, int page, int column);

}  // namespace marl
