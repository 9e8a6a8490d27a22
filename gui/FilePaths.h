#pragma once
// File paths between the file system's bytes and Qt's strings, without loss.  A path is bytes; a
// folder name need not be valid UTF-8 (an old disk's "lat1-\xe9t\xe9").  Qt's own conversion
// turns such bytes into U+FFFD and the file can no longer be opened, so paths cross into Qt and
// back through these: valid UTF-8 is decoded as usual, and every byte that is not part of valid
// UTF-8 becomes the lone surrogate U+DC80 + (byte - 0x80), which no decoded name holds, and
// becomes that byte again on the way back.
#include <QString>
#include <QStringList>
#include <string>
#include <string_view>

class QMimeData;

namespace marl::gui {

QString pathToQString(std::string_view bytes);
std::string pathToBytes(const QString& path);

// The absolute path of `path` in bytes (QFileInfo's would pass through Qt's lossy conversion).
std::string absolutePathBytes(const QString& path);

// The program's arguments with their bytes kept (QCoreApplication::arguments() loses them).
QStringList argumentsOf(int argc, char** argv);

// The local files of a drop, in order, from the URI list's own percent-escaped bytes.
QStringList droppedFiles(const QMimeData& data);

// A path chosen in a file dialog, whose names Qt decoded with U+FFFD for bytes that are no UTF-8:
// each such name is looked up in its folder's listing (the one entry that decodes to it) and
// given its bytes back.  A path without U+FFFD is returned as it is.
std::string dialogPathToBytes(const QString& path);

}  // namespace marl::gui
