/*
 * Shows a Markdown text in a read-only browser with a Close button. The text is loaded once, when
 * the dialog is built, from the first place that has it.
 */
#include "gui/HelpDialog.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace marl::gui {

QString HelpDialog::guideText()
{
    const QString appDir = QCoreApplication::applicationDirPath();
    const QStringList candidates = {
        appDir + QStringLiteral("/../share/doc/marldesk/USER-GUIDE.md"),
        QStringLiteral(":/docs/USER-GUIDE.md"),
    };
    // The first file that opens wins, even if it is empty. The installed copy comes first, so it
    // takes precedence over the one in the resources.
    for (const QString& path : candidates) {
        QFile file(path);
        if (file.open(QIODevice::ReadOnly))
            return QString::fromUtf8(file.readAll());
    }
    return QStringLiteral("# Marldesk\n\nThe user guide could not be found.");
}

HelpDialog::HelpDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("helpDialog"));
    setWindowTitle(QStringLiteral("Marldesk Help"));
    auto* layout = new QVBoxLayout(this);
    auto* browser = new QTextBrowser(this);
    browser->setObjectName(QStringLiteral("helpText"));
    browser->setOpenExternalLinks(false);
    browser->setMarkdown(guideText());
    layout->addWidget(browser);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    // The Close button has the reject role, so it arrives as rejected.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    resize(720, 600);
}

}  // namespace marl::gui
