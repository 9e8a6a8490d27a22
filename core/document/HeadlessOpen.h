#pragma once
// Opening a turn-result file without a window exactly as the application opens it: the same kind
// checks and messages, the previous turn's results text, the reader, the saved orders, the
// heraldry, the parser and the results text.  Used by the command-line tool and by the
// application's --export-map and --print-map; MARLDESK_INI points the application and the tool
// at one profile file.
#include <memory>
#include <string>

#include "core/model/GameDocument.h"
#include "core/model/ResultsOptions.h"

namespace marl {

class UserInterface;
struct OpenContext;

// The results text options of the user's profile.
ResultsOptions profileResultsOptions();

// Where opening looks for the ancestral heraldry symbol files: the set installed with this
// program (found from its own executable) and, when `heraldryDirectory` is given, the
// "Heraldry"/"Directory" setting.
void setHeraldryPlaces(OpenContext& context, const std::string* heraldryDirectory);

// Runs the whole open sequence with the profile's heraldry directory.  Messages go to `ui`;
// nullptr when the open failed.  A packed turn (core/formats/PackedTurn.h) is unpacked into its
// folder first, without replacing a different file there, and its turn-result file opened.
std::unique_ptr<GameDocument> openHeadless(const std::string& path, UserInterface& ui, const ResultsOptions& options);

// The same with every display option on and only the installed heraldry, whatever the profile
// says: what the commands that print the game state (info, dump, orders, ...) use, so that
// their output does not depend on the user's settings.
std::unique_ptr<GameDocument> openHeadlessWithDefaults(const std::string& path, UserInterface& ui);

}  // namespace marl
