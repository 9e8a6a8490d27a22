// Every file the program writes for the player, written under a full disk, a file-size limit, a
// read-only folder, and over a symbolic link: a failure is reported with the system's reason,
// the old file stays byte for byte and no temporary file is left.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "core/document/DocumentLifecycle.h"
#include "core/formats/AuxFile.h"
#include "core/formats/MovesFile.h"
#include "core/formats/WarFile.h"
#include "core/model/BattleSetup.h"
#include "core/model/GameDocument.h"
#include "core/support/Profile.h"
#include "core/support/UserInterface.h"
#include "tests/support/MovesFixtures.h"
#include "tests/support/TempDir.h"
#include "tests/support/WriteFaults.h"
#include "tests/support/RecordingUserInterface.h"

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
         return profile.writeString("Find", "Text1", std::string(200, 'f')) ? std::string() : profile.lastWriteError();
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

}  // namespace
}  // namespace marl
