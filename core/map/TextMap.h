#pragma once
// Copy Text Map: a 5 x 5 neighbourhood of provinces as plain-text art, 16 characters wide and
// 5 lines high per province, odd rows shifted by half a cell, followed by a legend of the terrain
// characters.  Texts are Windows-1252 (the Swamp character is the pound sign 0xA3) with CR LF.
#include <array>
#include <optional>
#include <string>

namespace marl {

class GameDocument;

inline constexpr int kTextCellWidth = 16;
inline constexpr int kTextCellLines = 5;

inline constexpr const char* kTextMapLegend =
    "\r\nLegend: ~ = Sea   + = Forest  & = Jungle  ^ = Mountain  . = Desert  _ = Plains  \xA3 = Swamp,  % = Lava\r\n";
inline constexpr const char* kInvalidProvinceText = "Invalid Province";
inline constexpr const char* kMapCopiedMessage = "Map copied to clipboard";

// The character drawn for a terrain (0..8); '?' for any other value.
char terrainTextChar(int terrain);

// The 16 x 5 block of province (x, y).
std::array<std::string, kTextCellLines> textCell(const GameDocument& doc, int x, int y);

// The text beside the dialog's province edit: the stored name of the province whose four-digit
// id is `id` when it lies in the file's region, else "Invalid Province".
std::string textMapProvinceText(const GameDocument& doc, int id);

// The map around the province with the four-digit id `focusId`, legend included; nullopt when the
// province lies outside the file's region.
std::optional<std::string> textMap(const GameDocument& doc, int focusId);

// The dialog's OK: puts the text map on the clipboard through doc.ui() and confirms with "Map
// copied to clipboard" (also when the clipboard refused it).  An id outside the region does
// nothing at all and gives false.
bool copyTextMap(const GameDocument& doc, int focusId);

}  // namespace marl
