// The display option dialogs, filled and accepted by object name through the Options commands.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>

#include "core/model/GameDocument.h"
#include "gui/Application.h"
#include "gui/Commands.h"
#include "gui/MainWindow.h"
#include "gui/OptionDialogs.h"
#include "tests/gui/GuiFixture.h"
#include "tests/support/HintRecorder.h"

namespace marl::gui {
namespace {

using marl::testing::HintRecorder;

using testing::AppFixture;
using testing::ModalAnswers;
using testing::recordMessage;
using testing::SeenMessage;
namespace fs = std::filesystem;


// Opens a small written turn in a running application and holds what the tests work on. The
// fixture is declared first, so it is built before the constructor body uses it and outlives the
// other members. Both pointers are plain observers and delete nothing. The fatal assertions of
// gtest cannot be used in a constructor, so a failed open shows only as a null doc, which each
// test checks before going on.
struct OpenTurn {
    AppFixture f;
    GameDocument* doc = nullptr;
    MainWindow* main = nullptr;
    OpenTurn()
    {
        fs::path xk = testing::writeSmallTurn(f.dir.path());
        doc = f.app->OpenDocumentFile(QString::fromStdString(xk.string()));
        main = f.app->mainWindow();
        testing::settle();
    }
    // Triggers a menu command as a user would. The trigger returns only after the dialogs it opens
    // have closed, so their answers must be set up beforehand. A failed assertion here leaves only
    // this function, and the test carries on.
    void run(int command)
    {
        QAction* a = main->action(command);
        ASSERT_TRUE(a->isEnabled());
        a->trigger();
    }
};

// Fills a dialog's fields by object name.
void setText(QWidget* dialog, const char* name, const QString& text)
{
    // The search goes through nested children too, so the field may sit inside a group box or
    // layout container. A missing or renamed field gives null, and the name is printed with the
    // failure.
    auto* edit = dialog->findChild<QLineEdit*>(QLatin1String(name));
    ASSERT_NE(edit, nullptr) << name;
    edit->setText(text);
}
void setChecked(QWidget* dialog, const char* name, bool on)
{
    // QAbstractButton covers both radio buttons and check boxes, so one helper serves both kinds.
    auto* button = dialog->findChild<QAbstractButton*>(QLatin1String(name));
    ASSERT_NE(button, nullptr) << name;
    button->setChecked(on);
}
// Presses a button after the handler has returned, so that a message box the press opens is
// answered by the next handler.
void press(QWidget* dialog, const char* name)
{
    auto* button = dialog->findChild<QPushButton*>(QLatin1String(name));
    ASSERT_NE(button, nullptr) << name;
    // A direct click would open the message box while the current handler is still on the stack.
    // The queued call waits until control is back in the event loop.
    QMetaObject::invokeMethod(button, &QPushButton::click, Qt::QueuedConnection);
}
QString focusedField(QWidget* dialog)
{
    // Asks the dialog for its own focus child, which Qt keeps even while the window is not the
    // active one. The result is empty when no child has had the focus.
    QWidget* w = dialog->focusWidget();
    return w ? w->objectName() : QString();
}

TEST(OptionDialogWidgets, PrintoutScalingKeepsTheDialogOnTheWrongFieldThenWrites)
{
    OpenTurn t;
    ASSERT_NE(t.doc, nullptr);
    HintRecorder hints(*t.doc);
    SeenMessage range;
    QString focused, title, shown;
    bool stillOpen = false;
    {
        // The handlers run in order, one for each modal window: the dialog, the message box, then
        // the dialog again.
        ModalAnswers answers({
            [&](QWidget* d) {
                title = d->windowTitle();
                shown = d->findChild<QLineEdit*>(QStringLiteral("mapScale"))->text();
                // Both texts are wrong, 0.05 being below 0.1 and x no number. The single message
                // and the focus on mapScale show that the map scale is checked first and checking
                // stops there.
                setText(d, "mapScale", QStringLiteral("0.05"));
                setText(d, "textScale", QStringLiteral("x"));
                // Ticked only in this first round, so the final value also shows that the tick
                // survives the refused OK.
                setChecked(d, "autoScale", true);
                press(d, "okButton");
            },
            recordMessage(range),
            [&](QWidget* d) {
                stillOpen = d->objectName() == QStringLiteral("printoutScalingDialog");
                focused = focusedField(d);
                setText(d, "mapScale", QStringLiteral("1.5"));
                setText(d, "textScale", QStringLiteral("0.75"));
                press(d, "okButton");
            },
        });
        t.run(cmd::PrintoutScaling);
        EXPECT_EQ(answers.answered(), 3);
    }
    EXPECT_EQ(title, QStringLiteral("Set Scaling Factor For Printouts"));
    EXPECT_EQ(shown, QStringLiteral("2"));
    EXPECT_EQ(range.caption, QStringLiteral("Marl"));
    EXPECT_EQ(range.text, QStringLiteral("Please enter a number between 0.1 and 10."));
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(focused, QStringLiteral("mapScale"));
    // 1.5 and 0.75 have exact binary forms, so plain equality is enough.
    EXPECT_EQ(t.f.app->settings().mapScale, 1.5);
    EXPECT_EQ(t.f.app->settings().textScale, 0.75);
    EXPECT_TRUE(t.f.app->settings().autoScale);
    std::string ini = t.f.profileText();
    EXPECT_NE(ini.find("MapScale=1.500000"), std::string::npos) << ini;
    EXPECT_NE(ini.find("TextScale=0.750000"), std::string::npos) << ini;
    EXPECT_NE(ini.find("AutoScale=1"), std::string::npos) << ini;
    // Nothing is redrawn.
    EXPECT_TRUE(hints.hints.empty());
}

// Runs two dialogs on one recorder, so the hints add up: one entry after the first, two after the
// second.
TEST(OptionDialogWidgets, BordersAndTagsStoreWriteAndRefresh)
{
    OpenTurn t;
    ASSERT_NE(t.doc, nullptr);
    HintRecorder hints(*t.doc);
    bool noneChecked = false, thickerChecked = false;
    {
        ModalAnswers answers({[&](QWidget* d) {
            noneChecked = d->findChild<QRadioButton*>(QStringLiteral("noBorders"))->isChecked();
            thickerChecked = d->findChild<QCheckBox*>(QStringLiteral("thickerBorders"))->isChecked();
            setChecked(d, "kingdomBorders", true);
            // The box is the inverse of the stored setting: clearing thickerBorders gives
            // thinBorders true and ThinBorders=1.
            setChecked(d, "thickerBorders", false);
            press(d, "okButton");
        }});
        t.run(cmd::Borders);
        EXPECT_EQ(answers.answered(), 1);
    }
    EXPECT_TRUE(noneChecked);
    EXPECT_TRUE(thickerChecked);
    EXPECT_EQ(t.f.app->settings().borderType, 3);
    EXPECT_TRUE(t.f.app->settings().thinBorders);
    EXPECT_EQ(hints.hints, std::vector<unsigned>{bits(Hint::All)});

    {
        ModalAnswers answers({[&](QWidget* d) {
            setChecked(d, "tagLeaders", true);
            setChecked(d, "tagHeroes", false);
            setChecked(d, "tagMercenaries", true);
            setChecked(d, "bigTags", true);
            setChecked(d, "emphasizeTags", false);
            press(d, "okButton");
        }});
        t.run(cmd::ProvincialTags);
        EXPECT_EQ(answers.answered(), 1);
    }
    // The three tag boxes share one number: leaders and mercenaries ticked with heroes clear give
    // 5.
    EXPECT_EQ(t.f.app->settings().tagProvinces, 5);
    EXPECT_TRUE(t.f.app->settings().bigTags);
    EXPECT_FALSE(t.f.app->settings().emphasizeTags);
    // The outer parentheses keep the macro from splitting its arguments at the comma inside the
    // braces.
    EXPECT_EQ(hints.hints, (std::vector<unsigned>{bits(Hint::All), bits(Hint::All)}));
    std::string ini = t.f.profileText();
    for (const char* key : {"BorderType=3", "ThinBorders=1", "TagProvinces=5", "BigTags=1", "EmphasizeTags=0"})
        EXPECT_NE(ini.find(key), std::string::npos) << key << "\n" << ini;
}

TEST(OptionDialogWidgets, CancelChangesNothing)
{
    OpenTurn t;
    ASSERT_NE(t.doc, nullptr);
    HintRecorder hints(*t.doc);
    std::string before = t.f.profileText();
    // A copy taken by value, so later changes to the live settings cannot reach it.
    AppSettings s = t.f.app->settings();
    // Each handler alters a field before cancelling, and their order must match the order of the
    // commands in the loop below.
    ModalAnswers answers({
        [&](QWidget* d) {
            setText(d, "mapScale", QStringLiteral("5"));
            press(d, "cancelButton");
        },
        [&](QWidget* d) {
            setChecked(d, "kingdomBorders", true);
            press(d, "cancelButton");
        },
        [&](QWidget* d) {
            setChecked(d, "tagLeaders", true);
            press(d, "cancelButton");
        },
        [&](QWidget* d) {
            setText(d, "heraldryDirectory", QStringLiteral("/elsewhere"));
            press(d, "cancelButton");
        },
    });
    for (int id : {cmd::PrintoutScaling, cmd::Borders, cmd::ProvincialTags, cmd::SetHeraldryDirectory})
        t.run(id);
    EXPECT_EQ(answers.answered(), 4);
    EXPECT_EQ(t.f.profileText(), before);
    EXPECT_EQ(t.f.app->settings().mapScale, s.mapScale);
    EXPECT_EQ(t.f.app->settings().borderType, s.borderType);
    EXPECT_EQ(t.f.app->settings().tagProvinces, s.tagProvinces);
    EXPECT_EQ(t.f.app->settings().heraldryDirectory, s.heraldryDirectory);
    EXPECT_TRUE(hints.hints.empty());
}

TEST(OptionDialogWidgets, HeraldryDirectoryAsksForAReload)
{
    OpenTurn t;
    ASSERT_NE(t.doc, nullptr);
    SeenMessage reload;
    {
        ModalAnswers answers({
            [&](QWidget* d) {
                setText(d, "heraldryDirectory", QStringLiteral("/home/player/her"));
                press(d, "okButton");
            },
            recordMessage(reload),
        });
        t.run(cmd::SetHeraldryDirectory);
        EXPECT_EQ(answers.answered(), 2);
    }
    EXPECT_EQ(reload.caption, QStringLiteral("Marl"));
    EXPECT_EQ(reload.text, QStringLiteral("Reload the XK files to see the new default heraldry"));
    // The stored directory has a slash added at the end that the typed text lacked.
    EXPECT_EQ(t.f.app->settings().heraldryDirectory, "/home/player/her/");

    // An empty text keeps the directory and says nothing.
    std::string before = t.f.profileText();
    {
        ModalAnswers answers({
            [&](QWidget* d) {
                setText(d, "heraldryDirectory", QString());
                press(d, "okButton");
            },
            recordMessage(reload),
        });
        t.run(cmd::SetHeraldryDirectory);
        testing::settle();
        // The second handler stays unused: a count of 1 after settling shows that no message box
        // followed the dialog.
        EXPECT_EQ(answers.answered(), 1);
    }
    EXPECT_EQ(t.f.app->settings().heraldryDirectory, "/home/player/her/");
    EXPECT_EQ(t.f.profileText(), before);
}

// The state counts columns from 0 with an end that is not included, while the fields count from 1
// and include the last. So left 28 becomes 27, and right 3 stays 3. An end below the first column
// is accepted as an area that wraps round the map's edge.
TEST(OptionDialogWidgets, PrintAreaChecksBottomFirstAndAcceptsAnAreaAcrossTheSeam)
{
    MapViewState view;
    view.printFirstColumn = 0;
    view.printEndColumn = 30;
    view.printFirstRow = 0;
    view.printEndRow = 15;
    PrintAreaDialog dialog(view);
    SeenMessage range;
    QString shownRight, focused;
    ModalAnswers answers({
        [&](QWidget* d) {
            shownRight = d->findChild<QLineEdit*>(QStringLiteral("printRight"))->text();
            // Left 0 and bottom 16 are both out of range, so the message and the focus tell which
            // is checked first.
            setText(d, "printLeft", QStringLiteral("0"));
            setText(d, "printBottom", QStringLiteral("16"));
            press(d, "okButton");
        },
        recordMessage(range),
        [&](QWidget* d) {
            focused = focusedField(d);
            setText(d, "printLeft", QStringLiteral("28"));
            setText(d, "printRight", QStringLiteral("3"));
            setText(d, "printBottom", QStringLiteral("15"));
            press(d, "okButton");
        },
    });
    EXPECT_EQ(dialog.exec(), QDialog::Accepted);
    EXPECT_EQ(shownRight, QStringLiteral("30"));
    EXPECT_EQ(range.text, QStringLiteral("Please enter an integer between 1 and 15."));
    EXPECT_EQ(focused, QStringLiteral("printBottom"));
    EXPECT_EQ(dialog.result().printFirstColumn, 27);
    EXPECT_EQ(dialog.result().printEndColumn, 3);
    EXPECT_EQ(dialog.result().printEndRow, 15);
}

TEST(OptionDialogWidgets, ViewOriginRangeAndCancel)
{
    MapViewState view;
    view.originColumn = 4;
    SeenMessage range;
    {
        ViewOriginDialog dialog(view);
        ModalAnswers answers({
            [&](QWidget* d) {
                setText(d, "originColumn", QStringLiteral("32"));
                press(d, "okButton");
            },
            recordMessage(range),
            [&](QWidget* d) {
                setText(d, "originColumn", QStringLiteral("31"));
                press(d, "okButton");
            },
        });
        // One exec call spans all three handlers, since a refused OK leaves the dialog open.
        EXPECT_EQ(dialog.exec(), QDialog::Accepted);
        EXPECT_EQ(range.text, QStringLiteral("Please enter an integer between 1 and 31."));
        // Typed columns count from 1, so the highest accepted entry, 31, is stored as 30.
        EXPECT_EQ(dialog.result().originColumn, 30);
    }
    {
        ViewOriginDialog dialog(view);
        ModalAnswers answers({[&](QWidget* d) {
            setText(d, "originColumn", QStringLiteral("9"));
            press(d, "cancelButton");
        }});
        EXPECT_EQ(dialog.exec(), QDialog::Rejected);
        // After a cancel the result still holds the column the dialog was given, not the typed 9.
        EXPECT_EQ(dialog.result().originColumn, 4);
    }
}

}  // namespace
}  // namespace marl::gui
