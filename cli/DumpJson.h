#pragma once
// The whole game state of a document as JSON, with the model's member names.  Texts from the
// game's files are Windows-1252 and come out as UTF-8.
#include <nlohmann/json.hpp>

#include "core/model/CMarlDoc.h"

namespace marl::cli {

nlohmann::json dumpDocument(const CMarlDoc& doc);

// The sections, for subcommands that want only a part.  Each fills `out` with its members.
void dumpHeader(const CMarlDoc& doc, nlohmann::json& out);
void dumpTables(const CMarlDoc& doc, nlohmann::json& out);
void dumpDerivedLists(const CMarlDoc& doc, nlohmann::json& out);
void dumpTextStores(const CMarlDoc& doc, nlohmann::json& out);
// In cli/DumpOrders.cpp: `orderTable` and the kingdom-level orders.
void dumpOrders(const CMarlDoc& doc, nlohmann::json& out);
nlohmann::json dumpPhasePlan(const PhasePlan& plan);

// Game text to a JSON string.
nlohmann::json gameText(std::string_view cp1252);

}  // namespace marl::cli
