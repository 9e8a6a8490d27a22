// The recovery draft of the orders: written as the moves file would be saved, found again after a
// crash only while it is newer than the saved moves file, restored as a moves file is read.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/document/DocumentLifecycle.h"
#include "core/document/OrderCommands.h"
#include "core/document/OrdersDraft.h"
#include "core/document/UndoOrders.h"
#include "core/formats/AllyMerge.h"
#include "core/formats/MovesFile.h"
#include "core/formats/OpenDocument.h"
#include "core/formats/ResultsText.h"
#include "core/map/MapViewState.h"
#include "core/model/GameDocument.h"
#include "core/model/OpenContext.h"
#include "core/model/OrdersHistory.h"
#include "core/orders/Diplomacy.h"
#include "core/support/UserInterface.h"
#include "tests/support/AllyFixtures.h"
#include "tests/support/OtherUser.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TempDir.h"
#include "tests/support/TurnFileWriter.h"

namespace marl {
namespace {

namespace fs = std::filesystem;
using testing::readFile;
using testing::TempDir;

using testing::ScopedEnv;

// The turn of kingdom 3 (king 3 and hero Brann 12 at 0507) in its folder, the state folder beside.
class Draft : public ::testing::Test {
protected:
    TempDir dir;
    RecordingUserInterface ui;
    OpenContext context;
    ResultsOptions options;
    std::string turnFile = (dir / "XK12T5.K3").string();
    std::string state = (dir / "state" / "marldesk").string();

    void SetUp() override
    {
        testing::TurnFileDescription turn = testing::playerTurnForMerge();
        // A living king: reading a moves file leaves his abilities as the turn file has them.
        turn.characters[0].skills[1] = 3;
        testing::writeFile(turnFile, testing::turnFileBytes(turn));
    }

    std::unique_ptr<GameDocument> open()
    {
        auto doc = std::make_unique<GameDocument>(ui);
        EXPECT_TRUE(openDocument(*doc, turnFile, context, options));
        setPathName(*doc, turnFile, false, context);
        return doc;
    }
    static void move(GameDocument& doc, int c, int phase, int x, int y)
    {
        MapViewState s;
        s.currentCharacter = c;
        s.currentPlan = &doc.plan(c);
        s.currentPhase = phase;
        s.targetColumn = x;
        s.targetRow = y;
        ASSERT_EQ(runMapCommand(doc, s, ID_MAP_MOVE).outcome, MapCommandResult::Stored);
    }
    static void setMessages(GameDocument& doc, int slot, const std::string& text)
    {
        MessageSlots slots;
        std::copy(doc.kingdomMessages.begin(), doc.kingdomMessages.end(), slots.begin());
        slots[static_cast<size_t>(slot)] = text;
        applyMessages(doc, slots);
    }
    // Makes the file at `path` look written `seconds` ago.
    static void age(const std::string& path, int seconds)
    {
        fs::last_write_time(path, fs::file_time_type::clock::now() - std::chrono::seconds(seconds));
    }
};

TEST_F(Draft, OrdersComeBackAfterACrash)
{
    std::string draftText;
    {
        std::unique_ptr<GameDocument> doc = open();
        setMessages(*doc, 0, "Please send the map.");
        setMessages(*doc, 1, "The roads are open.");
        ASSERT_TRUE(saveMovesFile(*doc, turnFile));
        age((dir / "QV12T5.K3").string(), 60);

        // After the save: other orders, and one message taken back.
        move(*doc, 12, 0, 5, 6);
        move(*doc, 3, 1, 3, 6);
        applyVote(*doc, 7);
        setMessages(*doc, 0, "");
        WriteResult written = writeDraft(*doc, state);
        ASSERT_TRUE(written) << written.error;
        draftText = buildMovesFile(*doc);
        EXPECT_EQ(readFile(draftPath(turnFile, state)), draftText);
        // The program dies here: nothing saved, nothing cleaned up.
    }

    std::unique_ptr<GameDocument> doc = open();
    const std::string savedText = buildMovesFile(*doc);
    EXPECT_NE(savedText, draftText);
    std::optional<OrdersDraft> draft = findNewerDraft(turnFile, state);
    ASSERT_TRUE(draft);
    ASSERT_TRUE(restoreDraft(*doc, *draft, options));
    EXPECT_EQ(buildMovesFile(*doc), draftText);
    EXPECT_TRUE(doc->kingdomMessages[0].empty());
    EXPECT_EQ(doc->kingdomMessages[1], "The roads are open.");
    EXPECT_TRUE(doc->IsModified());

    // The restore is a step of its own: undone, the orders of the saved file are back.
    EXPECT_EQ(undoMenuText(*doc), "Undo Restore Unsaved Orders");
    ASSERT_TRUE(undoOrders(*doc, options));
    EXPECT_EQ(buildMovesFile(*doc), savedText);
    EXPECT_FALSE(doc->IsModified());
}

TEST_F(Draft, OnlyADraftNewerThanTheSavedMovesFileIsOffered)
{
    std::unique_ptr<GameDocument> doc = open();
    EXPECT_FALSE(findNewerDraft(turnFile, state));  // none written

    move(*doc, 12, 0, 5, 6);
    ASSERT_TRUE(writeDraft(*doc, state));
    EXPECT_TRUE(findNewerDraft(turnFile, state));  // no moves file at all

    ASSERT_TRUE(saveMovesFile(*doc, turnFile));
    age(draftPath(turnFile, state), 60);
    EXPECT_FALSE(findNewerDraft(turnFile, state));  // saved after the draft

    age((dir / "QV12T5.K3").string(), 120);
    EXPECT_TRUE(findNewerDraft(turnFile, state));

    EXPECT_TRUE(removeDraft(turnFile, state));
    EXPECT_FALSE(fs::exists(draftPath(turnFile, state)));
    EXPECT_TRUE(removeDraft(turnFile, state));  // nothing left to remove is no failure
}

TEST_F(Draft, EachTurnFileHasItsOwnDraft)
{
    const std::string other = (dir / "game2" / "XK12T5.K3").string();
    EXPECT_NE(draftPath(turnFile, state), draftPath(other, state));
    EXPECT_EQ(draftPath(turnFile, state), draftPath((dir / "." / "XK12T5.K3").string(), state));
    EXPECT_EQ(fs::path(draftPath(turnFile, state)).parent_path(), fs::path(state));
    EXPECT_EQ(fs::path(draftPath(turnFile, state)).filename().string().rfind("XK12T5.K3-", 0), 0u);
}

TEST_F(Draft, TheStateFolderIsMadeForTheUserAloneAndAFailureSaysWhy)
{
    std::unique_ptr<GameDocument> doc = open();
    ASSERT_TRUE(writeDraft(*doc, state));
    EXPECT_EQ(fs::status(state).permissions(), fs::perms::owner_all);

    testing::writeFile(dir / "plain", "a file, not a folder");
    const std::string blocked = (dir / "plain" / "marldesk").string();
    WriteResult failed = writeDraft(*doc, blocked);
    EXPECT_FALSE(failed);
    EXPECT_EQ(failed.error, blocked + ": Not a directory");
}

// The state folder is checked at every write: the user's own, a real folder, closed to others; a
// draft is 0600 and a link at its name is replaced, never followed (nor offered as a draft).
TEST_F(Draft, DraftsGoOnlyToAPrivateFolderOfTheUsersOwn)
{
    std::unique_ptr<GameDocument> doc = open();
    move(*doc, 12, 0, 5, 8);

    // A draft an older version left in a folder open to others is still offered; the folder is
    // closed then.
    fs::create_directories(state);
    fs::permissions(state, static_cast<fs::perms>(0755));
    testing::writeFile(draftPath(turnFile, state), buildMovesFile(*doc));
    EXPECT_TRUE(findNewerDraft(turnFile, state));
    EXPECT_EQ(fs::status(state).permissions(), fs::perms::owner_all);
    ASSERT_TRUE(removeDraft(turnFile, state));

    fs::permissions(state, static_cast<fs::perms>(0755));
    ASSERT_TRUE(writeDraft(*doc, state));
    EXPECT_EQ(fs::status(state).permissions(), fs::perms::owner_all);
    EXPECT_EQ(fs::status(draftPath(turnFile, state)).permissions(), fs::perms::owner_read | fs::perms::owner_write);

    // Another user's link at the draft's name, to a file of the player's.
    ASSERT_TRUE(removeDraft(turnFile, state));
    testing::writeFile(dir / "precious", "the player's own");
    fs::create_symlink(dir / "precious", draftPath(turnFile, state));
    EXPECT_FALSE(findNewerDraft(turnFile, state));
    ASSERT_TRUE(writeDraft(*doc, state));
    EXPECT_EQ(readFile(dir / "precious"), "the player's own");
    EXPECT_FALSE(fs::is_symlink(draftPath(turnFile, state)));
    EXPECT_TRUE(findNewerDraft(turnFile, state));

    struct Case {
        const char* what;
        std::function<std::string()> make;  // the state folder to use
        const char* reason;
    } cases[] = {
        {"no folder for drafts", [] { return std::string(); }, kNoDraftFolderText},
        {"a link to a folder",
         [&] {
             fs::create_directories(dir / "real");
             fs::permissions(dir / "real", fs::perms::owner_all);
             fs::create_symlink(dir / "real", dir / "linked");
             return (dir / "linked").string();
         },
         "the folder for drafts is a symbolic link"},
        {"another user's folder",
         [&]() -> std::string {
             if (!testing::runningAsRoot())
                 return {};
             fs::create_directories(dir / "theirs");
             fs::permissions(dir / "theirs", fs::perms::owner_all);
             return ::chown((dir / "theirs").c_str(), testing::kNobody, testing::kNobody) == 0 ? (dir / "theirs").string()
                                                                                              : std::string();
         },
         "the folder for drafts belongs to another user"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string folder = c.make();
        if (folder.empty() && c.reason != kNoDraftFolderText)
            continue;  // cannot be made here
        WriteResult written = writeDraft(*doc, folder);
        EXPECT_FALSE(written);
        EXPECT_NE(written.error.find(c.reason), std::string::npos) << written.error;
        EXPECT_FALSE(findNewerDraft(turnFile, folder));
        if (!folder.empty()) {
            EXPECT_FALSE(fs::exists(draftPath(turnFile, folder)));
        }
    }
}

// A turn-file name of up to 255 bytes still has a draft: its name is cut, the hash tells it apart.
TEST_F(Draft, ALongTurnFileNameStillHasADraft)
{
    std::unique_ptr<GameDocument> doc = open();
    move(*doc, 12, 0, 5, 8);
    for (size_t length : {size_t{233}, size_t{255}}) {
        std::string name = std::string(length - 9, 'x') + "T5.K3.XK";
        name.insert(0, "X");
        doc->pathName = (dir / name).string();
        std::string draft = draftPath(doc->pathName, state);
        EXPECT_LE(fs::path(draft).filename().string().size(), 255u);
        EXPECT_NE(draft, draftPath((dir / (name.substr(0, length - 1) + "Y")).string(), state));
        EXPECT_TRUE(writeDraft(*doc, state)) << writeDraft(*doc, state).error;
        EXPECT_TRUE(fs::is_regular_file(draft));
    }
}

TEST(DraftDirectory, FromTheStateHomeOrTheHomeFolder)
{
    struct Case {
        const char* xdg;
        const char* home;
        const char* expected;
    } cases[] = {
        {"/x/state", "/home/p", "/x/state/marldesk"},
        {nullptr, "/home/p", "/home/p/.local/state/marldesk"},
        {"", "/home/p", "/home/p/.local/state/marldesk"},
        {"relative/state", "/home/p", "/home/p/.local/state/marldesk"},  // only an absolute path counts
        // Never a shared temporary folder: no drafts at all.
        {nullptr, nullptr, ""},
        {"relative/state", "", ""},
    };
    for (const Case& c : cases) {
        ScopedEnv xdg("XDG_STATE_HOME", c.xdg);
        ScopedEnv home("HOME", c.home);
        EXPECT_EQ(draftDirectory(), c.expected) << (c.xdg ? c.xdg : "(unset)");
    }
}

TEST(DraftQuestion, NamesTheDraftsTimeInLocalTime)
{
    ScopedEnv tz("TZ", "UTC");
    tzset();
    using namespace std::chrono;
    OrdersDraft draft{"", file_clock::from_sys(sys_days{2026y / December / 18} + hours(22) + minutes(41) + seconds(7))};
    EXPECT_EQ(restoreDraftQuestion(draft), "Unsaved orders for this turn from 2026-12-18 22:41 were found. Restore them?");
}

TEST_F(Draft, AMergeIsNoStepAndTakesNoPartInTheNext)
{
    testing::writeFile(dir / "XK12T5.K7", testing::turnFileBytes(testing::allyTurnForMerge()));
    std::unique_ptr<GameDocument> doc = open();
    ASSERT_EQ(doc->orderTable[16].firstPhase, 0);  // Edric's orders, from the turn file
    applyVote(*doc, 7);
    ASSERT_TRUE(mergeTurnFile(*doc, (dir / "XK12T5.K7").string(), context, options));
    ASSERT_EQ(doc->orderTable[16].firstPhase, -1);  // placed by the ally: his orders went
    EXPECT_EQ(undoMenuText(*doc), "Undo Vote");
    ASSERT_TRUE(undoOrders(*doc, options));
    EXPECT_EQ(doc->orderTable[16].firstPhase, -1);
    EXPECT_FALSE(doc->IsModified());
}

}  // namespace
}  // namespace marl
