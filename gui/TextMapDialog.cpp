/*
 * Reads a province number from a line edit, shows the matching text beside it on each change, and
 * copies the text map once the dialog is accepted. Both the live label and the OK check parse the
 * field with the same function, so they agree on what counts as a number.
 */
#include "gui/TextMapDialog.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QVBoxLayout>

#include "core/map/TextMap.h"
#include "core/support/IntegerField.h"
#include "gui/Encoding.h"

namespace marl::gui {

TextMapDialog::TextMapDialog(const GameDocument& doc, QWidget* parent) : QDialog(parent), doc_(doc)
{
    setObjectName(QStringLiteral("textMapDialog"));
    setWindowTitle(QStringLiteral("Text Map"));

    auto* grid = new QGridLayout;
    auto* label = new QLabel(QStringLiteral("&Focus on Province:"), this);
    focus_ = new QLineEdit(QStringLiteral("0"), this);
    focus_->setObjectName(QStringLiteral("focusProvince"));
    focus_->setMaxLength(6);
    label->setBuddy(focus_);
    provinceName_ = new QLabel(this);
    provinceName_->setObjectName(QStringLiteral("provinceName"));
    // Room for 16 wide letters is reserved up front, as the label's text changes while the user
    // types.
    provinceName_->setMinimumWidth(fontMetrics().horizontalAdvance(QLatin1Char('M')) * 16);
    grid->addWidget(label, 0, 0);
    grid->addWidget(focus_, 0, 1);
    grid->addWidget(provinceName_, 0, 2);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->setObjectName(QStringLiteral("buttons"));
    // OK goes to the override, which can refuse to close; Cancel goes straight to the base class.
    connect(buttons, &QDialogButtonBox::accepted, this, &TextMapDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(buttons);

    connect(focus_, &QLineEdit::textChanged, this, &TextMapDialog::showProvinceName);
    // The initial "0" was set before the signal was connected, so the label has to be filled by
    // hand once.
    showProvinceName();
    focus_->selectAll();
}

void TextMapDialog::showProvinceName()
{
    std::optional<int> id = parseIntegerField(toGameText(focus_->text()));
    // Text that does not parse is looked up as -1.
    provinceName_->setText(fromGameText(textMapProvinceText(doc_, id ? *id : -1)));
}

void TextMapDialog::accept()
{
    std::optional<int> id = parseIntegerField(toGameText(focus_->text()));
    if (!id) {
        QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Marl"), QStringLiteral("Please enter an integer."),
                        QMessageBox::Ok, this);
        box.setObjectName(QStringLiteral("rangeMessage"));
        box.exec();
        focus_->setFocus();
        focus_->selectAll();
        // Leaving without QDialog::accept keeps the dialog open, with the bad entry selected for
        // retyping.
        return;
    }
    focusId_ = *id;
    QDialog::accept();
}

void runCopyTextMap(const GameDocument& doc, QWidget* parent)
{
    TextMapDialog dialog(doc, parent);
    if (dialog.exec() == QDialog::Accepted)
        copyTextMap(doc, dialog.focusId());
}

}  // namespace marl::gui
