#pragma once
// The whole game state of a document as JSON, with the model's member names.  Texts from the
// game's files are Windows-1252 and come out as UTF-8.
#include <nlohmann/json.hpp>

#include "core/model/GameDocument.h"

namespace marl::cli {

nlohmann::json dumpDocument(const GameDocument& doc);

// The sections, for subcommands that want only a part.  Each fills `out` with its members.
void dumpHeader(const GameDocument& doc, nlohmann::json& out);
void dumpTables(const GameDocument& doc, nlohmann::json& out);
void dumpDerivedLists(const GameDocument& doc, nlohmann::json& out);
void dumpTextStores(const GameDocument& doc, nlohmann::json& out);
// In cli/DumpOrders.cpp: `orderTable` and the kingdom-level orders.
void dumpOrders(const GameDocument& doc, nlohmann::json& out);
nlohmann::json dumpPhasePlan(const PhasePlan& plan);

// Game text to a JSON string.
nlohmann::json gameText(std::string_view cp1252);

}  // namespace marl::cli
