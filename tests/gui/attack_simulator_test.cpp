// The Attack Simulator, Army Information and Simulation Options dialogs driven through their
// widgets, on a turn written for the purpose.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <cstdlib>

#include "core/formats/WarFile.h"
#include "core/model/GameDocument.h"
#include "core/support/UserInterface.h"
#include "gui/Application.h"
#include "gui/Commands.h"
#include "gui/MainWindow.h"
#include "gui/sim/ArmyInformationDialog.h"
#include "gui/sim/AttackSimulatorDialog.h"
#include "gui/sim/SimulationOptionsDialog.h"
#include "tests/gui/GuiFixture.h"

namespace marl::gui {
namespace {

using testing::AppFixture;
using testing::chooseFile;
using testing::ModalAnswers;

// Game 12, turn 5, king 3.  The king Dunmere (a Good Dwarf with Tactics 4, Navigation 6 and
// Druidism 2) leads two armies; his hero Quill (alignment 7) leads one.  0512 Greywold belongs to
// nobody: tax 5, garrison Phalanx and none.  0903 is a sea province with a Mountain island.
testing::TurnFileDescription battleTurn()
{
    testing::TurnFileDescription desc;
    desc.kingNumber = 3;
    desc.turn = 5;
    desc.gameNumber = 12;
    // A character's number is his index in this list, counted from 0: Dunmere stands at 3 and
    // Quill at 17, matching the records below.
    desc.characterNames = {"Aldric", "Brann", "Corwen", "Dunmere", "Eamon", "Fergus", "Gareth", "Hale", "Ivor",
                           "Jory", "Kell", "Lorn", "Mace", "Nial", "Osric", "Pell", "Rhys", "Quill"};
    // Coordinates count from 0 and province numbers from 1, two digits each: x 4, y 10 is province
    // 0511, and 0512 below is x 4, y 11.
    testing::CharacterRecord king{.number = 3, .kingdom = 3, .x = 4, .y = 10};
    king.alignment = 1;
    king.skills[0] = 4;   // Tactics
    king.skills[2] = 6;   // Navigation
    king.skills[10] = 2;  // Druidism
    desc.characters.push_back(king);
    testing::CharacterRecord hero{.number = 17, .kingdom = 3, .x = 6, .y = 3};
    hero.alignment = 7;
    desc.characters.push_back(hero);
    desc.races.assign(251, 0);
    // The race goes by character number: entry 3 is the king, and 2 is the Dwarf that the dialog
    // later reports as his leader race.
    desc.races[3] = 2;
    desc.provinces.push_back({.x = 4, .y = 10, .name = "Arden", .terrain = 0, .owner = 3, .marker = {}});
    desc.provinces.push_back({.x = 4, .y = 11, .name = "Greywold", .terrain = 3, .race = 0, .owner = 254, .marker = {}});
    desc.provinces.push_back({.x = 8, .y = 2, .name = "Mor", .terrain = 5, .owner = 3, .marker = {}});
    desc.setTax(4, 11, 5);
    // The types of the garrison for 0512. Type 3 is what appears as Phalanx in the defender's
    // list.
    desc.trailer.armyTypes.push_back({.x = 4, .y = 11, .types = {3, 15}});
    std::array<uint8_t, 450> islands;
    islands.fill(6);
    // The table runs column by column with 15 rows each, so 0903 at x 8, y 2 is entry 8 * 15 + 2 =
    // 122. The value 4 there is the Mountain that the dialog must show in place of the sea.
    islands[8 * 15 + 2] = 4;
    desc.trailer.islandTerrains = islands;
    // The three armies appear in the lists as "Veteran Dwf Axemen", "Green Legion" and "Average
    // Elf Bowmen"; experience 3, 1 and 2 gives the first word, and the Human race of the second is
    // not named.
    desc.armies.push_back({.race = 2, .type = 2, .experience = 3, .firstStatus = 2, .x = 4, .y = 10, .leader = 3, .status = 2});
    desc.armies.push_back({.race = 0, .type = 4, .experience = 1, .firstStatus = 2, .x = 4, .y = 10, .leader = 3, .status = 2});
    desc.armies.push_back({.race = 1, .type = 1, .experience = 2, .firstStatus = 2, .x = 6, .y = 3, .leader = 17, .status = 2});
    desc.titles.assign(12, "Kingdom");
    return desc;
}

QString qs(const std::filesystem::path& p) { return QString::fromStdString(p.string()); }

// Finds a control by type and object name. A control that is missing, or is of another type, is
// reported with its name at this point, which tells more than a failure further on.
template <class T>
T* child(QWidget* parent, const char* name)
{
    T* w = parent->findChild<T*>(QLatin1String(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
}

QStringList listTexts(QListWidget* list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts << list->item(i)->text();
    return texts;
}

// Leaving a field: what the focus moving elsewhere sends it.
void leave(QWidget* w)
{
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    // Sent and not posted, so the field has dealt with it when this returns and the next line can
    // check the outcome. The real focus is not moved.
    QCoreApplication::sendEvent(w, &out);
}

// The click runs its whole handler before it returns. If the button opens a modal dialog, its
// ModalAnswers must therefore already exist, or the call would wait for ever.
void clickButton(QWidget* dialog, const char* name)
{
    auto* b = child<QPushButton>(dialog, name);
    ASSERT_NE(b, nullptr);
    b->click();
}

// Closes a dialog a handler left open, so that a failed check cannot hang the test.
void closeIfOpen(QWidget* w)
{
    if (w->isVisible())
        w->close();
}

class AttackSimulator : public ::testing::Test {
protected:
    // The turn is written before it is opened. A failed assertion here makes the test framework
    // skip the test body, so the tests can use doc without checking it.
    void SetUp() override
    {
        std::vector<uint8_t> bytes = testing::writeTurnFile(battleTurn());
        xk = f.dir / "XK12T5.K3";
        testing::writeFile(xk, std::string(bytes.begin(), bytes.end()));
        doc = f.app->OpenDocumentFile(qs(xk));
        ASSERT_NE(doc, nullptr);
    }

    // The dialog is shown without a loop of its own, so a test can work its widgets line by line.
    // It keeps using the given interface, which must outlive it; the main window is its parent,
    // but the returned pointer owns it.
    std::unique_ptr<AttackSimulatorDialog> openDialog(UserInterface& with)
    {
        auto d = std::make_unique<AttackSimulatorDialog>(*doc, with, f.app->mainWindow());
        d->show();
        testing::settle();
        return d;
    }

    // Province 0512 with its garrison against the king and his two armies.
    void fillBattle(AttackSimulatorDialog& d)
    {
        // Typing key by key runs the field's handling of changed text as a user would. The
        // province comes first and brings the defender; the commander's armies come only when his
        // field is left.
        QTest::keyClicks(child<QLineEdit>(&d, "provinceEdit"), "0512");
        auto* cmdr = child<QLineEdit>(&d, "attackerCommanderEdit");
        QTest::keyClicks(cmdr, "3");
        leave(cmdr);
    }

    // Declared before ui and so destroyed after it; the application and its document last as long
    // as everything else in the fixture.
    AppFixture f;
    std::filesystem::path xk;
    GameDocument* doc = nullptr;
    // Records beeps, messages, windows and clipboard texts instead of showing them, so refused
    // input can be checked without answering message boxes.
    RecordingUserInterface ui;
};

TEST_F(AttackSimulator, MenuCommandOpensTheDialogCentredWithEveryControlNamed)
{
    MainWindow* main = f.app->mainWindow();
    // Brings the enabled states up to date with the open document before the command's state is
    // read.
    main->updateCommands();
    QAction* command = main->action(cmd::SimulateBattle);
    ASSERT_TRUE(command->isEnabled());
    EXPECT_EQ(command->text(), QString("&Simulate Battle..."));
    int shown = 0;
    {
        ModalAnswers answers({[&](QWidget* w) {
            ++shown;
            EXPECT_NE(qobject_cast<AttackSimulatorDialog*>(w), nullptr);
            EXPECT_EQ(w->windowTitle(), QString("Attack Simulator"));
            // Centred on the main frame (the offscreen screen is narrower than the dialog, which
            // keeps it on the screen horizontally), and its own dialogs centred on it.
            EXPECT_LE(std::abs(w->frameGeometry().center().y() - main->frameGeometry().center().y()), 2);
            {
                // A second answering object with its own timer is needed here, because the outer
                // timer is still busy with the handler that opens this dialog.
                ModalAnswers options({[&](QWidget* o) {
                    EXPECT_EQ(o->windowTitle(), QString("Simulation Options"));
                    QPoint offset = o->frameGeometry().center() - w->frameGeometry().center();
                    // Halving odd sizes can shift a centre by a pixel in either direction, so up
                    // to 2 pixels in all are allowed.
                    EXPECT_LE(offset.manhattanLength(), 2) << offset.x() << "," << offset.y();
                    o->close();
                }});
                clickButton(w, "attackerOptionsButton");
                EXPECT_EQ(options.answered(), 1);
            }
            for (QWidget* c : w->findChildren<QWidget*>()) {
                // The names are how the tests find the controls, so a new control without one
                // fails here with its class.
                if (c->inherits("QAbstractButton") || c->inherits("QLineEdit") || c->inherits("QComboBox") ||
                    c->inherits("QListWidget") || c->inherits("QLabel") || c->inherits("QGroupBox")) {
                    EXPECT_FALSE(c->objectName().isEmpty()) << c->metaObject()->className();
                }
            }
            auto* simulate = child<QPushButton>(w, "simulateButton");
            EXPECT_TRUE(simulate && simulate->isDefault());
            clickButton(w, "doneButton");
            closeIfOpen(w);
        }});
        command->trigger();
    }
    // The checks sit inside the handler; this one shows that the handler really ran, and ran once.
    EXPECT_EQ(shown, 1);
}

TEST_F(AttackSimulator, ProvinceEntryBringsTerrainWidthsAndTheUnownedGarrison)
{
    auto d = openDialog(ui);
    auto* province = child<QLineEdit>(d.get(), "provinceEdit");
    auto* terrain = child<QComboBox>(d.get(), "terrainList");
    EXPECT_EQ(terrain->count(), 6);  // no Swamp or Lava outside the Ember Crown
    // With no province entered yet, no terrain may be chosen, which tells "nothing entered" apart
    // from entry 0, the Plains.
    EXPECT_EQ(terrain->currentIndex(), -1);

    QTest::keyClicks(province, "0512");
    EXPECT_EQ(child<QLabel>(d.get(), "provinceName")->text(), QString("Greywold"));
    EXPECT_EQ(terrain->currentText(), QString("Forest"));
    // The width range follows from the terrain: 3 to 6 in Forest here, up to 3 in Mountain and 5
    // to 10 in Plains further down.
    EXPECT_EQ(d->setup().minWidth, 3);
    EXPECT_EQ(d->setup().maxWidth, 6);
    // 254 is the owner stored for 0512. As the province's owner he gets the chieftain's name and
    // the garrison, although no character has that number.
    EXPECT_EQ(child<QLineEdit>(d.get(), "defenderCommanderEdit")->text(), QString("254"));
    EXPECT_EQ(child<QLabel>(d.get(), "defenderCommanderName")->text(), QString("Provincial Chieftain"));
    EXPECT_EQ(listTexts(child<QListWidget>(d.get(), "defenderArmyList")),
              QStringList({"Average Phalanx", "Average Phalanx"}));
    EXPECT_EQ(child<QLineEdit>(d.get(), "defenderDruidismEdit")->text(), QString("1"));
    EXPECT_EQ(child<QLineEdit>(d.get(), "defenderTacticsEdit")->text(), QString("0"));
    EXPECT_EQ(child<QComboBox>(d.get(), "defenderAlignList")->currentText(), QString("Neutral"));
    EXPECT_EQ(d->setup().defender.explorationPercent, 100);

    // Leaving the chieftain's field keeps the garrison.
    leave(child<QLineEdit>(d.get(), "defenderCommanderEdit"));
    // For other commanders, leaving the field fetches the armies they lead. The chieftain leads
    // none in the turn, so the same step would empty the list if it did not spare him.
    EXPECT_EQ(d->setup().defender.armyCount, 2);

    // An unknown province changes the name only.
    province->clear();
    QTest::keyClicks(province, "3199");
    EXPECT_EQ(child<QLabel>(d.get(), "provinceName")->text(), QString("Invalid Province"));
    EXPECT_EQ(terrain->currentText(), QString("Forest"));
    // The position is reset to 0, while terrain and garrison remain from 0512; a mistyped number
    // thus costs no armies.
    EXPECT_EQ(d->setup().column, 0);
    EXPECT_EQ(d->setup().defender.armyCount, 2);

    // A sea province with an island fights on the island's terrain.
    province->clear();
    QTest::keyClicks(province, "0903");
    EXPECT_EQ(child<QLabel>(d.get(), "provinceName")->text(), QString("Mor"));
    EXPECT_EQ(terrain->currentText(), QString("Mountain"));
    // The box is ticked by the entry itself. It matters beyond the display, because an island
    // battle takes the leader's Navigation in place of Tactics.
    EXPECT_TRUE(child<QCheckBox>(d.get(), "islandCheck")->isChecked());
    EXPECT_EQ(d->setup().maxWidth, 3);

    // Choosing a terrain sets its width range.
    terrain->setCurrentIndex(0);
    EXPECT_EQ(d->setup().terrain, 0);
    EXPECT_EQ(d->setup().minWidth, 5);
    EXPECT_EQ(d->setup().maxWidth, 10);
}

TEST_F(AttackSimulator, CommanderEntryAndTheArmiesHeLeads)
{
    auto d = openDialog(ui);
    QTest::keyClicks(child<QLineEdit>(d.get(), "provinceEdit"), "0511");  // Arden, Plains
    auto* cmdr = child<QLineEdit>(d.get(), "attackerCommanderEdit");
    auto* tactics = child<QLineEdit>(d.get(), "attackerTacticsEdit");
    auto* armies = child<QListWidget>(d.get(), "attackerArmyList");
    // Three characters are enough for the largest numbers in use here, such as 254.
    EXPECT_EQ(cmdr->maxLength(), 3);

    QTest::keyClicks(cmdr, "3");
    EXPECT_EQ(child<QLabel>(d.get(), "attackerCommanderName")->text(), QString("Dunmere"));
    EXPECT_EQ(tactics->text(), QString("4"));
    EXPECT_EQ(child<QLineEdit>(d.get(), "attackerDruidismEdit")->text(), QString("2"));
    EXPECT_EQ(child<QComboBox>(d.get(), "attackerAlignList")->currentText(), QString("Good"));
    // The race comes from the turn's race table, where entry 3 holds 2, and not from the armies he
    // leads.
    EXPECT_EQ(d->setup().attacker.leaderRace, 2);
    // The armies wait for the field to be left, since half of a longer number is often a valid
    // number too: typing 17 passes through 1.
    EXPECT_EQ(armies->count(), 0);  // not before the field is left
    leave(cmdr);
    QStringList led = listTexts(armies);
    // Sorted because this test cares which armies came, not in what order.
    led.sort();
    EXPECT_EQ(led, QStringList({"Green Legion", "Veteran Dwf Axemen"}));

    // Island: the commanders are entered again, with Navigation.
    child<QCheckBox>(d.get(), "islandCheck")->click();
    // The king's Navigation is 6 and his Tactics 4, so the changed figure shows that the skill was
    // really exchanged.
    EXPECT_EQ(tactics->text(), QString("6"));

    // A hand-made change survives passing through the field again.
    armies->setCurrentRow(0);
    // One of the two armies is removed, then the field is left again with the same number in it.
    // The count must stay 1; fetching the armies anew would bring it back to 2.
    clickButton(d.get(), "attackerRemoveButton");
    cmdr->setFocus();
    leave(cmdr);
    EXPECT_EQ(armies->count(), 1);

    // The defender: alignment 7 is Undead; 300 is no character.
    auto* defender = child<QLineEdit>(d.get(), "defenderCommanderEdit");
    QTest::keyClicks(defender, "17");
    EXPECT_EQ(child<QComboBox>(d.get(), "defenderAlignList")->currentText(), QString("Undead"));
    leave(defender);
    EXPECT_EQ(listTexts(child<QListWidget>(d.get(), "defenderArmyList")), QStringList({"Average Elf Bowmen"}));
    // 300 is set after Quill was loaded, so there are values to keep: his race goes back to 0, but
    // his alignment stays at 6, the setup's number for the Undead that the turn file stores as 7.
    defender->setText("300");
    EXPECT_EQ(child<QLabel>(d.get(), "defenderCommanderName")->text(), QString("Unknown Leader"));
    EXPECT_EQ(d->setup().defender.leaderRace, 0);
    EXPECT_EQ(d->setup().defender.alignment, 6);  // nothing else changes
}

TEST_F(AttackSimulator, ArmyButtonsAndTheArmyInformationDialog)
{
    auto d = openDialog(ui);
    auto* list = child<QListWidget>(d.get(), "attackerArmyList");

    // Without a selection Edit, Remove and Duplicate only beep.
    for (const char* b : {"attackerEditButton", "attackerRemoveButton", "attackerDuplicateButton"})
        clickButton(d.get(), b);
    // One beep for each of the three buttons, and no dialog: an Army Information window would find
    // nobody here to answer it.
    EXPECT_EQ(ui.beeps, 3);

    // Add: preset Human Legion Average 0 %; choosing Dragon locks the type to Dragons.
    {
        ModalAnswers answers({[&](QWidget* w) {
            EXPECT_EQ(w->windowTitle(), QString("Army Information"));
            auto* race = child<QComboBox>(w, "raceList");
            auto* type = child<QComboBox>(w, "typeList");
            auto* quality = child<QComboBox>(w, "qualityList");
            EXPECT_EQ(race->currentText(), QString("Human"));
            EXPECT_EQ(type->currentText(), QString("Legion"));
            EXPECT_EQ(quality->currentText(), QString("Average (2)"));
            EXPECT_EQ(child<QLineEdit>(w, "fanaticalEdit")->text(), QString("0"));
            EXPECT_EQ(race->count(), 11);
            EXPECT_EQ(type->count(), 19);
            // Entry 4 is Dragon. Race and type are bound to each other for such creatures, so
            // choosing one sets the other and locks the type list.
            race->setCurrentIndex(4);
            EXPECT_EQ(type->currentText(), QString("Dragons"));
            EXPECT_FALSE(type->isEnabled());
            race->setCurrentIndex(1);  // Elf: free again, the race-bound type goes back to Garrison
            EXPECT_TRUE(type->isEnabled());
            EXPECT_EQ(type->currentText(), QString("Garrison"));
            // Type 1 is Bowmen and quality 3 Veteran; together with the Elf and 10 percent they
            // make the list text checked after the dialog has closed.
            type->setCurrentIndex(1);
            quality->setCurrentIndex(3);
            child<QLineEdit>(w, "fanaticalEdit")->setText("10");
            clickButton(w, "okButton");
            closeIfOpen(w);
        }});
        clickButton(d.get(), "attackerAddButton");
        EXPECT_EQ(answers.answered(), 1);
    }
    EXPECT_EQ(listTexts(list), QStringList({"Veteran Elf Bowmen (10% fanatical)"}));

    // Edit by double-click: choosing the Eagles type brings the Eagle race; the army stays selected.
    {
        ModalAnswers answers({[&](QWidget* w) {
            auto* type = child<QComboBox>(w, "typeList");
            EXPECT_EQ(type->currentText(), QString("Bowmen"));
            type->setCurrentIndex(12);
            // The binding works in the other direction as well: picking type 12, Eagles, changes
            // the race from Elf to Eagle.
            EXPECT_EQ(child<QComboBox>(w, "raceList")->currentText(), QString("Eagle"));
            EXPECT_FALSE(type->isEnabled());
            // The type list has just been disabled and cannot keep the focus, so it must move on
            // to the quality list.
            EXPECT_EQ(w->focusWidget(), child<QComboBox>(w, "qualityList"));
            clickButton(w, "okButton");
            closeIfOpen(w);
        }});
        list->setCurrentRow(0);
        // The signal is emitted directly, which spares the test from finding the row's place on
        // the screen for a mouse click.
        emit list->itemDoubleClicked(list->item(0));
    }
    EXPECT_EQ(listTexts(list), QStringList({"Veteran Eagles (10% fanatical)"}));
    EXPECT_EQ(list->currentRow(), 0);

    // Duplicate up to 32 armies, then a beep.
    for (int i = 0; i < 31; ++i)
        clickButton(d.get(), "attackerDuplicateButton");
    // One army and 31 duplicates fill the side exactly, still without a further beep; the limit
    // applies from the 33rd on.
    EXPECT_EQ(list->count(), 32);
    EXPECT_EQ(ui.beeps, 3);
    clickButton(d.get(), "attackerDuplicateButton");
    clickButton(d.get(), "attackerAddButton");  // a full side opens no Army Information
    // Three beeps from the start of the test plus one each for Duplicate and Add on the full side.
    EXPECT_EQ(ui.beeps, 5);
    EXPECT_EQ(d->setup().attacker.armyCount, 32);

    // Remove selects the army that moved into the place.
    list->setCurrentRow(31);
    clickButton(d.get(), "attackerRemoveButton");
    EXPECT_EQ(list->count(), 31);
    // Row 31 was the last, so no army moves into its place and nothing stays selected. Removing
    // row 5 below lets the next army move up, and that one becomes the selection.
    EXPECT_EQ(list->currentRow(), -1);
    list->setCurrentRow(5);
    clickButton(d.get(), "attackerRemoveButton");
    EXPECT_EQ(list->count(), 30);
    EXPECT_EQ(list->currentRow(), 5);
    EXPECT_TRUE(list->currentItem()->isSelected());

    // A refused fanatical percent keeps Army Information open on its field.
    {
        ModalAnswers answers({[&](QWidget* w) {
            auto* fanatical = child<QLineEdit>(w, "fanaticalEdit");
            fanatical->setText("101");
            clickButton(w, "okButton");
            EXPECT_TRUE(w->isVisible());
            EXPECT_EQ(w->focusWidget(), fanatical);
            // Asserted before back(), which must not be called on an empty list.
            ASSERT_FALSE(ui.messages.empty());
            EXPECT_EQ(ui.messages.back().text, "Please enter an integer between 0 and 100.");
            EXPECT_EQ(ui.messages.back().caption, "Marl");
            child<QPushButton>(w, "cancelButton")->click();
            closeIfOpen(w);
        }});
        clickButton(d.get(), "attackerEditButton");
    }
    // The dialog was cancelled after the refusal, so neither 101 nor anything else may have
    // reached the army; it keeps the 10 percent it was duplicated with.
    EXPECT_EQ(d->setup().attacker.armies[5].fanaticalPercent, 10);
}

TEST_F(AttackSimulator, EmberCrownListsOfferTheirExtraEntries)
{
    // Set before the dialog is made, because the lists are checked as they stand right after
    // opening. The terrain list has 8 entries now instead of 6.
    doc->variant = 10;
    auto d = openDialog(ui);
    EXPECT_EQ(child<QComboBox>(d.get(), "terrainList")->count(), 8);
    BattleArmy troll{.race = 10, .type = 18};
    // Made on the stack with the first dialog as parent. It is declared later and so destroyed
    // earlier, which takes it off the parent before the parent would delete it.
    ArmyInformationDialog army(troll, true, ui, d.get());
    // 14 races and 22 types, against 11 and 19 when the extra entries are not offered. The Troll
    // also shows that a bound race locks the type as soon as the dialog opens, without a choice
    // being made.
    EXPECT_EQ(child<QComboBox>(&army, "raceList")->count(), 14);
    EXPECT_EQ(child<QComboBox>(&army, "typeList")->count(), 22);
    EXPECT_EQ(child<QComboBox>(&army, "raceList")->currentText(), QString("Troll"));
    EXPECT_FALSE(child<QComboBox>(&army, "typeList")->isEnabled());
    child<QComboBox>(&army, "raceList")->setCurrentIndex(12);
    EXPECT_EQ(child<QComboBox>(&army, "typeList")->currentText(), QString("Vampires"));
}

TEST_F(AttackSimulator, SimulationOptionsValidateAndMirrorTheVictoryChance)
{
    auto d = openDialog(ui);
    {
        ModalAnswers answers({[&](QWidget* w) {
            EXPECT_EQ(w->windowTitle(), QString("Simulation Options"));
            // The setup stores the attacker's chance alone. The defender's dialog shows the rest
            // up to 100, which is 100 while the stored value is still 0.
            EXPECT_EQ(child<QLineEdit>(w, "victoryChanceEdit")->text(), QString("100"));  // 100 - 0
            struct Bad {
                const char* field;
                const char* text;
                const char* message;
            };
            const Bad bad[] = {
                {"duelChanceEdit", "150", "Please enter an integer between 0 and 100."},
                {"spellLevelEdit", "10", "Please enter an integer between 0 and 9."},
                {"minWidthEdit", "0", "Please enter an integer between 1 and 10."},
                {"maxWidthEdit", "x", "Please enter an integer."},
            };
            for (const Bad& b : bad) {
                auto* field = child<QLineEdit>(w, b.field);
                // The accepted text is kept and put back at the end of the round, so that each
                // round is refused for its own field and not for one left over.
                QString good = field->text();
                field->setText(b.text);
                clickButton(w, "okButton");
                EXPECT_TRUE(w->isVisible()) << b.field;
                EXPECT_EQ(w->focusWidget(), field) << b.field;
                // The whole refused text must be selected, so that typing replaces it at once.
                EXPECT_EQ(field->selectedText(), QString(b.text)) << b.field;
                ASSERT_FALSE(ui.messages.empty());
                EXPECT_EQ(ui.messages.back().text, b.message) << b.field;
                EXPECT_EQ(ui.messages.back().icon, MessageIcon::Exclamation);
                field->setText(good);
            }
            child<QLineEdit>(w, "duelChanceEdit")->setText("40");
            child<QLineEdit>(w, "victoryChanceEdit")->setText("70");
            child<QLineEdit>(w, "oratoryEdit")->setText("25");
            child<QCheckBox>(w, "homeProvinceCheck")->setChecked(true);
            child<QComboBox>(w, "leaderRaceList")->setCurrentIndex(3);
            clickButton(w, "okButton");
            closeIfOpen(w);
        }});
        clickButton(d.get(), "defenderOptionsButton");
    }
    // A reference to the dialog's own setup, so the checks after the second dialog read the new
    // state and not a copy.
    const BattleSetup& s = d->setup();
    // One message for each of the four bad values; the final OK with good values adds none.
    EXPECT_EQ(ui.messages.size(), 4u);
    EXPECT_EQ(s.duelChance, 40);
    // The defender entered 70, so the attacker's stored chance becomes 100 - 70 = 30.
    EXPECT_EQ(s.attackerDuelVictory, 30);
    EXPECT_EQ(s.defender.oratoryChance, 25);
    EXPECT_EQ(s.defender.leaderRace, 3);
    EXPECT_TRUE(s.defender.homeProvince);

    // The attacker sees his own chance and the shared duel chance; his home province clears the
    // defender's.
    {
        ModalAnswers answers({[&](QWidget* w) {
            EXPECT_EQ(child<QLineEdit>(w, "victoryChanceEdit")->text(), QString("30"));
            EXPECT_EQ(child<QLineEdit>(w, "duelChanceEdit")->text(), QString("40"));
            // The oratory chance belongs to one side, so the defender's 25 must not show up here,
            // whereas the duel chance of 40 is common to both.
            EXPECT_EQ(child<QLineEdit>(w, "oratoryEdit")->text(), QString("0"));
            child<QCheckBox>(w, "homeProvinceCheck")->setChecked(true);
            clickButton(w, "okButton");
            closeIfOpen(w);
        }});
        clickButton(d.get(), "attackerOptionsButton");
    }
    EXPECT_TRUE(s.attacker.homeProvince);
    // A province can be home to one side at most, so ticking the box for the attacker takes it
    // from the defender.
    EXPECT_FALSE(s.defender.homeProvince);
}

TEST_F(AttackSimulator, ExchangeSwapsTheSidesAndTwiceRestoresThem)
{
    auto d = openDialog(ui);
    fillBattle(*d);
    // A copy on purpose: setup() changes with the exchange and could not be compared with itself.
    BattleSetup before = d->setup();
    clickButton(d.get(), "exchangeButton");
    EXPECT_EQ(child<QLineEdit>(d.get(), "attackerCommanderEdit")->text(), QString("254"));
    EXPECT_EQ(child<QLineEdit>(d.get(), "defenderCommanderEdit")->text(), QString("3"));
    // 254 means the chieftain on the defending side. As an attacker he is just a number without a
    // character, though his armies cross over with him.
    EXPECT_EQ(child<QLabel>(d.get(), "attackerCommanderName")->text(), QString("Unknown Leader"));
    EXPECT_EQ(child<QLabel>(d.get(), "defenderCommanderName")->text(), QString("Dunmere"));
    EXPECT_EQ(listTexts(child<QListWidget>(d.get(), "attackerArmyList")),
              QStringList({"Average Phalanx", "Average Phalanx"}));
    EXPECT_EQ(child<QListWidget>(d.get(), "defenderArmyList")->count(), 2);
    EXPECT_EQ(child<QLineEdit>(d.get(), "defenderTacticsEdit")->text(), QString("4"));
    // The duel chance turns round with the sides: 0 for the old attacker becomes 100 - 0 = 100 for
    // the new one.
    EXPECT_EQ(d->setup().attackerDuelVictory, 100);
    clickButton(d.get(), "exchangeButton");
    // Comparing whole setups also covers the fields that no control shows, so nothing may get lost
    // on the way there and back.
    EXPECT_EQ(d->setup(), before);
}

TEST_F(AttackSimulator, SimulateShowsTheReportAndLogInputsTheParameters)
{
    auto d = openDialog(ui);
    // Nothing to fight yet: a beep only.
    clickButton(d.get(), "simulateButton");
    EXPECT_EQ(ui.beeps, 1);
    EXPECT_TRUE(ui.windows.empty());

    fillBattle(*d);
    clickButton(d.get(), "logInputsButton");
    ASSERT_EQ(ui.windows.size(), 1u);
    EXPECT_EQ(ui.windows[0].title, "Simulation Parameters");
    // rfind with position 0 can match at the very start alone, so this checks how the text begins.
    EXPECT_EQ(ui.windows[0].text.rfind("The battle will occur in Greywold (0512) in game 12.\r\n", 0), 0u);
    EXPECT_NE(ui.windows[0].text.find("\r\nThe attackers are lead by Dunmere (#3) a Good Dwarf.\r\n"), std::string::npos);

    clickButton(d.get(), "simulateButton");
    ASSERT_EQ(ui.windows.size(), 2u);
    EXPECT_EQ(ui.windows[1].title, "Simulation Complete");
    EXPECT_EQ(ui.windows[1].text.rfind("Probabilty of attacker victory: ", 0), 0u);
    EXPECT_NE(ui.windows[1].text.find("\r\nAttackers Summary:\r\n"), std::string::npos);
    EXPECT_NE(ui.windows[1].text.find("\r\n\r\nBattle results copied to clipboard."), std::string::npos);
    // The wait state was entered once, for the simulation, and left again; a depth above 0 would
    // mean that it is still on.
    EXPECT_EQ(ui.waitCount, 1);
    EXPECT_EQ(ui.waitDepth, 0);
    // Logging the inputs and simulating each put a text on the clipboard, so the report is the
    // second one.
    ASSERT_EQ(ui.clipboard.size(), 2u);
    EXPECT_EQ(ui.clipboard[1].rfind("Probabilty of attacker victory: ", 0), 0u);
    // The lists show the armies in the report's order.
    auto* attackers = child<QListWidget>(d.get(), "attackerArmyList");
    for (int i = 0; i < attackers->count(); ++i)
        EXPECT_NE(ui.windows[1].text.find(attackers->item(i)->text().toStdString() + " Str="), std::string::npos);
    // The first army in the list has to come before the second in the report. Should a name not be
    // found at all, the loop above has already failed.
    EXPECT_LT(ui.windows[1].text.find(attackers->item(0)->text().toStdString() + " Str="),
              ui.windows[1].text.find(attackers->item(1)->text().toStdString() + " Str="));

    // A minimum width above the maximum is refused with a message, not fought.
    {
        ModalAnswers answers({[&](QWidget* w) {
            // 9 and 4 both lie within 1 to 10, so the options dialog accepts them. It is Simulate
            // that compares the two and refuses, which leaves the window count at 2.
            child<QLineEdit>(w, "minWidthEdit")->setText("9");
            child<QLineEdit>(w, "maxWidthEdit")->setText("4");
            clickButton(w, "okButton");
            closeIfOpen(w);
        }});
        clickButton(d.get(), "attackerOptionsButton");
    }
    clickButton(d.get(), "simulateButton");
    EXPECT_EQ(ui.windows.size(), 2u);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_NE(ui.messages[0].text.find("minimum front width (9)"), std::string::npos);
}

TEST_F(AttackSimulator, TheApplicationsMessageWindowShowsTheReport)
{
    // The application's own interface is used here instead of the recording one, so a real modal
    // window opens and has to be answered.
    auto d = openDialog(f.app->ui());
    fillBattle(*d);
    QString title, text;
    {
        ModalAnswers answers({[&](QWidget* w) {
            title = w->windowTitle();
            if (auto* edit = w->findChild<QPlainTextEdit*>("messageText"))
                text = edit->toPlainText();
            w->close();
        }});
        clickButton(d.get(), "simulateButton");
        EXPECT_EQ(answers.answered(), 1);
    }
    EXPECT_EQ(title, QString("Simulation Complete"));
    EXPECT_TRUE(text.startsWith("Probabilty of attacker victory: ")) << text.toStdString();
    // The figures change with the simulation, so just their form is checked: a whole percentage,
    // then the odds with two decimals.
    EXPECT_TRUE(text.contains(QRegularExpression("^Probabilty of attacker victory: \\d+%  \\(\\d+\\.\\d\\d to 1 odds\\)\n")))
        << text.toStdString();
    EXPECT_TRUE(d->isVisible());  // the dialog stays open
}

TEST_F(AttackSimulator, SaveAndLoadABattleFile)
{
    auto d = openDialog(ui);
    fillBattle(*d);
    // A copy, taken before the exchange and the new province change the dialog's setup.
    BattleSetup saved = d->setup();
    auto war = f.dir / "battle.war";
    {
        ModalAnswers answers({[&](QWidget* w) {
            EXPECT_EQ(w->windowTitle(), QString("Save Battle File"));
            EXPECT_EQ(w->objectName(), QString("saveBattleDialog"));
            chooseFile(qs(war))(w);
        }});
        clickButton(d.get(), "saveButton");
        EXPECT_EQ(answers.answered(), 1);
    }
    ASSERT_TRUE(std::filesystem::exists(war));
    EXPECT_TRUE(ui.messages.empty());

    // Change everything, then load it back.
    clickButton(d.get(), "exchangeButton");
    auto* province = child<QLineEdit>(d.get(), "provinceEdit");
    province->clear();
    QTest::keyClicks(province, "0903");
    {
        ModalAnswers answers({[&](QWidget* w) {
            EXPECT_EQ(w->windowTitle(), QString("Load Battle File"));
            chooseFile(qs(war))(w);
        }});
        clickButton(d.get(), "loadButton");
    }
    BattleSetup loaded = d->setup();
    // Entering 0903 ticked the island box and the file cannot clear it again, so this field is
    // evened out before the comparison.
    loaded.island = saved.island;  // not stored in the file
    EXPECT_EQ(loaded, saved);
    EXPECT_EQ(province->text(), QString("0512"));
    EXPECT_EQ(child<QLabel>(d.get(), "provinceName")->text(), QString("Greywold"));
    EXPECT_EQ(child<QComboBox>(d.get(), "terrainList")->currentText(), QString("Forest"));
    EXPECT_EQ(child<QLineEdit>(d.get(), "attackerCommanderEdit")->text(), QString("3"));
    EXPECT_EQ(child<QLabel>(d.get(), "attackerCommanderName")->text(), QString("Dunmere"));
    // Loading restores the number 254 without entering the province anew, so the chieftain's name
    // does not come back although his garrison does.
    EXPECT_EQ(child<QLabel>(d.get(), "defenderCommanderName")->text(), QString("Unknown Leader"));
    EXPECT_EQ(child<QListWidget>(d.get(), "attackerArmyList")->count(), 2);
    // Passing through the loaded commander's field keeps the loaded armies.
    leave(child<QLineEdit>(d.get(), "defenderCommanderEdit"));
    EXPECT_EQ(d->setup().defender.armyCount, 2);

    // A file of another game is refused and the setup stays.
    auto other = f.dir / "other.war";
    // A valid file with an empty setup, marked as game 13 while the open turn is game 12; the game
    // number is thus the reason for the refusal.
    std::vector<uint8_t> bytes = encodeWarFile(BattleSetup{}, 13);
    testing::writeFile(other, std::string(bytes.begin(), bytes.end()));
    {
        ModalAnswers answers({chooseFile(qs(other))});
        clickButton(d.get(), "loadButton");
    }
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "The file is for a different game number than is currently active");
    EXPECT_EQ(ui.messages[0].caption, "Marl");
    // Compared again after the refusal: an empty setup read from the other file would show here if
    // it had been taken over before the check.
    loaded = d->setup();
    loaded.island = saved.island;
    EXPECT_EQ(loaded, saved);
}

// Labels and buttons show their whole text and no two controls overlap.  With
// MARLDESK_DIALOG_SHOTS set to a folder the dialogs are also saved there as pictures.
void expectTidyLayout(QWidget* dialog, const char* shotName)
{
    // Sizes and positions are final only after the dialog has been shown and its layout events
    // have run.
    dialog->show();
    testing::settle();
    if (const char* dir = std::getenv("MARLDESK_DIALOG_SHOTS"))
        dialog->grab().save(QStringLiteral("%1/%2.png").arg(QString::fromLocal8Bit(dir), QLatin1String(shotName)));
    QList<QWidget*> controls;
    for (QWidget* c : dialog->findChildren<QWidget*>()) {
        if (!c->isVisible() || !(c->inherits("QAbstractButton") || c->inherits("QLineEdit") || c->inherits("QComboBox") ||
                                 c->inherits("QListWidget") || c->inherits("QLabel")))
            continue;
        if (c->inherits("QLabel") || c->inherits("QAbstractButton")) {
            // The width must reach the preferred size, or text is cut off; for the height the
            // minimum is enough.
            EXPECT_GE(c->width(), c->sizeHint().width()) << shotName << " " << c->objectName().toStdString();
            EXPECT_GE(c->height(), c->minimumSizeHint().height()) << shotName << " " << c->objectName().toStdString();
        }
        controls << c;
    }
    for (int i = 0; i < controls.size(); ++i) {
        // Positions are relative to the direct parent, so both rectangles are converted to the
        // dialog's coordinates before they are compared.
        QRect a(controls[i]->mapTo(dialog, QPoint(0, 0)), controls[i]->size());
        for (int j = i + 1; j < controls.size(); ++j) {
            // A control inside another one, such as the edit field of a combo box, overlaps it by
            // nature and is not counted.
            if (controls[i]->isAncestorOf(controls[j]) || controls[j]->isAncestorOf(controls[i]))
                continue;
            QRect b(controls[j]->mapTo(dialog, QPoint(0, 0)), controls[j]->size());
            EXPECT_FALSE(a.intersects(b)) << shotName << " " << controls[i]->objectName().toStdString() << " / "
                                          << controls[j]->objectName().toStdString();
        }
    }
    // Guards against an empty check: if the controls were hidden or not found, the loops above
    // would pass without testing anything.
    EXPECT_GT(controls.size(), 5) << shotName;
}

TEST_F(AttackSimulator, DialogLayoutsShowEveryLabelWhole)
{
    auto d = openDialog(ui);
    // Filled first, so that names and army lists hold real text when the widths are measured.
    fillBattle(*d);
    expectTidyLayout(d.get(), "attack-simulator");
    ArmyInformationDialog army(BattleArmy{}, false, ui, d.get());
    expectTidyLayout(&army, "army-information");
    // The defender's options are taken from the filled setup, so the fields are measured with the
    // values a user would see.
    SimulationOptionsDialog options(simulationOptionsFor(d->setup(), BattleSideId::Defender), ui, d.get());
    expectTidyLayout(&options, "simulation-options");
}

}  // namespace
}  // namespace marl::gui
