// Writes the seed corpus of results_text_fuzz into the directory named on the command line: a
// moderator's results text with every kind of line the loader and the parser look at, and a
// small turn file whose state reaches every section of the results text.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "tests/support/TurnFileWriter.h"

using namespace marl::testing;

namespace {

using marl::fuzz::writeSeed;

// Pads the head to 43 characters, so that the race begins at offset 46 whatever the length of the
// hero's name: "  Ilsa (48)" has 11 characters and gets 32 spaces, then " a " follows. A head
// longer than 43 would be cut, since resize also shortens.
std::string advert(const std::string& head, const std::string& fromRace)
{
    std::string line = head;
    line.resize(43, ' ');
    return line + " a " + fromRace + "\r\n";
}

// The order of the lines matters: each battle row belongs to the army heading above it, and the
// line with the hero's price follows the advertisement it completes.
std::string resultsText()
{
    std::string se = "Kingdom of Aldric (#3)\r\n\r\n  Gold in treasury:   1234\r\n  Expected Revenues:  300\r\n"
                     "  Expected Expenses:  250\r\n";
    se += "The armies met at 0507.\r\n ATTACKING ARMY of Aldric\r\n   ***  *** 12 ***  *** 7\r\n";
    se += "   3 Elf Bowmen\r\n   5 Dwarf Axemen\r\n   ###  ### 4\r\n DEFENDING ARMY of Brann\r\n";
    // These two rows end in a bare LF while the rest use CR LF, so one seed carries both line
    // endings.
    se += "   7 Pikes\n   +++  +++ 2\n";
    se += advert("  Rumour has it that Brann (47)", "Dwarf renowned for Thievery, of good repute");
    se += "  (who, we hear, desires to enter thy Majesty's service for 85 gold)\r\n";
    // No price line follows this advertisement, so the text also ends on a hero without one.
    se += advert("  Ilsa (48)", "Elf worshipped for None at all, it is said");
    return se;
}

// The records refer to each other by number: character 4 leads two of the armies and holds item 3,
// and king, province, first feature and armies all lie at 2, 3, so the sections built from them
// have something to join.
TurnFileDescription smallTurn()
{
    TurnFileDescription s;
    s.kingNumber = 1;
    s.kingdomCount = 4;
    s.xLast = 5;
    s.yLast = 5;
    s.characterNames = {"Ana", "Bors", "Cid", "Dara", "Eben", "Fenwick"};
    CharacterRecord king;
    king.number = 1;
    king.kingdom = 1;
    king.x = 2;
    king.y = 3;
    king.skills[0] = 4;
    // The hero starts as a copy of the king and so shares his kingdom, place and skill; only the
    // number differs.
    CharacterRecord hero = king;
    hero.number = 4;
    s.characters = {king, hero};
    s.locatedCharacters = {{2, 5, 5}, {5, 1, 1}};
    s.statuses = {7, 2, 7, 7, 2, 0};
    ProvinceRecord p;
    p.x = 2;
    p.y = 3;
    p.name = "Arden";
    p.owner = 1;
    p.tax = 7;
    s.provinces = {p};
    s.features = {{.number = 1, .x = 2, .y = 3, .monster = 5, .kind = 3}, {.number = 2, .x = 1, .y = 1}};
    s.items = {{.number = 1, .kind = 40, .holder = 1, .name = "Crown"}, {.number = 3, .kind = 7, .holder = 4}};
    // Only entries 1, 2 and 5 are filled; 0, 3 and 4 keep their default values, which leaves gaps
    // in the table.
    s.armies.resize(6);
    s.armies[1] = {.race = 1, .type = 1, .experience = 3, .x = 2, .y = 3, .leader = 4, .status = 7};
    s.armies[2] = {.race = 0, .type = 5, .experience = 2, .x = 2, .y = 3, .leader = 4, .status = 2};
    s.armies[5] = {.race = 0, .type = 0, .experience = 0, .x = 2, .y = 3, .leader = 254, .status = 3};
    s.discoveries = {{.number = 2, .name = "Pony Express"}, {.number = 25, .name = "Giant Fan"}};
    s.trailer.present = true;
    HeraldryEntry h;
    h.kingdom = 1;
    h.record[121] = 3;
    h.setMotto("Ever onward");
    s.trailer.heraldry = {h};
    return s;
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
    std::vector<uint8_t> turn = writeTurnFile(smallTurn());
    // The second seed is written only if the first succeeded; either failure makes the exit status
    // 1.
    bool ok = writeSeed(dir / "results-text", resultsText()) &&
              writeSeed(dir / "turn-file", std::string(turn.begin(), turn.end()));
    return ok ? 0 : 1;
}
