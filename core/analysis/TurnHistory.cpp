/*
 * Follows one game through its turn files. gameTurns finds the numbered XK files beside a path,
 * loadTurn reads one with the SE results text of the turn before, compareTurns lists the
 * differences between two documents, and TurnHistory gathers figures and sightings over a run of
 * turns. The change report is sorted by province, and its text lines depend on that order. A
 * history expects its turns oldest first, because the newest data is looked for at the end.
 * Reports and histories copy what they need, so loaded documents can be dropped afterwards.
 */
#include "core/analysis/TurnHistory.h"

#include <algorithm>
#include <set>

#include "core/formats/DirectoryListings.h"
#include "core/formats/FileNames.h"
#include "core/formats/TurnFileLayout.h"
#include "core/formats/TurnFileReader.h"
#include "core/formats/TurnText.h"
#include "core/model/BattleSetup.h"
#include "core/model/BattleTables.h"
#include "core/model/OpenContext.h"
#include "core/model/Vocabulary.h"
#include "core/support/FileBytes.h"
#include "core/support/Format.h"
#include "core/support/UserInterface.h"

namespace marl {

// Moving a LoadedTurn moves only the pointers to its recorder and document. The recorder stays at
// its heap address, so the reference the document was constructed with remains valid.
LoadedTurn::LoadedTurn() = default;
LoadedTurn::LoadedTurn(LoadedTurn&&) noexcept = default;
LoadedTurn& LoadedTurn::operator=(LoadedTurn&&) noexcept = default;
LoadedTurn::~LoadedTurn() = default;

namespace {

std::string fileNameOf(const std::string& path) { return splitName(path).fileName; }

// The name of turn `turn`'s file of kind `prefix` beside `path`, upper-cased.
std::optional<std::string> siblingName(const SplitName& split, std::string_view prefix, int turn)
{
    // Callers pass turn - 1 for a results text, so turn 0 arrives here as -1 and has no sibling.
    if (turn < 0)
        return std::nullopt;
    std::optional<std::string> name = turnSiblingName(split.name, prefix, turn);
    if (!name)
        return std::nullopt;
    return *name + split.extension;
}

}  // namespace

// The files found come in ascending turn order, with gaps where a turn has no file. A path whose
// name does not start with XK or has no turn number gives an empty list.
std::vector<GameTurn> gameTurns(const std::string& path, int firstTurn, int lastTurn, OpenContext& context)
{
    std::vector<GameTurn> found;
    SplitName split = splitName(path);
    if (!split.name.starts_with("XK") || !turnNumberOfName(split.name))
        return found;
    ListingScope scope(context);
    // A negative first turn is raised to 0. A last turn below the first, such as -1 when the open
    // turn is 0, leaves the loop without a pass.
    for (int turn = std::max(firstTurn, 0); turn <= lastTurn; ++turn) {
        std::optional<std::string> name = siblingName(split, "XK", turn);
        // A name that cannot be formed ends the search, whereas a file that is merely absent skips
        // just its own turn.
        if (!name)
            break;
        if (std::optional<std::string> file = scope.listings().find(split.directory, *name))
            found.push_back({turn, *file, fileNameOf(*file)});
    }
    return found;
}

// Searches the range from turn to turn. For a negative turn that range is empty after the raise to
// 0, so the result is nullopt.
std::optional<GameTurn> gameTurn(const std::string& path, int turn, OpenContext& context)
{
    std::vector<GameTurn> one = gameTurns(path, turn, turn, context);
    if (one.empty())
        return std::nullopt;
    return one.front();
}

// The name is derived from the document's path and turn, not remembered from loading: turn 5 gives
// the SE name of turn 4. An empty result tells compareTreasury that there are no treasury figures
// to compare.
std::string resultsTextName(const GameDocument& doc)
{
    if (doc.turnText.empty())
        return {};
    return siblingName(splitName(doc.pathName), "SE", doc.turn - 1).value_or("");
}

// The result has three forms: a document without a problem, a document with a problem (damaged or
// cut short but still usable), and a problem without a document. Callers must test both fields,
// since a problem alone does not mean that the document is missing.
LoadedTurn loadTurn(const GameTurn& turn, OpenContext& context)
{
    LoadedTurn loaded;
    loaded.file = turn;
    // The recorder must exist before the document, which is constructed on it; it also collects
    // the messages that are examined after reading.
    loaded.ui = std::make_unique<RecordingUserInterface>();
    FileRead read = readRegularFile(turn.path, kTurnFileSizeLimit);
    if (!read) {
        loaded.problem = turn.fileName + (read.problem == FileReadProblem::TooLarge ? ": the file is too large for a turn file"
                                                                                    : ": the file cannot be read");
        return loaded;
    }
    auto doc = std::make_unique<GameDocument>(*loaded.ui);
    std::span<const uint8_t> bytes(reinterpret_cast<const uint8_t*>(read.bytes.data()), read.bytes.size());
    if (read.bytes.empty() || !readTurnFile(*doc, bytes, turn.path)) {
        loaded.problem = turn.fileName + ": the file is not a readable turn file";
        return loaded;
    }
    // A cut file is reported as such even when messages were recorded too; otherwise the first
    // message stands for all of them.
    if (doc->turnFileCutShort)
        loaded.problem = turn.fileName + ": the file ends before it is complete";
    else if (!loaded.ui->messages.empty())
        loaded.problem = turn.fileName + ": the file is damaged (" + loaded.ui->messages.front().text + ")";
    // The path is needed later: resultsTextName derives the SE name from it and compareTurns takes
    // the file names for the report from it.
    doc->pathName = turn.path;
    // A file cut inside its header tells nothing of the turn its name promises.
    if (doc->turnFileCutShort && doc->turn != turn.turn)
        return loaded;

    SplitName split = splitName(turn.path);
    ListingScope scope(context);
    // The file of turn 5 is paired with the results text of turn 4. A missing or unreadable text
    // is not a problem of the turn: the document is still returned, and resultsTextName stays
    // empty.
    if (std::optional<std::string> seName = siblingName(split, "SE", turn.turn - 1))
        if (std::optional<std::string> sePath = scope.listings().find(split.directory, *seName))
            if (loadTurnTextFile(doc->turnText, *sePath)) {
                // The text is parsed only once it has been loaded into the document, because the
                // parser gets nothing but the document.
                parseTurnText(*doc);
                loaded.resultsTextName = fileNameOf(*sePath);
            }
    loaded.doc = std::move(doc);
    return loaded;
}

// ---- changes ---------------------------------------------------------------------------------------

std::string_view changeKindName(ChangeKind kind)
{
    // There is no default label, so a value outside the listed kinds falls through to the
    // "unknown" after the switch.
    switch (kind) {
    case ChangeKind::Treasury: return "treasury";
    case ChangeKind::Income: return "income";
    case ChangeKind::Owner: return "owner";
    case ChangeKind::Tax: return "tax";
    case ChangeKind::Information: return "information";
    case ChangeKind::FeatureAppeared: return "feature-appeared";
    case ChangeKind::FeatureVanished: return "feature-vanished";
    case ChangeKind::FeatureGuard: return "feature-guard";
    case ChangeKind::ArmyAppeared: return "army-appeared";
    case ChangeKind::ArmyMoved: return "army-moved";
    case ChangeKind::ArmyChanged: return "army-changed";
    case ChangeKind::ArmyVanished: return "army-vanished";
    case ChangeKind::CharacterAppeared: return "character-appeared";
    case ChangeKind::CharacterMoved: return "character-moved";
    case ChangeKind::CharacterBuried: return "character-buried";
    case ChangeKind::CharacterVanished: return "character-vanished";
    case ChangeKind::OwnJoined: return "own-joined";
    case ChangeKind::OwnLeft: return "own-left";
    case ChangeKind::OwnPlace: return "own-place";
    case ChangeKind::OwnHealth: return "own-health";
    case ChangeKind::OwnSkill: return "own-skill";
    case ChangeKind::OwnItem: return "own-item";
    case ChangeKind::OwnStatus: return "own-status";
    }
    return "unknown";
}

// These are the kinds created through addMove. changeOverlay asks here before it draws an arrow,
// because vanishings fill in fromX and fromY as well but have no journey to show.
bool changeIsMove(ChangeKind kind)
{
    return kind == ChangeKind::ArmyMoved || kind == ChangeKind::CharacterMoved || kind == ChangeKind::OwnPlace;
}

// A burial is not among them: the character's place is known in the later turn, so its province is
// outlined like that of an appearance.
bool changeIsVanishing(ChangeKind kind)
{
    return kind == ChangeKind::ArmyVanished || kind == ChangeKind::CharacterVanished ||
           kind == ChangeKind::FeatureVanished || kind == ChangeKind::OwnLeft;
}

// The leader decides first. An army without one is counted to the owner of its province, unless
// its status is 2 or its place is invalid; then the result is 255, which belongs to no kingdom's
// figures.
int armyKingdom(const GameDocument& doc, int a)
{
    const Army& army = doc.army(a);
    if (army.leader < kCharacterSlots)
        return doc.kingdomOfCharacter(army.leader);
    if (army.status != 2 && GameDocument::validProvince(army.x, army.y))
        return doc.province(army.x, army.y).owner;
    return 255;
}

bool armySeen(const GameDocument& doc, int a)
{
    // compareArmies runs up to the larger of two army counts, so a number may lie past the end of
    // this document's list; it counts as not seen.
    if (a < 0 || a >= doc.armyCount || a >= kArmySlots)
        return false;
    const Army& army = doc.army(a);
    if (!GameDocument::validProvince(army.x, army.y) || army.status == 0 || army.status == STATUS_NOT_REPORTED)
        return false;
    // An army the file lists without a place is kept at (0, 0), unled, with status 1.
    bool placeless = army.x == 0 && army.y == 0 && army.experience == 0 && army.leader == NONE_REF && army.status == 1;
    // All five conditions must hold together. An army at (0, 0) that has a leader, some experience
    // or a status other than 1 really stands in that corner and is seen.
    return !placeless;
}

namespace {

// Coordinates are stored from 0 and shown from 1, column before row: x 7 and y 5 give (0806).
std::string placeText(const GameDocument& doc, int x, int y)
{
    return format("%s (%02d%02d)", doc.provinceName(x, y).c_str(), x + 1, y + 1);
}

// A kingdom has no name of its own here; it takes the name of the character with the same number.
std::string kingdomText(const GameDocument& doc, int k)
{
    if (!doc.validKingdom(k))
        return "unknown";
    return format("#%d %s", k, doc.character(k).name.c_str());
}

// The race is left out together with its space when it has no code, so the text never holds a
// double space for it.
std::string armyText(const GameDocument& doc, int a)
{
    const Army& army = doc.army(a);
    std::string text = std::string(experienceShort(army.experience));
    std::string race(armyRaceCode(army.race));
    if (!race.empty())
        text += " " + race;
    text += " ";
    text += armyTypeShort(army.type);
    return text;
}

std::string characterText(const GameDocument& doc, int c) { return format("%s (%d)", doc.character(c).name.c_str(), c); }

// Tests the place alone, not the status. A dead character with a valid place passes, which
// compareForeignCharacters needs to recognise a burial; other callers test the status themselves.
bool characterSeen(const GameDocument& doc, int c)
{
    const Character& ch = doc.character(c);
    return GameDocument::validProvince(ch.x, ch.y);
}

// The clamp keeps loops inside the character table whatever maximum the document holds; a negative
// one gives no passes.
int characterBound(const GameDocument& doc) { return std::clamp(doc.maxCharacters, 0, kCharacterSlots); }

// Any one of the three bits 32, 64 and 128 is enough: flags 32 read as incapacitated, flags 16 as
// well.
std::string healthWord(int16_t flags) { return (flags & 0xE0) != 0 ? "incapacitated" : "well"; }

// Appends straight to the report it was given, which must outlive it. The reference returned by
// add is for filling in the rest of the entry at once: the next add may make the list grow and
// move its elements.
class ChangeList {
public:
    explicit ChangeList(ChangeReport& report) : report_(report) {}
    Change& add(ChangeKind kind, int x, int y, std::string source)
    {
        Change& c = report_.changes.emplace_back();
        c.kind = kind;
        c.x = x;
        c.y = y;
        c.source = std::move(source);
        return c;
    }
    // A move of `subject` from (from.x, from.y) in turn a to (to.x, to.y) in turn b, told as
    // "WHO moved from PLACE".
    template <typename Placed>
    Change& addMove(ChangeKind kind, const GameDocument& a, const GameDocument& b, const Placed& from,
                    const Placed& to, int subject, const std::string& who, std::string source)
    {
        // The change is filed under the destination. The text names only the origin, since the
        // group heading of the report already gives the destination.
        Change& c = add(kind, to.x, to.y, std::move(source));
        c.subject = subject;
        c.fromX = from.x;
        c.fromY = from.y;
        c.before = placeText(a, from.x, from.y);
        c.after = placeText(b, to.x, to.y);
        c.text = who + " moved from " + c.before;
        return c;
    }

private:
    ChangeReport& report_;
};

// These names become the source of a change, the part in square brackets at the end of its report
// line.
const std::string kProvinces(sectionName(TurnSection::Provinces));
const std::string kHeader(sectionName(TurnSection::Header));
const std::string kFeatures(sectionName(TurnSection::Features));
const std::string kArmies(sectionName(TurnSection::Armies));
const std::string kCharacters(sectionName(TurnSection::CharacterRecords));
const std::string kLocated(sectionName(TurnSection::LocatedCharacters));
const std::string kStatuses(sectionName(TurnSection::Statuses));
const std::string kItems(sectionName(TurnSection::Items));

// Compares province by province, with p from the earlier turn and q from the later one. Owner, tax
// and information are independent, so one province can yield three changes.
void compareProvinces(const GameDocument& a, const GameDocument& b, ChangeList& out)
{
    for (int x = 0; x < kMapColumns; ++x)
        for (int y = 0; y < kMapRows; ++y) {
            const Province& p = a.province(x, y);
            const Province& q = b.province(x, y);
            // An owner no longer known is knowledge lost, not a change of hands.
            if (p.owner != q.owner && q.owner < NONE_REF) {
                Change& c = out.add(ChangeKind::Owner, x, y, kProvinces);
                c.before = kingdomText(a, p.owner);
                c.after = kingdomText(b, q.owner);
                c.text = "Owner " + c.before + " -> " + c.after;
            }
            // A negative tax is an exact amount stored as its complement: 250 gold is -251, and
            // even 0 gold is -1, so the sign alone tells it from a tax class. Such a province is
            // treated like an own one.
            bool ownA = p.owner == a.kingNumber || p.tax < 0, ownB = q.owner == b.kingNumber || q.tax < 0;
            // Both turns must know the tax. Otherwise a province coming into view or dropping out
            // of it would be listed as a tax change.
            bool taxKnown = (p.infoLevel > 0 || ownA) && (q.infoLevel > 0 || ownB);
            if (taxKnown && p.tax != q.tax) {
                auto taxText = [](const Province& v, bool exact) {
                    return exact ? format("%dg", v.tax < 0 ? ~v.tax : v.tax)
                                 : format("class %d (%s)", v.tax, std::string(taxClassWord(v.tax)).c_str());
                };
                // The player's own provinces give their tax in the province record, the others in
                // the header's tax block.
                Change& c = out.add(ChangeKind::Tax, x, y, ownB && q.tax >= 0 ? kProvinces : kHeader);
                // Each side is worded by its own turn, so a conquered province can read as a class
                // before and as gold after.
                c.before = taxText(p, ownA);
                c.after = taxText(q, ownB);
                c.text = "Tax " + c.before + " -> " + c.after;
            }
            // Information is compared without conditions, so a fall to 0% is listed too, unlike an
            // owner who becomes unknown.
            if (p.infoLevel != q.infoLevel) {
                Change& c = out.add(ChangeKind::Information, x, y, kProvinces);
                c.before = format("%d%%", p.infoLevel);
                c.after = format("%d%%", q.infoLevel);
                c.text = "Information " + c.before + " -> " + c.after;
            }
        }
}

void compareFeatures(const GameDocument& a, const GameDocument& b, ChangeList& out)
{
    // Maps feature numbers to records inside the document. Entries out of range or without a valid
    // place are dropped, a number listed twice counts once, and the map's order makes the results
    // ascend by number.
    auto present = [](const GameDocument& d) {
        std::map<int, const Feature*> m;
        for (uint8_t f : d.presentFeatures)
            if (f < kFeatureSlots && GameDocument::validProvince(d.feature(f).x, d.feature(f).y))
                m[f] = &d.feature(f);
        return m;
    };
    auto name = [](int f, const Feature& feature) {
        return format("Feature %d (%s)", f, std::string(featureKindName(feature.kind)).c_str());
    };
    std::map<int, const Feature*> pa = present(a), pb = present(b);
    for (auto [f, feature] : pb) {
        auto old = pa.find(f);
        if (old == pa.end()) {
            Change& c = out.add(ChangeKind::FeatureAppeared, feature->x, feature->y, kFeatures);
            c.subject = f;
            c.after = std::string(monsterName(feature->monster));
            // For a feature present in both turns only the guard is compared.
            c.text = name(f, *feature) + " appeared, guarded by " + c.after;
        } else if (old->second->monster != feature->monster) {
            Change& c = out.add(ChangeKind::FeatureGuard, feature->x, feature->y, kFeatures);
            c.subject = f;
            c.before = std::string(monsterName(old->second->monster));
            c.after = std::string(monsterName(feature->monster));
            c.text = name(f, *feature) + " guard " + c.before + " -> " + c.after;
        }
    }
    // Features of the earlier turn that the later one lacks are told with their old place and
    // guard, the last ones known.
    for (auto [f, feature] : pa)
        if (!pb.contains(f)) {
            Change& c = out.add(ChangeKind::FeatureVanished, feature->x, feature->y, kFeatures);
            c.subject = f;
            c.before = std::string(monsterName(feature->monster));
            c.text = name(f, *feature) + " no longer reported";
        }
}

// Armies are matched by their number in the two files; an army seen in just one of the turns has
// appeared or vanished.
void compareArmies(const GameDocument& a, const GameDocument& b, ChangeList& out)
{
    // The larger count is used so that armies added to or dropped from the end of the list are
    // still visited; armySeen answers false for the side that lacks them.
    int count = std::max<int>(a.armyCount, b.armyCount);
    for (int n = 0; n < count; ++n) {
        bool sa = armySeen(a, n), sb = armySeen(b, n);
        if (!sa && !sb)
            continue;
        const Army& p = a.army(n);
        const Army& q = b.army(n);
        std::string label = format("Army %d", n);
        if (sb && !sa) {
            Change& c = out.add(ChangeKind::ArmyAppeared, q.x, q.y, kArmies);
            c.subject = n;
            c.after = armyText(b, n);
            c.text = label + " (" + c.after + ", " + kingdomText(b, armyKingdom(b, n)) + ") appeared";
        } else if (sa && !sb) {
            // A vanished army is filed where it was last seen, and its description and kingdom
            // come from the earlier document.
            Change& c = out.add(ChangeKind::ArmyVanished, p.x, p.y, kArmies);
            c.subject = n;
            c.fromX = p.x;
            c.fromY = p.y;
            c.before = armyText(a, n);
            c.text = label + " (" + c.before + ", " + kingdomText(a, armyKingdom(a, n)) + ") no longer seen here";
        } else {
            if (p.x != q.x || p.y != q.y)
                out.addMove(ChangeKind::ArmyMoved, a, b, p, q, n, label + " (" + armyText(b, n) + ")", kArmies);
            // This is tested apart from the move, so an army that marched and gained experience in
            // the same turn gives two entries.
            if (p.experience != q.experience || p.type != q.type || p.race != q.race) {
                Change& c = out.add(ChangeKind::ArmyChanged, q.x, q.y, kArmies);
                c.subject = n;
                c.before = armyText(a, n);
                c.after = armyText(b, n);
                c.text = label + " " + c.before + " -> " + c.after;
            }
        }
    }
}

// Covers characters who are foreign in both turns. The name and kingdom in the texts come from the
// later document, even for someone who has vanished from it.
void compareForeignCharacters(const GameDocument& a, const GameDocument& b, ChangeList& out)
{
    int bound = std::max(characterBound(a), characterBound(b));
    for (int n = 0; n < bound; ++n) {
        // Anyone who served the player in either turn is left to compareOwnCharacters, which tells
        // of joining and leaving; without this test such a person could be listed twice.
        if (b.kingdomOfCharacter(n) == b.kingNumber || a.kingdomOfCharacter(n) == a.kingNumber)
            continue;
        const Character& p = a.character(n);
        const Character& q = b.character(n);
        // The earlier side must be alive to count as seen, while the later side may be dead:
        // status 0 with a valid place is handled as a burial just below.
        bool sa = characterSeen(a, n) && p.status != 0, sb = characterSeen(b, n);
        std::string who = characterText(b, n);
        if (b.validKingdom(b.kingdomOfCharacter(n)))
            who += " of " + kingdomText(b, b.kingdomOfCharacter(n));
        if (sb && q.status == 0) {
            // A burial is told once, in the turn where a living character with a known place
            // becomes a dead one. If the earlier turn already had status 0 or no place, nothing is
            // listed.
            if (p.status != 0 && (sa || characterSeen(a, n))) {
                Change& c = out.add(ChangeKind::CharacterBuried, q.x, q.y, kStatuses);
                c.subject = n;
                c.text = who + " buried here";
            }
            // A dead character goes no further, or the grave would also be reported as a sighting
            // or a move.
            continue;
        }
        if (sb && !sa) {
            Change& c = out.add(ChangeKind::CharacterAppeared, q.x, q.y, kLocated);
            c.subject = n;
            c.after = placeText(b, q.x, q.y);
            c.text = who + " seen";
        } else if (sa && !sb) {
            Change& c = out.add(ChangeKind::CharacterVanished, p.x, p.y, kLocated);
            c.subject = n;
            c.fromX = p.x;
            c.fromY = p.y;
            c.before = placeText(a, p.x, p.y);
            c.text = who + " no longer seen here";
        } else if (sa && sb && (p.x != q.x || p.y != q.y)) {
            out.addMove(ChangeKind::CharacterMoved, a, b, p, q, n, who, kLocated);
        }
    }
}

// The item numbers come out ascending because the loop runs upwards; the binary searches in
// compareOwnCharacters rely on that.
std::vector<int> itemsOf(const GameDocument& d, int c)
{
    std::vector<int> held;
    for (int i = 0; i < std::min<int>(d.itemCount, kItemSlots); ++i)
        if (d.item(i).holder == c && d.item(i).kind != NO_ITEM_KIND)
            held.push_back(i);
    return held;
}

std::string itemText(const GameDocument& d, int i)
{
    int kind = d.item(i).kind;
    // A kind outside the treasure table gets a placeholder name instead of being used as an index.
    std::string name = kind >= 0 && kind < kTreasureKinds ? std::string(d.treasureName(kind).view()) : "?Treasure?";
    return format("%s (item %d)", name.c_str(), i);
}

void compareOwnCharacters(const GameDocument& a, const GameDocument& b, ChangeList& out)
{
    // The sets drop duplicates, give an ascending order and make the membership tests below
    // simple.
    std::set<int> ownA(a.ownCharacters.begin(), a.ownCharacters.end());
    std::set<int> ownB(b.ownCharacters.begin(), b.ownCharacters.end());
    for (int n : ownB) {
        const Character& q = b.character(n);
        std::string who = characterText(b, n);
        if (!ownA.contains(n)) {
            Change& c = out.add(ChangeKind::OwnJoined, q.x, q.y, kCharacters);
            c.subject = n;
            c.text = who + " joined the kingdom";
            // A newcomer is not compared further, since the earlier document did not hold the
            // character as one of the player's own.
            continue;
        }
        const Character& p = a.character(n);
        if (p.x != q.x || p.y != q.y)
            out.addMove(ChangeKind::OwnPlace, a, b, p, q, n, who, kCharacters);
        // The raw flags are compared and printed beside the word, because the word alone can stay
        // the same: 0 to 16 reads "well (0) -> well (16)".
        if (p.conditionFlags != q.conditionFlags) {
            Change& c = out.add(ChangeKind::OwnHealth, q.x, q.y, kCharacters);
            c.subject = n;
            c.before = format("%s (%d)", healthWord(p.conditionFlags).c_str(), p.conditionFlags);
            c.after = format("%s (%d)", healthWord(q.conditionFlags).c_str(), q.conditionFlags);
            c.text = who + " health " + c.before + " -> " + c.after;
        }
        for (int s = 0; s < kSkillCount; ++s)
            if (p.skills[static_cast<size_t>(s)] != q.skills[static_cast<size_t>(s)]) {
                Change& c = out.add(ChangeKind::OwnSkill, q.x, q.y, kCharacters);
                c.subject = n;
                c.before = std::to_string(p.skills[static_cast<size_t>(s)]);
                c.after = std::to_string(q.skills[static_cast<size_t>(s)]);
                c.text = who + " " + std::string(skillName(s)) + " " + c.before + " -> " + c.after;
            }
        // Possession is compared by item number in both directions. Items 3 and 7 before and 7 and
        // 9 after give "gained" for 9 and "lost" for 3, while 7 is silent.
        std::vector<int> ia = itemsOf(a, n), ib = itemsOf(b, n);
        for (int i : ib)
            if (!std::ranges::binary_search(ia, i)) {
                Change& c = out.add(ChangeKind::OwnItem, q.x, q.y, kItems);
                c.subject = n;
                c.after = itemText(b, i);
                c.text = who + " gained " + c.after;
            }
        for (int i : ia)
            if (!std::ranges::binary_search(ib, i)) {
                Change& c = out.add(ChangeKind::OwnItem, q.x, q.y, kItems);
                c.subject = n;
                // A lost item is named from the earlier document, where the character still held
                // it.
                c.before = itemText(a, i);
                c.text = who + " lost " + c.before;
            }
        if (p.status != q.status) {
            Change& c = out.add(ChangeKind::OwnStatus, q.x, q.y, kStatuses);
            c.subject = n;
            c.before = std::to_string(p.status);
            c.after = std::to_string(q.status);
            c.text = who + " status " + c.before + " -> " + c.after;
        }
    }
    for (int n : ownA)
        if (!ownB.contains(n)) {
            const Character& p = a.character(n);
            // The later document decides between death and departure: status 0 there means died,
            // and the source named changes with it. The place is the last one from the earlier
            // turn.
            bool dead = b.character(n).status == 0;
            Change& c = out.add(ChangeKind::OwnLeft, p.x, p.y, dead ? kStatuses : kCharacters);
            c.subject = n;
            c.fromX = p.x;
            c.fromY = p.y;
            c.text = characterText(a, n) + (dead ? " died" : " is no longer in the kingdom's service");
        }
}

void compareTreasury(const GameDocument& a, const GameDocument& b, const std::string& textA, const std::string& textB,
                     ChangeList& out)
{
    // Without a results text on both sides the gold figures have nothing behind them, and
    // comparing them would produce false changes.
    if (textA.empty() || textB.empty())
        return;
    std::string source = "results text " + textB;
    auto add = [&](ChangeKind kind, const char* label, int32_t before, int32_t after) {
        if (before == after)
            return;
        // The place (-1, -1) is no province, which puts these changes into the kingdom group.
        Change& c = out.add(kind, -1, -1, source);
        c.before = std::to_string(before);
        c.after = std::to_string(after);
        // The difference is taken in 64 bits because two 32-bit amounts of opposite sign can
        // overflow. 1200 to 950 reads "1200 -> 950 (-250)".
        c.text = format("%s %d -> %d (%+lld)", label, before, after,
                        static_cast<long long>(after) - static_cast<long long>(before));
    };
    add(ChangeKind::Treasury, "Gold in treasury", a.treasuryGold, b.treasuryGold);
    add(ChangeKind::Income, "Expected revenues", a.expectedRevenues, b.expectedRevenues);
    add(ChangeKind::Income, "Expected expenses", a.expectedExpenses, b.expectedExpenses);
}

// Changes without a province get -1 and so sort ahead of the provinces, whose keys are their
// indexes.
int groupKey(const Change& c) { return GameDocument::validProvince(c.x, c.y) ? provinceIndex(c.x, c.y) : -1; }

}  // namespace

// The two results text names serve as source labels and as the sign that treasury figures exist;
// pass an empty string for a turn that has none.
ChangeReport compareTurns(const GameDocument& previous, const GameDocument& current,
                          const std::string& previousResultsText, const std::string& currentResultsText)
{
    ChangeReport report;
    report.previousTurn = previous.turn;
    report.currentTurn = current.turn;
    report.previousFile = fileNameOf(previous.pathName);
    report.currentFile = fileNameOf(current.pathName);
    ChangeList out(report);
    compareTreasury(previous, current, previousResultsText, currentResultsText, out);
    compareProvinces(previous, current, out);
    compareFeatures(previous, current, out);
    compareArmies(previous, current, out);
    compareForeignCharacters(previous, current, out);
    compareOwnCharacters(previous, current, out);
    // Orders by province, then kind, then subject. Being stable, the sort keeps entries that tie
    // in the order they were added, such as several skills of one character or revenues before
    // expenses.
    std::ranges::stable_sort(report.changes, [](const Change& l, const Change& r) {
        int gl = groupKey(l), gr = groupKey(r);
        if (gl != gr)
            return gl < gr;
        if (l.kind != r.kind)
            return l.kind < r.kind;
        return l.subject < r.subject;
    });
    return report;
}

// Has three outcomes: no previous turn found, a previous turn with a problem and no report, or a
// report. The caller can tell them apart by the fields that are filled.
ChangesSincePrevious changesSincePrevious(const GameDocument& doc, OpenContext& context, const std::string& previousPath)
{
    ChangesSincePrevious out;
    if (!previousPath.empty()) {
        SplitName split = splitName(previousPath);
        // The given file need not carry a turn number in its name; it is then taken for the turn
        // just before the document's.
        out.previous = GameTurn{turnNumberOfName(split.name).value_or(doc.turn - 1), previousPath, split.fileName};
    } else {
        // The number in the file name goes before the one inside the document, since the search
        // for siblings works by name.
        int turn = turnNumberOfName(splitName(doc.pathName).name).value_or(doc.turn);
        out.previous = gameTurn(doc.pathName, turn - 1, context);
    }
    if (!out.previous)
        return out;
    LoadedTurn loaded = loadTurn(*out.previous, context);
    out.problem = loaded.problem;
    // A damaged or cut turn is not compared even when a document came out of it, because its gaps
    // would look like vanished armies and lost provinces. TurnHistory::build is less strict and
    // keeps such turns.
    if (out.problem.empty() && loaded.doc)
        out.report = compareTurns(*loaded.doc, doc, resultsTextName(*loaded.doc), resultsTextName(doc));
    return out;
}

std::string changeGroupHeading(const GameDocument& current, int x, int y)
{
    if (!GameDocument::validProvince(x, y))
        return "Kingdom";
    return placeText(current, x, y);
}

std::vector<std::string> changeReportLines(const ChangeReport& report, const GameDocument& current)
{
    std::vector<std::string> lines;
    if (report.changes.empty()) {
        lines.push_back(format("No changes since turn %d.", report.previousTurn));
        return lines;
    }
    lines.push_back(format("Changes from turn %d (%s) to turn %d (%s): %zu", report.previousTurn,
                           report.previousFile.c_str(), report.currentTurn, report.currentFile.c_str(),
                           report.changes.size()));
    // The start value must differ from every group key. -1 is the kingdom group, so starting there
    // would lose its heading.
    int group = -2;
    for (const Change& c : report.changes) {
        // A heading is written whenever the key changes, which gives one heading per province only
        // because the report is sorted by that key.
        if (groupKey(c) != group) {
            group = groupKey(c);
            lines.push_back(changeGroupHeading(current, c.x, c.y));
        }
        lines.push_back("   " + c.text + " [" + c.source + "]");
    }
    return lines;
}

std::string changeStatusText(const ChangeReport& report, int x, int y)
{
    std::string text;
    // Matches the place a change is filed under, so a move shows at its destination and not at its
    // origin.
    for (const Change& c : report.changes)
        if (c.x == x && c.y == y) {
            if (!text.empty())
                text += " | ";
            text += c.text;
        }
    return text;
}

// Gives both ends of a move, unlike changeStatusText. The result is ascending and free of
// duplicates.
std::vector<int> changedProvinces(const ChangeReport& report)
{
    std::vector<int> touched;
    for (const Change& c : report.changes) {
        if (GameDocument::validProvince(c.x, c.y))
            touched.push_back(provinceIndex(c.x, c.y));
        if (GameDocument::validProvince(c.fromX, c.fromY))
            touched.push_back(provinceIndex(c.fromX, c.fromY));
    }
    // std::unique removes only neighbouring duplicates, so the sort has to come first.
    std::ranges::sort(touched);
    touched.erase(std::unique(touched.begin(), touched.end()), touched.end());
    return touched;
}

MapChangeOverlay changeOverlay(const ChangeReport& report)
{
    MapChangeOverlay o;
    for (const Change& c : report.changes) {
        // Kingdom-wide changes such as the treasury have no province to mark.
        if (!GameDocument::validProvince(c.x, c.y))
            continue;
        // A province can land in both lists, for instance when one army vanishes from it and
        // another appears there.
        if (changeIsVanishing(c.kind))
            o.vanished.push_back(provinceIndex(c.x, c.y));
        else
            o.outlined.push_back(provinceIndex(c.x, c.y));
        if (changeIsMove(c.kind) && GameDocument::validProvince(c.fromX, c.fromY)) {
            MapChangeOverlay::Arrow a{c.fromX, c.fromY, c.x, c.y};
            // Two armies on the same march share one arrow.
            if (std::ranges::find(o.arrows, a) == o.arrows.end())
                o.arrows.push_back(a);
        }
    }
    for (std::vector<int>* v : {&o.outlined, &o.vanished}) {
        std::ranges::sort(*v);
        v->erase(std::unique(v->begin(), v->end()), v->end());
    }
    return o;
}

MapKnowledgeOverlay knowledgeOverlay(const TurnHistory& history)
{
    MapKnowledgeOverlay o;
    // The last turn added is the current one, which holds because turns are added oldest first; an
    // empty history gives 0.
    o.currentTurn = history.turns().empty() ? 0 : history.turns().back();
    // Each slot starts at -1, and the loops overwrite those that belong to a map province.
    o.turnSeen.assign(kProvinceSlots, -1);
    for (int x = 0; x < kMapColumns; ++x)
        for (int y = 0; y < kMapRows; ++y)
            o.turnSeen[static_cast<size_t>(provinceIndex(x, y))] = history.knowledge(x, y).turn;
    return o;
}

// ---- history ---------------------------------------------------------------------------------------

TurnHistory TurnHistory::build(const GameDocument& open, OpenContext& context)
{
    // This scope stays open around the whole build, while gameTurns and loadTurn open their own on
    // the same context.
    ListingScope scope(context);
    SplitName split = splitName(open.pathName);
    int openTurn = turnNumberOfName(split.name).value_or(open.turn);
    std::vector<LoadedTurn> loaded;
    std::vector<std::string> problems;
    // Stops one turn short of the open one, whose document is already in memory and is appended
    // below in place of its file.
    for (const GameTurn& t : gameTurns(open.pathName, 0, openTurn - 1, context)) {
        LoadedTurn l = loadTurn(t, context);
        // A problem and a document can come together: a damaged turn is reported and still adds
        // what could be read.
        if (!l.problem.empty())
            problems.push_back(l.problem);
        if (l.doc)
            loaded.push_back(std::move(l));
    }
    // These pointers refer to documents owned by the loaded list, which must live until fromTurns
    // has copied their data.
    std::vector<const GameDocument*> docs;
    for (const LoadedTurn& l : loaded)
        docs.push_back(l.doc.get());
    docs.push_back(&open);
    return fromTurns(docs, std::move(problems));
}

// Turns must come oldest first. knowledge walks back from the end, the last entry of a track is
// read as its latest sighting, and the last document supplies the player's kingdom and the kingdom
// names.
TurnHistory TurnHistory::fromTurns(const std::vector<const GameDocument*>& turns, std::vector<std::string> problems)
{
    TurnHistory h;
    h.problems_ = std::move(problems);
    for (const GameDocument* d : turns)
        h.add(*d);
    if (!turns.empty()) {
        const GameDocument& last = *turns.back();
        h.kingNumber_ = last.kingNumber;
        for (int k = 0; k < std::clamp<int>(last.kingdomCount, 0, kKingdomSlots); ++k)
            h.kingdomNames_.emplace_back(last.character(k).name.view());
    }
    // A kingdom is listed once it has any figure other than the defaults in at least one turn; the
    // set makes the list ascending.
    std::set<int> known;
    for (const TurnFigures& f : h.figures_)
        for (size_t k = 0; k < f.kingdoms.size(); ++k)
            if (f.kingdoms[k] != KingdomFigures{})
                known.insert(static_cast<int>(k));
    h.kingdomsKnown_.assign(known.begin(), known.end());
    return h;
}

void TurnHistory::add(const GameDocument& d)
{
    // turns_, provinces_ and figures_ each grow by one entry per call, so the same index means the
    // same turn in all three.
    turns_.push_back(d.turn);
    auto& provinces = provinces_.emplace_back();
    for (int i = 0; i < kProvinceSlots; ++i) {
        const Province& p = d.provinceAt(i);
        provinces[static_cast<size_t>(i)] = {p.owner, p.tax, p.infoLevel};
    }

    TurnFigures& f = figures_.emplace_back();
    f.turn = d.turn;
    int kingdoms = std::clamp<int>(d.kingdomCount, 0, kKingdomSlots);
    f.kingdoms.assign(static_cast<size_t>(kingdoms), KingdomFigures{});
    // Gives null for a number outside this turn's kingdoms, such as the 255 from armyKingdom, so
    // unowned provinces and armies are left out of the totals.
    auto figuresOf = [&](int k) -> KingdomFigures* {
        return k >= 0 && k < kingdoms ? &f.kingdoms[static_cast<size_t>(k)] : nullptr;
    };
    // Without a results text the treasury and revenues keep their initial values instead of taking
    // unread ones from the document.
    if (!d.turnText.empty()) {
        f.treasury = d.treasuryGold;
        f.revenues = d.expectedRevenues;
    }
    for (int x = 0; x < kMapColumns; ++x)
        for (int y = 0; y < kMapRows; ++y) {
            const Province& p = d.province(x, y);
            if (KingdomFigures* k = figuresOf(p.owner)) {
                ++k->provinces;
                // Sums gold only: -251 adds 250, and a positive tax counts as gold just in the
                // player's own provinces. Elsewhere a positive value is a class, and adding it
                // would spoil the total.
                if (p.tax < 0)
                    k->tax += ~p.tax;
                else if (p.owner == d.kingNumber)
                    k->tax += p.tax;
            }
        }
    for (int a = 0; a < std::min<int>(d.armyCount, kArmySlots); ++a) {
        if (!armySeen(d, a))
            continue;
        const Army& army = d.army(a);
        int k = armyKingdom(d, a);
        if (KingdomFigures* kf = figuresOf(k)) {
            ++kf->armies;
            // Strength grows by one base strength per level of experience: a base of 100 at
            // experience 2 adds 300. The clamp holds the factor between 1 and 9. An army of
            // unknown type is counted but adds no strength.
            if (army.type >= 0 && army.type < kBattleTypeCount)
                kf->strength += battle::kArmyTypeRules[static_cast<size_t>(army.type)].baseStrength *
                                (std::clamp(army.experience, 0, 8) + 1);
        }
        // Armies whose kingdom is unknown are tracked as well. Each sighting overwrites the
        // kingdom, so the track ends with the latest one.
        if (k != d.kingNumber) {
            SightingTrack& t = armies_[a];
            t.number = a;
            t.kingdom = k;
            t.seen.push_back({d.turn, army.x, army.y});
        }
    }
    for (int c = 0; c < characterBound(d); ++c) {
        const Character& ch = d.character(c);
        int k = d.kingdomOfCharacter(c);
        bool own = k == d.kingNumber;
        bool seen = characterSeen(d, c);
        // Own characters count even without a valid place, while foreign ones must be seen; the
        // dead count for nobody.
        if (ch.status != 0 && (seen || (own && d.isOwnCharacter(c))))
            if (KingdomFigures* kf = figuresOf(k))
                ++kf->characters;
        if (!own && seen && ch.status != 0) {
            SightingTrack& t = characters_[c];
            t.number = c;
            t.kingdom = k;
            // The name is replaced at each sighting, so the track carries the one from the latest
            // turn.
            t.name = std::string(ch.name.view());
            t.seen.push_back({d.turn, ch.x, ch.y});
        }
    }
}

// A bad turn index throws, but the province is not checked, so callers validate x and y first.
const ProvinceSeen& TurnHistory::seen(size_t index, int x, int y) const
{
    return provinces_.at(index)[static_cast<size_t>(provinceIndex(x, y))];
}

ProvinceKnowledge TurnHistory::knowledge(int x, int y) const
{
    ProvinceKnowledge k;
    if (!GameDocument::validProvince(x, y))
        return k;
    // Counts down from the newest turn. Testing before decrementing keeps the unsigned index from
    // wrapping: three turns visit 2, 1 and 0, and none visits nothing.
    for (size_t i = provinces_.size(); i-- > 0;) {
        const ProvinceSeen& s = seen(i, x, y);
        // Only a turn with information above 0 counts as knowledge; a known owner alone is not
        // enough. If no turn qualifies, the default result is returned.
        if (s.infoLevel > 0) {
            k.turn = turns_[i];
            k.seen = s;
            return k;
        }
    }
    return k;
}

std::vector<std::string> TurnHistory::provinceHistoryLines(int x, int y) const
{
    std::vector<std::string> lines;
    if (!GameDocument::validProvince(x, y))
        return lines;
    for (size_t i = provinces_.size(); i-- > 0;) {
        const ProvinceSeen& s = seen(i, x, y);
        // Both signs must be missing for "not seen". A province with 0% information but a known
        // owner still gets its full line.
        if (s.infoLevel == 0 && s.owner >= NONE_REF) {
            lines.push_back(format("T%d: not seen", turns_[i]));
            continue;
        }
        std::string owner = "unknown";
        // The names come from the last turn, so an owner number beyond that list reads as unknown.
        if (s.owner < kingdomNames_.size())
            owner = format("#%d %s", s.owner, kingdomNames_[s.owner].c_str());
        // Gold is shown for the player's own provinces and for complemented amounts, as in
        // compareProvinces; other values are classes.
        std::string tax = s.owner == kingNumber_ || s.tax < 0
                              ? format("tax %dg", s.tax < 0 ? ~s.tax : s.tax)
                              : format("tax class %d", s.tax);
        lines.push_back(format("T%d: owner %s, %s, information %d%%", turns_[i], owner.c_str(), tax.c_str(), s.infoLevel));
    }
    return lines;
}

std::string TurnHistory::provinceHistorySection(int x, int y) const
{
    // With a single turn there is no history to tell, so the section is left out with its heading.
    if (turns_.size() < 2)
        return {};
    std::string text = "\r\nHistory, turn by turn:\r\n";
    for (const std::string& line : provinceHistoryLines(x, y))
        text += "   " + line + "\r\n";
    return text;
}

namespace {

// Plain text passes unchanged. A field with a comma, quote or line break is wrapped in quotes and
// its inner quotes are doubled, so Red "Fox" becomes "Red ""Fox""".
std::string csvField(const std::string& text)
{
    if (text.find_first_of(",\"\r\n") == std::string::npos)
        return text;
    std::string quoted = "\"";
    for (char ch : text) {
        if (ch == '"')
            quoted += '"';
        quoted += ch;
    }
    return quoted + "\"";
}

}  // namespace

std::string statisticsCsv(const TurnHistory& history, bool differences)
{
    std::string csv;
    for (size_t i = 0; i < kStatisticsColumns.size(); ++i)
        csv += (i ? "," : "") + std::string(kStatisticsColumns[i]);
    csv += "\n";
    const std::vector<TurnFigures>& figures = history.figures();
    // The differences start with the second turn, because the first has no predecessor and at(t -
    // 1) would wrap around.
    for (size_t t = differences ? 1 : 0; t < figures.size(); ++t)
        for (int k : history.kingdomsKnown()) {
            auto at = [&](size_t turn) {
                const std::vector<KingdomFigures>& row = figures[turn].kingdoms;
                // A turn with fewer kingdoms than k gives default figures, so each known kingdom
                // gets a row in every turn written.
                return static_cast<size_t>(k) < row.size() ? row[static_cast<size_t>(k)] : KingdomFigures{};
            };
            KingdomFigures f = at(t);
            if (differences) {
                KingdomFigures before = at(t - 1);
                // The values are assigned by position, so this list must follow the field order of
                // KingdomFigures.
                f = {f.provinces - before.provinces, f.tax - before.tax, f.armies - before.armies,
                     f.strength - before.strength, f.characters - before.characters};
            }
            std::string name = static_cast<size_t>(k) < history.kingdomNames().size()
                                   ? history.kingdomNames()[static_cast<size_t>(k)]
                                   : std::string();
            // The values must stay in the order of the column headings written above; the name is
            // the one field that may need quoting.
            appendFormat(csv, "%d,%d,%s,%d,%d,%d,%d,%d\n", figures[t].turn, k, csvField(name).c_str(), f.provinces,
                         f.tax, f.armies, f.strength, f.characters);
        }
    return csv;
}

}  // namespace marl
