#pragma once
// The user interface of tests, fuzzers, benchmarks and the sample generator that are told
// nothing: it says nothing and takes the first button of every question.
#include <string_view>

#include "core/support/UserInterface.h"

namespace marl {

// Says nothing and answers every question with its first button.
class SilentUserInterface : public UserInterface {
public:
    MessageResult messageBox(std::string_view, std::string_view, MessageIcon, MessageButtons buttons) override;
    void messageWindow(std::string_view, std::string_view) override {}
    void beep() override {}
    void statusText(std::string_view) override {}
    bool putClipboard(std::string_view) override { return true; }
    void beginWaitCursor() override {}
    void endWaitCursor() override {}
};

}  // namespace marl
