/*
 * Drives the built palmora program from the outside and judges it by exit code, stdout, stderr,
 * the files it leaves and the state of a virtual unit. The base fixture serves that unit on a
 * pseudo-terminal and gives palmora a private home and a work folder; onUnit() runs a command
 * against it to its end and returns an Outcome for the test to compare. The unit lives in the
 * test's own process and keeps its memory, faults and mode between runs of one test, so the order
 * of runs within a test matters. PalmoraStopTest splits a run into start(), waitUntil(), signal()
 * and finish(), so that a signal can land in a phase the unit's state shows. Expected exit codes
 * are 0 for success, 1 for a task that failed, 2 for unusable input, 3 for no usable unit, and 128
 * plus the signal's number for a stopped task.
 */
#include <grp.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <csignal>

#include "PtyUnitServer.h"
#include "Tasks/TaskPreparation.h"
#include "TestSupport/PrivateHome.h"
#include "USB/Device/Api/Backup/File/BackupFileLoader.h"
#include "USB/Device/Api/ProcessTestSupport.h"

using namespace palmora;
using namespace palmora::test;

namespace {

// What one run left behind. If stdout is not a single JSON object, json stays empty and a look-up
// in it gives the default passed to toBool() or toInt(). The tests therefore pass the opposite of
// what they expect, so that a missing key fails just as a wrong value does.
struct Outcome {
    // Stays -1 when the process did not exit normally, so a crash cannot be taken for one of
    // palmora's own exit codes.
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
    QJsonObject json;  // stdout as one JSON object, when it is one

    // Blank lines are dropped, so a size of 1 means one line of text whether or not it ends in a
    // newline.
    QStringList errLines() const { return QString::fromUtf8(err).split('\n', Qt::SkipEmptyParts); }
};

// Runs the built palmora with a private home, so that no real user settings are read or written.
class PalmoraCliTest : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running. The port is known only once the
    // server has started, so onUnit() depends on this having finished.
    void SetUp() override {
        ASSERT_TRUE(home.isValid() && work.isValid());
        auto started = server.start();
        ASSERT_TRUE(started.ok()) << describe(started.error());
        port = QString::fromStdString(started.value());
    }

    // Built anew for each run, so a test can set sysroot halfway through and have it apply to the
    // runs that follow, but not to those already made.
    QProcessEnvironment environment() const {
        QProcessEnvironment env = privateEnvironment(home);
        // The machine's own sysfs, unless a test describes another one.
        if (!sysroot.isEmpty()) env.insert("PALMORA_SYSROOT", sysroot);
        return env;
    }

    // Runs palmora to its end and blocks the test meanwhile. The checks are EXPECT because gtest's
    // fatal assertions return without a value, which a function returning Outcome cannot do.
    // Running past timeoutMs is reported with the arguments, so a hang shows as a failed
    // expectation.
    Outcome palmora(QStringList arguments, int timeoutMs = 60000) const {
        QProcess process;
        process.setProcessEnvironment(environment());
        process.setWorkingDirectory(work.path());
        process.start(PALMORA_CLI_BINARY, arguments);
        EXPECT_TRUE(process.waitForStarted());
        EXPECT_TRUE(process.waitForFinished(timeoutMs)) << arguments.join(' ').toStdString();
        Outcome outcome;
        // QProcess's exit code means nothing after a crash, so it is read only after a normal
        // exit. A palmora killed by SIGXFSZ, for example, gives -1 here.
        outcome.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
        outcome.out = process.readAllStandardOutput();
        outcome.err = process.readAllStandardError();
        QJsonParseError error;
        const auto document = QJsonDocument::fromJson(outcome.out, &error);
        if (error.error == QJsonParseError::NoError && document.isObject()) outcome.json = document.object();
        return outcome;
    }
    // The command on the served unit.
    Outcome onUnit(QStringList arguments, int timeoutMs = 60000) const {
        // The port goes in front because the options stand before the command: {"--json",
        // "identify"} becomes --port PORT --json identify.
        return palmora(QStringList{"--port", port} + arguments, timeoutMs);
    }

    // The live unit, not a copy. Changes made here are seen by the next palmora run, and what a
    // run wrote can be read back here.
    VirtualUnit& unit() { return *server.unit(); }
    QString file(const QString& name) const { return work.filePath(name); }

    // Checks the shape of a --json task result as well as its values. A failed task must carry
    // "error" and a successful one must not, and a key this helper does not know makes the count
    // at the end fail, so a new key in the output has to be added to the list below.
    static void expectTaskResult(const Outcome& outcome, const char* task, const QString& path, bool ok) {
        SCOPED_TRACE(outcome.err.toStdString());
        EXPECT_EQ(outcome.json.value("task").toString(), task);
        // The default is the opposite of the expected value, so a result without "ok" fails here.
        EXPECT_EQ(outcome.json.value("ok").toBool(!ok), ok);
        EXPECT_EQ(outcome.json.value("file").toString(), path);
        EXPECT_TRUE(outcome.json.value("seconds").isDouble());
        EXPECT_EQ(outcome.json.contains("error"), !ok);
        // restore, update and verify add what their read back and migration found.
        int extra = 0;
        for (const char* key : {"verified", "migratedFrom", "differences", "migration", "catalogued"})
            extra += outcome.json.contains(key);
        // The fixed keys are task, ok, file and seconds, plus error on failure. A restore that
        // also reports verified, migratedFrom and migration has 7 keys with 3 of them extra, which
        // leaves the 4 expected.
        EXPECT_EQ(outcome.json.size() - extra, ok ? 4 : 5);
    }

    // A backup file of another unit's memory, so that a restore of it changes this unit.
    QString foreignBackupFile(const QString& name) {
        VirtualUnit other;
        other.fillMemory(0x3C);
        // Every fifth cell gets its address divided by four, so cells differ from the fill and
        // from one another: 0x14 gets 0x05, and 0x3FC, the last one, gets 0xFF. Below 0x400 the
        // quotient fits a byte, so the cast loses nothing.
        for (uint32_t a = 0; a < 0x400; a += 5) other.writeMemory(a, {static_cast<uint8_t>(a >> 2)});
        QString path = file(name);
        // Saved directly rather than by a palmora run, so the backup catalogue has no entry for
        // it. That is why a restore of this file has to assume the oldest layout. The end address
        // is inclusive: 0 to 0x3FF is 1024 bytes.
        EXPECT_TRUE(backupOf(other, 0, 0x3FF)->save(path).ok());
        return path;
    }

    // Compares the unit's clock with the date of the machine running the test. Hours and minutes
    // are left out because time passes between the setting and this check. A unit whose clock was
    // not set at all has no value and fails first.
    void expectClockSetToday() {
        const auto clock = unit().clock();
        ASSERT_TRUE(clock.has_value());
        const QDate today = QDate::currentDate();
        // The unit counts years from 2000, so 2031 is held as 31.
        EXPECT_EQ((*clock)[0], today.year() - 2000);
        EXPECT_EQ((*clock)[1], today.month());
        EXPECT_EQ((*clock)[2], today.day());
    }

    QTemporaryDir home;
    // Kept apart from home, so that a listing of this folder shows just what a task left next to
    // its backup, without the log, the journal or the catalogue.
    QTemporaryDir work;
    PtyUnitServer server;
    QString port;
    // Root of a made-up sysfs tree. While it is empty the variable is not set at all.
    QString sysroot;
};

// The whole of stderr for an English backup without a warning. Tests compare the full list, so one
// more line, or the same lines in another order, fails them.
const QStringList kBackupStates{"Creating the data backup...", "Starting the Palmora...",
                                "Process successfully completed"};

TEST_F(PalmoraCliTest, IdentifyReportsTheUnitAndItsGrade) {
    const Outcome outcome = onUnit({"--json", "identify"});
    ASSERT_EQ(outcome.exitCode, 0) << outcome.err.toStdString();
    EXPECT_EQ(outcome.json.value("port").toString(), port);
    // The port's short name follows the one rule the log follows too: the path below /dev.
    ASSERT_TRUE(port.startsWith("/dev/"));
    // Dropping the five characters of "/dev/" turns /dev/pts/4 into pts/4, which keeps the
    // subfolder; a plain file name would be just 4.
    EXPECT_EQ(outcome.json.value("name").toString(), port.mid(5));
    EXPECT_EQ(outcome.json.value("iAm").toString(), "Q8M3");
    EXPECT_EQ(outcome.json.value("status").toString(), "Valid");
    const QJsonObject version = outcome.json.value("version").toObject();
    const QJsonObject expected{{"bootLoaderBuild", 0x10}, {"bootLoader", 1},
                               {"firmwareBuild", 0x1A},   {"firmware", 3},
                               {"dataStructure", 2},      {"dataStructureEE", 1},
                               {"hardwareRevision", 1},   {"integratedMicroController", "UC_ID_R5F104GL"}};
    // Comparing whole objects also catches a key too many or one that is missing, which checks of
    // single values would not.
    EXPECT_EQ(version, expected);

    const Outcome text = onUnit({"identify"});
    EXPECT_EQ(text.exitCode, 0);
    EXPECT_TRUE(text.out.contains("Valid"));
}

// Goes through a port without a converter, then the same port with a described slow one, then a
// backup behind it, then the built-in unit. The sysfs tree grows along the way, so the steps
// cannot be reordered.
TEST_F(PalmoraCliTest, IdentifyShowsThePortsLatencyAndWarnsOfASlowConverter) {
    // A pseudo-terminal has no low-latency mode and no converter timer: nothing to warn of.
    const Outcome plain = onUnit({"--json", "identify"});
    ASSERT_EQ(plain.exitCode, 0) << plain.err.toStdString();
    EXPECT_EQ(plain.json.value("lowLatency"), QJsonValue(false));
    EXPECT_FALSE(plain.json.contains("latencyTimer"));
    EXPECT_FALSE(plain.err.contains("warning")) << plain.err.toStdString();

    // The same port behind a converter whose timer was left at the driver's 16 ms.
    QTemporaryDir machine;
    // Sysfs names the device by the last part of its path, so /dev/pts/4 is looked up as 4. This
    // differs from the short name in the identify output, which is pts/4.
    const QString tty = QFileInfo(port).fileName();
    ASSERT_TRUE(QDir().mkpath(machine.filePath("sys/bus/usb-serial/devices/" + tty)));
    QFile timer(machine.filePath("sys/bus/usb-serial/devices/" + tty + "/latency_timer"));
    ASSERT_TRUE(timer.open(QIODevice::WriteOnly));
    timer.write("16\n");
    timer.close();
    // From here on palmora reads the described machine instead of the real one, in this test's
    // later runs too.
    sysroot = machine.path();

    const Outcome slow = onUnit({"--json", "identify"});
    ASSERT_EQ(slow.exitCode, 0) << slow.err.toStdString();
    EXPECT_EQ(slow.json.value("lowLatency"), QJsonValue(false));
    EXPECT_EQ(slow.json.value("latencyTimer"), QJsonValue(16));
    // Fatal, because the next line takes the first element and an empty list has none.
    ASSERT_EQ(slow.errLines().size(), 1) << slow.err.toStdString();
    const QString warning = slow.errLines().first();
    for (const char* part : {"palmora: warning: ", "latency_timer is 16 ms", "about 16 ms instead of about 5",
                             "60-palmora.rules", "echo 1 | sudo tee /sys/bus/usb-serial/devices/"})
        EXPECT_TRUE(warning.contains(part)) << part << "\n" << warning.toStdString();
    EXPECT_TRUE(warning.endsWith("/devices/" + tty + "/latency_timer")) << warning.toStdString();

    const Outcome text = onUnit({"identify"});
    EXPECT_TRUE(text.out.contains("latency_timer 16 ms")) << text.out.toStdString();
    // The converter's USB device above the tty, as the kernel shows it.
    ASSERT_TRUE(QDir().mkpath(machine.filePath("sys/devices/usb1/1-1/1-1:1.0/" + tty)));
    ASSERT_TRUE(QDir().mkpath(machine.filePath("sys/class/tty/" + tty)));
    for (const auto& [name, value] : {std::pair{"idVendor", "0403"}, {"devnum", "7"}, {"serial", "FT5XQ2ZA"}}) {
        QFile attribute(machine.filePath(QString("sys/devices/usb1/1-1/") + name));
        ASSERT_TRUE(attribute.open(QIODevice::WriteOnly));
        attribute.write(QByteArray(value) + "\n");
    }
    // Sysfs reaches the USB device through this link. Its target is the tty's folder, and the
    // attribute files written above lie two levels higher, in 1-1, so palmora has to walk upwards
    // from the target to find the serial number.
    ASSERT_TRUE(QFile::link(machine.filePath("sys/devices/usb1/1-1/1-1:1.0/" + tty),
                            machine.filePath("sys/class/tty/" + tty + "/device")));
    // A task warns before it starts and runs all the same; its backup is catalogued with the
    // converter's serial number.
    const Outcome backup = onUnit({"backup", file("slow.k4t9")});
    ASSERT_EQ(backup.exitCode, 0) << backup.err.toStdString();
    // The exact list proves the order: the warning comes first and is the same text identify gave,
    // then the usual states follow with nothing left out.
    EXPECT_EQ(backup.errLines(), QStringList{warning} + kBackupStates);
    // Listing needs no port, as the catalogue lies in the private home. It holds the one backup
    // made in this test, because the identify runs record nothing there.
    const Outcome listed = palmora({"--json", "backups"});
    ASSERT_EQ(listed.exitCode, 0) << listed.err.toStdString();
    const QJsonArray backups = listed.json.value("backups").toArray();
    ASSERT_EQ(backups.size(), 1);
    EXPECT_EQ(backups.first().toObject().value("serial"), QJsonValue("FT5XQ2ZA"));

    // The built-in simulated unit has no system port to speak of.
    const Outcome simulated = palmora({"--simulate", "--json", "identify"});
    ASSERT_EQ(simulated.exitCode, 0) << simulated.err.toStdString();
    EXPECT_FALSE(simulated.json.contains("lowLatency"));
    EXPECT_FALSE(simulated.json.contains("latencyTimer"));
}

TEST_F(PalmoraCliTest, BackupWritesTheNewestLayoutsRangeOfTheUnitsMemory) {
    const QString path = file("unit.k4t9");
    // A fresh unit with no faults: the backup has to hold exactly what the unit's memory holds,
    // read back through the same loader that a restore relies on.
    const Outcome outcome = onUnit({"--json", "backup", path});
    ASSERT_EQ(outcome.exitCode, 0) << outcome.err.toStdString();
    expectTaskResult(outcome, "backup", path, true);
    auto saved = BackupFileLoader::loadBackup(path);
    ASSERT_TRUE(saved.ok());
    EXPECT_EQ(saved.value()->hexDataRecords().size(), 0x400u);
    // The two helpers count differently: bytesOf() takes an inclusive last address and
    // readMemory() a length. Both describe the same 1024 bytes.
    EXPECT_EQ(bytesOf(*saved.value(), 0, 0x3FF), unit().readMemory(0, 0x400));
    // Not a terminal: each state text on a line of its own, in order.
    EXPECT_EQ(outcome.errLines(), kBackupStates);
}

TEST_F(PalmoraCliTest, StateTextsFollowTheChosenLanguage) {
    const Outcome german = onUnit({"--lang", "de", "backup", file("de.k4t9")});
    ASSERT_EQ(german.exitCode, 0) << german.err.toStdString();
    EXPECT_EQ(german.errLines(), (QStringList{"Datensicherung wird erstellt...", "Palmora wird gestartet...",
                                              "Vorgang erfolgreich abgeschlossen"}));
    // The command line's own sentences too.
    EXPECT_TRUE(german.out.startsWith("backup abgeschlossen in ")) << german.out.toStdString();

    const Outcome english = onUnit({"--lang", "en", "backup", file("en.k4t9")});
    EXPECT_EQ(english.errLines(), kBackupStates);

    // An unknown language counts as a usage error and ends the run before the backup: one line,
    // exit 2 and no file, rather than a silent fall back to English.
    const Outcome unknown = onUnit({"--lang", "xx", "backup", file("xx.k4t9")});
    EXPECT_EQ(unknown.exitCode, 2);
    EXPECT_EQ(unknown.errLines().size(), 1);
    EXPECT_FALSE(QFile::exists(file("xx.k4t9")));
    // Nothing of this was stored as the user's choice.
    EXPECT_FALSE(QFile::exists(home.filePath(".config/Quellbrink/palmora-tool.conf")));
}

TEST_F(PalmoraCliTest, RestoreWritesExactlyTheMigratedBytesSetsTheClockAndLeavesTheFileAlone) {
    const QString path = foreignBackupFile("foreign.k4t9");
    const QByteArray fileBefore = readWholeFile(path);
    auto loaded = BackupFileLoader::loadBackup(path);
    ASSERT_TRUE(loaded.ok());
    // Worked out before the run, because the restore overwrites the very memory the expectation
    // starts from. Cells the migration does not cover keep the unit's own content, so the starting
    // memory is part of the result.
    const Bytes expected = memoryAfterRestore(unit().memory(), migratedCopy(*loaded.value()), *loaded.value());

    const Outcome outcome = onUnit({"--json", "restore", path});
    ASSERT_EQ(outcome.exitCode, 0) << outcome.err.toStdString();
    expectTaskResult(outcome, "restore", path, true);
    EXPECT_EQ(unit().memory(), expected);
    expectClockSetToday();
    EXPECT_EQ(readWholeFile(path), fileBefore);
    EXPECT_EQ(outcome.errLines(), (QStringList{"Starting the Palmora...", "Restoring the backup...",
                                               "Checking the written data...", "Process successfully completed"}));
    // A file the catalogue does not know migrates from the oldest layout, to the layout of the
    // unit's firmware 0x1A.
    EXPECT_EQ(outcome.json.value("verified").toBool(false), true);
    EXPECT_EQ(outcome.json.value("migratedFrom").toInt(), 1);
    const QJsonObject migration = outcome.json.value("migration").toObject();
    EXPECT_EQ(migration.value("from").toInt(), 1);
    EXPECT_EQ(migration.value("to").toInt(), 2);
    EXPECT_EQ(migration.value("defaulted").toArray(), (QJsonArray{"Settings.0.AutoOff.0"}));
    EXPECT_EQ(migration.value("dropped").toArray(), QJsonArray{});
    auto settings = sampleLayouts()->loadConfigurations().value().back().settings();
    ASSERT_TRUE(settings.ok());
    // One setting of the newest layout took its default, so the number carried over must be the
    // number of settings in that layout less one. Taking the count from the layout keeps this
    // right when settings are added that the old layout also has.
    EXPECT_EQ(migration.value("carried").toInt(), static_cast<int>(settings.value().size()) - 1);

    // The second run uses the same file. Restoring does not put it into the catalogue, so it still
    // migrates from layout 1 and the text form can be checked with the same figures.
    const Outcome text = onUnit({"restore", path});
    ASSERT_EQ(text.exitCode, 0) << text.err.toStdString();
    EXPECT_TRUE(
        text.out.contains("migrated from layout 1 to layout 2: 1 setting took its default: Settings.0.AutoOff.0; "))
        << text.out.toStdString();
}

TEST_F(PalmoraCliTest, UpdateKeepsABackupWritesTheImageRestoresAndSetsTheClock) {
    const QString path = file("before-update.k4t9");
    // A copy taken before the update. It serves twice: as the content the backup must hold, and as
    // the start for working out the memory after the restore.
    const Bytes before = unit().memory();
    auto image = TaskPreparation::loadFirmware(PALMORA_TEST_RESOURCES, ExperimentelOptions{});
    ASSERT_TRUE(image.ok());

    const Outcome outcome = onUnit({"--json", "update", path});
    ASSERT_EQ(outcome.exitCode, 0) << outcome.err.toStdString();
    expectTaskResult(outcome, "update", path, true);

    auto saved = BackupFileLoader::loadBackup(path);
    ASSERT_TRUE(saved.ok());
    EXPECT_EQ(bytesOf(*saved.value(), 0, 0x3FF), Bytes(before.begin(), before.begin() + 0x400));
    // Keyed by full address so that it can be compared with the unit's flash records in one step,
    // whatever order the image file lists its records in.
    std::map<uint32_t, Bytes> records;
    for (const auto& r : image.value().records()) records[r.fullAddress()] = r.data;
    EXPECT_EQ(unit().flashRecords(), records);
    // The unit's firmware build 0x1A belongs to layout 2, which the backup was read with.
    EXPECT_EQ(outcome.json.value("migratedFrom").toInt(), 2);
    EXPECT_EQ(outcome.json.value("verified").toBool(false), true);
    // The expected memory is built from the backup the update itself wrote, migrated from layout
    // 2. This checks the whole chain of backup, firmware and restore, not just the last write.
    EXPECT_EQ(unit().memory(),
              memoryAfterRestore(before, migratedCopy(*saved.value(), sampleLayouts(), 2), *saved.value()));
    expectClockSetToday();
    EXPECT_EQ(outcome.errLines(), (QStringList{"Creating the data backup...", "The firmware is being updated...",
                                               "The data backup is being restored...", "Checking the written data...",
                                               "Process successfully completed"}));
}

TEST_F(PalmoraCliTest, CleanHexLeavesOutTheEmptyRecords) {
    // The same loader with the same option gives the reference. Only the number of records is
    // compared here; the update test above compares their content, without the option.
    ExperimentelOptions clean;
    clean.cleanHexFile = true;
    auto cleaned = TaskPreparation::loadFirmware(PALMORA_TEST_RESOURCES, clean);
    ASSERT_TRUE(cleaned.ok());
    const Outcome outcome = onUnit({"--json", "--clean-hex", "update", file("u.k4t9")});
    ASSERT_EQ(outcome.exitCode, 0) << outcome.err.toStdString();
    EXPECT_EQ(unit().flashRecords().size(), cleaned.value().records().size());
}

TEST_F(PalmoraCliTest, AnErrorAnswerFailsTheTaskWithExitOne) {
    // A backup refused half-way leaves an earlier file at FILE as it was.
    const QString path = file("earlier.k4t9");
    {
        QFile earlier(path);
        ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
        earlier.write("earlier content");
    }
    // Twenty memory reads go through and the next one is answered with error 7, which palmora must
    // name WriteCrcInvalid. By then the task is well under way, so a file written straight to its
    // final name would already have lost its earlier content.
    unit().addFault({.kind = VirtualUnit::Fault::Kind::ErrorAnswer,
                     .modId = VirtualUnit::ModId::MemoryRead,
                     .skip = 20,
                     .value = 7});
    const Outcome backup = onUnit({"--json", "backup", path});
    EXPECT_EQ(backup.exitCode, 1);
    expectTaskResult(backup, "backup", path, false);
    EXPECT_EQ(backup.json.value("error").toString(), "DeviceError.CommunicationError(WriteCrcInvalid)");
    EXPECT_EQ(readWholeFile(path), QByteArray("earlier content"));
    // Hidden files are listed as well, so a temporary file left behind by the failed backup would
    // show up here.
    EXPECT_EQ(QDir(work.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"earlier.k4t9"});

    // A restore refused half-way keeps its file unchanged.
    unit().clearFaults();
    const QString backupPath = foreignBackupFile("restore.k4t9");
    const QByteArray fileBefore = readWholeFile(backupPath);
    // Three writes succeed before the refusal, so the unit's memory is partly changed by now. What
    // is checked is the report and the untouched backup file, which the user needs for another
    // try.
    unit().addFault({.kind = VirtualUnit::Fault::Kind::ErrorAnswer,
                     .modId = VirtualUnit::ModId::MemoryWrite,
                     .skip = 3,
                     .value = 9});
    const Outcome restore = onUnit({"--json", "restore", backupPath});
    EXPECT_EQ(restore.exitCode, 1);
    expectTaskResult(restore, "restore", backupPath, false);
    EXPECT_EQ(restore.json.value("error").toString(), "DeviceError.CommunicationError(WriteInvalidAdr)");
    EXPECT_EQ(readWholeFile(backupPath), fileBefore);

    // Without --json: one line that names the failure.
    unit().clearFaults();
    // With the write fault gone the restore gets as far as setting the clock, and error 0 there
    // has no name of its own. The failure of that late step must still fail the whole task.
    unit().setErrorAnswer(VirtualUnit::ModId::SetTime, 0);
    const Outcome text = onUnit({"restore", backupPath});
    EXPECT_EQ(text.exitCode, 1);
    EXPECT_TRUE(text.errLines().last().contains("DeviceError.CommunicationError(Unknown)"));
}

// A failed read puts the unit back into its application; where the unit refuses that, the failure
// says it stays in its boot loader, in the chosen language.
TEST_F(PalmoraCliTest, AFailedBackupSaysWhereItLeftTheUnit) {
    // One way a failed read can end: whether the unit accepts the return to its application, and
    // what palmora then has to say about it and in which language.
    struct Case {
        const char* name;
        bool startRefused;
        QString lang;
        QString line;  // the last line on stderr
        VirtualUnit::Mode mode;
    };
    const Case cases[] = {
        {"the application starts again", false, "en", "backup failed", VirtualUnit::Mode::Application},
        {"the start is refused", true, "en",
         "palmora: the unit stays in its boot loader with its firmware whole: disconnect the unit and connect it "
         "again to start its application",
         VirtualUnit::Mode::BootLoader},
        {"in German", true, "de", "palmora: die Palmora bleibt in ihrem Bootloader", VirtualUnit::Mode::BootLoader},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        unit().clearFaults();
        // The cases share one unit, and a refused start leaves it in the boot loader. Without this
        // reset the third case would begin where the second one ended.
        unit().setMode(VirtualUnit::Mode::Application);
        unit().addFault(
            {.kind = VirtualUnit::Fault::Kind::ErrorAnswer, .modId = VirtualUnit::ModId::MemoryRead, .skip = 5});
        // A count of 0 keeps the refusal up for as long as the fault is set, so trying the start
        // again does not help palmora out of the boot loader.
        if (c.startRefused)
            unit().addFault({.kind = VirtualUnit::Fault::Kind::ErrorAnswer,
                             .modId = VirtualUnit::ModId::StartApplication,
                             .count = 0});
        const Outcome outcome = onUnit({"--lang", c.lang, "backup", file("failed.k4t9")});
        EXPECT_EQ(outcome.exitCode, 1);
        ASSERT_FALSE(outcome.errLines().isEmpty());
        EXPECT_TRUE(outcome.errLines().last().contains(c.line)) << outcome.err.toStdString();
        // Works in both directions: the boot loader must be named when the unit stays there, and
        // must not be mentioned when the application is running again.
        EXPECT_EQ(outcome.err.contains("boot loader") || outcome.err.contains("Bootloader"), c.startRefused);
        EXPECT_EQ(unit().mode(), c.mode);
    }
}

// The read-back reads in the boot loader too: a unit that refuses its application after a failed
// read-back is said to stay there.
TEST_F(PalmoraCliTest, AFailedReadBackSaysWhereItLeftTheUnit) {
    const QString backup = file("kept.k4t9");
    // A good backup has to exist before the faults are set. It also enters the catalogue, so the
    // verify below cannot fail for want of a file.
    ASSERT_EQ(onUnit({"backup", backup}).exitCode, 0);
    unit().clearFaults();
    unit().setMode(VirtualUnit::Mode::Application);
    // No skip is given, so the first memory read of the check fails. A verify writes nothing, yet
    // it has to say where it left the unit just as a backup does.
    unit().addFault({.kind = VirtualUnit::Fault::Kind::ErrorAnswer, .modId = VirtualUnit::ModId::MemoryRead});
    unit().addFault(
        {.kind = VirtualUnit::Fault::Kind::ErrorAnswer, .modId = VirtualUnit::ModId::StartApplication, .count = 0});
    const Outcome outcome = onUnit({"verify", backup});
    EXPECT_EQ(outcome.exitCode, 1) << outcome.err.toStdString();
    ASSERT_FALSE(outcome.errLines().isEmpty());
    EXPECT_TRUE(outcome.errLines().last().contains("palmora: the unit stays in its boot loader"))
        << outcome.err.toStdString();
    EXPECT_EQ(unit().mode(), VirtualUnit::Mode::BootLoader);
}

TEST_F(PalmoraCliTest, AUnitThatStopsAnsweringMidBackupLeavesNoFile) {
    const QString path = file("cut.k4t9");
    // WhoAreYou, Version, start boot loader, then ten reads.
    unit().unplugAfterRequests(13);
    const Outcome outcome = onUnit({"--json", "backup", path});
    EXPECT_EQ(outcome.exitCode, 1) << outcome.err.toStdString();
    // The whole backup takes 64 reads of 16 bytes, 1024 in all. Ten reads cover 160 bytes, so the
    // unit goes away with most of the range still unread.
    expectTaskResult(outcome, "backup", path, false);
    EXPECT_TRUE(QDir(work.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

TEST_F(PalmoraCliTest, AnUnplugDuringTheFirmwareKeepsTheCompletedBackup) {
    const QString path = file("kept.k4t9");
    // Read directly from the unit before the run, because after the unplug the file is the only
    // record left of what the configuration was.
    const Bytes before = unit().readMemory(0, 0x400);
    // Identification, boot loader, 64 reads, application, boot loader, then some firmware records.
    unit().unplugAfterRequests(2 + 1 + 64 + 1 + 1 + 20);
    const Outcome outcome = onUnit({"update", path});
    // The sum is 89 requests. The first 69 finish the backup and bring the unit back to its boot
    // loader, so the cut falls among the firmware records, when the backup is already complete.
    EXPECT_EQ(outcome.exitCode, 1) << outcome.err.toStdString();
    auto kept = BackupFileLoader::loadBackup(path);
    ASSERT_TRUE(kept.ok());
    EXPECT_EQ(bytesOf(*kept.value(), 0, 0x3FF), before);
    EXPECT_TRUE(outcome.err.contains("kept in " + path.toUtf8()));
}

// Prepares one unusable input for each kind of refusal and runs them all against the same unit.
// The checks at the end then show that not even an identification request was sent, so input has
// to be checked before the port is used.
TEST_F(PalmoraCliTest, UnusableInputsEndWithExitTwoBeforeTheUnitIsTouched) {
    QDir(work.path()).mkdir("folder");
    const QString good = foreignBackupFile("good.k4t9");
    QByteArray tampered = readWholeFile(good);
    // Swaps in a digit that is sure to differ from the one there, so the content no longer fits
    // the hash in the file while its length and first line stay as they were.
    tampered[20] = tampered[20] == '0' ? '1' : '0';
    QFile t(file("tampered.k4t9"));
    ASSERT_TRUE(t.open(QIODevice::WriteOnly));
    t.write(tampered);
    t.close();
    QByteArray version2 = readWholeFile(good);
    // Same length, different version mark, and the hash left as it was. The expected error is
    // InvalidData, not InvalidHash, so the version has to be judged before the hash.
    version2.replace("k4t9;01", "k4t9;02");
    QFile v(file("version2.k4t9"));
    ASSERT_TRUE(v.open(QIODevice::WriteOnly));
    v.write(version2);
    v.close();
    QFile h(file("broken.hex"));
    ASSERT_TRUE(h.open(QIODevice::WriteOnly));
    // The bytes of the first record add up to 0x98, so the right checksum would be 0x100 - 0x98 =
    // 0x68; the line carries 0x99 instead.
    h.write(":100000000102030405060708090A0B0C0D0E0F1099\n:00000001FF\n");  // wrong checksum
    h.close();
    BackupFile partial;
    // A well-formed file that holds just addresses 0 to 0xFF. It loads without error, and the
    // migration then fails on the first setting that lies beyond them, which is a different
    // refusal from a damaged file.
    partial.addData(0, Bytes(0x100, 0));
    ASSERT_TRUE(partial.save(file("partial.k4t9")).ok());
    // Opening a FIFO waits until the other end is opened too, which does not happen here. A
    // palmora that opened it before looking at the file's type would hang until the time limit.
    ASSERT_EQ(::mkfifo(QFile::encodeName(file("fifo")).constData(), 0600), 0);
    // A relative target is resolved from the link's own folder, so this points into a folder that
    // does not exist. The last check of this test makes sure palmora did not create that folder.
    ASSERT_EQ(::symlink("nowhere/x.k4t9", QFile::encodeName(file("dangling.k4t9")).constData()), 0);
    QFile segment(file("segment.hex"));
    ASSERT_TRUE(segment.open(QIODevice::WriteOnly));
    segment.write(":020000021000EC\n:020000040000FA\n:0400000001020304F2\n:00000001FF\n");  // segment 0x1000
    segment.close();

    // The prefixes stop at the opening bracket where the error goes on with a path, since those
    // paths lie in a temporary folder with a new name on every run. The name of 300 characters is
    // beyond the 255 bytes Linux file systems commonly allow.
    const struct {
        const char* name;
        QStringList arguments;
        const char* errorPrefix;
    } cases[] = {
        {"backup into a folder", {"backup", file("folder")}, "TaskInputError.PathIsFolder("},
        {"update into a folder", {"update", file("folder")}, "TaskInputError.PathIsFolder("},
        {"backup into a missing folder", {"backup", file("nowhere/x.k4t9")}, "TaskInputError.PathNotWritable("},
        {"missing backup", {"restore", file("missing.k4t9")}, "TaskInputError.BackupMissing("},
        {"wrong hash", {"restore", file("tampered.k4t9")}, "BackupFileError.InvalidHash"},
        {"wrong version", {"restore", file("version2.k4t9")}, "BackupFileError.InvalidData"},
        {"backup that does not migrate", {"restore", file("partial.k4t9")}, "BackupFileError.AddressNotFound"},
        {"malformed --hex", {"--hex", file("broken.hex"), "update", file("u.k4t9")}, "HexFileInterpreterError."},
        {"missing --hex", {"--hex", file("none.hex"), "update", file("u.k4t9")}, "TaskInputError.FirmwareMissing("},
        {"backup into a FIFO", {"backup", file("fifo")}, "TaskInputError.NotRegularFile("},
        {"backup through a dangling link", {"backup", file("dangling.k4t9")}, "TaskInputError.PathNotWritable("},
        {"backup under a name too long", {"backup", file(QString(300, 'n'))}, "TaskInputError.PathNotWritable("},
        {"restore from a FIFO", {"restore", file("fifo")}, "TaskInputError.NotRegularFile("},
        {"restore from a device", {"restore", "/dev/zero"}, "TaskInputError.NotRegularFile("},
        {"--hex from a FIFO", {"--hex", file("fifo"), "update", file("u.k4t9")}, "TaskInputError.NotRegularFile("},
        {"--hex with a segment",
         {"--hex", file("segment.hex"), "update", file("u.k4t9")},
         "HexFileInterpreterError.UnsupportedAddress(line 1"},
        {"verify of a missing backup", {"verify", file("missing.k4t9")}, "TaskInputError.BackupMissing("},
        {"a layout that is not installed",
         {"--from-layout", "9", "restore", good},
         "BackupMigrationError.InvalidConfiguration(no layout of version 9"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case runs twice. With --json the error goes to stdout as an object; without it
        // stdout stays empty and stderr has a single line. The exit code has to be the same both
        // times.
        const Outcome json = onUnit(QStringList{"--json"} + c.arguments);
        EXPECT_EQ(json.exitCode, 2);
        EXPECT_TRUE(json.json.value("error").toString().startsWith(c.errorPrefix))
            << json.json.value("error").toString().toStdString();
        EXPECT_EQ(json.json.value("ok").toBool(true), false);
        const Outcome text = onUnit(c.arguments);
        EXPECT_EQ(text.exitCode, 2);
        EXPECT_EQ(text.errLines().size(), 1) << text.err.toStdString();
        EXPECT_TRUE(text.out.isEmpty());
    }
    EXPECT_TRUE(unit().receivedRequests().empty()) << "nothing may reach the unit after an input error";
    EXPECT_FALSE(QFile::exists(file("u.k4t9")));
    EXPECT_FALSE(QFile::exists(file("nowhere")));
}

// The catalogue knows the backup, so restore and verify migrate from the layout it was read with
// (2, for firmware build 0x1A); the list says whether each file is still what was written.
TEST_F(PalmoraCliTest, TheCatalogueVerifyAndTheBackupList) {
    const QString first = file("first.k4t9");
    const QString second = file("second.k4t9");
    // The order of these two backups is what the list is checked against: it shows the newest
    // first, so second.k4t9 comes before first.k4t9.
    ASSERT_EQ(onUnit({"backup", first}).exitCode, 0);
    ASSERT_EQ(onUnit({"backup", second}).exitCode, 0);

    const Outcome listed = palmora({"--json", "backups"});
    ASSERT_EQ(listed.exitCode, 0) << listed.err.toStdString();
    const QJsonArray backups = listed.json.value("backups").toArray();
    ASSERT_EQ(backups.size(), 2);
    EXPECT_EQ(backups[0].toObject().value("file").toString(), second);  // newest first
    const QJsonObject entry = backups[1].toObject();
    EXPECT_EQ(entry.value("file").toString(), first);
    EXPECT_EQ(entry.value("layout").toInt(), 2);
    EXPECT_EQ(entry.value("firmwareBuild").toInt(), 0x1A);
    EXPECT_EQ(entry.value("state").toString(), "intact");
    EXPECT_EQ(entry.value("hash").toString().size(), 40);
    EXPECT_TRUE(QDateTime::fromString(entry.value("date").toString(), Qt::ISODate).isValid());

    const Outcome equal = onUnit({"--json", "verify", first});
    EXPECT_EQ(equal.exitCode, 0) << equal.err.toStdString();
    expectTaskResult(equal, "verify", first, true);
    EXPECT_EQ(equal.json.value("verified").toBool(false), true);
    EXPECT_EQ(equal.json.value("migratedFrom").toInt(), 2);

    // A cell changed since the backup: listed by address, with its item name.
    const uint8_t was = unit().readMemory(0x200, 1)[0];
    // Flipping the lowest bit guarantees a change whatever the cell held: 0x3C becomes 0x3D. One
    // changed cell must give exactly one difference.
    unit().writeMemory(0x200, {static_cast<uint8_t>(was ^ 0x01)});
    const Outcome differs = onUnit({"--json", "verify", first});
    EXPECT_EQ(differs.exitCode, 1);
    EXPECT_EQ(differs.json.value("verified").toBool(true), false);
    const QJsonArray differences = differs.json.value("differences").toArray();
    ASSERT_EQ(differences.size(), 1);
    // The values are two uppercase hex digits with a leading zero, so a cell of 0x0A reads "0A".
    // The address has six digits.
    EXPECT_EQ(differences[0].toObject(),
              (QJsonObject{{"address", "0x000200"},
                           {"expected", QString("%1").arg(was, 2, 16, QChar('0')).toUpper()},
                           {"found", QString("%1").arg(was ^ 0x01, 2, 16, QChar('0')).toUpper()},
                           {"item", "Settings.0.Flags.0"}}));
    const Outcome text = onUnit({"verify", first});
    EXPECT_EQ(text.exitCode, 1);
    EXPECT_TRUE(text.out.startsWith("0x000200  expected ")) << text.out.toStdString();

    // The restore puts the cell back, migrating from the recorded layout.
    const Outcome restored = onUnit({"--json", "restore", first});
    EXPECT_EQ(restored.exitCode, 0) << restored.err.toStdString();
    EXPECT_EQ(restored.json.value("migratedFrom").toInt(), 2);
    EXPECT_EQ(unit().readMemory(0x200, 1)[0], was);
    // An explicit --from-layout wins over the layout 2 the catalogue has on record. This run is
    // asked only which layout it used, not whether the comparison succeeded.
    EXPECT_EQ(onUnit({"--json", "--from-layout", "1", "verify", first}).json.value("migratedFrom").toInt(), 1);

    // A damaged line is skipped with a warning; changed and missing files say so.
    QFile catalogue(home.filePath(".local/share/palmora-tool/backups.jsonl"));
    ASSERT_TRUE(catalogue.open(QIODevice::Append));
    catalogue.write("{not json\n");
    catalogue.close();
    QFile changed(second);
    ASSERT_TRUE(changed.open(QIODevice::Append));
    // One byte more is enough for the file to differ from what the catalogue recorded, so its
    // state turns from "intact" to "changed".
    changed.write("X");
    changed.close();
    ASSERT_TRUE(QFile::remove(first));
    const Outcome after = palmora({"backups"});
    // A damaged line, a changed file and a missing one are findings to report, not failures of the
    // command, so the exit code stays 0.
    EXPECT_EQ(after.exitCode, 0);
    EXPECT_TRUE(after.err.contains("line 3")) << after.err.toStdString();
    const QStringList lines = QString::fromUtf8(after.out).split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines[0].contains(second) && lines[0].endsWith("changed")) << lines[0].toStdString();
    EXPECT_TRUE(lines[1].contains(first) && lines[1].endsWith("missing")) << lines[1].toStdString();
}

// The catalogue is a record for later restores: failing to write it never fails the backup.
TEST_F(PalmoraCliTest, ACatalogueThatCannotBeWrittenNeverFailsABackup) {
    // A folder where the file should be cannot be opened for writing, not even by root. Taking
    // away permissions would have no effect when the tests run as root.
    ASSERT_TRUE(QDir(home.path()).mkpath(".local/share/palmora-tool/backups.jsonl"));
    const QString path = file("kept.k4t9");
    const Outcome outcome = onUnit({"--json", "backup", path});
    EXPECT_EQ(outcome.exitCode, 0) << outcome.err.toStdString();
    expectTaskResult(outcome, "backup", path, true);
    EXPECT_TRUE(BackupFileLoader::loadBackup(path).ok());
    // Said, not swallowed: a restore of this file would not find its layout.
    EXPECT_EQ(outcome.json.value("catalogued").toBool(true), false);
    EXPECT_TRUE(outcome.err.contains("could not be recorded in the backup catalogue")) << outcome.err.toStdString();

    // rmdir removes only an empty folder, so this also shows that palmora put nothing inside it.
    // After that the same command can record its backup.
    ASSERT_TRUE(QDir(home.path()).rmdir(".local/share/palmora-tool/backups.jsonl"));
    const Outcome recorded = onUnit({"--json", "backup", path});
    EXPECT_EQ(recorded.json.value("catalogued").toBool(false), true);
    EXPECT_FALSE(recorded.err.contains("catalogue"));
}

// A unit that acknowledges every write but stores nothing fails the restore and the update.
TEST_F(PalmoraCliTest, TheReadBackFailsAUnitThatSwallowsWrites) {
    const QString path = foreignBackupFile("foreign.k4t9");
    unit().addFault(
        {.kind = VirtualUnit::Fault::Kind::SwallowWrite, .modId = VirtualUnit::ModId::MemoryWrite, .count = 0});
    const Outcome restore = onUnit({"--json", "restore", path});
    EXPECT_EQ(restore.exitCode, 1);
    expectTaskResult(restore, "restore", path, false);
    EXPECT_EQ(restore.json.value("verified").toBool(true), false);
    EXPECT_FALSE(restore.json.value("differences").toArray().isEmpty());
    EXPECT_TRUE(restore.json.value("error").toString().startsWith("VerifyError.Differences("));

    // The same unit and the same file, but without the read-back the run reports success.
    // Acknowledged writes alone cannot reveal this fault, and the missing "verified" key tells the
    // reader that nothing was checked.
    const Outcome unchecked = onUnit({"--json", "--no-verify", "restore", path});
    EXPECT_EQ(unchecked.exitCode, 0);
    EXPECT_FALSE(unchecked.json.contains("verified"));
}

// The report leaves out every memory content the log holds (cells read and written, frames),
// though the log keeps them; and a record file that is no file of ours never stalls it.
TEST_F(PalmoraCliTest, TheReportHoldsNoMemoryContents) {
    // The name goes into memory as plain ASCII. In the log it could appear as text, as joined hex
    // (4B756563...) or as hex with dashes, so the needles below contain all three forms.
    const QByteArray name("Kuechenlampe");
    unit().writeMemory(0x0000, Bytes(name.begin(), name.end()));
    unit().writeMemory(0x0048, {0x72, 0x97, 0xBC, 0xE1, 0x06, 0x2B, 0x50, 0x75});  // Actor.2.Name
    unit().writeMemory(0x0010, {0xC7});                                            // Radio.Channel
    const QString path = file("named.k4t9");
    // Debug level is what brings memory contents into the log. A backup and a restore together
    // cover cells read as well as cells written.
    ASSERT_EQ(onUnit({"--log-level", "debug", "backup", path}).exitCode, 0);
    ASSERT_EQ(onUnit({"--log-level", "debug", "restore", path}).exitCode, 0);
    const QByteArray log = readWholeFile(home.filePath(".local/state/palmora-tool/palmora.log"));
    // Guards the checks below: if the bytes were not in the log in the first place, their absence
    // from the report would prove nothing.
    ASSERT_TRUE(log.contains("7297BCE1062B5075")) << "the log itself is as it was";

    const QString reportPath = home.filePath("report.txt");
    ASSERT_EQ(palmora({"report", reportPath}).exitCode, 0);
    // Upper case makes the search independent of how the report writes letters and hex digits;
    // that is why the needles and the two lines expected afterwards are in capitals.
    const QByteArray report = readWholeFile(reportPath).toUpper();
    for (const char* needle : {"KUECHENLAMPE", "4B75656368656E6C616D7065", "4B-75-65-63-68", "7297BCE1062B5075",
                               "72-97-BC-E1", "READ @", "WRITING @", "DATA RECIVED"})
        EXPECT_FALSE(report.contains(needle))
            << needle << "\n"
            << report.mid(std::max<qsizetype>(0, report.indexOf(needle) - 300), 400).toStdString();
    EXPECT_TRUE(report.contains("LINES WITH THE UNIT'S MEMORY CONTENTS LEFT OUT"));
    EXPECT_TRUE(report.contains("\"TASK\": \"RESTORE\""));

    // A last result that is a FIFO or a link to an endless device is passed over.
    const QString record = home.filePath(".local/state/palmora-tool/last-result.json");
    for (const bool fifo : {true, false}) {
        // Removal must succeed in both rounds. In the first it takes away the real last result, in
        // the second the FIFO, which shows that writing the report left the FIFO in place.
        ASSERT_TRUE(QFile::remove(record));
        if (fifo)
            ASSERT_EQ(::mkfifo(QFile::encodeName(record).constData(), 0600), 0);
        else
            ASSERT_TRUE(QFile::link("/dev/zero", record));
        // The shorter limit makes a stall on the FIFO show after 20 seconds. Reading /dev/zero has
        // no end, so the size check below catches a report that took in part of it.
        const Outcome written = palmora({"report", reportPath}, 20000);
        EXPECT_EQ(written.exitCode, 0) << written.err.toStdString();
        EXPECT_LT(QFileInfo(reportPath).size(), 1 << 20);
    }
}

// An update that could not be journalled could not be finished after a cut: refused before the
// unit is touched, naming the journal. A FIFO in its place is neither waited for nor written.
TEST_F(PalmoraCliTest, AnUpdateOrRecoveryWithoutAWritableJournalIsRefusedBeforeTheUnitIsTouched) {
    const QString state = home.filePath(".local/state/palmora-tool");
    ASSERT_TRUE(QDir().mkpath(state));
    const QString journal = state + "/updates.jsonl";
    ASSERT_EQ(::mkfifo(QFile::encodeName(journal).constData(), 0600), 0);
    // Forgets earlier requests, so the count of memory reads below belongs to this update alone.
    unit().clearHistory();
    const Outcome update = onUnit({"update", file("u.k4t9")}, 20000);
    EXPECT_EQ(update.exitCode, 2) << update.err.toStdString();
    EXPECT_TRUE(update.err.contains(("the update journal " + journal + " cannot be written").toUtf8()))
        << update.err.toStdString();
    // No memory read means the update stopped before its own backup, not merely before the
    // firmware.
    EXPECT_EQ(unit().commandCount(VirtualUnit::ModId::MemoryRead), 0u);
    EXPECT_TRUE(unit().flashRecords().empty());
    EXPECT_FALSE(QFile::exists(file("u.k4t9")));

    ASSERT_TRUE(QFile::remove(journal));
    ASSERT_TRUE(QDir().mkpath(journal));  // a folder: no line can go there either
    // A folder fails in another way than a FIFO, since opening it for writing is refused at once.
    // Both have to end in the same refusal, here with the error's name in the JSON.
    const Outcome json = onUnit({"--json", "update", file("u.k4t9")}, 20000);
    EXPECT_EQ(json.exitCode, 2);
    EXPECT_TRUE(json.json.value("error").toString().startsWith("TaskInputError.JournalNotWritable("))
        << json.out.toStdString();
    EXPECT_TRUE(unit().flashRecords().empty());
}

TEST_F(PalmoraCliTest, AFileSizeLimitFailsTheBackupAndKeepsTheEarlierFile) {
    const QString path = file("unit.k4t9");
    ASSERT_EQ(onUnit({"backup", path}).exitCode, 0);
    const QByteArray good = readWholeFile(path);
    // The memory must differ from the first backup. Otherwise a second backup that replaced the
    // file would go unnoticed in the comparison with the earlier bytes.
    unit().fillMemory(0x11);
    // 4 KiB: the 10 KiB backup does not fit.
    QProcess shell;
    shell.setProcessEnvironment(environment());
    shell.setWorkingDirectory(work.path());
    // bash counts this limit in units of 1024 bytes. The binary's path arrives as $0 and the rest
    // as $@, and exec puts palmora in the shell's place, so the exit status read below is
    // palmora's own.
    shell.start("bash", {"-c", "ulimit -f 4; exec \"$0\" \"$@\"", PALMORA_CLI_BINARY, "--port", port, "--json",
                         "backup", path});
    ASSERT_TRUE(shell.waitForFinished(60000));
    const QByteArray out = shell.readAllStandardOutput();
    // Writing past the limit raises SIGXFSZ, which ends a process by default. A normal exit shows
    // that palmora deals with it and gets a write error it can report.
    EXPECT_EQ(shell.exitStatus(), QProcess::NormalExit) << "not killed by SIGXFSZ";
    EXPECT_EQ(shell.exitCode(), 1) << out.toStdString();
    EXPECT_TRUE(QJsonDocument::fromJson(out).object().value("error").toString().contains("FileTooLarge"))
        << out.toStdString();
    EXPECT_EQ(readWholeFile(path), good);
    // The earlier backup must be the only file left, with no partial copy next to it, hidden or
    // not.
    EXPECT_EQ(QDir(work.path()).entryList(QDir::Files | QDir::Hidden | QDir::System), QStringList{"unit.k4t9"});
}

// A log already past the file-size limit loses its lines; the task goes on to its end.
TEST_F(PalmoraCliTest, ALogPastTheFileSizeLimitNeverStopsATask) {
    const QString log = home.filePath(".local/state/palmora-tool/palmora.log");
    ASSERT_TRUE(QDir().mkpath(QFileInfo(log).path()));
    QFile big(log);
    ASSERT_TRUE(big.open(QIODevice::WriteOnly));
    // 100 KiB, well over the 64 KiB limit set below, so even the first line appended to the log is
    // refused.
    const qsizetype size = qsizetype{100} * 1024;
    ASSERT_EQ(big.write(QByteArray(size, 'x')), size);
    big.close();
    const QString path = file("small.k4t9");
    QProcess shell;
    shell.setProcessEnvironment(environment());
    shell.setWorkingDirectory(work.path());
    // 64 KiB: the backup fits, the log's next line does not.
    shell.start("bash", {"-c", "ulimit -f 64; exec \"$0\" \"$@\"", PALMORA_CLI_BINARY, "--port", port, "--json",
                         "update", path});
    ASSERT_TRUE(shell.waitForFinished(60000));
    const QByteArray out = shell.readAllStandardOutput();
    EXPECT_EQ(shell.exitStatus(), QProcess::NormalExit) << "not killed by SIGXFSZ";
    EXPECT_EQ(shell.exitCode(), 0) << out.toStdString() << shell.readAllStandardError().toStdString();
    EXPECT_EQ(unit().mode(), VirtualUnit::Mode::Application);
    // Still exactly 102400 bytes: nothing was added, and the log was not cut short or replaced to
    // make room either.
    EXPECT_EQ(QFileInfo(log).size(), 100 * 1024);
}

TEST_F(PalmoraCliTest, AFileNameThatIsNotUtf8KeepsItsBytes) {
    // The name reaches palmora as the shell passes it: Latin-1 a-umlaut, byte E4.
    QProcess shell;
    shell.setProcessEnvironment(environment());
    shell.setWorkingDirectory(work.path());
    // A QString holds Unicode text and has no plain way to carry a lone byte E4, so the shell
    // makes the name itself: octal 344 is 3*64 + 4*8 + 4 = 228, or 0xE4. The steps are joined by
    // &&, so a failed backup or restore fails the whole script.
    shell.start("bash", {"-c",
                         "f=$(printf 'alt-\\344.k4t9'); \"$0\" --port \"$1\" backup \"$f\" >/dev/null && "
                         "\"$0\" --port \"$1\" restore \"$f\" >/dev/null && ls -b && rm \"$f\"",
                         PALMORA_CLI_BINARY, port});
    ASSERT_TRUE(shell.waitForFinished(60000));
    EXPECT_EQ(shell.exitCode(), 0) << shell.readAllStandardError().toStdString();
    // ls -b prints the byte as an octal escape, which keeps the comparison in ASCII. The single
    // line also shows that the backup and the restore left no second file under a changed name.
    EXPECT_EQ(shell.readAllStandardOutput(), QByteArray("alt-\\344.k4t9\n"));
}

TEST_F(PalmoraCliTest, UsageErrorsGiveOneLineAndExitTwo) {
    // Covers unknown options and commands, missing arguments, values that do not parse, and
    // options given to a command they do not belong to, such as --hex with backup. The empty entry
    // is a call without arguments.
    const QStringList cases[] = {{"--bogus", "identify"},
                                 {"backup"},
                                 {"frobnicate"},
                                 {},
                                 {"--wait", "soon", "identify"},
                                 {"--hex", "x.hex", "backup", "f"},
                                 {"--log-level", "loud", "identify"},
                                 {"--no-verify", "backup", "f"},
                                 {"--from-layout", "two", "restore", "f"},
                                 {"--from-layout", "1", "update", "f"},
                                 {"verify"}};
    for (const auto& arguments : cases) {
        SCOPED_TRACE(arguments.join(' ').toStdString());
        // Run without a port on purpose: exit 2 rather than 3 shows that the command line is
        // judged before a unit is looked for.
        const Outcome outcome = palmora(arguments);
        EXPECT_EQ(outcome.exitCode, 2);
        EXPECT_EQ(outcome.errLines().size(), 1);
        EXPECT_TRUE(outcome.out.isEmpty());
    }
    const Outcome json = palmora({"--json", "restore"});
    EXPECT_EQ(json.exitCode, 2);
    EXPECT_TRUE(json.json.contains("error"));
    EXPECT_EQ(palmora({"--help"}).exitCode, 0);
    EXPECT_TRUE(palmora({"--version"}).out.startsWith("palmora "));
}

TEST_F(PalmoraCliTest, TheGradeDecidesWhichTaskMayRun) {
    // A newer firmware than the newest layout knows: backup only.
    Bytes version = VirtualUnit::defaultVersionAnswer();
    // One above the build 0x1A the unit normally reports, which is the smallest step beyond what
    // the newest layout covers.
    version[3] = 0x1B;
    unit().setVersionAnswer(version);
    EXPECT_EQ(onUnit({"--json", "identify"}).json.value("status").toString(), "OnlyBackup");
    const QString path = foreignBackupFile("b.k4t9");
    const Bytes memory = unit().memory();
    for (const char* task : {"restore", "update"}) {
        SCOPED_TRACE(task);
        // Restore gets a valid file, because an unreadable one would already end with exit 2 and
        // the grade would not be reached.
        const QString target = std::string(task) == "restore" ? path : file("u.k4t9");
        const Outcome outcome = onUnit({"--json", task, target});
        EXPECT_EQ(outcome.exitCode, 3);
        expectTaskResult(outcome, task, target, false);
    }
    EXPECT_EQ(unit().memory(), memory);
    // Equal memory alone could also come from writing back the same values, so the number of write
    // commands is checked as well.
    EXPECT_EQ(unit().commandCount(VirtualUnit::ModId::MemoryWrite), 0u);
    EXPECT_EQ(onUnit({"backup", file("allowed.k4t9")}).exitCode, 0);
}

TEST_F(PalmoraCliTest, NoUnitInTimeIsExitThree) {
    // No port is named, so palmora looks for a unit itself and gives up after 0.3 seconds. The
    // second run names a port that does not exist; both count as having no unit.
    const Outcome waited = palmora({"--wait", "0.3", "--json", "identify"});
    EXPECT_EQ(waited.exitCode, 3);
    EXPECT_TRUE(waited.json.contains("error"));
    const Outcome silent = palmora({"--port", "/dev/palmora-no-such-port", "backup", file("x.k4t9")});
    EXPECT_EQ(silent.exitCode, 3);
    EXPECT_EQ(silent.errLines().size(), 1);
    EXPECT_FALSE(QFile::exists(file("x.k4t9")));
}

TEST_F(PalmoraCliTest, SimulateServesAUnitUntilTerminated) {
    QProcess simulator;
    simulator.setProcessEnvironment(environment());
    simulator.start(PALMORA_CLI_BINARY, {"simulate"});
    ASSERT_TRUE(simulator.waitForStarted());
    // The simulator prints the path of its port as the first line. Waiting for that output also
    // makes sure the port exists before another palmora opens it.
    ASSERT_TRUE(simulator.waitForReadyRead(10000));
    const QString path = QString::fromUtf8(simulator.readLine()).trimmed();
    ASSERT_TRUE(path.startsWith("/dev/")) << path.toStdString();

    const Outcome identified = palmora({"--port", path, "--json", "identify"});
    EXPECT_EQ(identified.exitCode, 0) << identified.err.toStdString();
    EXPECT_EQ(identified.json.value("status").toString(), "Valid");
    EXPECT_EQ(palmora({"--port", path, "backup", file("s.k4t9")}).exitCode, 0);

    ::kill(static_cast<pid_t>(simulator.processId()), SIGTERM);
    ASSERT_TRUE(simulator.waitForFinished(10000));
    EXPECT_EQ(simulator.exitStatus(), QProcess::NormalExit);
    // Being terminated is the normal way to end the simulator, so it exits with 0, unlike a
    // stopped task, which ends with 128 plus the signal's number.
    EXPECT_EQ(simulator.exitCode(), 0);
}

TEST_F(PalmoraCliTest, TheEmbeddedSimulatedUnitRunsEveryTask) {
    // The order matters: the restore reads the file the backup before it wrote. Each run is a
    // separate process with a simulated unit of its own, so that file is what passes from one to
    // the next.
    for (const QStringList& arguments :
         {QStringList{"--simulate", "--json", "identify"}, QStringList{"--simulate", "backup", file("e.k4t9")},
          QStringList{"--simulate", "restore", file("e.k4t9")}}) {
        SCOPED_TRACE(arguments.join(' ').toStdString());
        const Outcome outcome = palmora(arguments);
        EXPECT_EQ(outcome.exitCode, 0) << outcome.err.toStdString();
    }
}

// Without HOME (a service, `env -i`) and with an account whose home is missing or none at all,
// nothing is made below "/" or the working folder: the task runs, and says what is not kept.
TEST_F(PalmoraCliTest, WithoutAHomeNothingIsKeptAndTheTaskGoesOn) {
    // Changing to another account needs root. Skipping keeps the test from passing without having
    // tested anything.
    if (::geteuid() != 0) GTEST_SKIP() << "needs root, to run palmora as an account without a home";
    // The reentrant look-ups: the test's process has other threads.
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    // Starts at an arbitrary high number and counts up until the look-up finds no account, so the
    // id chosen has no entry and therefore no home.
    uid_t noAccount = 54321;
    while (::getpwuid_r(noAccount, &entry, buffer.data(), buffer.size(), &found) == 0 && found) ++noAccount;
    passwd nobodyEntry{};
    passwd* nobody = nullptr;
    // The strings in nobodyEntry point into buffer, so buffer must not be used for another look-up
    // until pw_dir has been read below. A failed look-up just drops this second case.
    if (::getpwnam_r("nobody", &nobodyEntry, buffer.data(), buffer.size(), &nobody) != 0) nobody = nullptr;
    std::vector<std::pair<const char*, uid_t>> accounts{{"no account", noAccount}};
    if (nobody && !QFileInfo(QString::fromLocal8Bit(nobody->pw_dir)).exists())
        accounts.emplace_back("an account whose home is missing", nobody->pw_uid);
    const QStringList untouched{"/.local", "/.config", "/nonexistent"};
    // Paths that were there before the test are remembered and left out of the final check, so
    // traces of other programs on the machine do not count against palmora.
    QStringList existing;
    for (const QString& path : untouched)
        if (QFileInfo::exists(path)) existing << path;
    // The account must be able to write its backup into the working folder.
    ASSERT_EQ(::chmod(QFile::encodeName(work.path()).constData(), 0777), 0);
    for (const auto& [name, uid] : accounts) {
        SCOPED_TRACE(name);
        QProcessEnvironment env = environment();
        for (const char* variable : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME"})
            env.remove(variable);
        QProcess process;
        process.setProcessEnvironment(env);
        process.setWorkingDirectory(work.path());
        const uid_t account = uid;
        // Runs in the child between fork and exec. Groups and group id go first, because once the
        // user id is given up the process may no longer change them. _exit() leaves without
        // running the parent's exit handlers, and 99 is a code the tests expect from no palmora
        // run.
        process.setChildProcessModifier([account] {
            if (::setgroups(0, nullptr) != 0 || ::setgid(account) != 0 || ::setuid(account) != 0) ::_exit(99);
        });
        const QString backup = file(QStringLiteral("h%1.k4t9").arg(account));
        // An update: the log, the journal, the catalogue and the last result all want a folder.
        process.start(PALMORA_CLI_BINARY, {"--simulate", "--json", "update", backup});
        ASSERT_TRUE(process.waitForFinished(60000));
        const QByteArray err = process.readAllStandardError();
        const QJsonObject json = QJsonDocument::fromJson(process.readAllStandardOutput()).object();
        EXPECT_EQ(process.exitCode(), 0) << err.toStdString();
        EXPECT_TRUE(QFile::exists(backup));
        // The default is true, so a result that does not mention the catalogue at all fails, just
        // as one that claims an entry does.
        EXPECT_FALSE(json.value("catalogued").toBool(true));
        EXPECT_TRUE(err.contains("no log is kept: no home folder is known")) << err.toStdString();
        EXPECT_FALSE(err.contains("ermission denied")) << err.toStdString();
        // Nothing but the backup in the working folder.
        EXPECT_EQ(QDir(work.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                  QStringList{QFileInfo(backup).fileName()});
        // Clears the folder for the next account, whose listing must again show nothing but its
        // own backup.
        ASSERT_TRUE(QFile::remove(backup));
    }
    for (const QString& path : untouched) {
        if (!existing.contains(path)) {
            EXPECT_FALSE(QFileInfo::exists(path)) << path.toStdString();
        }
    }
}

TEST_F(PalmoraCliTest, LogLevelAndLogFile) {
    const QString log = file("palmora.log");
    const Outcome outcome = onUnit({"--log-level", "info", "--log-file", log, "backup", file("l.k4t9")});
    ASSERT_EQ(outcome.exitCode, 0);
    const QByteArray written = readWholeFile(log);
    EXPECT_TRUE(written.contains("Backup done in ")) << written.toStdString();
    // With a log file named, the log's lines go there and stderr stays with the states and
    // messages meant for the user.
    EXPECT_FALSE(outcome.err.contains("Backup done in "));
    // A log file that cannot be opened is a usage error, and the folders missing on the way to it
    // are not created.
    EXPECT_EQ(onUnit({"--log-level", "info", "--log-file", file("no/such/folder.log"), "identify"}).exitCode, 2);
    EXPECT_FALSE(QFile::exists(file("no")));
}

// Each message names the cause and what to do; the cable is named only where it can be the cause.
TEST_F(PalmoraCliTest, ErrorMessagesNameTheCauseAndWhatToDo) {
    QDir(work.path()).mkdir("empty");
    QFile notes(file("notes.txt"));
    ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
    notes.write("not a port\n");
    notes.close();
    const QString good = foreignBackupFile("good.k4t9");
    QFile broken(file("broken.k4t9"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    // The first line alone, with neither data nor hash behind it: recognisable as a backup file by
    // its start, but not a complete one.
    broken.write("k4t9;01\r\n");
    broken.close();
    // Each case gives its own port or none, so it runs through palmora() instead of onUnit(). The
    // cable flag says whether the message may mention the cable, and it is checked both ways:
    // advice about a cable would mislead where the path, the file or the layout is at fault.
    const struct {
        const char* name;
        QStringList arguments;
        int exitCode;
        const char* says;
        bool cable;
    } cases[] = {
        {"identify without layouts",
         {"--resources", file("empty"), "--port", port, "identify"},
         2,
         "the layout descriptions in",
         false},
        {"/dev/null", {"--port", "/dev/null", "identify"}, 3, "/dev/null is not a serial port", false},
        {"a regular file",
         {"--port", file("notes.txt"), "backup", file("a.k4t9")},
         3,
         "notes.txt is not a serial port",
         false},
        {"no such port",
         {"--port", "/dev/palmora-no-such-port", "identify"},
         3,
         "there is no serial port /dev/palmora-no-such-port",
         true},
        {"no unit in time", {"--wait", "1", "identify"}, 3, "no unit found within 1 second:", false},
        {"not a backup", {"--port", port, "restore", file("broken.k4t9")}, 2, "is not a valid backup", false},
        {"backup into a folder", {"--port", port, "backup", file("empty")}, 2, "is a folder: name a file", false},
        {"a layout that is not installed",
         {"--port", port, "--from-layout", "99", "restore", good},
         2,
         "the layout asked for with --from-layout is not installed",
         false},
        {"a resource folder that is not there",
         {"--resources", file("no-such-folder"), "--port", port, "identify"},
         2,
         "no-such-folder does not exist",
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome outcome = palmora(c.arguments);
        EXPECT_EQ(outcome.exitCode, c.exitCode);
        ASSERT_EQ(outcome.errLines().size(), 1) << outcome.err.toStdString();
        const QString line = outcome.errLines().first();
        EXPECT_TRUE(line.contains(c.says)) << line.toStdString();
        EXPECT_EQ(line.contains("check the cable") || line.contains("and the cable"), c.cable) << line.toStdString();
    }
    EXPECT_FALSE(QFile::exists(file("a.k4t9")));

    // The grade forbids: said with the grade's meaning, not as a cable problem.
    Bytes version = VirtualUnit::defaultVersionAnswer();
    version[3] = 0x1B;
    unit().setVersionAnswer(version);
    // The file is valid and the unit answers, so the grade is the one thing left that can stop the
    // restore.
    const Outcome graded = onUnit({"restore", good});
    EXPECT_EQ(graded.exitCode, 3);
    EXPECT_TRUE(graded.err.contains("is graded OnlyBackup, which does not allow restore")) << graded.err.toStdString();
    EXPECT_FALSE(graded.err.contains("cable"));
}

// A pulled cable is said as such, at once, not as a unit that stopped answering.
TEST_F(PalmoraCliTest, AUnitUnpluggedMidTaskIsSaidSo) {
    // The same cut as in the JSON test: identification and the boot loader take three requests,
    // then ten reads follow. Here it is the wording for the user that counts.
    unit().unplugAfterRequests(13);
    const Outcome outcome = onUnit({"backup", file("cut.k4t9")});
    EXPECT_EQ(outcome.exitCode, 1);
    const QString line = outcome.errLines().last();
    EXPECT_TRUE(line.contains("backup failed: the unit was disconnected")) << line.toStdString();
    EXPECT_TRUE(line.contains("plug it in again"));
}

// Nothing answers on the port: every command says so, with exit 3, and none says "graded Invalid".
TEST_F(PalmoraCliTest, APortWhereNothingAnswersIsNoUnitForEveryCommand) {
    const QString backup = foreignBackupFile("silent.k4t9");
    const QStringList commands[] = {{"identify"},
                                    {"--json", "identify"},
                                    {"backup", file("s1.k4t9")},
                                    {"restore", backup},
                                    {"update", file("s2.k4t9")}};
    // One silent unit per command, all asked at once: each waits out the identification.
    std::vector<std::unique_ptr<PtyUnitServer>> servers;
    std::vector<std::unique_ptr<QProcess>> processes;
    std::vector<QString> paths;
    for (const QStringList& command : commands) {
        servers.push_back(std::make_unique<PtyUnitServer>());
        auto started = servers.back()->start();
        ASSERT_TRUE(started.ok());
        // The unit is silenced before palmora starts, so even the first identification request
        // stays unanswered. The port itself opens normally, which sets this apart from a port that
        // does not exist.
        servers.back()->unit()->setSilent(true);
        paths.push_back(QString::fromStdString(started.value()));
        processes.push_back(std::make_unique<QProcess>());
        processes.back()->setProcessEnvironment(environment());
        processes.back()->start(PALMORA_CLI_BINARY, QStringList{"--port", paths.back()} + command);
    }
    for (size_t i = 0; i < processes.size(); ++i) {
        SCOPED_TRACE(commands[i].join(' ').toStdString());
        QProcess& process = *processes[i];
        ASSERT_TRUE(process.waitForFinished(30000));
        EXPECT_EQ(process.exitCode(), 3);
        const QByteArray out = process.readAllStandardOutput();
        const QByteArray err = process.readAllStandardError();
        if (commands[i].contains("--json")) {
            const QJsonObject json = QJsonDocument::fromJson(out).object();
            EXPECT_EQ(json.value("port").toString(), paths[i]);
            EXPECT_EQ(json.value("error").toString(), "UnitError.NoAnswer(" + paths[i] + ")");
            // Just the port and the error: no status or version may be given for a unit that did
            // not answer.
            EXPECT_EQ(json.size(), 2);
        } else {
            EXPECT_TRUE(err.contains("no unit answers on " + paths[i].toUtf8())) << err.toStdString();
            EXPECT_FALSE(err.contains("graded"));
        }
    }
    EXPECT_FALSE(QFile::exists(file("s1.k4t9")));
    EXPECT_FALSE(QFile::exists(file("s2.k4t9")));
}

// --- Stopping a running task, and finishing an interrupted update ---

// A palmora run that the test interrupts at a moment the unit's state names.
class PalmoraStopTest : public PalmoraCliTest {
protected:
    void SetUp() override {
        // Has to come first, as the lines below use the unit that the base starts.
        PalmoraCliTest::SetUp();
        // Slow enough that each phase lasts a while, so the signal lands where it is meant to.
        unit().setResponseDelay(std::chrono::milliseconds(8));
        auto loaded = TaskPreparation::loadFirmware(PALMORA_TEST_RESOURCES, ExperimentelOptions{});
        ASSERT_TRUE(loaded.ok());
        // The full firmware image by address, in the same form as the unit's flash records, so a
        // finished update can be compared in one step and an interrupted one by size.
        for (const auto& r : loaded.value().records()) image[r.fullAddress()] = r.data;
    }

    // Like onUnit(), but returns as soon as palmora is running. One QProcess serves the whole
    // test, so finish() has to be called before the next start().
    void start(const QStringList& arguments) {
        running.setProcessEnvironment(environment());
        running.setWorkingDirectory(work.path());
        running.start(PALMORA_CLI_BINARY, QStringList{"--port", port} + arguments);
        ASSERT_TRUE(running.waitForStarted());
    }
    // Waits (at most 30 s) until the unit is in the state asked for.
    bool waitUntil(const std::function<bool()>& reached) {
        // The condition is asked before the process state, so a state reached just before palmora
        // ended still counts. If palmora has ended without reaching it, there is nothing left to
        // wait for.
        for (int i = 0; i < 3000; ++i) {
            if (reached()) return true;
            if (running.state() == QProcess::NotRunning) return false;
            QThread::msleep(10);
        }
        return false;
    }
    // Both parts are needed. Memory is read in the boot loader too, so the mode alone would
    // already hold during the backup; the flash records show that the firmware write has begun,
    // and records sets how far it must have got.
    bool inFirmware(size_t records) {
        return unit().mode() == VirtualUnit::Mode::BootLoader && unit().flashRecords().size() >= records;
    }
    // Hides the C library's signal() inside the tests, so a bare signal(SIGINT) sends one to
    // palmora. Setting a handler needs ::signal.
    void signal(int number) { ::kill(static_cast<pid_t>(running.processId()), number); }
    // Collects what is still unread. A test that has read part of stderr while waiting must put
    // that part back in front itself.
    Outcome finish() {
        EXPECT_TRUE(running.waitForFinished(60000));
        Outcome outcome;
        outcome.exitCode = running.exitStatus() == QProcess::NormalExit ? running.exitCode() : -1;
        outcome.out = running.readAllStandardOutput();
        outcome.err = running.readAllStandardError();
        outcome.json = QJsonDocument::fromJson(outcome.out).object();
        return outcome;
    }
    QString journal() const { return home.filePath(".local/state/palmora-tool/updates.jsonl"); }

    QProcess running;
    // Compared with the unit's flash records: equal after a completed update, larger than them
    // after an interrupted one.
    std::map<uint32_t, Bytes> image;
};

TEST_F(PalmoraStopTest, ASignalOutsideTheFirmwareStopsAtACommandAndPutsTheUnitBack) {
    const QString foreign = foreignBackupFile("foreign.k4t9");
    const QByteArray foreignBytes = readWholeFile(foreign);
    // A task, the signal to send, and the command whose count shows that the task has reached the
    // phase to be interrupted. The counted command is a read for backup and update, and a write
    // for restore.
    struct Case {
        QStringList arguments;
        int signal;
        int exitCode;
        uint8_t countedModId;  // the signal comes after a few of these
        const char* lastLine;
    };
    const std::vector<Case> cases{
        {{"backup", file("b.k4t9")},
         SIGINT,
         130,
         VirtualUnit::ModId::MemoryRead,
         "palmora: stopped by SIGINT: the unit runs its application; no file was written at "},
        {{"update", file("u.k4t9")},
         SIGTERM,
         143,
         VirtualUnit::ModId::MemoryRead,
         "palmora: stopped by SIGTERM: the update stopped before the firmware: the unit runs its old firmware"},
        {{"restore", foreign},
         SIGHUP,
         129,
         VirtualUnit::ModId::MemoryWrite,
         "palmora: stopped by SIGHUP: the unit runs its application with its configuration partly written; "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        // The count must start at zero for each case. Otherwise the reads of the backup would
        // satisfy the wait of the update at once, and the signal would come too early.
        unit().clearHistory();
        start(c.arguments);
        // With 8 ms per answer, 64 reads take at least half a second, so after the third there is
        // ample time for the signal to arrive before the backup is complete.
        ASSERT_TRUE(waitUntil([&] { return unit().commandCount(c.countedModId) >= 3; }));
        signal(c.signal);
        const Outcome outcome = finish();
        // 128 plus the signal's number, as shells report it: SIGINT is 2 and gives 130, SIGTERM is
        // 15 and gives 143, SIGHUP is 1 and gives 129.
        EXPECT_EQ(outcome.exitCode, c.exitCode) << outcome.err.toStdString();
        EXPECT_TRUE(outcome.errLines().last().startsWith(c.lastLine)) << outcome.errLines().last().toStdString();
        // It stopped well before the end, and not in the boot loader.
        EXPECT_LT(unit().commandCount(c.countedModId), 30u);
        EXPECT_EQ(unit().mode(), VirtualUnit::Mode::Application);
        EXPECT_TRUE(unit().flashRecords().empty());
    }
    EXPECT_FALSE(QFile::exists(file("b.k4t9")));
    EXPECT_FALSE(QFile::exists(file("u.k4t9")));
    EXPECT_EQ(readWholeFile(foreign), foreignBytes);
}

// A stop while the written data is read back comes after the writing: the configuration is
// whole, and the check the last line names finds it so.
TEST_F(PalmoraStopTest, AStopInTheReadBackSaysTheWritingHadFinished) {
    struct Case {
        QStringList arguments;
        int signal;
        const char* lastLine;
    };
    const QString foreign = foreignBackupFile("foreign.k4t9");
    const std::vector<Case> cases{
        {{"restore", foreign},
         SIGINT,
         "palmora: stopped by SIGINT: the unit runs its application with its configuration written whole; only the "
         "check of it was stopped: palmora verify "},
        {{"update", file("u.k4t9")},
         SIGTERM,
         "palmora: stopped by SIGTERM: the unit runs the new firmware with its configuration written whole; only the "
         "check of it was stopped: palmora verify "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        start(c.arguments);
        QByteArray err;
        // The unit's state cannot tell the read-back from other reads, so the moment is taken from
        // the state text on stderr. The text has to be gathered in err because reading it removes
        // it from the process.
        ASSERT_TRUE(waitUntil([&] {
            running.waitForReadyRead(10);
            err += running.readAllStandardError();
            return err.contains("Checking the written data");
        }));
        signal(c.signal);
        Outcome outcome = finish();
        // Joins the part read while waiting with the rest, so the outcome shows all of stderr
        // again.
        outcome.err.prepend(err);
        EXPECT_EQ(outcome.exitCode, 128 + c.signal) << outcome.err.toStdString();
        const QString last = outcome.errLines().last();
        EXPECT_TRUE(last.startsWith(c.lastLine)) << last.toStdString();
        EXPECT_TRUE(last.endsWith(c.arguments.last() + " checks it")) << last.toStdString();
        EXPECT_EQ(unit().mode(), VirtualUnit::Mode::Application);
        // Carries out the very command the last line recommends. It must succeed, which proves the
        // claim that the configuration was written whole.
        const Outcome checked = onUnit({"verify", c.arguments.last()});
        EXPECT_EQ(checked.exitCode, 0) << checked.err.toStdString();
    }
}

TEST_F(PalmoraStopTest, ASignalIgnoredAtStartStaysIgnored) {
    // As under nohup: SIGHUP comes in ignored, so a closed session does not stop the task.
    running.setChildProcessModifier([] { ::signal(SIGHUP, SIG_IGN); });
    const QString path = file("n.k4t9");
    start({"backup", path});
    ASSERT_TRUE(waitUntil([&] { return unit().commandCount(VirtualUnit::ModId::MemoryRead) >= 3; }));
    signal(SIGHUP);
    // The others still stop it.
    ASSERT_TRUE(waitUntil([&] { return unit().commandCount(VirtualUnit::ModId::MemoryRead) >= 6; }));
    // Three more reads after the SIGHUP have shown that the task went on. Now SIGINT has to stop
    // it as usual, so leaving one signal ignored must not switch off the others.
    signal(SIGINT);
    const Outcome outcome = finish();
    EXPECT_EQ(outcome.exitCode, 130) << outcome.err.toStdString();
    EXPECT_TRUE(outcome.errLines().last().startsWith("palmora: stopped by SIGINT: ")) << outcome.err.toStdString();
    EXPECT_FALSE(outcome.err.contains("SIGHUP"));
}

TEST_F(PalmoraStopTest, AReaderThatGoesAwayNeverEndsTheTask) {
    // stdout and stderr are a pipe whose reader is gone, as in "palmora backup f 2>&1 | head -1"
    // once head has its line: every write fails.
    running.setChildProcessModifier([] {
        // The child makes the pipe itself and closes the reading end, so no reader exists from the
        // start. Writing to such a pipe raises SIGPIPE, which ends a process by default, or fails
        // with EPIPE if the signal is ignored.
        int ends[2];
        if (::pipe(ends) != 0) ::_exit(99);
        ::close(ends[0]);
        ::dup2(ends[1], STDOUT_FILENO);
        ::dup2(ends[1], STDERR_FILENO);
    });
    const QString path = file("p.k4t9");
    start({"backup", path});
    const Outcome outcome = finish();
    EXPECT_EQ(outcome.exitCode, 0);
    EXPECT_TRUE(QFileInfo(path).size() > 0);
    EXPECT_EQ(unit().mode(), VirtualUnit::Mode::Application);
    // Neither stdout nor stderr can carry a message here, so the log is the one place where the
    // lost output can be noted.
    QFile log(home.filePath(".local/state/palmora-tool/palmora.log"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(log.readAll().contains("can not be written (Broken pipe): its reader went away"));
}

TEST_F(PalmoraStopTest, OneSignalDuringTheFirmwareIsAnsweredWithAWarningAndTheUpdateGoesOn) {
    const QString path = file("u.k4t9");
    start({"update", path});
    // Five records written, so the old firmware is already damaged and a stop at this point would
    // leave the unit without a working one.
    ASSERT_TRUE(waitUntil([&] { return inFirmware(5); }));
    signal(SIGINT);
    const Outcome outcome = finish();
    EXPECT_EQ(outcome.exitCode, 0) << outcome.err.toStdString();
    // One signal gives exactly one warning. The count would also show a message repeated for every
    // record still to be written.
    EXPECT_EQ(outcome.err.count("stopping now would leave the unit without working firmware"), 1);
    EXPECT_EQ(unit().flashRecords(), image);
    EXPECT_EQ(unit().mode(), VirtualUnit::Mode::Application);
    EXPECT_TRUE(outcome.out.startsWith("update done in "));
}

TEST_F(PalmoraStopTest, ASecondSignalStopsTheFirmwareWriteAndRecoverFinishesTheUpdate) {
    const QString path = file("u.k4t9");
    const Bytes before = unit().memory();
    start({"update", path});
    ASSERT_TRUE(waitUntil([&] { return inFirmware(5); }));
    signal(SIGINT);
    // Standard signals are not queued: a second SIGINT sent while the first is pending would merge
    // with it, and palmora would see just one. The pause lets the first be dealt with.
    QThread::msleep(300);
    signal(SIGINT);
    const Outcome stopped = finish();
    EXPECT_EQ(stopped.exitCode, 130) << stopped.err.toStdString();
    EXPECT_EQ(unit().mode(), VirtualUnit::Mode::BootLoader);
    // Fewer records than the image has, so the write really was cut off and the recovery below has
    // something left to do.
    EXPECT_LT(unit().flashRecords().size(), image.size());
    EXPECT_TRUE(stopped.errLines().last().contains("without working firmware")) << stopped.err.toStdString();
    EXPECT_TRUE(stopped.errLines().last().endsWith("run palmora recover to finish the update"));
    auto kept = BackupFileLoader::loadBackup(path);
    ASSERT_TRUE(kept.ok());

    // The unit is named as unfinished until the recovery is done.
    const Outcome identified = onUnit({"--json", "identify"});
    const QJsonObject unfinished = identified.json.value("unfinishedUpdate").toObject();
    // The journal keeps the absolute path, so a later recover finds the backup whatever folder it
    // is started from.
    EXPECT_EQ(unfinished.value("backup").toString(), QFileInfo(path).absoluteFilePath());
    EXPECT_EQ(unfinished.value("port").toString(), port);

    // The delay served to place the signals. The recovery is not interrupted, so it can run at
    // full speed.
    unit().setResponseDelay(std::chrono::milliseconds(0));
    // Clears the clock, so the check for today's date below proves that the recovery set it.
    unit().setClock(std::nullopt);
    const Outcome recovered = onUnit({"--json", "recover"});
    ASSERT_EQ(recovered.exitCode, 0) << recovered.err.toStdString();
    EXPECT_EQ(recovered.json.value("task").toString(), "recover");
    EXPECT_EQ(recovered.json.value("file").toString(), QFileInfo(path).absoluteFilePath());
    EXPECT_EQ(recovered.json.value("verified").toBool(false), true);
    EXPECT_EQ(recovered.json.value("migratedFrom").toInt(), 2);
    EXPECT_EQ(unit().flashRecords(), image);
    EXPECT_EQ(unit().mode(), VirtualUnit::Mode::Application);
    // The same expectation as for an update that was not interrupted: the kept backup migrated
    // from layout 2 over the memory from before. The interruption must leave no trace in the
    // configuration.
    EXPECT_EQ(unit().memory(),
              memoryAfterRestore(before, migratedCopy(*kept.value(), sampleLayouts(), 2), *kept.value()));
    expectClockSetToday();

    EXPECT_FALSE(onUnit({"--json", "identify"}).json.contains("unfinishedUpdate"));
    // A finished recovery closes the journal entry, so a second one finds nothing and ends with
    // exit 2 as unusable input.
    const Outcome again = onUnit({"recover"});
    EXPECT_EQ(again.exitCode, 2);
    EXPECT_TRUE(again.err.contains("nothing to recover"));
}

TEST_F(PalmoraStopTest, AnUpdateKilledInTheFirmwareIsFinishedDespiteADamagedJournalLine) {
    const QString path = file("k.k4t9");
    start({"update", path});
    ASSERT_TRUE(waitUntil([&] { return inFirmware(5); }));
    // SIGKILL cannot be caught, so palmora writes nothing more after it. Whatever recover needs
    // must already have been in the journal when the kill came.
    running.kill();
    running.waitForFinished(10000);
    ASSERT_EQ(unit().mode(), VirtualUnit::Mode::BootLoader);

    QFile journalFile(journal());
    ASSERT_TRUE(journalFile.open(QIODevice::Append));
    // Breaks off in the middle of a key, as a line does when the process dies while writing it.
    // recover must pass over it and still use the lines before it.
    journalFile.write("{\"event\": \"step\", \"id\n");
    journalFile.close();

    // A kept backup that changed since is refused before anything is written.
    const QByteArray keptBytes = readWholeFile(path);
    QByteArray tampered = keptBytes;
    tampered[20] = tampered[20] == '0' ? '1' : '0';
    QFile keptFile(path);
    ASSERT_TRUE(keptFile.open(QIODevice::WriteOnly));
    keptFile.write(tampered);
    keptFile.close();
    // The number of records at the time of the kill. If it is the same after the refusal, recover
    // checked the backup before it wrote firmware.
    const size_t written = unit().flashRecords().size();
    unit().setResponseDelay(std::chrono::milliseconds(0));
    const Outcome refused = onUnit({"recover"});
    EXPECT_EQ(refused.exitCode, 2) << refused.err.toStdString();
    EXPECT_EQ(unit().flashRecords().size(), written);

    // The same file with its original bytes: now the recovery must go through, so the refusal
    // above was due to the changed content and did not use up the journal entry.
    ASSERT_TRUE(keptFile.open(QIODevice::WriteOnly));
    keptFile.write(keptBytes);
    keptFile.close();
    const Outcome recovered = onUnit({"recover"});
    ASSERT_EQ(recovered.exitCode, 0) << recovered.err.toStdString();
    EXPECT_TRUE(recovered.err.contains("is damaged and skipped"));
    EXPECT_EQ(unit().flashRecords(), image);
    EXPECT_EQ(unit().mode(), VirtualUnit::Mode::Application);
}

}  // namespace
