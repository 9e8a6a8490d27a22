// The user-interface port on Qt: what the core says reaches the person as it was meant.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QMainWindow>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTextCursor>

#include "gui/Encoding.h"
#include "gui/QtUserInterface.h"
#include "tests/gui/GuiFixture.h"

namespace marl::gui {
namespace {

using testing::ModalAnswers;

TEST(QtUserInterface, MessageBoxesKeepCaptionIconButtonsAndAnswer)
{
    QtUserInterface ui;
    // One call of messageBox: what the core asks for, the button pressed, and the Qt icon, Qt
    // buttons and result that must come of it.
    struct Case {
        MessageIcon icon;
        MessageButtons buttons;
        QMessageBox::StandardButton press;
        QMessageBox::Icon qtIcon;
        QMessageBox::StandardButtons qtButtons;
        MessageResult expected;
    };
    // OkCancel appears twice with the same icon, once per button, so a result that ignored the
    // button pressed would fail one of the two.
    const Case cases[] = {
        {MessageIcon::None, MessageButtons::Ok, QMessageBox::Ok, QMessageBox::NoIcon, QMessageBox::Ok, MessageResult::Ok},
        {MessageIcon::Exclamation, MessageButtons::OkCancel, QMessageBox::Cancel, QMessageBox::Warning,
         QMessageBox::Ok | QMessageBox::Cancel, MessageResult::Cancel},
        {MessageIcon::Exclamation, MessageButtons::OkCancel, QMessageBox::Ok, QMessageBox::Warning,
         QMessageBox::Ok | QMessageBox::Cancel, MessageResult::Ok},
        {MessageIcon::Question, MessageButtons::YesNo, QMessageBox::No, QMessageBox::Question,
         QMessageBox::Yes | QMessageBox::No, MessageResult::No},
        {MessageIcon::Stop, MessageButtons::YesNoCancel, QMessageBox::Yes, QMessageBox::Critical,
         QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, MessageResult::Yes},
    };
    for (const Case& c : cases) {
        // Declared inside the loop, so a case whose box never appears can't pass on the texts of
        // the case before.
        QString caption, text;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QMessageBox::StandardButtons buttons;
        MessageResult result;
        {
            ModalAnswers answers({[&](QWidget* w) {
                auto* box = qobject_cast<QMessageBox*>(w);
                ASSERT_NE(box, nullptr);
                caption = box->windowTitle();
                text = box->text();
                icon = box->icon();
                buttons = box->standardButtons();
                // Clicking ends the box, so its properties are read first.
                box->button(c.press)->click();
            }});
            // CR LF of the core's texts become line breaks; Windows-1252 bytes become characters.
            result = ui.messageBox("Line one\r\nCaf\xE9 \x93quoted\x94", "Marl", c.icon, c.buttons);
        }
        EXPECT_EQ(caption, QString("Marl"));
        // CR LF has become a single LF. Byte E9 is now U+00E9, and 93 and 94 are the curly quotes
        // U+201C and U+201D, each three bytes in UTF-8.
        EXPECT_EQ(text, QString::fromUtf8("Line one\nCaf\xC3\xA9 \xE2\x80\x9Cquoted\xE2\x80\x9D"));
        EXPECT_EQ(icon, c.qtIcon);
        EXPECT_EQ(buttons, c.qtButtons);
        EXPECT_EQ(result, c.expected);
    }
}

TEST(QtUserInterface, MessageWindowStatusClipboardAndWaitCursor)
{
    QtUserInterface ui;
    QString title, text;
    bool readOnly = false;
    bool caretAtEnd = false;
    {
        ModalAnswers answers({[&](QWidget* w) {
            title = w->windowTitle();
            auto* edit = w->findChild<QPlainTextEdit*>("messageText");
            ASSERT_NE(edit, nullptr);
            text = edit->toPlainText();
            readOnly = edit->isReadOnly();
            QTextCursor caret = edit->textCursor();
            // Both conditions count: a caret at the end could still be the end of a selection
            // covering the text.
            caretAtEnd = caret.atEnd() && !caret.hasSelection();
            // Closing the window lets messageWindow return, so everything is read from it
            // beforehand.
            w->close();
        }});
        ui.messageWindow("Move Analysis", "Phase 1:\r\n  No errors found.");
    }
    EXPECT_EQ(title, QString("Move Analysis"));
    // The line break is converted but the two spaces of indentation stay.
    EXPECT_EQ(text, QString("Phase 1:\n  No errors found."));
    EXPECT_TRUE(readOnly);
    EXPECT_TRUE(caretAtEnd);

    QMainWindow window;
    // The port is given its status bar before statusText is called; the window need not be shown,
    // since currentMessage can be read anyway.
    ui.setStatusBar(window.statusBar());
    ui.statusText("Aldric(17): MO 0512");
    EXPECT_EQ(window.statusBar()->currentMessage(), QString("Aldric(17): MO 0512"));

    EXPECT_TRUE(ui.putClipboard("\xA3 5\r\n"));
    // Unlike the message texts above, the clipboard keeps CR LF; only the characters are
    // converted, here byte A3 to U+00A3.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QString::fromUtf8("\xC2\xA3 5\r\n"));

    // With no override cursor set beforehand, the one found inside the block must come from
    // WaitCursor, and its absence afterwards shows that the destructor took it back.
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    {
        WaitCursor wait(ui);
        // ASSERT rather than EXPECT, because the next line dereferences this pointer.
        ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    }
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST(Encoding, GameTextRoundTripsThroughTheWidgets)
{
    // The literal is split before the d because a hex escape takes in every hex digit that
    // follows, and d is one. Bytes 80, 85 and 99 are where Windows-1252 differs from Latin-1: they
    // stand for U+20AC, U+2026 and U+2122.
    std::string bytes = "Sm\xF8rrebr\xF8" "d \x80\x85\x99";
    QString shown = fromGameText(bytes);
    EXPECT_EQ(shown, QString::fromUtf8("Sm\xC3\xB8rrebr\xC3\xB8" "d \xE2\x82\xAC\xE2\x80\xA6\xE2\x84\xA2"));
    EXPECT_EQ(toGameText(shown), bytes);
    // U+2603 takes three bytes in UTF-8 yet gives one question mark, so the replacement is made
    // per character.
    EXPECT_EQ(toGameText(QString::fromUtf8("\xE2\x98\x83")), "?");  // not in Windows-1252
}

}  // namespace
}  // namespace marl::gui
