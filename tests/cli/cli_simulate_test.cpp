// marldesk-cli simulate: the report of a .war file's battle against a turn's game state.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <string>
#include <sys/wait.h>

#include "core/analysis/BattleSimulation.h"
#include "core/formats/WarFile.h"
#include "tests/cli/CliRun.h"
#include "tests/support/TempDir.h"
#include "tests/support/TurnFileWriter.h"

namespace marl {
namespace {

using marl::testing::CliRun;
using marl::testing::quoted;
using marl::testing::runCli;

using marl::testing::TempDir;




// The report separates its lines with CR LF, while the command prints bare line feeds. Only a CR
// directly before a line feed is dropped: "a\r\nb\rc" becomes "a\nb\rc", and a CR at the very end
// stays.
std::string unixLines(const std::string& text)
{
    std::string out;
    for (size_t i = 0; i < text.size(); ++i)
        if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n'))
            out.push_back(text[i]);
    return out;
}

// Game 12 in the Westmark variant (Lt Cav fight with 3), whose Tactics abilities give +20 % at
// levels 5 to 9.
class CliSimulate : public ::testing::Test {
protected:
    // Describes the same game twice: in the turn file, which the command reads, and in rules,
    // which the tests hand to simulateBattle themselves. Variant and Tactics grants must agree in
    // both places, or the expected reports no longer match the printed ones.
    void SetUp() override
    {
        marl::testing::TurnFileDescription desc;
        desc.kingNumber = 3;
        desc.turn = 5;
        desc.variant = 2;
        desc.characterNames = {"Aldric", "Brann", "Cedric", "Dorwin"};
        std::array<std::array<uint8_t, 6>, 15> grants{};
        for (auto& row : grants)
            row.fill(89);
        // Row 0 is the Tactics ability, the only row that is repeated in rules.tacticsGrants
        // below. The others keep the filler.
        grants[0] = {2, 2, 2, 2, 2, 5};
        desc.trailer.abilityGrants = grants;
        auto bytes = marl::testing::writeTurnFile(desc);
        marl::testing::writeFile(dir / "XK12T5.K3", std::string(bytes.begin(), bytes.end()));

        setup.terrain = BATTLE_PLAINS;
        setup.minWidth = 2;
        setup.maxWidth = 4;
        // Level 9 lies in the range that gets the bonus. With a skill below it the grants would
        // change nothing, and the comparison with plain rules would lose half its point.
        setup.attacker.tacticsSkill = 9;
        setup.attacker.alignment = ALIGN_GOOD;
        BattleArmy a;
        a.type = TYPE_LT_CAV;
        a.quality = 3;
        setup.attacker.addArmy(a);
        setup.attacker.addArmy(a);
        // The same variable is changed for the defenders, so the fields not set here have their
        // defaults on both sides.
        a.type = TYPE_PHALANX;
        a.quality = 5;
        setup.defender.addArmy(a);
        setup.defender.addArmy(a);
        rules.variant = 2;
        rules.tacticsGrants = {2, 2, 2, 2, 2, 5};
    }

    // Returns the arguments for simulate, not the path alone. The file name is always the same, so
    // a second call replaces the battle of the first, and the result has to be used before that.
    std::string writeWar(const BattleSetup& s, int game = 12)
    {
        auto bytes = encodeWarFile(s, game);
        marl::testing::writeFile(dir / "battle.war", std::string(bytes.begin(), bytes.end()));
        return quoted(dir / "battle.war") + " --xk " + quoted(dir / "XK12T5.K3");
    }

    TempDir dir;
    BattleSetup setup;
    BattleRules rules;
};

TEST_F(CliSimulate, PrintsTheReportOfTheSeededRunsWithTheGamesRules)
{
    // 1000 is what the command takes when --runs is left out, so the first round checks the
    // default and the second the option.
    for (long runs : {1000L, 7L}) {
        std::string args = "simulate " + writeWar(setup) + " --seed 1700000000";
        if (runs != 1000)
            args += " --runs 7";
        CliRun run = runCli(dir, args);
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.err, "");
        // The battle is fought on a copy because simulateBattle writes its results into the setup
        // it gets; the fixture's own must stay as writeWar stored it.
        BattleSetup s = setup;
        BattleOutcome expected = simulateBattle(s, rules, 1700000000u, runs);
        EXPECT_EQ(run.out, unixLines(expected.report) + "\n") << runs;
        // Without the game's rules (variant and abilities) the strengths would differ.
        BattleSetup plain = setup;
        // The same battle and seed with default rules must give another report. If it didn't, the
        // check above would pass even when the command ignored the turn file.
        EXPECT_NE(run.out, unixLines(simulateBattle(plain, BattleRules{}, 1700000000u, runs).report) + "\n");
    }
}

TEST_F(CliSimulate, JsonHoldsTheSetupTheOddsAndEveryRunsEnd)
{
    CliRun run = runCli(dir, "simulate " + writeWar(setup) + " --seed 1700000000 --runs 50 --json");
    ASSERT_EQ(run.status, 0) << run.err;
    BattleSetup s = setup;
    BattleOutcome expected = simulateBattle(s, rules, 1700000000u, 50);
    nlohmann::json j = nlohmann::json::parse(run.out);
    EXPECT_EQ(j["runs"], 50);
    EXPECT_EQ(j["attackerWins"], expected.attackerWins);
    EXPECT_EQ(j["defenderWins"], expected.defenderWins);
    EXPECT_EQ(j["draws"], expected.draws);
    EXPECT_EQ(j["P"], expected.probability);
    EXPECT_DOUBLE_EQ(j["odds"].get<double>(), expected.odds);
    const nlohmann::json& setupJson = j["setup"];
    EXPECT_EQ(setupJson["terrain"], "Plains");
    EXPECT_EQ(setupJson["minWidth"], 2);
    EXPECT_EQ(setupJson["attacker"]["tacticsSkill"], 9);
    ASSERT_EQ(setupJson["attacker"]["armies"].size(), 2u);
    ASSERT_EQ(setupJson["defender"]["armies"].size(), 2u);
    // The armies as fought: the report's "Str=" of each is its averageStrength.
    const BattleArmy& first = s.attacker.armies[0];
    const nlohmann::json& army = setupJson["attacker"]["armies"][0];
    EXPECT_EQ(army["type"], first.type);
    EXPECT_EQ(army["typeName"], "Lt Cav");
    EXPECT_EQ(army["qualityName"], "Veteran");
    EXPECT_EQ(setupJson["attacker"]["alignmentName"], "Good");
    // SetUp gives the defender no alignment, and JSON shows that as null instead of a number that
    // stands for none.
    EXPECT_EQ(setupJson["defender"]["alignment"], nullptr);
    EXPECT_EQ(setupJson["defender"]["alignmentName"], nullptr);
    EXPECT_EQ(army["level"], first.level);
    EXPECT_EQ(army["engagements"], first.engagementCount);
    // The strength is kept in whole hundredths, so 1250 would appear as 12.5 in the JSON.
    EXPECT_DOUBLE_EQ(army["averageStrength"].get<double>(), averageStrengthHundredths(first) / 100.0);
    EXPECT_NE(expected.report.find(army["description"].get<std::string>()), std::string::npos);
}

TEST_F(CliSimulate, RefusalsGoToStandardError)
{
    // The battle is stored for game 13 while the turn file belongs to game 12.
    CliRun other = runCli(dir, "simulate " + writeWar(setup, 13));
    EXPECT_EQ(other.status, 1);
    EXPECT_EQ(other.err, "Marl: The file is for a different game number than is currently active\n");
    EXPECT_EQ(other.out, "");

    BattleSetup reversed = setup;
    reversed.minWidth = 6;
    reversed.maxWidth = 3;
    CliRun widths = runCli(dir, "simulate " + writeWar(reversed));
    EXPECT_EQ(widths.status, 1);
    EXPECT_EQ(widths.err, "Marl: The minimum front width (6) is greater than the maximum front width (3).  "
                          "Correct the width of front in the Simulation Options.\n");

    BattleSetup noTerrain = setup;
    noTerrain.terrain = -1;
    CliRun none = runCli(dir, "simulate " + writeWar(noTerrain));
    EXPECT_EQ(none.status, 1);
    EXPECT_EQ(none.err, "Marl: No terrain is chosen for the battle.\n");

    // The entry without text is turned into a surplus argument, " extra", below. All four are
    // mistakes in the command line and give 2, where a battle that can't be fought gives 1.
    for (const char* bad : {"", " --runs 0", " --seed x", " --bogus"}) {
        CliRun usage = runCli(dir, "simulate " + writeWar(setup) + bad + (std::string(bad).empty() ? " extra" : ""));
        EXPECT_EQ(usage.status, 2) << bad;
        EXPECT_NE(usage.err.find("usage: marldesk-cli simulate WARFILE --xk XKFILE"), std::string::npos) << bad;
    }
}

}  // namespace
}  // namespace marl
