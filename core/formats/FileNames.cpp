/*
 * Takes turn-file names apart, builds the names of related files from the pieces and finds those
 * files on disk whatever their letter case. A DirectoryListing reads its folder once, in the
 * constructor, into a name buffer, an entry list and a hash table, and find answers from these.
 * For a folder that exists but cannot be listed, find tries a few spellings directly instead.
 * numberedSearch joins patterns and listings: it forms each candidate name, looks it up in one
 * listing and checks that the file opens.
 */
#include "core/formats/FileNames.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <system_error>

#if __has_include(<dirent.h>)
#include <dirent.h>
#define MARLDESK_HAVE_DIRENT 1
#else
#define MARLDESK_HAVE_DIRENT 0
#endif

#include "core/formats/DirectoryListings.h"
#include "core/model/GameDocument.h"
#include "core/support/LeadingNumber.h"
#include "core/support/Text.h"

namespace marl {

// For "games/xk12t5.k3" the directory is "games/", the name "XK12T5" and the extension ".K3",
// while fileName stays "xk12t5.k3". Only the last '.' cuts, so "a.b.k3" has the name "A.B".
SplitName splitName(std::string_view path)
{
    SplitName out;
    size_t slash = path.find_last_of('/');
    std::string_view file = path;
    if (slash != std::string_view::npos) {
        out.directory.assign(path.substr(0, slash + 1));
        file = path.substr(slash + 1);
    }
    out.fileName.assign(file);
    std::string upper = upperCase(file);
    size_t dot = upper.find_last_of('.');
    if (dot == std::string::npos) {
        out.name = upper;
    } else {
        out.name = upper.substr(0, dot);
        out.extension = upper.substr(dot);
    }
    return out;
}

// A leading decimal number, 0 without digits; the bound is far beyond any turn number.
static int leadingNumber(std::string_view text)
{
    return static_cast<int>(readLeadingNumber(text, 1000000000).value);
}

std::optional<int> turnNumberOfName(std::string_view name)
{
    size_t t = name.find('T');
    if (t == std::string_view::npos)
        return std::nullopt;
    return leadingNumber(name.substr(t + 1));
}

std::optional<std::string> turnSiblingName(std::string_view upperName, std::string_view prefix, int turn)
{
    size_t t = upperName.find('T');
    if (t == std::string_view::npos)
        return std::nullopt;
    std::string out(prefix);
    // A 'T' at position 2 means that the game text is empty, so "XKT5" with "SE" and 4 still gives
    // "SET4".
    if (upperName.size() > 2 && t > 2)
        out.append(upperName.substr(2, t - 2));
    else if (t < 2)
        return std::nullopt;  // the 'T' is part of the prefix itself: no turn number in this name
    out += 'T';
    out += std::to_string(turn);
    return out;
}

std::string gameTextOfName(std::string_view upperName)
{
    // The search starts behind the prefix, so a 'T' among the first two letters does not end the
    // text: "XT12T5" gives "12". Without a later 'T' the whole rest of the name is returned.
    size_t t = upperName.find('T', 2);
    if (upperName.size() <= 2)
        return {};
    return std::string(upperName.substr(2, t == std::string_view::npos ? std::string_view::npos : t - 2));
}

namespace {

// The letter case the names are compared in: ASCII letters only, as upperCase has it.
unsigned char upperByte(char c) { return static_cast<unsigned char>((c >= 'a' && c <= 'z') ? c - 'a' + 'A' : c); }

// FNV-1a over the upper-cased bytes: names equal without regard to case share a key.
uint64_t upperKey(std::string_view name)
{
    uint64_t h = 14695981039346656037ull;
    for (char c : name) {
        h ^= upperByte(c);
        h *= 1099511628211ull;
    }
    return h;
}

bool sameUpper(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (upperByte(a[i]) != upperByte(b[i]))
            return false;
    return true;
}

}  // namespace

void DirectoryListing::add(std::string_view name, Kind kind)
{
    // Offsets and lengths are kept in 32 bits, so a name that would take the buffer past that
    // range is left out rather than stored with a cut offset.
    if (name.size() > UINT32_MAX || names_.size() > UINT32_MAX - name.size())
        return;
    entries_.push_back({upperKey(name), static_cast<uint32_t>(names_.size()), static_cast<uint32_t>(name.size()), kind});
    names_.append(name);
}

DirectoryListing::DirectoryListing(std::string_view directory) : directory_(directory)
{
    std::string dir = directory_.empty() ? std::string(".") : directory_;
#if MARLDESK_HAVE_DIRENT
    // readdir gives the entry's type with its name on most file systems, which spares a stat of
    // every file looked up.
    if (DIR* d = ::opendir(dir.c_str())) {
        while (const dirent* e = ::readdir(d)) {
            std::string_view name(e->d_name);
            if (name == "." || name == "..")
                continue;
            // Links and types the file system does not report stay Unknown, so that isRegular asks
            // about them at lookup; a link to a regular file then counts as one.
            Kind kind = Kind::Unknown;
#ifdef DT_REG
            if (e->d_type == DT_REG)
                kind = Kind::Regular;
            else if (e->d_type != DT_UNKNOWN && e->d_type != DT_LNK)
                kind = Kind::Other;
#endif
            add(name, kind);
        }
        ::closedir(d);
    } else if (errno != ENOENT && errno != ENOTDIR) {
        // A folder that does not exist is simply empty. Another failure, such as a missing read
        // permission, is kept here and makes find try spellings one by one.
        listError_ = errno;
    }
#else
    std::error_code ec;
    std::filesystem::directory_iterator it(std::filesystem::path(dir), ec);
    if (!ec) {
        for (std::filesystem::directory_iterator end; it != end; it.increment(ec)) {
            if (ec)
                break;
            add(it->path().filename().string(), Kind::Unknown);
        }
    }
#endif
    // Linear probing from the key keeps the entries of one name in directory order along the
    // probe path, which is the order in which a case-insensitive lookup tries them.
    size_t capacity = 16;
    // The table is a power of two in size and at most half full: 8 names fit in 16 slots, 9 take
    // 32. The mask can thus stand for a remainder, and a free slot always remains to end the probe
    // loops in find.
    while (capacity < 2 * entries_.size())
        capacity *= 2;
    slots_.assign(capacity, 0);
    for (size_t i = 0; i < entries_.size(); ++i) {
        size_t s = entries_[i].key & (capacity - 1);
        while (slots_[s] != 0)
            s = (s + 1) & (capacity - 1);
        slots_[s] = static_cast<uint32_t>(i + 1);
    }
}

bool DirectoryListing::isRegular(const Entry& e) const
{
    if (e.kind != Kind::Unknown)
        return e.kind == Kind::Regular;
    std::error_code ec;
    return std::filesystem::is_regular_file(std::filesystem::path(directory_ + std::string(nameOf(e))), ec);
}

std::optional<std::string> DirectoryListing::find(std::string_view fileName) const
{
    // A name with a '/' would reach into another folder, so it is kept out of this branch; it goes
    // on to the table, which is empty here, and finds nothing.
    if (listError_ != 0 && !fileName.empty() && fileName.find('/') == std::string_view::npos) {
        std::string spellings[3] = {std::string(fileName), upperCase(fileName), std::string(fileName)};
        for (char& c : spellings[2])
            if (c >= 'A' && c <= 'Z')
                c = static_cast<char>(c - 'A' + 'a');
        for (const std::string& spelling : spellings) {
            std::error_code ec;
            std::string path = directory_ + spelling;
            if (std::filesystem::is_regular_file(std::filesystem::path(path), ec))
                return path;
        }
        return std::nullopt;
    }
    if (slots_.empty())
        return std::nullopt;
    uint64_t key = upperKey(fileName);
    size_t mask = slots_.size() - 1;
    size_t first = key & mask;
    const Entry* chosen = nullptr;
    // The exact pass does not look at the type. A folder named exactly as asked is thus chosen,
    // stops the second pass and ends in nullopt below, even when a regular file has the name in
    // another case.
    for (size_t s = first; slots_[s] != 0 && !chosen; s = (s + 1) & mask) {
        const Entry& e = entries_[slots_[s] - 1];
        if (e.key == key && nameOf(e) == fileName)
            chosen = &e;
    }
    // Without an exact match, the first regular file of the same name in another case.
    for (size_t s = first; slots_[s] != 0 && !chosen; s = (s + 1) & mask) {
        const Entry& e = entries_[slots_[s] - 1];
        if (e.key == key && sameUpper(nameOf(e), fileName) && isRegular(e))
            chosen = &e;
    }
    if (!chosen || !isRegular(*chosen))
        return std::nullopt;
    return directory_ + std::string(nameOf(*chosen));
}

bool canOpenForReading(const std::string& path)
{
    std::error_code ec;
    // On POSIX systems fopen in read mode can succeed on a directory, so directories are turned
    // away first.
    if (std::filesystem::is_directory(std::filesystem::path(path), ec))
        return false;
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f)
        return false;
    std::fclose(f);
    return true;
}

namespace {
// Kings 0..31 are looked for by a numbered search.
constexpr int kLastKingSearched = 31;
}  // namespace

std::vector<NumberedMatch> numberedSearch(const std::string& directory, std::string_view pattern)
{
    DirectoryListings listings;
    return numberedSearch(listings, directory, pattern);
}

std::vector<NumberedMatch> numberedSearch(DirectoryListings& listings, const std::string& directory,
                                          std::string_view pattern)
{
    std::vector<NumberedMatch> matches;
    size_t star = pattern.find_last_of('*');
    if (star == std::string_view::npos || star + 1 != pattern.size())
        return matches;
    const DirectoryListing& listing = listings.of(directory);
    for (int n = 0; n <= kLastKingSearched; ++n) {
        std::string name = std::string(pattern.substr(0, star)) + std::to_string(n);
        // For "AUX12.K*" the names run from "AUX12.K0" to "AUX12.K31", without leading zeros. The
        // file is opened as a test, so one that is listed but not readable is left out.
        if (std::optional<std::string> found = listing.find(name); found && canOpenForReading(*found))
            matches.push_back({n, name, *found});
    }
    return matches;
}

std::string turnFilePattern(const GameDocument& doc)
{
    std::string name = splitName(doc.pathName).name;
    if (!name.empty())
        name[0] = 'X';
    return name + ".K*";
}

std::string auxFilePattern(const GameDocument& doc) { return "AUX" + std::to_string(doc.gameNumber) + ".K*"; }

}  // namespace marl
