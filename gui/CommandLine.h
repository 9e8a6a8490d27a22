#pragma once
// What the program does with the text it was started with.  The text is taken whole as one file
// name; only the embedding switch is recognised.
#include <QString>
#include <QStringList>
#include <optional>
#include <string>

namespace marl::gui {

struct StartRequest {
    enum Kind { ShowOpenDialog, Nothing, OpenFile } kind = ShowOpenDialog;
    QString fileName;
};

// "--help" / "-h" or "--version" as the only argument: answered on standard output before any
// window (or display) is needed.
enum class InfoRequest { None, Help, Version };
InfoRequest infoRequest(int argc, const char* const* argv);

// What is wrong with a command line that starts with an option the program does not know, or
// with --help / --version followed by more: the line to print before exiting with status 2.
// The embedding switch ("-e", "-Embedding", ...), --export-map, --print-map (they check their own
// arguments) and "--" (the rest is the file name) are not errors.
std::optional<std::string> commandLineError(int argc, const char* const* argv);

// Whether a window can be opened: the Qt platform named (QT_QPA_PLATFORM, a ';'-separated list
// tried in turn; null or empty for the default) and the display variables.  The X11 platform
// needs DISPLAY, Wayland needs WAYLAND_DISPLAY, the default needs one of them; other platforms
// (offscreen, vnc, eglfs, ...) need neither.
bool windowPlatformUsable(const char* platform, const char* display, const char* waylandDisplay);
inline constexpr const char* kNoDisplayMessage = "no display: set DISPLAY or use --export-map/--print-map";

// The whole command-line text: the arguments after the program name joined by single spaces
// (a first argument "--" is left out).
QString commandLineText(const QStringList& arguments);
// Empty: the Open dialog.  "-e", "/E" and the like (the first character '-' or '/', then 'e' or
// 'E'): nothing.  Anything else is the file name, with one pair of surrounding double quotes
// removed (the desktop passes names quoted).
StartRequest parseCommandLine(const QString& text);

}  // namespace marl::gui
