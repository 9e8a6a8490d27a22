#pragma once
// The program-wide values that opening files shares between documents.  The application owns one
// and passes it to every open, merge and batch operation; tests and the command-line tool make
// their own.
#include <memory>
#include <string>

namespace marl {

class DirectoryListings;

struct OpenContext {
    // Full path of the file being read; the caption of the reader's premature-end message.
    std::string currentFileName;
    // A path text the next SetPathName records instead of the one it is given (set when a
    // wildcard name was resolved to a real file); cleared at the start of every open.
    std::string pathOverride;
    // Set while batch analysis opens turn files: files opened then are not added to the
    // recent-file list.
    bool batchOpening = false;
    // The "Heraldry"/"Directory" setting: where the ancestral symbol files are.  A relative
    // directory (the default "./" among them) is taken relative to the turn file's folder.
    std::string heraldryDirectory = "./";
    // The symbol files installed with the program, tried when a relative heraldry directory lacks
    // one; empty when the program knows of none.
    std::string installedHeraldryDirectory;
    // The folder listings of the opens, merges and batch operations made with this context (see
    // ListingScope), made at the first of them; a folder's listing serves a later operation only
    // while the folder is unchanged.
    std::shared_ptr<DirectoryListings> listings;
    int listingDepth = 0;  // how many ListingScopes are open on this context
};

}  // namespace marl
