// Writes the seed corpus of packed_turn_fuzz into the directory named on the command line: packed
// turns as a moderator sends them (deflated, stored, in a folder), an empty archive and a few the
// reader refuses (a link, an encrypted member, a name with "..").
#include <cstdio>
#include <filesystem>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "tests/support/ZipWriter.h"

namespace {

using marl::testing::buildZip;
using marl::testing::ZipMember;
using marl::testing::ZipOptions;

using marl::fuzz::writeSeed;

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: packed_turn_seeds DIRECTORY\n");
        return 2;
    }
    std::filesystem::path dir(argv[1]);
    std::filesystem::create_directories(dir);
    std::string turn(3000, '\0');
    for (size_t i = 0; i < turn.size(); ++i)
        turn[i] = static_cast<char>(i * 7 % 251);
    std::string text = " Moves for the Kingdom of Dunmere\r\n 3 -Aldric\r\n";
    std::vector<ZipMember> members = {{"XK12T5.K3", turn}, {"SE12T4.K3", text}, {"AH12.K5", "heraldry"}};
    bool ok = writeSeed(dir / "deflated.zip", buildZip(members)) &&
              writeSeed(dir / "stored.zip", buildZip(members, ZipOptions{true, {}})) &&
              writeSeed(dir / "folder.zip", buildZip({{"game12/", "", ZipMember::Folder}, {"game12/xk12t5.k3", turn}})) &&
              writeSeed(dir / "empty.zip", buildZip({})) &&
              writeSeed(dir / "link.zip", buildZip({{"XK12T5.K3", "/etc/passwd", ZipMember::Symlink}})) &&
              writeSeed(dir / "encrypted.zip", buildZip(members, ZipOptions{false, "secret"})) &&
              writeSeed(dir / "dotdot.zip", buildZip({{"../XK12T5.K3", turn}}));
    return ok ? 0 : 1;
}
