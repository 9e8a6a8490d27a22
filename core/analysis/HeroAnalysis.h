#pragma once
// The analysis of hero movements over several open turns of one game: for every foreign kingdom,
// where each of its characters was last seen (in a document's own game state or in the general
// intelligence reports of the kings' results texts) and what those reports said.  The result goes
// into the analysing document's `analysisText`.
//
// Batch analysis first opens up to four earlier turns of the same game, batch-merges each turn,
// then analyses.  Opening and merging belong to whoever owns the open documents (the application,
// the command-line tool, a test), so they come in through AnalysisHost.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace marl {

class DirectoryListings;
class GameDocument;
struct OpenContext;

inline constexpr const char* kAnalysisHeading = "ANALYSIS OF RECENT HERO MOVEMENTS FOR ALL KINGDOMS";

// What the analysis knows about one character of the kingdom being analysed.
struct Sighting {
    int8_t column = -1;  // -1: unknown
    int8_t row = -1;
    bool seen = false;
    uint8_t turn = 0;    // turn of the document the latest sighting came from
    std::string notes;   // the report lines of that turn, each followed by CR LF
};
using SightingTable = std::array<Sighting, 256>;

// One kingdom's section of the analysis, as its lines say it.
struct CharacterReport {
    enum Kind { NoInformation, PositionUnknown, Position } kind = NoInformation;
    int character = -1;
    std::string name;
    int column = -1;  // Position: where it was last seen
    int row = -1;
    std::string provinceName;
    int turn = -1;  // PositionUnknown and Position: the turn of the last sighting
    std::vector<std::string> notes;  // the report lines shown under it
};
struct KingdomAnalysis {
    int kingdom = -1;
    std::string name;
    std::vector<CharacterReport> characters;
};
// Kingdom k's section of the analysis from its sighting table (characters named from `latest`).
KingdomAnalysis kingdomSection(int k, const GameDocument& latest, const SightingTable& table);
// The lines of a section, appended to `out`.
void appendKingdomAnalysis(std::vector<std::string>& out, const KingdomAnalysis& section);
// "NAME (c) : Last seen at PROVINCE (xxyy) on Turn t" of a report with a position.
std::string lastSeenLine(const CharacterReport& report);

// Among the open documents of `doc`'s game: the one with the highest turn (`doc` unless one is
// higher).
const GameDocument& latestDocument(const GameDocument& doc, const std::vector<const GameDocument*>& openDocuments);

// The general intelligence report lines of one turn's results texts (those of every king, read
// from the analysing document's folder), each with the kingdom whose section it stands in.
// Read once per analysis and shared by every kingdom's section.
struct IntelligenceLine {
    int kingdom = -1;
    std::string line;
};
std::vector<IntelligenceLine> readIntelligenceReports(const GameDocument& doc, int turn, DirectoryListings& listings);

// The Analysis Window command's work: rebuilds doc.analysisText for every foreign kingdom, with
// the wait cursor and the "Analyzing King" status texts through doc.ui().  `openDocuments` is
// every open document (doc among them or not).  Returns the sections the text was written from.
// `listings` are the folder listings of the operation (one listing per folder).
std::vector<KingdomAnalysis> analyseAllKingdoms(GameDocument& doc, const std::vector<const GameDocument*>& openDocuments);
std::vector<KingdomAnalysis> analyseAllKingdoms(GameDocument& doc, const std::vector<const GameDocument*>& openDocuments,
                                                DirectoryListings& listings);

// The tables the Analysis Window is written from: `visit` is called for every foreign kingdom
// in number order with the document characters are named from (the latest turn) and the
// kingdom's table; `starting`, when given, before each kingdom is analysed.  The folders are
// listed once, in `listings` when given.
void visitSightings(const GameDocument& doc, const std::vector<const GameDocument*>& openDocuments,
                    const std::function<void(int kingdom, const GameDocument& latest, const SightingTable& table)>& visit,
                    const std::function<void(int kingdom)>& starting = {}, DirectoryListings* listings = nullptr);

// What batch analysis needs from the owner of the open documents.
class AnalysisHost {
public:
    virtual ~AnalysisHost() = default;
    virtual std::vector<GameDocument*> openDocuments() = 0;
    // Opens a turn-result file as a new open document without adding it to the recent-file list
    // (the batch-opening flag); null when it did not open.
    virtual GameDocument* openBatchDocument(const std::string& path) = 0;
    // The non-interactive batch merge of one open document.
    virtual void batchMergeDocument(GameDocument& doc) = 0;
    // The context the opens and merges above use, so that batch analysis can give them its folder
    // listings; null when they have none to share.
    virtual OpenContext* openContext() { return nullptr; }
};

// The earlier turn files batch analysis opens for `doc`: for turns t-4 .. t-1 (not below 0) that
// are not open yet, the path of "XK<game>T<i>" with doc's extension in doc's folder, found without
// regard to letter case; turns whose file is missing are left out.
struct EarlierTurn {
    int turn = 0;
    std::string path;
};
std::vector<EarlierTurn> earlierTurnFiles(const GameDocument& doc, const std::vector<GameDocument*>& openDocuments,
                                          DirectoryListings& listings);

// Batch Analysis: opens the earlier turns, batch-merges turns t-4 .. t, then analyses on doc.
std::vector<KingdomAnalysis> batchAnalysis(GameDocument& doc, AnalysisHost& host);

}  // namespace marl
