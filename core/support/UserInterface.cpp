#include "core/support/UserInterface.h"

namespace marl {

MessageResult firstButtonAnswer(MessageButtons buttons)
{
    switch (buttons) {
    case MessageButtons::Ok:
    case MessageButtons::OkCancel: return MessageResult::Ok;
    case MessageButtons::YesNo:
    case MessageButtons::YesNoCancel: return MessageResult::Yes;
    case MessageButtons::YesNoDefaultNo: return MessageResult::No;
    }
    return MessageResult::Ok;
}

}  // namespace marl
