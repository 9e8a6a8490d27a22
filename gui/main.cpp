#include <cstdio>

#include <QApplication>

#include "core/document/Manual.h"
#include "core/support/Version.h"

#include "gui/Application.h"
#include "gui/CommandLine.h"
#include "gui/FilePaths.h"
#include "gui/map/MapImage.h"
#include "gui/map/MapPrint.h"

int main(int argc, char** argv)
{
    switch (marl::gui::infoRequest(argc, argv)) {
    case marl::gui::InfoRequest::Help:
        std::fputs(marl::programHelp(marl::guiManual()).c_str(), stdout);
        return 0;
    case marl::gui::InfoRequest::Version:
        std::printf("marldesk %s\n", marl::kVersion);
        return 0;
    case marl::gui::InfoRequest::None:
        break;
    }
    // The map export needs no window: it runs on the offscreen platform unless one is named.
    bool exportMap = marl::gui::isExportMapRequest(argc, argv);
    bool printMap = marl::gui::isPrintMapRequest(argc, argv);
    if ((exportMap || printMap) && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Marldesk"));
    QApplication::setApplicationVersion(QString::fromLatin1(marl::kVersion));
    QApplication::setDesktopFileName(QStringLiteral("io.github.marldesk.Marldesk"));
    // The arguments keep their bytes: a path need not be UTF-8.
    const QStringList arguments = marl::gui::argumentsOf(argc, argv);
    if (exportMap)
        return marl::gui::exportMapCommand(arguments);
    if (printMap)
        return marl::gui::printMapCommand(arguments);
    marl::gui::Application app;
    if (!app.InitInstance(marl::gui::commandLineText(arguments)))
        return 1;
    return QApplication::exec();
}
