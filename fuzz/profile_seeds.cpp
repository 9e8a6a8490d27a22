// Writes the seed corpus of profile_fuzz into the directory named on the command line: settings
// files of the forms the reader meets (CR LF and LF, comments, quoted values, a section twice),
// each followed by a key to write and one to remove.
#include <cstdio>
#include <filesystem>
#include <string>

#include "fuzz/FuzzSupport.h"

namespace {

using marl::fuzz::writeSeed;

std::string input(const std::string& file, const char* section, const char* key, const char* value, const char* removed)
{
    return file + '\0' + section + '\0' + key + '\0' + value + '\0' + removed;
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
    writeSeed(dir / "crlf",
         input("; by hand\r\n[Recent File List]\r\nFile1=/games/XK12T5.K3\r\n\r\n[Display]\r\nBorderType = 2\r\n"
               "ShowHeroes=1\r\n",
               "display", "bordertype", "3", "ShowHeroes"));
    writeSeed(dir / "lf-quoted",
         input("[Find]\nText1=\" Brann \"\nText2=x\n[Heraldry]\nDirectory=./\n", "Find", "Text3", " spaced ", "Text2"));
    writeSeed(dir / "twice",
         input("[A]\nx=1\n[B]\ny=2\n[a]\nz=3\nx=4\n", "A", "z", "\"q\"", "x"));
    writeSeed(dir / "empty", input("", "New", "Key", "", "Other"));
    return 0;
}
