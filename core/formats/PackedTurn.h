#pragma once
// A packed turn: the zip archive the moderator's turn arrives in.  Its turn files (XK, SE, AH and
// AUX files, any letter case) are unpacked into the archive's own folder, and the turn-result
// file among them is what is then opened.
#include <string>
#include <vector>

namespace marl {

class UserInterface;

// Larger files are not taken for packed turns (nor read into memory).
inline constexpr size_t kPackedFileSizeLimit = size_t{64} << 20;

// True when `path` is a regular file whose first bytes are those of a zip archive ("PK"),
// whatever its name.
bool isPackedFile(const std::string& path);

// True for the names of the files a turn is made of: XK, SE and AH files and the auxiliary file.
bool isTurnMemberName(const std::string& fileName);

enum class MemberFate {
    Written,      // unpacked (new, or replacing a different file with leave to)
    Identical,    // a file with the same bytes is already there: passed over
    NotTurnFile,  // not one of the turn's files: left in the archive
};

struct UnpackedMember {
    std::string name;  // the member's file name
    std::string path;  // where it is (or would be) in the folder; empty for NotTurnFile
    MemberFate fate = MemberFate::NotTurnFile;
};

struct UnpackReport {
    bool ok = false;
    bool declined = false;                // not ok because replacing different files was declined
    std::string turnFile;                 // the XK file to open (the first one, in archive order)
    std::vector<UnpackedMember> members;  // every member, in archive order
};

// Unpacks the turn files of the archive at `archivePath` into its folder, each through the one
// safe writer.  Nothing is written when the archive is refused (a hostile or damaged archive, or
// one without a turn-result file), when a target in the folder is not a regular file, or when a
// member would replace a different file and neither `replace` is set nor the question asked
// through `ui` (default No) is answered Yes.  A refusal or failure is shown through `ui`.
UnpackReport unpackTurn(const std::string& archivePath, UserInterface& ui, bool replace);

}  // namespace marl
