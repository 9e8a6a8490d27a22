#pragma once
// What every subcommand shares: messages on standard error as "CAPTION: TEXT", UTF-8 output of the
// game's Windows-1252 texts, reading whole files.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/support/UserInterface.h"

namespace marl::cli {

class StderrUserInterface : public UserInterface {
public:
    MessageResult messageBox(std::string_view text, std::string_view caption, MessageIcon icon,
                             MessageButtons buttons) override;
    void messageWindow(std::string_view title, std::string_view text) override;
    void beep() override {}
    void statusText(std::string_view) override {}
    bool putClipboard(std::string_view) override { return true; }
    void beginWaitCursor() override {}
    void endWaitCursor() override {}
};

// Writes game text (Windows-1252) to standard output as UTF-8, followed by a newline.
void printLine(std::string_view cp1252);
// CR LF and lone CR become newlines, for texts the program builds with DOS line ends.
std::string unixLineEnds(std::string_view text);

std::optional<std::vector<uint8_t>> readWholeFile(const std::string& path);

}  // namespace marl::cli
