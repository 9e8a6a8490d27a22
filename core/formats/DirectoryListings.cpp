#include "core/formats/DirectoryListings.h"

#include <cerrno>
#include <chrono>
#include <vector>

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
    stamp.bytes = st.st_size > 0 ? static_cast<uint64_t>(st.st_size) : 0;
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

#if MARLDESK_HAVE_STAT
// What the file system says of one spelling of a name: whether an entry of that name exists, and
// whether it is (or, as a symbolic link, leads to) a regular file.
struct Spelling {
    bool exists = false;
    bool regular = false;
    bool link = false;
    uint64_t device = 0;
    uint64_t inode = 0;
};

// nullopt when the file system could not say (anything but "no such entry").
std::optional<Spelling> askSpelling(const std::string& path)
{
    Spelling s;
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0)
        return errno == ENOENT ? std::optional<Spelling>(s) : std::nullopt;
    s.exists = true;
    s.device = static_cast<uint64_t>(st.st_dev);
    s.inode = static_cast<uint64_t>(st.st_ino);
    s.link = S_ISLNK(st.st_mode);
    s.regular = S_ISREG(st.st_mode) || (s.link && ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode));
    return s;
}
#endif

// The lookup of `fileName` in `directory` settled by asking the file system for each spelling of
// the name in other letter cases (ASCII letters, as the listing compares them), without listing
// the folder; nullopt when that cannot give the listing's answer (two spellings are files, whose
// order only the listing tells; the file system folds letter case; the name has too many
// spellings for what `spellingsLeft` allows; or the file system gave an error).  `throughLink` is
// set when a spelling asked was a symbolic link.
std::optional<std::optional<std::string>> findBySpellings(const std::string& directory, std::string_view fileName,
                                                          int& spellingsLeft, bool& throughLink)
{
#if MARLDESK_HAVE_STAT
    if (fileName.empty() || fileName == "." || fileName == ".." ||
        fileName.find_first_of(std::string_view("/\0", 2)) != std::string_view::npos)
        return std::nullopt;
    std::vector<size_t> letters;
    for (size_t i = 0; i < fileName.size(); ++i)
        if ((fileName[i] >= 'a' && fileName[i] <= 'z') || (fileName[i] >= 'A' && fileName[i] <= 'Z'))
            letters.push_back(i);
    if (letters.size() >= 16 || (int64_t{1} << letters.size()) > spellingsLeft)
        return std::nullopt;
    const int spellings = 1 << letters.size();

    // Spelling 0 is the name as asked for; spelling m flips the case of the letters in m's bits.
    auto path = [&](int m) {
        std::string p = directory;
        p.append(fileName);
        for (size_t b = 0; b < letters.size(); ++b)
            if (m & (1 << b)) {
                char& c = p[directory.size() + letters[b]];
                c = static_cast<char>(c ^ 0x20);
            }
        return p;
    };
    auto ask = [&](int m) {
        --spellingsLeft;
        std::optional<Spelling> s = askSpelling(path(m));
        throughLink = throughLink || (s && s->link);
        return s;
    };
    std::optional<Spelling> exact = ask(0);
    if (!exact)
        return std::nullopt;
    if (exact->exists) {
        // An exact entry wins, file or not, unless another spelling is the same entry: then the file
        // system may fold case, and the entry's own spelling is known only to a listing.
        if (spellings > 1) {
            std::optional<Spelling> flipped = ask(spellings - 1);
            if (!flipped || (flipped->exists && flipped->device == exact->device && flipped->inode == exact->inode))
                return std::nullopt;
        }
        return exact->regular ? std::optional<std::string>(path(0)) : std::optional<std::string>();
    }
    std::optional<std::string> found;
    for (int m = 1; m < spellings; ++m) {
        std::optional<Spelling> other = ask(m);
        if (!other)
            return std::nullopt;
        if (!other->regular)
            continue;
        if (found)
            return std::nullopt;  // two files: the one first in the folder's order wins
        found = path(m);
    }
    return std::optional<std::optional<std::string>>(std::move(found));
#else
    (void)directory;
    (void)fileName;
    (void)spellingsLeft;
    (void)throughLink;
    return std::nullopt;
#endif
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
    if (slot.operation == operation_)
        return slot;
    // The stamp is taken before the reading: a change during the reading shows at the next check.
    FolderStamp stamp = stampOf(directory);
    if (slot.reusable && stamp.valid && stamp == slot.stamp) {
        std::erase_if(slot.settled, [](const auto& entry) { return !entry.second.lasting; });
    } else {
        int64_t quietBefore = wallClockNanoseconds() - quiet_;
        slot.listing.reset();
        slot.settled.clear();
        slot.stamp = stamp;
        slot.reusable = stamp.valid && stamp.modified < quietBefore && stamp.changed < quietBefore;
    }
    slot.operation = operation_;
    slot.spellingsLeft = kSpellingsPerFolder;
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
    std::string key(directory);
    Kept& slot = check(key);
    if (!slot.listing && slot.stamp.valid && slot.stamp.bytes >= largeFolderBytes_) {
        std::string name(fileName);
        if (auto known = slot.settled.find(name); known != slot.settled.end())
            return known->second.path;
        bool throughLink = false;
        if (auto settled = findBySpellings(key, fileName, slot.spellingsLeft, throughLink)) {
            // A link's target may change without its folder changing.
            slot.settled.emplace(std::move(name), Kept::Settled{*settled, slot.reusable && !throughLink});
            return *settled;
        }
    }
    return read(slot, key).find(fileName);
}

}  // namespace marl
