#include "core/formats/FileNames.h"

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "core/model/GameDocument.h"
#include "core/support/LeadingNumber.h"
#include "core/support/Text.h"

namespace marl {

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
    size_t t = upperName.find('T', 2);
    if (upperName.size() <= 2)
        return {};
    return std::string(upperName.substr(2, t == std::string_view::npos ? std::string_view::npos : t - 2));
}

DirectoryListing::DirectoryListing(std::string_view directory) : directory_(directory)
{
    std::error_code ec;
    std::filesystem::path dir = directory_.empty() ? std::filesystem::path(".") : std::filesystem::path(directory_);
    std::filesystem::directory_iterator it(dir, ec);
    if (ec)
        return;
    for (std::filesystem::directory_iterator end; it != end; it.increment(ec)) {
        if (ec)
            break;
        std::string name = it->path().filename().string();
        byUpperName_[upperCase(name)].push_back(std::move(name));
    }
}

std::optional<std::string> DirectoryListing::find(std::string_view fileName) const
{
    auto it = byUpperName_.find(upperCase(fileName));
    if (it == byUpperName_.end())
        return std::nullopt;
    const std::vector<std::string>& names = it->second;
    const std::string* chosen = nullptr;
    for (const std::string& n : names)
        if (n == fileName)
            chosen = &n;
    for (const std::string& n : names) {
        if (chosen)
            break;
        std::error_code ec;
        if (std::filesystem::is_regular_file(std::filesystem::path(directory_ + n), ec))
            chosen = &n;
    }
    if (!chosen)
        return std::nullopt;
    std::string full = directory_ + *chosen;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(std::filesystem::path(full), ec))
        return std::nullopt;
    return full;
}

bool canOpenForReading(const std::string& path)
{
    std::error_code ec;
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
    std::vector<NumberedMatch> matches;
    size_t star = pattern.find_last_of('*');
    if (star == std::string_view::npos || star + 1 != pattern.size())
        return matches;
    DirectoryListing listing(directory);
    for (int n = 0; n <= kLastKingSearched; ++n) {
        std::string name = std::string(pattern.substr(0, star)) + std::to_string(n);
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
