// The exported PNG and the printed PDF under a file-size limit and a read-only folder: the
// program exits 1 with the system's reason and the old file stays as it was.
#include <gtest/gtest.h>

#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <unistd.h>

#include "core/support/UserInterface.h"
#include "gui/PrintToFile.h"
#include "gui/map/MapImage.h"
#include "tests/gui/GuiFixture.h"
#include "tests/support/WriteFaults.h"

namespace marl::gui {
namespace {

namespace fs = std::filesystem;

// Checks what is left on disk and what is reported when a map image or a PDF cannot be written.
// Most of the work goes through a child process: a case makes its own temporary folder with a
// small turn file, runProgram starts the program under bash with a fault set up first, and the
// test reads exit code, standard error and output folder. The rest calls saveMapImage and
// printSafely in the test's own process. In the fault tests a good run follows the failed one, to
// show that the fault alone stopped the write.
struct ProgramRun {
    // Stays -1 when the program cannot be started or does not finish, which matches none of the
    // expected codes 0, 1 and 2.
    int exitCode = -1;
    std::string error;
};

// Runs the program under bash with `setup` (ulimit, trap) before it.
ProgramRun runProgram(const fs::path& dir, const std::string& setup, const QString& mode, const fs::path& out, const fs::path& xk)
{
    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("MARLDESK_INI"), QString::fromStdString((dir / "MARLDESK.INI").string()));
    // The child must not inherit the platform plugin or X display that the tests themselves run
    // with.
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    env.remove(QStringLiteral("DISPLAY"));
    program.setProcessEnvironment(env);
    // After `-c script` bash takes the next argument as $0, so "$@" starts at the mode: $1 is the
    // mode, $2 the output file, $3 the turn file. The setups with `dirname "$2"` depend on this
    // order. Because of exec the program replaces bash and keeps its limits and ignored signals,
    // and the exit code is the program's own.
    QString script = QString::fromStdString(setup) + QStringLiteral("; exec \"$0\" \"$@\"");
    program.start(QStringLiteral("/bin/bash"), {QStringLiteral("-c"), script, QStringLiteral(MARLDESK_GUI_PROGRAM), mode,
                                                QString::fromStdString(out.string()), QString::fromStdString(xk.string())});
    ProgramRun run;
    // False after 60 seconds and also when bash did not start; the caller then sees -1 and an
    // empty error text.
    if (!program.waitForFinished(60000))
        return run;
    run.exitCode = program.exitCode();
    run.error = program.readAllStandardError().toStdString();
    return run;
}

TEST(MapFilesUnderFaults, AFailedWriteExitsOneWithTheReasonAndKeepsTheOldFile)
{
    struct Case {
        const char* mode;
        const char* name;
        const char* setup;
        // XFSZ is ignored because its default action kills the process at the limit; ignored, the
        // write fails with "File too large". In bash `ulimit -f 1` allows 1024 bytes.
        const char* reason;
        bool needsNonRoot;
    } cases[] = {
        {"--export-map", "map.png", "trap '' XFSZ; ulimit -f 1", "File too large", false},
        {"--print-map", "map.pdf", "trap '' XFSZ; ulimit -f 1", "File too large", false},
        {"--export-map", "map.png", "chmod 555 \"$(dirname \"$2\")\"", "Permission denied", true},
        {"--print-map", "map.pdf", "chmod 555 \"$(dirname \"$2\")\"", "Permission denied", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.mode) + " with " + c.setup);
        if (c.needsNonRoot && ::geteuid() == 0)
            continue;  // root writes into any folder
        testing::TempDir dir;
        fs::path xk = testing::writeSmallTurn(dir.path());
        fs::create_directory(dir / "out");
        fs::path out = dir / "out" / c.name;
        const std::string old = "a good old file";
        testing::writeFile(out, old);

        ProgramRun run = runProgram(dir.path(), c.setup, QString::fromLatin1(c.mode), out, xk);
        // Undoes the chmod 555, so that the second run below can write into the folder.
        fs::permissions(dir / "out", fs::perms::owner_all);
        EXPECT_EQ(run.exitCode, 1) << run.error;
        EXPECT_NE(run.error.find("could not write " + out.string() + ": " + c.reason), std::string::npos) << run.error;
        EXPECT_EQ(testing::readFile(out), old);
        int files = 0;
        for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir / "out"))
            ++files;
        // The old file alone: a failed write leaves no temporary file beside it.
        EXPECT_EQ(files, 1);

        // Without the fault the same command writes the file.
        run = runProgram(dir.path(), "true", QString::fromLatin1(c.mode), out, xk);
        // The limit and the trap ended with the first bash process, so this run starts without
        // them.
        EXPECT_EQ(run.exitCode, 0) << run.error;
        EXPECT_NE(testing::readFile(out), old);
    }
}

// The image is PNG: a name that says another format is a wrong command line and nothing is
// written; the extension's letter case does not matter.
TEST(MapFilesUnderFaults, ExportMapWritesOnlyWhatTheNameSays)
{
    struct Case {
        // "map" has no extension and "map.png.txt" ends in another one: the last extension
        // decides.
        const char* name;
        int exitCode;
    } cases[] = {{"map.jpg", 2}, {"map.JPEG", 2}, {"map", 2}, {"map.png.txt", 2}, {"MAP.PNG", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing::TempDir dir;
        fs::path xk = testing::writeSmallTurn(dir.path());
        fs::create_directory(dir / "out");
        fs::path out = dir / "out" / c.name;
        ProgramRun run = runProgram(dir.path(), "true", QStringLiteral("--export-map"), out, xk);
        EXPECT_EQ(run.exitCode, c.exitCode) << run.error;
        if (c.exitCode == 0) {
            EXPECT_TRUE(testing::readFile(out).starts_with("\x89PNG"));
        } else {
            EXPECT_NE(run.error.find("marldesk: " + out.string() +
                                     ": the map image is written as PNG: the file name must end in .png\n"
                                     "usage: marldesk --export-map OUT.png XKFILE\n"),
                      std::string::npos)
                << run.error;
            EXPECT_TRUE(fs::is_empty(dir / "out"));
        }
    }
    // The menu's export goes through the same writer and refuses the same names.
    QString error;
    // The folder does not exist either, yet the error is about the name: the name is checked
    // before the file is opened.
    EXPECT_FALSE(saveMapImage(QImage(4, 4, QImage::Format_RGB32), QStringLiteral("/nonexistent/map.jpg"), &error));
    EXPECT_EQ(error.toStdString(), "the map image is written as PNG: the file name must end in .png");
}

TEST(PrintToFile, APdfThatCannotBeWrittenIsReportedAndTheOldFileStays)
{
    testing::TempDir dir;
    fs::path out = dir / "orders.pdf";
    testing::writeFile(out, "a good old file");
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(out.string()));
    // Draws two pages on whatever device it is handed; the "/Count 2" check below depends on the
    // newPage call.
    auto paint = [](QPagedPaintDevice& device) {
        QPainter painter(&device);
        painter.drawText(100, 100, QStringLiteral("Arden"));
        device.newPage();
        painter.drawText(100, 100, QStringLiteral("Tollmark"));
    };
    RecordingUserInterface ui;
    {
        // The inner block ends the limit before the file is read back and printed again.
        testing::ScopedFileSizeLimit limit(512);
        EXPECT_FALSE(printSafely(printer, paint, ui));
    }
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "Could not write the printed document " + out.string() + ": File too large");
    EXPECT_EQ(testing::readFile(out), "a good old file");

    // The same printer object is used again, so a failed print must leave it usable.
    EXPECT_TRUE(printSafely(printer, paint, ui));
    std::string pdf = testing::readFile(out);
    EXPECT_TRUE(pdf.starts_with("%PDF")) << pdf.substr(0, 20);
    // A PDF's page tree holds its number of pages under /Count.
    EXPECT_NE(pdf.find("/Count 2"), std::string::npos);
    int files = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir.path()))
        ++files;
    EXPECT_EQ(files, 1);
}

}  // namespace
}  // namespace marl::gui
