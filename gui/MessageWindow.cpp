/*
 * Both constructors run build(), which makes the text box and OK button and restores the stored
 * size, and then fill the text through setText(). The report form adds a summary and a check box
 * above the text, and each toggle swaps both strings through showReport() and stores the choice.
 * Closing goes through done(), which stores the size. Without an Application instance the window
 * still works, with default settings and nothing saved.
 */
#include "gui/MessageWindow.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QGuiApplication>
#include <QScreen>
#include <QScrollBar>
#include <QTextCursor>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "core/support/ViewSettings.h"
#include "gui/Application.h"
#include "gui/TextFont.h"

namespace marl::gui {

MessageWindow::MessageWindow(const QString& title, const QString& text, QWidget* parent) : QDialog(parent)
{
    build(title);
    setText(text);
}

MessageWindow::MessageWindow(const QString& title, const CheckReportTexts& report, QWidget* parent)
    : QDialog(parent), report_(report)
{
    // Must come first: it creates the layout cast to QVBoxLayout below and the edit_ that
    // showReport() fills.
    build(title);
    summary_ = new QLabel(this);
    summary_->setObjectName(QStringLiteral("reportSummary"));
    hide_ = new QCheckBox(QStringLiteral("&Hide characters without orders"), this);
    hide_->setObjectName(QStringLiteral("hideWithoutOrders"));
    summary_->setWordWrap(true);
    auto* row = new QHBoxLayout;
    row->addWidget(hide_);
    row->addStretch(1);
    auto* box = static_cast<QVBoxLayout*>(layout());
    box->insertWidget(0, summary_);
    box->insertLayout(1, row);
    Application* app = Application::instance();
    // Set before the signal is connected, so restoring the choice does not write it back; the text
    // is therefore filled by an explicit call.
    hide_->setChecked(app && readHideCharactersWithoutOrders(app->profile()));
    showReport(hide_->isChecked());
    connect(hide_, &QCheckBox::toggled, this, [this](bool hide) {
        showReport(hide);
        if (Application* a = Application::instance())
            writeHideCharactersWithoutOrders(a->profile(), hide);
    });
}

void MessageWindow::build(const QString& title)
{
    setObjectName(QStringLiteral("messageWindow"));
    setWindowTitle(title);
    setSizeGripEnabled(true);
    auto* layout = new QVBoxLayout(this);
    edit_ = new QPlainTextEdit(this);
    edit_->setObjectName(QStringLiteral("messageText"));
    edit_->setReadOnly(true);
    edit_->setFont(textViewFont(16));
    edit_->setLineWrapMode(QPlainTextEdit::NoWrap);
    layout->addWidget(edit_, 1);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addWidget(buttons);
    MessageWindowSize size;
    if (Application* app = Application::instance())
        size = readMessageWindowSize(app->profile());
    setMinimumSize(MessageWindowSize::kMinWidth, MessageWindowSize::kMinHeight);
    // Never larger than the screen it opens on.
    if (QScreen* screen = (parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen())) {
        QSize room = screen->availableSize();
        // Integer nine tenths of the free screen area: with 1080 pixels available, a stored height
        // of 1200 becomes 972 and one of 600 stays. The minimum size set above still wins on a
        // very small screen.
        size.width = std::min(size.width, room.width() * 9 / 10);
        size.height = std::min(size.height, room.height() * 9 / 10);
    }
    resize(size.width, size.height);
}

void MessageWindow::setText(const QString& text)
{
    edit_->setPlainText(text);
    // The caret waits at the end, nothing selected; the view starts at the first line.
    edit_->moveCursor(QTextCursor::End);
    // Moving the caret scrolls the view to it, so the bars are reset afterwards.
    edit_->verticalScrollBar()->setValue(0);
    edit_->horizontalScrollBar()->setValue(0);
}

// Only for the report form, since summary_ stays null in the plain one.
void MessageWindow::showReport(bool hide)
{
    summary_->setText(hide ? report_.hiddenSummary : report_.summary);
    setText(hide ? report_.hidden : report_.full);
}

void MessageWindow::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Laying the text out for the window's size may scroll to the caret once more.
    QTimer::singleShot(0, this, [this] {
        // Runs once control returns to the event loop; with this as context, the call is dropped
        // if the window is destroyed first.
        edit_->verticalScrollBar()->setValue(0);
        edit_->horizontalScrollBar()->setValue(0);
    });
}

void MessageWindow::done(int result)
{
    // OK, Escape and the close button all end here, through accept() or reject().
    if (Application* app = Application::instance()) {
        MessageWindowSize now{width(), height()};
        MessageWindowSize saved = readMessageWindowSize(app->profile());
        // An unchanged size is not written again. A size cut down to fit the screen differs from
        // the stored one, so it replaces it.
        if (now.width != saved.width || now.height != saved.height)
            writeMessageWindowSize(app->profile(), now);
    }
    QDialog::done(result);
}

}  // namespace marl::gui
