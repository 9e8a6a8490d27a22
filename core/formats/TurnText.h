#pragma once
// The moderator's results text of a turn (`turnText`): loaded line by line from the SE file with
// the rewrites the text view needs for its heraldry, and parsed for the fiscal figures and the
// heroes' advertisements.  Texts are Windows-1252 bytes.
#include <span>
#include <string>
#include <string_view>

#include "core/model/GameDocument.h"

namespace marl {

// Fills `turnText` (cleared first) from the bytes of a results text file: kingdom headings are
// doubled into a shield line and a motto line, battle formation rows are joined and rewritten.
void loadTurnText(LineStore& turnText, std::string_view fileBytes);

// Loads the file at `path` into `turnText`; a file that cannot be read leaves it empty and says
// nothing.  Returns whether the file was read.
bool loadTurnTextFile(LineStore& turnText, const std::string& path);

// A battle formation row ("   ***  *** 12") with its marks turned into ':' ("   :::  ::: 12");
// any other line is returned unchanged.
std::string rewriteBattleLine(std::string_view line);

// Line 8 of `turnText` becomes the player's own motto, centred in double quotes, when the kingdom
// heraldry records exist; the text grows to 9 lines first.
void placeOwnMotto(GameDocument& doc);

// Reads the gold in treasury, expected revenues and expenses and the advertisements of heroes
// for hire out of doc.turnText into the game state.  Lines that do not fit change nothing.
void parseTurnText(GameDocument& doc);

}  // namespace marl
