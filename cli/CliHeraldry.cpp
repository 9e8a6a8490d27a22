/*
 * Fills an open context's heraldry places from the running executable's path and an optional
 * setting.
 */
#include "cli/CliHeraldry.h"

#include <filesystem>
#include <system_error>

#include "core/map/Heraldry.h"

namespace marl::cli {

void setHeraldryPlaces(OpenContext& context, const std::string* heraldryDirectory)
{
    // With `ec` a failed link read throws nothing and leaves installedHeraldryDirectory as it was.
    std::error_code ec;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec)
        context.installedHeraldryDirectory = installedHeraldryDirectory(self.string());
    if (heraldryDirectory)
        context.heraldryDirectory = *heraldryDirectory;
}

}  // namespace marl::cli
