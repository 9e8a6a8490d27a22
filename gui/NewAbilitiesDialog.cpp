/*
 * Fills a dialog from the NewKingForm of a game document, reads the edited controls back into such
 * a form and hands it to applyNewKing when OK is pressed. The constructor builds the controls and
 * sets their starting values, form() is the way back from controls to data, and accept() passes
 * that data on. The document is held by reference, so it must outlive the dialog, while the
 * options are a copy.
 */
#include "gui/NewAbilitiesDialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/model/GameDocument.h"
#include "core/model/Vocabulary.h"
#include "gui/Encoding.h"

namespace marl::gui {

NewAbilitiesDialog::NewAbilitiesDialog(GameDocument& doc, const ResultsOptions& options, QWidget* parent)
    : QDialog(parent), doc_(doc), options_(options)
{
    setObjectName(QStringLiteral("newAbilitiesDialog"));
    setWindowTitle(QStringLiteral("Reset Dead King's Abilities"));
    NewKingForm form = newKingForm(doc);
    // A kingNumber outside 0 to kCharacterSlots - 1 names no character slot, so it is not used as
    // an index; -1, for example, gives alignment 0. The value only picks the starting abilities
    // text below.
    int alignment = doc.kingNumber >= 0 && doc.kingNumber < kCharacterSlots
                        ? doc.character(doc.kingNumber).alignment
                        : 0;

    auto* layout = new QVBoxLayout(this);
    auto* fields = new QFormLayout;
    name_ = new QLineEdit(fromGameText(form.name), this);
    name_->setObjectName(QStringLiteral("nameEdit"));
    // QLineEdit counts characters here, and setting the limit also cuts a starting text that is
    // longer.
    name_->setMaxLength(static_cast<int>(kNewKingNameLength));
    fields->addRow(QStringLiteral("&Name:"), name_);
    title_ = new QLineEdit(fromGameText(form.title), this);
    title_->setObjectName(QStringLiteral("titleEdit"));
    title_->setMaxLength(static_cast<int>(kNewKingNameLength));
    fields->addRow(QStringLiteral("&Title:"), title_);
    temper_ = new QComboBox(this);
    temper_->setObjectName(QStringLiteral("temperList"));
    for (int t = 0; t < kTemperamentCount; ++t)
        temper_->addItem(fromGameText(temperamentName(t)));
    temper_->setCurrentIndex(form.temperament);
    fields->addRow(QStringLiteral("T&emper:"), temper_);
    auto* sex = new QHBoxLayout;
    // Both buttons have the dialog as parent, which makes them exclusive: checking one clears the
    // other.
    male_ = new QRadioButton(QStringLiteral("&Male"), this);
    male_->setObjectName(QStringLiteral("maleButton"));
    female_ = new QRadioButton(QStringLiteral("&Female"), this);
    female_->setObjectName(QStringLiteral("femaleButton"));
    (form.female ? female_ : male_)->setChecked(true);
    sex->addWidget(male_);
    sex->addWidget(female_);
    fields->addRow(QString(), sex);
    layout->addLayout(fields);

    auto* abilitiesLabel = new QLabel(QStringLiteral("&Abilities:"), this);
    layout->addWidget(abilitiesLabel);
    auto* grid = new QHBoxLayout;
    // List i edits points[i], and the row number is the skill number, so skills must be added in
    // order from 0. Object names count from 1: abilities_[0] is abilityList1.
    for (size_t i = 0; i < abilities_.size(); ++i) {
        auto* list = new QComboBox(this);
        list->setObjectName(QStringLiteral("abilityList%1").arg(i + 1));
        for (int a = 0; a < kSkillCount; ++a)
            list->addItem(fromGameText(skillName(a)));
        list->setCurrentIndex(form.points[i]);  // -1: no selection yet
        abilities_[i] = list;
        grid->addWidget(list);
    }
    // This label is not in a form layout, so its buddy is set by hand; Alt+A then goes to the
    // first list.
    abilitiesLabel->setBuddy(abilities_[0]);
    layout->addLayout(grid);

    starting_ = new QLabel(fromGameText(startingAbilitiesText(alignment)), this);
    starting_->setObjectName(QStringLiteral("startingAbilities"));
    starting_->setWordWrap(true);
    layout->addWidget(starting_);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("okButton"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("cancelButton"));
    connect(buttons, &QDialogButtonBox::accepted, this, &NewAbilitiesDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

NewKingForm NewAbilitiesDialog::form() const
{
    NewKingForm f;
    f.name = toGameText(name_->text());
    f.title = toGameText(title_->text());
    // An index of -1, nothing selected, becomes temperament 0, whereas the ability points below
    // keep their -1.
    f.temperament = std::max(temper_->currentIndex(), 0);
    f.female = female_->isChecked();
    for (size_t i = 0; i < abilities_.size(); ++i)
        f.points[i] = abilities_[i]->currentIndex();
    return f;
}

void NewAbilitiesDialog::accept()
{
    // A refused form leaves the dialog open; the message has been shown.
    if (!applyNewKing(doc_, form(), options_))
        return;
    QDialog::accept();
}

}  // namespace marl::gui
