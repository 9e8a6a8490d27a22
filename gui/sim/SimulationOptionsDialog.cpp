/*
 * Shows a SimulationOptions as a form and turns the form back into one on OK. The constructor
 * copies the given options into options_ and fills the widgets from them. accept() reads the
 * widgets into a second copy, sending the numbers through readIntegerField, and replaces options_
 * once all of them have passed. After Cancel, options() therefore still returns the values from
 * before.
 */
#include "gui/sim/SimulationOptionsDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/analysis/BattleDialogLists.h"
#include "gui/sim/DialogFields.h"

namespace marl::gui {

// The dialog keeps a reference to ui for the messages of accept(), so ui must outlive it. The
// options are copied and the caller's object is not written to.
SimulationOptionsDialog::SimulationOptionsDialog(const SimulationOptions& options, UserInterface& ui,
                                                   QWidget* parent)
    : QDialog(parent), ui_(ui), options_(options)
{
    setObjectName(QStringLiteral("simulationOptionsDialog"));
    setWindowTitle(QStringLiteral("Simulation Options"));

    auto* grid = new QGridLayout;
    int row = 0;
    // The buddy makes the letter after & in the label's text move the focus to that widget, so the
    // widget has to exist before its label is made.
    auto label = [this](const char* name, const QString& text, QWidget* buddy) {
        auto* l = new QLabel(text, this);
        l->setObjectName(QLatin1String(name));
        l->setBuddy(buddy);
        return l;
    };
    // The length limit is set after the text, and Qt cuts a longer text to fit: with a limit of 4,
    // a starting value of 12345 would show as 1234. The width is that of five zeros plus 12 pixels
    // for the frame.
    auto edit = [this](const char* name, int value, int maxLength) {
        auto* e = new QLineEdit(fieldText(value), this);
        e->setObjectName(QLatin1String(name));
        e->setMaxLength(maxLength);
        e->setFixedWidth(e->fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 12);
        return e;
    };
    // One labelled field per row, with "%" after the percentages.
    auto addField = [&](const char* labelName, const QString& text, QLineEdit* field, bool percent) {
        grid->addWidget(label(labelName, text, field), row, 0);
        grid->addWidget(field, row, 1);
        if (percent) {
            auto* p = new QLabel(QStringLiteral("%"), this);
            // The sign is named after its field, so duelChanceEdit gets duelChanceEditPercent.
            p->setObjectName(QStringLiteral("%1Percent").arg(field->objectName()));
            grid->addWidget(p, row, 2);
        }
        // row is captured by reference, so a call here also moves down the rows that are added by
        // hand below.
        ++row;
    };

    // Qt's default tab order follows the creation of the widgets, so creating them in another
    // order would change how Tab walks through the form.
    leaderRaceList_ = new QComboBox(this);
    leaderRaceList_->setObjectName(QStringLiteral("leaderRaceList"));
    fillList(leaderRaceList_, leaderRaceList());
    // The list has to be filled first: both listSelection and selectListPosition work with its
    // count, which would be 0 before.
    selectListPosition(leaderRaceList_, listSelection(options.leaderRace, leaderRaceList_->count()));
    grid->addWidget(label("leaderRaceLabel", QStringLiteral("&Race of Leader:"), leaderRaceList_), row, 0);
    // The list spans columns 1 and 2, the number and the percent sign of the rows below.
    grid->addWidget(leaderRaceList_, row, 1, 1, 2);
    ++row;

    duelChanceEdit_ = edit("duelChanceEdit", options.duelChance, 4);
    addField("duelChanceLabel", QStringLiteral("Chance of &Duel Occuring:"), duelChanceEdit_, true);
    victoryChanceEdit_ = edit("victoryChanceEdit", options.victoryChance, 4);
    addField("victoryChanceLabel", QStringLiteral("Chance of &Victory:"), victoryChanceEdit_, true);
    phantasmalChanceEdit_ = edit("phantasmalChanceEdit", options.phantasmalChance, 4);
    addField("phantasmalChanceLabel", QStringLiteral("&Chance of Phantasmal armies:"), phantasmalChanceEdit_, true);
    spellLevelEdit_ = edit("spellLevelEdit", options.spellLevel, 4);
    addField("spellLevelLabel", QStringLiteral("&Level of spell:"), spellLevelEdit_, false);
    explorationEdit_ = edit("explorationEdit", options.explorationPercent, 4);
    addField("explorationLabel", QStringLiteral("&Provincial Exploration "), explorationEdit_, true);

    // The box stands after its text, in the column of the fields.
    homeProvinceCheck_ = new QCheckBox(this);
    homeProvinceCheck_->setObjectName(QStringLiteral("homeProvinceCheck"));
    homeProvinceCheck_->setChecked(options.homeProvince);
    grid->addWidget(label("homeProvinceLabel", QStringLiteral("&Battle in home province:"), homeProvinceCheck_), row, 0);
    // row moves on here and not at the label above, since both belong on the same line of the
    // grid.
    grid->addWidget(homeProvinceCheck_, row++, 1);

    oratoryEdit_ = edit("oratoryEdit", options.oratoryChance, 4);
    addField("oratoryLabel", QStringLiteral("Chance of successful &Oratory:"), oratoryEdit_, true);

    fanaticalFrontCheck_ = new QCheckBox(QStringLiteral("Leader gets one &fanatical front unit"), this);
    fanaticalFrontCheck_->setObjectName(QStringLiteral("fanaticalFrontCheck"));
    fanaticalFrontCheck_->setChecked(options.fanaticalFrontUnit);
    grid->addWidget(fanaticalFrontCheck_, row++, 0, 1, 3, Qt::AlignLeft);

    // Both widths on one row, as the label's spacing expects.
    minWidthEdit_ = edit("minWidthEdit", options.minWidth, 4);
    maxWidthEdit_ = edit("maxWidthEdit", options.maxWidth, 4);
    auto* widths = new QHBoxLayout;
    // The pair sits in a layout of its own across all three columns, so its widths do not stretch
    // the columns of the other rows.
    widths->addWidget(label("minWidthLabel", QStringLiteral("Width of Front:     &Minimum:"), minWidthEdit_));
    widths->addWidget(minWidthEdit_);
    widths->addSpacing(12);
    widths->addWidget(label("maxWidthLabel", QStringLiteral("Ma&ximum:"), maxWidthEdit_));
    widths->addWidget(maxWidthEdit_);
    widths->addStretch(1);
    grid->addLayout(widths, row++, 0, 1, 3);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->setObjectName(QStringLiteral("buttons"));
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("okButton"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("cancelButton"));
    // The button box only sends signals. OK goes to this class's accept(), which may refuse to
    // close; Cancel goes straight to QDialog::reject and leaves options_ alone.
    connect(buttons, &QDialogButtonBox::accepted, this, &SimulationOptionsDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(buttons);
    leaderRaceList_->setFocus(Qt::OtherFocusReason);
}

void SimulationOptionsDialog::accept()
{
    // Checked in the order of the fields; the first refused one keeps the dialog open.
    SimulationOptions o = options_;
    // The race is stored as its position in the list, which is -1 when nothing is selected.
    o.leaderRace = leaderRaceList_->currentIndex();
    // Ties a field to its limits and to the member that receives its number.
    struct Field {
        QLineEdit* edit;
        int low;
        int high;
        int* value;
    };
    // The pointers lead into the local copy o, not into options_. If the duel chance passes and
    // the oratory chance is refused, o is dropped with the new duel chance in it, and options_
    // stays as it was.
    const Field fields[] = {
        {duelChanceEdit_, 0, kMaxPercent, &o.duelChance},
        {victoryChanceEdit_, 0, kMaxPercent, &o.victoryChance},
        {phantasmalChanceEdit_, 0, kMaxPercent, &o.phantasmalChance},
        {spellLevelEdit_, 0, kMaxSkill, &o.spellLevel},
        {explorationEdit_, 0, kMaxPercent, &o.explorationPercent},
        {oratoryEdit_, 0, kMaxPercent, &o.oratoryChance},
        {minWidthEdit_, kMinFrontWidth, kMaxFrontWidth, &o.minWidth},
        {maxWidthEdit_, kMinFrontWidth, kMaxFrontWidth, &o.maxWidth},
    };
    for (const Field& f : fields)
        if (!readIntegerField(f.edit, f.low, f.high, ui_, *f.value))
            return;
    o.homeProvince = homeProvinceCheck_->isChecked();
    o.fanaticalFrontUnit = fanaticalFrontCheck_->isChecked();
    // The one place where the user's values reach options_; it must come before the base accept(),
    // which closes the dialog and lets the caller read options().
    options_ = o;
    QDialog::accept();
}

}  // namespace marl::gui
