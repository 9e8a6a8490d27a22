/*
 * Carries out the core's requests for messages, status text, clipboard and pointer with Qt
 * widgets. Text for windows and the status bar passes through displayText, which turns the core's
 * bytes into a QString. The message windows run modally, so the caller waits until the user closes
 * them. The wait cursor and the arrow shown over it share the application's stack of override
 * cursors, so pushes and pops must balance.
 */
#include "gui/QtUserInterface.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QMessageBox>
#include <QStatusBar>

#include "core/orders/CheckReport.h"
#include "core/support/MessageText.h"
#include "gui/Encoding.h"
#include "gui/MessageWindow.h"

namespace marl::gui {

namespace {

// Texts from the core end lines with CR LF; Qt wants LF.
QString displayText(std::string_view bytes)
{
    // Game texts are Windows-1252; paths are spelled as the file system spells them.
    QString s;
    for (const MessagePart& part : messageParts(bytes)) {
        if (part.isPath)
            s += QFile::decodeName(QByteArray(part.bytes.data(), static_cast<qsizetype>(part.bytes.size())));
        else
            s += fromGameText(part.bytes);
    }
    // Done after the parts are joined, so a CR ending one part and an LF starting the next still
    // become one line break.
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return s;
}

QMessageBox::Icon qtIcon(MessageIcon icon)
{
    switch (icon) {
    case MessageIcon::None: return QMessageBox::NoIcon;
    case MessageIcon::Exclamation: return QMessageBox::Warning;
    case MessageIcon::Information: return QMessageBox::Information;
    case MessageIcon::Question: return QMessageBox::Question;
    case MessageIcon::Stop: return QMessageBox::Critical;
    }
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons qtButtons(MessageButtons buttons)
{
    switch (buttons) {
    case MessageButtons::Ok: return QMessageBox::Ok;
    case MessageButtons::OkCancel: return QMessageBox::Ok | QMessageBox::Cancel;
    // Both give the same two buttons; messageBox adds the default button for the second.
    case MessageButtons::YesNo:
    case MessageButtons::YesNoDefaultNo: return QMessageBox::Yes | QMessageBox::No;
    case MessageButtons::YesNoCancel: return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    }
    return QMessageBox::Ok;
}

}  // namespace

// Pushes an arrow only when an override cursor is already set. `active` remembers that, so the
// destructor pops exactly what was pushed and uncovers the earlier cursor.
QtUserInterface::ArrowWhileAsking::ArrowWhileAsking() : active(QGuiApplication::overrideCursor() != nullptr)
{
    if (active)
        QGuiApplication::setOverrideCursor(Qt::ArrowCursor);
}

QtUserInterface::ArrowWhileAsking::~ArrowWhileAsking()
{
    if (active)
        QGuiApplication::restoreOverrideCursor();
}

void QtUserInterface::setStatusBar(QStatusBar* statusBar) { statusBar_ = statusBar; }

QWidget* QtUserInterface::owner() const
{
    // An open dialog comes first, so that a message raised from inside it appears above it instead
    // of behind.
    if (QWidget* w = QApplication::activeModalWidget())
        return w;
    // The QPointer turns null when the widget is destroyed, and the active window then serves
    // instead.
    if (owner_)
        return owner_.data();
    return QApplication::activeWindow();
}

MessageResult QtUserInterface::messageBox(std::string_view text, std::string_view caption, MessageIcon icon,
                                          MessageButtons buttons)
{
    QMessageBox box(qtIcon(icon), displayText(caption), displayText(text), qtButtons(buttons), owner());
    box.setObjectName(QStringLiteral("messageBox"));
    // Enter and Escape both answer No here, so Yes has to be chosen deliberately.
    if (buttons == MessageButtons::YesNoDefaultNo) {
        box.setDefaultButton(QMessageBox::No);
        box.setEscapeButton(QMessageBox::No);
    }
    // A message in the middle of a long operation shows the normal pointer while it waits.
    ArrowWhileAsking arrow;
    switch (box.exec()) {
    case QMessageBox::Ok: return MessageResult::Ok;
    case QMessageBox::Cancel: return MessageResult::Cancel;
    case QMessageBox::Yes: return MessageResult::Yes;
    case QMessageBox::No: return MessageResult::No;
    default: break;
    }
    // Closing the box with its title bar answers Cancel where there is one.
    return buttons == MessageButtons::Ok || buttons == MessageButtons::YesNo || buttons == MessageButtons::YesNoDefaultNo
               ? firstButtonAnswer(buttons)
                                                                             : MessageResult::Cancel;
}

void QtUserInterface::messageWindow(std::string_view title, std::string_view text)
{
    MessageWindow window(displayText(title), displayText(text), owner());
    ArrowWhileAsking arrow;
    window.exec();
}

void QtUserInterface::checkReportWindow(std::string_view title, const CheckReportPages& report)
{
    // All four texts are converted before the window opens, as it can switch between the full and
    // the shortened report while it runs.
    CheckReportTexts texts;
    texts.full = displayText(report.full);
    texts.hidden = displayText(report.hidden);
    texts.summary = displayText(report.summary);
    texts.hiddenSummary = displayText(report.hiddenSummary);
    MessageWindow window(displayText(title), texts, owner());
    ArrowWhileAsking arrow;
    window.exec();
}

void QtUserInterface::beep() { QApplication::beep(); }

// Without a status bar, or after it has been destroyed, the text is dropped.
void QtUserInterface::statusText(std::string_view text)
{
    if (statusBar_) {
        statusBar_->showMessage(displayText(text));
        statusBar_->repaint();  // long commands show their progress before returning to the event loop
    }
}

bool QtUserInterface::putClipboard(std::string_view bytes)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard)
        return false;
    // Decoded entirely as game text: unlike displayText, this neither treats paths separately nor
    // changes CR LF.
    clipboard->setText(fromGameText(bytes));
    return true;
}

// Calls nest: after two begins, the first end still leaves a wait cursor and the second removes
// it. Each begin therefore needs its own end, also on early returns.
void QtUserInterface::beginWaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }

void QtUserInterface::endWaitCursor() { QGuiApplication::restoreOverrideCursor(); }

}  // namespace marl::gui
