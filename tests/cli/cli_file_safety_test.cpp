// What the tool refuses to read or to overwrite: a cut turn file's saves over complete files,
// devices, pipes and oversized files named like turn files; and paths printed as the file
// system spells them.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "tests/cli/CliRun.h"
#include "tests/support/TempDir.h"

namespace marl {
namespace {

namespace fs = std::filesystem;
using testing::CliRun;
using testing::quoted;
using testing::readFile;
using testing::runCli;
using testing::TempDir;

// Puts unsuitable files in the tool's way and checks its exit status, its messages and what is
// left on disk. The tests that need a real turn work on a copy in a temporary folder, so the saved
// files land beside the copy and the sample stays as it is. A broken download is imitated by
// writing back only the first 1052 bytes of the copy. There is no skip for a missing sample:
// fs::copy_file then throws and the test fails.
fs::path copySample(const fs::path& folder)
{
    fs::create_directories(folder);
    fs::copy_file(MARLDESK_SAMPLE_TURN, folder / "XK12T5.K3");
    return folder / "XK12T5.K3";
}

TEST(CliCutTurnFile, SavesOverCompleteFilesAreRefusedUnlessForced)
{
    TempDir dir;
    fs::path xk = copySample(dir.path());
    // Both saves are made from the complete turn first, so the cut turn has fuller files to
    // overwrite.
    ASSERT_EQ(runCli(dir, "save-moves " + quoted(xk)).status, 0);
    ASSERT_EQ(runCli(dir, "aux-save " + quoted(xk)).status, 0);
    const std::string moves = readFile(dir / "QV12T5.K3");
    const std::string aux = readFile(dir / "AUX12.K3");

    // A download broken off inside the characters.
    testing::writeFile(xk, readFile(xk).substr(0, 1052));
    struct Case {
        const char* command;
        const char* file;
        std::string question;
    } cases[] = {
        {"save-moves", "QV12T5.K3",
         "Marl: This turn file was cut short: only 1 of your characters were read. Saving now would drop the orders "
         "of the others from QV12T5.K3. Save anyway?\n"},
        {"aux-save", "AUX12.K3",
         "Marl: This turn file was cut short: only 1 of your characters were read. Saving now would drop the "
         "provinces that were not read from AUX12.K3. Save anyway?\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        const std::string before = readFile(dir / c.file);
        CliRun refused = runCli(dir, std::string(c.command) + " " + quoted(xk));
        EXPECT_EQ(refused.status, 1);
        // Only the end is compared, because the message about the premature end of file comes
        // before the question on stderr.
        EXPECT_TRUE(refused.err.ends_with(c.question)) << refused.err;
        EXPECT_NE(refused.err.find("Premature End Of File encountered"), std::string::npos);
        EXPECT_EQ(refused.out, "");
        // A refused save must leave the earlier file byte for byte as it was.
        EXPECT_EQ(readFile(dir / c.file), before);

        CliRun forced = runCli(dir, std::string(c.command) + " " + quoted(xk) + " --force");
        EXPECT_EQ(forced.status, 0) << forced.err;
        EXPECT_EQ(forced.err.find("Save anyway?"), std::string::npos);
        // The status alone would not show that --force really wrote; the changed content does.
        EXPECT_NE(readFile(dir / c.file), before);
    }
    // The forced save holds the orders of the one character that was read, so it must be shorter
    // than the complete one.
    EXPECT_LT(readFile(dir / "QV12T5.K3").size(), moves.size());
    EXPECT_NE(readFile(dir / "AUX12.K3"), aux);

    // With no file there yet nothing can be lost: no question.
    fs::remove(dir / "QV12T5.K3");
    CliRun fresh = runCli(dir, "save-moves " + quoted(xk));
    EXPECT_EQ(fresh.status, 0);
    EXPECT_EQ(fresh.err.find("Save anyway?"), std::string::npos);
    EXPECT_TRUE(fs::exists(dir / "QV12T5.K3"));
}

TEST(CliOpen, FilesThatCannotBeTurnFilesAreRefusedWithoutReading)
{
    TempDir dir;
    struct Case {
        const char* what;
        // Creates the unsuitable file at the given path. The path always has a proper turn file
        // name, so the refusal can only come from the file's kind or size.
        std::function<void(const fs::path&)> make;
        std::string message;  // after "Marl: The file '<path>' "
    } cases[] = {
        {"link to /dev/zero", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); },
         "is not a regular file and cannot be opened as a turn file.\n"},
        {"pipe", [](const fs::path& p) { ::mkfifo(p.c_str(), 0600); },
         "is not a regular file and cannot be opened as a turn file.\n"},
        {"9 MB file", [](const fs::path& p) {
             testing::writeFile(p, "");
             // 9u << 20 is 9 * 1048576 = 9437184 bytes, above the 8 MB limit of 8388608. Resizing
             // extends the empty file without the test having to write that much data.
             fs::resize_file(p, 9u << 20);
         },
         "is larger than any turn file can be (more than 8 MB) and was not opened.\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one file name, so each gets a folder of its own; dir only takes the
        // captured output.
        TempDir folder;
        fs::path xk = folder / "XK12T5.K3";
        c.make(xk);
        // A tool that read before checking would hang here: /dev/zero has no end, and opening a
        // pipe for reading waits for a writer.
        CliRun run = runCli(dir, "info " + quoted(xk));
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.err, "Marl: The file '" + xk.string() + "' " + c.message);
        EXPECT_EQ(run.out, "");
    }
}

// A pipe where a file is written or a battle file is read is refused at once (an open of a pipe
// waits for the other end); a battle file that is a link to /dev/zero is refused without reading.
TEST(CliFileSafety, PipesAndDevicesAreRefusedWithoutWaiting)
{
    TempDir dir;
    fs::path xk = copySample(dir / "game");
    struct Case {
        const char* what;
        const char* file;  // made a pipe (or a link to /dev/zero) in the game's folder
        bool device;
        std::string arguments;
        const char* said;
    } cases[] = {
        {"moves file", "QV12T5.K3", false, "save-moves " + quoted(xk), "not a regular file"},
        {"aux file", "AUX12.K3", false, "aux-save " + quoted(xk), "not a regular file"},
        {"--out", "out.txt", false, "save-moves " + quoted(xk) + " --out " + quoted(dir / "game" / "out.txt"),
         "not a regular file"},
        {"battle file", "BATTLE.WAR", false, "simulate " + quoted(dir / "game" / "BATTLE.WAR") + " --xk " + quoted(xk),
         "The specified file can't be opened"},
        {"battle file on /dev/zero", "BATTLE.WAR", true,
         "simulate " + quoted(dir / "game" / "BATTLE.WAR") + " --xk " + quoted(xk), "The specified file can't be opened"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::path p = dir / "game" / c.file;
        if (c.device)
            fs::create_symlink("/dev/zero", p);
        else
            ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0);
        CliRun run = runCli(dir, c.arguments);
        EXPECT_EQ(run.status, 1);
        EXPECT_NE(run.err.find(c.said), std::string::npos) << run.err;
        fs::remove(p);
    }
}

// An empty download or a few stray bytes: no turn to show and no moves or auxiliary file made of it.
TEST(CliOpen, FilesShorterThanTheHeaderAreNoTurn)
{
    TempDir dir;
    const std::string sample = readFile(MARLDESK_SAMPLE_TURN);
    for (size_t size : {size_t{0}, size_t{40}, size_t{778}}) {
        SCOPED_TRACE(size);
        TempDir folder;
        fs::path xk = folder / "XK12T5.K3";
        testing::writeFile(xk, sample.substr(0, size));
        for (const char* command : {"info", "save-moves", "aux-save --force", "results"}) {
            SCOPED_TRACE(command);
            CliRun run = runCli(dir, std::string(command) + " " + quoted(xk));
            EXPECT_EQ(run.status, 1);
            EXPECT_EQ(run.out, "");
            EXPECT_EQ(run.err, "Marl: The file '" + xk.string() + "' is not a turn-result file: it holds " +
                                   std::to_string(size) + " bytes, fewer than the 779 of a turn file's header.\n");
        }
        std::vector<std::string> left;
        for (const auto& entry : fs::directory_iterator(folder.path()))
            left.push_back(entry.path().filename().string());
        EXPECT_EQ(left, std::vector<std::string>{"XK12T5.K3"});
    }
}

TEST(CliPaths, PathsArePrintedAsTheFileSystemSpellsThem)
{
    TempDir dir;
    // The space also ends the hex escape; without it the "d" would be read as another hex digit.
    fs::path folder = dir / "\xC3\xBC dir";  // "ü dir" in UTF-8
    fs::path xk = copySample(folder);
    CliRun saved = runCli(dir, "aux-save " + quoted(xk));
    EXPECT_EQ(saved.status, 0);
    EXPECT_EQ(saved.out, (folder / "AUX12.K3").string() + "\n");

    CliRun missing = runCli(dir, "info " + quoted(folder / "XK12T5.K9"));
    EXPECT_EQ(missing.err, "Marl: Sorry cannot open the file '" + (folder / "XK12T5.K9").string() + "'\n");

    // The caption of the premature-end message is the file's path.
    testing::writeFile(xk, readFile(xk).substr(0, 1052));
    CliRun cut = runCli(dir, "info " + quoted(xk));
    EXPECT_TRUE(cut.err.starts_with(xk.string() + ": Problem Reading XK File\n")) << cut.err;
}

}  // namespace
}  // namespace marl
