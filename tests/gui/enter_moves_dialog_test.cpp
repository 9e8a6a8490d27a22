// Order entry in the Enter Moves dialog, opened from the map's commands and the orders pane.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QApplication>
#include <QTest>
#include <QTimer>

#include "core/model/GameDocument.h"
#include "core/model/PlanOperations.h"
#include "gui/Application.h"
#include "gui/DocumentFrame.h"
#include "gui/EnterMovesDialog.h"
#include "gui/MainWindow.h"
#include "gui/TextFont.h"
#include "gui/TextViews.h"
#include "gui/map/MapView.h"
#include "tests/gui/GuiFixture.h"

namespace marl::gui {
namespace {

using testing::AppFixture;
using testing::ModalAnswers;

// The small turn with the king Dorian (3) at 0512 (4, 11), who may act in all five phases, and a
// feature 5 there.
struct OpenTurn {
    // The application and its temporary folder. As the first member it is built before the
    // constructor's body opens the turn through it, and it is destroyed last.
    AppFixture f;
    GameDocument* doc = nullptr;
    DocumentFrame* frame = nullptr;

    // Writes the small turn to disk, opens it through the application and then edits the document
    // in memory. If opening fails it returns early with `frame` still null, so each test asserts
    // `frame` before it does anything else.
    OpenTurn()
    {
        std::filesystem::path xk = testing::writeSmallTurn(f.dir.path());
        doc = f.app->OpenDocumentFile(QString::fromStdString(xk.string()));
        // Lets pending events run, so the document's windows are in place before the frame is
        // looked up by name.
        testing::settle();
        if (!doc)
            return;
        frame = f.app->mainWindow()->findChild<DocumentFrame*>("documentFrame");
        ensurePlan(*doc, king(), 3);
        // Phases count from 0 in the plan and from 1 in the dialog's titles, so a last phase of 4
        // gives the king five phases, 0 to 4.
        king().lastPhase = 4;
        doc->features[5] = Feature{1, 4, 11, 0, 3, 0, 11};
        doc->presentFeatures.push_back(5);
        // The count has to exceed the highest feature index, so index 5 needs at least 6. A larger
        // count from the turn is kept.
        if (doc->featureCount < 6)
            doc->featureCount = 6;
    }
    // Returns a reference into the document's order table, so changes made through it reach the
    // document and later reads see what the dialog stored.
    PhasePlan& king() { return doc->orderTable[3]; }
    // Emits the map view's own signal for character 3, as if the map had asked for the edit.
    // `phase` counts from 0, and -1 asks for the special encounter plan. The answers must be set
    // up before this call, because the tests read the stored orders straight after it.
    void request(int phase, std::optional<OrderPreset> preset = std::nullopt)
    {
        emit frame->mapView()->phaseEditRequested(3, &king(), phase, preset);
    }
};

// Finds a descendant by both object name and widget type. If either differs, the failure names the
// widget and null is returned; EXPECT_NE does not end the test.
template <class T>
T* child(QWidget* w, const char* name)
{
    T* c = w->findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(c, nullptr) << name;
    return c;
}

// Selects the first action whose text starts with `entryStart`, matching case. Setting the current
// row makes the list emit its change signals, which a test needs for the page to follow. With no
// match a failure is added and the selection stays as it was.
void chooseAction(QWidget* dialog, const char* entryStart)
{
    auto* list = child<QListWidget>(dialog, "actionEntries");
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->text().startsWith(QString::fromLatin1(entryStart))) {
            list->setCurrentRow(i);
            return;
        }
    ADD_FAILURE() << "no action " << entryStart;
}

// Enters text through key events, so the edit emits the signals of real typing, which setText
// would not do in full.
void typeInto(QLineEdit* edit, const QString& text)
{
    edit->setFocus();
    // With the old text selected, the first key replaces it. An empty `text` sends no keys and so
    // leaves the old content standing.
    edit->selectAll();
    QTest::keyClicks(edit, text);
}

void typeMain(QWidget* dialog, const QString& text) { typeInto(child<QLineEdit>(dialog, "mainListEdit"), text); }
// The second list is a combo box that takes typed text, so the keys go to its inner line edit.
void typeSecond(QWidget* dialog, const QString& text)
{
    typeInto(child<QComboBox>(dialog, "secondList")->lineEdit(), text);
}
void click(QWidget* dialog, const char* button) { child<QPushButton>(dialog, button)->click(); }

// Clicks a button of `dialog` that opens another modal dialog and lets `handler` close that one.
// (The answers of ModalAnswers come from one timer, which does not fire again while a handler
// still runs, so dialogs opened from inside a handler are answered here.)
void clickAndAnswer(QWidget* dialog, const char* button, const std::function<void(QWidget*)>& handler)
{
    // The timer must run before the click: the click does not return while the modal dialog it
    // opens is up, and only that dialog's event loop lets the timer fire. If no other dialog
    // opens, the click returns, the timer ends with this function and `handler` is never called.
    QTimer timer;
    timer.setInterval(5);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        // `dialog` is itself modal, so it has to be told apart from the one it opens. Until that
        // one is visible, the timer tries again 5 ms later.
        if (modal && modal != dialog && modal->isVisible()) {
            // Stopped before the handler runs, because a handler that processes events would
            // otherwise be called a second time for the same dialog.
            timer.stop();
            handler(modal);
        }
    });
    timer.start();
    click(dialog, button);
}

// Answers a companion dialog with `text`.
std::function<void(QWidget*)> answer(const char* dialogName, QString text)
{
    // The text is copied into the handler but the name is kept as a pointer, so it must outlive
    // the handler; the callers pass string literals.
    return [dialogName, text](QWidget* w) {
        EXPECT_EQ(w->objectName(), QString::fromLatin1(dialogName));
        // Companion dialogs name their input "answer" whether it is a combo box or a plain edit,
        // so both types are tried. The dialog is accepted in either case, which ends its event
        // loop and lets the click that opened it return.
        if (auto* combo = w->findChild<QComboBox*>("answer"))
            combo->setEditText(text);
        else if (auto* edit = w->findChild<QLineEdit*>("answer"))
            edit->setText(text);
        static_cast<QDialog*>(w)->accept();
    };
}

// Closes whatever opens after the order was stored (the short move check's window).
std::function<void(QWidget*)> closeAny()
{
    return [](QWidget* w) { w->close(); };
}

TEST(EnterMovesDialog, SearchWithAnEncounterPlanIsStored)
{
    OpenTurn t;
    ASSERT_NE(t.frame, nullptr);
    QString title;
    // One handler for each dialog, in the order they open: first the Enter Moves dialog, then the
    // window that follows a stored order. Dialogs opened from inside the first handler go through
    // clickAndAnswer.
    ModalAnswers answers({
        [&](QWidget* d) {
            title = d->windowTitle();
            chooseAction(d, "SE");
            EXPECT_EQ(child<QLabel>(d, "secondLabel")->text(), "&Feature:");
            EXPECT_TRUE(child<QPushButton>(d, "addButton")->isVisible());
            typeSecond(d, "5");
            typeMain(d, "CA");
            clickAndAnswer(d, "addButton", answer("combatSpellDialog", "FI Fireball"));
            typeMain(d, "SA");
            clickAndAnswer(d, "addButton", answer("sayDialog", QStringLiteral("Yield, knave")));
            // Lower case on purpose: the code is found whatever its case, and this step is stored
            // as ENC_FLEE below.
            typeMain(d, "fl");
            click(d, "addButton");
            auto* steps = child<QListWidget>(d, "orderList");
            EXPECT_EQ(steps->count(), 3);
            EXPECT_EQ(steps->item(0)->text(), "CA-FI");
            click(d, "okButton");
        },
        closeAny(),
    });
    t.request(0);
    EXPECT_EQ(title, "Orders for: Dorian, phase 1");
    const Order& o = t.king().orders[0];
    EXPECT_EQ(o.action, ACTION_SEARCH);
    EXPECT_EQ(o.target, 5);
    ASSERT_EQ(o.list.size(), 3u);
    // The spell answered as FI is stored as the number 11 in the entry's second field. Say leaves
    // that field 0 and keeps its words in the third, and Flee uses neither.
    EXPECT_EQ(o.list[0], (ListEntry{ENC_CAST, 11, {}}));
    EXPECT_EQ(o.list[1], (ListEntry{ENC_SAY, 0, "Yield, knave"}));
    EXPECT_EQ(o.list[2], (ListEntry{ENC_FLEE, 0, {}}));
    EXPECT_TRUE(t.doc->IsModified());
    // The request named character 3, and the map must have made him its current character.
    EXPECT_EQ(t.frame->mapView()->state().currentCharacter, 3);
}

TEST(EnterMovesDialog, RecruitFromAPresetWithArmyTypesAndLeader)
{
    OpenTurn t;
    ASSERT_NE(t.frame, nullptr);
    // No action is chosen in this handler: the preset passed to the request has already opened the
    // Recruit page.
    ModalAnswers answers({
        [&](QWidget* d) {
            auto* types = child<QListWidget>(d, "mainListEntries");
            EXPECT_EQ(types->item(0)->text(), "Ga Garrison");
            EXPECT_TRUE(types->findItems("Di Dinosaurs", Qt::MatchExactly).isEmpty());
            typeMain(d, "LC");
            click(d, "addButton");
            // Adding works from the highlighted row as well as from a typed code. Row 1 is stored
            // as type 1, and the LC typed before it as type 5.
            types->setCurrentRow(1);  // Bo Bowmen
            click(d, "addButton");
            typeMain(d, "zz");
            click(d, "addButton");  // names no type: nothing added
            EXPECT_EQ(child<QListWidget>(d, "orderList")->count(), 2);
            typeSecond(d, "GC");
            click(d, "okButton");
        },
        closeAny(),
    });
    t.request(1, OrderPreset{ACTION_RECRUIT, 3, 0});
    const Order& o = t.king().orders[1];
    EXPECT_EQ(o.action, ACTION_RECRUIT);
    // The leader comes from the GC typed into the second list, while the army types fill the
    // order's list.
    EXPECT_EQ(o.target, GARRISON_COMMANDER);
    ASSERT_EQ(o.list.size(), 2u);
    EXPECT_EQ(o.list[0].value, 5);
    EXPECT_EQ(o.list[1].value, 1);
}

// A refused order keeps the dialog open with the message shown and the player's entries as they
// were; the stored order is untouched until an order passes, and Cancel still leaves it.
TEST(EnterMovesDialog, ARefusedOrderKeepsTheDialogOpenWithItsEntries)
{
    struct Case {
        const char* action;
        const char* mainText;  // typed before OK, "" for nothing
        const char* message;
    };
    const Case cases[] = {
        {"SE", "", "You must specify an encounter plan for Search/Pursue/Encounter actions"},
        {"CA", "", "You must enter a valid Action spell for the Cast order"},
        {"CA", "FI", "You must enter a valid Action spell for the Cast order"},
        {"MO", "", "Select the province you wish to move to"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.action) + " " + c.mainText);
        // A fresh turn for each case, so that no stored order or modified flag carries over from
        // the case before.
        OpenTurn t;
        ASSERT_NE(t.frame, nullptr);
        Order explore = emptyOrder();
        explore.action = ACTION_EXPLORE;
        // A province is stored as one number, its first coordinate times the radix plus its
        // second, both counted from 0. Here that is 4 and 11, the king's own 0512.
        explore.target = static_cast<int16_t>(4 * t.doc->provinceRadix + 11);
        // Stores an order the dialog must leave alone. This does not mark the document modified,
        // which the last check of the loop relies on.
        setOrder(*t.doc, t.king(), 3, 0, explore);
        testing::SeenMessage seen;
        bool stayedOpen = false;
        QString actionText, mainText;
        ModalAnswers answers({[&](QWidget* d) {
            chooseAction(d, c.action);
            if (*c.mainText)
                typeMain(d, QString::fromLatin1(c.mainText));
            // Read back from the edit instead of taken from the case, so the comparison holds
            // whatever the page itself puts there.
            QString typed = child<QLineEdit>(d, "mainListEdit")->text();
            clickAndAnswer(d, "okButton", testing::recordMessage(seen));
            // A dialog about to close would do so while these events run, so the check after it
            // does not pass too early.
            testing::settle();
            // Being visible is not enough: the dialog must also be the active modal window again,
            // with the message gone.
            stayedOpen = d->isVisible() && QApplication::activeModalWidget() == d;
            actionText = child<QLineEdit>(d, "actionEdit")->text();
            mainText = child<QLineEdit>(d, "mainListEdit")->text();
            EXPECT_EQ(mainText, typed);
            click(d, "cancelButton");
        }});
        t.request(0);
        // Only the Enter Moves dialog counts here, since the message was answered by
        // clickAndAnswer. A second count would mean that a window had followed a stored order.
        EXPECT_EQ(answers.answered(), 1);
        EXPECT_EQ(seen.caption, "Error Entering Actions");
        EXPECT_EQ(seen.text, QString::fromLatin1(c.message));
        EXPECT_EQ(seen.icon, QMessageBox::Warning);
        EXPECT_TRUE(stayedOpen);
        EXPECT_TRUE(actionText.startsWith(QLatin1String(c.action))) << actionText.toStdString();
        EXPECT_EQ(t.king().orders[0], explore);
        EXPECT_FALSE(t.doc->IsModified());
    }
}

// The Move page chooses no province: OK alone is refused, a province chosen after the refusal
// is stored, and the character's own province is never taken for the player's choice.
TEST(EnterMovesDialog, TheMovePageStartsWithNoProvinceChosen)
{
    OpenTurn t;
    ASSERT_NE(t.frame, nullptr);
    testing::SeenMessage seen;
    // Starts at 0, not -1, so the check for -1 below can pass only if the handler really ran.
    int chosenAtFirst = 0;
    QString firstEntry;
    ModalAnswers answers({
        [&](QWidget* d) {
            chooseAction(d, "MO");
            auto* list = child<QListWidget>(d, "mainListEntries");
            chosenAtFirst = list->currentRow();
            EXPECT_TRUE(list->selectedItems().isEmpty());
            EXPECT_TRUE(child<QLineEdit>(d, "mainListEdit")->text().isEmpty());
            clickAndAnswer(d, "okButton", testing::recordMessage(seen));
            testing::settle();
            ASSERT_TRUE(d->isVisible());
            firstEntry = list->item(0)->text();
            list->setCurrentRow(0);
            click(d, "okButton");
        },
        closeAny(),
    });
    t.request(0);
    EXPECT_EQ(chosenAtFirst, -1);
    EXPECT_EQ(seen.text, "Select the province you wish to move to");
    const Order& o = t.king().orders[0];
    EXPECT_EQ(o.action, ACTION_MOVE);
    ASSERT_GE(o.target, 0);
    // Turns the stored number back into the label the list shows, dividing by the radix and adding
    // 1 to each part. A target of 4 times the radix plus 10 gives "0511".
    QString stored = QString::asprintf("%02d%02d", o.target / t.doc->orderRadix() + 1, o.target % t.doc->orderRadix() + 1);
    EXPECT_TRUE(firstEntry.startsWith(stored)) << firstEntry.toStdString() << " / " << stored.toStdString();
    EXPECT_NE(stored, QString("0512"));
}

// Typing a code moves the list's highlight to the entry it names, on every kind of page.
TEST(EnterMovesDialog, TypingACodeMovesTheListsHighlightToIt)
{
    OpenTurn t;
    ASSERT_NE(t.frame, nullptr);
    struct Case {
        const char* action;
        const char* typed;
        const char* highlighted;  // the start of the entry, "" for none
    };
    const Case cases[] = {
        {"PR", "AR", "AR "},
        {"PR", "ar", "AR "},
        {"PR", "NA", "NA"},
        {"SE", "fl", "FL"},
        {"MO", "0511", "0511"},
        {"MO", "2512", ""},  // a province beyond the list: nothing highlighted
    };
    std::vector<QString> seen;
    // All cases run in one dialog, so each also shows that the highlight left by the case before
    // does not linger.
    ModalAnswers answers({[&](QWidget* d) {
        auto* list = child<QListWidget>(d, "mainListEntries");
        for (const Case& c : cases) {
            chooseAction(d, c.action);
            typeMain(d, QString::fromLatin1(c.typed));
            QListWidgetItem* current = list->currentItem();
            // A Qt list can have a current item that is not selected, so an entry counts as
            // highlighted only when it is both. Otherwise an empty string is recorded.
            seen.push_back(current && current->isSelected() ? current->text() : QString());
        }
        click(d, "cancelButton");
    }});
    t.request(0);
    // Must hold before the loop uses one index for both arrays. It also fails if the dialog never
    // opened.
    ASSERT_EQ(seen.size(), std::size(cases));
    for (size_t i = 0; i < seen.size(); ++i) {
        // Any text starts with an empty string, so the case without a highlight needs a check of
        // its own.
        if (*cases[i].highlighted)
            EXPECT_TRUE(seen[i].startsWith(QLatin1String(cases[i].highlighted)))
                << cases[i].action << " " << cases[i].typed << ": " << seen[i].toStdString();
        else
            EXPECT_TRUE(seen[i].isEmpty()) << cases[i].typed << ": " << seen[i].toStdString();
    }
}

TEST(EnterMovesDialog, HireTakesThePriceChosenAndGiveStepsTheItemAnswered)
{
    OpenTurn t;
    ASSERT_NE(t.frame, nullptr);
    // A hero for hire beside the king, serving no kingdom.
    Character& hero = t.doc->characters[40];
    hero.x = 4;
    hero.y = 11;
    hero.kingdom = 255;
    hero.name = "Wandering Bram";
    {
        // Kept in its own scope so that these answers are gone before the second set is made for
        // the next request.
        ModalAnswers answers({
            [&](QWidget* d) {
                chooseAction(d, "HI");
                auto* heroes = child<QListWidget>(d, "mainListEntries");
                ASSERT_EQ(heroes->count(), 1);
                EXPECT_EQ(heroes->item(0)->text(), "40  Wandering Bram");
                heroes->setCurrentRow(0);
                // On the Hire page the order list shows the prices, from 1 gold in row 0 to 4 gold
                // in row 3.
                auto* prices = child<QListWidget>(d, "orderList");
                ASSERT_EQ(prices->count(), 4);
                EXPECT_EQ(prices->item(3)->text(), "for 4 Gold");
                EXPECT_EQ(prices->currentRow(), 0);  // a new Hire offers 1 gold
                prices->setCurrentRow(2);
                click(d, "okButton");
            },
            closeAny(),
        });
        t.request(0);
    }
    const Order& hire = t.king().orders[0];
    EXPECT_EQ(hire.action, ACTION_HIRE);
    EXPECT_EQ(hire.target, 40);
    // Row 2 was chosen, which is the price of 3 gold.
    EXPECT_EQ(hire.param2, 3);
    // The hired hero's orders for the rest of the turn start empty, after this phase.
    ASSERT_NE(hire.nestedPlan, nullptr);
    // The king hires in phase 0, so the hero's own plan begins in phase 1.
    EXPECT_EQ(hire.nestedPlan->firstPhase, 1);

    ModalAnswers giving({
        [&](QWidget* d) {
            chooseAction(d, "SE");
            typeSecond(d, "5");
            typeMain(d, "GI");
            clickAndAnswer(d, "addButton", [](QWidget* w) {
                EXPECT_EQ(w->windowTitle(), "Give Item");
                answer("itemDialog", "300")(w);  // outside 0..255: nothing is added
            });
            typeMain(d, "GI");
            clickAndAnswer(d, "addButton", answer("itemDialog", "7"));
            auto* steps = child<QListWidget>(d, "orderList");
            EXPECT_EQ(steps->count(), 1);
            click(d, "okButton");
        },
        closeAny(),
    });
    // The next phase is used because phase 0 already holds the Hire order.
    t.request(1);
    const Order& search = t.king().orders[1];
    EXPECT_EQ(search.action, ACTION_SEARCH);
    ASSERT_EQ(search.list.size(), 1u);
    EXPECT_EQ(search.list[0], (ListEntry{ENC_GIVE, 7, {}}));
}

TEST(EnterMovesDialog, NextPhaseWalksOnUntilTheLastPhase)
{
    OpenTurn t;
    ASSERT_NE(t.frame, nullptr);
    // Shortened to 3 so that one step on from phase 2 reaches the last phase, where the Next Phase
    // button must be disabled.
    t.king().lastPhase = 3;
    std::vector<QString> titles;
    std::vector<bool> nextEnabled;
    auto note = [&](QWidget* d) {
        titles.push_back(d->windowTitle());
        nextEnabled.push_back(child<QPushButton>(d, "nextPhaseButton")->isEnabled());
    };
    ModalAnswers answers({
        [&](QWidget* d) {
            note(d);
            chooseAction(d, "PR");
            typeMain(d, "TH");
            // Stores the Practice order and moves on to phase 3, which the second handler answers.
            click(d, "nextPhaseButton");
        },
        [&](QWidget* d) {
            note(d);
            click(d, "cancelButton");
        },
    });
    t.request(2);
    ASSERT_GE(titles.size(), 2u);
    EXPECT_EQ(titles[0], "Orders for: Dorian, phase 3");
    EXPECT_EQ(titles[1], "Orders for: Dorian, phase 4");
    EXPECT_TRUE(nextEnabled[0]);
    EXPECT_FALSE(nextEnabled[1]);
    EXPECT_EQ(t.king().orders[2].action, ACTION_PRACTICE);
    EXPECT_EQ(t.king().orders[2].target, 11);
    // Cancel in the second dialog drops only that phase; the Practice order stored on the way
    // stays.
    EXPECT_EQ(t.king().orders[3].action, EMPTY_ACTION);
}

TEST(EnterMovesDialog, TheSpecialPlanIsEditedInTheNarrowDialog)
{
    OpenTurn t;
    ASSERT_NE(t.frame, nullptr);
    QString specialTitle;
    QString nextTitle;
    int narrowWidth = 0;
    int fullWidth = 0;
    ModalAnswers answers({
        [&](QWidget* d) {
            specialTitle = d->windowTitle();
            narrowWidth = d->width();
            EXPECT_FALSE(child<QListWidget>(d, "actionEntries")->isVisible());
            // The special plan offers fewer steps than its list could hold: Scout must be absent.
            EXPECT_TRUE(child<QListWidget>(d, "mainListEntries")->findItems("SC Scout", Qt::MatchExactly).isEmpty());
            typeMain(d, "ST");
            click(d, "addButton");
            // From the special plan, -1, the next phase is 0, so the full dialog opens with "phase
            // 1" in its title.
            click(d, "nextPhaseButton");
        },
        [&](QWidget* d) {
            nextTitle = d->windowTitle();
            fullWidth = d->width();
            EXPECT_TRUE(child<QListWidget>(d, "actionEntries")->isVisible());
            click(d, "cancelButton");
        },
    });
    t.request(-1);
    EXPECT_EQ(specialTitle, "Special Encounter Plan for Dorian");
    EXPECT_EQ(nextTitle, "Orders for: Dorian, phase 1");
    EXPECT_LT(narrowWidth, fullWidth);
    ASSERT_EQ(t.king().specialPlan.size(), 1u);
    EXPECT_EQ(t.king().specialPlan[0].value, ENC_STEAL);
}

TEST(EnterMovesDialog, KeepsItsSizeWhenThePageChanges)
{
    OpenTurn t;
    ASSERT_NE(t.frame, nullptr);
    QSize opened;
    std::vector<std::string> changed;
    ModalAnswers answers({
        [&](QWidget* d) {
            opened = d->size();
            auto* list = child<QListWidget>(d, "actionEntries");
            ASSERT_GT(list->count(), 10);
            // Every page in turn, then back over them with a spell page in between.
            for (int round = 0; round < 2; ++round)
                for (int i = 0; i < list->count(); ++i) {
                    // The first round goes down the list and the second comes back up. With 12
                    // entries, `i` = 0 is row 0 in the first round and row 11 in the second.
                    list->setCurrentRow(round == 0 ? i : list->count() - 1 - i);
                    if (list->currentItem()->text().startsWith("CA"))
                        typeMain(d, "IL");
                    // Layout changes are applied through events, so a resize caused by the new
                    // page would not show in the size before this.
                    QApplication::processEvents();
                    // Deviations are collected, not checked one by one, so a single failure lists
                    // each page that changed the size.
                    if (d->size() != opened)
                        changed.push_back(QStringLiteral("%1: %2 x %3")
                                              .arg(list->currentItem()->text())
                                              .arg(d->width())
                                              .arg(d->height())
                                              .toStdString());
                }
            click(d, "cancelButton");
        },
    });
    t.request(0);
    // A default QSize is invalid, so this fails if the handler never ran; the empty list of
    // changes alone would pass.
    EXPECT_TRUE(opened.isValid());
    EXPECT_EQ(changed, std::vector<std::string>{}) << "opened at " << opened.width() << " x " << opened.height();
}

TEST(EnterMovesDialog, HideWaitsForUnhide)
{
    OpenTurn t;
    ASSERT_NE(t.frame, nullptr);
    bool hiddenMeanwhile = false;
    QWidget* moves = nullptr;
    ModalAnswers answers({
        [&](QWidget* d) {
            moves = d;
            clickAndAnswer(d, "hideButton", [&](QWidget* w) {
                EXPECT_EQ(w->windowTitle(), "Click to return");
                // Has to be read while the "Click to return" window is still up, because the click
                // on Unhide brings the dialog back.
                hiddenMeanwhile = !moves->isVisible();
                child<QPushButton>(w, "unhideButton")->click();
            });
            // Back from "Click to return": the dialog is shown again and still works.
            EXPECT_TRUE(d->isVisible());
            click(d, "clearButton");
        },
        closeAny(),
    });
    t.request(0);
    EXPECT_TRUE(hiddenMeanwhile);
    // Clear stores an empty order and closes the dialog, and the document counts as modified by
    // it.
    EXPECT_EQ(t.king().orders[0].action, EMPTY_ACTION);
    EXPECT_TRUE(t.doc->IsModified());
}

TEST(EnterMovesDialog, ADoubleClickInTheOrdersPaneOpensIt)
{
    OpenTurn t;
    ASSERT_NE(t.frame, nullptr);
    OrdersView* orders = t.frame->ordersView();
    ASSERT_FALSE(t.doc->actionIndex.empty());
    const ActionIndexEntry& e = t.doc->actionIndex.front();
    ASSERT_EQ(e.character, 3);
    // The pane is laid out in columns 13 characters wide, so the width in pixels depends on the
    // font for its line height.
    const int column = 13 * textViewCharWidth(textViewFont(orders->lineHeight()));
    QString title;
    ModalAnswers answers({[&](QWidget* d) {
        title = d->windowTitle();
        click(d, "cancelButton");
    }});
    QTest::mouseDClick(orders->viewport(), Qt::LeftButton, {}, QPoint(column * 2 + 5, (e.firstLine + 1) * 14 + 2));
    EXPECT_EQ(title, "Orders for: Dorian, phase 2");
    EXPECT_FALSE(t.doc->IsModified());
}

}  // namespace
}  // namespace marl::gui
