#pragma once
// The --json forms of the reports: the same information the text shows, as the structured
// results the core builds the text from.  Field names are those marldesk-cli(1) lists.
#include <vector>

#include <nlohmann/json.hpp>

#include "core/analysis/BattleSimulation.h"
#include "core/analysis/FindInFiles.h"
#include "core/analysis/HeroAnalysis.h"
#include "core/model/GameDocument.h"
#include "core/orders/MoveAnalysis.h"

namespace marl::cli {

nlohmann::json ordersJson(const GameDocument& doc);
nlohmann::json checkJson(const AnalysisRun& run);
nlohmann::json analysisJson(const std::vector<KingdomAnalysis>& sections, bool batch);
nlohmann::json simulateJson(const BattleSetup& setup, const BattleOutcome& outcome);
nlohmann::json findJson(const SearchDialogSettings& settings, const SearchFindings& findings);

// Writes the object to standard output with a newline; false when that failed.
bool printJson(const nlohmann::json& value);

// Removes "--json" from the arguments; whether it was there.
bool takeJsonFlag(std::vector<std::string>& args);

}  // namespace marl::cli
