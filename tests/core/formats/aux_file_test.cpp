// The auxiliary file: what Save Aux Info writes, what reading it back fills in, and a save that
// fails without harming the file that was there.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "core/formats/AuxFile.h"
#include "core/model/GameDocument.h"
#include "core/model/OpenContext.h"
#include "core/support/UserInterface.h"
#include "tests/support/TempDir.h"
#include "tests/support/WriteFaults.h"

namespace marl {
namespace {

using marl::testing::TempDir;

// A 3 x 2 region of game 12 with provinces of every kind the file distinguishes.
std::unique_ptr<GameDocument> makeDoc(UserInterface& ui, int king, const std::filesystem::path& dir)
{
    auto doc = std::make_unique<GameDocument>(ui);
    doc->kingNumber = static_cast<int8_t>(king);
    doc->gameNumber = 12;
    doc->kingdomCount = 10;
    doc->xFirst = 0;
    doc->xLast = 2;
    doc->yFirst = 0;
    doc->yLast = 1;
    doc->pathName = (dir / ("XK12T5.K" + std::to_string(king))).string();
    return doc;
}

void describe(GameDocument& doc)
{
    Province& sea = doc.province(0, 0);
    sea.name = "Mare Serenum";
    sea.terrain = 5;
    sea.islandTerrain = 3;  // a forest island
    sea.race = 7;

    Province& own = doc.province(1, 0);
    own.name = "Arden";
    own.terrain = 0;
    own.race = 0;
    own.owner = 3;
    own.tax = 42;
    own.armyTypes = {1, 15};

    Province& foreign = doc.province(0, 1);
    foreign.name = "Tollmark";
    foreign.terrain = 3;
    foreign.race = 1;
    foreign.owner = 5;
    foreign.tax = 7;
    foreign.armyTypes = {15, 6};  // a second army type without a first

    Province& learned = doc.province(1, 1);
    learned.name = "Brenmark";
    learned.terrain = 4;
    learned.race = 2;
    learned.owner = 7;
    learned.tax = ~12;  // exact tax 12, learned from an ally
    learned.armyTypes = {13, 5};

    Province& odd = doc.province(2, 1);
    odd.name = "Fenmoor";
    odd.terrain = 7;
    odd.race = 13;
    odd.owner = 255;
    odd.tax = 2;
    odd.armyTypes = {21, 22};
    // (2, 0) keeps "?Province?" and is not written.
}

TEST(AuxFile, TextHasTheHeaderAndOneLinePerKnownProvince)
{
    TempDir dir;
    RecordingUserInterface ui;
    auto doc = makeDoc(ui, 3, dir.path());
    describe(*doc);
    EXPECT_EQ(auxFileName(*doc), "AUX12.K3");
    EXPECT_EQ(auxFileText(*doc),
              "#province_number,province_name,terrain,race,owner,tax,army_type_1,army_type_2\r\n"
              "0101,Mare Serenum,Forest-island,,,Poor\r\n"
              "0201,Arden,Plain,Hum,3,42,Bo\r\n"
              "0102,Tollmark,Forest,Elf,5,Rich,HC\r\n"
              "0202,Brenmark,Mountain,Dwf,7,12,Wh,LC\r\n"
              "0302,Fenmoor,Swamp,Vam,,Poor\r\n");
}

TEST(AuxFile, RoundTripFillsOnlyWhatTheDocumentDoesNotKnow)
{
    TempDir dir;
    RecordingUserInterface ui;
    auto saver = makeDoc(ui, 3, dir.path());
    describe(*saver);
    saver->ownCharacters = {3};  // the king, as reading the turn file lists him
    ASSERT_TRUE(saveAuxInfo(*saver));
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(marl::testing::readFile(dir / "AUX12.K3"), auxFileText(*saver));

    // The saver's own file is never merged back into its document.
    OpenContext context;
    EXPECT_EQ(mergeAuxInfo(*saver, context), 0);
    EXPECT_FALSE(saver->auxMerged);

    // Kingdom 5 knows nothing of this turn except Tollmark, which is its own, and Brenmark,
    // which it sees this turn.
    auto reader = makeDoc(ui, 5, dir.path());
    reader->province(0, 1).owner = 5;
    reader->province(0, 1).tax = 3;
    reader->province(1, 1).infoLevel = 40;
    reader->province(1, 1).name = "Brenmark Heights";
    reader->ownCharacters = {5};
    EXPECT_EQ(mergeAuxInfo(*reader, context), 1);
    EXPECT_TRUE(reader->auxMerged);
    EXPECT_EQ(context.currentFileName, (dir / "AUX12.K3").string());

    const Province& sea = reader->province(0, 0);
    EXPECT_EQ(sea.name, "Mare Serenum");
    EXPECT_EQ(sea.terrain, 5);
    EXPECT_EQ(sea.islandTerrain, 3);
    EXPECT_EQ(sea.tax, 1);  // "Poor"

    const Province& arden = reader->province(1, 0);
    EXPECT_EQ(arden.owner, 3);
    EXPECT_EQ(arden.tax, ~42);
    EXPECT_EQ(arden.race, 0);
    EXPECT_EQ(arden.armyTypes, (std::array<int32_t, 2>{1, 15}));

    const Province& tollmark = reader->province(0, 1);  // the reader's own: untouched
    EXPECT_EQ(tollmark.name, "?Province?");
    EXPECT_EQ(tollmark.tax, 3);

    // Seen this turn: only the owner (unknown so far) and the tax (0 so far) are taken.
    const Province& brenmark = reader->province(1, 1);
    EXPECT_EQ(brenmark.name, "Brenmark Heights");
    EXPECT_EQ(brenmark.terrain, 6);
    EXPECT_EQ(brenmark.owner, 7);
    EXPECT_EQ(brenmark.tax, ~12);
    EXPECT_EQ(brenmark.armyTypes, (std::array<int32_t, 2>{15, 15}));

    // Written, but words the reader does not take back: Swamp, race 13, no army types.
    const Province& fen = reader->province(2, 1);
    EXPECT_EQ(fen.name, "Fenmoor");
    EXPECT_EQ(fen.terrain, 6);
    EXPECT_EQ(fen.race, 7);
    EXPECT_EQ(fen.owner, NONE_REF);
    EXPECT_EQ(fen.tax, 1);

    // Saved again by the reader, the exact taxes learned read as numbers once more.
    std::string again = auxFileText(*reader);
    EXPECT_NE(again.find("\r\n0202,Brenmark Heights,No Terrain,,7,12\r\n"), std::string::npos) << again;
    EXPECT_NE(again.find("\r\n0201,Arden,Plain,Hum,3,42,Bo\r\n"), std::string::npos) << again;
}

TEST(AuxFile, WordsAreMatchedWithoutCaseAndUnknownWordsChangeNothing)
{
    TempDir dir;
    RecordingUserInterface ui;
    auto doc = makeDoc(ui, 5, dir.path());
    readAuxFile(*doc,
                "no comma on this line\n"
                "9999,Far Away,Plain,Hum,1,Rich\n"
                "0101,Oakhold,fOrEsT,ELVES,2,rich,light cavalry,wh\r\n"
                "0201,Stonegate,mountain-ISLAND,dwarf,4,prosp,Camels,ga\n"
                "0301,Nowhere,Grassland,Gnomes,x,Wealthy,Zz,Yy\n"
                "0102,Bigtax,Plain,orc,77,300\n"
                "0202,A name much longer than thirty characters,Desert,Trl,9,0\n"
                "0302");
    EXPECT_TRUE(doc->auxMerged);

    const Province& oak = doc->province(0, 0);
    EXPECT_EQ(oak.name, "Oakhold");
    EXPECT_EQ(oak.terrain, 3);
    EXPECT_EQ(oak.islandTerrain, 6);
    EXPECT_EQ(oak.race, 1);
    EXPECT_EQ(oak.owner, 2);
    EXPECT_EQ(oak.tax, 7);
    EXPECT_EQ(oak.armyTypes, (std::array<int32_t, 2>{5, 13}));

    const Province& stone = doc->province(1, 0);
    EXPECT_EQ(stone.terrain, 5);
    EXPECT_EQ(stone.islandTerrain, 4);
    EXPECT_EQ(stone.race, 2);
    EXPECT_EQ(stone.tax, 3);
    EXPECT_EQ(stone.armyTypes, (std::array<int32_t, 2>{9, 0}));

    const Province& nowhere = doc->province(2, 0);
    EXPECT_EQ(nowhere.name, "Nowhere");
    EXPECT_EQ(nowhere.terrain, 6);
    EXPECT_EQ(nowhere.race, 7);
    EXPECT_EQ(nowhere.owner, NONE_REF);
    EXPECT_EQ(nowhere.tax, 0);
    EXPECT_EQ(nowhere.armyTypes, (std::array<int32_t, 2>{15, 15}));

    // No kingdom 77 in a game of ten, and no exact tax the sign cannot mark.
    const Province& big = doc->province(0, 1);
    EXPECT_EQ(big.race, 3);
    EXPECT_EQ(big.owner, NONE_REF);
    EXPECT_EQ(big.tax, 0);

    const Province& longName = doc->province(1, 1);
    EXPECT_EQ(longName.name, "A name much longer than thirty");
    EXPECT_EQ(longName.race, 10);
    EXPECT_EQ(longName.owner, 9);
    EXPECT_EQ(longName.tax, ~0);
}

TEST(AuxFile, AFailedSaveKeepsTheOldFileAndSaysWhere)
{
    struct Case {
        const char* what;
        bool blockTemporary;  // the temporary file cannot be written
        bool targetIsDirectory;  // the finished file cannot be renamed into place
    } cases[] = {{"temporary file", true, false}, {"rename", false, true}};
    for (const Case& c : cases) {
        TempDir dir;
        RecordingUserInterface ui;
        auto doc = makeDoc(ui, 3, dir.path());
        describe(*doc);
        std::optional<marl::testing::ScopedFileSizeLimit> limit;
        if (c.blockTemporary) {
            marl::testing::writeFile(dir / "AUX12.K3", "old contents\r\n");
            limit.emplace(0);
        }
        if (c.targetIsDirectory) {
            std::filesystem::create_directory(dir / "AUX12.K3");
            marl::testing::writeFile(dir / "AUX12.K3" / "keep", "old contents\r\n");
        }
        EXPECT_FALSE(saveAuxInfo(*doc)) << c.what;
        limit.reset();
        ASSERT_EQ(ui.messages.size(), 1u) << c.what;
        EXPECT_NE(ui.messages[0].text.find((dir / "AUX12.K3").string()), std::string::npos) << ui.messages[0].text;
        EXPECT_EQ(ui.messages[0].caption, "Marl");
        if (c.blockTemporary) {
            EXPECT_EQ(marl::testing::readFile(dir / "AUX12.K3"), "old contents\r\n");
        }
        if (c.targetIsDirectory) {
            EXPECT_EQ(marl::testing::readFile(dir / "AUX12.K3" / "keep"), "old contents\r\n");
            EXPECT_FALSE(std::filesystem::exists(dir / "AUX12.K3.tmp"));
        }
    }
}

TEST(AuxFile, SaveReplacesTheFileWhateverItsCase)
{
    TempDir dir;
    RecordingUserInterface ui;
    auto doc = makeDoc(ui, 3, dir.path());
    describe(*doc);
    marl::testing::writeFile(dir / "aux12.k3", "old\r\n");
    ASSERT_TRUE(saveAuxInfo(*doc));
    EXPECT_EQ(marl::testing::readFile(dir / "aux12.k3"), auxFileText(*doc));
    EXPECT_FALSE(std::filesystem::exists(dir / "AUX12.K3"));
}

}  // namespace
}  // namespace marl
