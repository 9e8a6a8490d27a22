#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include <QApplication>

#include "core/document/Manual.h"
#include "core/support/Version.h"

#include "gui/Application.h"
#include "gui/CommandLine.h"
#include "gui/FilePaths.h"
#include "gui/map/MapImage.h"
#include "gui/map/MapPrint.h"

namespace {

// What Qt says while the application object is being built: held back, and given to the usual
// handler once the window platform is up.  When the platform cannot be started (a display that
// is named but cannot be reached) Qt gives up with a fatal message: the program says so in one
// line and ends with status 1 instead of aborting.
struct HeldMessage {
    QtMsgType type;
    QString text;
};
std::vector<HeldMessage> heldMessages;
QtMessageHandler usualHandler = nullptr;

void holdWhileStarting(QtMsgType type, const QMessageLogContext&, const QString& text)
{
    if (type != QtFatalMsg) {
        heldMessages.push_back({type, text});
        return;
    }
    std::string why = heldMessages.empty() ? std::string() : " (" + heldMessages.front().text.toStdString() + ")";
    std::fprintf(stderr, "marldesk: %s%s\n", marl::gui::kNoDisplayMessage, why.c_str());
    std::_Exit(1);
}

void releaseHeldMessages()
{
    qInstallMessageHandler(usualHandler);
    for (const HeldMessage& m : heldMessages) {
        if (m.type == QtWarningMsg)
            qWarning("%s", qPrintable(m.text));
        else if (m.type == QtCriticalMsg)
            qCritical("%s", qPrintable(m.text));
        else if (m.type == QtInfoMsg)
            qInfo("%s", qPrintable(m.text));
        else
            qDebug("%s", qPrintable(m.text));
    }
    heldMessages.clear();
}

}  // namespace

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
    if (std::optional<std::string> error = marl::gui::commandLineError(argc, argv)) {
        std::fprintf(stderr, "%s\n", error->c_str());
        return 2;
    }
    // The map export needs no window: it runs on the offscreen platform unless one is named.
    bool exportMap = marl::gui::isExportMapRequest(argc, argv);
    bool printMap = marl::gui::isPrintMapRequest(argc, argv);
    if ((exportMap || printMap) && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (!exportMap && !printMap &&
        !marl::gui::windowPlatformUsable(std::getenv("QT_QPA_PLATFORM"), std::getenv("DISPLAY"),
                                         std::getenv("WAYLAND_DISPLAY"))) {
        std::fprintf(stderr, "marldesk: %s\n", marl::gui::kNoDisplayMessage);
        return 1;
    }
    usualHandler = qInstallMessageHandler(holdWhileStarting);
    QApplication application(argc, argv);
    releaseHeldMessages();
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
