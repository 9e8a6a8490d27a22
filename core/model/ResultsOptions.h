#pragma once
// What the generated results text shows: the three Display options of the profile.
#include "core/support/Settings.h"

namespace marl {

// The three display options of the results text (the settings ShowDiscoveries, ShowTreasures and
// ShowHeroes; resultsOptions() below makes them from the settings).
struct ResultsOptions {
    bool showDiscoveries = true;  // Display Sage Discoveries: sage bonus lines and the table
    bool showTreasures = true;    // Display Treasures: items under their holders' sheets
    bool showHeroes = true;       // Display Hero Summary: the other characters
};

inline ResultsOptions resultsOptions(const AppSettings& s)
{
    return ResultsOptions{s.showDiscoveries, s.showTreasures, s.showHeroes};
}

}  // namespace marl
