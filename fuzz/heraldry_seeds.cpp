// Writes the seed corpus of heraldry_fuzz: a complete heraldry text with CR LF line ends, the
// same with LF, and a file of short lines.
#include <cstdio>
#include <fstream>
#include <string>

namespace {

std::string completeText(const char* eol)
{
    std::string t;
    for (int g = 0; g < 4; ++g) {
        t += "G" + std::to_string(g);
        for (int r = 0; r < 28; ++r)
            t += (r + g) % 3 ? "?0" : "0?";
        t += eol;
    }
    t += "CO0102040507;>?";
    t += eol;
    t += "PT1";
    t += eol;
    t += "MOStrength and honour.";
    t += eol;
    return t;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: heraldry_seeds DIRECTORY\n");
        return 2;
    }
    const std::string dir = argv[1];
    const std::pair<const char*, std::string> seeds[] = {
        {"crlf.her", completeText("\r\n")},
        {"lf.her", completeText("\n")},
        {"short.her", "G0010\nG1\n\nG3?\nCO4\n1\nMO.\n"},
    };
    for (const auto& [name, text] : seeds) {
        std::ofstream out(dir + "/" + name, std::ios::binary);
        out << text;
        if (!out) {
            std::fprintf(stderr, "cannot write %s/%s\n", dir.c_str(), name);
            return 1;
        }
    }
    return 0;
}
