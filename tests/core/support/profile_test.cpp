// The profile (INI) file and the settings kept in it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "core/model/ResultsOptions.h"
#include "core/support/Profile.h"
#include "core/support/Settings.h"
#include "core/support/ViewSettings.h"
#include "tests/support/TempDir.h"

namespace marl {
namespace {

using marl::testing::readFile;
using marl::testing::TempDir;
using marl::testing::writeFile;

// The expected text is the whole file byte for byte, so a change to a comment, a blank line, an
// unknown key or a line ending fails the test as surely as a wrong value.
TEST(Profile, WritingOneKeyKeepsEverythingElse)
{
    TempDir dir;
    auto path = dir / "MARLDESK.INI";
    writeFile(path,
              "; written by hand\r\n"
              "[Recent File List]\r\n"
              "File1=/games/XK12T5.K3\r\n"
              "\r\n"
              "[display]\r\n"
              "BorderType = 2\r\n"
              "Unknown=kept\r\n"
              "\r\n"
              "[Other]\r\n"
              "x=1\r\n");
    Profile p(path);
    // The header stays [display] as it stood, while the replaced line takes the caller's spelling
    // and loses the blanks round the equals sign: "BorderType = 2" becomes "bordertype=3".
    ASSERT_TRUE(p.writeInt("Display", "bordertype", 3));   // sections and keys ignore case
    // The new key goes after the last key of the section and before the blank line, so the gap in
    // front of [Other] survives.
    ASSERT_TRUE(p.writeInt("Display", "ShowHeroes", 0));   // a new key joins its section
    // The new section is set off by a blank line, and its lines end in CRLF like the rest of the
    // file.
    ASSERT_TRUE(p.writeString("Heraldry", "Directory", "/her/"));  // a new section goes at the end
    EXPECT_EQ(readFile(path),
              "; written by hand\r\n"
              "[Recent File List]\r\n"
              "File1=/games/XK12T5.K3\r\n"
              "\r\n"
              "[display]\r\n"
              "bordertype=3\r\n"
              "Unknown=kept\r\n"
              "ShowHeroes=0\r\n"
              "\r\n"
              "[Other]\r\n"
              "x=1\r\n"
              "\r\n"
              "[Heraldry]\r\n"
              "Directory=/her/\r\n");
    // No temporary file is left behind.
    int files = 0;
    // Counting entries finds a leftover whatever its name; only the settings file itself may
    // remain.
    for ([[maybe_unused]] auto& e : std::filesystem::directory_iterator(dir.path()))
        ++files;
    EXPECT_EQ(files, 1);
}

TEST(Profile, ReadsValuesAndDefaults)
{
    TempDir dir;
    auto path = dir / "p.ini";
    // AutoScale has blanks before its digit and letters after it, and q is wrapped in quotes, to
    // show how much of a value each getter accepts.
    writeFile(path, "[Printing]\nMapScale=1.500000\nTextScale=abc\nAutoScale=  7xyz\n[S]\nq=\"quoted text\"\nneg=-1\n");
    Profile p(path);
    // The default of a real is passed as text, so it is converted the same way as a stored value.
    EXPECT_DOUBLE_EQ(p.getReal("Printing", "MapScale", "2"), 1.5);
    EXPECT_DOUBLE_EQ(p.getReal("Printing", "TextScale", "2"), 0.0);  // unreadable text gives 0
    EXPECT_DOUBLE_EQ(p.getReal("Printing", "Missing", "2"), 2.0);
    // "  7xyz" gives 7: leading blanks are skipped and reading stops at the first character that
    // is no digit.
    EXPECT_EQ(p.getInt("Printing", "AutoScale", 0), 7);
    EXPECT_EQ(p.getInt("S", "neg", 5), -1);
    // The default is for a key that is absent. Here the key exists but holds no number, so the
    // result is 0 and not 5.
    EXPECT_EQ(p.getInt("S", "q", 5), 0);
    // One pair of surrounding quotes is taken off when a string is read.
    EXPECT_EQ(p.getString("S", "q", ""), "quoted text");
    EXPECT_EQ(p.getString("S", "none", "dflt"), "dflt");
    EXPECT_EQ(p.getInt("Nowhere", "x", 42), 42);

    Profile missing(dir / "absent.ini");
    EXPECT_EQ(missing.getInt("Display", "BorderType", 9), 9);
}

TEST(Profile, RealsAreWrittenWithSixDecimals)
{
    TempDir dir;
    Profile p(dir / "sub" / "dir" / "MARLDESK.INI");  // the directory is created
    AppSettings s;
    s.mapScale = 1.5;
    s.textScale = 2;
    s.autoScale = true;
    ASSERT_TRUE(writePrintoutScaling(p, s));
    // A file made from nothing gets plain LF endings, unlike the CRLF file above, which keeps its
    // own. Flags are stored as 1, not as a word.
    EXPECT_EQ(readFile(p.path()), "[Printing]\nMapScale=1.500000\nTextScale=2.000000\nAutoScale=1\n");
    EXPECT_EQ(realText(0.125), "0.125000");
    EXPECT_EQ(realText(-3), "-3.000000");
}

TEST(Profile, FailedWriteLeavesTheOldFile)
{
    TempDir dir;
    writeFile(dir / "blocker", "x");
    // A regular file in the place of a directory fails for every user, root included, which a
    // read-only directory would not.
    Profile p(dir / "blocker" / "MARLDESK.INI");  // its directory is a file
    EXPECT_FALSE(p.writeInt("Display", "BorderType", 1));
    EXPECT_EQ(readFile(dir / "blocker"), "x");
}

TEST(Profile, AFailedWriteIsReportedWithThePathAndTheReason)
{
    TempDir dir;
    writeFile(dir / "blocker", "x");
    std::string path = (dir / "blocker" / "MARLDESK.INI").string();
    Profile p(path);
    std::vector<std::string> reported;
    // The handler fills a local vector by reference, so the vector has to live as long as the
    // profile may call it. Comparing the whole vector below also proves that one failed write is
    // reported exactly once.
    p.setWriteFailureHandler([&](const std::string& error) { reported.push_back(error); });
    EXPECT_FALSE(p.writeString("Find", "Text1", "Brann"));
    EXPECT_EQ(p.lastWriteError(), path + ": Not a directory");
    EXPECT_EQ(reported, std::vector<std::string>{path + ": Not a directory"});
}

TEST(Profile, AReadSeesEveryChangeOfTheFileOnTheDisk)
{
    TempDir dir;
    auto path = dir / "MARLDESK.INI";
    writeFile(path, "[Display]\r\nBorderType=2\r\n");
    // This object stays in use through all the changes below, so a value it had kept from an
    // earlier read would show up as a wrong result.
    Profile reader(path);
    EXPECT_EQ(reader.getInt("Display", "BorderType", 0), 2);

    // Another part of the program writes, then someone edits the file in place with the same
    // size, then removes it: each read sees the file as it is.
    Profile writer(path);
    ASSERT_TRUE(writer.writeInt("Display", "BorderType", 3));
    EXPECT_EQ(reader.getInt("Display", "BorderType", 0), 3);
    // Only one digit differs, so the file's length is unchanged and a check of the size alone
    // would miss the edit.
    writeFile(path, "[Display]\r\nBorderType=4\r\n");
    EXPECT_EQ(reader.getInt("Display", "BorderType", 0), 4);
    std::filesystem::remove(path);
    // The default 7 was never stored, so it can't be confused with a remembered 2, 3 or 4.
    EXPECT_EQ(reader.getInt("Display", "BorderType", 7), 7);
}

TEST(Profile, ASectionThatStandsTwiceIsOneSection)
{
    TempDir dir;
    auto path = dir / "MARLDESK.INI";
    writeFile(path, "[A]\nx=1\n[B]\ny=2\n[a]\nz=3\nx=4\n");
    Profile p(path);
    // z stands only under the second header, [a], so the search has to go on past the end of the
    // first matching section.
    EXPECT_EQ(p.readValue("A", "z"), "3");
    // A key of the second part is replaced where it stands, not shadowed by a new entry.
    ASSERT_TRUE(p.writeString("A", "z", "5"));
    EXPECT_EQ(p.readValue("A", "z"), "5");
    // Removing a key removes it from both parts: a read must not find the second one.
    ASSERT_TRUE(p.removeKey("a", "X"));
    EXPECT_FALSE(p.readValue("A", "x"));
    // Both x=1 and x=4 are gone. The first [A] header stays although nothing is left under it.
    EXPECT_EQ(readFile(path), "[A]\n[B]\ny=2\n[a]\nz=5\n");
}

TEST(Settings, FirstRunGivesTheDefaults)
{
    TempDir dir;
    Profile p(dir / "MARLDESK.INI");
    AppSettings s = readAppSettings(p);
    EXPECT_DOUBLE_EQ(s.mapScale, 2.0);
    EXPECT_DOUBLE_EQ(s.textScale, 2.0);
    EXPECT_FALSE(s.autoScale);
    EXPECT_FALSE(s.inColor);
    EXPECT_FALSE(s.showEmptyHexes);
    EXPECT_EQ(s.borderType, 0);
    EXPECT_FALSE(s.thinBorders);
    EXPECT_EQ(s.tagProvinces, 2);
    EXPECT_FALSE(s.bigTags);
    EXPECT_TRUE(s.emphasizeTags);
    EXPECT_TRUE(s.showDiscoveries);
    EXPECT_TRUE(s.showTreasures);
    EXPECT_TRUE(s.showHeroes);
    EXPECT_EQ(s.heraldryDirectory, "./");
    WindowArrangement w = readWindowArrangement(p);
    EXPECT_EQ(w.mapWidth, 150);
    EXPECT_EQ(w.orderHeight, 100);
    EXPECT_EQ(w.childFrameWidth, -1);
    EXPECT_EQ(w.childFrameHeight, -1);
    EXPECT_FALSE(w.childFrameMaximized);
    SearchDialogSettings f = readSearchDialog(p);
    EXPECT_EQ(f.strings[0], "");
    EXPECT_EQ(f.years, 5);
    EXPECT_TRUE(f.allKings);
    EXPECT_FALSE(std::filesystem::exists(p.path()));  // reading never creates the file
}

TEST(Settings, EveryWriterRoundTrips)
{
    TempDir dir;
    Profile p(dir / "MARLDESK.INI");
    // Each field assigned here differs from its first-run value, so a writer that stored nothing
    // would be caught when the settings are read back.
    AppSettings s;
    s.inColor = true;
    s.showEmptyHexes = true;
    s.showDiscoveries = false;
    s.showTreasures = false;
    s.showHeroes = false;
    s.borderType = 3;
    s.thinBorders = true;
    s.tagProvinces = 5;
    s.bigTags = true;
    s.emphasizeTags = false;
    s.mapScale = 0.75;
    // All the writers share one file, so each must leave the keys of the earlier ones alone. The
    // && stops at the first that fails.
    ASSERT_TRUE(writeInColor(p, s) && writeShowEmptyHexes(p, s) && writeShowDiscoveries(p, s) &&
                writeShowTreasures(p, s) && writeShowHeroes(p, s) && writeBorders(p, s) &&
                writeProvincialTags(p, s) && writePrintoutScaling(p, s));
    AppSettings r = readAppSettings(p);
    EXPECT_TRUE(r.inColor && r.showEmptyHexes && r.thinBorders && r.bigTags);
    EXPECT_FALSE(r.showDiscoveries || r.showTreasures || r.showHeroes || r.emphasizeTags);
    EXPECT_EQ(r.borderType, 3);
    EXPECT_EQ(r.tagProvinces, 5);
    EXPECT_DOUBLE_EQ(r.mapScale, 0.75);
    ResultsOptions o = resultsOptions(r);
    EXPECT_FALSE(o.showDiscoveries || o.showTreasures || o.showHeroes);

    WindowArrangement w{200, 80, 640, 480, true};
    ASSERT_TRUE(writeWindowArrangement(p, w));
    WindowArrangement rw = readWindowArrangement(p);
    EXPECT_EQ(rw.mapWidth, 200);
    EXPECT_EQ(rw.childFrameHeight, 480);
    EXPECT_TRUE(rw.childFrameMaximized);

    SearchDialogSettings f;
    // These texts are hard to keep in an INI line: outer blanks, quotes that a read would normally
    // strip, and an equals sign inside the value. All must come back unchanged.
    f.strings = {"Brann", " the ", "Arden", "\"quoted\"", "x=y"};
    f.years = 3;
    f.allKings = false;
    ASSERT_TRUE(writeSearchDialog(p, f));
    SearchDialogSettings rf = readSearchDialog(p);
    EXPECT_EQ(rf.strings, f.strings);
    EXPECT_EQ(rf.years, 3);
    EXPECT_FALSE(rf.allKings);

    ASSERT_TRUE(writePreviewPages(p, 2));
    EXPECT_EQ(readPreviewPages(p), 2);
}

TEST(Settings, HeraldryDirectory)
{
    TempDir dir;
    Profile p(dir / "MARLDESK.INI");
    writeFile(p.path(), "[Heraldry]\nDirectory=C:\\HER\\\n");
    AppSettings s = readAppSettings(p);
    EXPECT_EQ(s.heraldryDirectory, "C:/HER/");  // a backslash reads as the separator

    bool written = false;
    // The directory is stored with a closing separator, added when the caller leaves it out, and
    // both the settings object and the file are updated.
    EXPECT_TRUE(setHeraldryDirectory(p, s, "/home/me/her", &written));
    EXPECT_TRUE(written);
    EXPECT_EQ(s.heraldryDirectory, "/home/me/her/");
    EXPECT_EQ(readAppSettings(p).heraldryDirectory, "/home/me/her/");
    // The last argument may be left out. The text already ends in a separator once its backslashes
    // are turned, so no second one is added.
    EXPECT_TRUE(setHeraldryDirectory(p, s, "D:\\HER\\"));
    EXPECT_EQ(s.heraldryDirectory, "D:/HER/");

    // An empty text keeps the previous directory and writes nothing.
    std::string before = readFile(p.path());
    // The flag is still true from the first call, so the check below proves that a refused text
    // sets it to false.
    EXPECT_FALSE(setHeraldryDirectory(p, s, "", &written));
    EXPECT_FALSE(written);
    EXPECT_EQ(s.heraldryDirectory, "D:/HER/");
    EXPECT_EQ(readFile(p.path()), before);
}

TEST(Settings, RecentFileListKeepsFourMostRecentFirst)
{
    TempDir dir;
    Profile p(dir / "MARLDESK.INI");
    RecentFileList list;
    for (const char* f : {"/a/XK1T1.K1", "/a/XK1T2.K1", "/a/XK1T3.K1", "/a/XK1T4.K1", "/a/XK1T5.K1", "/a/XK1T3.K1"})
        list.add(f);
    // After five additions T1 has dropped out, leaving T5, T4, T3, T2. Adding T3 again moves it to
    // the front instead of listing it twice.
    std::vector<std::string> want = {"/a/XK1T3.K1", "/a/XK1T5.K1", "/a/XK1T4.K1", "/a/XK1T2.K1"};
    EXPECT_EQ(list.files(), want);
    ASSERT_TRUE(list.save(p));
    EXPECT_EQ(p.getString("Recent File List", "File1", ""), "/a/XK1T3.K1");
    EXPECT_EQ(p.getString("Recent File List", "File4", ""), "/a/XK1T2.K1");

    RecentFileList again;
    again.load(p);
    EXPECT_EQ(again.files(), want);
    again.remove("/a/XK1T5.K1");
    // An entry written with backslashes reads with the directory separator.
    ASSERT_TRUE(p.writeString("Recent File List", "File1", "\\a\\XK1T3.K1"));
    again.load(p);
    EXPECT_EQ(again.files().front(), "/a/XK1T3.K1");
    // T5 has to be removed again: the earlier removal was not saved, and loading brought it back
    // from the file.
    again.remove("/a/XK1T5.K1");
    ASSERT_TRUE(again.save(p));
    // Three names are left, so saving must also delete the old File4 entry, or it would return at
    // the next load.
    EXPECT_FALSE(p.readValue("Recent File List", "File4").has_value());
    EXPECT_EQ(p.getString("Recent File List", "File2", ""), "/a/XK1T4.K1");
}

TEST(Settings, ProfileLocation)
{
    const char* oldIni = std::getenv("MARLDESK_INI");
    // The text is copied because changing the environment may invalidate what getenv returned. The
    // pointer itself serves later only to tell whether the variable was set.
    std::string savedIni = oldIni ? oldIni : "";
    const char* oldXdg = std::getenv("XDG_CONFIG_HOME");
    std::string savedXdg = oldXdg ? oldXdg : "";

    ::unsetenv("MARLDESK_INI");
    ::setenv("XDG_CONFIG_HOME", "/cfg", 1);
    EXPECT_EQ(profilePath(), std::filesystem::path("/cfg/Marldesk/MARLDESK.INI"));
    // A directory passed in takes precedence over XDG_CONFIG_HOME, and the file lies directly in
    // it, without a Marldesk folder.
    EXPECT_EQ(profilePath("/qt/app"), std::filesystem::path("/qt/app/MARLDESK.INI"));
    ::setenv("MARLDESK_INI", "/tmp/other.ini", 1);
    // MARLDESK_INI names the file itself, not a directory, and overrides even the directory passed
    // in.
    EXPECT_EQ(profilePath("/qt/app"), std::filesystem::path("/tmp/other.ini"));
    ::setenv("MARLDESK_INI", "", 1);
    // A variable set to an empty text counts as not set.
    EXPECT_EQ(profilePath(), std::filesystem::path("/cfg/Marldesk/MARLDESK.INI"));

    // The environment belongs to the whole process, so later tests would see these changes. A
    // variable that was unset is unset again, not left empty. The checks above use EXPECT, so a
    // failed one still reaches this point.
    if (oldIni)
        ::setenv("MARLDESK_INI", savedIni.c_str(), 1);
    else
        ::unsetenv("MARLDESK_INI");
    if (oldXdg)
        ::setenv("XDG_CONFIG_HOME", savedXdg.c_str(), 1);
    else
        ::unsetenv("XDG_CONFIG_HOME");
}

TEST(ViewSettings, DefaultsRoundTripsAndTooSmallSizes)
{
    TempDir dir;
    Profile p(dir / "MARLDESK.INI");
    EXPECT_EQ(readMessageWindowSize(p).width, 1040);
    EXPECT_EQ(readMessageWindowSize(p).height, 600);
    EXPECT_FALSE(readHideCharactersWithoutOrders(p));
    EXPECT_FALSE(readShowHeroSightings(p));

    ASSERT_TRUE(writeMessageWindowSize(p, {900, 300}));
    ASSERT_TRUE(writeHideCharactersWithoutOrders(p, true));
    ASSERT_TRUE(writeShowHeroSightings(p, true));
    EXPECT_EQ(readMessageWindowSize(p).width, 900);
    EXPECT_EQ(readMessageWindowSize(p).height, 300);
    EXPECT_TRUE(readHideCharactersWithoutOrders(p));
    EXPECT_TRUE(readShowHeroSightings(p));
    // Reading the raw value pins the section, key and text in the file, which a round trip through
    // the paired functions would not.
    EXPECT_EQ(p.readValue("Display", "HeroSightings"), std::optional<std::string>("1"));

    // A window saved too small (or a hand-edited 0) opens at the smallest useful size.
    ASSERT_TRUE(writeMessageWindowSize(p, {0, -5}));
    // Each dimension is raised to its own minimum, for zero as well as for a negative number, and
    // the write itself still succeeds.
    EXPECT_EQ(readMessageWindowSize(p).width, MessageWindowSize::kMinWidth);
    EXPECT_EQ(readMessageWindowSize(p).height, MessageWindowSize::kMinHeight);
}

}  // namespace
}  // namespace marl
