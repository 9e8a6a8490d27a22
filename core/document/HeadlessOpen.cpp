/*
 * Opens a turn file into a new GameDocument with no window; messages go to the given
 * UserInterface. Both entry points lead to the local open(), which unpacks a packed file, sets the
 * heraldry folders in the OpenContext, lets openDocument fill the document and calls setPathName
 * after that has succeeded. They differ in the heraldry setting, which one reads from the profile
 * and the other leaves out.
 */
#include "core/document/HeadlessOpen.h"

#include <filesystem>
#include <system_error>

#include "core/document/DocumentLifecycle.h"
#include "core/formats/Heraldry.h"
#include "core/formats/OpenDocument.h"
#include "core/formats/PackedTurn.h"
#include "core/model/OpenContext.h"
#include "core/support/Profile.h"
#include "core/support/Settings.h"

namespace marl {

ResultsOptions profileResultsOptions()
{
    Profile profile(profilePath());
    return resultsOptions(readAppSettings(profile));
}

void setHeraldryPlaces(OpenContext& context, const std::string* heraldryDirectory)
{
    // The overload with an error code does not throw; if the link cannot be read, the installed
    // directory keeps its value.
    std::error_code ec;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec)
        context.installedHeraldryDirectory = installedHeraldryDirectory(self.string());
    if (heraldryDirectory)
        context.heraldryDirectory = *heraldryDirectory;
}

namespace {

std::unique_ptr<GameDocument> open(const std::string& path, UserInterface& ui, const ResultsOptions& options,
                               const std::string* heraldryDirectory)
{
    std::string turnFile = path;
    // A packed turn is unpacked beside itself first; a file it would replace is left alone.
    if (isPackedFile(path)) {
        UnpackReport unpacked = unpackTurn(path, ui, false);
        if (!unpacked.ok)
            return nullptr;
        turnFile = unpacked.turnFile;
    }
    // Owned here until returned, so a failed open destroys the half-filled document.
    auto doc = std::make_unique<GameDocument>(ui);
    OpenContext context;
    setHeraldryPlaces(context, heraldryDirectory);
    if (!openDocument(*doc, turnFile, context, options))
        return nullptr;
    setPathName(*doc, turnFile, false, context);
    return doc;
}

}  // namespace

std::unique_ptr<GameDocument> openHeadless(const std::string& path, UserInterface& ui, const ResultsOptions& options)
{
    std::string heraldryDirectory = readAppSettings(Profile(profilePath())).heraldryDirectory;
    return open(path, ui, options, &heraldryDirectory);
}

std::unique_ptr<GameDocument> openHeadlessWithDefaults(const std::string& path, UserInterface& ui)
{
    return open(path, ui, ResultsOptions{}, nullptr);
}

}  // namespace marl
