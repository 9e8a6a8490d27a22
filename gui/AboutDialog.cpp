/*
 * Builds the whole dialog in its constructor: icon and version line side by side, the credits
 * below, then an OK button that closes it. The widgets belong to the dialog through Qt's parent
 * links, so nothing is deleted by hand.
 */
#include "gui/AboutDialog.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QVBoxLayout>

namespace marl::gui {

AboutDialog::AboutDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("aboutDialog"));
    setWindowTitle(QStringLiteral("About MARLDESK"));
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    auto* icon = new QLabel(this);
    icon->setPixmap(QIcon(QStringLiteral(":/icons/marldesk.xpm")).pixmap(32, 32));
    icon->setAlignment(Qt::AlignTop);
    top->addWidget(icon);
    auto* version = new QLabel(QStringLiteral("Marldesk -- Version Ferro.V3"), this);
    version->setObjectName(QStringLiteral("versionLabel"));
    top->addWidget(version, 1);
    layout->addLayout(top);
    // The number put in place of %1 comes from qVersion(), which names the Qt library loaded at
    // run time and not the one compiled against.
    auto* credits = new QLabel(
        QStringLiteral("A desktop aid for the players of a play-by-mail game of kingdoms, heroes, armies, "
                       "spells and monsters.\n\n"
                       "It reads the turn-result file the moderator sends, shows the kingdom's map and "
                       "results, and writes the moves file for the next turn.\n\n"
                       "Built with Qt %1.")
            .arg(QLatin1String(qVersion())),
        this);
    // Wrapping goes with the fixed width set at the end: the long credits break into lines instead
    // of widening the dialog.
    credits->setWordWrap(true);
    layout->addWidget(credits);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addWidget(buttons);
    setFixedWidth(360);
}

}  // namespace marl::gui
