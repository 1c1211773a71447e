#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>

// The screen tests run on the main thread of a QApplication, on the offscreen platform unless
// the caller chose another one, so that they need no display.
int main(int argc, char** argv) {
    // Suggested backup names lie in the home folder: a private one, never the user's.
    QTemporaryDir home;
    qputenv("HOME", home.path().toLocal8Bit());
    // The tool's own records (the backup catalogue) go to a private folder, never the user's.
    QTemporaryDir data;
    qputenv("XDG_DATA_HOME", data.path().toLocal8Bit());
    qputenv("XDG_STATE_HOME", data.path().toLocal8Bit());
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    ::testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}
