/*
 * Asks for a hero or a province and takes the answer to the maps. LocateDialog only collects the
 * text; the run functions convert it to the game's encoding, let the core search, centre the maps
 * through follow() and then show the message. Both kinds share one dialog class whose texts and
 * length limit depend on the kind.
 */
#include "gui/LocateDialogs.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "core/document/Locate.h"
#include "core/model/GameDocument.h"
#include "core/support/UserInterface.h"
#include "gui/Encoding.h"
#include "gui/MapLocate.h"

namespace marl::gui {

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
    // Wide enough for 24 capital Ms in the current font, so the field grows with the font size.
    edit_->setMinimumWidth(fontMetrics().horizontalAdvance(QLatin1Char('M')) * 24);
    prompt->setBuddy(edit_);
    layout->addWidget(prompt);
    layout->addWidget(edit_);
    // The hint about partial names is shown for provinces only.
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
    // Only a result that asks for centring moves the maps; otherwise they stay put and the message
    // alone tells the outcome.
    if (result.centre)
        locateOnMap(doc, result.x, result.y, result.character, nullptr);
    return result.message;
}

}  // namespace

void runLocateHero(GameDocument& doc, QWidget* parent)
{
    LocateDialog dialog(LocateDialog::Kind::Hero, parent);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // follow() runs before the message box, so the maps have already been told to move when the
    // box appears. Hero searches show their message in each case.
    std::string message = follow(doc, locateHero(doc, toGameText(dialog.text())));
    doc.ui().messageBox(message, kLocateHeroCaption, MessageIcon::Exclamation);
}

void runLocateProvince(GameDocument& doc, QWidget* parent)
{
    LocateDialog dialog(LocateDialog::Kind::Province, parent);
    if (dialog.exec() != QDialog::Accepted)
        return;
    std::string message = follow(doc, locateProvince(doc, toGameText(dialog.text())));
    // An empty message means there is nothing to add, so no window opens. The hero command has no
    // such test.
    if (!message.empty())
        doc.ui().messageWindow(kLocateProvinceTitle, message);
}

}  // namespace marl::gui
