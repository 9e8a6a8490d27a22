// marldesk-cli unpack, and packed turns given to the commands that take a turn file.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/cli/CliRun.h"
#include "tests/support/TempDir.h"
#include "tests/support/ZipWriter.h"

namespace marl {
namespace {

using marl::testing::quoted;
using marl::testing::readFile;
using marl::testing::runCli;
using marl::testing::TempDir;
namespace fs = std::filesystem;

const fs::path kSampleTurn = MARLDESK_SAMPLE_TURN;
// The archive lies in a folder named packed beside the sample turn's own folder. This constant is
// built from the one above, so their order matters.
const fs::path kSamplePacked = kSampleTurn.parent_path().parent_path() / "packed" / "PK12T5.K3";

TEST(CliPacked, TheSamplesPackedTurnUnpacksToTheSampleTurnAndOpensInEveryCommand)
{
    TempDir dir;
    // Unpacking writes beside the archive, so the test works on a copy and leaves the sample's
    // folder alone.
    fs::copy_file(kSamplePacked, dir / "PK12T5.K3");
    auto run = runCli(dir, "unpack " + quoted(dir / "PK12T5.K3"));
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "XK12T5.K3: unpacked\nSE12T4.K3: unpacked\nturn file: " + (dir / "XK12T5.K3").string() + "\n");
    EXPECT_EQ(readFile(dir / "XK12T5.K3"), readFile(kSampleTurn));
    EXPECT_EQ(readFile(dir / "SE12T4.K3"), readFile(kSampleTurn.parent_path() / "SE12T4.K3"));

    // The second run finds both files already there with the same content. That is no conflict: it
    // succeeds without --force.
    run = runCli(dir, "unpack " + quoted(dir / "PK12T5.K3"));
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("XK12T5.K3: identical, passed over\nSE12T4.K3: identical, passed over\n"),
              std::string::npos);

    // A command given the packed turn prints what it prints for the turn file.
    TempDir fresh;
    // This folder starts with the archive alone, so the first command has to get its turn out of
    // the archive and cannot find one unpacked earlier.
    fs::copy_file(kSamplePacked, fresh / "PK12T5.K3");
    for (const char* command : {"orders", "check", "results"}) {
        SCOPED_TRACE(command);
        auto packed = runCli(fresh, std::string(command) + " " + quoted(fresh / "PK12T5.K3"));
        auto plain = runCli(dir, std::string(command) + " " + quoted(dir / "XK12T5.K3"));
        ASSERT_EQ(packed.status, 0) << packed.err;
        EXPECT_EQ(packed.out, plain.out);
    }
    // The file reported is the turn file in the archive's folder, not the archive that was named.
    auto info = runCli(fresh, "info " + quoted(fresh / "PK12T5.K3"));
    EXPECT_NE(info.out.find("file: " + (fresh / "XK12T5.K3").string() + "\n"), std::string::npos) << info.out;
}

TEST(CliPacked, ADifferentFileIsReplacedOnlyWithForce)
{
    TempDir dir;
    fs::copy_file(kSamplePacked, dir / "PK12T5.K3");
    marl::testing::writeFile(dir / "SE12T4.K3", "the moderator's first text");
    // A command given a packed turn unpacks it too, so info must refuse in the same way as unpack.
    for (const std::string& command : {std::string("unpack"), std::string("info")}) {
        SCOPED_TRACE(command);
        auto run = runCli(dir, command + " " + quoted(dir / "PK12T5.K3"));
        EXPECT_EQ(run.status, 1);
        EXPECT_NE(run.err.find("the ones it holds and would be replaced:\n    SE12T4.K3\nReplace them?"), std::string::npos) << run.err;
        EXPECT_EQ(readFile(dir / "SE12T4.K3"), "the moderator's first text");
        // The refusal covers the whole archive: the turn file is not written either, although
        // nothing stood in its place.
        EXPECT_FALSE(fs::exists(dir / "XK12T5.K3"));
    }
    auto run = runCli(dir, "unpack " + quoted(dir / "PK12T5.K3") + " --force");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(readFile(dir / "SE12T4.K3"), readFile(kSampleTurn.parent_path() / "SE12T4.K3"));
}

TEST(CliPacked, RefusalsAndUsage)
{
    TempDir dir;
    // The archive lies one folder down, so its member "../XK12T5.K3" would land directly in dir,
    // where the check below looks for it.
    fs::create_directory(dir / "mail");
    marl::testing::writeFile(dir / "mail" / "PK12T5.K3",
                             marl::testing::buildZip({{"../XK12T5.K3", readFile(kSampleTurn)}}));
    auto run = runCli(dir, "unpack " + quoted(dir / "mail" / "PK12T5.K3"));
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("was not unpacked: the member '../XK12T5.K3' points outside its folder"), std::string::npos)
        << run.err;
    EXPECT_FALSE(fs::exists(dir / "XK12T5.K3"));

    marl::testing::writeFile(dir / "XK12T5.K3", readFile(kSampleTurn));
    run = runCli(dir, "unpack " + quoted(dir / "XK12T5.K3"));
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("is not a packed turn"), std::string::npos);
    // Faults in the command line give status 2, while the refusals above, which depend on what a
    // file contains, give 1.
    EXPECT_EQ(runCli(dir, "unpack").status, 2);
    EXPECT_EQ(runCli(dir, "unpack a b").status, 2);
    EXPECT_EQ(runCli(dir, "unpack a --quick").status, 2);
}

}  // namespace
}  // namespace marl
