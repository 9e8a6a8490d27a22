// The exported PNG and the printed PDF under a file-size limit and a read-only folder: the
// program exits 1 with the system's reason and the old file stays as it was.
#include <gtest/gtest.h>

#include <QProcess>
#include <unistd.h>

#include "tests/gui/GuiFixture.h"

namespace marl::gui {
namespace {

namespace fs = std::filesystem;

struct ProgramRun {
    int exitCode = -1;
    std::string error;
};

// Runs the program under bash with `setup` (ulimit, trap) before it.
ProgramRun runProgram(const fs::path& dir, const std::string& setup, const QString& mode, const fs::path& out, const fs::path& xk)
{
    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("MARLDESK_INI"), QString::fromStdString((dir / "MARLDESK.INI").string()));
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    env.remove(QStringLiteral("DISPLAY"));
    program.setProcessEnvironment(env);
    QString script = QString::fromStdString(setup) + QStringLiteral("; exec \"$0\" \"$@\"");
    program.start(QStringLiteral("/bin/bash"), {QStringLiteral("-c"), script, QStringLiteral(MARLDESK_GUI_PROGRAM), mode,
                                                QString::fromStdString(out.string()), QString::fromStdString(xk.string())});
    ProgramRun run;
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
        fs::permissions(dir / "out", fs::perms::owner_all);
        EXPECT_EQ(run.exitCode, 1) << run.error;
        EXPECT_NE(run.error.find("could not write " + out.string() + ": " + c.reason), std::string::npos) << run.error;
        EXPECT_EQ(testing::readFile(out), old);
        int files = 0;
        for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir / "out"))
            ++files;
        EXPECT_EQ(files, 1);

        // Without the fault the same command writes the file.
        run = runProgram(dir.path(), "true", QString::fromLatin1(c.mode), out, xk);
        EXPECT_EQ(run.exitCode, 0) << run.error;
        EXPECT_NE(testing::readFile(out), old);
    }
}

}  // namespace
}  // namespace marl::gui
