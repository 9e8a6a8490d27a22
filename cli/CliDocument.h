#pragma once
// Opening a turn-result file from the command line exactly as the application opens it: the same
// kind checks and messages, the previous turn's results text, the reader, the saved orders, the
// parser and the results text, with the display options of the same profile file (MARLDESK_INI
// points the application and the tool at one file).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/model/CMarlDoc.h"
#include "core/model/OpenContext.h"
#include "core/formats/ResultsText.h"
#include "core/support/UserInterface.h"
#include "core/document/DocumentLifecycle.h"

namespace marl::cli {

// The results text options of the user's profile.
ResultsOptions profileResultsOptions();

// Where opening looks for the ancestral heraldry symbol files: the set installed with this
// program (found from its own executable) and, when `heraldryDirectory` is given, the
// "Heraldry"/"Directory" setting.
void setHeraldryPlaces(OpenContext& context, const std::string* heraldryDirectory);

// Runs the whole open sequence.  Messages go to `ui`; nullptr when the open failed.
std::unique_ptr<CMarlDoc> openDocument(const std::string& path, UserInterface& ui, const ResultsOptions& options);

// The same with every display option on and only the installed heraldry, whatever the profile
// says: what the commands that print the game state (info, dump, orders, ...) use, so that
// their output does not depend on the user's settings.
std::unique_ptr<CMarlDoc> openTurnFile(const std::string& path, UserInterface& ui);

// What the commands that take one turn file and nothing else share: checks the arguments (usage
// on stderr, status 2), opens the turn with the profile's display options (status 1 when it
// does not open) and hands the document to `act`, whose result is the exit status.
int runOnTurnFile(const std::vector<std::string>& args, const char* command,
                  const std::function<int(CMarlDoc& doc, const ResultsOptions& options)>& act);

// Prints the results text, one line each.
void printResultsText(const CMarlDoc& doc);

}  // namespace marl::cli
