#pragma once
// What the tool's commands share around opening a turn file (the open itself is
// core/document/HeadlessOpen.h).
#include <functional>
#include <string>
#include <vector>

#include "core/document/DocumentLifecycle.h"
#include "core/document/HeadlessOpen.h"
#include "core/formats/ResultsText.h"
#include "core/model/GameDocument.h"
#include "core/support/UserInterface.h"

namespace marl::cli {

// What the commands that take one turn file and nothing else share: checks the arguments (usage
// on stderr, status 2), opens the turn with the profile's display options (status 1 when it
// does not open) and hands the document to `act`, whose result is the exit status.
int runOnTurnFile(const std::vector<std::string>& args, const char* command,
                  const std::function<int(GameDocument& doc, const ResultsOptions& options)>& act);

// The one argument of a command that takes a turn file and no options, into `path`; 0, or the
// status 2 of a wrong command line after the usage error is printed.
int turnFileArgument(const std::vector<std::string>& args, const char* command, std::string& path);

// Prints the results text, one line each.
void printResultsText(const GameDocument& doc);

}  // namespace marl::cli
