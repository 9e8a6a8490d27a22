#pragma once
// What the program does with the text it was started with.  The text is taken whole as one file
// name; only the embedding switch is recognised.
#include <QString>
#include <QStringList>

namespace marl::gui {

struct StartRequest {
    enum Kind { ShowOpenDialog, Nothing, OpenFile } kind = ShowOpenDialog;
    QString fileName;
};

// "--help" / "-h" or "--version" as the only argument: answered on standard output before any
// window (or display) is needed.
enum class InfoRequest { None, Help, Version };
InfoRequest infoRequest(int argc, const char* const* argv);

// The whole command-line text: the arguments after the program name joined by single spaces.
QString commandLineText(const QStringList& arguments);
// Empty: the Open dialog.  "-e", "/E" and the like (the first character '-' or '/', then 'e' or
// 'E'): nothing.  Anything else is the file name, with one pair of surrounding double quotes
// removed (the desktop passes names quoted).
StartRequest parseCommandLine(const QString& text);

}  // namespace marl::gui
