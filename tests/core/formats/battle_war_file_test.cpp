// .war files: the byte layout, the round trip, and files that must be refused without changing
// the setup.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/formats/WarFile.h"
#include "core/support/UserInterface.h"
#include "tests/support/TempDir.h"

namespace marl {
namespace {

using Status = WarFileContents::Status;
using marl::testing::readFile;
using marl::testing::TempDir;
using marl::testing::writeFile;

// Takes its arguments in the order the file stores an army: race, type, quality, fanatical
// percent, each as 16 bits, so one army is an 8-byte record.
BattleArmy army(int race, int type, int quality, int fanatical)
{
    BattleArmy a;
    a.race = race;
    a.type = type;
    a.quality = quality;
    a.fanaticalPercent = fanatical;
    return a;
}

// Every field different from its neighbours, so a swapped pair shows.
BattleSetup fullSetup()
{
    // The offsets used in the tests below depend on these values. The leader texts "17" and "254"
    // take 3 and 4 bytes with their length bytes, and the attacker's two armies take 16, so
    // changing any of them moves the bytes that the tests patch.
    BattleSetup s;
    s.column = 4;
    s.row = 11;
    // Above 255 on purpose: 512 is stored as 0x00, 0x02, so a number cut to one byte would come
    // back as 0.
    s.provinceNumber = 512;
    s.terrain = BATTLE_SWAMP;
    s.minWidth = 2;
    s.maxWidth = 4;
    s.duelChance = 35;
    s.attackerDuelVictory = 65;
    s.attacker.leaderText = "17";
    s.attacker.leaderRace = 2;
    s.attacker.alignment = 5;
    s.attacker.tacticsSkill = 6;
    s.attacker.druidismSkill = 3;
    s.attacker.explorationPercent = 80;
    s.attacker.fanaticalFrontUnit = true;
    s.attacker.homeProvince = false;
    s.attacker.oratoryChance = 45;
    s.attacker.phantasmalChance = 55;
    s.attacker.phantasmalLevel = 7;
    s.attacker.addArmy(army(1, 1, 4, 10));
    s.attacker.addArmy(army(14, 5, 7, 0));
    s.defender.leaderText = "254";
    s.defender.leaderRace = 13;
    s.defender.alignment = 6;
    s.defender.tacticsSkill = 1;
    s.defender.druidismSkill = 9;
    s.defender.explorationPercent = 100;
    s.defender.fanaticalFrontUnit = false;
    s.defender.homeProvince = true;
    s.defender.oratoryChance = 15;
    s.defender.phantasmalChance = 25;
    s.defender.phantasmalLevel = 2;
    s.defender.addArmy(army(13, 21, 2, 100));
    return s;
}

// Builds expected bytes without using the encoder under test. Each value becomes two bytes, low
// byte first, and a negative one keeps its two's complement form: 512 gives 00 02 and -1 gives FF
// FF.
std::vector<uint8_t> le16(std::initializer_list<int> values)
{
    std::vector<uint8_t> out;
    for (int v : values) {
        out.push_back(static_cast<uint8_t>(v & 0xFF));
        out.push_back(static_cast<uint8_t>((v >> 8) & 0xFF));
    }
    return out;
}

TEST(WarFile, LayoutByteForByte)
{
    BattleSetup s = fullSetup();
    s.terrain = -1;  // none chosen
    s.attacker.alignment = -1;
    std::vector<uint8_t> expected = {0x01, 0x00, 0x00, 0x10};
    auto append = [&expected](const std::vector<uint8_t>& more) { expected.insert(expected.end(), more.begin(), more.end()); };
    append(le16({12}));
    // The leader texts are the only fields of varying length: one length byte, then the
    // characters, with no terminator.
    append({2, '1', '7', 3, '2', '5', '4'});
    // These 28 values fill 56 bytes, the 56 in the offsets of later tests. Values of the two sides
    // are interleaved here, unlike the army blocks, which follow one side at a time. The last four
    // are terrain, province number and the two druidism skills.
    append(le16({4, 11, 2, 4, 2, 13, 80, 100, 1, 0, 0, 1, 35, 45, 15, 55, 7, 25, 2, 65, 6, -1, 6, 1, -1, 512, 3, 9}));
    // An army count comes first, then four values per army; the defender's block has the same
    // form.
    append(le16({2, 1, 1, 4, 10, 14, 5, 7, 0}));
    append(le16({1, 13, 21, 2, 100}));
    append({0x4F, 0x53, 0x49, 0x52});
    EXPECT_EQ(encodeWarFile(s, 12), expected);
}

TEST(WarFile, RoundTripKeepsEverythingButTheIslandFlag)
{
    BattleSetup original = fullSetup();
    // No terrain chosen, then the lowest and highest terrain numbers; 8 is refused in the next
    // test.
    for (int terrain : {-1, 0, 7}) {
        original.terrain = terrain;
        original.attacker.alignment = terrain == -1 ? -1 : 4;
        std::vector<uint8_t> bytes = encodeWarFile(original, 12);
        BattleSetup loaded;
        loaded.island = true;  // not stored: stays as it was
        WarFileContents r = decodeWarFile(bytes, 12, loaded);
        ASSERT_EQ(r.status, Status::Ok) << r.damage;
        EXPECT_TRUE(loaded.island);
        // Copied over so that the comparison of whole setups judges only what the file holds; the
        // true set above could otherwise make them differ.
        loaded.island = original.island;
        EXPECT_EQ(loaded, original) << "terrain " << terrain;
    }
    // A long commander text takes the 255-and-16-bit-length form.
    original.attacker.leaderText = std::string(300, '7');
    std::vector<uint8_t> bytes = encodeWarFile(original, 12);
    // Byte 6 is the attacker's text length, after 4 signature bytes and 2 for the game number. 255
    // there announces a 16-bit length in the next two bytes: 300 is stored as 44, 1, since 44 + 1
    // * 256 = 300.
    EXPECT_EQ(bytes[6], 255);
    EXPECT_EQ(bytes[7] | (bytes[8] << 8), 300);
    BattleSetup loaded;
    ASSERT_EQ(decodeWarFile(bytes, 12, loaded).status, Status::Ok);
    EXPECT_EQ(loaded.attacker.leaderText, original.attacker.leaderText);
}

TEST(WarFile, RefusedFilesChangeNothing)
{
    // Each case patches its own copy, so exactly one thing is wrong with an otherwise loadable
    // file of 101 bytes.
    const std::vector<uint8_t> good = encodeWarFile(fullSetup(), 12);
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        Status expected;
    };
    std::vector<Case> cases;
    cases.push_back({"empty", {}, Status::NotWarFile});
    cases.push_back({"other signature", [&] { auto b = good; b[3] = 0x11; return b; }(), Status::NotWarFile});
    cases.push_back({"other game", [&] { auto b = good; b[4] = 13; return b; }(), Status::WrongGame});
    // Truncated anywhere before the end marker.
    for (size_t n = 0; n + 4 < good.size(); ++n)
        cases.push_back({"truncated", std::vector<uint8_t>(good.begin(), good.begin() + static_cast<long>(n)),
                         n < 4 ? Status::NotWarFile : Status::Damaged});
    // Offset 69: signature, game number, the two leader texts with their length bytes, and the 28
    // fixed values. The attacker's count is here, the first army's race at +2 and its type at +4.
    // Terrain lies four values back, at -8.
    const size_t attackerCount = 4 + 2 + 3 + 4 + 56;
    cases.push_back({"negative army count", [&] { auto b = good; b[attackerCount] = 0xFF; b[attackerCount + 1] = 0xFF; return b; }(),
                     Status::Damaged});
    // Only the low byte changes, giving 90 armies, which would need 720 bytes.
    cases.push_back({"army count beyond the file", [&] { auto b = good; b[attackerCount] = 90; return b; }(), Status::Damaged});
    cases.push_back({"army race 99", [&] { auto b = good; b[attackerCount + 2] = 99; return b; }(), Status::Damaged});
    cases.push_back({"army type 15", [&] { auto b = good; b[attackerCount + 4] = 15; return b; }(), Status::Damaged});
    cases.push_back({"terrain 8", [&] { auto b = good; b[attackerCount - 8] = 8; return b; }(), Status::Damaged});
    // 254 is the longest length the single byte can express, as 255 selects the longer form. Only
    // 94 bytes follow it.
    cases.push_back({"commander text longer than the file", [&] { auto b = good; b[6] = 254; return b; }(), Status::Damaged});

    for (const Case& c : cases) {
        BattleSetup setup = fullSetup();
        // Differs from the "17" in the file, so a decoder that stores the text before it finds the
        // damage is caught.
        setup.attacker.leaderText = "untouched";
        BattleSetup before = setup;
        WarFileContents r = decodeWarFile(c.bytes, 12, setup);
        EXPECT_EQ(r.status, c.expected) << c.what << " (" << c.bytes.size() << " bytes)";
        EXPECT_EQ(setup, before) << c.what << " (" << c.bytes.size() << " bytes)";
        if (r.status == Status::Damaged) {
            EXPECT_FALSE(r.damage.empty()) << c.what;
        }
    }
}

TEST(WarFile, SidesStopAtThirtyTwoArmies)
{
    BattleSetup s = fullSetup();
    std::vector<uint8_t> bytes = encodeWarFile(s, 12);
    // Rebuild the attacker's army block with 40 armies.
    const size_t countAt = 4 + 2 + 3 + 4 + 56;
    std::vector<uint8_t> big(bytes.begin(), bytes.begin() + static_cast<long>(countAt));
    std::vector<uint8_t> block = le16({40});
    // The army's index goes into its fanatical percent, which later shows which armies were kept.
    // Types run from 0 to 14 because type 15 would make the file damaged.
    for (int i = 0; i < 40; ++i) {
        auto one = le16({0, i % 15, 2, i});
        block.insert(block.end(), one.begin(), one.end());
    }
    big.insert(big.end(), block.begin(), block.end());
    // Skips the old count (2 bytes) and the two old armies (16 bytes), so the defender's block and
    // the end marker follow the new armies.
    big.insert(big.end(), bytes.begin() + static_cast<long>(countAt + 2 + 16), bytes.end());

    TempDir dir;
    writeFile(dir / "big.war", std::string(big.begin(), big.end()));
    RecordingUserInterface ui;
    BattleSetup loaded;
    // Too many armies is a notice and not a refusal: loading succeeds, but one message reports the
    // 8 dropped.
    ASSERT_TRUE(loadWarFile((dir / "big.war").string(), 12, loaded, ui));
    EXPECT_EQ(loaded.attacker.armyCount, 32);
    EXPECT_EQ(loaded.attacker.armies[31].fanaticalPercent, 31);
    EXPECT_EQ(loaded.defender.armyCount, 1);  // read after the skipped armies
    EXPECT_EQ(loaded.defender.armies[0].type, 21);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text,
              "A side holds at most 32 armies.  The attacker's last 8 armies in the file were not loaded.");
    EXPECT_EQ(ui.messages[0].caption, "Marl");
}

TEST(WarFile, LoadAndSaveTellTheUser)
{
    TempDir dir;
    BattleSetup s = fullSetup();
    RecordingUserInterface ui;
    const std::string path = (dir / "battle.war").string();
    ASSERT_TRUE(saveWarFile(path, 12, s, ui));
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), std::filesystem::directory_iterator()), 1)
        << "no temporary file is left behind";

    BattleSetup loaded;
    ASSERT_TRUE(loadWarFile(path, 12, loaded, ui));
    EXPECT_EQ(loaded, s);

    struct Case {
        std::string path;
        int game;
        const char* message;
    };
    writeFile(dir / "text.war", "not a battle at all");
    // Twenty bytes hold the signature, game number and both leader texts (13 bytes) and stop
    // inside the fixed values, hence the wording about the battle's settings.
    writeFile(dir / "short.war", readFile(path).substr(0, 20));
    const Case cases[] = {
        {(dir / "missing.war").string(), 12, "The specified file can't be opened"},
        {dir.path().string(), 12, "The specified file can't be opened"},
        {(dir / "text.war").string(), 12,
         "The file is not a .war file or was created by a different version of Marldesk"},
        {path, 13, "The file is for a different game number than is currently active"},
        {(dir / "short.war").string(), 12,
         "The file is damaged and was not loaded.  The file ends before the battle's settings are complete."},
    };
    for (const Case& c : cases) {
        RecordingUserInterface refused;
        BattleSetup before = fullSetup();
        // Unlike the "17" in the saved file, so a refused load that still wrote to the target
        // would show.
        before.attacker.leaderText = "5";
        BattleSetup target = before;
        EXPECT_FALSE(loadWarFile(c.path, c.game, target, refused)) << c.path;
        EXPECT_EQ(target, before) << c.path;
        ASSERT_EQ(refused.messages.size(), 1u) << c.path;
        EXPECT_EQ(refused.messages[0].text, c.message);
        EXPECT_EQ(refused.messages[0].caption, "Marl");
    }

    RecordingUserInterface failing;
    EXPECT_FALSE(saveWarFile((dir / "no-such-dir" / "x.war").string(), 12, s, failing));
    ASSERT_EQ(failing.messages.size(), 1u);
    EXPECT_EQ(failing.messages[0].text, "The specified file can't be written to");
    // A directory in the way of the file: the rename fails and the temporary file goes.
    std::filesystem::create_directory(dir / "taken.war");
    // The entry inside keeps the directory from being empty, so simply removing the target cannot
    // clear the way for the rename.
    std::filesystem::create_directory(dir / "taken.war" / "inside");
    EXPECT_FALSE(saveWarFile((dir / "taken.war").string(), 12, s, failing));
    EXPECT_FALSE(std::filesystem::exists(dir / "taken.war.tmp"));
}

}  // namespace
}  // namespace marl
