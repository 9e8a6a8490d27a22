#pragma once
// What every subcommand shares: messages on standard error as "CAPTION: TEXT", UTF-8 output of the
// game's Windows-1252 texts, usage errors.
#include <string>
#include <string_view>

#include "core/support/StderrUserInterface.h"

namespace marl::cli {

// Writes game text (Windows-1252) to standard output as UTF-8, followed by a newline.
void printLine(std::string_view cp1252);

// A wrong command line: prints "marldesk-cli COMMAND: PROBLEM" and the command's usage to standard
// error and returns the exit status 2.
int usageError(const char* command, std::string_view problem);

// Whether an argument is an option ("-x", "--name"), not a file name or a value.
bool isOption(std::string_view arg);

// The problem of an argument no rule of the command takes: an unknown option is named as one,
// anything else is an argument too many.
std::string unexpected(std::string_view arg);

}  // namespace marl::cli
