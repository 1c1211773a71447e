// A round on a real unit through the built palmora: identify, backup, and a restore of that
// backup. It runs only when PALMORA_TEST_PORT names the unit's serial port, e.g.
//   PALMORA_TEST_PORT=/dev/ttyUSB0 ctest -L hw --output-on-failure
// and it writes the unit's own configuration back into it, so the unit ends as it began.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <iostream>

namespace {

struct Outcome {
    int exitCode = -1;
    QByteArray err;
    QJsonObject json;
};

class RealUnitTest : public ::testing::Test {
protected:
    void SetUp() override {
        port = qEnvironmentVariable("PALMORA_TEST_PORT");
        if (port.isEmpty()) {
            GTEST_SKIP() << "No real unit: set PALMORA_TEST_PORT to the unit's serial port (e.g. /dev/ttyUSB0) "
                            "to run identify, backup and restore on it";
        }
        ASSERT_TRUE(home.isValid());
    }

    void TearDown() override {
        // A unit left half-restored needs the backup: keep the folder after a failure.
        if (HasFailure() && home.isValid()) {
            home.setAutoRemove(false);
            std::cerr << "The backup of the unit is kept in " << home.path().toStdString() << "\n";
        }
    }

    // Runs palmora --json --port PORT ARGS with a home and XDG folders of its own.
    Outcome palmora(const QStringList& arguments) const {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("HOME", home.path());
        env.insert("XDG_CONFIG_HOME", home.filePath(".config"));
        env.insert("XDG_DATA_HOME", home.filePath(".local/share"));
        env.insert("XDG_STATE_HOME", home.filePath(".local/state"));
        env.insert("XDG_CACHE_HOME", home.filePath(".cache"));
        env.remove("PALMORA_RESOURCES");
        env.insert("LANG", "C.UTF-8");
        QProcess process;
        process.setProcessEnvironment(env);
        process.setWorkingDirectory(home.path());
        process.start(PALMORA_CLI_BINARY, QStringList{"--json", "--port", port} + arguments);
        EXPECT_TRUE(process.waitForStarted());
        EXPECT_TRUE(process.waitForFinished(300000)) << arguments.join(' ').toStdString();
        Outcome outcome;
        outcome.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
        outcome.err = process.readAllStandardError();
        outcome.json = QJsonDocument::fromJson(process.readAllStandardOutput()).object();
        return outcome;
    }

    QString port;
    QTemporaryDir home;
};

TEST_F(RealUnitTest, IdentifyBackupAndRestoreOfThatBackup) {
    const Outcome identified = palmora({"identify"});
    ASSERT_EQ(identified.exitCode, 0) << identified.err.toStdString();
    EXPECT_EQ(identified.json.value("port").toString(), port);
    EXPECT_EQ(identified.json.value("iAm").toString(), "Q8M3");
    ASSERT_EQ(identified.json.value("status").toString(), "Valid")
        << "a restore needs a unit graded Valid; this one is not";

    const QString backup = QDir(home.path()).filePath("unit.k4t9");
    const Outcome saved = palmora({"backup", backup});
    ASSERT_EQ(saved.exitCode, 0) << saved.err.toStdString();
    EXPECT_TRUE(saved.json.value("ok").toBool());
    ASSERT_GT(QFileInfo(backup).size(), 0);

    const Outcome restored = palmora({"restore", backup});
    ASSERT_EQ(restored.exitCode, 0) << restored.err.toStdString();
    EXPECT_TRUE(restored.json.value("ok").toBool());
    // When the command line can verify, `palmora verify FILE` joins here: the unit must hold
    // exactly what the restore wrote.
}

}  // namespace
