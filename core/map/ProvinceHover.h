#pragma once
// What the map says about the province under the pointer: the status-bar line (id, name,
// terrain, owner and the zoom) and the tooltip (the province's title and the first lines of its
// detail window).  Both are Windows-1252 text like the rest of the game's texts.
#include <string>

namespace marl {

class GameDocument;

// "1403 Dunmere - Forest - Dunmere - Zoom 100%"; a province that is not known gives its id and
// "unknown" only; the owner part is left out when nobody owns it.
std::string provinceStatusText(const GameDocument& doc, int x, int y, int zoomPercent);

// The detail window's title, then at most `lines` lines of its text (the player's notes first) (CR LF between lines, none
// at the end), and "..." when more would follow.  Empty outside the map.
inline constexpr int kTooltipLines = 8;
std::string provinceTooltipText(const GameDocument& doc, int x, int y, int lines = kTooltipLines);

}  // namespace marl
