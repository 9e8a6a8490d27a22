#pragma once
// The user-interface port of the programs that run without a window (the command-line tool, the
// map export and print): messages on standard error as "CAPTION: TEXT", every question answered
// with its first button, nothing else shown.
#include <string>
#include <string_view>

#include "core/support/UserInterface.h"

namespace marl {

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

// CR LF and lone CR become newlines, for texts the program builds with DOS line ends.
std::string unixLineEnds(std::string_view text);

}  // namespace marl
