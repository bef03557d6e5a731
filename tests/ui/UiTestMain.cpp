// The main of the window tests: a private home folder, then the application.
#include <QApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

int main(int argc, char *argv[])
{
    // Qt's file dialog and the window write below HOME and XDG_CONFIG_HOME.
    QTemporaryDir home;
    if (!home.isValid())
        return 1;
    qputenv("HOME", home.path().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (home.path() + "/.config").toLocal8Bit());
    qputenv("XDG_DATA_HOME", (home.path() + "/.local/share").toLocal8Bit());
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
#ifdef GRIDVANE_TEST_SCALE_FACTOR
    // Qt's device pixel ratio, as on a screen that the desktop scales.
    qputenv("QT_SCALE_FACTOR", GRIDVANE_TEST_SCALE_FACTOR);
#endif

    QApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
