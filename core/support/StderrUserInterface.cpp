/*
 * Both kinds of message take the same path: the body has its line ends turned to newlines,
 * captions and bodies are split into path parts and ordinary parts, and the joined line goes out
 * in one call. Nothing is kept between calls, so they need no order.
 */
#include "core/support/StderrUserInterface.h"

#include <cstdio>

#include "core/support/MessageText.h"
#include "core/support/Text.h"

namespace marl {

namespace {

// Game texts are converted from Windows-1252; paths are printed as the file system spells them.
std::string terminalText(std::string_view text)
{
    std::string out;
    for (const MessagePart& part : messageParts(text))
        out += part.isPath ? std::string(part.bytes) : cp1252ToUtf8(part.bytes);
    return out;
}

}  // namespace

MessageResult StderrUserInterface::messageBox(std::string_view text, std::string_view caption, MessageIcon,
                                              MessageButtons buttons)
{
    std::string line = terminalText(caption) + ": " + terminalText(unixLineEnds(text));
    std::fprintf(stderr, "%s\n", line.c_str());
    return firstButtonAnswer(buttons);
}

void StderrUserInterface::messageWindow(std::string_view title, std::string_view text)
{
    std::string out = terminalText(title) + ":\n" + terminalText(unixLineEnds(text));
    std::fprintf(stderr, "%s\n", out.c_str());
}

std::string unixLineEnds(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        // "a\r\nb" becomes "a\nb", while "\r\r\n" gives two newlines because only an LF right
        // after a CR is swallowed.
        if (text[i] == '\r') {
            out.push_back('\n');
            if (i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
        } else {
            out.push_back(text[i]);
        }
    }
    return out;
}

}  // namespace marl
