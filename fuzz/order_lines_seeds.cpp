// Writes the seed corpus of order_lines_fuzz into the directory named on the command line: scripts
// in the line form with each kind of order, and a few that are refused.
#include <cstdio>
#include <filesystem>
#include <string>

#include "fuzz/FuzzSupport.h"

using marl::fuzz::writeSeed;

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: order_lines_seeds DIRECTORY\n");
        return 2;
    }
    std::filesystem::path dir(argv[1]);
    std::filesystem::create_directories(dir);
    bool ok = writeSeed(dir / "kinds.txt",
                    "# every kind of list\n12 1 0 66 0\n12 2 2 4 0 0 9 3 4 \"Hail\" -1\n12 3 3 0 0 1 2 -1\n"
                    "12 4 14 30 0 200\n12 5 5 30 0\n20 SP 3 8 -1\n20 1 9 16 66 7\n") &&
              writeSeed(dir / "refused.txt", "12 1 4 0 0 -1\n12 9 1 0 0\n99 1 1 0 0\n12 2 x\n12 SP 4 \"open\n") &&
              writeSeed(dir / "crlf.txt", "12 1 1 65 0\r\n\r\n20 2 0 66 0\r\n");
    return ok ? 0 : 1;
}
