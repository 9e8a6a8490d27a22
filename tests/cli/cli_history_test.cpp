// changes and stats on folders of turn files written by the fixture writer: the report lists
// exactly the difference written, the JSON gives the same (its schema is checked with the other
// outputs' in cli_json_schema_test), a missing turn before is said plainly and a damaged one is
// named.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include <nlohmann/json.hpp>

#include "tests/cli/CliRun.h"
#include "tests/support/TempDir.h"
#include "tests/support/TurnFileWriter.h"

namespace marl {
namespace {

namespace mt = marl::testing;
using nlohmann::json;

// King 3 of game 12 holds Thornley (0606); kingdom 5 holds Ashford (0909) and its hero Vesna (21)
// stands there with army 2.
mt::TurnFileDescription turn(int number, uint8_t ashfordOwner)
{
    // Positions count from 0 here and are printed from 1: x and y of 8 come out as 0909. Between
    // calls only the turn number and Ashford's owner vary.
    mt::TurnFileDescription d;
    d.turn = static_cast<int16_t>(number);
    d.kingNumber = 3;
    for (int k = 0; k < 12; ++k) {
        d.characterNames.push_back("King" + std::to_string(k));
        d.characters.push_back({.number = static_cast<uint8_t>(k), .kingdom = static_cast<uint8_t>(k)});
    }
    d.characters[3].x = d.characters[3].y = 5;
    // A character's number is its index in the names, so 21 needs 22 entries; 12 to 20 stay empty.
    d.characterNames.resize(22);
    d.characterNames[21] = "Vesna";
    d.characters.push_back({.number = 21, .kingdom = 5, .x = 8, .y = 8});
    d.provinces.push_back({.x = 5, .y = 5, .name = "Thornley", .infoLevel = 100, .owner = 3, .tax = 6});
    d.provinces.push_back({.x = 8, .y = 8, .name = "Ashford", .infoLevel = 50, .owner = ashfordOwner});
    // Vesna leads this army, and the expected stats count it for her kingdom 5 even when kingdom 6
    // owns Ashford.
    d.armies.resize(3);
    d.armies[2] = {.race = 1, .type = 2, .experience = 1, .x = 8, .y = 8, .leader = 21, .status = 4};
    return d;
}

TEST(CliChanges, ListsTheOneDifferenceAndTheJsonGivesTheSame)
{
    mt::TempDir dir;
    // The command is given turn 5 only. It must find turn 4 in the same folder despite the
    // lower-case name, and both outputs repeat that name as spelled on disk.
    mt::writeFile(dir / "xk12t4.k3", mt::turnFileBytes(turn(4, 5)));
    mt::writeFile(dir / "XK12T5.K3", mt::turnFileBytes(turn(5, 6)));
    mt::CliRun text = mt::runCli(dir, "changes " + mt::quoted(dir / "XK12T5.K3"));
    EXPECT_EQ(text.status, 0) << text.err;
    // The whole output is compared, so the army and the hero in Ashford must not be reported just
    // because the land around them changed hands.
    EXPECT_EQ(text.out, "Changes from turn 4 (xk12t4.k3) to turn 5 (XK12T5.K3): 1\n"
                        "Ashford (0909)\n"
                        "   Owner #5 King5 -> #6 King6 [provinces]\n");

    mt::CliRun structured = mt::runCli(dir, "changes " + mt::quoted(dir / "XK12T5.K3") + " --json");
    ASSERT_EQ(structured.status, 0) << structured.err;
    json j = json::parse(structured.out);
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(j["current"], (json{{"turn", 5}, {"file", "XK12T5.K3"}}));
    EXPECT_EQ(j["previous"], (json{{"turn", 4}, {"file", "xk12t4.k3"}}));
    ASSERT_EQ(j["changes"].size(), 1u);
    EXPECT_EQ(j["changes"][0], (json{{"kind", "owner"},
                                     {"province", "0909"},
                                     {"provinceName", "Ashford (0909)"},
                                     {"from", nullptr},
                                     {"subject", nullptr},
                                     {"before", "#5 King5"},
                                     {"after", "#6 King6"},
                                     {"text", "Owner #5 King5 -> #6 King6"},
                                     {"source", "provinces"}}));

    // --previous compares with the turn given; the same turn twice differs in nothing.
    mt::CliRun same = mt::runCli(dir, "changes " + mt::quoted(dir / "XK12T5.K3") + " --previous " +
                                          mt::quoted(dir / "XK12T5.K3"));
    EXPECT_EQ(same.status, 0) << same.err;
    // Turn 4 still lies in the folder, so --previous must take the place of the search.
    EXPECT_EQ(same.out, "No changes since turn 5.\n");
}

// Having nothing to compare is an answer and not an error: with the turn before missing or cut,
// the command ends with status 0 and a line on the standard output. Status 2 is for an incomplete
// command line, 1 for a --previous file that is not there.
TEST(CliChanges, SaysPlainlyWhenThereIsNoTurnBeforeAndNamesADamagedOne)
{
    mt::TempDir dir;
    mt::writeFile(dir / "XK12T5.K3", mt::turnFileBytes(turn(5, 6)));
    mt::CliRun none = mt::runCli(dir, "changes " + mt::quoted(dir / "XK12T5.K3"));
    EXPECT_EQ(none.status, 0);
    EXPECT_EQ(none.out, "No previous turn of XK12T5.K3 found: nothing to compare.\n");
    mt::CliRun noneJson = mt::runCli(dir, "changes " + mt::quoted(dir / "XK12T5.K3") + " --json");
    EXPECT_EQ(noneJson.status, 0);
    EXPECT_TRUE(json::parse(noneJson.out)["previous"].is_null());

    std::string bytes = mt::turnFileBytes(turn(4, 5));
    // The last 40 bytes are dropped. The name still marks the file as turn 4, so it is found, and
    // the report gives its name and the reason instead of the "No previous turn" line.
    mt::writeFile(dir / "XK12T4.K3", bytes.substr(0, bytes.size() - 40));
    mt::CliRun cut = mt::runCli(dir, "changes " + mt::quoted(dir / "XK12T5.K3"));
    EXPECT_EQ(cut.status, 0) << cut.err;
    EXPECT_EQ(cut.out, "XK12T4.K3: the file ends before it is complete: nothing to compare.\n");
    EXPECT_EQ(cut.err, "") << "the history reads in silence";
    json j = json::parse(mt::runCli(dir, "changes " + mt::quoted(dir / "XK12T5.K3") + " --json").out);
    // previous is null here just as it is with no earlier file, so the problem list is where a
    // reader of the JSON learns of the damage.
    EXPECT_EQ(j["problems"], json::array({"XK12T4.K3: the file ends before it is complete"}));
    EXPECT_TRUE(j["previous"].is_null());

    EXPECT_EQ(mt::runCli(dir, "changes").status, 2);
    EXPECT_EQ(mt::runCli(dir, "changes " + mt::quoted(dir / "XK12T5.K3") + " --previous").status, 2);
    EXPECT_EQ(mt::runCli(dir, "changes " + mt::quoted(dir / "XK12T5.K3") + " --previous " +
                                  mt::quoted(dir / "missing"))
                  .status,
              1);
}

// The sample game's earlier turns differ in the ways a game does: the JSON holds the same changes
// as the text, line for line.
TEST(CliChanges, TheSampleGamesJsonIsItsTextAndEveryKindShows)
{
    if (!std::filesystem::exists(MARLDESK_SAMPLE_TURN))
        GTEST_SKIP() << "no sample game in this build";
    mt::TempDir dir;
    std::string sample = std::string("'") + MARLDESK_SAMPLE_TURN + "'";
    mt::CliRun text = mt::runCli(dir, "changes " + sample);
    mt::CliRun structured = mt::runCli(dir, "changes " + sample + " --json");
    ASSERT_EQ(text.status, 0) << text.err;
    ASSERT_EQ(structured.status, 0) << structured.err;
    json j = json::parse(structured.out);
    std::string rebuilt = "Changes from turn 4 (XK12T4.K3) to turn 5 (XK12T5.K3): " + std::to_string(j["changes"].size()) + "\n";
    std::string heading;
    std::set<std::string> kinds;
    for (const json& c : j["changes"]) {
        // A heading is written only when the province differs from that of the change before: two
        // changes in one province and then one in another give heading, line, line, heading, line.
        if (c["provinceName"] != heading) {
            heading = c["provinceName"];
            rebuilt += heading + "\n";
        }
        rebuilt += "   " + c["text"].get<std::string>() + " [" + c["source"].get<std::string>() + "]\n";
        kinds.insert(c["kind"]);
    }
    // Equal strings mean the same count, order, grouping and lines.
    EXPECT_EQ(rebuilt, text.out);
    // Each of these must occur at least once; further kinds are allowed.
    for (const char* kind : {"treasury", "income", "owner", "tax", "information", "feature-guard", "army-appeared",
                             "army-moved", "character-moved", "own-place", "own-skill", "own-item"})
        EXPECT_TRUE(kinds.contains(kind)) << kind;

    mt::CliRun stats = mt::runCli(dir, "stats " + sample + " --json");
    ASSERT_EQ(stats.status, 0) << stats.err;
    json s = json::parse(stats.out);
    ASSERT_EQ(s["turns"].size(), 5u);
    // Turns come earliest first, so index 4 is the fifth and last.
    EXPECT_EQ(s["turns"][4]["treasury"], 18450);
    EXPECT_NE(s["turns"][0]["kingdoms"], s["turns"][4]["kingdoms"]) << "the kingdoms' figures move over the game";
}

TEST(CliStats, TableCsvAndJsonOverTheTurnsWithADamagedOneNamed)
{
    mt::TempDir dir;
    mt::writeFile(dir / "XK12T1.K3", "not a turn");
    mt::writeFile(dir / "XK12T2.K3", mt::turnFileBytes(turn(2, 5)));
    mt::writeFile(dir / "XK12T3.K3", mt::turnFileBytes(turn(3, 6)));
    std::string path = mt::quoted(dir / "XK12T3.K3");

    mt::CliRun csv = mt::runCli(dir, "stats " + path + " --csv");
    EXPECT_EQ(csv.status, 0) << csv.err;
    // The problem line stands above the column names on the standard output, so a CSV reader meets
    // it first. Ashford passes from King5 to King6 between the turns, while the army and its
    // strength of 4 stay with King5. King6 has a row of zeros for turn 2, before it holds
    // anything.
    EXPECT_EQ(csv.out, "XK12T1.K3: the file is not a readable turn file\n"
                       "turn,kingdom,name,provinces,tax,armies,strength,characters\n"
                       "2,3,King3,1,6,0,0,1\n"
                       "2,5,King5,1,0,1,4,1\n"
                       "2,6,King6,0,0,0,0,0\n"
                       "3,3,King3,1,6,0,0,1\n"
                       "3,5,King5,0,0,1,4,1\n"
                       "3,6,King6,1,0,0,0,0\n");

    mt::CliRun structured = mt::runCli(dir, "stats " + path + " --json");
    ASSERT_EQ(structured.status, 0) << structured.err;
    json j = json::parse(structured.out);
    EXPECT_EQ(j["problems"], json::array({"XK12T1.K3: the file is not a readable turn file"}));
    // The unreadable turn gets no entry, so index 0 is turn 2.
    ASSERT_EQ(j["turns"].size(), 2u);
    EXPECT_EQ(j["turns"][1]["kingdoms"][2],
              (json{{"kingdom", 6}, {"name", "King6"}, {"provinces", 1}, {"tax", 0}, {"armies", 0}, {"strength", 0},
                    {"characters", 0}}));
    // The fixture sets no treasury, and the output must give null, since 0 would read as an empty
    // one.
    EXPECT_TRUE(j["turns"][0]["treasury"].is_null());

    EXPECT_EQ(mt::runCli(dir, "stats " + path + " --csv --json").status, 2);
}

}  // namespace
}  // namespace marl
