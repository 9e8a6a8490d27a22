// Copy Text Map through the Edit menu: the dialog names the province as it is typed, refuses a
// text that is no number, and on OK the map reaches the clipboard as Unicode.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "gui/Application.h"
#include "gui/Commands.h"
#include "gui/MainWindow.h"
#include "tests/gui/GuiFixture.h"

namespace marl::gui {
namespace {

using testing::AppFixture;
using testing::ModalAnswers;
using testing::recordMessage;
using testing::SeenMessage;

// The ASSERT needs a void function and on failure leaves only this helper, so the calling handler
// carries on with its next step.
void type(QWidget* dialog, const QString& text)
{
    auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("focusProvince"));
    ASSERT_NE(edit, nullptr);
    edit->setText(text);
}

// A missing label gives an empty string, so the caller's comparison fails instead of a null
// pointer being read.
QString provinceText(QWidget* dialog)
{
    auto* label = dialog->findChild<QLabel*>(QStringLiteral("provinceName"));
    return label ? label->text() : QString();
}

void pressOk(QWidget* dialog)
{
    auto* buttons = dialog->findChild<QDialogButtonBox*>(QStringLiteral("buttons"));
    ASSERT_NE(buttons, nullptr);
    // Queued, so the click runs from the event loop after the calling handler has returned; a
    // direct click would open the next message box while that handler was still on the stack.
    QMetaObject::invokeMethod(buttons->button(QDialogButtonBox::Ok), &QPushButton::click, Qt::QueuedConnection);
}

TEST(TextMapDialog, NamesTheProvinceRefusesNonNumbersAndCopiesTheMap)
{
    AppFixture f;
    std::filesystem::path xk = testing::writeSmallTurn(f.dir.path());
    ASSERT_NE(f.app->OpenDocumentFile(QString::fromStdString(xk.string())), nullptr);
    testing::settle();
    MainWindow* main = f.app->mainWindow();
    main->updateCommands();
    QAction* command = main->action(cmd::CopyTextMap);
    ASSERT_TRUE(command->isEnabled());
    // Emptied first, so text found at the end must come from this command.
    QApplication::clipboard()->clear();

    // Filled by the handlers through references and compared once the command has returned.
    QString caption, named, invalid;
    SeenMessage refusal, copied;
    {
        // Handlers run in window order: dialog, refusal, dialog again, confirmation. The refusal
        // must therefore lead back to the dialog.
        ModalAnswers answers({
            [&](QWidget* d) {
                caption = d->windowTitle();
                type(d, QStringLiteral("0512"));
                named = provinceText(d);
                // 9999 is an integer but names no province, so the label reports it without OK
                // being pressed.
                type(d, QStringLiteral("9999"));
                invalid = provinceText(d);
                // The x makes this text no integer, which OK has to refuse.
                type(d, QStringLiteral("05x2"));
                pressOk(d);
            },
            recordMessage(refusal),
            [&](QWidget* d) {
                type(d, QStringLiteral("0512"));
                pressOk(d);
            },
            recordMessage(copied),
        });
        command->trigger();
        // Four windows prove that nothing was skipped, such as the second dialog after the
        // refusal.
        EXPECT_EQ(answers.answered(), 4);
    }
    EXPECT_EQ(caption, QStringLiteral("Text Map"));
    EXPECT_EQ(named, QStringLiteral("Arden"));
    EXPECT_EQ(invalid, QStringLiteral("Invalid Province"));
    EXPECT_EQ(refusal.text, QStringLiteral("Please enter an integer."));
    EXPECT_EQ(copied.text, QStringLiteral("Map copied to clipboard"));
    EXPECT_EQ(copied.caption, QStringLiteral("Marl"));
    QString text = QApplication::clipboard()->text();
    EXPECT_TRUE(text.contains(QStringLiteral("Legend: ~ = Sea"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QChar(0x00A3)));
}

}  // namespace
}  // namespace marl::gui
