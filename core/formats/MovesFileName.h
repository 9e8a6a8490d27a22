#pragma once
// Where a turn's moves file lives: beside the turn file, named "QV" + the rest of the turn file's
// upper-cased name ("xk12t5.k3" gives QV12T5.K3).  The directory is kept as given; an existing
// file is found whatever the case of its name, and files the program creates use the upper-case
// name.
#include <optional>
#include <string>
#include <string_view>

namespace marl {

struct MovesFileName {
    std::string directory;  // as given, with its trailing '/', empty for the current directory
    std::string baseName;   // upper-cased, "QV12T5"
    std::string extension;  // upper-cased, with the dot, ".K3"; empty when the name has none

    std::string fileName() const { return baseName + extension; }
    std::string path() const { return directory + fileName(); }
};

// The moves file of the same turn as the turn file at `turnFilePath`.
MovesFileName movesFileName(std::string_view turnFilePath);
// The moves file of the turn before: the number after the first 'T' lowered by one.  None when
// the name holds no 'T' or that number is 0.
std::optional<MovesFileName> previousMovesFileName(std::string_view turnFilePath);
// The path of the regular file called `fileName` in `directory`, matched without regard to case
// (an exact match wins).  None when there is no such file.
std::optional<std::string> findFileNoCase(const std::string& directory, std::string_view fileName);

}  // namespace marl
