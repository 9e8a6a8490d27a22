// Folder listings: what one listing finds, and how the listings of an operation are shared and
// when a later operation lists a folder again.
#include <gtest/gtest.h>

#include <algorithm>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "core/document/DocumentLifecycle.h"
#include "core/formats/DirectoryListings.h"
#include "core/formats/FileNames.h"
#include "core/formats/ResultsText.h"
#include "core/model/GameDocument.h"
#include "core/model/OpenContext.h"
#include "core/support/UserInterface.h"
#include "core/formats/MovesFileName.h"
#include "tests/support/OtherUser.h"
#include "tests/support/TempDir.h"
#include "tests/support/TurnFileWriter.h"

namespace marl {
namespace {

using marl::testing::TempDir;
using marl::testing::writeFile;
namespace fs = std::filesystem;

// Only regular files are found, through a link too; a folder or a dangling link of the name is
// not, and the exact name wins even when it is not a file.
TEST(DirectoryListing, FindsRegularFilesOnly)
{
    TempDir dir;
    std::string d = dir.path().string() + "/";
    writeFile(dir / "AH12.K1", "x");
    fs::create_directory(dir / "ah12.k2");
    writeFile(dir / "AH12.k2", "x");
    fs::create_directory(dir / "SE12T4.K3");
    writeFile(dir / "se12t4.k3", "x");
    fs::create_symlink(dir / "AH12.K1", dir / "ah12.k4");
    fs::create_symlink(dir / "missing", dir / "AH12.K5");
    struct Case {
        const char* name;
        std::optional<std::string> found;
    } cases[] = {
        {"ah12.k1", d + "AH12.K1"},     {"AH12.K2", d + "AH12.k2"}, {"ah12.k2", std::nullopt},
        {"SE12T4.K3", std::nullopt},    {"Se12t4.K3", d + "se12t4.k3"}, {"AH12.K4", d + "ah12.k4"},
        {"AH12.K5", std::nullopt},      {"AH12.K6", std::nullopt},
    };
    DirectoryListing listing(d);
    for (const Case& c : cases)
        EXPECT_EQ(listing.find(c.name), c.found) << c.name;
}

TEST(DirectoryListing, ManyEntriesOfOneFolder)
{
    TempDir dir;
    for (int i = 0; i < 600; ++i)
        writeFile(dir / ("se12t" + std::to_string(i) + ".k3"), "x");
    DirectoryListing listing(dir.path().string() + "/");
    EXPECT_EQ(listing.size(), 600u);
    for (int i = 0; i < 600; i += 37)
        EXPECT_TRUE(listing.find("SE12T" + std::to_string(i) + ".K3")) << i;
    EXPECT_FALSE(listing.find("SE12T600.K3"));
}

class Listings : public ::testing::Test {
protected:
    std::string d() const { return dir.path().string() + "/"; }
    // Makes the folder look untouched for an hour (its change time stays now).
    void ageFolder() { fs::last_write_time(dir.path(), fs::file_time_type::clock::now() - std::chrono::hours(1)); }

    TempDir dir;
};

TEST_F(Listings, OneOperationReadsAFolderOnceAndSeesItAsItWas)
{
    DirectoryListings listings;
    writeFile(dir / "XK12T5.K3", "x");
    EXPECT_TRUE(listings.find(d(), "xk12t5.k3"));
    writeFile(dir / "SE12T4.K3", "x");
    EXPECT_FALSE(listings.find(d(), "SE12T4.K3"));
    EXPECT_EQ(listings.foldersRead(), 1u);
    // The next operation reads the changed folder again.
    listings.beginOperation();
    EXPECT_TRUE(listings.find(d(), "SE12T4.K3"));
    EXPECT_EQ(listings.foldersRead(), 2u);
}

TEST_F(Listings, ALaterOperationUsesAnUnchangedFolderAndRereadsAChangedOne)
{
    DirectoryListings listings(0);
    writeFile(dir / "XK12T5.K3", "x");
    ageFolder();
    EXPECT_FALSE(listings.find(d(), "QV12T5.K3"));
    listings.beginOperation();
    EXPECT_FALSE(listings.find(d(), "QV12T5.K3"));
    EXPECT_EQ(listings.foldersRead(), 1u);
    writeFile(dir / "qv12t5.k3", "x");
    listings.beginOperation();
    EXPECT_EQ(listings.find(d(), "QV12T5.K3"), d() + "qv12t5.k3");
    EXPECT_EQ(listings.foldersRead(), 2u);
}

TEST_F(Listings, AFolderChangedJustBeforeItsReadingIsReadAgain)
{
    DirectoryListings listings;  // the two seconds of quiet
    writeFile(dir / "XK12T5.K3", "x");
    listings.find(d(), "XK12T5.K3");
    listings.beginOperation();
    listings.find(d(), "XK12T5.K3");
    EXPECT_EQ(listings.foldersRead(), 2u);
}

// A folder that may be searched but not listed: the open says so once and finds the files spelt
// as asked, in upper or in lower case; the save's lookup finds the player's moves file the same
// way, so that no second spelling is written beside it.
TEST_F(Listings, AFolderThatCannotBeListedIsSearchedByTheNamesSpellings)
{
    marl::testing::TurnFileDescription desc = marl::testing::realisticTurnFile(1);
    std::vector<uint8_t> bytes = marl::testing::writeTurnFile(desc);
    writeFile(dir / "XK12T5.K3", std::string(bytes.begin(), bytes.end()));
    writeFile(dir / "SE12T4.K3", "line 0\n");
    writeFile(dir / "AH12.K0", "x");
    writeFile(dir / "qv12t5.k3", "x");
    fs::permissions(dir.path(), fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
    std::string seen = marl::testing::runUnprivileged([&] {
        std::string out;
        DirectoryListing listing(d());
        out += listing.unlistable() ? "unlistable;" : "listed;";
        for (const char* name : {"SE12T4.K3", "se12t4.k3", "QV12T5.K3", "AH12.K1"})
            out += listing.find(name).value_or("-") + ";";
        for (const NumberedMatch& m : numberedSearch(d(), "AH12.K*"))
            out += "found " + m.name + ";";
        out += "save " + movesFilePath(d() + "XK12T5.K3") + ";";
        RecordingUserInterface ui;
        GameDocument doc(ui);
        OpenContext context;
        context.installedHeraldryDirectory = d();
        openDocument(doc, d() + "XK12T5.K3", context, ResultsOptions{});
        int said = 0;
        for (const auto& m : ui.messages)
            said += m.text.find("cannot be listed (Permission denied)") != std::string::npos ? 1 : 0;
        out += "said " + std::to_string(said) + ";";
        out += std::find(doc.turnText.begin(), doc.turnText.end(), "line 0") != doc.turnText.end() ? "text" : "no text";
        return out;
    });
    fs::permissions(dir.path(), fs::perms::owner_all);
    EXPECT_EQ(seen, "unlistable;" + d() + "SE12T4.K3;" + d() + "SE12T4.K3;" + d() + "qv12t5.k3;-;found AH12.K0;save " +
                        d() + "qv12t5.k3;said 1;text");
}

// Every sibling an open looks for (results text, moves files, heraldry and symbol files) comes
// from one listing of the turn's folder: files put there after the listing are not seen.
TEST_F(Listings, AnOpenListsTheTurnsFolderOnce)
{
    marl::testing::TurnFileDescription desc = marl::testing::realisticTurnFile(1);
    std::vector<uint8_t> bytes = marl::testing::writeTurnFile(desc);
    writeFile(dir / "XK12T5.K3", std::string(bytes.begin(), bytes.end()));
    RecordingUserInterface ui;
    OpenContext context;
    context.installedHeraldryDirectory = d();
    {
        ListingScope outer(context);
        outer.listings().find(d(), "XK12T5.K3");
        writeFile(dir / "SE12T4.K3", "line 0\n");
        GameDocument doc(ui);
        ASSERT_TRUE(openDocument(doc, d() + "XK12T5.K3", context, ResultsOptions{}));
        // (The turn text holds the motto alone then.)
        EXPECT_EQ(std::find(doc.turnText.begin(), doc.turnText.end(), "line 0"), doc.turnText.end());
    }
    EXPECT_EQ(context.listings->foldersRead(), 1u);
    // The next open is an operation of its own and sees the results text.
    GameDocument doc(ui);
    ASSERT_TRUE(openDocument(doc, d() + "XK12T5.K3", context, ResultsOptions{}));
    EXPECT_NE(std::find(doc.turnText.begin(), doc.turnText.end(), "line 0"), doc.turnText.end());
    EXPECT_EQ(context.listings->foldersRead(), 2u);
}

}  // namespace
}  // namespace marl
