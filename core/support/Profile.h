#pragma once
// The profile (INI) file: "[Section]" lines and "key=value" entries.  Sections and keys are found
// without regard to letter case, as the private-profile functions find them.  Writing one key
// keeps every other line of the file (entries, sections, comments, blank lines, line ends) and
// replaces the file only when the new one is complete (a temporary file in the same directory,
// renamed over the old one).  The file is read once and kept with its identity (inode, size,
// modification time): a read sees a change made by another part of the program or by someone
// else as soon as the file on the disk is another, without reading it again for every key.
#include <ctime>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct stat;

namespace marl {

class Profile {
public:
    explicit Profile(std::filesystem::path file);

    const std::filesystem::path& path() const { return path_; }

    // The value of `key` in `section`, with surrounding blanks and one pair of surrounding double
    // quotes removed; nullopt when the file, the section or the key is missing.
    std::optional<std::string> readValue(std::string_view section, std::string_view key) const;

    // A text value, cut to 4095 characters; `fallback` when the key is missing.
    std::string getString(std::string_view section, std::string_view key, std::string_view fallback) const;
    // The leading decimal number of the value (a value without one gives 0); `fallback` when the
    // key is missing.
    int getInt(std::string_view section, std::string_view key, int fallback) const;
    // A real number stored as text: the leading number of the value, 0 when the text has none;
    // `fallback` (a text, as the program documents its defaults) when the key is missing.
    double getReal(std::string_view section, std::string_view key, std::string_view fallback) const;

    // Sets `key` in `section`, creating the key, the section, the file and its directory as needed.
    // False when the file could not be written (the old file is then unchanged).
    bool writeString(std::string_view section, std::string_view key, std::string_view value);
    bool writeInt(std::string_view section, std::string_view key, int value);
    // Written with "%f" (six decimals, "1.500000"), whatever the process's locale.
    bool writeReal(std::string_view section, std::string_view key, double value);
    // Removes `key` from `section`; true when the file is as wanted afterwards.
    bool removeKey(std::string_view section, std::string_view key);
    // Why the last write that failed failed: "<path>: <system reason>"; empty after a good one.
    const std::string& lastWriteError() const { return lastWriteError_; }
    // What the last successful write could not keep of the old file (its group), or empty.
    const std::string& lastWriteWarning() const { return lastWriteWarning_; }
    // Called with that text whenever a write fails (the application shows it).
    void setWriteFailureHandler(std::function<void(const std::string&)> handler) { onWriteFailure_ = std::move(handler); }

private:
    // What was read of the file, and which file it was.
    struct Snapshot {
        bool exists = false;
        bool readable = false;
        unsigned long long device = 0, inode = 0, size = 0;
        timespec modified{};
        std::string bytes;
        // The file's sections in order, their entries pointing into `bytes`.
        struct Section {
            std::string_view name;
            std::vector<std::pair<std::string_view, std::string_view>> entries;  // key, value
        };
        std::vector<Section> sections;
    };

    bool rewrite(std::string_view section, std::string_view key, const std::optional<std::string>& value);
    // The snapshot of the file as it is now on the disk, read again only when it changed.
    const Snapshot& current() const;
    void remember(const struct stat* st, const std::optional<std::string>& bytes) const;

    std::filesystem::path path_;
    std::string lastWriteError_;
    std::string lastWriteWarning_;
    std::function<void(const std::string&)> onWriteFailure_;
    mutable std::shared_ptr<Snapshot> snapshot_;
};

// The leading number of a text as the C library reads it ("2.5x" gives 2.5, "abc" gives 0),
// independent of the process's locale.
double leadingReal(std::string_view text);
int leadingInt(std::string_view text);
// "%f" of `value` in the C locale.
std::string realText(double value);

// Where the profile lives: the file named by the environment variable MARLDESK_INI when it is set
// and not empty; otherwise MARLDESK.INI in `configDirectory` when that is given (the GUI passes
// its application configuration folder); otherwise $XDG_CONFIG_HOME/Marldesk/MARLDESK.INI, or
// ~/.config/Marldesk/MARLDESK.INI.
std::filesystem::path profilePath(const std::filesystem::path& configDirectory = {});

}  // namespace marl
