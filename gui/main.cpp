#include <QApplication>

#include "gui/CMarlApp.h"
#include "gui/CommandLine.h"

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Marldesk"));
    QApplication::setDesktopFileName(QStringLiteral("marldesk"));
    marl::gui::CMarlApp app;
    if (!app.InitInstance(marl::gui::commandLineText(QApplication::arguments())))
        return 1;
    return QApplication::exec();
}
