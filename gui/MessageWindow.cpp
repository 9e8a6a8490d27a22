#include "gui/MessageWindow.h"

#include <QDialogButtonBox>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QVBoxLayout>

#include "gui/FindBar.h"
#include "gui/TextFont.h"

namespace marl::gui {

MessageWindow::MessageWindow(const QString& title, const QString& text, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("messageWindow"));
    setWindowTitle(title);
    auto* layout = new QVBoxLayout(this);
    auto* edit = new QPlainTextEdit(this);
    edit->setObjectName(QStringLiteral("messageText"));
    edit->setReadOnly(true);
    edit->setFont(textViewFont(16));
    edit->setLineWrapMode(QPlainTextEdit::NoWrap);
    edit->setPlainText(text);
    // The caret waits at the end, nothing selected.
    edit->moveCursor(QTextCursor::End);
    layout->addWidget(edit);
    layout->addWidget(new FindBar(this, [edit](const QString& needle, bool caseSensitive, bool backward) {
        return findInPlainText(*edit, needle, caseSensitive, backward);
    }, this));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addWidget(buttons);
    resize(640, 480);
}

}  // namespace marl::gui
