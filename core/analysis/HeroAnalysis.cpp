/*
 * Works out where the characters of each kingdom other than the document's own were last seen, and
 * turns that into sections and text lines. visitSightings gathers the open documents of one game
 * and refills a single table per kingdom from two sources: the character records in those
 * documents and the intelligence lines read from the results texts. Report lines are read once per
 * turn and reused for every kingdom. kingdomSection converts a table into a report, and
 * appendKingdomAnalysis writes that report as text. batchAnalysis runs before all this: it has the
 * host open and merge the earlier turns, because the analysis only knows turns whose documents are
 * open.
 */
#include "core/analysis/HeroAnalysis.h"

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string_view>

#include "core/formats/DirectoryListings.h"
#include "core/formats/FileNames.h"
#include "core/model/GameDocument.h"
#include "core/model/OpenContext.h"
#include "core/support/FileBytes.h"
#include "core/support/Format.h"
#include "core/support/UserInterface.h"

namespace marl {

namespace {

constexpr std::string_view kReportHeading = "GENERAL INTELLIGENCE REPORT";
constexpr std::string_view kKingdomHeading = "Kingdom of";
// The leading spaces and the trailing comma and space are part of the match. namedText relies on
// the comma to find where the text after the season starts.
constexpr std::array<std::string_view, 5> kSeasons = {"  In spring, ", "  In early summer, ", "  In late summer, ",
                                                      "  In fall, ", "  In early winter, "};
// Only this much of a character's notes is listed.
constexpr size_t kNotesShown = 1023;

// Calls f(line) for every line of `text` (LF or CR LF ends; the last line may lack one).
template <typename F>
void forEachLine(std::string_view text, F f)
{
    // "a\r\n\nb" gives "a", "" and "b"; a final line end adds no extra empty line. The views
    // passed to f point into `text`, so f must copy whatever it keeps.
    size_t pos = 0;
    while (pos < text.size()) {
        size_t end = text.find('\n', pos);
        size_t next = end == std::string_view::npos ? text.size() : end + 1;
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        while (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        f(line);
        pos = next;
    }
}

// The kingdom number of a "Kingdom of" heading: the whole number after its first "(#"; -1 when
// there is none.  The whole number is compared, so that "(#12)" does not open kingdom 1's section.
int headingKingdom(std::string_view line)
{
    // Only the first "(#" counts: if no digit follows it, the result is -1 even when a later "(#"
    // has a number.
    size_t at = line.find("(#");
    if (at == std::string_view::npos)
        return -1;
    size_t i = at + 2;
    if (i >= line.size() || line[i] < '0' || line[i] > '9')
        return -1;
    int n = 0;
    for (; i < line.size() && line[i] >= '0' && line[i] <= '9'; ++i) {
        n = n * 10 + (line[i] - '0');
        // Giving up above 1000 also keeps a long run of digits from overflowing n.
        if (n > 1000)
            return -1;
    }
    return n;
}

// The text of a report line that may name a hero: from two characters after the first ',' of the
// sighting text; nullopt-like empty view with `named` false when the line names nobody.
bool namedText(std::string_view line, std::string_view& named)
{
    std::string_view sighting;
    if (line.starts_with("  From ")) {
        sighting = line;
    } else {
        size_t colon = line.find(':');
        if (colon == std::string_view::npos)
            return false;
        sighting = line.substr(colon + 1);
    }
    // A line passes only if a season opening stands at the very start of the sighting text, so
    // ordinary sentences that contain a colon are dropped here.
    bool season = std::any_of(kSeasons.begin(), kSeasons.end(), [&](std::string_view s) { return sighting.starts_with(s); });
    if (!season)
        return false;
    // The season matched, so the first comma is the season's own and a space follows it. For "  In
    // spring, Alric rode" the comma is at 11 and the name starts at 13.
    size_t comma = sighting.find(',');
    size_t start = comma + 2;
    named = start <= sighting.size() ? sighting.substr(start) : std::string_view();
    return true;
}

// Drops null entries and other games, and puts `doc` in front when the caller did not list it. The
// result is not sorted by turn, so analyseWith must cope with documents in any order.
std::vector<const GameDocument*> sameGame(const GameDocument& doc, const std::vector<const GameDocument*>& openDocuments)
{
    std::vector<const GameDocument*> list;
    list.reserve(openDocuments.size() + 1);
    if (std::find(openDocuments.begin(), openDocuments.end(), &doc) == openDocuments.end())
        list.push_back(&doc);
    for (const GameDocument* d : openDocuments)
        if (d && d->gameNumber == doc.gameNumber)
            list.push_back(d);
    return list;
}

// The intelligence lines of every turn the documents hold, read once.
using ReportsByTurn = std::map<int, std::vector<IntelligenceLine>>;

// Fills the table for kingdom k in two passes: first every document's records and report lines,
// keeping only the newest turn per character, then positions taken from the notes of characters
// that still have none. `reports` outlives the call and carries the lines already read over to the
// next kingdom.
void analyseWith(const GameDocument& doc, int k, const std::vector<const GameDocument*>& docs, const GameDocument& latest,
                 ReportsByTurn& reports, SightingTable& table, DirectoryListings& listings)
{
    // The caller passes the same table for every kingdom, so whatever the previous one left must
    // go first.
    table = SightingTable{};
    int names = std::min<int>(latest.characterCount, kCharacterSlots);
    std::set<int> reportTurns;  // a turn's reports are read once even when two of its documents are open
    // A record always tells of one turn: its position and its notes come from the turn it holds.
    // (Clearing every position at the start of each document's scan instead would lose the
    // positions of a later turn whenever an earlier turn's document is scanned after it.)
    for (const GameDocument* b : docs) {
        uint8_t bTurn = static_cast<uint8_t>(b->turn);
        int count = std::min<int>(b->characterCount, kCharacterSlots);
        for (int c = 0; c < count; ++c) {
            if (b->kingdomOfCharacter(c) != k)
                continue;
            const Character& ch = b->character(c);
            if (!GameDocument::validProvince(ch.x, ch.y) || !b->inRegion(ch.x, ch.y))
                continue;
            Sighting& s = table[static_cast<size_t>(c)];
            // A newer turn replaces the entry and an older one leaves it alone, whatever the scan
            // order: with documents of turns 7, 5 and 8, the entry goes from 7 to 8 and the 5 is
            // ignored. `seen` is tested as well because an untouched entry already holds turn 0,
            // which a document of turn 0 could not beat.
            if (!s.seen || s.turn < bTurn) {
                // Notes must belong to the turn the entry holds, so those of an earlier turn go
                // when the position moves on.
                if (s.turn < bTurn)
                    s.notes.clear();
                s.seen = true;
                s.turn = bTurn;
                s.column = static_cast<int8_t>(ch.x);
                s.row = static_cast<int8_t>(ch.y);
            }
        }

        // A second document of the same turn still contributes its character records above, but
        // its report lines would only be added to the notes a second time.
        if (!reportTurns.insert(b->turn).second)
            continue;
        auto it = reports.find(b->turn);
        // The files are read from the folder of `doc`, not of `b`, so the turn alone is enough as
        // a key.
        if (it == reports.end())
            it = reports.emplace(b->turn, readIntelligenceReports(doc, b->turn, listings)).first;
        for (const IntelligenceLine& report : it->second) {
            if (report.kingdom != k)
                continue;
            std::string_view named;
            if (!namedText(report.line, named))
                continue;
            // The names come from the latest document and are compared as prefixes of the text. A
            // line starting with "Alric" therefore counts for "Alric" and also for a character
            // named "Al".
            for (int c = 0; c < names; ++c) {
                std::string_view name = latest.character(c).name.view();
                // A character without a name would be the prefix of every line.
                if (name.empty() || !named.starts_with(name))
                    continue;
                Sighting& s = table[static_cast<size_t>(c)];
                if (s.turn > bTurn)
                    continue;
                // At an equal turn the position from the document's own record stays and the line
                // is simply added to the notes. Only a newer turn discards both.
                if (s.turn < bTurn) {
                    s.notes.clear();
                    s.column = -1;  // where it stood in an earlier turn is no longer news
                    s.row = -1;
                }
                s.seen = true;
                s.notes += report.line;
                s.notes += "\r\n";
                s.turn = bTurn;
            }
        }
    }

    // Positions from the reports: the province named rightmost in the last report line.
    for (Sighting& s : table) {
        // A position from a document's own record takes precedence; the notes are consulted only
        // when there is none.
        if (s.column >= 0 || s.notes.empty())
            continue;
        std::string_view notes = s.notes;
        // Each note line was added with its own CR LF. Removing the final pair lets rfind find the
        // break before the last line instead of the one after it.
        notes.remove_suffix(2);
        size_t lastStart = notes.rfind("\r\n");
        std::string_view last = lastStart == std::string_view::npos ? notes : notes.substr(lastStart + 2);
        int bestX = -1, bestY = -1;
        size_t bestAt = 0;
        for (int x = std::max<int>(doc.xFirst, 0); x <= std::min<int>(doc.xLast, kMapColumns - 1); ++x) {
            for (int y = std::max<int>(doc.yFirst, 0); y <= std::min<int>(doc.yLast, kMapRows - 1); ++y) {
                std::string_view name = latest.province(x, y).name.view();
                // An empty name would be found at position 0 of any line, so it must never take
                // part.
                if (name.empty() || name.front() == '?')
                    continue;
                // find gives the first place a name occurs in the line, and these places are
                // compared between provinces. With one name at 10 and another at 42, the second
                // wins; at equal places the province scanned first stays.
                size_t at = last.find(name);
                if (at == std::string_view::npos)
                    continue;
                if (bestX < 0 || at > bestAt) {
                    bestX = x;
                    bestY = y;
                    bestAt = at;
                }
            }
        }
        if (bestX >= 0) {
            s.column = static_cast<int8_t>(bestX);
            s.row = static_cast<int8_t>(bestY);
        }
    }
    // Number k is also the index of the character the kingdom is named after. Marking it seen
    // lists that character even when nothing is known, as "No Information".
    if (k >= 0 && k < static_cast<int>(table.size()))
        table[static_cast<size_t>(k)].seen = true;
}


}  // namespace

KingdomAnalysis kingdomSection(int k, const GameDocument& latest, const SightingTable& table)
{
    auto name = [&](int c) { return std::string(latest.character(c).name.view()); };
    KingdomAnalysis section;
    section.kingdom = k;
    section.name = name(k);
    int count = std::min<int>(latest.characterCount, kCharacterSlots);
    for (int c = 0; c < count; ++c) {
        const Sighting& s = table[static_cast<size_t>(c)];
        if (!s.seen)
            continue;
        CharacterReport& r = section.characters.emplace_back();
        r.character = c;
        r.name = name(c);
        bool known = s.column >= 0 && s.row >= 0;
        // An entry that was only marked seen has turn 0, no position and no notes; it fails this
        // test and keeps the kind NoInformation.
        if (s.turn > 0 || known || !s.notes.empty()) {
            // The turn shown is one below the document's, matching the results texts read for it:
            // a document of turn 5 goes with the files named T4 and is shown as turn 4.
            r.turn = s.turn - 1;
            if (known) {
                r.kind = CharacterReport::Position;
                r.column = s.column;
                r.row = s.row;
                r.provinceName = latest.provinceName(s.column, s.row);
            } else {
                r.kind = CharacterReport::PositionUnknown;
            }
        }
        // The limit counts line ends too and may fall inside a line, in which case the last note
        // shown is cut short.
        std::string_view notes = std::string_view(s.notes).substr(0, kNotesShown);
        while (!notes.empty()) {
            size_t end = notes.find("\r\n");
            r.notes.emplace_back(notes.substr(0, end));
            if (end == std::string_view::npos)
                break;
            notes.remove_prefix(end + 2);
        }
    }
    return section;
}

std::string lastSeenLine(const CharacterReport& r)
{
    // Columns and rows count from 0 inside and from 1 in the text: column 13, row 2 is written as
    // 1403.
    return format("%s (%d) : Last seen at %s (%02d%02d) on Turn %d", r.name.c_str(), r.character, r.provinceName.c_str(),
                  r.column + 1, r.row + 1, r.turn);
}

void appendKingdomAnalysis(std::vector<std::string>& out, const KingdomAnalysis& section)
{
    out.emplace_back();
    out.push_back(format("Analysis for Kingdom of %s (%d)", section.name.c_str(), section.kingdom));
    for (const CharacterReport& r : section.characters) {
        switch (r.kind) {
        case CharacterReport::Position:
            out.push_back("  " + lastSeenLine(r));
            break;
        case CharacterReport::PositionUnknown:
            out.push_back(format("  %s (%d) : Last seen on Turn %d, position unknown", r.name.c_str(), r.character, r.turn));
            break;
        case CharacterReport::NoInformation:
            out.push_back(format("  %s (%d) : No Information", r.name.c_str(), r.character));
            break;
        }
        for (const std::string& line : r.notes)
            out.push_back("    " + line);
    }
}

const GameDocument& latestDocument(const GameDocument& doc, const std::vector<const GameDocument*>& openDocuments)
{
    const GameDocument* latest = &doc;
    // Only a strictly higher turn takes over, so `doc` stays the choice when another document has
    // the same turn.
    for (const GameDocument* d : openDocuments)
        if (d && d->gameNumber == doc.gameNumber && d->turn > latest->turn)
            latest = d;
    return *latest;
}

std::vector<IntelligenceLine> readIntelligenceReports(const GameDocument& doc, int turn, DirectoryListings& listings)
{
    std::vector<IntelligenceLine> lines;
    const DirectoryListing& folder = listings.of(splitName(doc.pathName).directory);
    // Files are read in king order, and that order reaches the notes. When several files mention a
    // character, the line from the highest king number comes last and is the one searched for a
    // position.
    for (int j = 0; j < 32; ++j) {
        std::optional<std::string> path = folder.find(format("SE%dT%d.K%d", doc.gameNumber, turn - 1, j));
        if (!path)
            continue;
        std::optional<std::string> bytes = readFileBytes(*path);
        if (!bytes)
            continue;
        bool inReport = false;
        // Starts at -1 for each file, so lines between the report heading and the first kingdom
        // heading are dropped. A heading without a readable number sets it back to -1 and drops
        // the lines below it too.
        int section = -1;
        forEachLine(*bytes, [&](std::string_view line) {
            if (!inReport) {
                inReport = line.starts_with(kReportHeading);
                return;
            }
            if (line.starts_with(kKingdomHeading)) {
                section = headingKingdom(line);
                return;
            }
            if (section >= 0)
                lines.push_back({section, std::string(line)});
        });
    }
    return lines;
}

std::vector<KingdomAnalysis> analyseAllKingdoms(GameDocument& doc, const std::vector<const GameDocument*>& openDocuments)
{
    DirectoryListings listings;
    return analyseAllKingdoms(doc, openDocuments, listings);
}

std::vector<KingdomAnalysis> analyseAllKingdoms(GameDocument& doc, const std::vector<const GameDocument*>& openDocuments,
                                                DirectoryListings& listings)
{
    UserInterface& ui = doc.ui();
    WaitCursor wait(ui);
    doc.analysisText.clear();
    doc.analysisText.reserve(500);
    doc.analysisText.emplace_back(kAnalysisHeading);
    int kingdoms = std::min<int>(doc.kingdomCount, kKingdomSlots);
    std::vector<KingdomAnalysis> sections;
    visitSightings(
        doc, openDocuments,
        [&](int k, const GameDocument& latest, const SightingTable& table) {
            // The text is written from the stored section, so the returned sections and the
            // window's lines cannot differ.
            sections.push_back(kingdomSection(k, latest, table));
            appendKingdomAnalysis(doc.analysisText, sections.back());
        },
        [&](int k) { ui.statusText(format("Analyzing King %d of %d", k, kingdoms - 1)); }, &listings);
    // The progress line goes when the work is done.
    ui.statusText(kReadyStatus);
    doc.updateAllViews(nullptr, Hint::Texts);
    return sections;
}

void visitSightings(const GameDocument& doc, const std::vector<const GameDocument*>& openDocuments,
                    const std::function<void(int kingdom, const GameDocument& latest, const SightingTable& table)>& visit,
                    const std::function<void(int kingdom)>& starting, DirectoryListings* shared)
{
    DirectoryListings own;
    DirectoryListings& listings = shared ? *shared : own;
    std::vector<const GameDocument*> docs = sameGame(doc, openDocuments);
    const GameDocument& latest = latestDocument(doc, docs);
    ReportsByTurn reports;
    // One table serves all kingdoms and is overwritten on the next round, so `visit` must copy
    // what it wants to keep.
    auto table = std::make_unique<SightingTable>();
    int kingdoms = std::min<int>(doc.kingdomCount, kKingdomSlots);
    for (int k = 0; k < kingdoms; ++k) {
        if (k == doc.kingNumber)
            continue;
        if (starting)
            starting(k);
        analyseWith(doc, k, docs, latest, reports, *table, listings);
        visit(k, latest, *table);
    }
}

std::vector<EarlierTurn> earlierTurnFiles(const GameDocument& doc, const std::vector<GameDocument*>& openDocuments,
                                          DirectoryListings& listings)
{
    std::vector<EarlierTurn> files;
    SplitName split = splitName(doc.pathName);
    const DirectoryListing& folder = listings.of(split.directory);
    // For turn 2 this runs from -2 to 1, and only turns 0 and 1 are looked up.
    for (int i = doc.turn - 4; i <= doc.turn - 1; ++i) {
        if (i < 0)
            continue;
        bool open = std::any_of(openDocuments.begin(), openDocuments.end(), [&](const GameDocument* d) {
            return d && d->gameNumber == doc.gameNumber && d->turn == i;
        });
        if (open)
            continue;
        std::optional<std::string> path = folder.find(format("XK%dT%d", doc.gameNumber, i) + split.extension);
        if (path && canOpenForReading(*path))
            files.push_back({i, *path});
    }
    return files;
}

std::vector<KingdomAnalysis> batchAnalysis(GameDocument& doc, AnalysisHost& host)
{
    UserInterface& ui = doc.ui();
    WaitCursor wait(ui);
    // The folder is listed once for the whole batch: the earlier turns, their opens and merges
    // and the intelligence reports all look in that one listing.
    DirectoryListings own;
    // Must live until the function returns, since `listings` may refer to the listings it holds.
    std::optional<ListingScope> scope;
    if (OpenContext* context = host.openContext())
        scope.emplace(*context);
    DirectoryListings& listings = scope ? scope->listings() : own;
    std::vector<EarlierTurn> earlier = earlierTurnFiles(doc, host.openDocuments(), listings);
    for (int i = doc.turn - 4; i <= doc.turn - 1; ++i) {
        if (i < 0)
            continue;
        ui.statusText(format("Loading results for turn %d", i));
        for (const EarlierTurn& e : earlier) {
            if (e.turn != i)
                continue;
            // Opened in turn order; a turn that got open meanwhile is not opened twice.
            std::vector<GameDocument*> open = host.openDocuments();
            bool already = std::any_of(open.begin(), open.end(), [&](const GameDocument* d) {
                return d->gameNumber == doc.gameNumber && d->turn == i;
            });
            // The result is not checked: a turn that fails to open is simply absent from the
            // merges and the analysis below.
            if (!already)
                host.openBatchDocument(e.path);
        }
    }
    int game = doc.gameNumber;
    int turn = doc.turn;
    // Unlike the opening loop, this one includes the current turn: at turn 10 it opens 6 to 9 but
    // merges 6 to 10, oldest first.
    for (int j = turn - 4; j <= turn; ++j) {
        if (j < 0)
            continue;
        ui.statusText(format("Batch merging all info for turn %d", j));
        for (GameDocument* d : host.openDocuments())
            if (d->gameNumber == game && d->turn == j)
                host.batchMergeDocument(*d);
    }
    // Asked for again, so that the documents opened above take part in the analysis.
    std::vector<GameDocument*> open = host.openDocuments();
    return analyseAllKingdoms(doc, std::vector<const GameDocument*>(open.begin(), open.end()), listings);
}

}  // namespace marl
