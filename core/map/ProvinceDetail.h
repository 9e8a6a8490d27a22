#pragma once
// The province detail window's text: everything known about one province (the player's leaders
// with their skills and armies, garrisons and mercenaries, foreign heroes, features), with CR LF
// line ends, and the window's title.
#include <string>

namespace marl {

class GameDocument;

// Empty when nothing is known to be in the province (the caller beeps then).
std::string provinceDetailText(const GameDocument& doc, int x, int y);
// The player's notes on the province and on the characters in it: "Note: TEXT" and
// "Note on NAME: TEXT", each with CR LF; empty without any.
std::string provinceNoteLines(const GameDocument& doc, int x, int y);
// "%s (%02d%02d)" of the province's name and id.
std::string provinceDetailTitle(const GameDocument& doc, int x, int y);

}  // namespace marl
