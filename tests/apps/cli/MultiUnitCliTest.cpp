#include <gtest/gtest.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <csignal>

#include "BenchProgress.h"
#include "PtyUnitServer.h"
#include "TestSupport/PrivateHome.h"
#include "USB/Device/Api/Backup/File/BackupFileLoader.h"
#include "USB/Device/Api/ProcessTestSupport.h"

using namespace palmora;
using namespace palmora::test;

namespace {

struct Ran {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
    QJsonObject json;
    QStringList errLines() const { return QString::fromUtf8(err).split('\n', Qt::SkipEmptyParts); }
};

// Several simulated units, each on a pseudo-terminal of its own, driven by one palmora.
class MultiUnitCliTest : public ::testing::Test {
protected:
    static constexpr int kUnits = 3;

    void SetUp() override {
        ASSERT_TRUE(home.isValid() && work.isValid());
        for (int i = 0; i < kUnits; ++i) {
            servers.push_back(std::make_unique<PtyUnitServer>());
            auto started = servers.back()->start();
            ASSERT_TRUE(started.ok()) << describe(started.error());
            ports << QString::fromStdString(started.value());
            // Each unit its own memory, so that a file holding another unit's would show.
            unit(i).fillMemory(static_cast<uint8_t>(0x21 + i));
        }
        folder = work.filePath("bench");
        ASSERT_TRUE(QDir().mkpath(folder));
    }

    QProcessEnvironment environment() const {
        QProcessEnvironment env = privateEnvironment(home);
        return env;
    }
    QStringList onUnits(QStringList arguments) const {
        QStringList all;
        for (const QString& port : ports) all << "--port" << port;
        return all + arguments;
    }
    void start(const QStringList& arguments) {
        running.setProcessEnvironment(environment());
        running.setWorkingDirectory(work.path());
        running.start(PALMORA_CLI_BINARY, arguments);
        ASSERT_TRUE(running.waitForStarted());
    }
    Ran finish() {
        EXPECT_TRUE(running.waitForFinished(90000));
        Ran ran;
        ran.exitCode = running.exitStatus() == QProcess::NormalExit ? running.exitCode() : -1;
        ran.out = running.readAllStandardOutput();
        ran.err = running.readAllStandardError();
        ran.json = QJsonDocument::fromJson(ran.out).object();
        return ran;
    }
    Ran palmora(const QStringList& arguments) {
        start(arguments);
        return finish();
    }

    VirtualUnit& unit(int i) { return *servers[static_cast<size_t>(i)]->unit(); }
    // The contract's name of a pseudo-terminal's unit without a serial number.
    QString label(int i) const { return QString(ports[i]).remove(0, 5).replace('/', '_'); }
    // The result of the unit on port i.
    static QJsonObject resultOf(const Ran& ran, const QString& port) {
        for (const auto& value : ran.json.value("units").toArray())
            if (value.toObject().value("port").toString() == port) return value.toObject();
        return {};
    }
    QStringList filesInFolder() const { return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name); }
    void expectBackupOf(int i, const QString& path) {
        auto loaded = BackupFileLoader::loadBackup(path);
        ASSERT_TRUE(loaded.ok()) << path.toStdString();
        EXPECT_EQ(bytesOf(*loaded.value(), 0, 0x3FF), unit(i).readMemory(0, 0x400)) << path.toStdString();
    }
    QJsonObject lastResults() const {
        QFile file(home.filePath(".local/state/palmora-tool/last-result.json"));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return QJsonDocument::fromJson(file.readAll()).object().value("units").toObject();
    }

    QTemporaryDir home;
    QTemporaryDir work;
    QString folder;
    std::vector<std::unique_ptr<PtyUnitServer>> servers;
    QStringList ports;
    QProcess running;
};

TEST_F(MultiUnitCliTest, EveryUnitIsBackedUpIntoItsOwnFileAndRestoredFromOne) {
    const Ran backup = palmora(onUnits({"--json", "backup", folder}));
    ASSERT_EQ(backup.exitCode, 0) << backup.err.toStdString();
    EXPECT_EQ(backup.json.value("task").toString(), "backup");
    EXPECT_TRUE(backup.json.value("ok").toBool());
    ASSERT_EQ(backup.json.value("units").toArray().size(), kUnits);
    const QRegularExpression name("^(.+)_(\\d{8})-(\\d{6})\\.k4t9$");
    for (int i = 0; i < kUnits; ++i) {
        SCOPED_TRACE(ports[i].toStdString());
        const QJsonObject result = resultOf(backup, ports[i]);
        EXPECT_TRUE(result.value("ok").toBool());
        EXPECT_EQ(result.value("serial").toString(), "");
        EXPECT_EQ(result.value("exitCode").toInt(-1), 0);
        EXPECT_EQ(result.value("catalogued").toBool(false), true);
        const QString path = result.value("file").toString();
        const auto match = name.match(QFileInfo(path).fileName());
        ASSERT_TRUE(match.hasMatch()) << path.toStdString();
        EXPECT_EQ(match.captured(1), label(i));
        EXPECT_EQ(QFileInfo(path).absolutePath(), QFileInfo(folder).absoluteFilePath());
        expectBackupOf(i, path);
    }
    EXPECT_EQ(filesInFolder().size(), kUnits);
    // Each unit keeps its own last result, by its port when it has no serial number.
    const QJsonObject recorded = lastResults();
    for (const QString& port : ports)
        EXPECT_TRUE(recorded.value(port).toObject().value("result").toObject().value("ok").toBool());

    // The first unit's backup, written into every unit, and then found there by verify.
    const QString source = resultOf(backup, ports[0]).value("file").toString();
    const Ran restore = palmora(onUnits({"--json", "restore", source}));
    ASSERT_EQ(restore.exitCode, 0) << restore.err.toStdString();
    for (int i = 0; i < kUnits; ++i) {
        const QJsonObject result = resultOf(restore, ports[i]);
        EXPECT_TRUE(result.value("verified").toBool());
        EXPECT_EQ(result.value("file").toString(), source);
    }
    // Every unit took the same settings; what the layout does not name kept each unit's own fill.
    const Bytes first = unit(0).readMemory(0, 0x400);
    for (int i = 1; i < kUnits; ++i) {
        const Bytes memory = unit(i).readMemory(0, 0x400);
        size_t written = 0;
        for (size_t a = 0; a < memory.size(); ++a) {
            if (memory[a] == first[a])
                ++written;
            else
                EXPECT_EQ(memory[a], 0x21 + i) << a;
        }
        EXPECT_GT(written, 0u);
    }
    const Ran verify = palmora(onUnits({"verify", source}));
    EXPECT_EQ(verify.exitCode, 0) << verify.err.toStdString();

    // A dry run on every unit tells each unit's changes and writes nothing.
    unit(1).fillMemory(0x5A);
    const Bytes before = unit(1).readMemory(0, 0x400);
    const Ran dry = palmora(onUnits({"--json", "--dry-run", "restore", source}));
    ASSERT_EQ(dry.exitCode, 0) << dry.err.toStdString();
    EXPECT_TRUE(resultOf(dry, ports[1]).value("dryRun").toBool());
    EXPECT_FALSE(resultOf(dry, ports[1]).value("changes").toArray().isEmpty());
    EXPECT_TRUE(resultOf(dry, ports[0]).value("changes").toArray().isEmpty());
    EXPECT_EQ(unit(1).readMemory(0, 0x400), before);
    // The kept result is the task's outline: no setting's value goes into a report.
    EXPECT_FALSE(lastResults().value(ports[1]).toObject().value("result").toObject().contains("changes"));

    // Without --json: each unit's steps prefixed with the unit, then a table with a row per unit.
    const Ran identify = palmora(onUnits({"identify"}));
    EXPECT_EQ(identify.exitCode, 0) << identify.err.toStdString();
    const Ran text = palmora(onUnits({"backup", folder}));
    ASSERT_EQ(text.exitCode, 0) << text.err.toStdString();
    for (int i = 0; i < kUnits; ++i) {
        EXPECT_TRUE(text.err.contains((label(i) + ": Creating the data backup...\n").toUtf8()))
            << text.err.toStdString();
        EXPECT_TRUE(text.err.contains((label(i) + ": done\n").toUtf8()));
        EXPECT_TRUE(identify.out.contains(label(i).toUtf8() + " ")) << identify.out.toStdString();
    }
    const QStringList rows = QString::fromUtf8(text.out).split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(rows.size(), kUnits + 1) << text.out.toStdString();
    EXPECT_TRUE(rows[0].startsWith("unit"));
    for (const QString& row : rows.mid(1))
        EXPECT_TRUE(row.contains(" backup ") && row.contains(" ok ")) << row.toStdString();
}

// One unit's failure, unplug or grade leaves the others' tasks whole; each result says its own.
TEST_F(MultiUnitCliTest, OneUnitsFailureLeavesTheOthersToFinish) {
    unit(1).addFault({.kind = VirtualUnit::Fault::Kind::ErrorAnswer,
                      .modId = VirtualUnit::ModId::MemoryRead,
                      .skip = 20,
                      .value = 7});
    unit(2).unplugAfterRequests(13);
    const Ran backup = palmora(onUnits({"--json", "backup", folder}));
    EXPECT_EQ(backup.exitCode, 1) << backup.err.toStdString();
    EXPECT_FALSE(backup.json.value("ok").toBool(true));
    const QJsonObject good = resultOf(backup, ports[0]);
    EXPECT_TRUE(good.value("ok").toBool());
    expectBackupOf(0, good.value("file").toString());
    const QJsonObject refused = resultOf(backup, ports[1]);
    EXPECT_EQ(refused.value("error").toString(), "DeviceError.CommunicationError(WriteCrcInvalid)");
    EXPECT_EQ(refused.value("exitCode").toInt(), 1);
    EXPECT_FALSE(resultOf(backup, ports[2]).value("ok").toBool(true));
    // The failing units leave no file of their own.
    EXPECT_EQ(filesInFolder(), QStringList{QFileInfo(good.value("file").toString()).fileName()});
    // The failure is the unit's own last result, not the others'.
    EXPECT_FALSE(lastResults().value(ports[1]).toObject().value("result").toObject().value("ok").toBool(true));
    EXPECT_TRUE(lastResults().value(ports[0]).toObject().value("result").toObject().value("ok").toBool());
}

TEST_F(MultiUnitCliTest, AnUpdateRunsOnTheValidUnitsAndRefusesTheOneGradedOnlyBackup) {
    Bytes version = VirtualUnit::defaultVersionAnswer();
    version[3] = 0x1B;  // newer firmware than the newest layout knows
    unit(1).setVersionAnswer(version);
    QDir().rmdir(folder);
    // A plain file is not a folder for the units' backups: refused before any unit is touched.
    const Ran notAFolder = palmora(onUnits({"--json", "update", work.filePath("one.k4t9")}));
    EXPECT_EQ(notAFolder.exitCode, 2);
    ASSERT_TRUE(QDir().mkpath(folder));
    // One port under two names would get two tasks at once: refused before any unit is touched.
    const QString link = work.filePath("by-id-link");
    ASSERT_TRUE(QFile::link(ports[0], link));
    unit(0).clearHistory();
    const Ran twice = palmora({"--json", "--port", ports[0], "--port", link, "backup", folder});
    EXPECT_EQ(twice.exitCode, 2) << twice.err.toStdString();
    EXPECT_EQ(unit(0).commandCount(VirtualUnit::ModId::WhoAreYou), 0u);

    // No unit found in time: exit 3 and an empty list.
    const Ran none = palmora({"--json", "--all", "--wait", "0.3", "backup", folder});
    EXPECT_EQ(none.exitCode, 3) << none.err.toStdString();
    EXPECT_TRUE(none.json.value("units").toArray().isEmpty());

    // Identification, boot loader, 64 reads, application, boot loader, then some firmware records.
    unit(2).unplugAfterRequests(2 + 1 + 64 + 1 + 1 + 20);
    const Ran update = palmora(onUnits({"--json", "update", folder}));
    EXPECT_EQ(update.exitCode, 1) << update.err.toStdString();
    const QJsonObject updated = resultOf(update, ports[0]);
    EXPECT_TRUE(updated.value("ok").toBool()) << update.out.toStdString();
    EXPECT_FALSE(unit(0).flashRecords().empty());
    expectBackupOf(0, updated.value("file").toString());
    const QJsonObject graded = resultOf(update, ports[1]);
    EXPECT_EQ(graded.value("exitCode").toInt(), 3);
    EXPECT_EQ(graded.value("error").toString(), "DeviceStatus.OnlyBackup");
    EXPECT_EQ(graded.value("file").toString(), "");
    EXPECT_TRUE(unit(1).flashRecords().empty());
    // The unplugged unit's update failed and kept the backup it had completed.
    const QJsonObject cut = resultOf(update, ports[2]);
    EXPECT_EQ(cut.value("exitCode").toInt(), 1);
    EXPECT_TRUE(QFile::exists(cut.value("file").toString()));
    EXPECT_EQ(filesInFolder().size(), 2);
}

TEST_F(MultiUnitCliTest, ASignalStopsEveryUnitAndTheLastLinesSayEachOnesState) {
    start(onUnits({"backup", folder}));
    for (int i = 0; i < 3000; ++i) {
        bool reading = true;
        for (int u = 0; u < kUnits; ++u) reading = reading && unit(u).commandCount(VirtualUnit::ModId::MemoryRead) >= 3;
        if (reading || running.state() == QProcess::NotRunning) break;
        QThread::msleep(10);
    }
    ::kill(static_cast<pid_t>(running.processId()), SIGINT);
    const Ran stopped = finish();
    EXPECT_EQ(stopped.exitCode, 130) << stopped.err.toStdString();
    const QStringList lines = stopped.errLines();
    ASSERT_GE(lines.size(), kUnits + 1);
    EXPECT_EQ(lines[lines.size() - kUnits - 1], "palmora: stopped by SIGINT:");
    for (int i = 0; i < kUnits; ++i) {
        EXPECT_EQ(lines[lines.size() - kUnits + i],
                  "palmora: " + label(i) + ": the unit runs its application; no file was written");
        EXPECT_EQ(unit(i).mode(), VirtualUnit::Mode::Application);
        EXPECT_LT(unit(i).commandCount(VirtualUnit::ModId::MemoryRead), 30u);
    }
    EXPECT_TRUE(filesInFolder().isEmpty());
}

// A stop once every unit checks what was written: each line says the configuration is whole and
// names the check, which then finds it so.
TEST_F(MultiUnitCliTest, AStopInTheReadBackSaysEachUnitsConfigurationIsWhole) {
    const QString source = work.filePath("source.k4t9");
    ASSERT_EQ(palmora({"--port", ports[0], "backup", source}).exitCode, 0);
    for (int u = 0; u < kUnits; ++u) unit(u).setResponseDelay(std::chrono::milliseconds(8));
    start(onUnits({"restore", source}));
    QByteArray err;
    for (int i = 0; i < 3000 && err.count("Checking the written data") < kUnits; ++i) {
        running.waitForReadyRead(10);
        err += running.readAllStandardError();
        if (running.state() == QProcess::NotRunning) break;
    }
    ASSERT_EQ(err.count("Checking the written data"), kUnits) << err.toStdString();
    ::kill(static_cast<pid_t>(running.processId()), SIGINT);
    Ran stopped = finish();
    stopped.err.prepend(err);
    EXPECT_EQ(stopped.exitCode, 130) << stopped.err.toStdString();
    const QStringList lines = stopped.errLines();
    ASSERT_GE(lines.size(), kUnits);
    for (int i = 0; i < kUnits; ++i) {
        EXPECT_EQ(lines[lines.size() - kUnits + i],
                  "palmora: " + label(i) +
                      ": the unit runs its application with its configuration written whole; only the check of it "
                      "was stopped: palmora --port " +
                      ports[i] + " verify " + source + " checks it");
        unit(i).setResponseDelay(std::chrono::milliseconds(0));
        EXPECT_EQ(palmora({"--port", ports[i], "verify", source}).exitCode, 0);
    }
}

// During the firmware write the two-signal rule holds for each unit: one signal is answered with
// a warning per unit and every update goes on; a second one stops each unit's firmware write.
TEST_F(MultiUnitCliTest, DuringTheFirmwareOneSignalWarnsEachUnitAndASecondStopsThem) {
    const auto allInFirmware = [this] {
        for (int u = 0; u < kUnits; ++u)
            if (unit(u).mode() != VirtualUnit::Mode::BootLoader || unit(u).flashRecords().size() < 5) return false;
        return true;
    };
    const auto waitUntilAllInFirmware = [&] {
        for (int i = 0; i < 3000 && !allInFirmware() && running.state() != QProcess::NotRunning; ++i)
            QThread::msleep(10);
        return allInFirmware();
    };
    start(onUnits({"update", folder}));
    ASSERT_TRUE(waitUntilAllInFirmware());
    ::kill(static_cast<pid_t>(running.processId()), SIGINT);
    const Ran warned = finish();
    EXPECT_EQ(warned.exitCode, 0) << warned.err.toStdString();
    EXPECT_EQ(warned.err.count("the firmware is being written"), kUnits);
    for (int i = 0; i < kUnits; ++i) EXPECT_EQ(unit(i).mode(), VirtualUnit::Mode::Application);

    for (int i = 0; i < kUnits; ++i) unit(i).clearHistory();
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    start(onUnits({"update", folder}));
    // The first run wrote the image already; the second one writes it again from the start.
    for (int i = 0; i < 3000 && running.state() != QProcess::NotRunning; ++i) {
        bool writing = true;
        for (int u = 0; u < kUnits; ++u)
            writing = writing && unit(u).mode() == VirtualUnit::Mode::BootLoader &&
                      unit(u).commandCount(VirtualUnit::ModId::MemoryWrite) >= 5;
        if (writing) break;
        QThread::msleep(10);
    }
    ::kill(static_cast<pid_t>(running.processId()), SIGINT);
    QThread::msleep(300);
    ::kill(static_cast<pid_t>(running.processId()), SIGINT);
    const Ran stopped = finish();
    EXPECT_EQ(stopped.exitCode, 130) << stopped.err.toStdString();
    const QStringList lines = stopped.errLines();
    ASSERT_GE(lines.size(), kUnits);
    for (int i = 0; i < kUnits; ++i) {
        EXPECT_EQ(unit(i).mode(), VirtualUnit::Mode::BootLoader);
        const QString& line = lines[lines.size() - kUnits + i];
        EXPECT_TRUE(
            line.startsWith("palmora: " + label(i) + ": the unit is in its boot loader without working firmware"))
            << line.toStdString();
        EXPECT_TRUE(line.endsWith("run palmora --port " + ports[i] + " recover to finish the update"));
    }
    // Each unit's backup is kept for its recovery.
    EXPECT_EQ(filesInFolder().size(), kUnits);
    // Each unit is named as unfinished, with its own kept backup.
    const Ran identified = palmora(onUnits({"--json", "identify"}));
    for (int i = 0; i < kUnits; ++i) {
        const QJsonObject unfinished = resultOf(identified, ports[i]).value("unfinishedUpdate").toObject();
        EXPECT_EQ(unfinished.value("port").toString(), ports[i]);
        EXPECT_TRUE(QFileInfo(unfinished.value("backup").toString()).fileName().startsWith(label(i) + "_"));
    }
}

TEST(BenchProgressTest, ATerminalGetsALinePerUnitRedrawnInPlace) {
    char* buffer = nullptr;
    size_t size = 0;
    std::FILE* out = open_memstream(&buffer, &size);
    {
        cli::BenchProgress progress(true, {{"/dev/ttyUSB0", "FT4XK2Q1", "FT4XK2Q1"}, {"/dev/pts/5", "", "pts_5"}}, out);
        progress.state(0, "Creating the data backup...");
        progress.state(1, "Creating the data backup...");
        progress.progress(1, 0.5);
        progress.ended(0, "done");
        progress.note("palmora: a note");
    }
    std::fclose(out);
    const std::string text(buffer, size);
    std::free(buffer);
    // Every frame after the first goes back up over the two lines.
    EXPECT_NE(text.find("\033[2F"), std::string::npos);
    EXPECT_NE(text.find("/dev/ttyUSB0  FT4XK2Q1  done"), std::string::npos) << text;
    EXPECT_NE(text.find("/dev/pts/5    -          50%"), std::string::npos) << text;
    EXPECT_NE(text.find("palmora: a note\n"), std::string::npos);

    struct Case {
        double fraction, elapsed;
        const char* left;
    };
    for (const Case& c : std::vector<Case>{{0.01, 1, ""}, {0.5, 30, "0:30"}, {0.25, 45, "2:15"}, {1, 9, ""}})
        EXPECT_EQ(cli::BenchProgress::timeLeft(c.fraction, c.elapsed), c.left) << c.fraction;
}

}  // namespace
