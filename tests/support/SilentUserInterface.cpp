/*
 * Picks the reply from the button set alone; text, caption and icon play no part.
 */
#include "tests/support/SilentUserInterface.h"

namespace marl {

MessageResult SilentUserInterface::messageBox(std::string_view, std::string_view, MessageIcon,
                                              MessageButtons buttons)
{
    return firstButtonAnswer(buttons);
}

}  // namespace marl
