/*
 * Fills a form from a SearchDialogSettings value and reads the form back into a new one. The
 * constructor copies the settings into the widgets, accept() lets OK close the dialog only when
 * the years field is in range, and settings() then collects the result. Search strings are
 * converted from the game's encoding on the way in and back to it on the way out.
 */
#include "gui/FindInFilesDialog.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "gui/Encoding.h"

namespace marl::gui {

FindInFilesDialog::FindInFilesDialog(const SearchDialogSettings& settings, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("findInFilesDialog"));
    setWindowTitle(QStringLiteral("Search Results"));
    auto* layout = new QVBoxLayout(this);
    auto* intro = new QLabel(QStringLiteral("Specify up to five search strings:"), this);
    intro->setObjectName(QStringLiteral("introLabel"));
    layout->addWidget(intro);
    auto* grid = new QGridLayout;
    // Row i holds string i, while names and labels count from 1: row 0 is "str1" with the label
    // "&1:", so Alt+1 jumps to its field through the buddy.
    for (int i = 0; i < 5; ++i) {
        auto* edit = new QLineEdit(fromGameText(settings.strings[static_cast<size_t>(i)]), this);
        edit->setObjectName(QStringLiteral("str%1").arg(i + 1));
        auto* label = new QLabel(QStringLiteral("&%1:").arg(i + 1), this);
        label->setObjectName(QStringLiteral("str%1Label").arg(i + 1));
        label->setBuddy(edit);
        grid->addWidget(label, i, 0);
        grid->addWidget(edit, i, 1);
        strings_[static_cast<size_t>(i)] = edit;
    }
    layout->addLayout(grid);

    // The two radio buttons share a parent and so exclude each other, which is why settings()
    // needs to read only allKings_.
    ownOnly_ = new QRadioButton(QStringLiteral("Search only my own results"), this);
    ownOnly_->setObjectName(QStringLiteral("ownOnly"));
    allKings_ = new QRadioButton(QStringLiteral("Search results for all kings"), this);
    allKings_->setObjectName(QStringLiteral("allKings"));
    (settings.allKings ? allKings_ : ownOnly_)->setChecked(true);
    layout->addWidget(ownOnly_);
    layout->addWidget(allKings_);

    auto* yearsRow = new QHBoxLayout;
    auto* before = new QLabel(QStringLiteral("Search up to"), this);
    before->setObjectName(QStringLiteral("yearsLabel"));
    years_ = new QLineEdit(QString::number(settings.years), this);
    years_->setObjectName(QStringLiteral("years"));
    auto* after = new QLabel(QStringLiteral("previous years"), this);
    after->setObjectName(QStringLiteral("yearsAfterLabel"));
    yearsRow->addWidget(before);
    yearsRow->addWidget(years_);
    yearsRow->addWidget(after);
    layout->addLayout(yearsRow);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->setObjectName(QStringLiteral("buttons"));
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("okButton"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Cancel"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("cancelButton"));
    // OK runs the overridden accept(), so the range check comes before the dialog can close.
    connect(buttons, &QDialogButtonBox::accepted, this, &FindInFilesDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &FindInFilesDialog::reject);
    layout->addWidget(buttons);
    if (parent)
        move(parent->geometry().center() - rect().center());
}

// Nothing is checked here: a years text that is no number becomes 0. Callers should read the
// values only after the dialog was accepted.
SearchDialogSettings FindInFilesDialog::settings() const
{
    SearchDialogSettings s;
    for (size_t i = 0; i < strings_.size(); ++i)
        s.strings[i] = toGameText(strings_[i]->text());
    s.allKings = allKings_->isChecked();
    s.years = years_->text().trimmed().toInt();
    return s;
}

void FindInFilesDialog::accept()
{
    // The years field takes a whole number from 0 to 50; anything else keeps the dialog open.
    bool ok = false;
    // Blanks around the number are allowed, so " 12 " passes as 12. An empty field or "3.5" fails
    // the conversion, while "-1" and "51" convert but fall outside the range.
    int years = years_->text().trimmed().toInt(&ok);
    if (!ok || years < 0 || years > 50) {
        QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Marl"), QStringLiteral("Please enter an integer between 0 and 50."),
                        QMessageBox::Ok, this);
        box.setObjectName(QStringLiteral("rangeMessage"));
        box.exec();
        // With the whole field selected, the next key typed replaces the refused value.
        years_->setFocus();
        years_->selectAll();
        return;
    }
    QDialog::accept();
}

}  // namespace marl::gui
