/*
 * Builds the option dialogs on a shared base and turns their controls into the models and results
 * the caller stores. A constructor fills a model with from(), adds its controls and calls finish()
 * last. Dialogs with text fields override accept(): they rebuild the model from the texts, let it
 * check them and close only when there is no error. The border and tag dialogs have no typed
 * fields, so they keep QDialog's accept() and are read through model() afterwards. Nothing here
 * changes the caller's settings or view.
 */
#include "gui/OptionDialogs.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/support/Settings.h"

namespace marl::gui {

// The layout must exist before addField, addCheck or finish append to it, so the base constructor
// makes it.
OptionDialog::OptionDialog(const QString& objectName, const QString& caption, QWidget* parent) : QDialog(parent)
{
    setObjectName(objectName);
    setWindowTitle(caption);
    body_ = new QVBoxLayout(this);
}

// Must come after the last control: the buttons are appended below what is already in body_, and
// the size has to be settled before the dialog can be centred.
void OptionDialog::finish()
{
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->setObjectName(QStringLiteral("buttons"));
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("okButton"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Cancel"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("cancelButton"));
    // accept is virtual, so although the connection names QDialog's, OK reaches the override of a
    // derived dialog.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    body_->addWidget(buttons);
    adjustSize();
    // Puts the dialog's middle on the owner's. With an owner of 1000 by 800 at (0, 0) the centre
    // is (499, 399); a dialog of 300 by 200 has its own at (149, 99), so its corner goes to (350,
    // 300). Without an owner the position is left alone.
    if (QWidget* owner = parentWidget())
        move(owner->geometry().center() - rect().center());
}

// Puts the label and edit in a small form layout of their own, one per call, below the earlier
// rows. The label is named after the edit, so mapScale gets mapScaleLabel.
QLineEdit* OptionDialog::addField(const QString& label, const QString& objectName, const QString& text)
{
    auto* row = new QFormLayout;
    auto* edit = new QLineEdit(text, this);
    edit->setObjectName(objectName);
    auto* caption = new QLabel(label, this);
    caption->setObjectName(objectName + QStringLiteral("Label"));
    // A label passed as a widget gets no buddy from QFormLayout, so it is set here; without it the
    // & letter in the label would not move to the edit.
    caption->setBuddy(edit);
    row->addRow(caption, edit);
    body_->addLayout(row);
    return edit;
}

QCheckBox* OptionDialog::addCheck(const QString& text, const QString& objectName, bool checked)
{
    auto* box = new QCheckBox(text, this);
    box->setObjectName(objectName);
    box->setChecked(checked);
    body_->addWidget(box);
    return box;
}

// The message box blocks until it is closed, and only then does the field take the focus, with its
// text selected so that typing replaces it. A null field gives just the message.
void OptionDialog::showFieldError(const FieldError& error, QLineEdit* field)
{
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Marl"), QString::fromStdString(error.message), QMessageBox::Ok,
                    this);
    box.setObjectName(QStringLiteral("rangeMessage"));
    box.exec();
    if (field) {
        field->setFocus();
        field->selectAll();
    }
}

// ---- Set Scaling Factor For Printouts -------------------------------------------------------------

PrintoutScalingDialog::PrintoutScalingDialog(const AppSettings& settings, QWidget* parent)
    : OptionDialog(QStringLiteral("printoutScalingDialog"), QStringLiteral("Set Scaling Factor For Printouts"), parent),
      result_(settings)
{
    PrintoutScalingModel m = PrintoutScalingModel::from(settings);
    mapScale_ = addField(QStringLiteral("&Map Scaling Factor:"), QStringLiteral("mapScale"), QString::fromStdString(m.mapScale));
    textScale_ = addField(QStringLiteral("&Text Scaling Factor:"), QStringLiteral("textScale"), QString::fromStdString(m.textScale));
    autoScale_ = addCheck(QStringLiteral("&Auto Scale"), QStringLiteral("autoScale"), m.autoScale);
    finish();
}

// The model writes into a copy, so a refused attempt leaves result_ as it was and the next try
// starts from the same settings.
void PrintoutScalingDialog::accept()
{
    PrintoutScalingModel m{mapScale_->text().toStdString(), textScale_->text().toStdString(), autoScale_->isChecked()};
    AppSettings s = result_;
    if (std::optional<FieldError> e = m.accept(s)) {
        showFieldError(*e, e->controlId == optid::MapScale ? mapScale_ : textScale_);
        return;
    }
    result_ = s;
    QDialog::accept();
}

// ---- Show Borders -----------------------------------------------------------------------------------

BordersDialog::BordersDialog(const AppSettings& settings, QWidget* parent)
    : OptionDialog(QStringLiteral("bordersDialog"), QStringLiteral("Show Borders"), parent)
{
    BordersModel m = BordersModel::from(settings);
    static const char* const kTexts[] = {"&No Borders", "Between &Sea and Land", "Between Allies and Enemies",
                                         "Between &Kingdoms"};
    static const char* const kNames[] = {"noBorders", "seaLandBorders", "allyEnemyBorders", "kingdomBorders"};
    auto* group = new QGroupBox(this);
    group->setObjectName(QStringLiteral("borderTypes"));
    auto* column = new QVBoxLayout(group);
    // Button i stands for border type i, so the order of both text tables is fixed by the stored
    // numbers: type 2 checks Between Allies and Enemies. The buttons share the group box as
    // parent, which makes them exclusive.
    for (size_t i = 0; i < types_.size(); ++i) {
        types_[i] = new QRadioButton(QString::fromLatin1(kTexts[i]), group);
        types_[i]->setObjectName(QLatin1String(kNames[i]));
        types_[i]->setChecked(m.borderType == static_cast<int>(i));
        column->addWidget(types_[i]);
    }
    body()->addWidget(group);
    thicker_ = addCheck(QStringLiteral("&Print &Thicker Borders"), QStringLiteral("thickerBorders"), m.thicker);
    finish();
}

BordersModel BordersDialog::model() const
{
    BordersModel m;
    m.borderType = -1;  // no button checked: the model keeps the old type
    // The index of the checked button is the type, the reverse of the constructor: with
    // allyEnemyBorders checked the result is 2.
    for (size_t i = 0; i < types_.size(); ++i)
        if (types_[i]->isChecked())
            m.borderType = static_cast<int>(i);
    m.thicker = thicker_->isChecked();
    return m;
}

// ---- Tag Provinces ----------------------------------------------------------------------------------

ProvincialTagsDialog::ProvincialTagsDialog(const AppSettings& settings, QWidget* parent)
    : OptionDialog(QStringLiteral("provincialTagsDialog"), QStringLiteral("Tag Provinces"), parent)
{
    ProvincialTagsModel m = ProvincialTagsModel::from(settings);
    leaders_ = addCheck(QStringLiteral("With Your &Leaders"), QStringLiteral("tagLeaders"), m.leaders);
    heroes_ = addCheck(QStringLiteral("With Foreign &Heroes"), QStringLiteral("tagHeroes"), m.heroes);
    mercenaries_ = addCheck(QStringLiteral("With &Mercenary Units"), QStringLiteral("tagMercenaries"), m.mercenaries);
    bigTags_ = addCheck(QStringLiteral("Use &Big Tags"), QStringLiteral("bigTags"), m.bigTags);
    emphasize_ = addCheck(QStringLiteral("&Emphasize Tags"), QStringLiteral("emphasizeTags"), m.emphasizeTags);
    finish();
}

ProvincialTagsModel ProvincialTagsDialog::model() const
{
    ProvincialTagsModel m;
    m.leaders = leaders_->isChecked();
    m.heroes = heroes_->isChecked();
    m.mercenaries = mercenaries_->isChecked();
    m.bigTags = bigTags_->isChecked();
    m.emphasizeTags = emphasize_->isChecked();
    return m;
}

// ---- Set Print Area ---------------------------------------------------------------------------------

PrintAreaDialog::PrintAreaDialog(const MapViewState& view, QWidget* parent)
    : OptionDialog(QStringLiteral("printAreaDialog"), QStringLiteral("Set Print Area"), parent), result_(view)
{
    PrintAreaModel m = PrintAreaModel::from(view);
    left_ = addField(QStringLiteral("&Left:"), QStringLiteral("printLeft"), QString::fromStdString(m.left));
    right_ = addField(QStringLiteral("&Right:"), QStringLiteral("printRight"), QString::fromStdString(m.right));
    top_ = addField(QStringLiteral("&Top:"), QStringLiteral("printTop"), QString::fromStdString(m.top));
    bottom_ = addField(QStringLiteral("&Bottom:"), QStringLiteral("printBottom"), QString::fromStdString(m.bottom));
    finish();
}

void PrintAreaDialog::accept()
{
    PrintAreaModel m{left_->text().toStdString(), right_->text().toStdString(), top_->text().toStdString(),
                     bottom_->text().toStdString()};
    // Checked on a copy as in the scaling dialog: the four edges reach result_ together or not at
    // all.
    MapViewState v = result_;
    if (std::optional<FieldError> e = m.accept(v)) {
        // Picks the edit to focus from the error's control id; an id other than left, right or top
        // falls to the bottom edit.
        QLineEdit* field = e->controlId == optid::PrintLeft    ? left_
                           : e->controlId == optid::PrintRight ? right_
                           : e->controlId == optid::PrintTop   ? top_
                                                               : bottom_;
        showFieldError(*e, field);
        return;
    }
    result_ = v;
    QDialog::accept();
}

// ---- Set View Origin --------------------------------------------------------------------------------

ViewOriginDialog::ViewOriginDialog(const MapViewState& view, QWidget* parent)
    : OptionDialog(QStringLiteral("viewOriginDialog"), QStringLiteral("Set View Origin"), parent), result_(view)
{
    column_ = addField(QStringLiteral("&Column to display at left:"), QStringLiteral("originColumn"),
                       QString::fromStdString(ViewOriginModel::from(view).column));
    finish();
}

void ViewOriginDialog::accept()
{
    // The column text is checked and stored into this copy, which replaces result_ only when there
    // was no error.
    MapViewState v = result_;
    if (std::optional<FieldError> e = ViewOriginModel{column_->text().toStdString()}.accept(v)) {
        showFieldError(*e, column_);
        return;
    }
    result_ = v;
    QDialog::accept();
}

// ---- Set Heraldry Directory -------------------------------------------------------------------------

HeraldryDirectoryDialog::HeraldryDirectoryDialog(const AppSettings& settings, QWidget* parent)
    : OptionDialog(QStringLiteral("heraldryDirectoryDialog"), QStringLiteral("Set Heraldry Directory"), parent)
{
    directory_ = addField(QStringLiteral("Heraldry Directory:"), QStringLiteral("heraldryDirectory"),
                          QString::fromStdString(HeraldryDirectoryModel::from(settings).directory));
    // The limit counts UTF-16 units, while directory() returns UTF-8, where an accented letter
    // such as é takes two bytes.
    directory_->setMaxLength(static_cast<int>(kHeraldryDirectoryLimit));
    finish();
}

std::string HeraldryDirectoryDialog::directory() const { return directory_->text().toStdString(); }

// Only checks the text and stores nothing; the caller passes directory() on after Accepted.
void HeraldryDirectoryDialog::accept()
{
    if (std::optional<FieldError> e = HeraldryDirectoryModel{directory()}.check()) {
        showFieldError(*e, directory_);
        return;
    }
    QDialog::accept();
}

}  // namespace marl::gui
