#pragma once
// Reader of the binary turn-result (XK) file into the game state.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace marl {

class GameDocument;

// No turn file comes near this size (a full game's is some hundred kilobytes); a larger "turn
// file" is refused before it is read.
inline constexpr size_t kTurnFileSizeLimit = size_t{8} << 20;

// Reads a whole turn-result file held in memory.  `currentFileName` is the file's full path; the
// premature-end message uses it as its caption.  Messages go through doc.ui().  Returns false when
// the document cannot be opened (a file shorter than the header, a file still encoded, or a table
// that could not be allocated).
bool readTurnFile(GameDocument& doc, std::span<const uint8_t> bytes, const std::string& currentFileName);

}  // namespace marl
