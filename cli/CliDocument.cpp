#include "cli/CliDocument.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "cli/CliSupport.h"
#include "core/formats/Heraldry.h"
#include "core/model/OpenContext.h"
#include "core/support/Profile.h"
#include "core/support/Settings.h"
#include "core/model/ResultsOptions.h"
#include "core/document/DocumentLifecycle.h"
#include "core/formats/OpenDocument.h"

namespace marl::cli {

ResultsOptions profileResultsOptions()
{
    Profile profile(profilePath());
    return resultsOptions(readAppSettings(profile));
}

void setHeraldryPlaces(OpenContext& context, const std::string* heraldryDirectory)
{
    std::error_code ec;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec)
        context.installedHeraldryDirectory = installedHeraldryDirectory(self.string());
    if (heraldryDirectory)
        context.heraldryDirectory = *heraldryDirectory;
}

static std::unique_ptr<CMarlDoc> open(const std::string& path, UserInterface& ui, const ResultsOptions& options,
                                      const std::string* heraldryDirectory)
{
    auto doc = std::make_unique<CMarlDoc>(ui);
    OpenContext context;
    setHeraldryPlaces(context, heraldryDirectory);
    if (!openDocument(*doc, path, context, options))
        return nullptr;
    setPathName(*doc, path, false, context);
    return doc;
}

std::unique_ptr<CMarlDoc> openDocument(const std::string& path, UserInterface& ui, const ResultsOptions& options)
{
    std::string heraldryDirectory = readAppSettings(Profile(profilePath())).heraldryDirectory;
    return open(path, ui, options, &heraldryDirectory);
}

std::unique_ptr<CMarlDoc> openTurnFile(const std::string& path, UserInterface& ui)
{
    return open(path, ui, ResultsOptions{}, nullptr);
}

int runOnTurnFile(const std::vector<std::string>& args, const char* command,
                  const std::function<int(CMarlDoc& doc, const ResultsOptions& options)>& act)
{
    if (args.size() != 1 || args[0].starts_with("--")) {
        std::fprintf(stderr, "usage: marldesk-cli %s XKFILE\n", command);
        return 2;
    }
    StderrUserInterface ui;
    ResultsOptions options = profileResultsOptions();
    std::unique_ptr<CMarlDoc> doc = openDocument(args[0], ui, options);
    if (!doc)
        return 1;
    return act(*doc, options);
}

void printResultsText(const CMarlDoc& doc)
{
    for (const std::string& line : doc.resultsText)
        printLine(line);
}

}  // namespace marl::cli
