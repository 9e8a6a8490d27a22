// Writes the seed corpus of find_in_files_fuzz into the directory named on the command line: a
// selector byte (which short strings are searched for) followed by text shaped like a results
// file: matches at line starts and ends, CR LF and bare CR line ends, lines longer than one piece
// of the output, and enough matching lines to reach the output's line limit.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

void save(const std::filesystem::path& dir, const std::string& name, char selector, const std::string& text)
{
    std::ofstream out(dir / name, std::ios::binary);
    out << selector << text;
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
    // Selector 0x08: "a", "ab", "a"; 0x1a: "ab", "\r"... (three bits per string).
    save(dir, "short", 0x08, "Tobin Reed moves to 0805.\r\nAn army of 300 abides in Brenmark.\r\nnothing here\r\n");
    save(dir, "bare-cr", 0x13, "a line\rb\ra second\rlast without an end");
    save(dir, "long-line", 0x00, std::string(700, 'a') + "b\r\n" + std::string(300, 'z') + "ab\r\n");
    std::string many;
    for (int i = 0; i < 1200; ++i)
        many += "aaaa line " + std::to_string(i) + "\r\n";
    save(dir, "many-matches", 0x2d, many);
    save(dir, "no-match", 0x3f, "zzzz\n\n\nzz\r\n");
    return 0;
}
