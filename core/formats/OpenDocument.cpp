/*
 * Decides from a file's name whether an open may go ahead and which file it reads, and later gives
 * the document its path and title. resolveOpenPath first turns a '*' name into a real file through
 * highestWildcardMatch, then uses nameKind to refuse the name, accept it or send a QV name on to
 * its XK sibling. The wildcard match also travels in the context's pathOverride, which setPathName
 * prefers to the path it is given.
 */
#include "core/formats/OpenDocument.h"

#include "core/formats/DirectoryListings.h"

#include "core/model/GameDocument.h"
#include "core/model/OpenContext.h"
#include "core/model/Vocabulary.h"
#include "core/support/Format.h"
#include "core/support/UserInterface.h"

namespace marl {

// The extension is judged first, so an SE or PK name with a wrong extension gives BadExtension.
// The comparisons are with capitals only and need an upper-cased SplitName.
NameKind nameKind(const SplitName& n)
{
    if (n.extension.size() < 2 || n.extension[1] != 'K')
        return NameKind::BadExtension;
    std::string_view name = n.name;
    if (name.starts_with("SE"))
        return NameKind::ResultsText;
    if (name.starts_with("PK"))
        return NameKind::Packed;
    if (name.starts_with("QV"))
        return NameKind::Moves;
    if (name.starts_with("XK"))
        return NameKind::TurnResult;
    return NameKind::Unknown;
}

bool isWildcardName(const SplitName& name) { return name.name.size() >= 7 && name.name[6] == '*'; }

std::optional<std::string> highestWildcardMatch(std::string_view path)
{
    DirectoryListings listings;
    return highestWildcardMatch(path, listings);
}

std::optional<std::string> highestWildcardMatch(std::string_view path, DirectoryListings& listings)
{
    size_t star = path.find_last_of('*');
    size_t dot = path.find_last_of('.');
    // The last dot must follow the last '*', or there is no extension to put back after the
    // number.
    if (star == std::string_view::npos || dot == std::string_view::npos || dot < star)
        return std::nullopt;
    std::string_view extension = path.substr(dot);
    std::string_view head = path.substr(0, star);
    SplitName where = splitName(path);
    const DirectoryListing& listing = listings.of(where.directory);
    std::optional<std::string> last;
    // Numbers are tried upwards and a later hit replaces an earlier one: with 3 and 12 readable,
    // 12 wins. They carry no leading zero, so XK0012*.K03 is tried as XK00121.K03 up to
    // XK001249.K03.
    for (int n = 1; n <= 49; ++n) {
        std::string candidate = std::string(head) + std::to_string(n) + std::string(extension);
        // The '*' may only stand in the file name: the candidate is looked up in the directory.
        SplitName c = splitName(candidate);
        if (c.directory != where.directory)
            continue;
        if (auto found = listing.find(c.fileName); found && canOpenForReading(*found))
            last = *found;
    }
    return last;
}

std::optional<OpenTarget> resolveOpenPath(std::string_view path, UserInterface& ui, OpenContext& context)
{
    ListingScope scope(context);
    OpenTarget target{std::string(path), splitName(path)};

    if (isWildcardName(target.split)) {
        std::optional<std::string> match = highestWildcardMatch(path, scope.listings());
        if (!match) {
            ui.messageBox(kBadExtensionMessage);
            return std::nullopt;
        }
        target.path = *match;
        target.split = splitName(*match);
        // The override keeps the matched file itself: after a QV match it stays the QV name,
        // although target moves on to the XK file.
        context.pathOverride = *match;
    }

    switch (nameKind(target.split)) {
    case NameKind::BadExtension:
        ui.messageBox(kBadExtensionMessage);
        return std::nullopt;
    case NameKind::ResultsText:
        ui.messageBox(kOpenSeMessage);
        return std::nullopt;
    case NameKind::Packed:
        ui.messageBox(kPackedMessage);
        return std::nullopt;
    case NameKind::Moves: {
        // A moves file opens the turn-result file of the same turn from the same directory.
        std::string xk = "XK" + target.split.upperFileName().substr(2);
        std::optional<std::string> found = scope.listings().find(target.split.directory, xk);
        // A sibling missing from the listing is still returned under its built name, so a result
        // does not prove that the file exists.
        target.path = found ? *found : target.split.directory + xk;
        target.split = splitName(target.path);
        break;
    }
    case NameKind::TurnResult:
        break;
    case NameKind::Unknown:
        ui.messageBox(kUnknownKindMessage);
        return std::nullopt;
    }
    return target;
}

std::string variantTitleSuffix(int variant, int kingNumber)
{
    // A king number outside a variant's list of kingdom names keeps the variant's name only.
    switch (variant) {
    case 2:
        if (kingNumber >= 0 && kingNumber < kWestmarkKingdomCount)
            return " - Westmark Variant - " + std::string(westmarkKingdomName(kingNumber));
        return " - Westmark Variant";
    case 3:
        if (kingNumber >= 0 && kingNumber < kOrbKingdomCount)
            return " - Orb Variant - " + std::string(orbKingdomName(kingNumber));
        return " - Orb Variant";
    case 4:
        return "- Frosthome Variant - ";
    case 10:
        return " - Ember Crown - ";
    case 11:
        return " - Umber Reach - ";
    default:
        return {};
    }
}

// doc.variant and doc.kingNumber must be set before the call, since the title is built from them:
// XK12345.K03 in variant 3 with a king outside the Orb list becomes "XK12345.K03 - Orb Variant".
bool setPathName(GameDocument& doc, const std::string& path, bool addToRecentList, const OpenContext& context)
{
    doc.pathName = (!context.pathOverride.empty() && context.pathOverride != path) ? context.pathOverride : path;
    doc.title = splitName(doc.pathName).fileName;
    doc.title += variantTitleSuffix(doc.variant, doc.kingNumber);
    return addToRecentList && !context.batchOpening;
}

}  // namespace marl
