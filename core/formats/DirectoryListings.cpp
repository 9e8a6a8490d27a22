/*
 * Answers file lookups from folder listings held in one slot per directory text. A lookup goes
 * first through check, which settles once per operation whether the held listing may stay, then
 * through read, which lists the folder when the slot has none. The two share the slot: check
 * clears it and read fills it, so read must follow check.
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

DirectoryListings::Kept& DirectoryListings::check(const std::string& directory)
{
    Kept& slot = kept_[directory];
    // Operations count from 1 and a new slot holds 0, so a slot just made by the lookup above
    // falls through to the stamping.
    if (slot.operation == operation_)
        return slot;
    // The stamp is taken before the reading: a change during the reading shows at the next check.
    FolderStamp stamp = stampOf(directory);
    if (!slot.reusable || !stamp.valid || stamp != slot.stamp) {
        int64_t quietBefore = wallClockNanoseconds() - quiet_;
        slot.listing.reset();
        slot.stamp = stamp;
        // With the default two seconds, a folder changed one second before this point is listed
        // again in the next operation, while one changed five seconds before keeps its listing for
        // as long as its stamp stays equal.
        slot.reusable = stamp.valid && stamp.modified < quietBefore && stamp.changed < quietBefore;
    }
    slot.operation = operation_;
    return slot;
}

const DirectoryListing& DirectoryListings::read(Kept& slot, const std::string& directory)
{
    if (!slot.listing) {
        slot.listing = std::make_shared<const DirectoryListing>(directory);
        ++reads_;
    }
    return *slot.listing;
}

const DirectoryListing& DirectoryListings::of(std::string_view directory)
{
    std::string key(directory);
    return read(check(key), key);
}

std::optional<std::string> DirectoryListings::find(std::string_view directory, std::string_view fileName)
{
    return of(directory).find(fileName);
}

}  // namespace marl
