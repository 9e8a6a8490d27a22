/*
 * Turns the bar's buttons, keys and shortcuts into calls of one private find(), which passes the
 * text, the case box and the direction to the stored function and shows the outcome. The show and
 * hide events keep the Escape shortcut and the visibility signal in step with the bar, whichever
 * route shows or hides it. findInPlainText() is a ready-made search for a QPlainTextEdit that
 * keeps its place in the edit's own cursor.
 */
#include "gui/FindBar.h"

#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QShortcut>
#include <QToolButton>

namespace marl::gui {

FindBar::FindBar(QWidget* host, FindFunction find, QWidget* parent)
    : QWidget(parent), host_(host), findFunction_(std::move(find))
{
    setObjectName(QStringLiteral("findBar"));
    setAutoFillBackground(true);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 2, 4, 2);
    layout->addWidget(new QLabel(QStringLiteral("Find:"), this));
    text_ = new QLineEdit(this);
    text_->setObjectName(QStringLiteral("findText"));
    text_->setClearButtonEnabled(true);
    layout->addWidget(text_, 1);
    // The button joins the row at the moment of the call, so the order of these calls and of the
    // addWidget() lines is the order on screen.
    auto button = [this, layout](const char* name, const QString& label, const QString& tip) {
        auto* b = new QToolButton(this);
        b->setObjectName(QLatin1String(name));
        b->setText(label);
        b->setToolTip(tip);
        b->setAutoRaise(true);
        layout->addWidget(b);
        return b;
    };
    connect(button("findPrevious", QStringLiteral("Previous"), QStringLiteral("Shift+F3")), &QToolButton::clicked, this,
            &FindBar::findPrevious);
    connect(button("findNext", QStringLiteral("Next"), QStringLiteral("F3")), &QToolButton::clicked, this,
            &FindBar::findNext);
    case_ = new QCheckBox(QStringLiteral("Match &case"), this);
    case_->setObjectName(QStringLiteral("findCase"));
    layout->addWidget(case_);
    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("findStatus"));
    layout->addWidget(status_);
    connect(button("findClose", QStringLiteral("x"), QStringLiteral("Escape")), &QToolButton::clicked, this,
            &FindBar::dismiss);
    // A "Not found" belongs to the last search, so typing or switching the case box removes it.
    connect(text_, &QLineEdit::textEdited, this, [this] { status_->clear(); });
    connect(case_, &QCheckBox::toggled, this, [this] { status_->clear(); });

    // The host is the shortcut's parent and focus scope, but the receiver is the bar, so the
    // connection ends with the bar even if the host lives on.
    auto shortcut = [host](const QKeySequence& keys, auto slot, QObject* receiver) {
        auto* s = new QShortcut(keys, host);
        s->setContext(Qt::WidgetWithChildrenShortcut);
        QObject::connect(s, &QShortcut::activated, receiver, slot);
        return s;
    };
    shortcut(QKeySequence::Find, [this] { open(); }, this);
    shortcut(QKeySequence(Qt::Key_F3), [this] { text_->text().isEmpty() ? open() : findNext(); }, this);
    shortcut(QKeySequence(Qt::SHIFT | Qt::Key_F3), [this] { text_->text().isEmpty() ? open() : findPrevious(); }, this);
    // Escape closes the bar only while it is open; otherwise the host keeps its own Escape.
    escape_ = shortcut(QKeySequence(Qt::Key_Escape), [this] { dismiss(); }, this);
    // A bar that was never shown gets no hide event from hide() below, so the shortcut has to be
    // switched off here.
    escape_->setEnabled(false);
    hide();
}

QString FindBar::statusText() const { return status_->text(); }

void FindBar::open()
{
    show();
    text_->setFocus(Qt::ShortcutFocusReason);
    text_->selectAll();
}

void FindBar::dismiss()
{
    // Read before hide(), because hiding moves the focus off the bar's children. Focus that was
    // elsewhere stays where it is.
    bool hadFocus = isAncestorOf(QApplication::focusWidget());
    hide();
    findFunction_(QString(), false, false);
    if (hadFocus && host_)
        host_->setFocus(Qt::OtherFocusReason);
}

void FindBar::find(bool backward)
{
    if (!isVisible())
        show();
    QString text = text_->text();
    if (text.isEmpty()) {
        open();
        return;
    }
    bool found = findFunction_(text, case_->isChecked(), backward);
    status_->setText(found ? QString() : QStringLiteral("Not found"));
}

void FindBar::keyPressEvent(QKeyEvent* event)
{
    // The text field lets Escape through to here; it must not reach a dialog around the bar.
    if (event->key() == Qt::Key_Escape) {
        dismiss();
        return;
    }
    // Return comes here from the text field, and goes no further: in a dialog it would press
    // the default button.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        find(event->modifiers() & Qt::ShiftModifier);
        return;
    }
    QWidget::keyPressEvent(event);
}

void FindBar::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    escape_->setEnabled(true);
    emit visibilityChanged(true);
}

void FindBar::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    escape_->setEnabled(false);
    emit visibilityChanged(false);
}

bool findInPlainText(QPlainTextEdit& edit, const QString& text, bool caseSensitive, bool backward)
{
    QTextCursor cursor = edit.textCursor();
    if (text.isEmpty()) {
        // textCursor() returned a copy, so the change takes effect only through setTextCursor().
        cursor.clearSelection();
        edit.setTextCursor(cursor);
        return false;
    }
    QTextDocument::FindFlags flags;
    if (caseSensitive)
        flags |= QTextDocument::FindCaseSensitively;
    if (backward)
        flags |= QTextDocument::FindBackward;
    // The search starts at the edit's cursor and a hit becomes the selection, so the next call
    // goes on from there. In "cat dog cat" with the second cat selected, a forward find fails
    // here, restarts from position 0 and selects the first cat.
    if (edit.find(text, flags))
        return true;
    // Round the end of the text and once more from the other end.
    QTextCursor wrapped(edit.document());
    wrapped.movePosition(backward ? QTextCursor::End : QTextCursor::Start);
    edit.setTextCursor(wrapped);
    if (edit.find(text, flags))
        return true;
    // Neither pass found the text: the saved cursor brings back the old position and selection.
    edit.setTextCursor(cursor);
    return false;
}

}  // namespace marl::gui
