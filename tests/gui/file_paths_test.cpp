// File paths whose bytes are not UTF-8 (a folder "lat1-\xe9t\xe9" from an old disk) keep their
// bytes from the command line and from a drop to the file system calls.
#include <gtest/gtest.h>

#include <QMimeData>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "gui/FilePaths.h"
#include "tests/gui/GuiFixture.h"

namespace marl::gui {
namespace {

namespace fs = std::filesystem;

TEST(FilePaths, BytesGoThroughQtAndBackUnchanged)
{
    const std::string cases[] = {
        "/plain/XK12T5.K3",
        "/d/lat1-\xe9t\xe9/XK12T5.K3",               // Latin-1
        "/d/\xc3\xbc dir/\xf0\x9f\x99\x82",          // valid UTF-8, a character beyond the BMP
        "/d/\xed\xa0\x80/\xc0\xaf/\xf4\x90\x80\x80",  // a surrogate, an overlong '/', beyond U+10FFFF
        "/d/\xe2\x82/\xff\x80",                        // a sequence cut short, stray bytes
    };
    for (const std::string& path : cases) {
        QString shown = pathToQString(path);
        EXPECT_EQ(pathToBytes(shown), path) << path;
    }
    EXPECT_EQ(pathToQString("/d/\xc3\xbc"), QString::fromUtf8("/d/\xc3\xbc"));
    EXPECT_EQ(pathToBytes(QString::fromUtf8("/d/\xc3\xbc")), "/d/\xc3\xbc");

    QMimeData drop;
    drop.setData(QStringLiteral("text/uri-list"), "# a comment\r\nfile:///d/lat1-%E9t%E9/XK12T5.K3\r\nfile://localhost/d/a%20b\r\n");
    QStringList files = droppedFiles(drop);
    ASSERT_EQ(files.size(), 2);
    EXPECT_EQ(pathToBytes(files[0]), "/d/lat1-\xe9t\xe9/XK12T5.K3");
    EXPECT_EQ(pathToBytes(files[1]), "/d/a b");
}

// The map export and print of a turn in such a folder, as a player runs them.
TEST(FilePaths, TheMapOfATurnInAFolderOfLatin1NameIsExportedAndPrinted)
{
    testing::TempDir dir;
    const fs::path folder = dir / "lat1-\xe9t\xe9";
    fs::create_directory(folder);
    fs::copy_file(testing::writeSmallTurn(dir.path()), folder / "XK12T5.K3");
    for (const char* mode : {"--export-map map.png", "--print-map map.pdf"}) {
        SCOPED_TRACE(mode);
        std::string out = std::string(mode).substr(std::string(mode).find(' ') + 1);
        std::string command = "cd '" + dir.path().string() + "' && MARLDESK_INI=MARLDESK.INI QT_QPA_PLATFORM=offscreen '" +
                              MARLDESK_GUI_PROGRAM + "' " + std::string(mode, std::string(mode).find(' ')) +
                              " \"$(printf 'lat1-\\351t\\351/" + out + "')\" \"$(printf 'lat1-\\351t\\351/XK12T5.K3')\"" +
                              " 2>'" + (dir / "err.txt").string() + "'";
        int status = std::system(command.c_str());
        EXPECT_EQ(status, 0) << testing::readFile(dir / "err.txt");
        EXPECT_GT(fs::file_size(folder / out), 1000u);
    }
}

}  // namespace
}  // namespace marl::gui
