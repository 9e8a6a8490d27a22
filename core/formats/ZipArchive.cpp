// The one place libarchive is used: its zip reader over the bytes in memory.
#include "core/formats/ZipArchive.h"

#include <archive.h>
#include <archive_entry.h>

#include <algorithm>
#include <memory>
#include <set>

#include "core/support/Format.h"

namespace marl {

namespace {

// Held by the unique_ptr in readZipArchive, so the archive is released on each return path,
// refusals included.
struct ArchiveCloser {
    void operator()(archive* a) const { archive_read_free(a); }
};

// Changes only the ASCII letters a to z, whatever the locale; other bytes stay, so names that
// differ only in the case of an accented letter count as different.
std::string upper(std::string_view s)
{
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; });
    return out;
}

// The library's text may be null when no error was recorded. It is copied because it belongs to
// the archive and goes away with it.
std::string libraryReason(archive* a)
{
    const char* text = archive_error_string(a);
    return text && *text ? std::string(text) : std::string("unreadable data");
}

// The file name a member's path gives, or why the path is refused.
bool memberFileName(std::string_view path, std::string& name, std::string& refusal)
{
    // A string_view need not end in a null character, which "%s" relies on.
    auto quoted = [&] { return std::string(path); };
    if (path.empty()) {
        refusal = "a member has no name";
        return false;
    }
    if (path.front() == '/' || path.front() == '\\' || (path.size() >= 2 && path[1] == ':')) {
        refusal = format("the member '%s' has an absolute path", quoted().c_str());
        return false;
    }
    // Read as unsigned: where char is signed, bytes from 0x80 up would be negative and count as
    // control characters.
    for (unsigned char c : path)
        if (c < 0x20 || c == 0x7f) {
            refusal = "a member's name holds a control character";
            return false;
        }
    size_t start = 0;
    std::string_view part;
    // The "<=" gives a path ending in a separator an empty last part: "a/b/" yields "a", "b" and
    // "", and so has no file name.
    while (start <= path.size()) {
        size_t end = path.find_first_of("/\\", start);
        if (end == std::string_view::npos)
            end = path.size();
        part = path.substr(start, end - start);
        // Only a whole part counts, so "a..b" passes.
        if (part == "..") {
            refusal = format("the member '%s' points outside its folder (\"..\")", quoted().c_str());
            return false;
        }
        start = end + 1;
    }
    // `part` is the last one: the file name.
    if (part.empty() || part == ".") {
        // readZipArchive looks for the words "no file name" in this text to recognise folder
        // entries; keep the two in step.
        refusal = format("the member '%s' has no file name", quoted().c_str());
        return false;
    }
    name = std::string(part);
    return true;
}

}  // namespace

bool looksLikeZip(std::string_view bytes) { return bytes.starts_with("PK"); }

ArchiveContents readZipArchive(std::string_view bytes)
{
    ArchiveContents out;
    // Moves `out` away, so each call must be returned at once. Clearing the members first keeps a
    // partly read archive from being handed over.
    auto refuse = [&out](std::string reason) {
        out.members.clear();
        out.refusal = std::move(reason);
        return std::move(out);
    };

    std::unique_ptr<archive, ArchiveCloser> a(archive_read_new());
    if (!a)
        return refuse("out of memory");
    archive_read_support_format_zip(a.get());
    if (archive_read_open_memory(a.get(), bytes.data(), bytes.size()) != ARCHIVE_OK)
        return refuse(format("it is damaged or not a zip archive (%s)", libraryReason(a.get()).c_str()));

    // An archive that unpacks to far more than it holds is a bomb, whatever its members claim.
    const size_t expansionLimit =
        std::min(kArchiveTotalSizeLimit, bytes.size() > kArchiveTotalSizeLimit / kArchiveExpansionLimit
                                             ? kArchiveTotalSizeLimit
                                             : bytes.size() * kArchiveExpansionLimit);
    size_t entries = 0;
    size_t total = 0;
    std::set<std::string> names;
    for (;;) {
        archive_entry* entry = nullptr;
        int r = archive_read_next_header(a.get(), &entry);
        if (r == ARCHIVE_EOF)
            break;
        if (r != ARCHIVE_OK)
            return refuse(format("it is damaged (%s)", libraryReason(a.get()).c_str()));
        // Counted before folders are skipped: 64 entries pass and the 65th refuses the archive.
        if (++entries > kArchiveMemberLimit)
            return refuse(format("it holds more than %zu members", kArchiveMemberLimit));

        const char* rawPath = archive_entry_pathname(entry);
        std::string name;
        std::string refusal;
        mode_t type = archive_entry_filetype(entry);
        // A null path becomes the empty one, which is refused, so rawPath can be printed once
        // `named` has been checked.
        bool named = memberFileName(rawPath ? rawPath : "", name, refusal);
        // "maps/" has no file name and "maps" has one; both are passed over as folders. A folder
        // with an absolute path or ".." still refuses the archive.
        if (type == AE_IFDIR && (named || refusal.find("no file name") != std::string::npos))
            continue;
        if (!named)
            return refuse(refusal);
        if (archive_entry_is_encrypted(entry))
            return refuse(format("the member '%s' is encrypted", rawPath));
        if (archive_entry_hardlink(entry) || archive_entry_symlink(entry) || type == AE_IFLNK)
            return refuse(format("the member '%s' is a link", rawPath));
        if (type != AE_IFREG)
            return refuse(format("the member '%s' is not a plain file (a device, a pipe, ...)", rawPath));
        // Compared without folders, so "a/X.k1" and "b/x.K1" clash.
        if (!names.insert(upper(name)).second)
            return refuse(format("two members are named '%s'", name.c_str()));
        // An early refusal on the declared size, which may be absent or wrong; the read loop
        // counts the real bytes.
        if (archive_entry_size_is_set(entry) && archive_entry_size(entry) > static_cast<la_int64_t>(kArchiveMemberSizeLimit))
            return refuse(format("the member '%s' is larger than %zu MB", rawPath, kArchiveMemberSizeLimit >> 20));

        ArchiveMember member{name, {}};
        char buffer[64 * 1024];
        for (;;) {
            la_ssize_t n = archive_read_data(a.get(), buffer, sizeof buffer);
            if (n == 0)
                break;
            // Warnings too: a wrong checksum is only a warning to the library.
            if (n < 0)
                return refuse(format("the member '%s' is damaged (%s)", rawPath, libraryReason(a.get()).c_str()));
            size_t got = static_cast<size_t>(n);
            // Checked before appending, so a member's buffer never grows past the limit.
            if (member.bytes.size() + got > kArchiveMemberSizeLimit)
                return refuse(format("the member '%s' is larger than %zu MB", rawPath, kArchiveMemberSizeLimit >> 20));
            total += got;
            if (total > kArchiveTotalSizeLimit)
                return refuse(format("it unpacks to more than %zu MB", kArchiveTotalSizeLimit >> 20));
            // A 1,000-byte archive may unpack to 100,000 bytes. Above 671,088 bytes the limit
            // equals the total limit, and the check before this one decides.
            if (total > expansionLimit)
                return refuse(format("it unpacks to more than %zu times its own size", kArchiveExpansionLimit));
            member.bytes.append(buffer, got);
        }
        out.members.push_back(std::move(member));
    }
    // Asked after all headers have been read; a negative answer means the library cannot tell, and
    // does not refuse.
    if (archive_read_has_encrypted_entries(a.get()) > 0)
        return refuse("it is encrypted");
    return out;
}

}  // namespace marl
