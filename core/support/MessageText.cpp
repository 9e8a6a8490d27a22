/*
 * Puts marks around paths inside a message and later splits the message at those marks, either to
 * tell paths from words or to drop the marks.
 */
#include "core/support/MessageText.h"

namespace marl {

std::string filePathText(std::string_view path)
{
    std::string s;
    s.reserve(path.size() + 2);
    s += kPathOpen;
    s.append(path);
    s += kPathClose;
    return s;
}

std::vector<MessagePart> messageParts(std::string_view text)
{
    // The parts are views into text, so its bytes must outlive them.
    std::vector<MessagePart> parts;
    while (!text.empty()) {
        size_t open = text.find(kPathOpen);
        if (open != 0) {
            size_t end = open == std::string_view::npos ? text.size() : open;
            parts.push_back({text.substr(0, end), false});
            text.remove_prefix(end);
            continue;
        }
        text.remove_prefix(1);
        size_t close = text.find(kPathClose);
        size_t end = close == std::string_view::npos ? text.size() : close;
        parts.push_back({text.substr(0, end), true});
        // For "Open \x01/a\x02 now" the parts are "Open ", "/a" as a path, and " now"; end + 1
        // steps over the closing mark, which an unclosed path lacks.
        text.remove_prefix(close == std::string_view::npos ? end : end + 1);
    }
    return parts;
}

std::string withoutPathMarks(std::string_view text)
{
    std::string s;
    s.reserve(text.size());
    for (const MessagePart& p : messageParts(text))
        s.append(p.bytes);
    return s;
}

}  // namespace marl
