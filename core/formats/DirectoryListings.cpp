/*
 * Answers folder lookups from kept listings and decides when a folder has to be read again. A
 * lookup first accepts a listing already used in the current operation, then an older one whose
 * folder stamp is unchanged, and otherwise reads the folder and replaces the entry.
 */
#include "core/formats/DirectoryListings.h"

#include <chrono>

#if __has_include(<sys/stat.h>)
#include <sys/stat.h>
#define MARLDESK_HAVE_STAT 1
#else
#define MARLDESK_HAVE_STAT 0
#endif

namespace marl {

namespace {

// A failed stat, or a platform without it, leaves the stamp invalid, which makes `of` read the
// folder anew in each operation.
DirectoryListings::FolderStamp stampOf(const std::string& directory)
{
    DirectoryListings::FolderStamp stamp;
#if MARLDESK_HAVE_STAT
    struct stat st {};
    if (::stat(directory.empty() ? "." : directory.c_str(), &st) != 0)
        return stamp;
    stamp.valid = true;
    stamp.device = static_cast<uint64_t>(st.st_dev);
    stamp.inode = static_cast<uint64_t>(st.st_ino);
#if defined(__APPLE__)
    stamp.modified = int64_t{st.st_mtimespec.tv_sec} * 1'000'000'000 + st.st_mtimespec.tv_nsec;
    stamp.changed = int64_t{st.st_ctimespec.tv_sec} * 1'000'000'000 + st.st_ctimespec.tv_nsec;
#else
    stamp.modified = int64_t{st.st_mtim.tv_sec} * 1'000'000'000 + st.st_mtim.tv_nsec;
    stamp.changed = int64_t{st.st_ctim.tv_sec} * 1'000'000'000 + st.st_ctim.tv_nsec;
#endif
#else
    (void)directory;
#endif
    return stamp;
}

int64_t wallClockNanoseconds()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

}  // namespace

const DirectoryListing& DirectoryListings::of(std::string_view directory)
{
    std::string key(directory);
    auto it = kept_.find(key);
    if (it != kept_.end() && it->second.operation == operation_)
        return *it->second.listing;
    // The stamp is taken before the reading: a change during the reading shows at the next check.
    FolderStamp stamp = stampOf(key);
    if (it != kept_.end() && it->second.reusable && stamp.valid && stamp == it->second.stamp) {
        // Later lookups in this operation now return above without another stat.
        it->second.operation = operation_;
        return *it->second.listing;
    }
    int64_t now = wallClockNanoseconds();
    Kept fresh;
    fresh.listing = std::make_shared<const DirectoryListing>(directory);
    fresh.stamp = stamp;
    // With the default two seconds, a folder changed 1.5 seconds before the reading serves this
    // operation only.
    fresh.reusable = stamp.valid && stamp.modified < now - quiet_ && stamp.changed < now - quiet_;
    fresh.operation = operation_;
    ++reads_;
    Kept& slot = kept_[key];
    // This drops the earlier listing, so a returned reference must not be held into a later
    // operation.
    slot = std::move(fresh);
    return *slot.listing;
}

}  // namespace marl
