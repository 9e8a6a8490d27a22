// Printing the map: the program's --print-map mode, and the map view's Print Area and Set Origin
// commands through the main frame.
#include <gtest/gtest.h>

#include <QAction>
#include <QLineEdit>
#include <QPrintPreviewWidget>
#include <QProcess>
#include <QPushButton>

#include "core/map/HexGeometry.h"
#include "gui/Application.h"
#include "gui/Commands.h"
#include "gui/DocumentFrame.h"
#include "gui/MainWindow.h"
#include "gui/map/MapPrint.h"
#include "gui/map/MapView.h"
#include "tests/gui/GuiFixture.h"

namespace marl::gui {
namespace {

using testing::AppFixture;
using testing::ModalAnswers;
namespace fs = std::filesystem;

std::string fileText(const fs::path& p) { return testing::readFile(p); }

// The exit code starts at -1, which none of the tests expect, so a run that never finished can't
// pass for a success (0) or a reported failure (1).
struct PrintRun {
    int exitCode = -1;
    QString error;
};
// Runs the built program as a separate process on the given settings file, so neither the user's
// own settings nor the test's application object take part. Blocks until the program ends or a
// minute has passed.
PrintRun runPrintMap(const fs::path& ini, const QString& out, const QString& xk)
{
    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("MARLDESK_INI"), QString::fromStdString(ini.string()));
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));  // the mode picks the offscreen platform itself
    env.remove(QStringLiteral("DISPLAY"));
    program.setProcessEnvironment(env);
    program.start(QStringLiteral(MARLDESK_GUI_PROGRAM), {QStringLiteral("--print-map"), out, xk});
    PrintRun run;
    // False on a timeout and also when the program could not be started; the result then keeps its
    // -1 and an empty error text.
    if (!program.waitForFinished(60000))
        return run;
    run.exitCode = program.exitCode();
    run.error = QString::fromLocal8Bit(program.readAllStandardError());
    return run;
}

// The four runs share one folder and one settings file. The first run finds no settings written by
// the test, and the scale written before the second stays in force for the rest.
TEST(MapPrintCommandLine, WritesOnePdfPageOrOnePerGroupOfColumns)
{
    testing::TempDir dir;
    fs::path xk = testing::writeSmallTurn(dir.path());
    fs::path ini = dir.path() / "MARLDESK.INI";
    QString qxk = QString::fromStdString(xk.string());
    fs::path out = dir.path() / "map.pdf";

    // The small turn knows columns 05..07: one page at the default scale.
    PrintRun run = runPrintMap(ini, QString::fromStdString(out.string()), qxk);
    EXPECT_EQ(run.exitCode, 0) << run.error.toStdString();
    std::string pdf = fileText(out);
    EXPECT_TRUE(pdf.starts_with("%PDF")) << pdf.substr(0, 20);
    // A PDF's page tree records its number of pages as /Count, so searching the raw bytes is
    // enough to tell how many were printed.
    EXPECT_NE(pdf.find("/Count 1"), std::string::npos);

    // Cells ten times as wide leave room for two columns a page: two pages, overlapping by one.
    testing::writeFile(ini, "[Printing]\r\nMapScale=10.000000\r\n");
    // Columns 05, 06 and 07 at two a page give 05-06 and 06-07. The output replaces the first
    // run's file at the same path.
    run = runPrintMap(ini, QString::fromStdString(out.string()), qxk);
    EXPECT_EQ(run.exitCode, 0) << run.error.toStdString();
    pdf = fileText(out);
    EXPECT_NE(pdf.find("/Count 2"), std::string::npos);
    for (const auto& e : fs::directory_iterator(dir.path()))
        EXPECT_EQ(e.path().string().find(".partial"), std::string::npos) << e.path();

    fs::path bad = dir.path() / "missing" / "map.pdf";
    run = runPrintMap(ini, QString::fromStdString(bad.string()), qxk);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.error.contains(QStringLiteral("could not write"))) << run.error.toStdString();
    EXPECT_FALSE(fs::exists(bad));

    // The output path already worked above, so the failing exit code comes from the turn file
    // named here.
    run = runPrintMap(ini, QString::fromStdString(out.string()), QString::fromStdString((dir.path() / "XK12T5.K9").string()));
    EXPECT_EQ(run.exitCode, 1);
}

// The application with the small turn open in its main window. The pointers belong to the
// application in f and are valid only as long as it is; map stays null if no frame opened, so
// tests assert it before use.
struct OpenTurn {
    AppFixture f;
    GameDocument* doc = nullptr;
    MainWindow* main = nullptr;
    MapView* map = nullptr;
    OpenTurn()
    {
        fs::path xk = testing::writeSmallTurn(f.dir.path());
        doc = f.app->OpenDocumentFile(QString::fromStdString(xk.string()));
        main = f.app->mainWindow();
        testing::settle();
        if (!main->frames().isEmpty())
            map = main->frames().front()->mapView();
    }
};

// Builds an answer for a modal dialog: types the texts into the line edits with the given object
// names, then presses the named button. A name that matches no edit is passed over.
std::function<void(QWidget*)> fill(std::vector<std::pair<const char*, const char*>> fields, const char* button)
{
    return [fields, button](QWidget* d) {
        for (auto [name, text] : fields)
            if (auto* edit = d->findChild<QLineEdit*>(QLatin1String(name)))
                edit->setText(QLatin1String(text));
        // The click is queued so that it happens after this handler has returned. Without the
        // button the dialog is closed instead, or its modal loop would keep the test waiting.
        if (auto* b = d->findChild<QPushButton*>(QLatin1String(button)))
            QMetaObject::invokeMethod(b, &QPushButton::click, Qt::QueuedConnection);
        else
            d->close();
    };
}

TEST(MapPrintCommands, PreviewOpensAtPageWidth)
{
    OpenTurn t;
    ASSERT_NE(t.map, nullptr);
    // Not a zoom mode, so the check below fails if no preview widget was found.
    int zoomMode = -1;
    bool fitWidthChecked = false;
    {
        ModalAnswers answers({[&](QWidget* w) {
            if (auto* widget = w->findChild<QPrintPreviewWidget*>())
                zoomMode = widget->zoomMode();
            // Action texts carry & as the mnemonic mark, which has to go before comparing.
            for (QAction* a : w->findChildren<QAction*>())
                if (a->text().remove('&') == QStringLiteral("Fit width"))
                    fitWidthChecked = a->isChecked();
            // Ends the preview, which lets the call below return.
            w->close();
        }});
        printPreviewMapView(*t.map);
        EXPECT_EQ(answers.answered(), 1);
    }
    EXPECT_EQ(zoomMode, QPrintPreviewWidget::FitToWidth);
    EXPECT_TRUE(fitWidthChecked);
}

TEST(MapPrintCommands, PrintAreaAndSetOriginEditTheMapView)
{
    OpenTurn t;
    ASSERT_NE(t.map, nullptr);
    QAction* area = t.main->action(cmd::PrintArea);
    QAction* origin = t.main->action(cmd::SetOrigin);
    t.main->updateCommands();
    EXPECT_TRUE(area->isEnabled());
    // The small turn's known provinces do not reach both edges of the map: no wrap, no origin.
    EXPECT_FALSE(origin->isEnabled());

    // A copy, not a reference: it must keep the values from before the dialog.
    MapViewState before = t.map->state();
    {
        ModalAnswers answers({fill({{"printLeft", "9"}, {"printRight", "1"}}, "cancelButton")});
        area->trigger();
        EXPECT_EQ(answers.answered(), 1);
    }
    EXPECT_EQ(t.map->state().printFirstColumn, before.printFirstColumn);
    EXPECT_EQ(t.map->state().printEndColumn, before.printEndColumn);
    {
        ModalAnswers answers({fill({{"printLeft", "28"}, {"printRight", "3"}, {"printTop", "2"}, {"printBottom", "9"}}, "okButton")});
        area->trigger();
        EXPECT_EQ(answers.answered(), 1);
    }
    // The dialog counts from 1 and includes the last column and row; the state counts from 0 and
    // its ends are exclusive. So left 28 becomes 27 while right 3 stays 3, and rows 2 to 9 become
    // 1 and 9. A left column beyond the right one is kept as typed, not swapped.
    EXPECT_EQ(t.map->state().printFirstColumn, 27);
    EXPECT_EQ(t.map->state().printEndColumn, 3);
    EXPECT_EQ(t.map->state().printFirstRow, 1);
    EXPECT_EQ(t.map->state().printEndRow, 9);

    // A map that spans every column wraps: the origin may be set.
    MapGrid grid = MapGrid::of(*t.doc);
    // Writes straight into the view's own state, so the command must be updated again before its
    // enabled flag follows.
    t.map->state().firstColumn = 0;
    t.map->state().endColumn = grid.ncols;
    t.main->updateCommands();
    // Triggering a disabled action does nothing, so no dialog would appear to be answered.
    ASSERT_TRUE(origin->isEnabled());
    {
        ModalAnswers answers({fill({{"originColumn", "12"}}, "okButton")});
        origin->trigger();
        EXPECT_EQ(answers.answered(), 1);
    }
    // Column 12 as typed, counted from 0.
    EXPECT_EQ(t.map->state().originColumn, 11);
}

}  // namespace
}  // namespace marl::gui
