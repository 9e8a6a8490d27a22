/*
 * Turns a typed name or number into a place on the map. The text goes from LocateDialog through
 * toGameText to the core's search, whose LocateResult holds a message, perhaps a place to centre
 * on and, for heroes, perhaps several choices. follow() moves the map views first and hands back
 * the message, which the run functions then show. Cancelling any of the dialogs ends the command
 * with no view moved and no message.
 */
#include "gui/LocateDialogs.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <optional>

#include "core/document/Locate.h"
#include "core/model/GameDocument.h"
#include "core/support/UserInterface.h"
#include "gui/Encoding.h"
#include "gui/MapLocate.h"

namespace marl::gui {

// One class serves both searches; `kind` sets the texts, the object name and the length limit, and
// adds the hint about partial names for provinces.
LocateDialog::LocateDialog(Kind kind, QWidget* parent) : QDialog(parent)
{
    bool hero = kind == Kind::Hero;
    setObjectName(hero ? QStringLiteral("locateHeroDialog") : QStringLiteral("locateProvinceDialog"));
    setWindowTitle(hero ? QStringLiteral("Locate Hero") : QStringLiteral("Locate Province"));

    auto* layout = new QVBoxLayout(this);
    auto* prompt = new QLabel(hero ? QStringLiteral("Name or number of hero you are looking for:")
                                   : QStringLiteral("&Enter province number or name:"),
                              this);
    edit_ = new QLineEdit(this);
    edit_->setObjectName(QStringLiteral("locateText"));
    edit_->setMaxLength(hero ? kLocateHeroTextLimit : kLocateProvinceTextLimit);
    // Room for 24 letters M in the current font, so the width follows the font size.
    edit_->setMinimumWidth(fontMetrics().horizontalAdvance(QLatin1Char('M')) * 24);
    // The buddy gives the '&' in the province prompt its effect: Alt+E moves the focus to the
    // field.
    prompt->setBuddy(edit_);
    layout->addWidget(prompt);
    layout->addWidget(edit_);
    if (!hero) {
        auto* hint = new QLabel(
            QStringLiteral("(if you don't know the exact name you can enter just the first few characters)"), this);
        hint->setObjectName(QStringLiteral("locateHint"));
        layout->addWidget(hint);
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->setObjectName(QStringLiteral("buttons"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    edit_->setFocus();
}

QString LocateDialog::text() const { return edit_->text(); }

namespace {

// Centres the map views on what was found; returns the message to show.
std::string follow(GameDocument& doc, const LocateResult& result)
{
    // A search can fail or find something without a place, so the map moves just when the result
    // asks for it. The message is returned in both cases.
    if (result.centre)
        locateOnMap(doc, result.x, result.y, result.character, nullptr);
    return result.message;
}

}  // namespace

// Entries are added in the order of `choices` and the list is not sorted, so a row number is also
// an index into `choices`. The value returned is the character, not the row.
std::optional<int> chooseHero(const GameDocument& doc, const std::vector<int>& choices, QWidget* parent)
{
    QDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("heroChoiceDialog"));
    dialog.setWindowTitle(fromGameText(kLocateHeroCaption));
    auto* layout = new QVBoxLayout(&dialog);
    auto* prompt = new QLabel(QStringLiteral("The following heroes match the requested name:"), &dialog);
    auto* list = new QListWidget(&dialog);
    list->setObjectName(QStringLiteral("heroChoices"));
    for (int c : choices)
        list->addItem(fromGameText(heroChoiceEntry(doc, c)));
    list->setCurrentRow(0);
    // Measured after the entries are added, since the hint depends on their texts; the extra
    // pixels leave room around the longest one.
    list->setMinimumWidth(list->sizeHintForColumn(0) + 4 * list->frameWidth() + 24);
    prompt->setBuddy(list);
    layout->addWidget(prompt);
    layout->addWidget(list);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    buttons->setObjectName(QStringLiteral("buttons"));
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    QObject::connect(list, &QListWidget::itemDoubleClicked, &dialog, &QDialog::accept);
    layout->addWidget(buttons);
    list->setFocus();
    // With no choices there is no current row even on OK; the test for a negative row keeps it
    // from being used as an index.
    if (dialog.exec() != QDialog::Accepted || list->currentRow() < 0)
        return std::nullopt;
    return choices[static_cast<size_t>(list->currentRow())];
}

void runLocateHero(GameDocument& doc, QWidget* parent)
{
    LocateDialog dialog(LocateDialog::Kind::Hero, parent);
    if (dialog.exec() != QDialog::Accepted)
        return;
    LocateResult result = locateHero(doc, toGameText(dialog.text()));
    // When the text fits several heroes, the result of the search is replaced by that of the
    // chosen character, so follow() treats both ways alike.
    if (!result.choices.empty()) {
        std::optional<int> chosen = chooseHero(doc, result.choices, parent);
        if (!chosen)
            return;
        result = locateCharacter(doc, *chosen);
    }
    std::string message = follow(doc, result);
    // Shown whatever the outcome, unlike the province search, which opens its window just for a
    // message that is not empty.
    doc.ui().messageBox(message, kLocateHeroCaption, MessageIcon::Exclamation);
}

void runLocateProvince(GameDocument& doc, QWidget* parent)
{
    LocateDialog dialog(LocateDialog::Kind::Province, parent);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The views are centred before the message opens, so the map already shows the province while
    // the text is read.
    std::string message = follow(doc, locateProvince(doc, toGameText(dialog.text())));
    if (!message.empty())
        doc.ui().messageWindow(kLocateProvinceTitle, message);
}

}  // namespace marl::gui
