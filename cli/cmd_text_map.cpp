// marldesk-cli text-map XKFILE PROVINCE: the text map that Copy Text Map puts on the clipboard,
// for the province with the four-digit id PROVINCE, in UTF-8 with the platform's line ends.
#include <charconv>
#include <cstdio>

#include "cli/CliDocument.h"
#include "cli/CliSupport.h"
#include "cli/Command.h"
#include "core/document/DocumentLifecycle.h"
#include "core/map/TextMap.h"
#include "core/support/Text.h"

namespace marl::cli {
namespace {

int run(const std::vector<std::string>& args)
{
    for (const std::string& a : args)
        if (isOption(a))
            return usageError("text-map", unexpected(a));
    if (args.size() < 2)
        return usageError("text-map", args.empty() ? "missing XKFILE and PROVINCE" : "missing PROVINCE");
    if (args.size() > 2)
        return usageError("text-map", unexpected(args[2]));
    int id = 0;
    const char* end = args[1].data() + args[1].size();
    auto [ptr, ec] = std::from_chars(args[1].data(), end, id);
    if (args[1].empty() || ec != std::errc() || ptr != end)
        return usageError("text-map", "PROVINCE is a four-digit province id such as 1403, not '" + args[1] + "'");
    StderrUserInterface ui;
    std::unique_ptr<GameDocument> doc = openHeadless(args[0], ui, profileResultsOptions());
    if (!doc)
        return 1;
    std::optional<std::string> text = textMap(*doc, id);
    if (!text) {
        std::fprintf(stderr, "Marl: %s\n", kInvalidProvinceText);
        return 1;
    }
    std::string out = cp1252ToUtf8(unixLineEnds(*text));
    std::fwrite(out.data(), 1, out.size(), stdout);
    return 0;
}

const CommandRegistration registration("text-map", "XKFILE PROVINCE", run);

}  // namespace
}  // namespace marl::cli
