// A turn file that was cut short: Save Moves and Save Aux Info ask before they replace complete
// files, No (the default) keeps them; and the messages spell paths as the file system does.
#include <gtest/gtest.h>

#include <QAction>
#include <QMessageBox>
#include <QPushButton>

#include "core/model/GameDocument.h"
#include "gui/Application.h"
#include "gui/Commands.h"
#include "gui/MainWindow.h"
#include "tests/gui/GuiFixture.h"

namespace marl::gui {
namespace {

namespace fs = std::filesystem;
using testing::ModalAnswers;
using testing::qpath;
using testing::SeenMessage;

// Answers with `which` and records the box.
std::function<void(QWidget*)> answer(QMessageBox::StandardButton which, SeenMessage& seen, bool* defaultWasNo = nullptr)
{
    // The handler holds a reference to `seen` and a plain pointer to the flag, so both must
    // outlive the ModalAnswers that runs it.
    return [which, &seen, defaultWasNo](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        // Another kind of window is closed so that its modal loop ends; `seen` then stays as it
        // was.
        if (!box) {
            w->close();
            return;
        }
        seen.caption = box->windowTitle();
        seen.text = box->text();
        // The default button is read while the box is still open. After that the wanted button is
        // clicked, or the first one if the box lacks it, so the loop ends either way.
        if (defaultWasNo)
            *defaultWasNo = box->defaultButton() == box->button(QMessageBox::No);
        (box->button(which) ? box->button(which) : box->buttons().front())->click();
    };
}

TEST(CutTurnFile, SavesOverCompleteFilesAskFirstAndNoKeepsThem)
{
    testing::AppFixture f;
    fs::path folder = f.dir / "\xC3\xBC dir";  // "ü dir"
    fs::create_directory(folder);
    fs::path xk = testing::writeSmallTurn(folder);
    const std::string whole = testing::readFile(xk);
    // Neither text is something a save would write, so comparing the bytes later tells whether a
    // file was replaced.
    testing::writeFile(folder / "QV12T5.K3", "orders written from the whole file\r\n");
    testing::writeFile(folder / "AUX12.K3", "provinces written from the whole file\r\n");
    // Integer division keeps the first third: a file of 1000 bytes would be left with 333.
    testing::writeFile(xk, whole.substr(0, whole.size() / 3));

    SeenMessage premature, other1, other2;
    GameDocument* doc = nullptr;
    {
        // Only the first box is checked; the two further handlers are spares for more boxes the
        // cut file may bring up.
        ModalAnswers answers({testing::recordMessage(premature), testing::recordMessage(other1),
                              testing::recordMessage(other2)});
        doc = f.app->OpenDocumentFile(qpath(xk));
    }
    ASSERT_NE(doc, nullptr);
    testing::settle();
    // The caption is the file's path, spelled as the file system spells it.
    EXPECT_EQ(premature.caption, qpath(xk));
    EXPECT_TRUE(premature.text.contains(QStringLiteral("Premature End Of File"))) << premature.text.toStdString();
    ASSERT_TRUE(doc->turnFileCutShort);
    // The count depends on where the cut falls, so it is read from the document and put into both
    // expected questions.
    const int read = static_cast<int>(doc->ownCharacters.size());

    struct Case {
        int command;
        const char* file;
        QString question;
    } cases[] = {
        {cmd::FileSave, "QV12T5.K3",
         QStringLiteral("This turn file was cut short: only %1 of your characters were read. Saving now would drop "
                        "the orders of the others from QV12T5.K3. Save anyway?")
             .arg(read)},
        {cmd::SaveAuxInfo, "AUX12.K3",
         QStringLiteral("This turn file was cut short: only %1 of your characters were read. Saving now would drop "
                        "the provinces that were not read from AUX12.K3. Save anyway?")
             .arg(read)},
    };
    MainWindow* main = f.app->mainWindow();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string before = testing::readFile(folder / c.file);
        SeenMessage asked;
        bool defaultWasNo = false;
        {
            // The default answer is No: the complete file stays.
            ModalAnswers answers({testing::recordMessage(asked)});
            main->action(c.command)->trigger();
            EXPECT_EQ(answers.answered(), 1);
        }
        EXPECT_EQ(asked.text, c.question);
        EXPECT_EQ(testing::readFile(folder / c.file), before);
        {
            // This handler overwrites `asked`, so the question's text has to be compared before
            // this step. The second handler is a spare for a box after the save.
            ModalAnswers answers({answer(QMessageBox::Yes, asked, &defaultWasNo), testing::recordMessage(other1)});
            main->action(c.command)->trigger();
        }
        EXPECT_TRUE(defaultWasNo);
        EXPECT_NE(testing::readFile(folder / c.file), before);
    }
}

TEST(MessagePaths, AFolderWithAnUmlautIsShownAsSpelled)
{
    testing::AppFixture f;
    // The folder is never created, so the open has to fail. Its name is given as the UTF-8 bytes
    // C3 BC, which are one letter, U+00FC.
    fs::path missing = f.dir / "\xC3\xBC dir" / "XK12T5.K3";
    SeenMessage seen;
    {
        ModalAnswers answers({testing::recordMessage(seen)});
        EXPECT_EQ(f.app->OpenDocumentFile(qpath(missing)), nullptr);
    }
    // The path passed in was made by qpath() as well, so the check after this one looks for the
    // letter itself: the two bytes read as Latin-1 would give two characters and fail it.
    EXPECT_EQ(seen.text, QStringLiteral("Sorry cannot open the file '") + qpath(missing) + QStringLiteral("'"));
    EXPECT_TRUE(seen.text.contains(QStringLiteral("\u00fc dir")));
}

}  // namespace
}  // namespace marl::gui
