// marldesk-cli's merging commands on the bundled sample game: Dunmere (kingdom 3) and its ally
// Brightwater (kingdom 1, XK12T5.K1 and AUX12.K1 beside the turn).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/wait.h>

#include "tests/cli/CliRun.h"
#include "tests/support/TempDir.h"

namespace marl {
namespace {

using marl::testing::CliRun;
using marl::testing::quoted;
using marl::testing::runCli;

using marl::testing::TempDir;


class CliMerge : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::filesystem::path sample = MARLDESK_SAMPLE_TURN;
        if (!std::filesystem::exists(sample))
            GTEST_SKIP() << "the sample game is not built";
        // A copy, so that saving writes nowhere but here; no profile of the user's is read.
        std::filesystem::create_directory(dir / "game12");
        for (const auto& entry : std::filesystem::directory_iterator(sample.parent_path()))
            if (entry.is_regular_file())
                std::filesystem::copy_file(entry.path(), dir / "game12" / entry.path().filename());
        marl::testing::writeFile(dir / "empty.ini", "");
    }

    CliRun run(const std::string& arguments) { return runCli(dir, arguments); }
    std::string file(const std::string& name) const { return "'" + (dir / "game12" / name).string() + "'"; }

    TempDir dir;
};

TEST_F(CliMerge, ResultsAfterMergingTheAlly)
{
    CliRun before = run("results " + file("XK12T5.K3"));
    CliRun after = run("results " + file("XK12T5.K3") + " --merge " + file("XK12T5.K1"));
    ASSERT_EQ(after.status, 0) << after.err;
    EXPECT_EQ(after.err, "");
    // The queen of Brightwater gets a character sheet of her own.
    EXPECT_EQ(before.out.find("\nBrightwater (1)"), std::string::npos);
    EXPECT_NE(after.out.find("\nBrightwater (1)"), std::string::npos) << after.out;

    // The non-interactive batch merge finds the ally's file and merges the same.
    CliRun batch = run("batch-merge " + file("XK12T5.K3"));
    ASSERT_EQ(batch.status, 0) << batch.err;
    EXPECT_EQ(batch.out, after.out);

    CliRun again = run("results " + file("XK12T5.K3") + " --merge " + file("XK12T5.K1") + " " + file("XK12T5.K1"));
    EXPECT_EQ(again.status, 1);
    EXPECT_EQ(again.err, "Marl: Information from the kingdom you specified has already been incorporated.\n");
    EXPECT_EQ(again.out, "");  // a merge refused: no results text a script could take for the whole
}

TEST_F(CliMerge, AuxiliaryFileSavedAndMerged)
{
    CliRun save = run("aux-save " + file("XK12T5.K3"));
    ASSERT_EQ(save.status, 0) << save.err;
    EXPECT_EQ(save.out, (dir / "game12" / "AUX12.K3").string() + "\n");
    std::string text = marl::testing::readFile(dir / "game12" / "AUX12.K3");
    EXPECT_TRUE(text.starts_with("#province_number,province_name,terrain,race,owner,tax,army_type_1,army_type_2\r\n"));

    // The ally's file tells Dunmere the exact taxes of Brightwater's lands.
    CliRun before = run("results " + file("XK12T5.K3"));
    CliRun merged = run("aux-merge " + file("XK12T5.K3"));
    ASSERT_EQ(merged.status, 0) << merged.err;
    EXPECT_NE(merged.out, before.out);
}

}  // namespace
}  // namespace marl
