// Writing a file safely: the new bytes replace the old only when complete and on the disk; a
// failure names the path and the system's reason and leaves the old file and no temporary one.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "core/support/SafeFile.h"
#include "tests/support/TempDir.h"
#include "tests/support/WriteFaults.h"

namespace marl {
namespace {

namespace fs = std::filesystem;
using testing::readFile;
using testing::TempDir;
using testing::WriteFault;
using testing::writeFile;

std::vector<std::string> namesIn(const fs::path& dir)
{
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

mode_t modeOf(const fs::path& p)
{
    struct stat st {};
    ::stat(p.c_str(), &st);
    return st.st_mode & 07777;
}

TEST(SafeFile, ReplacesTheFileKeepingItsPermissions)
{
    TempDir dir;
    fs::path target = dir / "QV12T5.K3";
    writeFile(target, "old orders, longer than the new ones");
    ::chmod(target.c_str(), 0640);

    WriteResult r = writeFileSafely(target.string(), "new");
    ASSERT_TRUE(r) << r.error;
    EXPECT_EQ(readFile(target), "new");
    EXPECT_EQ(modeOf(target), 0640u);
    EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"QV12T5.K3"});

    // A new file gets the permissions the umask allows, not those of a private temporary file.
    mode_t mask = ::umask(022);
    ASSERT_TRUE(writeFileSafely((dir / "AUX12.K3").string(), "x"));
    ::umask(mask);
    EXPECT_EQ(modeOf(dir / "AUX12.K3"), 0644u);
}

TEST(SafeFile, ASymlinkedTargetReplacesTheFileItPointsToAndTheLinkStays)
{
    TempDir dir;
    fs::create_directory(dir / "real");
    writeFile(dir / "real" / "MARLDESK.INI", "[a]\n");
    fs::create_symlink("real/MARLDESK.INI", dir / "MARLDESK.INI");
    fs::create_symlink("MARLDESK.INI", dir / "second-link");  // a chain of links

    ASSERT_TRUE(writeFileSafely((dir / "second-link").string(), "[b]\n"));
    EXPECT_TRUE(fs::is_symlink(dir / "MARLDESK.INI"));
    EXPECT_TRUE(fs::is_symlink(dir / "second-link"));
    EXPECT_EQ(readFile(dir / "real" / "MARLDESK.INI"), "[b]\n");
    EXPECT_EQ(namesIn(dir / "real"), std::vector<std::string>{"MARLDESK.INI"});

    // A link whose file is not there yet creates that file.
    fs::create_symlink("real/NEW.INI", dir / "dangling");
    ASSERT_TRUE(writeFileSafely((dir / "dangling").string(), "n"));
    EXPECT_TRUE(fs::is_symlink(dir / "dangling"));
    EXPECT_EQ(readFile(dir / "real" / "NEW.INI"), "n");
}

TEST(SafeFile, FailuresNameThePathAndTheSystemReason)
{
    TempDir dir;
    struct Case {
        std::string path;
        std::string reason;
    } cases[] = {
        {(dir / "missing" / "QV12T5.K3").string(), "No such file or directory"},
        {dir.path().string(), "Is a directory"},
    };
    for (const Case& c : cases) {
        WriteResult r = writeFileSafely(c.path, "bytes");
        EXPECT_FALSE(r) << c.path;
        EXPECT_EQ(r.error, c.path + ": " + c.reason);
    }
    EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{});
}

// A target that is not a regular file is refused without being opened: a device is never
// replaced by a regular file, and a pipe is not opened (that would wait for a reader).
TEST(SafeFile, TargetsThatAreNotRegularFilesAreRefused)
{
    TempDir dir;
    ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
    fs::create_symlink(dir / "pipe", dir / "link-to-pipe");
    for (std::string path : {std::string("/dev/null"), std::string("/dev/full"), (dir / "pipe").string(),
                             (dir / "link-to-pipe").string()}) {
        WriteResult r = writeFileSafely(path, "x");
        EXPECT_FALSE(r) << path;
        EXPECT_EQ(r.error, path + ": not a regular file");
    }
    struct stat st {};
    ASSERT_EQ(::stat("/dev/null", &st), 0);
    EXPECT_TRUE(S_ISCHR(st.st_mode));
    EXPECT_TRUE(fs::is_fifo(dir / "pipe"));
}

// A new file gets what the umask allows, or 0600 when it is private; an old file's permissions
// stay whatever the umask says.
TEST(SafeFile, PermissionsOfNewAndReplacedFiles)
{
    TempDir dir;
    mode_t oldMask = ::umask(027);
    ASSERT_TRUE(writeFileSafely((dir / "new").string(), "x"));
    ASSERT_TRUE(writeFileSafely((dir / "private").string(), "x", WriteOptions{.privateFile = true}));
    testing::writeFile(dir / "old", "x");
    fs::permissions(dir / "old", static_cast<fs::perms>(0604));
    ASSERT_TRUE(writeFileSafely((dir / "old").string(), "y"));
    ::umask(oldMask);
    EXPECT_EQ(fs::status(dir / "new").permissions(), static_cast<fs::perms>(0640));
    EXPECT_EQ(fs::status(dir / "private").permissions(), static_cast<fs::perms>(0600));
    EXPECT_EQ(fs::status(dir / "old").permissions(), static_cast<fs::perms>(0604));
}

TEST(SafeFile, TemporaryFilesOfAKilledSaveAreRemovedAtTheNextSave)
{
    TempDir dir;
    fs::path target = dir / "QV12T5.K3";
    writeFile(target, "old");
    // A process that no longer runs, and one that does (this one: a save in progress).
    pid_t gone = ::fork();
    if (gone == 0)
        ::_exit(0);
    ::waitpid(gone, nullptr, 0);
    std::string prefix = safeWriteTempPrefix("QV12T5.K3");
    EXPECT_EQ(prefix, ".QV12T5.K3.marldesk-tmp-");
    writeFile(dir / (prefix + std::to_string(gone) + "-abcdef"), "half a fi");
    std::string running = prefix + std::to_string(::getpid()) + "-ghijkl";
    writeFile(dir / running, "in progress");
    writeFile(dir / ".AUX12.K3.marldesk-tmp-1-abcdef", "another file's");  // not this target's

    ASSERT_TRUE(writeFileSafely(target.string(), "new"));
    EXPECT_EQ(namesIn(dir.path()),
              (std::vector<std::string>{".AUX12.K3.marldesk-tmp-1-abcdef", running, "QV12T5.K3"}));
}

TEST(SafeFile, UnderEveryFaultTheOldFileStaysAndNoTemporaryFileIsLeft)
{
    const std::string old = "the complete old file";
    const std::string bigger(5000, 'n');
    struct Case {
        WriteFault fault;
        std::string reason;
    } cases[] = {
        {WriteFault::FullDisk, "No space left on device"},
        {WriteFault::FileSizeLimit, "File too large"},
        {WriteFault::ReadOnlyFolder, "Permission denied"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(faultName(c.fault));
        TempDir dir;
        std::string path = (dir / "QV12T5.K3").string();
        testing::FaultOutcome o = testing::saveUnderFault(c.fault, dir.path(), "QV12T5.K3", old, [&] {
            WriteResult r = writeFileSafely(path, bigger);
            return r ? std::string() : r.error;
        });
        if (o.skipped) {
            std::cout << "[ SKIPPED  ] " << faultName(c.fault) << ": " << o.reported << "\n";
            continue;
        }
        EXPECT_EQ(o.reported, path + ": " + c.reason);
        EXPECT_TRUE(o.oldFileIntact);
        EXPECT_EQ(o.strayFiles, std::vector<std::string>{});
    }
}

}  // namespace
}  // namespace marl
