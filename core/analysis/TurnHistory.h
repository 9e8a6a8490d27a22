#pragma once
// Memory across turns.  The earlier turns of the open game lie in its folder (XK<game>T<n>.K<king>,
// any letter case); they are found through the folder listings of one operation and read on
// demand.  From them: the changes between two turns as records grouped by province, the age of
// what is known of each province, where foreign characters and armies were seen, and the kingdoms'
// figures turn by turn.  A turn that cannot be read whole is named in `problems`; the others are
// still used, and nothing is ever written.
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/map/MapRenderer.h"
#include "core/model/GameDocument.h"

namespace marl {

struct OpenContext;
class RecordingUserInterface;

// ---- the turns of a game -------------------------------------------------------------------------

struct GameTurn {
    int turn = 0;
    std::string path;      // as found on disk
    std::string fileName;  // its name without the folder, as on disk
};

// The turn files of the game and kingdom of `path` for turns `firstTurn`..`lastTurn` that are in
// its folder, in turn order.  `path` itself is among them when its turn is in the range.
std::vector<GameTurn> gameTurns(const std::string& path, int firstTurn, int lastTurn, OpenContext& context);

// The turn `turn` of the game of `path` when its file is in the folder.
std::optional<GameTurn> gameTurn(const std::string& path, int turn, OpenContext& context);

// One turn read for the history: its tables, and the fiscal figures of the results text that goes
// with it (SE<game>T<n-1>.K<king>) when that is there.
struct LoadedTurn {
    GameTurn file;
    std::unique_ptr<RecordingUserInterface> ui;  // what the reading said; the document's port
    std::unique_ptr<GameDocument> doc;           // null when nothing could be read
    std::string resultsTextName;                 // the results text read, empty when none
    std::string problem;                         // empty when the turn was read whole
    LoadedTurn();
    LoadedTurn(LoadedTurn&&) noexcept;
    LoadedTurn& operator=(LoadedTurn&&) noexcept;
    ~LoadedTurn();
};

// Reads one turn.  A file that cannot be read, is not a turn file or ends before it is complete
// gets a `problem` naming it ("XK12T3.K3: the file ends before it is complete"); what could be read
// of a cut file is kept, unless the cut fell inside its header (its turn is not the one its name gives).
LoadedTurn loadTurn(const GameTurn& turn, OpenContext& context);

// The name of the results text an open document read its treasury lines from (SE<game>T<n-1>.K<king>
// upper-cased); empty when it has none.
std::string resultsTextName(const GameDocument& doc);

// ---- what changed since last turn ------------------------------------------------------------------

enum class ChangeKind : uint8_t {
    Treasury,
    Income,
    Owner,
    Tax,
    Information,
    FeatureAppeared,
    FeatureVanished,
    FeatureGuard,
    ArmyAppeared,
    ArmyMoved,
    ArmyChanged,
    ArmyVanished,
    CharacterAppeared,
    CharacterMoved,
    CharacterBuried,
    CharacterVanished,
    OwnJoined,
    OwnLeft,
    OwnPlace,
    OwnHealth,
    OwnSkill,
    OwnItem,
    OwnStatus,
};
inline constexpr int kChangeKindCount = static_cast<int>(ChangeKind::OwnStatus) + 1;

// The name of a kind in the JSON output: "treasury", "owner", "army-moved", ...
std::string_view changeKindName(ChangeKind kind);
// Whether a kind moves something from one province to another (the map draws an arrow).
bool changeIsMove(ChangeKind kind);
// Whether a kind means something is no longer seen where it was (the map marks the place).
bool changeIsVanishing(ChangeKind kind);

struct Change {
    ChangeKind kind = ChangeKind::Owner;
    int x = -1, y = -1;          // the province it is listed under; -1, -1 for the kingdom as a whole
    int fromX = -1, fromY = -1;  // for moves: where it stood last turn
    int subject = -1;            // the character, army, feature or item number; -1 for none
    std::string before, after;   // the values of the two turns as text ("" where there was none)
    std::string text;            // the report line
    std::string source;          // the turn data it came from ("provinces", "armies", "results text SE12T4.K3")
};

struct ChangeReport {
    int previousTurn = -1;
    int currentTurn = -1;
    std::string previousFile, currentFile;
    // The kingdom's own entries first, then the provinces in the order of their numbers (column,
    // then row); inside a province by kind, then subject.
    std::vector<Change> changes;
};

// The names of the two turns' results texts (empty: none was read) say whether the treasury and
// income can be compared.
ChangeReport compareTurns(const GameDocument& previous, const GameDocument& current,
                          const std::string& previousResultsText, const std::string& currentResultsText);

// The changes of an open turn since the turn before it in its folder (or since `previousPath`):
// `previous` is empty when there is none; a damaged one is named in `problem` and not compared (what
// it lacks would all show as changes).
struct ChangesSincePrevious {
    std::optional<GameTurn> previous;
    std::string problem;
    std::optional<ChangeReport> report;
};
ChangesSincePrevious changesSincePrevious(const GameDocument& doc, OpenContext& context,
                                          const std::string& previousPath = {});

// The heading of a group of changes: "Dunmere (0806)", or "Kingdom" for the kingdom's own entries.
std::string changeGroupHeading(const GameDocument& current, int x, int y);

// The report as lines of text: a heading per province, each change indented under it with its
// source in brackets.  "No changes since turn 4." when there are none.
std::vector<std::string> changeReportLines(const ChangeReport& report, const GameDocument& current);

// The changes of province (x, y) for the status bar, joined by " | "; empty when none.
std::string changeStatusText(const ChangeReport& report, int x, int y);

// Every province the report touches (listed under it, or the start of a move), by province index.
std::vector<int> changedProvinces(const ChangeReport& report);

// ---- the history of the game -----------------------------------------------------------------------

// What one turn told of a province.
struct ProvinceSeen {
    uint8_t owner = NONE_REF;
    int8_t tax = 0;
    uint8_t infoLevel = 0;  // 0: nothing seen that turn
};

// Where one foreign character or army was seen.
struct TurnSighting {
    int turn = 0;
    int x = 0, y = 0;
};
struct SightingTrack {
    int number = 0;
    int kingdom = 255;
    std::string name;  // characters only
    std::vector<TurnSighting> seen;  // in turn order
};

// One kingdom's figures in one turn, as far as the player's turn file shows them.
struct KingdomFigures {
    int provinces = 0;   // provinces it holds
    int tax = 0;         // the exact taxes known of them (its own turn's, an ally's); classes are not counted
    int armies = 0;      // armies seen
    int strength = 0;    // their base strength times (experience + 1)
    int characters = 0;  // living characters seen, its king among them
    bool operator==(const KingdomFigures&) const = default;
};
struct TurnFigures {
    int turn = 0;
    std::vector<KingdomFigures> kingdoms;  // by kingdom number
    std::optional<int32_t> treasury;       // the player's, from the results text
    std::optional<int32_t> revenues;
};

// The age of what is known of a province: the latest turn that saw it and what it saw then.
struct ProvinceKnowledge {
    int turn = -1;  // -1: never seen
    ProvinceSeen seen;
};

class TurnHistory {
public:
    // The open document is the last turn; the earlier ones are read from its folder (turns 0 up to
    // the open one's, those that are there).
    static TurnHistory build(const GameDocument& open, OpenContext& context);
    // The same from turns already read, in turn order, the open one last.
    static TurnHistory fromTurns(const std::vector<const GameDocument*>& turns, std::vector<std::string> problems);

    const std::vector<int>& turns() const { return turns_; }
    // "XK12T3.K3: the file ends before it is complete", one per damaged turn, in turn order.
    const std::vector<std::string>& problems() const { return problems_; }

    // What turn `index` of turns() told of province (x, y).
    const ProvinceSeen& seen(size_t index, int x, int y) const;
    // The latest turn that saw (x, y), scanning back from the last one.
    ProvinceKnowledge knowledge(int x, int y) const;
    // The province's history as lines, newest first: "T5: owner #3 Dunmere, tax 6, information 100%".
    std::vector<std::string> provinceHistoryLines(int x, int y) const;
    // The same as a section of the province detail text: a heading and the lines, each ended with
    // CR LF; empty when only the open turn is known.
    std::string provinceHistorySection(int x, int y) const;

    const std::map<int, SightingTrack>& characterSightings() const { return characters_; }
    const std::map<int, SightingTrack>& armySightings() const { return armies_; }

    const std::vector<TurnFigures>& figures() const { return figures_; }
    // The kingdoms any turn shows a figure of, ascending.
    const std::vector<int>& kingdomsKnown() const { return kingdomsKnown_; }
    const std::vector<std::string>& kingdomNames() const { return kingdomNames_; }

private:
    void add(const GameDocument& doc);
    std::vector<int> turns_;
    std::vector<std::string> problems_;
    std::vector<std::array<ProvinceSeen, kProvinceSlots>> provinces_;
    std::map<int, SightingTrack> characters_;
    std::map<int, SightingTrack> armies_;
    std::vector<TurnFigures> figures_;
    std::vector<int> kingdomsKnown_;
    std::vector<std::string> kingdomNames_;
    int kingNumber_ = -1;
};

// The kingdom an army serves: its leader's, or for a garrison its province's owner; 255 unknown.
int armyKingdom(const GameDocument& doc, int army);
// Whether army `a` is reported with a place this turn.
bool armySeen(const GameDocument& doc, int a);

// What the map draws of the changes (View > Show Changes) and of the age of knowledge.
MapChangeOverlay changeOverlay(const ChangeReport& report);
MapKnowledgeOverlay knowledgeOverlay(const TurnHistory& history);

// The statistics as a table: one row per turn and kingdom known, the columns below.
inline constexpr std::array<std::string_view, 8> kStatisticsColumns = {
    "turn", "kingdom", "name", "provinces", "tax", "armies", "strength", "characters"};
// CSV with that header; with `differences` each figure is its change from the turn before (the
// first turn's rows are left out).
std::string statisticsCsv(const TurnHistory& history, bool differences);

}  // namespace marl
