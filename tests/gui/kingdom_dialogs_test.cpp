// The Action menu's kingdom commands on a real document: the check's message window, Names of
// Kings for treaties, the vote, the message dialog and the new king's abilities, driven by the
// controls' object names.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QScrollBar>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolBar>

#include "core/document/UndoOrders.h"
#include "core/model/OrdersHistory.h"
#include "core/model/ResultsOptions.h"
#include "core/orders/CheckReport.h"
#include "core/orders/MoveAnalysis.h"
#include "gui/Application.h"
#include "gui/Commands.h"
#include "gui/DiplomacyDialogs.h"
#include "gui/MainWindow.h"
#include "gui/NewAbilitiesDialog.h"
#include "tests/gui/GuiFixture.h"

namespace marl::gui {
namespace {

using testing::AppFixture;
using testing::ModalAnswers;
using testing::recordMessage;
using testing::SeenMessage;

// Writes the small turn into the fixture's folder, opens it through the application and keeps the
// resulting document and the main window. The constructor checks nothing itself, because
// GoogleTest's fatal assertions return from the function they stand in and cannot be used in a
// constructor. Each test therefore begins with ASSERT_NE on doc before it touches the turn.
struct OpenTurn : AppFixture {
    GameDocument* doc = nullptr;
    MainWindow* main = nullptr;
    OpenTurn()
    {
        doc = app->OpenDocumentFile(QString::fromStdString(testing::writeSmallTurn(dir.path()).string()));
        main = app->mainWindow();
        testing::settle();
    }
    // Runs a command through its QAction. updateCommands comes first because tests set document
    // fields directly, and the action's enabled state has to catch up with them. ASSERT_TRUE
    // returns from this helper only, not from the test, so callers still check what their dialog
    // handlers saw. A ModalAnswers has to exist before the call, since the dialog opens and is
    // answered inside it.
    void trigger(int id)
    {
        main->updateCommands();
        ASSERT_TRUE(main->action(id)->isEnabled()) << id;
        main->action(id)->trigger();
        testing::settle();
    }
};

// Looks for a descendant at any depth by both object name and type; a widget of that name but of
// another type counts as not found. EXPECT_NE records the failure without ending the test, so the
// result can still be null and has to be checked before use where a crash would hide the failure.
template <class T>
T* child(QWidget* w, const char* name)
{
    T* found = w->findChild<T*>(QLatin1String(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
}

// QPushButton::click does nothing on a disabled button, so a test that clicks one sees no effect
// and no failure from here.
void click(QWidget* w, const char* name)
{
    if (auto* b = child<QPushButton>(w, name))
        b->click();
}

TEST(KingdomCommands, CheckForActionErrorsShowsTheReport)
{
    OpenTurn t;
    ASSERT_NE(t.doc, nullptr);
    auto* bar = t.main->findChild<QToolBar*>(QStringLiteral("toolBar"));
    ASSERT_NE(bar, nullptr);
    // contains compares pointers: the toolbar must hold the very QAction that action() returns, so
    // that both share one enabled state.
    EXPECT_TRUE(bar->actions().contains(t.main->action(cmd::CheckActions)));
    QString title, text;
    {
        // The handler runs while the window is open and copies what it needs into locals, which
        // are checked after the window has closed. If no window came up, both strings would stay
        // empty and answered() would be 0.
        ModalAnswers answers({[&](QWidget* w) {
            title = w->windowTitle();
            if (auto* edit = child<QPlainTextEdit>(w, "messageText"))
                text = edit->toPlainText();
            w->close();
        }});
        t.trigger(cmd::CheckActions);
        EXPECT_EQ(answers.answered(), 1);
    }
    EXPECT_EQ(title, QString("Move Analysis"));
    EXPECT_TRUE(text.contains("BASIC FISCAL ANALYSIS:  (only simplest factors considered!)")) << text.toStdString();
    // The leading line break and the two spaces pin the phrase to the start of an indented line,
    // not just to somewhere in the report.
    EXPECT_TRUE(text.contains("\n  Expected Treasury After This Turn: ")) << text.toStdString();
    EXPECT_FALSE(text.contains('\r'));
}

TEST(KingdomCommands, TheCheckReportHidesPhasesWithoutOrdersAndKeepsItsSize)
{
    OpenTurn t;
    ASSERT_NE(t.doc, nullptr);
    // Enough characters without orders that the report is longer than its window.
    for (int c = 20; c < 60; ++c) {
        // Characters 20 to 59 join the king's side: the kingdom number and the entry in
        // ownCharacters are both set. Phases 0 to 4 without an order give five empty phases each,
        // so 40 characters add 200.
        t.doc->characters[static_cast<size_t>(c)].name = "Idle";
        t.doc->characters[static_cast<size_t>(c)].kingdom = static_cast<uint8_t>(t.doc->kingNumber);
        t.doc->ownCharacters.push_back(static_cast<uint8_t>(c));
        t.doc->orderTable[static_cast<size_t>(c)].firstPhase = 0;
        t.doc->orderTable[static_cast<size_t>(c)].lastPhase = 4;
    }
    // What one opening of the report showed. The scroll positions start at -1, so a window that
    // was never seen fails the checks for 0; the hidden texts stay empty unless the handler
    // toggles the box.
    struct Seen {
        QString summary, text, hiddenSummary, hiddenText;
        int top = -1, left = -1;
        bool checked = false;
        QSize size;
    };
    // Builds a handler for one opening. The Seen is held by reference and must outlive the
    // ModalAnswers that runs the handler; toggle is copied, because the parameter is gone by the
    // time the handler runs.
    auto look = [](Seen& seen, bool toggle) {
        return [&seen, toggle](QWidget* w) {
            auto* edit = child<QPlainTextEdit>(w, "messageText");
            auto* box = child<QCheckBox>(w, "hideWithoutOrders");
            auto* summary = child<QLabel>(w, "reportSummary");
            // The comma expression drops the bool of close(), so the lambda still returns void.
            // Closing matters even on failure, or the modal window would keep the command from
            // returning.
            if (!edit || !box || !summary)
                return w->close(), void();
            // Pending layout and scroll events are worked off first, so that the size and the
            // scroll bars have settled when they are read.
            QApplication::processEvents();
            seen.checked = box->isChecked();
            seen.size = w->size();
            seen.summary = summary->text();
            seen.text = edit->toPlainText();
            seen.top = edit->verticalScrollBar()->value();
            seen.left = edit->horizontalScrollBar()->value();
            if (toggle) {
                // The click takes effect before it returns, so the shortened report can be read on
                // the next lines. The full text was copied above, before it is replaced.
                box->click();
                seen.hiddenSummary = summary->text();
                seen.hiddenText = edit->toPlainText();
                w->resize(640, 330);  // within the offscreen screen of 800 x 600
            }
            w->close();
        };
    };
    Seen first, second;
    {
        ModalAnswers answers({look(first, true)});
        t.trigger(cmd::CheckActions);
    }
    // The box can be expected to start unticked because the test program has a temporary home, and
    // the test before this one closes the window without touching the box.
    EXPECT_FALSE(first.checked);
    // The added characters make the report longer than the window, so 0 shows that it opens at its
    // start and has not scrolled to the end of the inserted text.
    EXPECT_EQ(first.top, 0);
    EXPECT_EQ(first.left, 0);
    // The whole report first, as the check wrote it; the toggle takes out every empty phase.
    int unspecified = countCheckProblems(*t.doc, fullMoveAnalysis(*t.doc)).unspecified;
    // 40 characters times 5 phases is 200. The check is a lower bound because the small turn's own
    // characters may add empty phases of their own.
    EXPECT_GE(unspecified, 200);
    // The window's text is held against the core's own count of the same analysis, so a line lost
    // or doubled on the way to the window shows up.
    EXPECT_EQ(first.text.count("Character has an unspecified action"), unspecified);
    EXPECT_TRUE(first.summary.contains(" found in ")) << first.summary.toStdString();
    EXPECT_FALSE(first.hiddenText.contains("unspecified action"));
    // The added characters have nothing but empty phases, so with those hidden even their names
    // must be gone from the report.
    EXPECT_FALSE(first.hiddenText.contains("Idle"));
    EXPECT_TRUE(first.hiddenText.contains("BASIC FISCAL ANALYSIS:"));
    EXPECT_TRUE(first.hiddenSummary.contains("unspecified actions hidden")) << first.hiddenSummary.toStdString();

    // The next report opens with the toggle and the size it was left with.
    {
        ModalAnswers answers({look(second, false)});
        t.trigger(cmd::CheckActions);
    }
    EXPECT_TRUE(second.checked);
    EXPECT_EQ(second.size, QSize(640, 330));
    // The document has not changed between the two openings, so the filtered text must come out
    // the same, this time without a click on the box.
    EXPECT_EQ(second.text, first.hiddenText);
    EXPECT_EQ(second.top, 0);
}

TEST(KingdomCommands, NamesOfKingsForTreatiesAndBreaks)
{
    OpenTurn t;
    ASSERT_NE(t.doc, nullptr);
    int listed = 0;
    {
        ModalAnswers answers({[&](QWidget* w) {
            EXPECT_EQ(w->objectName(), QString("kingNamesDialog"));
            EXPECT_EQ(w->windowTitle(), QString("Treat with Kings"));
            auto* list = child<QListWidget>(w, "kingList");
            if (!list)
                { w->close(); return; }
            listed = list->count();
            EXPECT_EQ(list->item(3)->text(), QString("  4 Kingdom Eamon "));  // the own kingdom 3 is left out
            click(w, "selectAllButton");
            EXPECT_EQ(list->selectedItems().size(), list->count());
            click(w, "clearAllButton");
            EXPECT_TRUE(list->selectedItems().isEmpty());
            // Rows are not kingdom numbers here: from row 3 on, the kingdom is the row plus one.
            // Rows 0, 4 and 5 are therefore kingdoms 0, 5 and 6.
            list->item(0)->setSelected(true);
            list->item(4)->setSelected(true);
            list->item(5)->setSelected(true);
            click(w, "okButton");
        }});
        t.trigger(cmd::TreatWithKings);
        EXPECT_EQ(answers.answered(), 1);
    }
    // Twelve kingdoms less the player's own.
    EXPECT_EQ(listed, 11);
    // Bit n stands for kingdom n, not for row n: 1 + 32 + 64 = 97. Storing row numbers would give
    // bits 0, 4 and 5 instead.
    EXPECT_EQ(t.doc->kingdoms[3].treatMask, (1u << 0) | (1u << 5) | (1u << 6));
    EXPECT_TRUE(t.doc->IsModified());
    EXPECT_NE(std::find(t.doc->actionsText.begin(), t.doc->actionsText.end(), " Treat: 0,5,6"), t.doc->actionsText.end());

    {
        ModalAnswers answers({[&](QWidget* w) {
            EXPECT_EQ(w->windowTitle(), QString("Break With Kings"));
            auto* list = child<QListWidget>(w, "kingList");
            if (!list)
                { w->close(); return; }
            // The break list starts from its own mask, which is still empty, although three
            // kingdoms are in the treat mask by now.
            EXPECT_TRUE(list->selectedItems().isEmpty());
            list->item(4)->setSelected(true);
            // One of eleven rows is selected, so the first reversal leaves ten selected and the
            // second brings back the one.
            click(w, "reverseAllButton");  // everyone but kingdom 5
            click(w, "reverseAllButton");  // kingdom 5 again
            click(w, "okButton");
        }});
        t.trigger(cmd::BreakWithKings);
    }
    EXPECT_EQ(t.doc->kingdoms[3].breakMask, 1u << 5);
    // Breaking with kingdom 5 also takes it out of the treat mask, 97 - 32 = 65, so that no
    // kingdom is in both.
    EXPECT_EQ(t.doc->kingdoms[3].treatMask, (1u << 0) | (1u << 6));

    {
        ModalAnswers answers({[&](QWidget* w) {
            if (auto* list = child<QListWidget>(w, "kingList")) {
                EXPECT_EQ(list->selectedItems().size(), 2);  // the treat mask's kingdoms
            }
            // Selecting everything before Cancel makes the dialog differ from the document; the
            // unchanged mask afterwards then shows that Cancel stores nothing.
            click(w, "selectAllButton");
            click(w, "cancelButton");
        }});
        t.trigger(cmd::TreatWithKings);
    }
    EXPECT_EQ(t.doc->kingdoms[3].treatMask, (1u << 0) | (1u << 6));
}

TEST(KingdomCommands, VoteCallsForAVoteOrChoosesAKing)
{
    OpenTurn t;
    ASSERT_NE(t.doc, nullptr);
    SeenMessage seen;
    {
        ModalAnswers answers({recordMessage(seen)});
        t.trigger(cmd::Vote);
    }
    EXPECT_EQ(seen.text, QString("Your kingdom will call for a vote next turn"));
    // With no vote under way the command stores the call for one in the kingdom's own vote field
    // and needs no dialog, only the message.
    EXPECT_EQ(t.doc->kingdoms[3].vote, 31000);

    // Puts the document into a running vote, in which the same command opens the list of kings.
    // The kingdom's vote goes back to 255, no vote, so that the dialog opens without a choice.
    t.doc->voteState = 31000;
    t.doc->kingdoms[3].vote = 255;
    {
        ModalAnswers answers({[&](QWidget* w) {
            EXPECT_EQ(w->objectName(), QString("voteDialog"));
            auto* list = child<QListWidget>(w, "kingList");
            auto* ok = child<QPushButton>(w, "okButton");
            if (!list || !ok)
                { w->close(); return; }
            EXPECT_EQ(list->count(), 12);  // the own kingdom too
            EXPECT_FALSE(ok->isEnabled());  // no king chosen yet
            // The own kingdom is listed here, so row and kingdom number agree and row 7 is stored
            // as 7, unlike in the treaty list.
            list->setCurrentRow(7);
            EXPECT_TRUE(ok->isEnabled());
            ok->click();
        }});
        t.trigger(cmd::Vote);
    }
    EXPECT_EQ(t.doc->kingdoms[3].vote, 7);
    {
        ModalAnswers answers({[&](QWidget* w) {
            if (auto* list = child<QListWidget>(w, "kingList")) {
                EXPECT_EQ(list->currentRow(), 7);
            }
            // Comes after a stored vote of 7, so the 255 below can only have been written by this
            // button.
            click(w, "dontVoteButton");
        }});
        t.trigger(cmd::Vote);
    }
    EXPECT_EQ(t.doc->kingdoms[3].vote, 255);
}

TEST(KingdomCommands, SendMessageKeepsTheDialogOpenUntilTheMessagesFit)
{
    OpenTurn t;
    ASSERT_NE(t.doc, nullptr);
    t.doc->SetModifiedFlag(false);
    // Built directly and never run modally, so accept() can be called, refused and called again
    // while the controls stay within reach.
    SendMessageDialog dialog(*t.doc, t.main);
    auto* to = child<QComboBox>(&dialog, "recipientList");
    auto* edit = child<QPlainTextEdit>(&dialog, "messageEdit");
    ASSERT_TRUE(to && edit);
    // Game Master, All and twelve kingdoms. Kingdom n sits at row n + 2, so kingdom 5 is row 7,
    // and kingdomMessages is indexed by the same row.
    ASSERT_EQ(to->count(), 14);
    EXPECT_EQ(to->itemText(0), QString("Game Master"));
    EXPECT_EQ(to->itemText(1), QString("All"));
    EXPECT_EQ(to->itemText(7), QString("Kingdom Fergus  (#5)"));

    edit->setPlainText("For the moderator");
    // Changing the recipient puts the typed text aside as the draft for row 0, marks that row with
    // a star and shows the still empty draft of row 7.
    to->setCurrentIndex(7);
    EXPECT_EQ(to->itemText(0), QString("Game Master *"));
    EXPECT_TRUE(edit->toPlainText().isEmpty());
    QString tooMany;
    for (int i = 0; i < 22; ++i)
        tooMany += QStringLiteral("line %1\n").arg(i);
    edit->setPlainText(tooMany);

    SeenMessage seen;
    {
        ModalAnswers answers({recordMessage(seen)});
        dialog.accept();
        EXPECT_EQ(answers.answered(), 1);
    }
    EXPECT_EQ(seen.text, QString("Message to King 5: Too many lines in message"));
    // QDialog::Rejected is also the result before a dialog has finished, so this shows that
    // accept() did not go through.
    EXPECT_EQ(dialog.result(), QDialog::Rejected);  // still open, nothing stored
    // One message that is too long holds back all of them: the Game Master's draft would fit, but
    // is not stored either.
    EXPECT_TRUE(t.doc->kingdomMessages[0].empty());
    EXPECT_EQ(edit->toPlainText(), tooMany);

    edit->setPlainText("Peace\nand friendship");
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // Typed before the refused attempt and not touched since, so the draft has survived it.
    EXPECT_EQ(t.doc->kingdomMessages[0], "For the moderator");
    // The edit field separates lines by a bare line feed; the document stores a carriage return
    // and line feed.
    EXPECT_EQ(t.doc->kingdomMessages[7], "Peace\r\nand friendship");
    EXPECT_TRUE(t.doc->IsModified());
}

// The comments to the moderator: shown from the moves file's bytes, stored on OK as one step that
// Undo takes back; OK on an unchanged text leaves the bytes and the document as they were.
TEST(KingdomCommands, CommentsToTheModeratorAreEditedAndUndone)
{
    OpenTurn t;
    ASSERT_NE(t.doc, nullptr);
    t.doc->movesComments = "Dear GM,\r\nthanks\n";  // as a moves file read at the open gives them
    // Makes the comments just planted the state that the history starts from, and so the state
    // that Undo further down returns to.
    t.doc->ordersHistory().reset(*t.doc);
    t.doc->SetModifiedFlag(false);
    {
        ModalAnswers answers({[&](QWidget* w) {
            auto* edit = child<QPlainTextEdit>(w, "moderatorComments");
            ASSERT_NE(edit, nullptr);
            EXPECT_EQ(edit->toPlainText(), QString("Dear GM,\nthanks\n"));
            click(w, "okButton");
        }});
        t.trigger(cmd::ModeratorComments);
        EXPECT_EQ(answers.answered(), 1);
    }
    // The planted text mixes both kinds of line end on purpose. Writing the displayed text back
    // would turn the last one into "\r\n", so equal bytes show that OK skipped an unchanged text.
    EXPECT_EQ(t.doc->movesComments, "Dear GM,\r\nthanks\n");
    EXPECT_FALSE(t.doc->IsModified());

    ModeratorCommentsDialog dialog(*t.doc, t.main);
    child<QPlainTextEdit>(&dialog, "moderatorComments")->setPlainText(QString::fromUtf8("Caf\u00e9 closed?"));
    dialog.accept();
    // The accented letter is stored as the single byte E9 and the last line gets a line end. A \x
    // escape takes in every hex digit after it, so the space behind \xe9 is what ends it.
    EXPECT_EQ(t.doc->movesComments, "Caf\xe9 closed?\r\n");
    EXPECT_TRUE(t.doc->IsModified());
    ASSERT_TRUE(undoOrders(*t.doc, ResultsOptions{}));
    EXPECT_EQ(t.doc->movesComments, "Dear GM,\r\nthanks\n");
    // Undo restores the modified flag along with the bytes, since the document is back at its
    // unmodified state.
    EXPECT_FALSE(t.doc->IsModified());
}

TEST(KingdomCommands, NewAbilitiesForTheDeadKing)
{
    OpenTurn t;
    ASSERT_NE(t.doc, nullptr);
    // The command is enabled only for such a king; the end of the test clears the flag and sees
    // the action go grey.
    ASSERT_TRUE(t.doc->kingIsWeak);  // the small turn's king has no abilities
    t.doc->SetModifiedFlag(false);
    {
        // The command opens the dialog; Cancel changes nothing.
        QString opened;
        ModalAnswers answers({[&](QWidget* w) {
            opened = w->objectName();
            click(w, "cancelButton");
        }});
        t.trigger(cmd::NewAbilities);
        EXPECT_EQ(opened, QString("newAbilitiesDialog"));
        EXPECT_FALSE(t.doc->IsModified());
    }

    NewAbilitiesDialog dialog(*t.doc, ResultsOptions{}, t.main);
    auto* starting = child<QLabel>(&dialog, "startingAbilities");
    auto* name = child<QLineEdit>(&dialog, "nameEdit");
    auto* title = child<QLineEdit>(&dialog, "titleEdit");
    auto* temper = child<QComboBox>(&dialog, "temperList");
    auto* female = child<QRadioButton>(&dialog, "femaleButton");
    auto* male = child<QRadioButton>(&dialog, "maleButton");
    std::array<QComboBox*, 4> lists{child<QComboBox>(&dialog, "abilityList1"), child<QComboBox>(&dialog, "abilityList2"),
                                    child<QComboBox>(&dialog, "abilityList3"), child<QComboBox>(&dialog, "abilityList4")};
    // child() only records a missing control, so this assertion has to stop the test before a null
    // pointer is used.
    ASSERT_TRUE(starting && name && title && temper && female && male && lists[0] && lists[1] && lists[2] && lists[3]);
    EXPECT_EQ(starting->text(), QString("Your king starts with Melee 1, Archery 1, Sage 1, and a bonus White Magic 1"));
    EXPECT_EQ(name->text(), QString("Dorian"));
    EXPECT_EQ(name->maxLength(), 15);
    EXPECT_TRUE(male->isChecked());
    EXPECT_EQ(temper->count(), 4);
    EXPECT_EQ(temper->itemText(3), QString("Berserk"));
    EXPECT_EQ(lists[0]->count(), 15);
    EXPECT_EQ(lists[0]->currentIndex(), -1);

    name->setText("Wenna");
    title->setText("Queen");
    temper->setCurrentIndex(3);
    female->setChecked(true);
    // The same entry in all four lists puts four points on one ability, above the limit of two.
    for (QComboBox* l : lists)
        l->setCurrentIndex(0);
    SeenMessage seen;
    {
        ModalAnswers answers({recordMessage(seen)});
        dialog.accept();  // four points on Tactics
        EXPECT_EQ(answers.answered(), 1);
    }
    EXPECT_EQ(seen.text, QString("You may only put two points on any one ability"));
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_FALSE(t.doc->IsModified());

    // The lists now stand at 0, 0, 1 and 12, which is two points on the first ability and one on
    // each of two others. The list row is also the index into skills.
    lists[2]->setCurrentIndex(1);
    lists[3]->setCurrentIndex(12);
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // The new king is written to two places: name, temperament and skills to character 3, title
    // and gender to kingdom 3.
    const Character& king = t.doc->characters[3];
    EXPECT_EQ(king.name, "Wenna");
    EXPECT_EQ(t.doc->kingdoms[3].title, "Queen");
    EXPECT_EQ(t.doc->kingdoms[3].genderCode, 'F');
    EXPECT_EQ(king.temperament, 3);
    EXPECT_EQ(king.skills[0], 2);
    EXPECT_EQ(king.skills[1], 1);
    EXPECT_EQ(king.skills[12], 1);
    EXPECT_EQ(king.skills[5], 1);  // the bonus White Magic
    EXPECT_TRUE(t.doc->IsModified());

    t.doc->kingIsWeak = false;
    // Setting the field alone does not reach the action; its enabled state is worked out again
    // here.
    t.main->updateCommands();
    EXPECT_FALSE(t.main->action(cmd::NewAbilities)->isEnabled());
}

}  // namespace
}  // namespace marl::gui
