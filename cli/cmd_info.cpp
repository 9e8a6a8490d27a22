// marldesk-cli info XKFILE: the turn header and the sizes of the document's lists.
#include <algorithm>
#include <cstdio>

#include "cli/CliDocument.h"
#include "cli/CliSupport.h"
#include "cli/Command.h"
#include "core/model/Vocabulary.h"
#include "core/support/Format.h"

namespace marl::cli {
namespace {

// Prints facts of the opened turn as "name: value" lines. runInfo() opens the document and sends
// plain numbers through field(); values that also have a name, such as the variant and the month,
// are formatted in place. No line goes out before the document is open, and the exit status covers
// failed output as well as a failed opening.
void field(const char* name, long value) { printLine(format("%s: %ld", name, value)); }

// Entries with knownBy 0 are left out, so the result can be smaller than the list: values 0, 3, 0,
// 1 count as 2.
int countKnownDiscoveries(const GameDocument& doc)
{
    return static_cast<int>(std::count_if(doc.discoveries.begin(), doc.discoveries.end(),
                                          [](const SageDiscovery& d) { return d.knownBy != 0; }));
}

int runInfo(const std::vector<std::string>& args)
{
    std::string path;
    if (int status = turnFileArgument(args, "info", path))
        return status;
    StderrUserInterface ui;
    std::unique_ptr<GameDocument> doc = openHeadlessWithDefaults(path, ui);
    if (!doc)
        return 1;

    std::printf("file: %s\ntitle: %s\n", doc->pathName.c_str(), doc->title.c_str());
    field("fileRevision", doc->fileRevision);
    field("largeWorld", doc->largeWorld);
    field("kingNumber", doc->kingNumber);
    field("turn", doc->turn);
    field("xFirst", doc->xFirst);
    field("xLast", doc->xLast);
    field("yFirst", doc->yFirst);
    field("yLast", doc->yLast);
    field("formatVersion", doc->formatVersion);
    field("voteState", doc->voteState);
    // A variant without a name prints as its bare number. A string_view need not end in a null
    // character, so %.*s is given the length too.
    std::string_view variant = variantName(doc->variant);
    if (variant.empty())
        field("variant", doc->variant);
    else
        printLine(format("variant: %d (%.*s)", doc->variant, static_cast<int>(variant.size()), variant.data()));
    field("gameNumber", doc->gameNumber);
    std::string_view month = monthAbbreviation(doc->dueMonth);
    printLine(format("due: %d %.*s %d", doc->dueDay, static_cast<int>(month.size()), month.data(), doc->dueYear));
    field("featureCount", doc->featureCount);
    field("armyCount", doc->armyCount);
    field("kingdomCount", doc->kingdomCount);
    field("characterCount", doc->characterCount);
    field("itemCount", doc->itemCount);
    // The same number picks the kingdom and its king's character, so it must pass validKingdom()
    // before either is looked up; otherwise the line is left out.
    if (doc->validKingdom(doc->kingNumber)) {
        const Kingdom& k = doc->kingdom(doc->kingNumber);
        const Character& king = doc->character(doc->kingNumber);
        printLine(format("kingdom: %s %s %s", k.title.c_str(), king.name.c_str(), k.secondName.c_str()));
    }
    field("ownCharacters", static_cast<long>(doc->ownCharacters.size()));
    field("presentFeatures", static_cast<long>(doc->presentFeatures.size()));
    field("heldItems", static_cast<long>(doc->heldItems.size()));
    field("visibleArmies", static_cast<long>(doc->visibleArmies.size()));
    field("knownDiscoveries", countKnownDiscoveries(*doc));
    field("kingdomHeraldry", static_cast<long>(doc->kingdomHeraldry.size()));
    // Output is buffered, so a full disk may show only at the flush; ferror() is therefore asked
    // after it.
    std::fflush(stdout);
    return std::ferror(stdout) ? 1 : 0;
}

const CommandRegistration registration("info", "XKFILE   the turn header and the table counts", runInfo);

}  // namespace
}  // namespace marl::cli
