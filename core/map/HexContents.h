#pragma once
// The texts of one map cell: the header lines, the contents line (route markers, leaders, armies,
// heroes, features) with its tag bits, the province info line, and how the contents text is
// broken into lines.  The painter draws these texts and the hit test reads the same ones, so what
// is drawn and what is clicked never differ.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/map/MapViewState.h"

namespace marl {

class GameDocument;

// Tag bits of a cell's contents.
inline constexpr unsigned TAG_OWN_LEADER = 1;
inline constexpr unsigned TAG_FOREIGN_HERO = 2;
inline constexpr unsigned TAG_MERCENARIES = 4;

struct HexContents {
    std::string text;
    unsigned tagBits = 0;
};

// The contents of province (x, y).  Route markers are included only when withRoute is set (the
// printout leaves them out).
HexContents hexContents(const GameDocument& doc, const MapViewState& view, int x, int y, bool withRoute = true);

inline constexpr size_t kNoLineBreak = std::string_view::npos;
// Where the first line of the text ends, or kNoLineBreak when the text is one line.
size_t nextLineBreak(std::string_view text);
// The text split at every line break; a space at a break is dropped, any other character starts
// the next line.
std::vector<std::string> contentsLines(std::string_view text);

// "Poor", "Prosp" or "Rich" for a foreign province's tax class.
std::string_view wealthWord(int taxClass);
// Tax, information level and owner, for example "12g/75% #3" or "Rich/50% #4".
std::string ownerLine(const GameDocument& doc, int x, int y);
// The name of the character holding the province, when a character rather than a kingdom holds it.
std::optional<std::string> holderLine(const GameDocument& doc, int x, int y);
// Population race and up to two army types, for example "Elf Bo Ax".
std::string provinceInfoLine(const GameDocument& doc, int x, int y);
// "L", "H" and "M" for tag bits 1, 2 and 4, in that order.
std::string tagLetters(unsigned bits);

}  // namespace marl
