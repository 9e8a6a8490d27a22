#pragma once
// The orders pane's text: every own character's plan as a grid of 13-character cells, with the
// special plan, the king's kingdom-level orders and the Say texts, and the index that maps the
// blocks back to characters and plans.
#include <string>
#include <string_view>
#include <vector>

#include "core/model/PhasePlan.h"

namespace marl {

class GameDocument;

inline constexpr int kSummaryCellWidth = 13;
inline constexpr int kSpecialPlanWidth = 75;
inline constexpr size_t kSayQueueLimit = 50;
inline constexpr const char* kSummaryHeader =
    "  Character:    Phase 1:     Phase 2:     Phase 3:     Phase 4:     Phase 5:  ";

// Rebuilds doc.actionsText and doc.actionIndex from the order records.
void buildActionsText(GameDocument& doc);

// An encounter plan laid into one part of `width` characters (the special plan line) or into two
// parts of `width` each (cells 3 and 4).  Say texts of the steps placed are appended to `sayQueue`.
std::vector<std::string> encounterPlanParts(const std::vector<ListEntry>& plan, int parts, size_t width,
                                            std::vector<std::string>* sayQueue = nullptr);

// One encounter step as the summary writes it: "CA-FI", "US-12", "GI-ALL", "SA*", "FL".
std::string encounterStepText(const ListEntry& step);

// The status bar's order line of character c: "NAME(c): " and the phases joined by " // ".
std::string orderStatusLine(const GameDocument& doc, int c, const PhasePlan& plan);

}  // namespace marl
