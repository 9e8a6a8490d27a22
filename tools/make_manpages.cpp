// Writes the manual pages of marldesk and marldesk-cli from the manuals their --help prints.
// usage: make_manpages OUTDIR
#include <cstdio>
#include <string>

#include "core/document/Manual.h"
#include "core/support/SafeFile.h"
#include "core/support/Version.h"

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_manpages OUTDIR\n");
        return 2;
    }
    for (const marl::ManualPage* page : {&marl::guiManual(), &marl::cliManual()}) {
        std::string path = std::string(argv[1]) + "/" + page->program + ".1";
        marl::WriteResult written = marl::writeFileSafely(path, marl::manPage(*page, marl::kVersion, marl::kReleaseDate));
        if (!written) {
            std::fprintf(stderr, "make_manpages: could not write %s\n", written.error.c_str());
            return 1;
        }
    }
    return 0;
}
