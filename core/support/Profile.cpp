/*
 * Reads and edits an INI file through one cached, parsed snapshot. Every read goes through
 * current(), which compares the file's identity on the disk with the snapshot's and lets
 * remember() parse it anew when they differ. Every write ends in rewrite(), which edits the list
 * of lines, writes the whole file and hands the new bytes to remember(), so the next read need not
 * load them again. parseLine() serves both sides, so a write finds the same entries as a read. The
 * snapshot is replaced even inside const methods, so references into it are short-lived.
 */
#include "core/support/Profile.h"

#include <algorithm>
#include <charconv>
#include <sys/stat.h>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <system_error>
#include <unistd.h>
#include <vector>

#include "core/support/FileBytes.h"
#include "core/support/LeadingNumber.h"
#include "core/support/SafeFile.h"
#include "core/support/Text.h"

namespace marl {

namespace {

// Line ends are not blanks here; trim() takes a carriage return off the end by itself.
bool isBlank(char c) { return c == ' ' || c == '\t'; }

// Returns a view into the same bytes; nothing is copied, so the result lives only as long as the
// text behind `s`.
std::string_view trim(std::string_view s)
{
    while (!s.empty() && isBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && (isBlank(s.back()) || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

// With equal lengths, a prefix match is a match of the whole.
bool equalNoCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && startsWithNoCase(a, b);
}

// One line of the file split into its parts; `section` is set for "[name]" lines, `key` for
// "key=value" lines.
struct ParsedLine {
    bool isSection = false;
    bool isEntry = false;
    std::string_view section;
    std::string_view key;
    std::string_view value;
};

// Blank lines, lines starting with ';' and lines without '=' leave both flags false, so readers
// pass over them and rewrite() copies them. The parts are views into `line`.
ParsedLine parseLine(std::string_view line)
{
    ParsedLine p;
    std::string_view t = trim(line);
    if (t.empty() || t.front() == ';')
        return p;
    if (t.front() == '[') {
        // Text after the ']' is ignored. A line that opens a bracket without closing it is neither
        // a section nor an entry, even if it holds a '='.
        size_t close = t.find(']');
        if (close != std::string_view::npos) {
            p.isSection = true;
            p.section = trim(t.substr(1, close - 1));
        }
        return p;
    }
    // The first '=' divides the line, so a value may hold more of them: "a=b=c" has the key "a"
    // and the value "b=c".
    size_t eq = t.find('=');
    if (eq == std::string_view::npos)
        return p;
    p.isEntry = true;
    p.key = trim(t.substr(0, eq));
    p.value = trim(t.substr(eq + 1));
    return p;
}

std::optional<std::string> readAll(const std::filesystem::path& path) { return readFileBytes(path.string()); }

// Lines without their terminators; `crlf` tells whether the file uses CR LF.
std::vector<std::string_view> splitLines(std::string_view text, bool& crlf)
{
    std::vector<std::string_view> lines;
    // One CR LF anywhere in the text sets the flag.
    crlf = text.find("\r\n") != std::string_view::npos;
    size_t start = 0;
    // A line end at the very end of the text adds no empty line: "a\n" gives one line, "a\n\n"
    // gives two.
    while (start < text.size()) {
        size_t nl = text.find('\n', start);
        size_t end = nl == std::string_view::npos ? text.size() : nl;
        std::string_view line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        lines.push_back(line);
        if (nl == std::string_view::npos)
            break;
        start = nl + 1;
    }
    return lines;
}

}  // namespace

// Does not touch the disk; the file is first looked at when something is read or written.
Profile::Profile(std::filesystem::path file) : path_(std::move(file)) {}

// The reference is good only until a later call finds the file changed, or a write replaces the
// snapshot. Callers copy what they want to keep.
const Profile::Snapshot& Profile::current() const
{
    struct stat st;
    bool exists = ::stat(path_.c_str(), &st) == 0;
    // A file that is still missing also counts as unchanged, so its empty snapshot is reused.
    if (snapshot_ && snapshot_->exists == exists &&
        (!exists || (snapshot_->device == static_cast<unsigned long long>(st.st_dev) &&
                     snapshot_->inode == static_cast<unsigned long long>(st.st_ino) &&
                     snapshot_->size == static_cast<unsigned long long>(st.st_size) &&
                     snapshot_->modified.tv_sec == st.st_mtim.tv_sec &&
                     snapshot_->modified.tv_nsec == st.st_mtim.tv_nsec)))
        return *snapshot_;

    std::optional<std::string> bytes;
    if (exists)
        bytes = readAll(path_);
    // The identity was taken before the bytes were read. If the file changes in between, the older
    // identity is the one recorded, and the next call sees a difference and reads again.
    remember(exists ? &st : nullptr, bytes);
    return *snapshot_;
}

// Builds the new snapshot completely before it takes the old one's place. A null `st` stands for a
// missing file; `st` without bytes stands for one that could not be read, which rewrite() refuses
// to replace.
void Profile::remember(const struct stat* st, const std::optional<std::string>& bytes) const
{
    auto next = std::make_shared<Snapshot>();
    next->exists = st != nullptr;
    if (st) {
        next->device = static_cast<unsigned long long>(st->st_dev);
        next->inode = static_cast<unsigned long long>(st->st_ino);
        next->size = static_cast<unsigned long long>(st->st_size);
        next->modified = st->st_mtim;
        if (bytes) {
            next->readable = true;
            next->bytes = *bytes;
        }
    }
    // Entries before the first section belong to none.
    bool crlf = false;
    // The names, keys and values stored here point into next->bytes, so the bytes must be in place
    // first and must not change afterwards. Moving the shared pointer below leaves the snapshot
    // itself where it is.
    for (std::string_view line : splitLines(next->bytes, crlf)) {
        ParsedLine p = parseLine(line);
        if (p.isSection)
            next->sections.push_back({p.section, {}});
        else if (p.isEntry && !next->sections.empty())
            next->sections.back().entries.emplace_back(p.key, p.value);
    }
    snapshot_ = std::move(next);
}

std::optional<std::string> Profile::readValue(std::string_view section, std::string_view key) const
{
    // The first entry of the key in any section of that name.
    for (const Snapshot::Section& s : current().sections) {
        if (!equalNoCase(s.name, section))
            continue;
        for (const auto& [k, value] : s.entries) {
            if (!equalNoCase(k, key))
                continue;
            std::string_view v = value;
            // The length test keeps a value that is a single quote character from being taken for
            // a pair.
            if (v.size() >= 2 && v.front() == '"' && v.back() == '"')
                v = v.substr(1, v.size() - 2);
            // A copy, because the view would dangle once the snapshot is replaced.
            return std::string(v);
        }
    }
    return std::nullopt;
}

// The limit counts bytes and applies to `fallback` as well.
std::string Profile::getString(std::string_view section, std::string_view key, std::string_view fallback) const
{
    std::optional<std::string> v = readValue(section, key);
    std::string out = v ? *v : std::string(fallback);
    if (out.size() > 4095)
        out.resize(4095);
    return out;
}

// `fallback` is for a missing key only; an entry that is there but holds no number does not bring
// it back.
int Profile::getInt(std::string_view section, std::string_view key, int fallback) const
{
    std::optional<std::string> v = readValue(section, key);
    return v ? leadingInt(*v) : fallback;
}

// The fallback is parsed by the same rules as a stored value, so "1.5" as fallback gives 1.5.
double Profile::getReal(std::string_view section, std::string_view key, std::string_view fallback) const
{
    return leadingReal(getString(section, key, fallback));
}

bool Profile::writeString(std::string_view section, std::string_view key, std::string_view value)
{
    // Reading drops the blanks around a value and one pair of surrounding quotes; a value that
    // would lose something that way (a search text " Brann ") is written in quotes.
    bool quote = !value.empty() && (isBlank(value.front()) || isBlank(value.back()) ||
                                    (value.size() >= 2 && value.front() == '"' && value.back() == '"'));
    if (quote)
        return rewrite(section, key, "\"" + std::string(value) + "\"");
    return rewrite(section, key, std::string(value));
}

bool Profile::writeInt(std::string_view section, std::string_view key, int value)
{
    return rewrite(section, key, std::to_string(value));
}

bool Profile::writeReal(std::string_view section, std::string_view key, double value)
{
    return rewrite(section, key, realText(value));
}

bool Profile::removeKey(std::string_view section, std::string_view key)
{
    // The key may stand in more than one section of that name: each entry goes, or a read would
    // find the next one.  Every round removes one line, so the rounds are bounded by the lines.
    size_t rounds = std::count(current().bytes.begin(), current().bytes.end(), '\n') + 1;
    while (readValue(section, key)) {
        if (rounds-- == 0 || !rewrite(section, key, std::nullopt))
            return false;
    }
    return true;
}

// Sets the entry when `value` is given and removes its line when it is nullopt. Only the first
// entry a read would find is touched, which is why removeKey() calls this repeatedly.
bool Profile::rewrite(std::string_view section, std::string_view key, const std::optional<std::string>& value)
{
    const Snapshot& file = current();
    std::error_code ec;
    if (file.exists && !file.readable) {
        // A file that is there but cannot be read must not be replaced by one key.
        lastWriteError_ = path_.string() + ": cannot be read";
        if (onWriteFailure_)
            onWriteFailure_(lastWriteError_);
        return false;
    }
    // `lines` holds views into this text, so it is a copy of its own that does not depend on the
    // snapshot.
    const std::string old = file.bytes;
    bool crlf = false;
    std::vector<std::string_view> lines = splitLines(old, crlf);
    const char* eol = crlf ? "\r\n" : "\n";
    // A replaced line is written anew from the caller's spelling of the key, without blanks around
    // the '='.
    std::string entry = value ? std::string(key) + "=" + *value : std::string();

    // Find the first section of that name and the last entry in it (new keys go after it, before
    // any blank lines or comments that open the next section), and the key where a read finds
    // it: its first entry in any section of that name.
    long sectionLine = -1, keyLine = -1, lastEntry = -1;
    bool inSection = false;
    bool pastFirstSection = false;
    for (size_t i = 0; i < lines.size(); ++i) {
        ParsedLine p = parseLine(lines[i]);
        if (p.isSection) {
            // The first matching section ends at the next heading. From then on `lastEntry` stands
            // still, while the search for the key goes on in later sections of the same name.
            if (sectionLine >= 0 && inSection)
                pastFirstSection = true;
            inSection = equalNoCase(p.section, section);
            if (inSection && sectionLine < 0) {
                sectionLine = static_cast<long>(i);
                // Starting at the heading puts the first key of an empty section directly below
                // it.
                lastEntry = static_cast<long>(i);
            }
        } else if (inSection && p.isEntry) {
            if (!pastFirstSection)
                lastEntry = static_cast<long>(i);
            if (equalNoCase(p.key, key)) {
                keyLine = static_cast<long>(i);
                break;
            }
        }
    }

    std::vector<std::string> out(lines.begin(), lines.end());
    if (keyLine >= 0) {
        if (value)
            out[static_cast<size_t>(keyLine)] = entry;
        else
            out.erase(out.begin() + keyLine);
    } else if (!value) {
        // The key to remove is not there, so the file is already as wanted and is not written.
        return true;
    } else if (sectionLine >= 0) {
        // With "[SMTP]", "Use=1", an empty line and "[Mail]", `lastEntry` is 1 and a new "Host"
        // goes in at index 2, before the empty line.
        out.insert(out.begin() + lastEntry + 1, entry);
    } else {
        // A new section is set off by one empty line, unless the file is empty or already ends
        // with a blank one.
        if (!out.empty() && !trim(out.back()).empty())
            out.emplace_back();
        std::string heading;
        heading.reserve(section.size() + 2);
        heading += '[';
        heading.append(section);
        heading += ']';
        out.push_back(std::move(heading));
        out.push_back(entry);
    }

    std::string bytes;
    // The last line gets a line end too, even if the old file had none there.
    for (const std::string& line : out) {
        bytes += line;
        bytes += eol;
    }
    if (path_.has_parent_path())
        std::filesystem::create_directories(path_.parent_path(), ec);
    WriteResult written = writeFileSafely(path_.string(), bytes);
    lastWriteError_ = written.error;
    lastWriteWarning_ = written.warning;
    if (!written && onWriteFailure_)
        onWriteFailure_(lastWriteError_);
    // What was written is what the next read finds, unless someone replaces it meanwhile.
    struct stat st;
    if (written && ::stat(path_.c_str(), &st) == 0)
        remember(&st, bytes);
    return written.ok;
}

// The sign and leading blanks are taken off first because std::from_chars accepts neither a '+'
// nor blanks. It stops at the first character that does not fit, and a number beyond the range of
// double gives 0.
double leadingReal(std::string_view text)
{
    bool negative = false;
    text.remove_prefix(skipBlanksAndSign(text, negative));
    double value = 0;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    if (ec != std::errc() || ptr == text.data())
        return 0;
    return negative ? -value : value;
}

int leadingInt(std::string_view text)
{
    return static_cast<int>(readLeadingNumber(text, 2147483647LL).value);
}

std::string realText(double value)
{
    char buffer[64];
    auto [ptr, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 6);
    if (ec != std::errc())
        return "0.000000";
    // std::to_chars writes no terminating null, so the end pointer sets the length.
    return std::string(buffer, ptr);
}

// A variable that is set but empty counts as not set. With neither XDG_CONFIG_HOME nor HOME the
// path is relative to the working directory: ./Marldesk/MARLDESK.INI. Nothing is created here;
// rewrite() makes the directory when it first writes.
std::filesystem::path profilePath(const std::filesystem::path& configDirectory)
{
    if (const char* env = std::getenv("MARLDESK_INI"); env && *env)
        return std::filesystem::path(env);
    if (!configDirectory.empty())
        return configDirectory / "MARLDESK.INI";
    std::filesystem::path base;
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg)
        base = xdg;
    else if (const char* home = std::getenv("HOME"); home && *home)
        base = std::filesystem::path(home) / ".config";
    else
        base = ".";
    return base / "Marldesk" / "MARLDESK.INI";
}

}  // namespace marl
