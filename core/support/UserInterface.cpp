/*
 * Supplies the fallback answer for message boxes and the recording side of the interface. Each box
 * is stored before it is answered, first from the queued answers and then from the fallback.
 */
#include "core/support/UserInterface.h"

#include "core/support/MessageText.h"

namespace marl {

MessageResult firstButtonAnswer(MessageButtons buttons)
{
    switch (buttons) {
    case MessageButtons::Ok:
    case MessageButtons::OkCancel: return MessageResult::Ok;
    case MessageButtons::YesNo:
    case MessageButtons::YesNoCancel: return MessageResult::Yes;
    // The one question answered with No, so an unattended run declines it.
    case MessageButtons::YesNoDefaultNo: return MessageResult::No;
    }
    return MessageResult::Ok;
}

MessageResult RecordingUserInterface::messageBox(std::string_view text, std::string_view caption,
                                                 MessageIcon icon, MessageButtons buttons)
{
    // Kept as the bytes the message is made of: the path marks are for whoever displays it.
    messages.push_back({withoutPathMarks(text), withoutPathMarks(caption), icon, buttons});
    if (!answers.empty()) {
        MessageResult r = answers.front();
        // Each answer serves one box: with No and Yes queued, a third box gets the fallback.
        answers.erase(answers.begin());
        return r;
    }
    return firstButtonAnswer(buttons);
}

void RecordingUserInterface::messageWindow(std::string_view title, std::string_view text)
{
    windows.push_back({withoutPathMarks(title), withoutPathMarks(text)});
}

bool RecordingUserInterface::putClipboard(std::string_view bytes)
{
    // A simulated failure leaves the recorded clipboard texts unchanged.
    if (clipboardFails)
        return false;
    clipboard.emplace_back(bytes);
    return true;
}

}  // namespace marl
