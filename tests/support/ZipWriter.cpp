/*
 * Builds a zip archive in a string through libarchive, then edits the finished bytes where a
 * member asks for a special mode. Format and options are set before the archive is opened; each
 * member then gets a header and, for a non-empty file, its data. Closing writes the central
 * directory, so the edit can only come after it. Errors reported through check end the build with
 * an exception.
 */
#include "tests/support/ZipWriter.h"

#include <archive.h>
#include <archive_entry.h>

#include <stdexcept>

namespace marl::testing {

namespace {

// libarchive's write callback: `out` is the string given to archive_write_open, and returning the
// full size reports everything as written.
la_ssize_t append(archive*, void* out, const void* data, size_t size)
{
    static_cast<std::string*>(out)->append(static_cast<const char*>(data), size);
    return static_cast<la_ssize_t>(size);
}

void check(archive* a, int r)
{
    // Warnings pass; only codes below ARCHIVE_WARN, which are failures, throw.
    if (r < ARCHIVE_WARN)
        throw std::runtime_error(archive_error_string(a) ? archive_error_string(a) : "libarchive failed");
}

uint32_t le32(const std::string& s, size_t at)
{
    return static_cast<uint32_t>(static_cast<unsigned char>(s[at])) |
           static_cast<uint32_t>(static_cast<unsigned char>(s[at + 1])) << 8 |
           static_cast<uint32_t>(static_cast<unsigned char>(s[at + 2])) << 16 |
           static_cast<uint32_t>(static_cast<unsigned char>(s[at + 3])) << 24;
}

}  // namespace

std::string buildZip(const std::vector<ZipMember>& members, const ZipOptions& options)
{
    std::string out;
    archive* a = archive_write_new();
    check(a, archive_write_set_format_zip(a));
    // A last block of one byte means no padding after the end of the archive.
    check(a, archive_write_set_bytes_in_last_block(a, 1));
    if (options.store)
        check(a, archive_write_set_options(a, "zip:compression=store"));
    if (!options.passphrase.empty()) {
        check(a, archive_write_set_options(a, "zip:encryption=zipcrypt"));
        check(a, archive_write_set_passphrase(a, options.passphrase.c_str()));
    }
    check(a, archive_write_open(a, &out, nullptr, append, nullptr));
    for (const ZipMember& m : members) {
        archive_entry* e = archive_entry_new();
        archive_entry_set_pathname(e, m.path.c_str());
        // A fixed time keeps the members' dates independent of when the archive is built.
        archive_entry_set_mtime(e, 1700000000, 0);
        switch (m.kind) {
        case ZipMember::File:
            archive_entry_set_filetype(e, AE_IFREG);
            archive_entry_set_perm(e, 0644);
            archive_entry_set_size(e, static_cast<la_int64_t>(m.bytes.size()));
            break;
        case ZipMember::Folder:
            archive_entry_set_filetype(e, AE_IFDIR);
            archive_entry_set_perm(e, 0755);
            break;
        case ZipMember::Symlink:
            archive_entry_set_filetype(e, AE_IFLNK);
            archive_entry_set_perm(e, 0777);
            archive_entry_set_symlink(e, m.bytes.c_str());
            break;
        }
        check(a, archive_write_header(a, e));
        if (m.kind == ZipMember::File && !m.bytes.empty())
            archive_write_data(a, m.bytes.data(), m.bytes.size());
        archive_entry_free(e);
    }
    check(a, archive_write_close(a));
    archive_write_free(a);

    // Modes the writer does not write: patched into the members' central directory headers.
    size_t index = 0;
    for (size_t at = out.find("PK\x01\x02"); at != std::string::npos && at + 46 <= out.size();
         at = out.find("PK\x01\x02", at + 46)) {
        // Central directory headers come in the order the members were written, so `index` pairs
        // each with its member.
        if (index < members.size() && members[index].unixMode != 0) {
            // The external attributes sit at offset 38 of the 46 fixed bytes, with the Unix mode
            // in their upper half. Mode 020666 is 0x21b6, so bytes 40 and 41 become b6 and 21,
            // while the lower half is kept.
            uint32_t attributes = (le32(out, at + 38) & 0xffffu) | (members[index].unixMode << 16);
            for (int i = 0; i < 4; ++i)
                out[at + 38 + static_cast<size_t>(i)] = static_cast<char>(attributes >> (8 * i));
        }
        ++index;
    }
    return out;
}

}  // namespace marl::testing
