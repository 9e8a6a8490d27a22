/*
 * Paints the map page by page through one loop, printMapPages, whether the device is a printer, a
 * preview or a PDF held in memory. The window commands give it a MapView's document, state and
 * display options with a fresh copy of the settings; the command line gives it the same things
 * from a HeadlessMap. Print area and origin are merely stored in the view's state, where the next
 * print picks them up. A job runs in a fixed order: beginMapPrinting, the pages, endMapPrinting.
 */
#include "gui/PreviewZoom.h"
#include "gui/FilePaths.h"
#include "gui/map/MapPrint.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QStandardPaths>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <system_error>

#include "core/document/HeadlessOpen.h"
#include "core/map/MapPrinting.h"
#include "core/model/ResultsOptions.h"
#include "core/support/Profile.h"
#include "core/support/SafeFile.h"
#include "core/support/StderrUserInterface.h"
#include "core/support/ViewSettings.h"
#include "gui/Application.h"
#include "gui/Encoding.h"
#include "gui/OptionDialogs.h"
#include "gui/map/MapImage.h"
#include "gui/PrintToFile.h"
#include "gui/map/MapView.h"
#include "gui/map/QtMapPainter.h"

namespace marl::gui {

namespace {


// The view as the printout sees it: the pane's zoom does not reach the paper, which is laid out
// from the actual-size map and the print scales.
MapViewState printedState(const MapView& view)
{
    MapViewState state = view.state();
    // The state is a copy, so this reset leaves the pane's own zoom as it is.
    state.metrics = MapMetrics{};
    return state;
}

// Returned by value because a job may change the map scale while it runs; without an Application
// the defaults serve.
AppSettings jobSettings()
{
    Application* app = Application::instance();
    return app ? app->settings() : AppSettings{};
}

}  // namespace

int printMapPages(const GameDocument& doc, const MapViewState& view, const MapDisplayOptions& options,
                  AppSettings& settings, QPagedPaintDevice& printer)
{
    QPainter painter;
    if (!painter.begin(&printer))
        return 0;
    // The layout is measured at the device's own resolution, and just the width and height of the
    // area are passed on.
    QRect area = printer.pageLayout().paintRectPixels(printer.logicalDpiX());
    MapPrintJob job = beginMapPrinting(doc, view, settings, area.width(), area.height());
    int printed = 0;
    for (int k = 1; k <= job.pageCount; ++k) {
        // The painter starts on an open first page, so three pages need two calls.
        if (k > 1)
            printer.newPage();
        MapPrintPage page = layoutPrintPage(doc, view, settings, job, k);
        painter.save();
        painter.setFont(QtMapPainter::mainFont(page.headerHeight));
        painter.setPen(Qt::black);
        painter.drawText(QRect(page.headerAt.x, page.headerAt.y, std::max(area.width() - page.headerAt.x, 1),
                               page.headerHeight * 2),
                         Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, fromGameText(page.header));
        // Bands are placed from the map's top, the header from the page's: with mapTop 200, a band
        // at top 500 lands at 700. The save and restore around each band and page keep these
        // shifts from adding up.
        painter.translate(0, page.mapTop);
        QtMapPainter canvas(painter);
        for (const MapPrintBand& band : page.bands) {
            painter.save();
            painter.translate(0, band.top);
            paintMap(doc, band.view, options, page.request, canvas);
            painter.restore();
        }
        painter.restore();
        ++printed;
        // The layout can end the job before pageCount; the loop breaks instead of returning so
        // that endMapPrinting still restores the settings.
        if (!page.continuePrinting)
            break;
    }
    endMapPrinting(job, settings);
    painter.end();
    return printed;
}

void printMapView(MapView& view)
{
    std::unique_ptr<QPrinter> own;
    QPrinter& printer = sessionPrinter(own);
    QPrintDialog dialog(&printer, &view);
    dialog.setObjectName(QStringLiteral("printDialog"));
    if (dialog.exec() != QDialog::Accepted)
        return;
    AppSettings settings = jobSettings();
    printSafely(
        printer,
        [&](QPagedPaintDevice& device) {
            printMapPages(view.document(), printedState(view), view.displayOptions(), settings, device);
        },
        view.document().ui());
}

void printPreviewMapView(MapView& view)
{
    std::unique_ptr<QPrinter> own;
    QPrinter& printer = sessionPrinter(own);
    QPrintPreviewDialog preview(&printer, &view);
    preview.setObjectName(QStringLiteral("printPreview"));
    // Connected before the preview runs, so that its first paint request is answered too.
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &view, [&view](QPrinter* p) {
        // Every repaint of the preview is a job of its own.
        AppSettings settings = jobSettings();
        printMapPages(view.document(), printedState(view), view.displayOptions(), settings, *p);
    });
    runPreview(preview);
}

void printAreaCommand(MapView& view)
{
    PrintAreaDialog dialog(view.state(), view.window());
    if (dialog.exec() != QDialog::Accepted)
        return;
    MapViewState& s = view.state();
    // Stored only on acceptance; a cancelled dialog leaves the old area in place.
    s.printFirstColumn = dialog.result().printFirstColumn;
    s.printEndColumn = dialog.result().printEndColumn;
    s.printFirstRow = dialog.result().printFirstRow;
    s.printEndRow = dialog.result().printEndRow;
    view.viewport()->update();
}

bool canSetOrigin(const MapView& view) { return isWrapMode(view.state(), MapGrid::of(view.document())); }

void setOriginCommand(MapView& view)
{
    if (!canSetOrigin(view))
        return;
    ViewOriginDialog dialog(view.state(), view.window());
    if (dialog.exec() != QDialog::Accepted)
        return;
    // printedState copies this column too, so printouts start where the pane does.
    view.state().originColumn = dialog.result().originColumn;
    view.viewport()->update();
}

// The count is tested first, so argv[1] is read only when it exists.
bool isPrintMapRequest(int argc, char** argv) { return argc >= 2 && std::strcmp(argv[1], kPrintMapOption) == 0; }

int printMapCommand(const QStringList& arguments)
{
    int status = 0;
    std::unique_ptr<HeadlessMap> map =
        openHeadlessMap(arguments, kPrintMapOption, "marldesk --print-map OUT.pdf XKFILE", status);
    if (!map)
        return status;

    // Index 2 is OUT, after the program name and the option; openHeadlessMap has already checked
    // the command line.
    std::string target = absolutePathBytes(arguments[2]);
    auto fail = [&](const std::string& why) {
        std::fprintf(stderr, "marldesk: could not write %s: %s\n", target.c_str(), why.c_str());
        return 1;
    };
    std::error_code ec;
    // With an error code the test does not throw: a failed lookup counts as no directory, before
    // any page is painted.
    if (!std::filesystem::is_directory(std::filesystem::path(target).parent_path(), ec))
        return fail("no such directory");
    // The PDF is made in memory, on the printer's page layout, and written by the one safe
    // writer: the file at OUT changes only once the whole document is there.
    QByteArray pdf;
    int pages = 0;
    {
        // The inner scope ends the writer and the buffer before pdf is read.
        QBuffer buffer(&pdf);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setResolution(kPrintResolution);
        {
            // This printer only lends its default page layout; nothing is painted on it.
            QPrinter printer(QPrinter::HighResolution);
            writer.setPageLayout(printer.pageLayout());
        }
        pages = printMapPages(*map->doc, map->state, map->options, map->settings, writer);
    }
    if (pages == 0 || pdf.isEmpty())
        return fail("the printer could not be opened");
    // The size is passed explicitly because PDF data may contain zero bytes.
    if (WriteResult written = writeFileSafely(target, std::string_view(pdf.constData(), pdf.size())); !written)
        return fail(failureReason(written));
    return 0;
}

}  // namespace marl::gui
