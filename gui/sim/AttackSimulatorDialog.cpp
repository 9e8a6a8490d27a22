/*
 * Lets the user set up a battle, run it, and load or save it, with setup_ as the one record that
 * the controls show and change. A control's signal leads to a handler that writes to setup_, often
 * through a core function that also reads doc_, and refresh() then copies setup_ back into the
 * controls. While it does so refreshing_ is set, and the handlers its changes can set off return
 * at once. The province number and the name labels lie outside refresh(), so the code that changes
 * them sets them itself. Each side's commanderTyped flag defers filling its armies until the
 * commander field loses the focus.
 */
#include "gui/sim/AttackSimulatorDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFile>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTimer>
#include <QVBoxLayout>
#include <ctime>

#include "core/analysis/BattleDialogLists.h"
#include "core/analysis/BattleFromGame.h"
#include "core/formats/WarFile.h"
#include "core/model/GameDocument.h"
#include "core/support/UserInterface.h"
#include "gui/Encoding.h"
#include "gui/FilePaths.h"
#include "gui/sim/ArmyInformationDialog.h"
#include "gui/sim/DialogFields.h"
#include "gui/sim/SimulationOptionsDialog.h"

namespace marl::gui {

namespace {

// The order matters on screen: the constructor adds the sides to a row in this order, so the
// attacker stands on the left.
constexpr BattleSideId kSides[] = {BattleSideId::Attacker, BattleSideId::Defender};

const char* sidePrefix(BattleSideId id) { return id == BattleSideId::Attacker ? "attacker" : "defender"; }

QString sideName(BattleSideId id, const char* control)
{
    return QLatin1String(sidePrefix(id)) + QLatin1String(control);
}

// The value a live numeric field holds; an empty field counts as 0.
int liveValue(const QLineEdit* edit) { return edit->text().toInt(); }

// Sets a field's text unless it already shows the value: a field being typed in keeps its text
// (an empty one included) and its caret.
void showValue(QLineEdit* edit, int value)
{
    // With value 0, a focused field just emptied stays empty, while an empty field without the
    // focus goes on and gets the text for 0. A field reading "05" for the value 5 is left as it
    // is.
    if (liveValue(edit) == value && (edit->hasFocus() || !edit->text().isEmpty()))
        return;
    if (edit->text() != fieldText(value))
        edit->setText(fieldText(value));
}

// Load and save offer this filter first, ahead of the one for all files.
const QString kWarFilter = QStringLiteral("Battle Simulations (*.war)");
const QString kAllFilter = QStringLiteral("All Files (*.*)");

std::string localPath(const QString& path) { return dialogPathToBytes(path); }

// The controls of a side's group, named after the side ("attackerTacticsEdit").
QLabel* sideLabel(QWidget* group, BattleSideId id, const char* name, const QString& text, QWidget* buddy)
{
    auto* l = new QLabel(text, group);
    l->setObjectName(sideName(id, name));
    l->setBuddy(buddy);
    return l;
}

QLineEdit* skillEdit(QWidget* group, BattleSideId id, const char* name)
{
    auto* e = new QLineEdit(group);
    e->setObjectName(sideName(id, name));
    // The validator limits what is typed, not what setText puts in, so showValue can still display
    // a number outside this range. The field owns the validator and deletes it with itself.
    e->setValidator(new QIntValidator(0, kMaxSkill, e));
    e->setMaxLength(2);  // a value out of range from a .war file shows whole
    e->setFixedWidth(e->fontMetrics().horizontalAdvance(QStringLiteral("000")) + 12);
    return e;
}

QPushButton* sideButton(QWidget* group, BattleSideId id, const char* name, const QString& text)
{
    auto* b = new QPushButton(text, group);
    b->setObjectName(sideName(id, name));
    // Push buttons in a dialog are auto-default unless told otherwise, and Enter would then press
    // the one with the focus instead of Simulate.
    b->setAutoDefault(false);
    return b;
}

}  // namespace

// Controls are built first, then filled by refresh(), then connected. The sides' controls are the
// exception: buildSide connects them straight away, so during that first refresh() it is
// refreshing_ that keeps their handlers quiet.
AttackSimulatorDialog::AttackSimulatorDialog(const GameDocument& doc, UserInterface& ui, QWidget* parent)
    : QDialog(parent), doc_(doc), ui_(ui), emberCrown_(emberCrownVariant(doc.variant))
{
    setObjectName(QStringLiteral("attackSimulatorDialog"));
    setWindowTitle(QStringLiteral("Attack Simulator"));

    // Province, terrain and island.
    auto* provinceLabel = new QLabel(QStringLiteral("Province:"), this);
    provinceLabel->setObjectName(QStringLiteral("provinceLabel"));
    provinceEdit_ = new QLineEdit(this);
    provinceEdit_->setObjectName(QStringLiteral("provinceEdit"));
    provinceEdit_->setValidator(new QIntValidator(0, 9999, provinceEdit_));
    provinceEdit_->setMaxLength(6);  // room for any number a .war file holds
    provinceEdit_->setFixedWidth(provinceEdit_->fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 12);
    provinceLabel->setBuddy(provinceEdit_);
    provinceName_ = new QLabel(this);
    provinceName_->setObjectName(QStringLiteral("provinceName"));
    provinceName_->setMinimumWidth(provinceName_->fontMetrics().horizontalAdvance(QStringLiteral("Invalid Province")) + 8);
    auto* terrainLabel = new QLabel(QStringLiteral("Terrain:"), this);
    terrainLabel->setObjectName(QStringLiteral("terrainLabel"));
    terrainList_ = new QComboBox(this);
    terrainList_->setObjectName(QStringLiteral("terrainList"));
    // A position in this list is the terrain value itself: terrainChosen stores it unchanged and
    // refresh() selects by it. Reordering the entries would change what a stored terrain means.
    fillList(terrainList_, battleTerrainList(emberCrown_));
    terrainLabel->setBuddy(terrainList_);
    islandCheck_ = new QCheckBox(QStringLiteral("Island"), this);
    islandCheck_->setObjectName(QStringLiteral("islandCheck"));

    auto* top = new QHBoxLayout;
    top->addWidget(provinceLabel);
    top->addWidget(provinceEdit_);
    top->addWidget(provinceName_, 1);
    top->addSpacing(12);
    top->addWidget(terrainLabel);
    top->addWidget(terrainList_);
    top->addSpacing(12);
    top->addWidget(islandCheck_);

    auto* sides = new QHBoxLayout;
    for (BattleSideId id : kSides)
        sides->addWidget(buildSide(id), 1);

    // The dialog's own buttons.
    auto button = [this](const char* name, const QString& text) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QLatin1String(name));
        b->setAutoDefault(false);
        return b;
    };
    QPushButton* loadButton = button("loadButton", QStringLiteral("&Load..."));
    QPushButton* saveButton = button("saveButton", QStringLiteral("S&ave..."));
    QPushButton* exchangeButton = button("exchangeButton", QStringLiteral("Exchange!"));
    QPushButton* logButton = button("logInputsButton", QStringLiteral("Log &Inputs!"));
    QPushButton* simulateButton = button("simulateButton", QStringLiteral("&Simulate!"));
    // As the other buttons are not auto-default, Enter in a field starts a simulation.
    simulateButton->setDefault(true);
    QPushButton* doneButton = button("doneButton", QStringLiteral("&Done"));
    auto* bottom = new QHBoxLayout;
    for (QPushButton* b : {loadButton, saveButton, exchangeButton, logButton})
        bottom->addWidget(b);
    bottom->addStretch(1);
    bottom->addWidget(simulateButton);
    bottom->addWidget(doneButton);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(sides, 1);
    layout->addLayout(bottom);

    // The province field is not filled here and starts out empty.
    refresh();

    connect(provinceEdit_, &QLineEdit::textChanged, this, &AttackSimulatorDialog::provinceChanged);
    connect(terrainList_, &QComboBox::currentIndexChanged, this, &AttackSimulatorDialog::terrainChosen);
    // It has to be clicked and not toggled: setChecked in refresh() emits toggled but never
    // clicked, which is why islandClicked can do without a refreshing_ test.
    connect(islandCheck_, &QCheckBox::clicked, this, &AttackSimulatorDialog::islandClicked);
    connect(loadButton, &QPushButton::clicked, this, &AttackSimulatorDialog::load);
    connect(saveButton, &QPushButton::clicked, this, &AttackSimulatorDialog::save);
    connect(exchangeButton, &QPushButton::clicked, this, &AttackSimulatorDialog::exchange);
    connect(logButton, &QPushButton::clicked, this, &AttackSimulatorDialog::logInputs);
    connect(simulateButton, &QPushButton::clicked, this, &AttackSimulatorDialog::simulate);
    connect(doneButton, &QPushButton::clicked, this, &QDialog::accept);
    provinceEdit_->setFocus(Qt::OtherFocusReason);
}

// This body runs before the base class deletes the child widgets, so the fields reached here still
// exist.
AttackSimulatorDialog::~AttackSimulatorDialog()
{
    // The fields lose the focus while the widgets are taken down: that is no leaving to react to.
    for (BattleSideId id : kSides)
        controls(id).commanderEdit->removeEventFilter(this);
}

// The order of the steps is fixed: the layout and its labels need the controls to exist, and so do
// the connections. The group is a child of the dialog, which deletes it.
QGroupBox* AttackSimulatorDialog::buildSide(BattleSideId id)
{
    SideControls& c = controls(id);
    c.group = new QGroupBox(id == BattleSideId::Attacker ? QStringLiteral("Attacker:") : QStringLiteral("Defender:"), this);
    c.group->setObjectName(sideName(id, "Group"));
    createCommanderFields(c, id);
    createArmyControls(c, id);
    layOutSide(c, id);
    connectSide(c, id);
    return c.group;
}

void AttackSimulatorDialog::createCommanderFields(SideControls& c, BattleSideId id)
{
    QWidget* g = c.group;
    c.commanderEdit = new QLineEdit(g);
    c.commanderEdit->setObjectName(sideName(id, "CommanderEdit"));
    c.commanderEdit->setMaxLength(3);
    c.commanderEdit->setFixedWidth(c.commanderEdit->fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 12);
    // This brings the field's focus changes to eventFilter, which starts the filling of the
    // armies. The destructor takes the filter off again.
    c.commanderEdit->installEventFilter(this);
    c.commanderName = new QLabel(g);
    c.commanderName->setObjectName(sideName(id, "CommanderName"));
    c.commanderName->setMinimumWidth(c.commanderName->fontMetrics().horizontalAdvance(QStringLiteral("Provincial Chieftain")) + 8);
    c.tacticsEdit = skillEdit(g, id, "TacticsEdit");
    c.druidismEdit = skillEdit(g, id, "DruidismEdit");
    c.alignList = new QComboBox(g);
    c.alignList->setObjectName(sideName(id, "AlignList"));
    // As with the terrain, the position in the list is the alignment value kept in setup_.
    fillList(c.alignList, battleAlignmentList());
}

void AttackSimulatorDialog::createArmyControls(SideControls& c, BattleSideId id)
{
    QWidget* g = c.group;
    c.armyList = new QListWidget(g);
    c.armyList->setObjectName(sideName(id, "ArmyList"));
    // One row at most can be selected, which selectedArmy and the edit, remove and duplicate
    // handlers rely on.
    c.armyList->setSelectionMode(QAbstractItemView::SingleSelection);
    // Wide enough for a long army description without scrolling, and tall enough for about ten
    // lines of text.
    c.armyList->setMinimumWidth(c.armyList->fontMetrics().horizontalAdvance(
                                    QStringLiteral("Super-Elite+ Roh Elephants (100% fanatical)")) + 24);
    c.armyList->setMinimumHeight(c.armyList->fontMetrics().height() * 10);
    c.addButton = sideButton(g, id, "AddButton", QStringLiteral("Add..."));
    c.editButton = sideButton(g, id, "EditButton", QStringLiteral("Edit..."));
    c.removeButton = sideButton(g, id, "RemoveButton", QStringLiteral("Remove"));
    c.duplicateButton = sideButton(g, id, "DuplicateButton", QStringLiteral("Duplicate"));
    c.optionsButton = sideButton(g, id, "OptionsButton", QStringLiteral("Options..."));
}

// Commander, skills and alignment in two labelled rows; the armies under them with their buttons
// beside the list.
void AttackSimulatorDialog::layOutSide(const SideControls& c, BattleSideId id)
{
    QWidget* g = c.group;
    auto* grid = new QGridLayout(g);
    grid->addWidget(sideLabel(g, id, "CommanderLabel", QStringLiteral("Supreme Cmdr:"), c.commanderEdit), 0, 0);
    auto* commander = new QHBoxLayout;
    commander->addWidget(c.commanderEdit);
    commander->addWidget(c.commanderName, 1);
    grid->addLayout(commander, 0, 1);
    auto* skills = new QHBoxLayout;
    skills->addWidget(c.tacticsEdit);
    skills->addSpacing(8);
    skills->addWidget(sideLabel(g, id, "DruidismLabel", QStringLiteral("DR:"), c.druidismEdit));
    skills->addWidget(c.druidismEdit);
    skills->addSpacing(8);
    skills->addWidget(sideLabel(g, id, "AlignLabel", QStringLiteral("Align:"), c.alignList));
    skills->addWidget(c.alignList, 1);
    grid->addWidget(sideLabel(g, id, "TacticsLabel", QStringLiteral("TA/NA:"), c.tacticsEdit), 1, 0);
    grid->addLayout(skills, 1, 1);
    grid->addWidget(sideLabel(g, id, "ArmiesLabel", QStringLiteral("Armies:"), c.armyList), 2, 0, 1, 2);
    auto* armies = new QHBoxLayout;
    armies->addWidget(c.armyList, 1);
    auto* buttons = new QVBoxLayout;
    for (QPushButton* b : {c.addButton, c.editButton, c.removeButton, c.duplicateButton, c.optionsButton})
        buttons->addWidget(b);
    buttons->addStretch(1);
    armies->addLayout(buttons);
    grid->addLayout(armies, 3, 0, 1, 2);
    // Spare height goes to the row with the army list and spare width to the second column, so the
    // labels and fields above keep their size.
    grid->setRowStretch(3, 1);
    grid->setColumnStretch(1, 1);
}

// Both sides share the same handlers, so each lambda carries the side's id by value. The text and
// index signals also fire when the program changes a control, not just the user.
void AttackSimulatorDialog::connectSide(const SideControls& c, BattleSideId id)
{
    connect(c.commanderEdit, &QLineEdit::textChanged, this, [this, id] { commanderChanged(id); });
    connect(c.tacticsEdit, &QLineEdit::textChanged, this, [this, id] { skillsChanged(id); });
    connect(c.druidismEdit, &QLineEdit::textChanged, this, [this, id] { skillsChanged(id); });
    connect(c.alignList, &QComboBox::currentIndexChanged, this, [this, id](int i) { alignmentChosen(id, i); });
    connect(c.armyList, &QListWidget::itemDoubleClicked, this, [this, id] { editArmy(id); });
    connect(c.addButton, &QPushButton::clicked, this, [this, id] { addArmy(id); });
    connect(c.editButton, &QPushButton::clicked, this, [this, id] { editArmy(id); });
    connect(c.removeButton, &QPushButton::clicked, this, [this, id] { removeArmy(id); });
    connect(c.duplicateButton, &QPushButton::clicked, this, [this, id] { duplicateArmy(id); });
    connect(c.optionsButton, &QPushButton::clicked, this, [this, id] { editOptions(id); });
}

// The field's focus loss is only watched, not consumed: the event still goes on to the field. It
// also comes when another window is activated, so commanderLeft may be called with nothing newly
// typed and tests for that itself.
bool AttackSimulatorDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusOut)
        for (BattleSideId id : kSides)
            if (watched == controls(id).commanderEdit)
                commanderLeft(id);
    return QDialog::eventFilter(watched, event);
}

// ---- reactions ---------------------------------------------------------------------------------

void AttackSimulatorDialog::provinceChanged()
{
    if (refreshing_)
        return;
    // The number goes in as typed so far, so this runs at each keystroke, and an empty field
    // enters province 0. The call works on setup_ directly, and its result carries just what the
    // labels need.
    ProvinceEntry entry = enterProvince(setup_, doc_, liveValue(provinceEdit_));
    provinceName_->setText(fromGameText(entry.provinceName));
    if (entry.defenderChanged) {
        SideControls& d = controls(BattleSideId::Defender);
        d.commanderName->setText(fromGameText(entry.defenderName));
        // The chieftain and garrison come from the province, not from what was typed.
        d.commanderTyped = false;
    }
    // This may put another commander into the defender's field. commanderChanged then returns
    // early because of refreshing_, so the commanderTyped flag cleared above stays cleared.
    refresh();
}

void AttackSimulatorDialog::terrainChosen(int position)
{
    // Without this test, refresh() merely selecting the terrain could replace the widths held in
    // setup_ with the terrain's own range.
    if (refreshing_)
        return;
    setup_.terrain = position;
    // Choosing a terrain that has a width range overwrites both widths, whatever they were. For a
    // terrain without one they keep their values.
    if (auto range = terrainWidthRange(position)) {
        setup_.minWidth = range->minimum;
        setup_.maxWidth = range->maximum;
    }
}

void AttackSimulatorDialog::islandClicked(bool on)
{
    // The flag must be in setup_ before the loop, because enterCommander is handed the whole
    // setup. Both commanders are entered again, but commanderTyped is left alone, so this does not
    // make the armies be filled anew.
    setup_.island = on;
    for (BattleSideId id : kSides)
        controls(id).commanderName->setText(fromGameText(enterCommander(setup_, id, doc_)));
    refresh();
}

void AttackSimulatorDialog::commanderChanged(BattleSideId id)
{
    if (refreshing_)
        return;
    SideControls& c = controls(id);
    // The text has to be stored first: enterCommander gets no text of its own, just the setup and
    // the side.
    setup_.side(id).leaderText = toGameText(c.commanderEdit->text());
    // The armies wait for commanderLeft. Typing "123" enters a commander three times, for "1",
    // "12" and "123", but fills the army list once, when the field is left.
    c.commanderTyped = true;
    c.commanderName->setText(fromGameText(enterCommander(setup_, id, doc_)));
    refresh();
}

void AttackSimulatorDialog::commanderLeft(BattleSideId id)
{
    SideControls& c = controls(id);
    // Only a commander typed since the last fill brings his armies: passing through the field
    // keeps a list built by hand, loaded from a file or given by the province's garrison.
    if (!c.commanderTyped)
        return;
    // Cleared before the filling, so a second focus loss without new typing does not replace the
    // armies again.
    c.commanderTyped = false;
    ArmyFill fill = fillArmiesFromGame(setup_, id, doc_);
    // The rows now stand for other armies, so no earlier selection is carried over.
    fillArmyList(id, -1);
    std::string message = armyFillMessage(fill, id);
    if (!message.empty())
        // Not from inside the focus change itself: the click that moved the focus finishes first.
        QTimer::singleShot(0, this, [this, message] { ui_.messageBox(message); });
}

void AttackSimulatorDialog::skillsChanged(BattleSideId id)
{
    // This test protects the second skill. Say refresh() is to show 5 and 3 over fields holding 2
    // and 1: setting the first field to 5 would bring us here, and the 1 still in the second field
    // would overwrite the 3 in setup_ before it was shown.
    if (refreshing_)
        return;
    SideControls& c = controls(id);
    BattleSide& s = setup_.side(id);
    s.tacticsSkill = liveValue(c.tacticsEdit);
    s.druidismSkill = liveValue(c.druidismEdit);
}

void AttackSimulatorDialog::alignmentChosen(BattleSideId id, int position)
{
    if (refreshing_)
        return;
    setup_.side(id).alignment = position;
}

void AttackSimulatorDialog::addArmy(BattleSideId id)
{
    BattleSide& s = setup_.side(id);
    // Tested before the dialog opens, so that nobody fills it in for an army that has no place.
    if (s.full()) {
        ui_.beep();
        return;
    }
    BattleArmy preset;  // Human Legion, Average, 0 % fanatical
    ArmyInformationDialog dialog(preset, emberCrown_, ui_, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    s.addArmy(dialog.army());
    // The selection stays where it was and does not move to the new army. The selected row is read
    // before fillArmyList clears the list.
    fillArmyList(id, selectedArmy(id));
}

void AttackSimulatorDialog::editArmy(BattleSideId id)
{
    int i = selectedArmy(id);
    BattleSide& s = setup_.side(id);
    // With nothing selected the row is -1. Otherwise it serves directly as the army's index, as
    // fillArmyList adds the rows in army order.
    if (i < 0 || i >= s.armyCount) {
        ui_.beep();
        return;
    }
    // The dialog edits its own copy, so cancelling leaves the army in setup_ untouched.
    ArmyInformationDialog dialog(s.army(i), emberCrown_, ui_, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    s.army(i) = dialog.army();
    fillArmyList(id, i);
}

void AttackSimulatorDialog::removeArmy(BattleSideId id)
{
    int i = selectedArmy(id);
    // The row is passed on unchecked, -1 included, and a refusal is answered with a beep.
    if (!setup_.side(id).removeArmy(i)) {
        ui_.beep();
        return;
    }
    // Selecting the same row again lets repeated presses remove one army after another. Once the
    // last row is removed, say row 2 of three, that row no longer exists and fillArmyList selects
    // nothing.
    fillArmyList(id, i);
}

void AttackSimulatorDialog::duplicateArmy(BattleSideId id)
{
    int i = selectedArmy(id);
    if (!setup_.side(id).duplicateArmy(i)) {
        ui_.beep();
        return;
    }
    // The selection stays on the same row number, so the button can be pressed again.
    fillArmyList(id, i);
}

void AttackSimulatorDialog::editOptions(BattleSideId id)
{
    SimulationOptionsDialog dialog(simulationOptionsFor(setup_, id), ui_, this);
    // The options reach setup_ only after OK, and refresh() then shows whatever they changed
    // there.
    if (dialog.exec() != QDialog::Accepted)
        return;
    applySimulationOptions(setup_, id, dialog.options());
    refresh();
}

void AttackSimulatorDialog::exchange()
{
    exchangeSides(setup_);
    // The armies have changed sides with their commanders. A flag left set would make the next
    // focus loss replace them with a fresh fill from the game.
    for (BattleSideId id : kSides)
        controls(id).commanderTyped = false;
    // refresh() does not touch the name labels, hence the separate call after it.
    refresh();
    showCommanderNames();
}

void AttackSimulatorDialog::logInputs() { showBattleParameters(setup_, doc_, ui_); }

void AttackSimulatorDialog::simulate()
{
    // Seeded with the time in seconds at every simulation.
    BattleOutcome outcome = runAttackSimulator(setup_, doc_, static_cast<uint32_t>(std::time(nullptr)), ui_);
    // If the battle did not run, the lists and their selections stay as they are. If it did, the
    // selection is dropped, since the same row may now hold a different army.
    if (outcome.ran)
        // The armies now stand in the order the report lists them.
        for (BattleSideId id : kSides)
            fillArmyList(id, -1);
}

void AttackSimulatorDialog::load()
{
    QFileDialog dialog(this, QStringLiteral("Load Battle File"));
    dialog.setObjectName(QStringLiteral("loadBattleDialog"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters({kWarFilter, kAllFilter});
    dialog.setDefaultSuffix(QStringLiteral("war"));
    dialog.selectFile(QStringLiteral("*.war"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    // On failure the controls are left as they are.
    if (!loadWarFile(localPath(dialog.selectedFiles().front()), doc_.gameNumber, setup_, ui_))
        return;
    {
        // Without the blocker the new text would run provinceChanged, and enterProvince would work
        // over the setup just loaded and might replace its defender. The inner braces end the
        // blocking right after the text is set.
        QSignalBlocker block(provinceEdit_);
        // A positive number is padded to four digits, so 42 shows as "0042". Zero and negative
        // numbers go through fieldText.
        provinceEdit_->setText(setup_.provinceNumber > 0 ? QStringLiteral("%1").arg(setup_.provinceNumber, 4, 10, QLatin1Char('0'))
                                                         : fieldText(setup_.provinceNumber));
    }
    // Set by hand, because provinceChanged, which normally does it, was kept from running.
    provinceName_->setText(fromGameText(provinceNameText(setup_, doc_)));
    // The armies now come from the file, so leaving a commander field must not refill them.
    for (BattleSideId id : kSides)
        controls(id).commanderTyped = false;
    refresh();
    showCommanderNames();
}

void AttackSimulatorDialog::save()
{
    QFileDialog dialog(this, QStringLiteral("Save Battle File"));
    dialog.setObjectName(QStringLiteral("saveBattleDialog"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // The name may be that of a file that does not exist yet. If the user types one without an
    // extension, the default suffix is added.
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters({kWarFilter, kAllFilter});
    dialog.setDefaultSuffix(QStringLiteral("war"));
    dialog.selectFile(QStringLiteral("filename.war"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    saveWarFile(localPath(dialog.selectedFiles().front()), doc_.gameNumber, setup_, ui_);
}

// ---- showing the setup -------------------------------------------------------------------------

void AttackSimulatorDialog::refresh()
{
    // The flag is a plain bool and nothing returns between here and its reset. An early return
    // added in between would leave the guarded handlers dead.
    refreshing_ = true;
    selectListPosition(terrainList_, setup_.terrain);
    islandCheck_->setChecked(setup_.island);
    for (BattleSideId id : kSides) {
        SideControls& c = controls(id);
        const BattleSide& s = setup_.side(id);
        QString text = fromGameText(s.leaderText);
        // Setting even the same text would move the caret to the end, and this runs while the user
        // is typing in the field.
        if (c.commanderEdit->text() != text)
            c.commanderEdit->setText(text);
        showValue(c.tacticsEdit, s.tacticsSkill);
        showValue(c.druidismEdit, s.druidismSkill);
        selectListPosition(c.alignList, s.alignment);
        // The army selected before is selected again by its row, provided the list still has that
        // row.
        fillArmyList(id, selectedArmy(id));
    }
    refreshing_ = false;
}

// Rebuilds the list from setup_, with row i standing for army i; the handlers use the row as an
// index. It must therefore be called after any change to the side's armies.
void AttackSimulatorDialog::fillArmyList(BattleSideId id, int selectRow)
{
    QListWidget* list = controls(id).armyList;
    const BattleSide& s = setup_.side(id);
    QSignalBlocker block(list);
    list->clear();
    for (int i = 0; i < s.armyCount; ++i)
        list->addItem(fromGameText(armyDescription(s.army(i))));
    // A row outside the new list, or -1 from the caller, ends with no current row.
    if (selectRow >= 0 && selectRow < list->count())
        list->setCurrentRow(selectRow);
    else
        list->setCurrentRow(-1);
}

int AttackSimulatorDialog::selectedArmy(BattleSideId id) const
{
    const QListWidget* list = controls(id).armyList;
    QListWidgetItem* item = list->currentItem();
    // The current item can remain after it has been deselected, for example by a Ctrl-click, so
    // being current is not enough to count as selected.
    return item && item->isSelected() ? list->row(item) : -1;
}

// Needed after an exchange or a load, where no enterCommander call has supplied the names.
void AttackSimulatorDialog::showCommanderNames()
{
    for (BattleSideId id : kSides)
        controls(id).commanderName->setText(fromGameText(commanderName(setup_.side(id), doc_)));
}

void runSimulateBattle(const GameDocument& doc, UserInterface& ui, QWidget* parent)
{
    // The dialog is modal and lives on the stack, so its setup is gone when it closes unless it
    // was saved to a file. How it was closed makes no difference here.
    AttackSimulatorDialog dialog(doc, ui, parent);
    dialog.exec();
}

}  // namespace marl::gui
