// marldesk-cli text-map on a written turn, and the bundled heraldry symbol files: complete,
// distinct, copied beside the sample game and giving every sample kingdom a shield.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <sys/wait.h>

#include "core/document/DocumentLifecycle.h"
#include "core/formats/Heraldry.h"
#include "core/formats/ResultsText.h"
#include "core/model/GameDocument.h"
#include "core/model/OpenContext.h"
#include "core/model/Vocabulary.h"
#include "core/support/UserInterface.h"
#include "tests/cli/CliRun.h"
#include "tests/support/TempDir.h"
#include "tests/support/TurnFileWriter.h"

namespace marl {
namespace {

using marl::testing::CliRun;
using marl::testing::quoted;
using marl::testing::runCli;

using marl::testing::TempDir;



// Checks one cell of the map from its coordinates to its text: the province at (13, 2) is asked
// for as 1403, because the command counts column and row from 1. Its cell then shows tax 6 and
// owner 3.
TEST(CliTextMap, PrintsTheMapInUtf8)
{
    TempDir dir;
    marl::testing::TurnFileDescription desc;
    desc.kingNumber = 3;
    desc.turn = 5;
    desc.characterNames = {"K0", "K1", "K2", "Aldric"};
    marl::testing::ProvinceRecord swamp;
    swamp.x = 13;
    swamp.y = 2;
    swamp.name = "Fenmoor";
    swamp.terrain = 7;
    swamp.owner = 3;
    swamp.tax = 6;
    desc.provinces.push_back(swamp);
    std::vector<uint8_t> bytes = marl::testing::writeTurnFile(desc);
    marl::testing::writeFile(dir / "xk12t5.k3", std::string(bytes.begin(), bytes.end()));

    CliRun run = runCli(dir, "text-map '" + (dir / "xk12t5.k3").string() + "' 1403");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out.find('\r'), std::string::npos);
    // In UTF-8 the pound sign takes two bytes, so a map printed in Windows-1252, with its single
    // byte 0xA3, would not match.
    EXPECT_NE(run.out.find("\u00A3  1403 6g #3  \u00A3"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("\u00A3   Fenmoor    \u00A3"), std::string::npos) << run.out;
    EXPECT_TRUE(run.out.ends_with("\u00A3 = Swamp,  % = Lava\n"));

    // Column 31 and row 16 are each one past the 30 by 15 map. The argument is well formed, so
    // this is a refusal with status 1; the missing, malformed and surplus arguments below are
    // usage errors with status 2.
    run = runCli(dir, "text-map '" + (dir / "xk12t5.k3").string() + "' 3116");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "Marl: Invalid Province\n");
    EXPECT_EQ(run.out, "");
    for (const char* bad : {"", " 14x3", " 1403 1404"}) {
        run = runCli(dir, "text-map '" + (dir / "xk12t5.k3").string() + "'" + bad);
        EXPECT_EQ(run.status, 2) << bad;
    }
}

// Counts the set bits of the 32 by 28 symbol pattern. The record begins with four groups of 30
// bytes, and in each group rows 0 to 13 are bytes 0 to 13 while rows 14 to 27 are bytes 16 to 29;
// bytes 14 and 15 are left out. Group 1, row 14, for example, is byte 30 + 16 = 46.
int setBits(const HeraldryRecord& r)
{
    int n = 0;
    for (int g = 0; g < 4; ++g)
        for (int row = 0; row < 28; ++row)
            n += __builtin_popcount(r[static_cast<size_t>(g * 30 + (row < 14 ? row : row + 2))]);
    return n;
}

TEST(SymbolFiles, EverySymbolIsThereAndDrawsSomething)
{
    std::set<std::string> patterns;
    for (int s = 0; s < kHeraldrySymbolCount; ++s) {
        std::string name(heraldrySymbolName(s));
        // A fresh zeroed record for each symbol, so nothing of the previous file can count towards
        // this one.
        HeraldryRecord r{};
        ASSERT_TRUE(readHeraldryFile(r, MARLDESK_SYMBOL_DIR + name + ".HER")) << name;
        int bits = setBits(r);
        // Of the 896 bits, the integer divisions give the limits 44 and 716, so a symbol needs
        // from 45 to 715 set bits. This catches a blank or nearly solid picture.
        EXPECT_GT(bits, 32 * 28 / 20) << name;
        EXPECT_LT(bits, 32 * 28 * 4 / 5) << name;
        EXPECT_TRUE(recordHasHeraldry(r)) << name;
        // The first 120 bytes are the four groups that hold the pattern. The set drops duplicates,
        // so two symbols with the same picture leave it smaller than the symbol count, and the
        // check after the loop fails.
        patterns.insert(std::string(r.begin(), r.begin() + 120));
    }
    EXPECT_EQ(patterns.size(), static_cast<size_t>(kHeraldrySymbolCount));
}

TEST(SymbolFiles, SampleKingdomsAllBearShields)
{
    if (!std::filesystem::exists(MARLDESK_SAMPLE_TURN))
        GTEST_SKIP() << "no sample game in this build";
    RecordingUserInterface ui;
    auto doc = std::make_unique<GameDocument>(ui);
    OpenContext context;  // the default heraldry directory: the turn file's folder
    ASSERT_TRUE(openDocument(*doc, MARLDESK_SAMPLE_TURN, context, ResultsOptions{}));
    ASSERT_TRUE(doc->hasHeraldry());
    int ancestral = 0;
    for (int k = 0; k < doc->kingdomCount; ++k) {
        // An assertion rather than an expectation, because the next lines use k as an index and
        // must not run when the image is absent.
        ASSERT_LT(static_cast<size_t>(k), doc->heraldryImages.size());
        EXPECT_EQ(doc->heraldryImage(k).pixels.size(), 1024u) << k;
        // The comparison adds 1 for each kingdom whose motto is kAncestralMotto; the sample has to
        // contain at least one.
        ancestral += heraldryMotto(doc->heraldryRecord(k)) == kAncestralMotto;
    }
    EXPECT_GT(ancestral, 0);
}

}  // namespace
}  // namespace marl
