/*
 * Picks the printer for a job and runs the caller's paint function on it or, for a PDF with a file
 * name, on a writer in memory whose bytes then go to disk in one call.
 */
#include "gui/PrintToFile.h"

#include "gui/Application.h"
#include "gui/FilePaths.h"

#include <QBuffer>
#include <QFile>
#include <QPdfWriter>
#include <QPrinter>

#include "core/support/Format.h"
#include "core/support/MessageText.h"
#include "core/support/SafeFile.h"
#include "core/support/UserInterface.h"

namespace marl::gui {

QPrinter& sessionPrinter(std::unique_ptr<QPrinter>& own)
{
    if (Application* app = Application::instance())
        return app->printer();
    // Each call without an application replaces the printer in `own`, so a reference returned
    // earlier for the same pointer is no longer valid.
    own = std::make_unique<QPrinter>(QPrinter::HighResolution);
    own->setResolution(kPrintResolution);
    return *own;
}

bool printSafely(QPrinter& printer, const std::function<void(QPagedPaintDevice&)>& paint, UserInterface& ui)
{
    if (printer.outputFormat() != QPrinter::PdfFormat || printer.outputFileName().isEmpty()) {
        paint(printer);
        return true;
    }
    QByteArray pdf;
    {
        QBuffer buffer(&pdf);
        buffer.open(QIODevice::WriteOnly);
        // Declared after the buffer so that it is destroyed first, while its device still exists;
        // `pdf` is read only once both are gone.
        QPdfWriter writer(&buffer);
        writer.setResolution(printer.resolution());
        writer.setPageLayout(printer.pageLayout());
        writer.setTitle(printer.docName());
        writer.setCreator(printer.creator());
        paint(writer);
    }
    std::string path = dialogPathToBytes(printer.outputFileName());
    WriteResult written = writeFileSafely(path, std::string_view(pdf.constData(), static_cast<size_t>(pdf.size())));
    if (!written)
        ui.messageBox(format("Could not write the printed document %s: %s", filePathText(path).c_str(),
                             filePathText(failureReason(written)).c_str()));
    return written.ok;
}

}  // namespace marl::gui
