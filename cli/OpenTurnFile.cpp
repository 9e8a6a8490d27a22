#include "cli/OpenTurnFile.h"

#include <filesystem>
#include <system_error>

#include "cli/CliSupport.h"
#include "core/game/TurnFileReader.h"
#include "core/support/Format.h"

namespace marl::cli {

std::unique_ptr<CMarlDoc> openTurnFile(const std::string& path, UserInterface& ui)
{
    auto doc = std::make_unique<CMarlDoc>(ui);
    // A directory opens as a stream on Linux and reads as nothing; it is no file either.
    std::error_code ec;
    bool directory = std::filesystem::is_directory(path, ec);
    std::optional<std::vector<uint8_t>> bytes;
    if (!directory)
        bytes = readWholeFile(path);
    if (!bytes) {
        ui.messageBox(format("Sorry cannot open the file '%s'", path.c_str()));
        return nullptr;
    }
    if (!readTurnFile(*doc, *bytes, path))
        return nullptr;
    doc->pathName = path;
    return doc;
}

}  // namespace marl::cli
