/*
 * Edits one army through working state: the constructor turns the army into list positions, each
 * race or type choice passes through the core rules and replaces those positions, and OK turns
 * them back into an army. The fanatical percent stays apart as text until accept() reads it. army_
 * is written only when that reading succeeds, so a cancelled dialog still holds the army it was
 * given.
 */
#include "gui/sim/ArmyInformationDialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "gui/sim/DialogFields.h"

namespace marl::gui {

ArmyInformationDialog::ArmyInformationDialog(const BattleArmy& army, bool emberCrown, UserInterface& ui,
                                               QWidget* parent)
    : QDialog(parent), ui_(ui), emberCrown_(emberCrown), army_(army), state_(armyListState(army, emberCrown))
{
    setObjectName(QStringLiteral("armyInformationDialog"));
    setWindowTitle(QStringLiteral("Army Information"));

    raceList_ = new QComboBox(this);
    raceList_->setObjectName(QStringLiteral("raceList"));
    fillList(raceList_, armyRaceList(emberCrown));
    typeList_ = new QComboBox(this);
    typeList_->setObjectName(QStringLiteral("typeList"));
    fillList(typeList_, armyTypeList(emberCrown));
    qualityList_ = new QComboBox(this);
    qualityList_->setObjectName(QStringLiteral("qualityList"));
    fillList(qualityList_, armyQualityList());
    fanaticalEdit_ = new QLineEdit(fieldText(army.fanaticalPercent), this);
    fanaticalEdit_->setObjectName(QStringLiteral("fanaticalEdit"));
    // Length is the only limit while typing; the range is checked in accept().
    fanaticalEdit_->setMaxLength(4);

    auto* form = new QFormLayout;
    auto label = [this](const char* name, const QString& text, QWidget* buddy) {
        auto* l = new QLabel(text, this);
        l->setObjectName(QLatin1String(name));
        l->setBuddy(buddy);
        return l;
    };
    form->addRow(label("raceLabel", QStringLiteral("Race:"), raceList_), raceList_);
    form->addRow(label("typeLabel", QStringLiteral("Type:"), typeList_), typeList_);
    form->addRow(label("qualityLabel", QStringLiteral("Quality:"), qualityList_), qualityList_);
    form->addRow(label("fanaticalLabel", QStringLiteral("% Fanatical:"), fanaticalEdit_), fanaticalEdit_);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->setObjectName(QStringLiteral("buttons"));
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("okButton"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("cancelButton"));
    // Goes to the class's own accept(), which can refuse to close the dialog.
    connect(buttons, &QDialogButtonBox::accepted, this, &ArmyInformationDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);

    // Needs the lists already filled, since it selects by position.
    showState();
    connect(raceList_, &QComboBox::currentIndexChanged, this, &ArmyInformationDialog::raceChosen);
    connect(typeList_, &QComboBox::currentIndexChanged, this, &ArmyInformationDialog::typeChosen);
    // Quality affects neither of the other lists, so the position is stored without showing the
    // state again.
    connect(qualityList_, &QComboBox::currentIndexChanged, this, [this](int i) { state_.qualityPosition = i; });
    // Comes after showState(), which may have given the focus to the quality list.
    raceList_->setFocus(Qt::OtherFocusReason);
}

void ArmyInformationDialog::showState()
{
    // Without the blockers, selecting a position would call raceChosen() or typeChosen() again and
    // replace state_ halfway through showing it.
    QSignalBlocker r(raceList_), t(typeList_), q(qualityList_);
    selectListPosition(raceList_, state_.racePosition);
    selectListPosition(typeList_, state_.typePosition);
    selectListPosition(qualityList_, state_.qualityPosition);
    typeList_->setEnabled(state_.typeListEnabled);
    if (state_.focusQuality)
        qualityList_->setFocus(Qt::OtherFocusReason);
}

void ArmyInformationDialog::raceChosen(int position)
{
    // The whole state is replaced, because a race can also decide the type and whether its list is
    // enabled.
    state_ = chooseArmyRace(state_, position, emberCrown_);
    showState();
}

void ArmyInformationDialog::typeChosen(int position)
{
    state_ = chooseArmyType(state_, position, emberCrown_);
    showState();
}

void ArmyInformationDialog::accept()
{
    int fanatical = 0;
    // On failure the dialog stays open and army_ is untouched.
    if (!readIntegerField(fanaticalEdit_, 0, kMaxPercent, ui_, fanatical))
        return;
    // Must come before QDialog::accept(), so that army() is already up to date when exec()
    // returns.
    army_ = armyFromLists(army_, state_, fanatical);
    QDialog::accept();
}

}  // namespace marl::gui
