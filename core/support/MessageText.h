#pragma once
// Message texts mix the program's own words, texts from the game's files (Windows-1252 bytes)
// and file paths (the file system's bytes, whatever the locale spells with them).  A path, or a
// reason the system gave in the locale's language, goes into a message or caption through
// filePathText(), which marks it, so that what shows the
// message spells each part in its own encoding.  The marks are control bytes that neither the
// program's texts nor a path hold.
#include <string>
#include <string_view>
#include <vector>

namespace marl {

inline constexpr char kPathOpen = '\x01';
inline constexpr char kPathClose = '\x02';

std::string filePathText(std::string_view path);

// The message's bytes without the marks.
std::string withoutPathMarks(std::string_view text);

struct MessagePart {
    std::string_view bytes;
    bool isPath = false;
};
// The parts of a message in order; an unclosed mark runs to the end of the text.
std::vector<MessagePart> messageParts(std::string_view text);

}  // namespace marl
