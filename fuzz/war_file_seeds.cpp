// Writes the seed corpus of war_file_fuzz into the directory named on the command line: a few
// battles of game 12 that the reader accepts, from an empty one to full sides.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "core/formats/WarFile.h"
#include "fuzz/FuzzSupport.h"

namespace {

// Sets just these four fields; the others keep the defaults of BattleArmy.
marl::BattleArmy army(int race, int type, int quality, int fanatical)
{
    marl::BattleArmy a;
    a.race = race;
    a.type = type;
    a.quality = quality;
    a.fanaticalPercent = fanatical;
    return a;
}

// The length is passed along with the pointer, so zero bytes inside the encoded file do not end
// the seed early.
bool write(const std::filesystem::path& path, const std::vector<uint8_t>& bytes)
{
    return marl::fuzz::writeSeed(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: war_file_seeds DIRECTORY\n");
        return 2;
    }
    std::filesystem::path dir(argv[1]);
    std::filesystem::create_directories(dir);

    // Left at its defaults: a battle with nothing filled in.
    marl::BattleSetup empty;
    marl::BattleSetup small;
    small.terrain = marl::BATTLE_FOREST;
    small.minWidth = 3;
    small.maxWidth = 6;
    small.provinceNumber = 512;
    small.column = 4;
    small.row = 11;
    small.duelChance = 20;
    small.attackerDuelVictory = 60;
    small.attacker.leaderText = "17";
    small.attacker.alignment = 1;
    small.attacker.tacticsSkill = 6;
    small.attacker.oratoryChance = 30;
    small.attacker.fanaticalFrontUnit = true;
    small.attacker.addArmy(army(1, 1, 3, 10));
    small.attacker.addArmy(army(4, 11, 5, 0));
    small.defender.leaderText = "254";
    small.defender.alignment = 3;
    small.defender.phantasmalChance = 50;
    small.defender.phantasmalLevel = 2;
    small.defender.addArmy(army(9, 17, 2, 0));
    // The copy already has two attacking armies and one defending army, which is why the loops
    // below start at 2 and at 1: each side ends with kMaxBattleArmies if every addArmy succeeds.
    marl::BattleSetup full = small;
    full.terrain = marl::BATTLE_SEA;
    full.minWidth = 5;
    full.maxWidth = 10;
    // The remainders vary the fields within fixed ranges: race 0 to 14, quality 0 to 7, fanatical
    // share 0 to 100. Type 15 is replaced by 14, so an i of 15 would give race 0, type 14, quality
    // 7 and 45 percent.
    for (int i = 2; i < marl::kMaxBattleArmies; ++i)
        full.attacker.addArmy(army(i % 15, i % 23 == 15 ? 14 : i % 23, i % 8, i * 3 % 101));
    // Odd i gives type 21 and even i type 14, all of race 13.
    for (int i = 1; i < marl::kMaxBattleArmies; ++i)
        full.defender.addArmy(army(13, i % 2 ? 21 : 14, i % 8, 0));

    // Writing stops at the first seed that fails, and the exit status is then 1.
    bool ok = write(dir / "empty.war", marl::encodeWarFile(empty, 12)) &&
              write(dir / "small.war", marl::encodeWarFile(small, 12)) &&
              write(dir / "full.war", marl::encodeWarFile(full, 12));
    return ok ? 0 : 1;
}
