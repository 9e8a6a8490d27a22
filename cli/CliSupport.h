#pragma once
// What every subcommand shares: messages on standard error as "CAPTION: TEXT", UTF-8 output of the
// game's Windows-1252 texts, reading whole files.
#include <string_view>

#include "core/support/StderrUserInterface.h"

namespace marl::cli {

// Writes game text (Windows-1252) to standard output as UTF-8, followed by a newline.
void printLine(std::string_view cp1252);

}  // namespace marl::cli
