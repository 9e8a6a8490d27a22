// marldesk-cli find XKFILE [--turns-back N] [--own-only] STRING...: Find in Files over the results
// texts of the turn's folder, as the search window shows it (at most five strings).  --turns-back
// counts the turns before this one whose texts are searched too (the dialog's "previous years");
// --years is its old name.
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

int run(const std::vector<std::string>& args)
{
    std::string path;
    SearchDialogSettings settings;
    size_t strings = 0;
    bool onlyStrings = false;  // after "--" every argument is a search string
    bool json = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (!onlyStrings && a == "--") {
            onlyStrings = true;
        } else if (!onlyStrings && (a == "--turns-back" || a == "--years")) {
            char* end = nullptr;
            const char* value = i + 1 < args.size() ? args[i + 1].c_str() : "";
            long turns = std::strtol(value, &end, 10);
            if (*value == '\0' || *end != '\0' || turns < 0 || turns > 50)
                return usageError("find", a + " takes a number from 0 to 50");
            settings.years = static_cast<int>(turns);
            ++i;
        } else if (!onlyStrings && a == "--json") {
            json = true;
        } else if (!onlyStrings && a == "--own-only") {
            settings.allKings = false;
        } else if (path.empty() && !onlyStrings && !isOption(a)) {
            path = a;
        } else if (onlyStrings || !isOption(a)) {
            if (strings == settings.strings.size())
                return usageError("find", "at most five search strings");
            settings.strings[strings++] = utf8ToCp1252(a);
        } else {
            return usageError("find", unexpected(a));
        }
    }
    if (path.empty())
        return usageError("find", "missing XKFILE");
    if (strings == 0)
        return usageError("find", "missing STRING");
    StderrUserInterface ui;
    std::unique_ptr<GameDocument> doc = openHeadless(path, ui, profileResultsOptions());
    if (!doc)
        return 1;
    SearchFindings findings;
    findInFiles(*doc, settings, json ? &findings : nullptr);
    if (json)
        return printJson(findJson(settings, findings)) ? 0 : 1;
    for (const std::string& line : doc->searchText)
        printLine(line);
    return 0;
}

const CommandRegistration registration("find", "XKFILE [--turns-back N] [--own-only] [--json] STRING...", run);

}  // namespace
}  // namespace marl::cli
