// Writes the seed corpus of moves_file_fuzz into the directory named on the command line: moves
// files of a small kingdom with full plans, with and without messages and comments.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "core/formats/MovesFile.h"
#include "core/support/UserInterface.h"
#include "tests/support/MovesFixtures.h"
#include "tests/support/SilentUserInterface.h"

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s DIRECTORY\n", argv[0]);
        return 2;
    }
    std::filesystem::path dir = argv[1];
    std::filesystem::create_directories(dir);
    marl::SilentUserInterface ui;
    auto save = [&](const std::string& name, const std::string& bytes) {
        std::ofstream out(dir / name, std::ios::binary);
        out << bytes;
    };

    auto doc = std::make_unique<marl::GameDocument>(ui);
    marl::testing::prepareMovesKingdom(*doc, 3);
    save("empty-plans.qv", marl::composeMovesFile(*doc, "QV12T5", ".K3").bytes);
    marl::testing::fillFullPlans(*doc);
    std::string full = marl::composeMovesFile(*doc, "QV12T5", ".K3").bytes;
    save("full-plans.qv", full);
    save("comments.qv", full + "Thanks for the game\r\nTo: 40, Lord Far\r\nlost\r\n");
    doc->kingdomMessages = {};
    save("no-messages.qv", marl::composeMovesFile(*doc, "QV12T5", ".K3").bytes);
    return 0;
}
