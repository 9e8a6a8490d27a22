#pragma once
// The user interfaces of tests, fuzzers, benchmarks and the sample generator: one that says
// nothing, one that keeps everything it is told.
#include <string>
#include <string_view>
#include <vector>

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

// Keeps everything it is told, in order, for tests to inspect.  Answers to message boxes are
// taken from `answers` in turn; when none is left the first button's answer is given.
class RecordingUserInterface : public UserInterface {
public:
    struct Message {
        std::string text;
        std::string caption;
        MessageIcon icon;
        MessageButtons buttons;
    };
    struct Window {
        std::string title;
        std::string text;
    };

    std::vector<Message> messages;
    std::vector<Window> windows;
    std::vector<std::string> statusTexts;
    std::vector<std::string> clipboard;
    std::vector<MessageResult> answers;
    int beeps = 0;
    int waitDepth = 0;
    int waitCount = 0;
    bool clipboardFails = false;

    MessageResult messageBox(std::string_view text, std::string_view caption, MessageIcon icon,
                             MessageButtons buttons) override;
    void messageWindow(std::string_view title, std::string_view text) override;
    void beep() override { ++beeps; }
    void statusText(std::string_view text) override { statusTexts.emplace_back(text); }
    bool putClipboard(std::string_view bytes) override;
    void beginWaitCursor() override { ++waitDepth; ++waitCount; }
    void endWaitCursor() override { --waitDepth; }
};

}  // namespace marl
