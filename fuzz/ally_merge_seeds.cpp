// Writes the seed corpus of ally_merge_fuzz into the directory named on the command line: allies'
// turns of both section layouts, each after the byte that chooses the player's turn.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/AllyFixtures.h"

using namespace marl::testing;

namespace {

void save(const std::filesystem::path& dir, const std::string& name, uint8_t choice, const TurnFileDescription& desc)
{
    std::vector<uint8_t> bytes = writeTurnFile(desc);
    std::ofstream out(dir / name, std::ios::binary);
    out.put(static_cast<char>(choice));
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s DIRECTORY\n", argv[0]);
        return 2;
    }
    std::filesystem::path dir = argv[1];
    std::filesystem::create_directories(dir);

    save(dir, "ally7-v5", 0, allyTurnForMerge(7));
    save(dir, "ally3-v5", 0, allyTurnForMerge(3));  // the player's own kingdom
    TurnFileDescription old = allyTurnForMerge(7);
    old.formatVersion = 3;
    save(dir, "ally7-v3", 1, old);
    TurnFileDescription revision = allyTurnForMerge(9);
    revision.fileRevision = 12;  // items end with 92
    save(dir, "ally9-r12", 0, revision);
    TurnFileDescription bare = allyTurnForMerge(7);
    bare.trailer = Trailer{};
    save(dir, "ally7-no-trailer", 0, bare);
    return 0;
}
