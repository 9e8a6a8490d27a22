#pragma once
// How the command-line tool opens a turn-result file into a document.
#include <memory>
#include <string>

#include "core/game/CMarlDoc.h"

namespace marl::cli {

// Opens `path` into a new document, with every message going through `ui`.  Returns nothing when
// the document did not open (the message has been shown).
std::unique_ptr<CMarlDoc> openTurnFile(const std::string& path, UserInterface& ui);

}  // namespace marl::cli
