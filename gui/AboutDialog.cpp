#include "gui/AboutDialog.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QVBoxLayout>

#include "core/support/Version.h"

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
    // The version the program answers to --version with.
    auto* version = new QLabel(QStringLiteral("Marldesk -- Version %1").arg(QLatin1String(kVersion)), this);
    version->setObjectName(QStringLiteral("versionLabel"));
    top->addWidget(version, 1);
    layout->addLayout(top);
    auto* credits = new QLabel(
        QStringLiteral("A desktop aid for the players of a play-by-mail game of kingdoms, heroes, armies, "
                       "spells and monsters.\n\n"
                       "It reads the turn-result file the moderator sends, shows the kingdom's map and "
                       "results, and writes the moves file for the next turn.\n\n"
                       "Built with Qt %1.")
            .arg(QLatin1String(qVersion())),
        this);
    credits->setObjectName(QStringLiteral("creditsLabel"));
    credits->setWordWrap(true);
    // The text wraps at a width of its own and the dialog takes the height the wrapped lines
    // need, in whatever font the desktop gives it: no line is cut off at the top or bottom.
    credits->setFixedWidth(credits->fontMetrics().averageCharWidth() * 52);
    layout->addWidget(credits);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

}  // namespace marl::gui
