#pragma once
// Zip archives built in memory for tests, seeds and the sample game, written by libarchive: plain
// members and the hostile ones a packed turn must be refused for.
#include <string>
#include <vector>

namespace marl::testing {

struct ZipMember {
    enum Kind { File, Folder, Symlink };
    std::string path;
    std::string bytes;  // a link's target for Symlink
    Kind kind = File;
    // When not 0, the Unix mode the central directory gives the member instead (a device, a pipe).
    unsigned unixMode = 0;
};

struct ZipOptions {
    bool store = false;         // members stored as they are instead of deflated
    std::string passphrase;     // not empty: members encrypted with it
};

std::string buildZip(const std::vector<ZipMember>& members, const ZipOptions& options = {});

}  // namespace marl::testing
