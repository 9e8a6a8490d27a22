// Writes the seed corpus of aux_file_fuzz into the directory named on the command line: an
// auxiliary file as the program writes it, and lines of every form the reader distinguishes.
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "core/formats/AuxFile.h"
#include "core/formats/TurnFileReader.h"
#include "core/model/GameDocument.h"
#include "core/support/UserInterface.h"
#include "fuzz/FuzzSupport.h"
#include "tests/support/AllyFixtures.h"
#include "tests/support/SilentUserInterface.h"

using marl::fuzz::writeSeed;

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s DIRECTORY\n", argv[0]);
        return 2;
    }
    std::filesystem::path dir = argv[1];
    std::filesystem::create_directories(dir);

    marl::SilentUserInterface ui;
    auto doc = std::make_unique<marl::GameDocument>(ui);
    std::vector<uint8_t> ally = marl::testing::writeTurnFile(marl::testing::allyTurnForMerge(7));
    if (marl::readTurnFile(*doc, ally, "XK12T5.K7"))
        writeSeed(dir / "written", marl::auxFileText(*doc));
    writeSeed(dir / "forms",
         "#province_number,province_name,terrain,race,owner,tax,army_type_1,army_type_2\n"
         "0101,Mare,Forest-island,,,Poor\n"
         "0506,Brenmark,plain,ELVES,7,12,Light Cavalry,wh\r\n"
         "0607,Tollmark,Sea,Mer,5,Rich,HC\n"
         "0707,Odd,Swamp,Vam,,Prosp,Va,Ma\n"
         "no comma\n"
         "9999,Far,Plain,Hum,1,Rich\n");
    // Large enough that the reader's search for each line feed runs over long stretches: lines
    // longer than a read takes at once, and many short ones after them.
    std::string large = "0202," + std::string(3000, 'x') + ",Plain\n" + std::string(5000, 'y');
    for (int i = 0; i < 2000; ++i)
        large += "0303,Name" + std::to_string(i) + ",Forest,Elves,3,Poor\r\n";
    writeSeed(dir / "large", large);
    return 0;
}
