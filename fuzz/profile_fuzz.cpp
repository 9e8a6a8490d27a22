// Feeds an arbitrary settings file to the profile reader, writes one key and removes another:
// the written value reads back exactly, the removed key is gone, and every other key reads as
// before.  Input: the file's bytes, then NUL-separated section, key, value and a key to remove.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unistd.h>
#include <utility>
#include <vector>

#include "core/support/Profile.h"
#include "core/support/SafeFile.h"
#include "core/support/Settings.h"
#include "core/support/Text.h"
#include "fuzz/FuzzSupport.h"

namespace {

volatile size_t g_sink;

using marl::fuzz::check;

std::string_view nextPart(std::string_view& rest)
{
    size_t nul = rest.find('\0');
    std::string_view part = rest.substr(0, nul);
    rest = nul == std::string_view::npos ? std::string_view() : rest.substr(nul + 1);
    return part;
}

std::string trimmed(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return std::string(s);
}

// A name the file can hold: one line, none of the characters that end or open a name.
std::string name(std::string_view raw, std::string_view forbidden, const char* fallback)
{
    std::string out;
    for (char c : raw)
        if (c != '\n' && c != '\r' && forbidden.find(c) == std::string_view::npos)
            out += c;
    out = trimmed(out);
    if (out.empty() || out.front() == ';' || out.front() == '[')
        return fallback;
    return out;
}

// The (section, key) pairs of the file, as a reader of the format would list them.
std::vector<std::pair<std::string, std::string>> entries(std::string_view text)
{
    std::vector<std::pair<std::string, std::string>> out;
    std::optional<std::string> section;
    while (!text.empty() && out.size() < 64) {
        size_t nl = text.find('\n');
        std::string line = trimmed(text.substr(0, nl));
        text = nl == std::string_view::npos ? std::string_view() : text.substr(nl + 1);
        if (line.empty() || line.front() == ';')
            continue;
        if (line.front() == '[') {
            size_t close = line.find(']');
            if (close != std::string::npos)
                section = trimmed(std::string_view(line).substr(1, close - 1));
            continue;
        }
        size_t eq = line.find('=');
        if (eq != std::string::npos && section)
            out.emplace_back(*section, trimmed(std::string_view(line).substr(0, eq)));
    }
    return out;
}

bool sameName(const std::string& a, const std::string& b) { return marl::upperCase(a) == marl::upperCase(b); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // tmpfs where there is one: every write is flushed to the disk.
    static const std::filesystem::path file = [] {
        std::filesystem::path dir = std::filesystem::exists("/dev/shm") ? "/dev/shm" : "/tmp";
        return dir / ("marldesk-profile-fuzz-" + std::to_string(::getpid()) + ".INI");
    }();
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    std::string_view content = nextPart(rest);
    std::string section = name(nextPart(rest), "]", "Display");
    std::string key = name(nextPart(rest), "=", "BorderType");
    std::string value;
    for (char c : nextPart(rest))
        if (c != '\n' && c != '\r')
            value += c;
    std::string removed = name(nextPart(rest), "=", "ShowHeroes");

    check(marl::writeFileSafely(file.string(), content).ok);
    marl::Profile profile(file);
    marl::AppSettings settings = marl::readAppSettings(profile);
    g_sink = settings.heraldryDirectory.size();

    std::vector<std::pair<std::string, std::string>> others;
    for (auto& e : entries(content))
        if (!(sameName(e.first, section) && (sameName(e.second, key) || sameName(e.second, removed))))
            others.push_back(e);
    std::vector<std::optional<std::string>> before;
    for (const auto& [s, k] : others)
        before.push_back(profile.readValue(s, k));

    check(profile.writeString(section, key, value));
    check(profile.readValue(section, key) == value);
    if (!sameName(key, removed)) {
        check(profile.removeKey(section, removed));
        check(!profile.readValue(section, removed));
        check(profile.readValue(section, key) == value);
    }
    // A fresh reader of the file sees the same.
    marl::Profile again(file);
    for (size_t i = 0; i < others.size(); ++i) {
        check(profile.readValue(others[i].first, others[i].second) == before[i]);
        check(again.readValue(others[i].first, others[i].second) == before[i]);
    }
    check(again.readValue(section, key) == value);
    std::filesystem::remove(file);
    return 0;
}
