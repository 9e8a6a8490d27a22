#pragma once
// The folder listings of one operation (an open, a merge, a batch merge, a batch analysis, a
// find in files): every folder is listed the first time one of its files is looked for in the
// operation, and that listing answers every later lookup of the operation.  A player's game
// folder holds a thousand files and more, and one open looks for a few dozen siblings in it.
//
// A set of listings may outlive its operation (the application keeps one in its open context):
// each later operation then uses a folder's listing again only when the folder is provably
// unchanged since it was read, that is when its identity and its modification and change times
// are the same and those times lay well before the reading (a change made in the same tick of the
// file system's clock as the reading could not be told from none).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "core/formats/FileNames.h"
#include "core/model/OpenContext.h"

namespace marl {

class DirectoryListings {
public:
    // A folder changed less than this before it was read may have changed again, unseen, in the
    // same tick of the file system's clock (two seconds on FAT): its listing serves no later
    // operation.
    static constexpr int64_t kQuietNanoseconds = 2'000'000'000;

    DirectoryListings() = default;
    explicit DirectoryListings(int64_t quietNanoseconds) : quiet_(quietNanoseconds) {}

    // The listing of `directory` (as SplitName gives it), read now if this operation has not used
    // it yet and no unchanged earlier listing can stand for it.
    const DirectoryListing& of(std::string_view directory);

    // The file called `fileName` in `directory`: what DirectoryListing::find gives in a listing
    // of the folder taken now.
    std::optional<std::string> find(std::string_view directory, std::string_view fileName);

    // Starts the next operation: each folder is checked again at its first use in it.
    void beginOperation() { ++operation_; }

    // How many times a folder has been read so far.
    size_t foldersRead() const { return reads_; }

    // What tells one state of a folder from another.
    struct FolderStamp {
        bool valid = false;
        uint64_t device = 0;
        uint64_t inode = 0;
        int64_t modified = 0;  // nanoseconds
        int64_t changed = 0;   // nanoseconds
        bool operator==(const FolderStamp&) const = default;
    };

private:
    struct Kept {
        std::shared_ptr<const DirectoryListing> listing;  // null until read
        FolderStamp stamp;
        bool reusable = false;   // quiet long enough before the stamp to be trusted later
        uint64_t operation = 0;  // the last operation that used it
    };
    // The slot of `directory` checked for this operation: what earlier operations learnt of the
    // folder stays only while it is provably unchanged.
    Kept& check(const std::string& directory);
    // The slot's listing, read now when it has none.
    const DirectoryListing& read(Kept& slot, const std::string& directory);

    std::unordered_map<std::string, Kept> kept_;
    int64_t quiet_ = kQuietNanoseconds;
    uint64_t operation_ = 1;
    size_t reads_ = 0;
};

// Marks an operation on a context for as long as it runs: the outermost one starts a new
// operation of the context's listings, so that every folder is checked for changes once at its
// first use; an operation inside another (the opens and merges of a batch analysis) shares the
// listings of the outer one as they are.
class ListingScope {
public:
    explicit ListingScope(OpenContext& context) : context_(context)
    {
        if (!context_.listings)
            context_.listings = std::make_shared<DirectoryListings>();
        if (context_.listingDepth++ == 0)
            context_.listings->beginOperation();
    }
    ~ListingScope() { --context_.listingDepth; }
    ListingScope(const ListingScope&) = delete;
    ListingScope& operator=(const ListingScope&) = delete;

    DirectoryListings& listings() { return *context_.listings; }

private:
    OpenContext& context_;
};

}  // namespace marl
