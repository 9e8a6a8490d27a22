// Writes the seed corpus of turn_file_fuzz into the directory named on the command line: one file
// for each format version and trailer variant, small enough for the fuzzer to mutate quickly.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/TurnFileWriter.h"

using namespace marl::testing;

namespace {

// Builds the description that the seeds made in main start from, apart from the realistic one.
// Only the two version numbers and the world size depend on the arguments.
TurnFileDescription smallTurn(int16_t formatVersion, int16_t fileRevision)
{
    TurnFileDescription s;
    s.formatVersion = formatVersion;
    s.fileRevision = fileRevision;
    s.kingNumber = 1;
    s.kingdomCount = 4;
    // Formats below 4 get the small world with last coordinates 17 and 8; later formats keep the
    // defaults of the description. The positions used below, at most 5, fit in both.
    if (formatVersion < 4) {
        s.largeWorld = 0;
        s.xLast = 17;
        s.yLast = 8;
    }
    s.characterNames = {"Ana", "Bors", "Cid", "Dara", "Eben"};
    CharacterRecord king;
    king.number = 1;
    king.kingdom = 1;
    king.x = 2;
    king.y = 3;
    king.skills[0] = 4;
    CharacterRecord hero;
    hero.number = 4;
    hero.kingdom = 1;
    hero.x = 2;
    hero.y = 4;
    s.characters = {king, hero};
    s.locatedCharacters = {{2, 5, 5}};
    // Five statuses for the five names above, in the same order.
    s.statuses = {7, 4, 7, 7, 3};
    s.titles = {"King", "Queen"};
    s.provinces = {{.x = 2, .y = 3, .name = "Home", .terrain = 1, .owner = 1, .tax = 9},
                   {.x = 5, .y = 5, .name = "Mare Album", .terrain = 5, .owner = 2},
                   {.x = 2, .y = 4, .name = "Moor", .terrain = 3}};
    s.features = {{.number = 6, .x = 2, .y = 3, .kind = 2}};
    s.items = {{.number = 5, .kind = 75, .charges = 2, .holder = 1, .name = "Rod"},
               {.number = 2, .kind = 3, .name = "Bow"}};
    // Slots 1 and 3 are not assigned and stay default-constructed, so the table has gaps.
    s.armies.resize(4);
    s.armies[0] = {.race = 1, .type = 14, .x = 2, .y = 3, .leader = 1, .status = 1};
    s.armies[2] = {.race = 6, .type = 14, .x = 5, .y = 5, .leader = 2, .status = 2};
    s.discoveries = {{2, "Tactics"}};
    s.ownKingdom.relations = {1, 0, 2, 3};
    return s;
}

void save(const std::filesystem::path& dir, const std::string& name, const TurnFileDescription& desc)
{
    std::vector<uint8_t> bytes = writeTurnFile(desc);
    std::ofstream out(dir / name, std::ios::binary);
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

    // Pairs of format version and file revision. Six pairs with three variants each give 18 files,
    // and the two saved after the loop make 20.
    const int16_t versions[][2] = {{3, 12}, {3, 13}, {4, 12}, {4, 13}, {5, 13}, {6, 14}};
    for (const auto& v : versions) {
        // The pair {3, 12} gives the tag "v3r12" and the files v3r12-plain, v3r12-list and
        // v3r12-full.
        std::string tag = "v" + std::to_string(v[0]) + "r" + std::to_string(v[1]);
        TurnFileDescription plain = smallTurn(v[0], v[1]);
        save(dir, tag + "-plain", plain);

        // The variants build on each other: list is plain with two trailer tables, and full is
        // list with three more. A change to plain therefore reaches all three.
        TurnFileDescription list = plain;
        list.trailer.armyTypes = {{2, 3, {1, 2}}};
        list.trailer.characterKingdoms = {{4, 2}};
        save(dir, tag + "-list", list);

        TurnFileDescription full = list;
        // The braces set all 15 rows to zero; only the first is then given values.
        std::array<std::array<uint8_t, 6>, 15> grants{};
        grants[0] = {0, 1, 2, 3, 4, 5};
        full.trailer.abilityGrants = grants;
        std::array<uint8_t, 450> islands{};
        islands.fill(6);
        // Index 80 is row 5, column 5 in rows of 15, the same coordinates as the province Mare
        // Album. It is the one element that differs from the fill value 6.
        islands[5 * 15 + 5] = 1;
        full.trailer.islandTerrains = islands;
        HeraldryEntry e;
        e.kingdom = 1;
        e.record[121] = 4;
        e.setMotto("Steadfast");
        HeraldryEntry stop;
        // Kingdom 9 is above the kingdomCount of 4, so the heraldry list ends with an entry that
        // belongs to no kingdom of this turn.
        stop.kingdom = 9;
        full.trailer.heraldry = {e, stop};
        save(dir, tag + "-full", full);
    }
    TurnFileDescription grr = smallTurn(5, 13);
    // Differs from v5r13-plain in the end marker alone.
    grr.endMarker = 12;
    save(dir, "grr", grr);
    save(dir, "realistic", realisticTurnFile(3));
    return 0;
}
