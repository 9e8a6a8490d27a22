// Memory across turns: pairs of turn files written by the fixture writer that differ in one known
// way each (and in none), the history of a folder of turns with a damaged one among them, the age
// of knowledge, the sightings and the kingdoms' figures.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/analysis/HeroSightings.h"
#include "core/analysis/TurnHistory.h"
#include "core/formats/TurnFileReader.h"
#include "core/model/GameDocument.h"
#include "core/model/OpenContext.h"
#include "core/support/UserInterface.h"
#include "tests/support/TempDir.h"
#include "tests/support/TurnFileWriter.h"

namespace marl {
namespace {

namespace mt = marl::testing;

// Game 12 seen by king 3: kings 0..11, the player's hero 20 "Aldric" with army 1 and item 14 (a
// Sword), the foreign hero 21 "Vesna" of kingdom 5 with army 2, feature 12 guarded by monster 3;
// the player holds Thornley (0606, tax 6), kingdom 5 holds Ashford (0909, seen at 50%).
mt::TurnFileDescription baseTurn(int turn)
{
    // Later tests change this description by vector position, so the order in which things are
    // added matters: characters[12] is Aldric and characters[13] Vesna, because twelve kings come
    // before them, and provinces[2] is Ashford and provinces[3] Greywood.
    mt::TurnFileDescription d;
    d.turn = static_cast<int16_t>(turn);
    d.kingNumber = 3;
    for (int k = 0; k < 12; ++k) {
        d.characterNames.push_back("King" + std::to_string(k));
        d.characters.push_back({.number = static_cast<uint8_t>(k), .kingdom = static_cast<uint8_t>(k)});
    }
    d.characters[3].x = 5;
    d.characters[3].y = 5;
    // Names are looked up by character number. Growing the list to 22 leaves 12 to 19 without a
    // name and makes room for 20 and 21.
    d.characterNames.resize(22);
    d.characterNames[20] = "Aldric";
    d.characterNames[21] = "Vesna";
    mt::CharacterRecord aldric{.number = 20, .kingdom = 3, .x = 6, .y = 6};
    aldric.skills[0] = 3;
    d.characters.push_back(aldric);
    d.characters.push_back({.number = 21, .kingdom = 5, .x = 8, .y = 8});
    d.provinces.push_back({.x = 5, .y = 5, .name = "Thornley", .infoLevel = 100, .owner = 3, .tax = 6});
    d.provinces.push_back({.x = 6, .y = 6, .name = "Redmoor", .infoLevel = 100, .owner = 3, .tax = 4});
    d.provinces.push_back({.x = 8, .y = 8, .name = "Ashford", .infoLevel = 50, .owner = 5});
    d.provinces.push_back({.x = 7, .y = 7, .name = "Greywood", .infoLevel = 30});
    // Ashford's tax class is set apart from its province record; a change in it is reported with
    // the source "header", while the player's own tax comes from "provinces".
    d.setTax(8, 8, 4);
    d.features.push_back({.number = 12, .x = 7, .y = 7, .monster = 3, .kind = 2});
    d.items.push_back({.number = 14, .kind = 10, .holder = 20, .name = "Sword"});
    // An army's number is its position, so entry 0 stays at its defaults and the two armies get
    // numbers 1 and 2.
    d.armies.resize(3);
    d.armies[1] = {.race = 0, .type = 1, .experience = 2, .x = 6, .y = 6, .leader = 20, .status = 4};
    d.armies[2] = {.race = 1, .type = 2, .experience = 1, .x = 8, .y = 8, .leader = 21, .status = 4};
    return d;
}

// Sends the description through the fixture writer and the real reader, so the tests compare
// documents as they come from files and not hand-filled ones.
std::unique_ptr<GameDocument> readTurn(UserInterface& ui, const mt::TurnFileDescription& d, const std::string& name)
{
    auto doc = std::make_unique<GameDocument>(ui);
    std::vector<uint8_t> bytes = mt::writeTurnFile(d);
    // EXPECT is used because ASSERT needs a function that returns void.
    EXPECT_TRUE(readTurnFile(*doc, bytes, name));
    EXPECT_FALSE(doc->turnFileCutShort);
    doc->pathName = "/game/" + name;
    return doc;
}

// Holds what is compared for a change: its kind, province and source. The wording is left to the
// report test further down.
struct Listed {
    ChangeKind kind;
    int x, y;
    std::string source;
};

// The change is applied to the turn 5 description only. The name becomes part of the test's name,
// so it has to be unique and made of letters, digits or underscores.
struct DifferenceCase {
    const char* name;
    std::function<void(mt::TurnFileDescription&)> change;
    std::vector<Listed> expected;
};

class OneDifference : public ::testing::TestWithParam<DifferenceCase> {};

TEST_P(OneDifference, TheReportListsExactlyIt)
{
    const DifferenceCase& c = GetParam();
    RecordingUserInterface ui;
    mt::TurnFileDescription now = baseTurn(5);
    c.change(now);
    auto before = readTurn(ui, baseTurn(4), "XK12T4.K3");
    auto after = readTurn(ui, now, "XK12T5.K3");
    // The results text names are empty here, which keeps the treasury out of the comparison.
    ChangeReport report = compareTurns(*before, *after, "", "");
    EXPECT_EQ(report.previousTurn, 4);
    EXPECT_EQ(report.currentTurn, 5);
    // Must stop the test on a wrong count, since the loop indexes both lists; it is also what
    // makes an additional, unexpected change fail.
    ASSERT_EQ(report.changes.size(), c.expected.size());
    for (size_t i = 0; i < c.expected.size(); ++i) {
        SCOPED_TRACE(report.changes[i].text);
        EXPECT_EQ(report.changes[i].kind, c.expected[i].kind);
        EXPECT_EQ(report.changes[i].x, c.expected[i].x);
        EXPECT_EQ(report.changes[i].y, c.expected[i].y);
        EXPECT_EQ(report.changes[i].source, c.expected[i].source);
    }
    EXPECT_TRUE(ui.messages.empty());
}

// The first case changes nothing but the turn number, which must not count as a change. Things
// that move are expected at their new province, things that vanish at the one they were last in.
// The table stands above the instantiation because that copies its entries.
const DifferenceCase kDifferences[] = {
    {"none", [](mt::TurnFileDescription&) {}, {}},
    {"owner", [](mt::TurnFileDescription& d) { d.provinces[2].owner = 6; }, {{ChangeKind::Owner, 8, 8, "provinces"}}},
    {"ownTax", [](mt::TurnFileDescription& d) { d.provinces[0].tax = 7; }, {{ChangeKind::Tax, 5, 5, "provinces"}}},
    {"foreignTaxClass", [](mt::TurnFileDescription& d) { d.setTax(8, 8, 9); }, {{ChangeKind::Tax, 8, 8, "header"}}},
    {"information", [](mt::TurnFileDescription& d) { d.provinces[2].infoLevel = 75; },
     {{ChangeKind::Information, 8, 8, "provinces"}}},
    {"featureSacked", [](mt::TurnFileDescription& d) { d.features[0].monster = 60; },
     {{ChangeKind::FeatureGuard, 7, 7, "features"}}},
    {"featureGone", [](mt::TurnFileDescription& d) { d.features.clear(); },
     {{ChangeKind::FeatureVanished, 7, 7, "features"}}},
    {"armyAppeared",
     [](mt::TurnFileDescription& d) {
         // Becomes army 3, the next free position in the list.
         d.armies.push_back({.race = 2, .type = 3, .x = 9, .y = 9, .leader = 21, .status = 4});
     },
     {{ChangeKind::ArmyAppeared, 9, 9, "armies"}}},
    {"armyMoved", [](mt::TurnFileDescription& d) { d.armies[2].x = 9; }, {{ChangeKind::ArmyMoved, 9, 8, "armies"}}},
    {"armyGrew", [](mt::TurnFileDescription& d) { d.armies[1].experience = 3; },
     {{ChangeKind::ArmyChanged, 6, 6, "armies"}}},
    {"armyVanished", [](mt::TurnFileDescription& d) { d.armies[2].x = 254; },
     {{ChangeKind::ArmyVanished, 8, 8, "armies"}}},
    {"heroAppeared", [](mt::TurnFileDescription& d) { d.locatedCharacters.push_back({.number = 12, .x = 2, .y = 3}); },
     {{ChangeKind::CharacterAppeared, 2, 3, "located characters"}}},
    {"heroMoved",
     [](mt::TurnFileDescription& d) {
         // The column is the one she already has; only the row changes, from 8 to 9.
         d.characters[13].x = 8;
         d.characters[13].y = 9;
     },
     {{ChangeKind::CharacterMoved, 8, 9, "located characters"}}},
    {"heroBuried",
     [](mt::TurnFileDescription& d) {
         // One entry for each of the characters 0 to 21. The base turn sets no statuses, and
         // filling the list must not be reported by itself: only Vesna's entry, set to 0, may
         // show, and as a burial rather than as a disappearance.
         d.statuses.assign(22, 7);
         d.statuses[21] = 0;
     },
     {{ChangeKind::CharacterBuried, 8, 8, "statuses"}}},
    {"heroVanished", [](mt::TurnFileDescription& d) { d.characters[13].x = d.characters[13].y = 255; },
     {{ChangeKind::CharacterVanished, 8, 8, "located characters"}}},
    {"ownMoved", [](mt::TurnFileDescription& d) { d.characters[12].x = 5; },
     {{ChangeKind::OwnPlace, 5, 6, "character records"}}},
    {"ownWounded", [](mt::TurnFileDescription& d) { d.characters[12].conditionFlags = 0x20; },
     {{ChangeKind::OwnHealth, 6, 6, "character records"}}},
    {"ownSkill", [](mt::TurnFileDescription& d) { d.characters[12].skills[4] = 2; },
     {{ChangeKind::OwnSkill, 6, 6, "character records"}}},
    {"ownItemLost", [](mt::TurnFileDescription& d) { d.items[0].holder = 254; },
     {{ChangeKind::OwnItem, 6, 6, "items"}}},
    {"ownStatus",
     [](mt::TurnFileDescription& d) {
         // The same filled list as for the burial, but the changed entry is Aldric's, so it is
         // reported as a status of the player's own character.
         d.statuses.assign(22, 7);
         d.statuses[20] = 1;
     },
     {{ChangeKind::OwnStatus, 6, 6, "statuses"}}},
    {"ownJoined",
     [](mt::TurnFileDescription& d) {
         // The name list has 22 entries, so the added name lands at 22, the number given to the
         // new record.
         d.characterNames.push_back("Brann");
         d.characters.push_back({.number = 22, .kingdom = 3, .x = 5, .y = 5});
     },
     {{ChangeKind::OwnJoined, 5, 5, "character records"}}},
};

// The case names appear in the test names, so a single case such as ownTax can be run or found by
// name.
INSTANTIATE_TEST_SUITE_P(Changes, OneDifference, ::testing::ValuesIn(kDifferences),
                         [](const ::testing::TestParamInfo<DifferenceCase>& p) { return std::string(p.param.name); });

TEST(ChangeReport, GroupsByProvinceWithTheKingdomFirstAndTellsTheStatusBar)
{
    RecordingUserInterface ui;
    mt::TurnFileDescription now = baseTurn(5);
    now.armies[2].x = 9;        // into 1009
    now.provinces[2].owner = 6;  // 0909
    now.characters[12].x = 5;    // Aldric to 0607
    auto before = readTurn(ui, baseTurn(4), "XK12T4.K3");
    auto after = readTurn(ui, now, "XK12T5.K3");
    // The amounts are set directly on the documents. No results text is read here; the names
    // passed to compareTurns() allow the comparison, and the later one is quoted as the source.
    before->treasuryGold = 4000;
    after->treasuryGold = 4350;
    ChangeReport report = compareTurns(*before, *after, "SE12T3.K3", "SE12T4.K3");

    // Changes that belong to no province come first under "Kingdom". The others are grouped by
    // province, and a move is listed where it ended: Aldric under 0607, army 2 under 1009.
    std::vector<std::string> lines = changeReportLines(report, *after);
    std::vector<std::string> expected = {
        "Changes from turn 4 (XK12T4.K3) to turn 5 (XK12T5.K3): 4",
        "Kingdom",
        "   Gold in treasury 4000 -> 4350 (+350) [results text SE12T4.K3]",
        "?Province? (0607)",
        "   Aldric (20) moved from Redmoor (0707) [character records]",
        "Ashford (0909)",
        "   Owner #5 King5 -> #6 King6 [provinces]",
        "?Province? (1009)",
        "   Army 2 (Grn Elf Axemen) moved from Ashford (0909) [armies]",
    };
    EXPECT_EQ(lines, expected);
    ASSERT_EQ(report.changes.size(), 4u);
    EXPECT_EQ(report.changes[0].kind, ChangeKind::Treasury);
    EXPECT_EQ(report.changes[1].kind, ChangeKind::OwnPlace);
    EXPECT_EQ(report.changes[2].kind, ChangeKind::Owner);
    EXPECT_EQ(report.changes[3].kind, ChangeKind::ArmyMoved);
    EXPECT_EQ(report.changes[3].fromX, 8);
    EXPECT_EQ(report.changes[3].fromY, 8);
    EXPECT_EQ(lines[0], "Changes from turn 4 (XK12T4.K3) to turn 5 (XK12T5.K3): 4");
    EXPECT_EQ(lines[1], "Kingdom");
    EXPECT_EQ(lines[2], "   Gold in treasury 4000 -> 4350 (+350) [results text SE12T4.K3]");
    EXPECT_EQ(lines[5], "Ashford (0909)");
    EXPECT_EQ(lines[6], "   Owner #5 King5 -> #6 King6 [provinces]");
    EXPECT_EQ(lines.size(), 9u);

    // The status bar text is the report's line without its indent and its source, and it is empty
    // for a province where nothing changed.
    EXPECT_EQ(changeStatusText(report, 8, 8), "Owner #5 King5 -> #6 King6");
    EXPECT_EQ(changeStatusText(report, 0, 0), "");
    // The armies' and characters' old provinces are touched too.
    EXPECT_EQ(changedProvinces(report),
              (std::vector<int>{provinceIndex(5, 6), provinceIndex(6, 6), provinceIndex(8, 8), provinceIndex(9, 8)}));

    // The map outlines the provinces things moved into and draws an arrow from where they were.
    MapChangeOverlay overlay = changeOverlay(report);
    // Redmoor at (6, 6) is missing here although it counts as changed above: Aldric only left it.
    // Ashford stays because its owner changed, not because the army left it.
    EXPECT_EQ(overlay.outlined, (std::vector<int>{provinceIndex(5, 6), provinceIndex(8, 8), provinceIndex(9, 8)}));
    // An arrow holds the old column and row and then the new ones, so {6, 6, 5, 6} is Aldric's
    // move.
    EXPECT_EQ(overlay.arrows, (std::vector<MapChangeOverlay::Arrow>{{6, 6, 5, 6}, {8, 8, 9, 8}}));
    EXPECT_TRUE(overlay.vanished.empty());

    // Without the results texts of both turns, the treasury is not compared.
    EXPECT_EQ(compareTurns(*before, *after, "", "SE12T4.K3").changes.size(), 3u);
    // A turn compared with itself gives this single line instead of a title with a count of zero.
    EXPECT_EQ(changeReportLines(compareTurns(*before, *before, "", ""), *before),
              std::vector<std::string>{"No changes since turn 4."});
}

// A folder of turns 1..4 of game 12 for king 3, some written in lower case, with other kings' and
// games' files beside them.
struct Folder {
    mt::TempDir dir;
    RecordingUserInterface ui;
    OpenContext context;

    std::string write(const std::string& name, const std::string& bytes)
    {
        mt::writeFile(dir / name, bytes);
        return (dir / name).string();
    }
    // Writes the file and also returns it as an open document, so the folder on disk and the
    // document agree.
    std::unique_ptr<GameDocument> open(const mt::TurnFileDescription& d, const std::string& name)
    {
        std::string path = write(name, mt::turnFileBytes(d));
        auto doc = readTurn(ui, d, name);
        // Replaces the made-up path set by readTurn(); the history finds the other turns through
        // this one.
        doc->pathName = path;
        return doc;
    }
};

// Moves Vesna and her army together along row 8, so her column tells which turn a sighting came
// from.
mt::TurnFileDescription turnWithOwner(int turn, uint8_t ashfordOwner, uint8_t vesnaX)
{
    mt::TurnFileDescription d = baseTurn(turn);
    d.provinces[2].owner = ashfordOwner;
    d.characters[13].x = vesnaX;
    d.armies[2].x = vesnaX;
    return d;
}

TEST(TurnHistory, FindsTheGamesTurnsInAnyCaseAndNamesTheDamagedOne)
{
    Folder f;
    f.write("xk12t1.k3", mt::turnFileBytes(turnWithOwner(1, 5, 2)));
    std::string cut = mt::turnFileBytes(turnWithOwner(2, 5, 3));
    // Keeps the first half of a valid file, so it starts as a turn file should and then ends too
    // early.
    f.write("XK12T2.K3", cut.substr(0, cut.size() / 2));
    f.write("XK12T3.K3", mt::turnFileBytes(turnWithOwner(3, 6, 4)));
    f.write("XK12T3.K4", mt::turnFileBytes(turnWithOwner(3, 7, 9)));  // another king
    f.write("XK13T3.K3", mt::turnFileBytes(turnWithOwner(3, 7, 9)));  // another game
    // The name carries turn 2, but the amount belongs to the figures of turn 3, as results texts
    // are named one turn behind.
    f.write("SE12T2.K3", "  Gold in treasury:   4100\r\n  Expected Revenues:  900\r\n");
    mt::TurnFileDescription openTurn = turnWithOwner(4, 6, 8);
    openTurn.provinces[3].infoLevel = 0;  // Greywood unseen this turn
    auto open = f.open(openTurn, "XK12T4.K3");

    std::vector<GameTurn> turns = gameTurns(open->pathName, 0, 4, f.context);
    ASSERT_EQ(turns.size(), 4u);
    // The name is given back as it is on disk, in lower case, not as the search would spell it.
    EXPECT_EQ(turns[0].fileName, "xk12t1.k3");
    EXPECT_EQ(turns[3].fileName, "XK12T4.K3");
    EXPECT_FALSE(gameTurn(open->pathName, 0, f.context));

    TurnHistory h = TurnHistory::build(*open, f.context);
    EXPECT_EQ(h.problems(), std::vector<std::string>{"XK12T2.K3: the file ends before it is complete"});
    // The cut turn's first half is still read; what it lacks stays unknown.
    EXPECT_EQ(h.turns(), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_TRUE(f.ui.messages.empty()) << "the history reads in silence";

    // Greywood was last seen in turn 3, at 30%.
    ProvinceKnowledge greywood = h.knowledge(7, 7);
    // Turn 4 gives Greywood an information level of 0, which counts as not seen, so the knowledge
    // stays that of turn 3.
    EXPECT_EQ(greywood.turn, 3);
    EXPECT_EQ(greywood.seen.infoLevel, 30);
    EXPECT_EQ(h.knowledge(8, 8).turn, 4);
    // A province that no turn has seen gives turn -1.
    EXPECT_EQ(h.knowledge(0, 14).turn, -1);
    std::vector<std::string> lines = h.provinceHistoryLines(8, 8);
    ASSERT_EQ(lines.size(), 4u);
    // The lines run from the newest turn to the oldest, and the damaged turn 2 has one as well,
    // which makes four.
    EXPECT_EQ(lines[0], "T4: owner #6 King6, tax class 4, information 50%");
    EXPECT_EQ(lines[3], "T1: owner #5 King5, tax class 4, information 50%");
    std::string section = h.provinceHistorySection(8, 8);
    EXPECT_TRUE(section.starts_with("\r\nHistory, turn by turn:\r\n   T4: owner #6 King6")) << section;
    // Six line ends: the blank line in front, the heading and one for each of the four turns.
    EXPECT_EQ(std::count(section.begin(), section.end(), '\n'), 6);

    MapKnowledgeOverlay shading = knowledgeOverlay(h);
    EXPECT_EQ(shading.currentTurn, 4);
    EXPECT_EQ(shading.turnSeen[static_cast<size_t>(provinceIndex(7, 7))], 3);
    EXPECT_EQ(shading.turnSeen[static_cast<size_t>(provinceIndex(8, 8))], 4);

    // Vesna was seen in every whole turn, where she stood then.
    const SightingTrack& vesna = h.characterSightings().at(21);
    EXPECT_EQ(vesna.kingdom, 5);
    // At least three and not exactly four, because the half file of turn 2 may or may not reach as
    // far as her record.
    ASSERT_GE(vesna.seen.size(), 3u);
    EXPECT_EQ(vesna.seen.front().turn, 1);
    EXPECT_EQ(vesna.seen.front().x, 2);
    EXPECT_EQ(vesna.seen.back().turn, 4);
    EXPECT_EQ(vesna.seen.back().x, 8);
    EXPECT_FALSE(h.characterSightings().contains(20)) << "the player's own are not sightings";
    EXPECT_EQ(h.armySightings().at(2).seen.back().x, 8);
    // Army 1 is led by Aldric, so like him it is not a sighting.
    EXPECT_FALSE(h.armySightings().contains(1));

    // The Hero Sightings overlay takes her latest place from the history where the analysis knew
    // an older one, and adds those it did not know.
    std::vector<HeroSighting> analysed(1);
    // An entry for Vesna older than the history's last one: it must be brought up to date in
    // place, not joined by a second entry.
    analysed[0].character = 21;
    analysed[0].turn = 2;
    std::vector<HeroSighting> merged = withHistorySightings(analysed, h, *open);
    ASSERT_EQ(merged.size(), 1u);
    EXPECT_EQ(merged[0].turn, 4);
    EXPECT_EQ(merged[0].x, 8);
    EXPECT_EQ(merged[0].summary, "Vesna (21) : Last seen at Ashford (0909) on Turn 4");
    EXPECT_EQ(withHistorySightings({}, h, *open).size(), 1u);

    // Ashford passed from kingdom 5 to kingdom 6 in turn 3; the treasury of turn 3 came from SE12T2.
    const std::vector<TurnFigures>& fig = h.figures();
    // Entry i holds turn i + 1, since the history starts at turn 1.
    ASSERT_EQ(fig.size(), 4u);
    EXPECT_EQ(fig[0].kingdoms[5].provinces, 1);
    EXPECT_EQ(fig[2].kingdoms[5].provinces, 0);
    EXPECT_EQ(fig[2].kingdoms[6].provinces, 1);
    // Thornley and Redmoor make 2 provinces with 6 + 4 = 10 tax. There is 1 army with a strength
    // of 6, and the 2 characters are king 3 and Aldric.
    EXPECT_EQ(fig[3].kingdoms[3], (KingdomFigures{2, 10, 1, 2 * 3, 2}));
    EXPECT_EQ(fig[2].treasury, 4100);
    // Turn 1 has no results text, so its treasury is left without a value rather than set to zero.
    EXPECT_FALSE(fig[0].treasury);
}

TEST(TurnHistory, StatisticsTableAndItsDifferences)
{
    Folder f;
    f.write("XK12T3.K3", mt::turnFileBytes(turnWithOwner(3, 5, 8)));
    auto open = f.open(turnWithOwner(4, 6, 8), "XK12T4.K3");
    TurnHistory h = TurnHistory::build(*open, f.context);
    EXPECT_TRUE(h.problems().empty());
    std::string csv = statisticsCsv(h, false);
    EXPECT_EQ(csv.substr(0, csv.find('\n')), "turn,kingdom,name,provinces,tax,armies,strength,characters");
    // The line ends on both sides make the search match a whole row and not a part of a longer
    // one. Kingdom 5 holds Ashford here, but its tax class does not count as tax.
    EXPECT_NE(csv.find("\n3,5,King5,1,0,1,4,1\n"), std::string::npos) << csv;
    EXPECT_NE(csv.find("\n4,6,King6,1,0,0,0,0\n"), std::string::npos) << csv;
    std::string diff = statisticsCsv(h, true);
    EXPECT_EQ(diff.find("\n3,"), std::string::npos) << "the first turn has nothing to differ from";
    // A row holds this turn's figures minus those of the turn before. Kingdom 5 goes from one
    // province to none, so -1, while its army, strength and character stay the same.
    EXPECT_NE(diff.find("\n4,5,King5,-1,0,0,0,0\n"), std::string::npos) << diff;
    EXPECT_NE(diff.find("\n4,6,King6,1,0,0,0,0\n"), std::string::npos) << diff;
}

TEST(TurnHistory, AFileThatIsNoTurnFileIsNamedAndTheRestStillShows)
{
    Folder f;
    // An empty file gives nothing to read, so turn 1 is missing from the history altogether,
    // unlike a file cut in half, whose turn is still listed.
    f.write("XK12T1.K3", "");
    f.write("XK12T2.K3", mt::turnFileBytes(turnWithOwner(2, 5, 3)));
    auto open = f.open(turnWithOwner(3, 6, 8), "XK12T3.K3");
    TurnHistory h = TurnHistory::build(*open, f.context);
    EXPECT_EQ(h.problems(), std::vector<std::string>{"XK12T1.K3: the file is not a readable turn file"});
    EXPECT_EQ(h.turns(), (std::vector<int>{2, 3}));
}

}  // namespace
}  // namespace marl
