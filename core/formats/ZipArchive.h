#pragma once
// Reading a zip archive held in memory: the members' names and bytes, with the limits a packed
// turn from the moderator never comes near.  Everything that could write outside a folder, fill
// the disk or the memory, or that cannot be read as it stands is refused with a reason.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace marl {

inline constexpr size_t kArchiveMemberLimit = 64;
inline constexpr size_t kArchiveMemberSizeLimit = size_t{8} << 20;
inline constexpr size_t kArchiveTotalSizeLimit = size_t{64} << 20;
// The unpacked total may be at most this many times the archive's own size.
inline constexpr size_t kArchiveExpansionLimit = 100;

struct ArchiveMember {
    std::string name;   // the member's file name, without the folders it stood in inside the archive
    std::string bytes;
};

struct ArchiveContents {
    std::vector<ArchiveMember> members;  // regular files, in the archive's order
    std::string refusal;                 // empty when the archive was read; else why not
    explicit operator bool() const { return refusal.empty(); }
};

// True when `bytes` begin as a zip archive does ("PK").
bool looksLikeZip(std::string_view bytes);

// Reads every member of a zip archive.  Folder entries are passed over (they count towards the
// member limit) and a member's folders inside the archive are dropped from its name ('/' and '\\'
// both separate them).  A member whose name is absolute or holds "..", a control character or no
// file name, two members of the same name (letter case aside), a link, a device or anything else
// but a regular file, an encrypted member, one over the size limits and an archive that is damaged
// refuse the whole archive: no member is given then.
ArchiveContents readZipArchive(std::string_view bytes);

}  // namespace marl
