#pragma once
// The one door through which the program talks to the person using it: message boxes, the
// read-only message window, beeps, status text, clipboard and the wait cursor.  The GUI implements
// it with Qt, the command-line tool prints, tests record.
#include <string>
#include <string_view>
#include <vector>

namespace marl {

enum class MessageIcon { None, Exclamation, Information, Question, Stop };
// YesNoDefaultNo: a question whose safe answer is No (the default button, and the answer of a
// box closed without one).
enum class MessageButtons { Ok, OkCancel, YesNo, YesNoCancel, YesNoDefaultNo };
enum class MessageResult { Ok, Cancel, Yes, No };

inline constexpr std::string_view kDefaultCaption = "Marl";
// What the status bar says when nothing is going on.
inline constexpr std::string_view kReadyStatus = "Ready";

// The report of the full check of the orders as its window shows it: the whole report, the
// report without the phases that have no order yet, and the line above each.
struct CheckReportPages {
    std::string full;
    std::string hidden;
    std::string summary;
    std::string hiddenSummary;
};

class UserInterface {
public:
    virtual ~UserInterface() = default;

    virtual MessageResult messageBox(std::string_view text, std::string_view caption = kDefaultCaption,
                                     MessageIcon icon = MessageIcon::None,
                                     MessageButtons buttons = MessageButtons::Ok) = 0;
    // The modal "Message" window: a long read-only text under the caller's caption.
    virtual void messageWindow(std::string_view title, std::string_view text) = 0;
    // The report of the full check of the orders: a message window that can also hide the
    // phases without orders.  Where there is no such window it is the plain message window.
    virtual void checkReportWindow(std::string_view title, const CheckReportPages& report)
    {
        messageWindow(title, report.full);
    }
    virtual void beep() = 0;
    virtual void statusText(std::string_view text) = 0;
    // Plain text (the program's 8-bit bytes); false when the clipboard could not be written.
    virtual bool putClipboard(std::string_view bytes) = 0;
    virtual void beginWaitCursor() = 0;
    virtual void endWaitCursor() = 0;
};

// Shows the wait cursor for the lifetime of the scope.
class WaitCursor {
public:
    explicit WaitCursor(UserInterface& ui) : ui_(ui) { ui_.beginWaitCursor(); }
    ~WaitCursor() { ui_.endWaitCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

private:
    UserInterface& ui_;
};

// Keeps everything it is told, in order: for a document read out of sight (an earlier turn),
// whose messages its reader reports, and for tests to inspect.  Answers to message boxes are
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

// The answer a message box gets from someone who takes its first button.
MessageResult firstButtonAnswer(MessageButtons buttons);

}  // namespace marl
