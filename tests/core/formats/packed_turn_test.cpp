// Packed turns: the zip reader's refusals of hostile archives, and unpacking a turn into its folder.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>

#include "core/formats/PackedTurn.h"
#include "core/formats/ZipArchive.h"
#include "core/support/UserInterface.h"
#include "tests/support/TempDir.h"
#include "tests/support/ZipWriter.h"

namespace marl {
namespace {

using testing::buildZip;
using testing::TempDir;
using testing::ZipMember;
using testing::ZipOptions;
namespace fs = std::filesystem;

// Fills the string with one letter and puts a digit at every seventh place: index 0 gets '0', 7
// gets '7', 14 gets '4'. The pattern repeats after 70 bytes. It is the same on each call, so a
// test can compute the expected contents again instead of keeping them.
std::string turnBytes(char fill, size_t size = 2000)
{
    std::string s(size, fill);
    for (size_t i = 0; i < size; i += 7)
        s[i] = static_cast<char>('0' + i % 10);
    return s;
}

// The order matters: tests read report.members[0] as the XK file and [1] as the SE file, and the
// checksum case looks for the first member's bytes.
std::vector<ZipMember> goodTurn()
{
    return {{"XK12T5.K3", turnBytes('x')}, {"SE12T4.K3", turnBytes('s')}};
}

// Every file in the folder, with its bytes.
std::map<std::string, std::string> folderFiles(const fs::path& dir)
{
    std::map<std::string, std::string> files;
    // The iterator does not descend, so a subfolder counts as one entry, marked "?" because it has
    // no bytes to read.
    for (const auto& e : fs::directory_iterator(dir))
        files[e.path().filename().string()] = e.is_regular_file() ? testing::readFile(e.path()) : "?";
    return files;
}

// The archive is held as raw zip bytes, so the same case can be given to the reader directly and
// also written to disk for unpackTurn.
struct HostileCase {
    const char* name;
    std::string archive;
    const char* reason;  // a part of the refusal
};

// Each archive is meant to break one rule, and the reason text shows that it was refused for that
// rule and not by chance for another.
std::vector<HostileCase> hostileCases()
{
    std::vector<HostileCase> cases;
    cases.push_back({"absolute path", buildZip({{"/tmp/XK12T5.K3", "x"}}), "absolute path"});
    // Backslashes count as separators too, whatever the platform's own separator is.
    cases.push_back({"backslash absolute path", buildZip({{"\\XK12T5.K3", "x"}}), "absolute path"});
    // A drive letter is refused even without a slash after it.
    cases.push_back({"drive letter", buildZip({{"C:XK12T5.K3", "x"}}), "absolute path"});
    cases.push_back({"dot-dot", buildZip({{"../XK12T5.K3", "x"}}), "outside its folder"});
    // One step in and two steps up ends one folder above the start, so looking only at the
    // beginning of the name would miss it.
    cases.push_back({"dot-dot inside", buildZip({{"a/../../XK12T5.K3", "x"}}), "outside its folder"});
    cases.push_back({"dot-dot with backslashes", buildZip({{"a\\..\\..\\XK12T5.K3", "x"}}), "outside its folder"});
    cases.push_back({"symlink", buildZip({{"XK12T5.K3", "/etc/passwd", ZipMember::Symlink}}), "is a link"});
    // The octal mode holds the file type above the permissions: 0020000 is a character device,
    // 0060000 a block device and 0140000 a socket, each with permissions 0644.
    cases.push_back({"character device", buildZip({{"XK12T5.K3", "", ZipMember::File, 0020644}}), "not a plain file"});
    cases.push_back({"block device", buildZip({{"XK12T5.K3", "", ZipMember::File, 0060644}}), "not a plain file"});
    cases.push_back({"socket", buildZip({{"XK12T5.K3", "", ZipMember::File, 0140644}}), "not a plain file"});
    // Folder entries are otherwise passed over, but their paths are still checked, and a good turn
    // file after one does not save the archive.
    cases.push_back({"folder outside", buildZip({{"../up/", "", ZipMember::Folder}, {"XK12T5.K3", "x"}}),
                     "outside its folder"});
    cases.push_back({"no file name", buildZip({{"XK12T5.K3", "x"}, {"game/.", "y"}}), "no file name"});
    // Names are compared without their folders and without regard to case, since both members
    // would land in the same place.
    cases.push_back({"same name twice", buildZip({{"XK12T5.K3", "x"}, {"sub/xk12t5.k3", "y"}}), "two members"});
    std::vector<ZipMember> many;
    // The names run from K0 to K64 and all differ, so the count is the limit that is hit and not
    // the rule against equal names.
    for (int i = 0; i < 65; ++i)
        many.push_back({"AH12.K" + std::to_string(i), "x"});
    cases.push_back({"65 members", buildZip(many), "more than 64 members"});
    // One byte over 8 MB. A run of one letter this long also packs to far less than a hundredth,
    // so the refusal has to name the size and not the ratio.
    cases.push_back({"member over 8 MB", buildZip({{"XK12T5.K3", std::string((8 << 20) + 1, 'x')}}), "larger than 8 MB"});
    // Stored, so that only the total and not the ratio is over its limit.
    std::string seven((7 << 20) + (1 << 19), 'q');
    std::vector<ZipMember> bulky;
    // Nine members of 7.5 MB make 67.5 MB. Each one is under the 8 MB limit, and eight of them
    // would still fit with 60 MB.
    for (int i = 0; i < 9; ++i)
        bulky.push_back({"AH12.K" + std::to_string(i), seven});
    cases.push_back({"total over 64 MB", buildZip(bulky, ZipOptions{true, {}}), "more than 64 MB"});
    // 1 MB is well within the size limit, but a run of zero bytes deflates to roughly a thousandth
    // of its length.
    cases.push_back({"over 100 times its size", buildZip({{"XK12T5.K3", std::string(1 << 20, '\0')}}),
                     "100 times its own size"});
    cases.push_back({"encrypted", buildZip(goodTurn(), ZipOptions{false, "secret"}), "encrypted"});
    // Stored without compression, so that the member's bytes can be found as they are in the
    // archive and changed below.
    std::string good = buildZip(goodTurn(), ZipOptions{true, {}});
    // A zip keeps its central directory at the end, so the first half has lost it.
    cases.push_back({"truncated", good.substr(0, good.size() / 2), "damaged"});
    std::string flipped = good;
    // The search finds the start of the member's data and 20 more lands inside it. The XOR always
    // changes the byte but no length, so only the checksum can tell.
    flipped[flipped.find(turnBytes('x').substr(0, 40)) + 20] ^= 0x55;  // inside the first member's bytes
    cases.push_back({"wrong checksum", flipped, "damaged"});
    // The first two bytes are enough for isPackedFile, so such a file gets as far as the reader
    // and must be refused there.
    cases.push_back({"not a zip after PK", std::string("PK not a zip at all"), "damaged"});
    return cases;
}

TEST(ZipArchive, HostileArchivesAreRefusedAndNothingIsWritten)
{
    for (const HostileCase& c : hostileCases()) {
        SCOPED_TRACE(c.name);
        ArchiveContents contents = readZipArchive(c.archive);
        EXPECT_FALSE(contents);
        // A refusal hands over no members at all, not even the good ones read before the bad one.
        EXPECT_TRUE(contents.members.empty());
        EXPECT_NE(contents.refusal.find(c.reason), std::string::npos) << contents.refusal;

        TempDir dir;
        // The archive lies one folder down, so that a member escaping through ".." would land in
        // dir, where the last check sees it.
        fs::create_directory(dir / "inner");
        std::string archive = (dir / "inner" / "PK12T5.K3").string();
        testing::writeFile(archive, c.archive);
        RecordingUserInterface ui;
        // With true, existing files are replaced without a question, so the one message counted
        // below can only be the refusal.
        UnpackReport report = unpackTurn(archive, ui, true);
        EXPECT_FALSE(report.ok);
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_NE(ui.messages[0].text.find("was not unpacked"), std::string::npos);
        EXPECT_EQ(folderFiles(dir / "inner").size(), 1u);
        EXPECT_EQ(folderFiles(dir.path()).size(), 1u);  // only "inner"
    }
}

TEST(ZipArchive, ReadsMembersWithoutTheirFoldersAndPassesOverFolderEntries)
{
    // Three entries give two members: the folder entry is dropped, and the others lose their
    // folder, whether it ends in a slash or a backslash. Letter case and order are kept.
    std::string archive = buildZip({{"game12/", "", ZipMember::Folder},
                                    {"game12/xk12t5.k3", turnBytes('x')},
                                    {"notes\\README.TXT", "hello"}});
    ArchiveContents contents = readZipArchive(archive);
    ASSERT_TRUE(contents) << contents.refusal;
    ASSERT_EQ(contents.members.size(), 2u);
    EXPECT_EQ(contents.members[0].name, "xk12t5.k3");
    EXPECT_EQ(contents.members[0].bytes, turnBytes('x'));
    EXPECT_EQ(contents.members[1].name, "README.TXT");
    EXPECT_TRUE(readZipArchive(buildZip({}))) << "an empty archive is read (and has no turn)";
}

TEST(ZipArchive, LimitsAreInclusive)
{
    // Exactly 64 members of plain text, one of exactly 8 MB that compresses less than 100 times.
    std::vector<ZipMember> members;
    for (int i = 0; i < 64; ++i)
        members.push_back({"AH12.K" + std::to_string(i), "x"});
    EXPECT_TRUE(readZipArchive(buildZip(members)));
    std::string eight(8 << 20, 'z');
    // Stored, because a deflated run of one letter would be refused for its ratio before the size
    // limit could be tested.
    EXPECT_TRUE(readZipArchive(buildZip({{"XK12T5.K3", eight}}, ZipOptions{true, {}})));
}

TEST(PackedTurn, TurnFilesAreUnpackedBesideTheArchiveAndOthersLeftInIt)
{
    TempDir dir;
    std::string archive = (dir / "PK12T5.K3").string();
    testing::writeFile(archive, buildZip({{"readme.txt", "hi"},
                                          {"xk12t5.k3", turnBytes('x')},
                                          {"SE12T4.K3", turnBytes('s')},
                                          {"AH12.K5", "heraldry"},
                                          {"Aux12.K3", "aux"},
                                          {"QV12T5.K3", "moves"}}));
    RecordingUserInterface ui;
    UnpackReport report = unpackTurn(archive, ui, false);
    ASSERT_TRUE(report.ok);
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(report.turnFile, (dir / "xk12t5.k3").string());
    std::map<std::string, std::string> files = folderFiles(dir.path());
    // The archive itself and the four turn files; readme.txt and the QV moves file stay packed.
    EXPECT_EQ(files.size(), 5u);
    EXPECT_EQ(files["xk12t5.k3"], turnBytes('x'));
    EXPECT_EQ(files["SE12T4.K3"], turnBytes('s'));
    EXPECT_EQ(files["AH12.K5"], "heraldry");
    EXPECT_EQ(files["Aux12.K3"], "aux");
    // The report has an entry for each member in archive order, including those left in the
    // archive, so the indexes match the list above.
    ASSERT_EQ(report.members.size(), 6u);
    EXPECT_EQ(report.members[0].fate, MemberFate::NotTurnFile);
    EXPECT_EQ(report.members[5].fate, MemberFate::NotTurnFile);
    EXPECT_EQ(report.members[1].fate, MemberFate::Written);
}

TEST(PackedTurn, IdenticalFilesArePassedOverAndDifferentOnesAskedAbout)
{
    TempDir dir;
    std::string archive = (dir / "PK12T5.K3").string();
    testing::writeFile(archive, buildZip(goodTurn()));
    testing::writeFile(dir / "XK12T5.K3", turnBytes('x'));
    // Another letter case on disk: the member replaces that file, no second one is made.
    testing::writeFile(dir / "se12t4.k3", "older results");

    RecordingUserInterface no;
    // The scripted answer to the one question expected. No gives up the whole unpacking, and the
    // question's default button is No as well.
    no.answers = {MessageResult::No};
    EXPECT_FALSE(unpackTurn(archive, no, false).ok);
    ASSERT_EQ(no.messages.size(), 1u);
    EXPECT_EQ(no.messages[0].buttons, MessageButtons::YesNoDefaultNo);
    EXPECT_NE(no.messages[0].text.find("se12t4.k3"), std::string::npos);
    EXPECT_EQ(no.messages[0].text.find("XK12T5.K3"), std::string::npos) << "an identical file is not asked about";
    EXPECT_EQ(testing::readFile(dir / "se12t4.k3"), "older results");

    RecordingUserInterface yes;
    yes.answers = {MessageResult::Yes};
    UnpackReport report = unpackTurn(archive, yes, false);
    ASSERT_TRUE(report.ok);
    EXPECT_EQ(report.members[0].fate, MemberFate::Identical);
    EXPECT_EQ(report.members[1].fate, MemberFate::Written);
    EXPECT_EQ(testing::readFile(dir / "se12t4.k3"), turnBytes('s'));
    // On a case-sensitive disk the upper-case name must not exist. On one that ignores case it
    // does exist, but then it is the same file, which equivalent() accepts.
    EXPECT_FALSE(fs::exists(dir / "SE12T4.K3") && !fs::equivalent(dir / "SE12T4.K3", dir / "se12t4.k3"));

    // Replacing without a question; everything now identical: nothing asked, nothing written.
    testing::writeFile(dir / "se12t4.k3", "older results");
    RecordingUserInterface quiet;
    // The first call overwrites the older file unasked. The second one may ask, but finds both
    // members identical and has no reason to.
    EXPECT_TRUE(unpackTurn(archive, quiet, true).ok);
    EXPECT_TRUE(unpackTurn(archive, quiet, false).ok);
    EXPECT_TRUE(quiet.messages.empty());
    EXPECT_EQ(testing::readFile(dir / "se12t4.k3"), turnBytes('s'));
}

TEST(PackedTurn, RefusesWhatWouldWriteThroughALinkOrOverTheArchiveOrHasNoTurn)
{
    TempDir dir;
    fs::create_directory(dir / "inner");
    std::string archive = (dir / "inner" / "PK12T5.K3").string();
    testing::writeFile(archive, buildZip(goodTurn()));
    testing::writeFile(dir / "outside", "keep");
    // Writing to this name would follow the link and change "outside". Even with replacing
    // allowed, the call must refuse.
    fs::create_symlink(dir / "outside", dir / "inner" / "SE12T4.K3");
    RecordingUserInterface ui;
    EXPECT_FALSE(unpackTurn(archive, ui, true).ok);
    EXPECT_EQ(testing::readFile(dir / "outside"), "keep");
    // XK12T5.K3 comes first in the archive and has nothing in its way, so its absence shows that
    // all targets are checked before the first write.
    EXPECT_FALSE(fs::exists(dir / "inner" / "XK12T5.K3"));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_NE(ui.messages[0].text.find("not a regular file"), std::string::npos);

    TempDir self;
    std::string named = (self / "XK12T5.K3").string();
    // The archive carries the name of its own first member, so unpacking would overwrite the file
    // being read.
    testing::writeFile(named, buildZip(goodTurn()));
    RecordingUserInterface selfUi;
    EXPECT_FALSE(unpackTurn(named, selfUi, true).ok);
    EXPECT_NE(selfUi.messages.at(0).text.find("replace the packed file itself"), std::string::npos);

    TempDir none;
    std::string noTurn = (none / "PK12T5.K3").string();
    testing::writeFile(noTurn, buildZip({{"SE12T4.K3", "s"}}));
    RecordingUserInterface noneUi;
    EXPECT_FALSE(unpackTurn(noTurn, noneUi, false).ok);
    EXPECT_NE(noneUi.messages.at(0).text.find("no turn-result (XK) file"), std::string::npos);
    // The SE file is a turn file, but without an XK file beside it nothing is written; only the
    // archive is left.
    EXPECT_EQ(folderFiles(none.path()).size(), 1u);
}

TEST(PackedTurn, RecognisedByItsFirstBytesWhateverItsName)
{
    TempDir dir;
    testing::writeFile(dir / "turn.zip", buildZip(goodTurn()));
    // Two matching bytes are enough here; whether the rest is a readable zip is found out later. A
    // folder or a missing file gives false instead of an error.
    testing::writeFile(dir / "XK12T5.K3", "PK but short");
    testing::writeFile(dir / "PK12T5.K3", "not packed");
    EXPECT_TRUE(isPackedFile((dir / "turn.zip").string()));
    EXPECT_TRUE(isPackedFile((dir / "XK12T5.K3").string()));
    EXPECT_FALSE(isPackedFile((dir / "PK12T5.K3").string()));
    EXPECT_FALSE(isPackedFile(dir.path().string()));
    EXPECT_FALSE(isPackedFile((dir / "missing").string()));
}

}  // namespace
}  // namespace marl
