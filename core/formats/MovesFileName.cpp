/*
 * Derives the names of moves files from a turn file's path by string work alone, and looks a file
 * up in a folder whatever its case. The previous turn's name is made by editing the current one,
 * so both share folder, prefix and upper case.
 */
#include "core/formats/MovesFileName.h"

#include <algorithm>

#include "core/formats/FileNames.h"
#include "core/support/Text.h"

namespace marl {

MovesFileName movesFileName(std::string_view turnFilePath)
{
    MovesFileName result;
    size_t slash = turnFilePath.find_last_of("/\\");
    std::string_view file = turnFilePath;
    if (slash != std::string_view::npos) {
        result.directory = std::string(turnFilePath.substr(0, slash + 1));
        file = turnFilePath.substr(slash + 1);
    }
    std::string upper = upperCase(file);
    size_t dot = upper.rfind('.');
    result.baseName = dot == std::string::npos ? upper : upper.substr(0, dot);
    result.extension = dot == std::string::npos ? std::string() : upper.substr(dot);
    // The min covers names shorter than the prefix: "X" becomes "QV".
    result.baseName.replace(0, std::min<size_t>(2, result.baseName.size()), "QV");
    return result;
}

std::optional<MovesFileName> previousMovesFileName(std::string_view turnFilePath)
{
    MovesFileName name = movesFileName(turnFilePath);
    size_t t = name.baseName.find('T');
    if (t == std::string::npos)
        return std::nullopt;
    size_t end = t + 1;
    long number = 0;
    // Six digits at most are taken, so `number` stays far below overflow.
    while (end < name.baseName.size() && end - t <= 6 && name.baseName[end] >= '0' && name.baseName[end] <= '9')
        number = number * 10 + (name.baseName[end++] - '0');
    if (number <= 0)
        return std::nullopt;
    // Leading zeros go: "QV12T05" becomes "QV12T4".
    name.baseName.replace(t + 1, end - t - 1, std::to_string(number - 1));
    return name;
}

std::optional<std::string> findFileNoCase(const std::string& directory, std::string_view fileName)
{
    return DirectoryListing(directory).find(fileName);
}

}  // namespace marl
