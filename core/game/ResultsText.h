#pragma once
// The generated results text (`resultsText`): the player's character sheets with their sage
// bonuses and treasures, the other known characters, the armies in groups, the features, the sage
// discoveries and the kingdom summaries, in fixed columns.  Texts are Windows-1252 bytes.
#include <string>

namespace marl {

class CMarlDoc;

// The three display options of the results text (the settings ShowDiscoveries, ShowTreasures and
// ShowHeroes; see resultsOptions() in core/support/Settings.h).
struct ResultsOptions {
    bool showDiscoveries = true;  // Display Sage Discoveries: sage bonus lines and the table
    bool showTreasures = true;    // Display Treasures: items under their holders' sheets
    bool showHeroes = true;       // Display Hero Summary: the other characters
};

// Clears and rebuilds doc.resultsText.  An army or feature record with a value outside its table
// cuts `visibleArmies` or `presentFeatures` before it and leaves a message line in the text.  The
// caller sends update hint 7 afterwards.
void buildResultsText(CMarlDoc& doc, const ResultsOptions& options);

// "st", "nd", "rd" or "th" after n; "th" for 11 to 13 (mod 100).
const char* ordinalSuffix(int n);

// The 15-character name field of character c with its number written over the end of the name
// ("Kingdom of X(3)"), followed by the location: "%-15s %02d%02d ".
std::string characterNameField(const CMarlDoc& doc, int c);

}  // namespace marl
