#pragma once
// The auxiliary file: the province knowledge that stays true from turn to turn (names, terrain,
// population, owner, tax, army types), saved as comma-separated text ("AUX" + game number, ".K" +
// king number, CR LF line ends) and merged back into later turns or allies' documents, where it
// fills only what the document does not know from this turn's files.
#include <string>
#include <string_view>

namespace marl {

class GameDocument;
struct OpenContext;

inline constexpr const char* kAuxHeaderLine =
    "#province_number,province_name,terrain,race,owner,tax,army_type_1,army_type_2";

// "AUX12.K3" for game 12, king 3.
std::string auxFileName(const GameDocument& doc);
// The file's whole text: the header line and one line per province of the region whose name is
// known, y outer and x inner.
std::string auxFileText(const GameDocument& doc);

// Save Aux Info: writes the auxiliary file beside the turn-result file, through a temporary file
// in the same directory renamed over the old file only when complete.  A failure leaves the old
// file as it was and is reported (caption "Marl", with the path).  Returns whether it was saved.
bool saveAuxInfo(GameDocument& doc);
// The file saveAuxInfo writes: AUX<game>.K<king> beside the turn file, in the letter case of a
// file of that name already there.
std::string auxFilePath(const GameDocument& doc);

// Merges the text of one auxiliary file into the document and sets `auxMerged`.  Lines are read
// up to 1023 characters; LF and CR LF ends are both accepted.
void readAuxFile(GameDocument& doc, std::string_view text);

// Merge Aux Info: every auxiliary file of the game in the document's folder (kings 0..31) whose
// kingdom is not incorporated, then Hint::All.  Returns how many files were merged.
int mergeAuxInfo(GameDocument& doc, OpenContext& context);

// Reads the auxiliary file at `path` with readAuxFile; false when it cannot be read.
bool mergeAuxFile(GameDocument& doc, const std::string& path, OpenContext& context);

}  // namespace marl
