#pragma once
// The program-wide values that opening files shares between documents.  The application owns one
// and passes it to every open, merge and batch operation; tests and the command-line tool make
// their own.
#include <string>

namespace marl {

struct OpenContext {
    // Full path of the file being read; the caption of the reader's premature-end message.
    std::string currentFileName;
    // A path text the next SetPathName records instead of the one it is given (set when a
    // wildcard name was resolved to a real file); cleared at the start of every open.
    std::string pathOverride;
    // Set while batch analysis opens turn files: files opened then are not added to the
    // recent-file list.
    bool batchOpening = false;
};

}  // namespace marl
