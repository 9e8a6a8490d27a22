// Every file the program writes for the player, written under a full disk, a file-size limit, a
// read-only folder, and over a symbolic link: a failure is reported with the system's reason,
// the old file stays byte for byte and no temporary file is left.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "core/document/DocumentLifecycle.h"
#include "core/formats/AuxFile.h"
#include "core/formats/MovesFile.h"
#include "core/formats/WarFile.h"
#include "core/model/BattleSetup.h"
#include "core/model/GameDocument.h"
#include "core/support/Profile.h"
#include "core/support/UserInterface.h"
#include "tests/support/MovesFixtures.h"
#include "tests/support/OtherUser.h"
#include "tests/support/TempDir.h"
#include "tests/support/WriteFaults.h"

namespace marl {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;
using testing::WriteFault;

// One writer: the file it writes in a folder, and a save that returns everything the player
// was told (empty when nothing was said).
struct Writer {
    const char* name;
    const char* fileName;
    std::function<std::string(const fs::path& folder, RecordingUserInterface& ui)> save;
};

std::string told(const RecordingUserInterface& ui)
{
    std::string all;
    for (const auto& m : ui.messages)
        all += m.text + "\n";
    for (const auto& s : ui.statusTexts)
        all += s + "\n";
    return all;
}

std::unique_ptr<GameDocument> ordersDoc(UserInterface& ui, const fs::path& folder)
{
    auto doc = std::make_unique<GameDocument>(ui);
    testing::prepareMovesKingdom(*doc, 4);
    testing::fillFullPlans(*doc);
    doc->pathName = (folder / "XK12T5.K3").string();
    return doc;
}

const Writer kWriters[] = {
    {"moves file", "QV12T5.K3",
     [](const fs::path& folder, RecordingUserInterface& ui) {
         auto doc = ordersDoc(ui, folder);
         saveMovesFile(*doc, doc->pathName);
         return told(ui);
     }},
    {"aux file", "AUX12.K3",
     [](const fs::path& folder, RecordingUserInterface& ui) {
         auto doc = ordersDoc(ui, folder);
         doc->gameNumber = 12;
         for (int x = 0; x < 8; ++x)
             doc->province(x, 0).name = "Province of some length";
         saveAuxInfo(*doc);
         return told(ui);
     }},
    {"settings file", "MARLDESK.INI",
     [](const fs::path& folder, RecordingUserInterface&) {
         Profile profile(folder / "MARLDESK.INI");
         return profile.writeString("Find", "Text1", std::string(200, 'f')) ? profile.lastWriteWarning()
                                                                             : profile.lastWriteError();
     }},
    {"battle file", "BATTLE.WAR",
     [](const fs::path& folder, RecordingUserInterface& ui) {
         saveWarFile((folder / "BATTLE.WAR").string(), 12, BattleSetup{}, ui);
         return told(ui);
     }},
};

TEST(WritersUnderFaults, EveryWriterReportsTheReasonAndKeepsTheOldFile)
{
    const std::string old = "[Find]\r\nText1=kept\r\n";  // an old file every writer may replace
    struct Fault {
        WriteFault fault;
        const char* reason;
    } faults[] = {
        {WriteFault::FullDisk, "No space left on device"},
        {WriteFault::FileSizeLimit, "File too large"},
        {WriteFault::ReadOnlyFolder, "Permission denied"},
    };
    for (const Writer& w : kWriters) {
        for (const Fault& f : faults) {
            SCOPED_TRACE(std::string(w.name) + ", " + testing::faultName(f.fault));
            TempDir dir;
            testing::FaultOutcome o = testing::saveUnderFault(f.fault, dir.path(), w.fileName, old, [&] {
                RecordingUserInterface ui;
                return w.save(dir.path(), ui);
            });
            if (o.skipped)
                continue;  // told once by the safe writer's own test
            EXPECT_NE(o.reported.find(f.reason), std::string::npos) << o.reported;
            EXPECT_NE(o.reported.find((dir / w.fileName).string()), std::string::npos) << o.reported;
            EXPECT_TRUE(o.oldFileIntact);
            EXPECT_EQ(o.strayFiles, std::vector<std::string>{});
        }
    }
}

TEST(WritersUnderFaults, ASymlinkedFileIsReplacedBehindTheLink)
{
    for (const Writer& w : kWriters) {
        SCOPED_TRACE(w.name);
        TempDir dir;
        fs::create_directory(dir / "kept");
        testing::writeFile(dir / "kept" / w.fileName, "old");
        fs::create_symlink(fs::path("kept") / w.fileName, dir / w.fileName);
        RecordingUserInterface ui;
        std::string said = w.save(dir.path(), ui);
        EXPECT_EQ(said.find("can't"), std::string::npos) << said;
        EXPECT_TRUE(fs::is_symlink(dir / w.fileName));
        EXPECT_NE(testing::readFile(dir / "kept" / w.fileName), "old");
        int files = 0;
        for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir / "kept"))
            ++files;
        EXPECT_EQ(files, 1);
    }
}

// A pipe where the file goes is refused at once with a clear message: opening it for writing
// would wait for a reader for ever (and the program with it).
TEST(WritersUnderFaults, APipeAtTheTargetIsRefusedWithoutWaiting)
{
    for (const Writer& w : kWriters) {
        SCOPED_TRACE(w.name);
        TempDir dir;
        ASSERT_EQ(::mkfifo((dir / w.fileName).c_str(), 0600), 0);
        std::optional<std::string> said = testing::runInChild(
            [&] {
                RecordingUserInterface ui;
                return w.save(dir.path(), ui);
            },
            10);
        ASSERT_TRUE(said) << "the save did not return";
        // (The settings file is refused already because it cannot be read.)
        EXPECT_TRUE(said->find("not a regular file") != std::string::npos || said->find("cannot be read") != std::string::npos)
            << *said;
        EXPECT_TRUE(fs::is_fifo(dir / w.fileName));
    }
}

// The temporary file is created with the old file's permissions in the open itself: a save
// stopped right after creating it (at its first fchmod) leaves a file no more open than the old.
TEST(WritersUnderFaults, TheTemporaryFileIsNeverMoreOpenThanItsTarget)
{
    for (const Writer& w : kWriters) {
        for (unsigned mode : {0600u, 0640u, 0400u}) {
            SCOPED_TRACE(std::string(w.name) + ", mode " + std::to_string(mode));
            TempDir dir;
            testing::writeFile(dir / w.fileName, "[Find]\r\nText1=kept\r\n");
            fs::permissions(dir / w.fileName, static_cast<fs::perms>(mode));
            std::optional<std::string> said = testing::runInChild(
                [&] {
                    ::umask(0);
                    RecordingUserInterface ui;
                    return w.save(dir.path(), ui);
                },
                10, [] {
                    if (!testing::dieAtFirstFchmod())
                        ::_exit(1);
                });
            EXPECT_FALSE(said) << "the save was expected to stop at its fchmod";
            int temps = 0;
            for (const auto& e : fs::directory_iterator(dir.path())) {
                if (e.path().filename() == w.fileName)
                    continue;
                ++temps;
                struct stat st {};
                ASSERT_EQ(::lstat(e.path().c_str(), &st), 0);
                EXPECT_EQ(st.st_mode & 0777 & ~mode, 0u) << e.path() << " has mode " << std::oct << (st.st_mode & 0777);
            }
            EXPECT_EQ(temps, 1);
        }
    }
}

// A file shared by a group (owner root, group 50, 0660) saved by another member of the group: the
// new file cannot keep its owner but keeps its group, so that the owner and the group keep their
// access.  Saved by a user outside the group (the file 0666), not even the group can be kept,
// and the player is told so instead of a plain success.
TEST(WritersUnderFaults, AGroupSharedFileKeepsItsGroupOrThePlayerIsTold)
{
    if (!testing::runningAsRoot())
        GTEST_SKIP() << "needs root to make a file of another owner and group";
    constexpr gid_t kShared = 50;
    for (const Writer& w : kWriters) {
        for (bool member : {true, false}) {
            SCOPED_TRACE(std::string(w.name) + (member ? ", a member of the group" : ", outside the group"));
            TempDir dir;
            fs::permissions(dir.path(), fs::perms::all);
            testing::writeFile(dir / w.fileName, "[Find]\r\nText1=kept\r\n");
            ASSERT_EQ(::chown((dir / w.fileName).c_str(), 0, kShared), 0);
            fs::permissions(dir / w.fileName, static_cast<fs::perms>(member ? 0660 : 0666));
            std::optional<std::string> said =
                testing::runAsUser(testing::kNobody, testing::kNobody, member ? std::vector<gid_t>{kShared} : std::vector<gid_t>{},
                                   [&] {
                                       RecordingUserInterface ui;
                                       return w.save(dir.path(), ui);
                                   });
            ASSERT_TRUE(said);
            struct stat st {};
            ASSERT_EQ(::stat((dir / w.fileName).c_str(), &st), 0);
            EXPECT_NE(testing::readFile(dir / w.fileName), "[Find]\r\nText1=kept\r\n");
            EXPECT_EQ(st.st_mode & 0777, member ? 0660u : 0666u);
            if (member) {
                EXPECT_EQ(st.st_gid, kShared);
                EXPECT_EQ(*said, "");
            } else {
                EXPECT_EQ(st.st_gid, testing::kNobody);
                EXPECT_NE(said->find("now belongs to group 65534 instead of 50"), std::string::npos) << *said;
            }
        }
    }
}

}  // namespace
}  // namespace marl
