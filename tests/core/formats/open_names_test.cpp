// Recognising the file a document is asked to open: kinds, wildcard names, siblings, titles.
#include <gtest/gtest.h>

#include <string>

#include "core/formats/FileNames.h"
#include "core/formats/OpenDocument.h"
#include "core/model/GameDocument.h"
#include "core/model/OpenContext.h"
#include "core/support/UserInterface.h"
#include "tests/support/TempDir.h"
#include "tests/support/SilentUserInterface.h"

namespace marl {
namespace {

using marl::testing::TempDir;
using marl::testing::writeFile;

// The directory has a dot of its own, which must not be taken for the start of the extension. Only
// the name and the extension are upper-cased; directory and fileName keep their case.
TEST(FileNames, SplitKeepsTheDirectoryAndUpperCasesTheName)
{
    SplitName n = splitName("/home/Me/games.v2/xk12t5.k3");
    EXPECT_EQ(n.directory, "/home/Me/games.v2/");
    EXPECT_EQ(n.name, "XK12T5");
    EXPECT_EQ(n.extension, ".K3");
    EXPECT_EQ(n.fileName, "xk12t5.k3");
    SplitName bare = splitName("XK12T5");
    EXPECT_EQ(bare.directory, "");
    EXPECT_EQ(bare.extension, "");
}

TEST(FileNames, TurnSiblings)
{
    // A T with no digits after it is turn 0, while a name with no T gives nullopt, so a caller can
    // tell the two apart.
    EXPECT_EQ(turnNumberOfName("XK12T5"), 5);
    EXPECT_EQ(turnNumberOfName("XK12T"), 0);
    EXPECT_EQ(turnNumberOfName("XK12"), std::nullopt);
    // The two-letter kind and the turn are replaced and the game text between them is kept: XK,
    // 12, T5 becomes SE, 12, T4.
    EXPECT_EQ(turnSiblingName("XK12T5", "SE", 4), "SE12T4");
    EXPECT_EQ(turnSiblingName("XK12T15B", "QV", 14), "QV12T14");  // anything after the number is dropped
    EXPECT_EQ(turnSiblingName("XK12", "SE", 4), std::nullopt);
    EXPECT_EQ(gameTextOfName("XK12T5"), "12");
}

TEST(FileNames, SiblingsAreFoundWhateverTheirCase)
{
    TempDir dir;
    writeFile(dir / "se12t4.K3", "x");
    // These two names differ only in case, so the test needs a case-sensitive disk, where they are
    // two files.
    writeFile(dir / "QV12T5.K3", "x");
    writeFile(dir / "qv12t5.k3", "y");
    DirectoryListing listing(dir.path().string() + "/");
    // The result carries the name as it stands on disk, not as it was asked for, so it can be
    // opened directly.
    EXPECT_EQ(listing.find("SE12T4.K3"), dir.path().string() + "/se12t4.K3");
    EXPECT_EQ(listing.find("QV12T5.K3"), dir.path().string() + "/QV12T5.K3");  // the exact name wins
    EXPECT_EQ(listing.find("qv12t5.k3"), dir.path().string() + "/qv12t5.k3");
    EXPECT_EQ(listing.find("AH12.k3"), std::nullopt);
    // A directory that does not exist behaves like an empty one instead of raising an error.
    DirectoryListing none("/no/such/directory/");
    EXPECT_EQ(none.find("x"), std::nullopt);
}

// Each test gets a new fixture, so folder, messages and context start out empty. Within one test
// all resolve calls share them, so messages and pathOverride carry over from call to call until
// the test clears them.
class OpenNames : public ::testing::Test {
protected:
    std::string path(const std::string& name) const { return dir.path().string() + "/" + name; }
    std::optional<OpenTarget> resolve(const std::string& name) { return resolveOpenPath(path(name), ui, context); }

    TempDir dir;
    RecordingUserInterface ui;
    OpenContext context;
};

TEST_F(OpenNames, KindsAndTheirMessages)
{
    struct Case {
        const char* name;
        const char* message;  // nullptr: accepted
    };
    // No files are written for these cases: the name alone decides, and an accepted name comes
    // back in the case it was typed in.
    for (Case c : {Case{"XK12T5.K3", nullptr},
                   Case{"xk12t5.k3", nullptr},
                   Case{"SE12T5.K3", kOpenSeMessage},
                   Case{"PK12T5.K3", kPackedMessage},
                   Case{"XY12T5.K3", kUnknownKindMessage},
                   Case{"XK12T5.TXT", kBadExtensionMessage},
                   Case{"XK12T5", kBadExtensionMessage},
                   Case{"se12t5.k3", kOpenSeMessage},
                   Case{"SE12T5.TXT", kBadExtensionMessage}}) {  // the extension is tested first
        ui.messages.clear();
        std::optional<OpenTarget> t = resolve(c.name);
        if (!c.message) {
            ASSERT_TRUE(t.has_value()) << c.name;
            EXPECT_EQ(t->path, path(c.name));
            EXPECT_TRUE(ui.messages.empty()) << c.name;
        } else {
            EXPECT_FALSE(t.has_value()) << c.name;
            ASSERT_EQ(ui.messages.size(), 1u) << c.name;
            EXPECT_EQ(ui.messages[0].text, c.message);
            EXPECT_EQ(ui.messages[0].caption, "Marl");
            EXPECT_EQ(ui.messages[0].icon, MessageIcon::None);
            EXPECT_EQ(ui.messages[0].buttons, MessageButtons::Ok);
        }
    }
    EXPECT_TRUE(context.pathOverride.empty());
}

TEST_F(OpenNames, MovesFileOpensTheTurnResultFileOfTheSameTurn)
{
    writeFile(dir / "xk12t5.k3", "x");
    // The name becomes XK12T5.K3 and is then looked up without regard to case. The path takes the
    // spelling on disk, while split.name is upper case.
    std::optional<OpenTarget> t = resolve("QV12T5.K3");
    ASSERT_TRUE(t.has_value());
    EXPECT_EQ(t->path, path("xk12t5.k3"));
    EXPECT_EQ(t->split.name, "XK12T5");
    // Without the turn-result file the name still becomes XK; reading it then fails.
    t = resolve("qv12t6.k3");
    ASSERT_TRUE(t.has_value());
    EXPECT_EQ(t->path, path("XK12T6.K3"));
}

TEST_F(OpenNames, WildcardOpensTheHighestMatch)
{
    // These belong to game 12 and must not be picked for game 123, although XK12T50 has the
    // highest turn of all.
    for (const char* f : {"XK12T1.K3", "XK12T2.K3", "xk12t7.k3", "XK12T50.K3"})
        writeFile(dir / f, "x");
    // The seventh character of "XK123T*" is the '*'.
    writeFile(dir / "XK123T3.K3", "x");
    writeFile(dir / "XK123T12.K3", "x");
    std::optional<OpenTarget> t = resolve("XK123T*.K3");
    ASSERT_TRUE(t.has_value());
    // Turns are compared as numbers: 12 beats 3, though as text "T3" would sort after "T12".
    EXPECT_EQ(t->path, path("XK123T12.K3"));
    EXPECT_EQ(context.pathOverride, path("XK123T12.K3"));

    // "XK12T1*" tries XK12T11 .. XK12T149.
    writeFile(dir / "XK12T17.K3", "x");
    // The '*' stands for at least one digit, so XK12T1.K3 itself is no match; 7 in its place gives
    // XK12T17.
    t = resolve("XK12T1*.K3");
    ASSERT_TRUE(t.has_value());
    EXPECT_EQ(t->path, path("XK12T17.K3"));

    // The earlier calls left an override behind. It has to go first, or the last check could not
    // show that a failed search sets none.
    ui.messages.clear();
    context.pathOverride.clear();
    EXPECT_FALSE(resolve("XK12T9*.K3").has_value());
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, kBadExtensionMessage);
    EXPECT_TRUE(context.pathOverride.empty());
}

TEST_F(OpenNames, WildcardMatchesAreNumberedOneTo49)
{
    for (const char* f : {"XK12TT1.K3", "XK12TT2.K3", "XK12TT7.K3", "XK12TT49.K3", "XK12TT50.K3"})
        writeFile(dir / f, "x");
    EXPECT_EQ(highestWildcardMatch(path("XK12TT*.K3")), path("XK12TT49.K3"));
    std::filesystem::remove(dir / "XK12TT49.K3");
    // Gaps do not end the search: with 49 gone, 8 to 49 are all missing and 7 is still found.
    // XK12TT50 is still on disk but out of range.
    EXPECT_EQ(highestWildcardMatch(path("XK12TT*.K3")), path("XK12TT7.K3"));
    EXPECT_EQ(highestWildcardMatch(path("XK12TT*")), std::nullopt);  // no extension after the '*'
}

TEST(Title, VariantSuffixes)
{
    struct Case {
        int variant;
        int king;
        const char* title;
    };
    // The kingdom name follows only while the king's number has one: up to 11 in variant 2 and up
    // to 25 in variant 3. Variants 4, 10 and 11 end after the dash, and variant 5 adds nothing.
    // Blanks and dashes are compared exactly.
    for (Case c : {Case{0, 3, "XK12T5.K3"},
                   Case{2, 2, "XK12T5.K3 - Westmark Variant - Kingdom of England"},
                   Case{2, 11, "XK12T5.K3 - Westmark Variant - Principality of Kiev"},
                   Case{2, 12, "XK12T5.K3 - Westmark Variant"},
                   Case{3, 25, "XK12T5.K3 - Orb Variant - The most New Atlantis"},
                   Case{3, 26, "XK12T5.K3 - Orb Variant"},
                   Case{4, 3, "XK12T5.K3- Frosthome Variant - "},
                   Case{10, 3, "XK12T5.K3 - Ember Crown - "},
                   Case{11, 3, "XK12T5.K3 - Umber Reach - "},
                   Case{5, 3, "XK12T5.K3"}}) {
        SilentUserInterface ui;
        auto doc = std::make_unique<GameDocument>(ui);
        doc->variant = static_cast<int16_t>(c.variant);
        doc->kingNumber = static_cast<int8_t>(c.king);
        OpenContext context;
        EXPECT_TRUE(setPathName(*doc, "/g/XK12T5.K3", true, context));
        EXPECT_EQ(doc->title, c.title);
        EXPECT_EQ(doc->pathName, "/g/XK12T5.K3");
    }
}

TEST(Title, PathOverrideAndBatchOpening)
{
    SilentUserInterface ui;
    auto doc = std::make_unique<GameDocument>(ui);
    OpenContext context;
    // An override left by a wildcard search takes the place of the path passed in, so both
    // pathName and title show the real file and not the '*'.
    context.pathOverride = "/g/XK12T7.K3";
    EXPECT_TRUE(setPathName(*doc, "/g/XK12T*.K3", true, context));
    EXPECT_EQ(doc->pathName, "/g/XK12T7.K3");
    EXPECT_EQ(doc->title, "XK12T7.K3");
    EXPECT_FALSE(setPathName(*doc, "/g/XK12T7.K3", false, context));
    // Batch opening makes the result false even when the third argument is true.
    context.batchOpening = true;
    EXPECT_FALSE(setPathName(*doc, "/g/XK12T7.K3", true, context));
}

}  // namespace
}  // namespace marl
