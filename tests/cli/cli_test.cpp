/*
 * Runs the info and dump commands of marldesk-cli and checks their exit status, standard output
 * and standard error separately. Tests that need a turn file start from smallTurn, alter it where
 * a failure is wanted, and write it into a fresh temporary directory before runCli starts the tool
 * there. A file that cannot be opened or is refused gives status 1 and an empty output, while one
 * that merely ends early still gives status 0 with a warning. The last test uses the bundled
 * sample game and holds the two commands against each other.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <string>
#include <sys/wait.h>

#include "tests/cli/CliRun.h"
#include "tests/support/TempDir.h"
#include "tests/support/TurnFileWriter.h"

namespace marl {
namespace {

using marl::testing::CliRun;
using marl::testing::quoted;
using marl::testing::runCli;

using marl::testing::TempDir;




// Kingdom 3 of game 12, turn 5, with one own and one foreign province and a name in
// Windows-1252 (0xC5 is 'Å').
marl::testing::TurnFileDescription smallTurn()
{
    marl::testing::TurnFileDescription desc;
    desc.kingNumber = 3;
    desc.turn = 5;
    desc.dueDay = 15;
    desc.dueMonth = 6;
    desc.dueYear = 1995;
    desc.characterNames = {"Aldric", "Brann", "Cedric", "Dorwin", "Eamon"};
    // The list above fills only indexes 0 to 4, so it is lengthened before number 14 is assigned;
    // the numbers in between keep empty names.
    desc.characterNames.resize(20);
    desc.characterNames[14] = "\xC5sa";
    // Titles and second names are indexed by kingdom, character names by character number. For
    // kingdom 3 that gives "Kingdom", "Dorwin" and "of the Vale", which info joins into one line.
    desc.titles = {"Duchy", "Realm", "March", "Kingdom"};
    desc.secondNames = {"North", "East", "South", "of the Vale"};
    desc.characters.push_back({.number = 3, .kingdom = 3, .x = 4, .y = 5});
    desc.characters.push_back({.number = 14, .kingdom = 3, .x = 4, .y = 5});
    // One status for each of the 251 character numbers. Only 3 and 14, the two with character
    // records, differ from the rest, and these are the two the tests expect as own characters.
    desc.statuses = std::vector<uint8_t>(251, 7);
    desc.statuses[3] = 4;
    desc.statuses[14] = 4;
    desc.provinces.push_back({.x = 4, .y = 5, .name = "Arden", .terrain = 0, .owner = 3, .tax = 42});
    desc.provinces.push_back({.x = 5, .y = 5, .name = "Mare Frigidum", .terrain = 5, .owner = 254});
    desc.provinces.push_back({.x = 6, .y = 5, .name = "Tollmark", .terrain = 3, .owner = 7});
    // The tax of the foreign province is set apart from its record, unlike Arden's 42, and the
    // dump has to bring both to the same "tax" member.
    desc.setTax(6, 5, 9);
    return desc;
}

// The encoded bytes go into the string by iterator range, so zero bytes within the turn file do
// not cut it short.
void writeTurn(const std::filesystem::path& path, const marl::testing::TurnFileDescription& desc)
{
    auto bytes = marl::testing::writeTurnFile(desc);
    marl::testing::writeFile(path, std::string(bytes.begin(), bytes.end()));
}

// Each search text starts and ends with a newline, so it matches only a whole line: "turn: 5" does
// not match "turn: 50" or a longer key that ends in "turn".
TEST(Cli, InfoPrintsTheHeaderAndTheKingdom)
{
    TempDir dir;
    writeTurn(dir / "XK12T5.K3", smallTurn());
    CliRun run = runCli(dir, "info " + quoted(dir / "XK12T5.K3"));
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_NE(run.out.find("\nkingNumber: 3\n"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("\nturn: 5\n"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("\ngameNumber: 12\n"), std::string::npos) << run.out;
    // Day 15, month 6 and year 1995 of the fixture, with the month counted from 1.
    EXPECT_NE(run.out.find("\ndue: 15 Jun 1995\n"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("\nkingdom: Kingdom Dorwin of the Vale\n"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("\nownCharacters: 2\n"), std::string::npos) << run.out;
}

TEST(Cli, DumpGivesTheGameStateAsJson)
{
    TempDir dir;
    writeTurn(dir / "XK12T5.K3", smallTurn());
    CliRun run = runCli(dir, "dump " + quoted(dir / "XK12T5.K3"));
    ASSERT_EQ(run.status, 0) << run.err;
    nlohmann::json doc = nlohmann::json::parse(run.out);
    EXPECT_EQ(doc["kingNumber"], 3);
    EXPECT_EQ(doc["kingdomCount"], 12);
    EXPECT_EQ(doc["characters"].size(), 251u);
    EXPECT_EQ(doc["characters"][3]["name"], "Dorwin");
    EXPECT_EQ(doc["characters"][14]["name"], "\xC3\x85sa");  // Windows-1252 0xC5 as UTF-8
    EXPECT_EQ(doc["kingdoms"][3]["title"], "Kingdom");
    EXPECT_EQ(doc["kingdoms"][3]["secondName"], "of the Vale");
    // The provinces lie in one flat array with 15 to each x, so Arden at (4, 5) is element 65 and
    // Tollmark at (6, 5) is element 95. The 450 elements make 30 such columns.
    const int arden = 4 * 15 + 5, tollmark = 6 * 15 + 5;
    EXPECT_EQ(doc["provinces"].size(), 450u);
    EXPECT_EQ(doc["provinces"][arden]["name"], "Arden");
    // The id counts both coordinates from 1 with two digits each, so (4, 5) becomes "0506".
    EXPECT_EQ(doc["provinces"][arden]["id"], "0506");
    EXPECT_EQ(doc["provinces"][arden]["tax"], 42);
    EXPECT_EQ(doc["provinces"][arden]["owner"], 3);
    EXPECT_EQ(doc["provinces"][tollmark]["tax"], 9);
    EXPECT_EQ(doc["provinces"][tollmark]["owner"], 7);
    EXPECT_EQ(doc["ownCharacters"], nlohmann::json::array({3, 14}));
    EXPECT_EQ(doc["orderTable"].size(), 251u);
    EXPECT_EQ(doc["orderTable"][3]["orders"].size(), 5u);
    // Only the presence of these members is checked, so renaming or dropping one fails here while
    // a change in its contents does not.
    for (const char* member : {"armies", "features", "items", "treasureNames", "discoveries", "abilityGrants",
                               "presentFeatures", "heldItems", "visibleArmies", "resultsText", "turnText",
                               "kingdomMessages", "kingdomHeraldry"})
        EXPECT_TRUE(doc.contains(member)) << member;
}

// Both commands have to fail in the same way, with the full path in the message and nothing on
// standard output.
TEST(Cli, MissingFileFailsWithItsMessage)
{
    TempDir dir;
    std::string missing = (dir / "XK12T5.K9").string();
    for (const char* command : {"info", "dump"}) {
        SCOPED_TRACE(command);
        CliRun run = runCli(dir, std::string(command) + " '" + missing + "'");
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, "Marl: Sorry cannot open the file '" + missing + "'\n");
    }
    std::filesystem::create_directory(dir / "XK12T5.K4");  // a directory is no turn file either
    CliRun run = runCli(dir, "info " + quoted(dir / "XK12T5.K4"));
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "Marl: Sorry cannot open the file '" + (dir / "XK12T5.K4").string() + "'\n");
    // No SE12T4.K3 was written here, so this message shows that the name is checked before the
    // file is opened; otherwise the complaint would be that it cannot be opened.
    run = runCli(dir, "dump " + quoted(dir / "SE12T4.K3"));  // the name checks of the application
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "Marl: Cannot open the SE file directly\nOpen the XK file first, then choose 'Results "
                       "Windows' from the View Menu\n");
}

// The due year is the only change from smallTurn, which other tests open without trouble: 2090
// instead of 1995 is enough for the reader to take the file as still encoded.
TEST(Cli, EncodedFileIsRefusedWithTheReadersMessage)
{
    TempDir dir;
    marl::testing::TurnFileDescription desc = smallTurn();
    desc.dueYear = 2090;
    writeTurn(dir / "XK12T5.K3", desc);
    CliRun run = runCli(dir, "dump " + quoted(dir / "XK12T5.K3"));
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "Marl: The data file appears to still be encoded\n");
}

// The header stands before the cut and is still printed, so the status is 0. The warning begins
// with the file's path instead of the "Marl: " that goes before a refusal.
TEST(Cli, ATruncatedFileOpensAndSaysSoUnderItsPath)
{
    TempDir dir;
    auto bytes = marl::testing::writeTurnFile(smallTurn());
    // The cut is made on the finished bytes, which is why this test does not go through writeTurn.
    bytes.resize(bytes.size() - 40);
    auto path = dir / "XK12T5.K3";
    marl::testing::writeFile(path, std::string(bytes.begin(), bytes.end()));
    CliRun run = runCli(dir, "info " + quoted(path));
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, path.string() +
                           ": Problem Reading XK File\nPremature End Of File encountered\nSome information may be missing\n");
    EXPECT_NE(run.out.find("\nkingNumber: 3\n"), std::string::npos) << run.out;
}

TEST(Cli, TheSampleGameOpensWithItsResultsText)
{
    if (!std::filesystem::exists(MARLDESK_SAMPLE_TURN))
        GTEST_SKIP() << "no sample game in this build";
    TempDir dir;
    CliRun dump = runCli(dir, std::string("dump '") + MARLDESK_SAMPLE_TURN + "'");
    ASSERT_EQ(dump.status, 0) << dump.err;
    EXPECT_EQ(dump.err, "");
    nlohmann::json doc = nlohmann::json::parse(dump.out);
    EXPECT_EQ(doc["gameNumber"], 12);
    EXPECT_EQ(doc["turn"], 5);
    EXPECT_EQ(doc["kingNumber"], 3);
    EXPECT_FALSE(doc["turnText"].empty());  // SE12T4.K3 beside it was loaded
    EXPECT_FALSE(doc["resultsText"].empty());
    // info names the same kingdom the dump holds.
    CliRun info = runCli(dir, std::string("info '") + MARLDESK_SAMPLE_TURN + "'");
    ASSERT_EQ(info.status, 0) << info.err;
    // Builds the expected line from the dump's own parts, so the test does not depend on the names
    // in the sample. Index 3 is the kingdom's number and its ruler's character number alike.
    std::string kingdom = "\nkingdom: " + doc["kingdoms"][3]["title"].get<std::string>() + " " +
                          doc["characters"][3]["name"].get<std::string>() + " " +
                          doc["kingdoms"][3]["secondName"].get<std::string>() + "\n";
    EXPECT_NE(info.out.find(kingdom), std::string::npos) << info.out;
}

}  // namespace
}  // namespace marl
