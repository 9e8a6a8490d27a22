// GoogleTest with a QApplication, on the offscreen platform unless another one is asked for.
// Every GUI test program keeps to a home of its own: HOME and the XDG folders point into a
// temporary folder, so nothing a test does (the file dialogs' history, settings, drafts) reaches
// the user's files, and no setting of the user's changes what a test sees.
#include <gtest/gtest.h>

#include <QApplication>
#include <QStandardPaths>
#include <cstdlib>
#include <filesystem>

#include "tests/support/TempDir.h"

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    marl::testing::TempDir home;
    auto put = [&](const char* name, const std::filesystem::path& dir) {
        std::filesystem::create_directories(dir);
        setenv(name, dir.c_str(), 1);
    };
    put("HOME", home.path());
    put("XDG_CONFIG_HOME", home / ".config");
    put("XDG_DATA_HOME", home / ".local/share");
    put("XDG_STATE_HOME", home / ".local/state");
    put("XDG_CACHE_HOME", home / ".cache");
    unsetenv("MARLDESK_INI");
    QStandardPaths::setTestModeEnabled(true);
    ::testing::InitGoogleTest(&argc, argv);
    int status = 0;
    {
        QApplication app(argc, argv);
        QApplication::setApplicationName(QStringLiteral("Marldesk"));
        status = RUN_ALL_TESTS();
    }
    return status;
}
