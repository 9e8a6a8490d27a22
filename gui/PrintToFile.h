#pragma once
// Printing to a PDF file goes through the one safe writer: the pages are made in memory on the
// printer's page layout and the file is replaced only once the whole document is there.  Any
// other printer is printed on directly.
#include <functional>
#include <memory>

class QPagedPaintDevice;
class QPrinter;

namespace marl {
class UserInterface;
}

namespace marl::gui {

// The resolution of every printout and printed file.
inline constexpr int kPrintResolution = 300;

// The application's printer (its settings last for the session); without an application (the
// tests, the command line) a printer of its own, kept in `own`.
QPrinter& sessionPrinter(std::unique_ptr<QPrinter>& own);

// Prints with `paint` on `printer`, or into its PDF file.  A file that cannot be written is
// reported through `ui` with its path and the system's reason; returns false then.
bool printSafely(QPrinter& printer, const std::function<void(QPagedPaintDevice&)>& paint, UserInterface& ui);

}  // namespace marl::gui
