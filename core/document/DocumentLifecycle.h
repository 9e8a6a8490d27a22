#pragma once
// The life of a document: opening a turn-result file, saving its orders and merging an ally's
// turn file into it.  Each shows its refusals and failures through doc.ui() and returns false
// then; the caller discards a document that did not open.
#include <string>

namespace marl {

class GameDocument;
struct OpenContext;
struct ResultsOptions;

// Opens a turn-result file (OpenSequence.cpp): kind checks and wildcard names, the previous
// turn's results text, the turn file, the saved orders, heraldry files and ancestral heraldry,
// the own motto, the parser, the results text and the orders summary; then every view is told
// with Hint::All.  `context` carries the program-wide current file name, path override and
// batch-opening flag.
bool openDocument(GameDocument& doc, const std::string& path, OpenContext& context, const ResultsOptions& options);

// Said once by an open in a folder that may be searched but not listed (folder, system's reason).
inline constexpr const char* kUnlistableFolderMessage =
    "The folder '%s' cannot be listed (%s).  Only files named exactly as Marldesk names them, in upper or "
    "lower case, are found in it.";

// Saves the orders (SaveDocument.cpp): the moves file is written beside the turn file
// (core/formats/MovesFile.h: saveMovesFile).  False when it could not be written.
bool saveDocument(GameDocument& doc);

// Saves the moves file beside the turn file at `turnFilePath` (over an existing file of that name
// in any letter case, else under the upper-case name): shows the empty-phase warning for every
// phase left out, writes the file safely (core/support/SafeFile.h),
// puts the whole text on the clipboard, clears the modified mark, rebuilds the orders summary and
// tells every view (Hint::Orders).  When the file cannot be written the player is told with its path,
// the old file stays as it was and the document stays modified; returns false.
bool saveMovesFile(GameDocument& doc, const std::string& turnFilePath);
// The file saveMovesFile writes for the turn file at `turnFilePath`.
std::string movesFilePath(const std::string& turnFilePath);
// The same, written to `outPath` instead (the file still names itself after the turn file).
bool saveMovesFileTo(GameDocument& doc, const std::string& turnFilePath, const std::string& outPath);

// Merges an allied kingdom's turn-result file (MergeTurnFile.cpp): the name checks, the merge
// (core/formats/AllyMerge.h), then the results text and orders summary rebuilt and Hint::All.
bool mergeTurnFile(GameDocument& doc, const std::string& path, OpenContext& context, const ResultsOptions& options);

}  // namespace marl
