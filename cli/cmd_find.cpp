// marldesk-cli find XKFILE [--years N] [--own-only] STRING...: Find in Files over the results
// texts of the turn's folder, as the search window shows it (at most five strings).
#include <cstdio>
#include <cstdlib>

#include "cli/CliDocument.h"
#include "cli/CliSupport.h"
#include "cli/Command.h"
#include "cli/JsonReports.h"
#include "core/analysis/FindInFiles.h"
#include "core/document/DocumentLifecycle.h"
#include "core/support/Text.h"

namespace marl::cli {
namespace {

constexpr const char* kUsage = "usage: marldesk-cli find XKFILE [--years N] [--own-only] [--json] STRING...\n";

int run(const std::vector<std::string>& args)
{
    std::string path;
    SearchDialogSettings settings;
    size_t strings = 0;
    bool onlyStrings = false;  // after "--" every argument is a search string
    bool json = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Only the first "--" is a separator; a later one is itself a search string.
        if (!onlyStrings && a == "--") {
            onlyStrings = true;
        } else if (!onlyStrings && a == "--years" && i + 1 < args.size()) {
            char* end = nullptr;
            long years = std::strtol(args[i + 1].c_str(), &end, 10);
            // `end` must have reached the terminator, so "12x" is refused, and the empty string
            // needs its own test because nothing is left over there. A number too large for long
            // is clamped by strtol and then fails the upper limit.
            if (args[i + 1].empty() || *end != '\0' || years < 0 || years > 50) {
                std::fputs("marldesk-cli find: --years takes a number from 0 to 50\n", stderr);
                return 2;
            }
            settings.years = static_cast<int>(years);
            // Steps over the number, which would otherwise be taken as the path or a search
            // string.
            ++i;
        } else if (!onlyStrings && a == "--json") {
            json = true;
        } else if (!onlyStrings && a == "--own-only") {
            settings.allKings = false;
        } else if (path.empty() && !onlyStrings && !a.starts_with("--")) {
            // The first plain argument is the path. It must stand before any "--", since after
            // that everything counts as a search string.
            path = a;
        } else if (onlyStrings || !a.starts_with("--")) {
            // Tested before storing, so `strings` never indexes past the fixed slots.
            if (strings == settings.strings.size()) {
                std::fputs("marldesk-cli find: at most five search strings\n", stderr);
                return 2;
            }
            // Arguments arrive as UTF-8, while the game's texts are Windows-1252, so the string is
            // converted to compare like with like.
            settings.strings[strings++] = utf8ToCp1252(a);
        } else {
            // Reached by unknown options and also by "--years" as the last argument, where no
            // number follows.
            std::fputs(kUsage, stderr);
            return 2;
        }
    }
    if (path.empty() || strings == 0) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    StderrUserInterface ui;
    std::unique_ptr<GameDocument> doc = openHeadless(path, ui, profileResultsOptions());
    if (!doc)
        return 1;
    SearchFindings findings;
    // The structured findings are asked for only with --json; the plain output is read from the
    // document's searchText after the search.
    findInFiles(*doc, settings, json ? &findings : nullptr);
    if (json)
        return printJson(findJson(settings, findings)) ? 0 : 1;
    for (const std::string& line : doc->searchText)
        printLine(line);
    return 0;
}

const CommandRegistration registration("find", "XKFILE [--years N] [--own-only] [--json] STRING...", run);

}  // namespace
}  // namespace marl::cli
