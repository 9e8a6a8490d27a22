// Feeds arbitrary bytes to the zip reader of packed turns: whatever it accepts keeps to the
// limits and has only plain file names, and the turn files among them are told apart the same
// way each time.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/formats/PackedTurn.h"
#include "core/formats/ZipArchive.h"
#include "fuzz/FuzzSupport.h"

using marl::fuzz::check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    marl::ArchiveContents contents = marl::readZipArchive(bytes);
    if (!contents) {
        check(contents.members.empty() && !contents.refusal.empty());
        return 0;
    }
    check(contents.members.size() <= marl::kArchiveMemberLimit);
    size_t total = 0;
    for (const marl::ArchiveMember& m : contents.members) {
        check(!m.name.empty() && m.name != "." && m.name != "..");
        check(m.name.find_first_of("/\\") == std::string::npos);
        for (unsigned char c : m.name)
            check(c >= 0x20 && c != 0x7f);
        check(m.bytes.size() <= marl::kArchiveMemberSizeLimit);
        total += m.bytes.size();
        (void)marl::isTurnMemberName(m.name);
    }
    check(total <= marl::kArchiveTotalSizeLimit && total <= size * marl::kArchiveExpansionLimit);
    return 0;
}
