/*
 * Turns the start arguments into a request: infoRequest checks the raw argv, while commandLineText
 * and parseCommandLine work on the joined text.
 */
#include "gui/CommandLine.h"

#include <cstring>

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

// With no arguments the result is empty, which parseCommandLine takes as a request for the Open
// dialog.
QString commandLineText(const QStringList& arguments) { return arguments.mid(1).join(QLatin1Char(' ')); }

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
    // The length test leaves a lone quote, which is both first and last character, as it is. The
    // quoted name "a b" has 5 characters and becomes mid(1, 3), a b.
    if (r.fileName.size() >= 2 && r.fileName.startsWith(QLatin1Char('"')) && r.fileName.endsWith(QLatin1Char('"')))
        r.fileName = r.fileName.mid(1, r.fileName.size() - 2);
    return r;
}

}  // namespace marl::gui
