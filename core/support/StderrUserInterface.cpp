#include "core/support/StderrUserInterface.h"

#include <cstdio>

#include "core/support/Text.h"

namespace marl {

MessageResult StderrUserInterface::messageBox(std::string_view text, std::string_view caption, MessageIcon,
                                              MessageButtons buttons)
{
    std::string line = cp1252ToUtf8(caption) + ": " + cp1252ToUtf8(unixLineEnds(text));
    std::fprintf(stderr, "%s\n", line.c_str());
    return firstButtonAnswer(buttons);
}

void StderrUserInterface::messageWindow(std::string_view title, std::string_view text)
{
    std::string out = cp1252ToUtf8(title) + ":\n" + cp1252ToUtf8(unixLineEnds(text));
    std::fprintf(stderr, "%s\n", out.c_str());
}

std::string unixLineEnds(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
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
