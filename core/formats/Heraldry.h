#pragma once
// Kingdom heraldry: the seven-line heraldry text of the AH and .HER files, ancestral heraldry for
// kingdoms that have none, and the 32 x 32 indexed shield image the text views draw.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/model/GameDocument.h"

namespace marl {

class DirectoryListings;
struct OpenContext;
struct SplitName;

// The longest motto a record holds (bytes 129..188, zero-terminated at 189 at the latest).
inline constexpr size_t kMottoCapacity = 60;
// The 40-byte bitmap information header, then 9 colour entries of (blue, green, red, 0).
inline constexpr int kHeraldryInfoHeaderSize = 40;
inline constexpr int kHeraldryColourEntries = 9;
inline constexpr int kHeraldryImageSide = 32;

// Parses heraldry text into `record`.  Lines end in LF or CR LF (every CR is dropped) and count at
// most 255 characters (the rest of a longer line is ignored).  Lines 1..4 are the pattern column
// groups, line 5 the background then foreground colours, line 6 the point flag, line 7 the motto.
// A line shorter than its fields contributes the complete two-character values it holds and
// nothing more; a point-flag line shorter than three characters, or a missing one, gives 0, and a
// missing motto line an empty motto.
void readHeraldry(HeraldryRecord& record, std::string_view text);

// Reads the heraldry file at `path` into `record`; false (and `record` untouched) when the file
// cannot be read.
bool readHeraldryFile(HeraldryRecord& record, const std::string& path);

// The motto stored in a record (up to its terminator or the end of the motto bytes).
std::string_view heraldryMotto(const HeraldryRecord& record);

// Where the symbol files are looked for.  `directory` is the "Heraldry"/"Directory" setting ('\'
// and '/' both separate); a relative one is taken relative to the turn file's folder.  When that
// is relative and the symbol file is not there, `installedDirectory` (the set installed with the
// program; empty for none) is tried.
struct HeraldryDirectories {
    std::string directory = "./";
    std::string turnFileDirectory;  // as SplitName gives it: empty or ending in '/'
    std::string installedDirectory;
    // The folder listings of the open in progress; null: each lookup lists its folder afresh.
    DirectoryListings* listings = nullptr;
};

// The symbol file `symbol` + ".HER" found case-insensitively in the directories above.
std::optional<std::string> findSymbolFile(const HeraldryDirectories& where, std::string_view symbol);

// The choices of ancestral heraldry for kingdom k of game G whose king's name begins with the
// byte n (as a signed 8-bit value).
struct AncestralChoice {
    int symbol = 0;      // 0..26, an index into heraldrySymbolName
    int background = 0;  // position 0..8 in the choice table
    int foreground = 0;  // position 0..8 in the choice table, never equal to `background`
};
AncestralChoice ancestralChoice(int kingdom, int gameNumber, int8_t firstLetter);
// The colour index (0..15) at a position of the ancestral choice table.
int ancestralColour(int position);
inline constexpr const char* kAncestralMotto = "Ancestral Heraldry";

// Gives kingdom k ancestral heraldry when the document has heraldry records and k's record has
// none: the symbol file's pattern and point flag, the colours from the king's name and the game
// number, the motto "Ancestral Heraldry".  A symbol file that cannot be read leaves the record
// as it was.  True when the kingdom got heraldry.
bool giveAncestralHeraldry(GameDocument& doc, int kingdom, const HeraldryDirectories& where);

// The 76-byte header (information header and colour table) and the 32 x 32 pixels (bottom row
// first) of a record's shield.  Colour indices above 15 use their low four bits; any non-zero
// point flag counts as 1.
HeraldryImage heraldryImageOf(const HeraldryRecord& record);

// Builds doc.heraldryImages[k] (the table grows to the records' count).  False only when the
// memory for the pixels cannot be obtained.
bool buildHeraldryImage(GameDocument& doc, int kingdom);

// The heraldry step of opening a turn file: AH files beside the turn file for kingdoms without
// heraldry, ancestral heraldry for the rest, the images of every kingdom with heraldry.  Does
// nothing when the document has no heraldry records.  False when an image cannot be built.
bool completeHeraldry(GameDocument& doc, const SplitName& turnFile, OpenContext& context);

// The symbol files installed with the program whose executable is at `programPath`: the first of
// <dir>/../share/marldesk/heraldry/ and <dir>/heraldry/ that exists, else empty.
std::string installedHeraldryDirectory(const std::string& programPath);

}  // namespace marl
