/*
 * Turns the program's arguments into decisions, from what can be answered without a window to
 * which file to open. infoRequest, commandLineError and windowPlatformUsable work on plain C
 * strings and views, so they need no Qt application object. commandLineText and parseCommandLine
 * are a pair: the first joins the arguments to one text, the second sorts that text into a
 * StartRequest. The functions share no state and print nothing themselves.
 */
#include "gui/CommandLine.h"

#include <cstring>
#include <string_view>

namespace marl::gui {

InfoRequest infoRequest(int argc, const char* const* argv)
{
    if (argc != 2)
        return InfoRequest::None;
    if (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)
        return InfoRequest::Help;
    if (std::strcmp(argv[1], "--version") == 0)
        return InfoRequest::Version;
    return InfoRequest::None;
}

std::optional<std::string> commandLineError(int argc, const char* const* argv)
{
    if (argc < 2)
        return std::nullopt;
    std::string_view first = argv[1];
    // A lone "-" is too short to be an option and passes as a file name.
    if (first.size() < 2 || first[0] != '-' || first == "--")
        return std::nullopt;
    if (first[1] == 'e' || first[1] == 'E')
        return std::nullopt;
    // These need their own test because their second character is '-', not 'e'.
    if (first == "--export-map" || first == "--print-map")
        return std::nullopt;
    if (first == "--help" || first == "-h" || first == "--version") {
        if (argc == 2)
            return std::nullopt;  // answered before anything else
        return "marldesk: " + std::string(first) + " takes no arguments (see marldesk --help)";
    }
    return "marldesk: unknown option '" + std::string(first) + "' (see marldesk --help)";
}

bool windowPlatformUsable(const char* platform, const char* display, const char* waylandDisplay)
{
    bool x11 = display && *display;
    bool wayland = waylandDisplay && *waylandDisplay;
    // A string_view must not be built from a null pointer, so null becomes the empty list.
    std::string_view list = platform ? platform : "";
    if (list.empty())
        return x11 || wayland;
    while (!list.empty()) {
        size_t end = list.find(';');
        std::string_view name = list.substr(0, end);
        // "xcb:option=value" and the like: the plugin's name comes before the first colon.
        name = name.substr(0, name.find(':'));
        // An entry without its display does not end the search: "xcb;offscreen" with no DISPLAY
        // skips xcb and succeeds on offscreen.
        if (name == "xcb") {
            if (x11)
                return true;
        } else if (name.starts_with("wayland")) {
            if (wayland)
                return true;
        } else if (!name.empty()) {
            return true;
        }
        if (end == std::string_view::npos)
            break;
        list.remove_prefix(end + 1);
    }
    return false;
}

QString commandLineText(const QStringList& arguments)
{
    QStringList rest = arguments.mid(1);
    if (!rest.isEmpty() && rest.front() == QLatin1String("--"))
        rest.removeFirst();
    // An unquoted name with a space comes back whole: "my" and "turn.k1" give "my turn.k1".
    return rest.join(QLatin1Char(' '));
}

StartRequest parseCommandLine(const QString& text)
{
    StartRequest r;
    if (text.isEmpty()) {
        r.kind = StartRequest::ShowOpenDialog;
        return r;
    }
    if (text.size() >= 2 && (text[0] == QLatin1Char('-') || text[0] == QLatin1Char('/')) &&
        (text[1] == QLatin1Char('e') || text[1] == QLatin1Char('E'))) {
        r.kind = StartRequest::Nothing;
        return r;
    }
    r.kind = StartRequest::OpenFile;
    r.fileName = text;
    // The length test keeps a single quote character from counting as both ends.
    if (r.fileName.size() >= 2 && r.fileName.startsWith(QLatin1Char('"')) && r.fileName.endsWith(QLatin1Char('"')))
        r.fileName = r.fileName.mid(1, r.fileName.size() - 2);
    return r;
}

}  // namespace marl::gui
