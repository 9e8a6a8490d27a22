#pragma once
// The generated results text (`resultsText`): the player's character sheets with their sage
// bonuses and treasures, the other known characters, the armies in groups, the features, the sage
// discoveries and the kingdom summaries, in fixed columns.  Texts are Windows-1252 bytes.
#include <string>

#include "core/model/ResultsOptions.h"

namespace marl {

class GameDocument;

// Clears and rebuilds doc.resultsText.  An army or feature record with a value outside its table
// cuts `visibleArmies` or `presentFeatures` before it and leaves a message line in the text.  The
// caller sends update Hint::All afterwards.
void buildResultsText(GameDocument& doc, const ResultsOptions& options);

// "st", "nd", "rd" or "th" after n; "th" for 11 to 13 (mod 100).
const char* ordinalSuffix(int n);

// The 15-character name field of character c with its number written over the end of the name
// ("Kingdom of X(3)"), followed by the location: "%-15s %02d%02d ".
std::string characterNameField(const GameDocument& doc, int c);

}  // namespace marl
