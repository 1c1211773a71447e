/*
 * Runs the wizard binary as a child process, sends it Unix signals and checks how it ends. Each
 * test builds a Wizard, whose constructor launches the child in a temporary home, and waits for
 * started() before signalling, because an earlier signal could still meet the default action. The
 * exit status and the log in that home then show what happened.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <csignal>

namespace {

// The wizard on a simulated unit with a private home, offscreen.
struct Wizard {
    explicit Wizard(const std::function<void()>& childSetup = {}) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("HOME", home.path());
        env.insert("XDG_CONFIG_HOME", home.filePath(".config"));
        env.insert("XDG_STATE_HOME", home.filePath("state"));
        env.insert("XDG_DATA_HOME", home.filePath("data"));
        env.insert("QT_QPA_PLATFORM", "offscreen");
        process.setProcessEnvironment(env);
        // Runs in the child between fork and exec, so it may only make calls that are safe there,
        // such as signal().
        if (childSetup) process.setChildProcessModifier(childSetup);
        process.start(PALMORA_GUI_BINARY,
                      {"--simulate", "--log-level", "debug", "--settings", home.filePath("settings.ini")});
        EXPECT_TRUE(process.waitForStarted());
    }
    QByteArray log() const {
        QFile file(home.filePath("state/palmora-tool/palmora-config.log"));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // Waits until the wizard has started up (its log says so) and its handlers are in place.
    bool started() {
        // Up to 1000 sleeps of 10 ms, about ten seconds; a child that dies early ends the wait.
        for (int i = 0; i < 1000 && process.state() == QProcess::Running; ++i) {
            if (!log().isEmpty()) return true;
            QThread::msleep(10);
        }
        return false;
    }
    // Declared before process, so destroyed after it: QProcess kills a child still running before
    // the folder is removed.
    QTemporaryDir home;
    QProcess process;
};

TEST(WizardSignalTest, AStopSignalEndsTheWizardThroughItsOwnShutDown) {
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(signal);
        Wizard wizard;
        ASSERT_TRUE(wizard.started());
        ::kill(static_cast<pid_t>(wizard.process.processId()), signal);
        ASSERT_TRUE(wizard.process.waitForFinished(30000));
        // Not killed by the signal: it ended its event loop, so every port was closed.
        EXPECT_EQ(wizard.process.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(wizard.process.exitCode(), 128 + signal);
        EXPECT_TRUE(wizard.log().contains("Ending on signal " + QByteArray::number(signal)));
    }
}

TEST(WizardSignalTest, ASignalIgnoredAtStartStaysIgnored) {
    // An ignored signal stays ignored across exec, while a handler would be reset.
    Wizard wizard([] { ::signal(SIGHUP, SIG_IGN); });
    ASSERT_TRUE(wizard.started());
    ::kill(static_cast<pid_t>(wizard.process.processId()), SIGHUP);
    EXPECT_FALSE(wizard.process.waitForFinished(500)) << "SIGHUP came in ignored";
    ::kill(static_cast<pid_t>(wizard.process.processId()), SIGTERM);
    ASSERT_TRUE(wizard.process.waitForFinished(30000));
    EXPECT_EQ(wizard.process.exitCode(), 143);
}

}  // namespace
