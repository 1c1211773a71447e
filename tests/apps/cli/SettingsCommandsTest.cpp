/*
 * Runs the built command line as a separate process and checks its exit codes, text and JSON for
 * show, diff and the dry runs of restore and update. Backup files are made from a virtual unit's
 * memory, so each expected byte can be worked out from the fill value and the flags. The dry runs
 * talk to a second virtual unit served on a pseudo-terminal in the test's own process, which lets
 * a test look into that unit afterwards and prove that nothing was written.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "PtyUnitServer.h"
#include "TestSupport/PrivateHome.h"
#include "USB/Device/Api/Backup/File/BackupFile.h"
#include "USB/Device/ProtocolCodes.h"

using namespace palmora;

namespace {

// The exit code stays -1 unless the process ended normally, so a crash can't pass for one of the
// expected codes. The JSON object stays empty when standard output holds anything but a JSON
// object.
struct Outcome {
    int exitCode = -1;
    QString out;
    QString err;
    QJsonObject json;
};

// show, diff and --dry-run of the built palmora, with a private home, against a unit served on a
// pseudo-terminal.
class SettingsCommandsTest : public ::testing::Test {
protected:
    // The server must be running before any command is given --port, as its port name is known
    // only once it has started.
    void SetUp() override {
        ASSERT_TRUE(home.isValid() && work.isValid());
        auto started = server.start();
        ASSERT_TRUE(started.ok()) << describe(started.error());
        port = QString::fromStdString(started.value());
    }

    // Blocks until the process ends, for at most 60 s. The working directory is the work folder,
    // which keeps stray relative files out of the home that stateFiles looks through.
    Outcome palmora(const QStringList& arguments) const {
        QProcess process;
        QProcessEnvironment env = test::privateEnvironment(home);
        process.setProcessEnvironment(env);
        process.setWorkingDirectory(work.path());
        process.start(PALMORA_CLI_BINARY, arguments);
        // An ASSERT can't be used here, since it returns without a value and this method has to
        // return an Outcome.
        EXPECT_TRUE(process.waitForFinished(60000)) << arguments.join(' ').toStdString();
        Outcome o;
        o.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
        o.out = QString::fromUtf8(process.readAllStandardOutput());
        o.err = QString::fromUtf8(process.readAllStandardError());
        const auto document = QJsonDocument::fromJson(o.out.toUtf8());
        if (document.isObject()) o.json = document.object();
        return o;
    }

    // A backup of a unit whose memory is `fill` with a few marks, written by hand (not catalogued).
    QString backupFile(const QString& name, uint8_t fill, uint8_t flags = 0x24) {
        // This unit only lends its memory and is not the one being served. The first 0x400 bytes
        // go into the file: the fill value everywhere except for the flags byte at 0x0014.
        VirtualUnit other;
        other.fillMemory(fill);
        other.writeMemory(0x0014, {flags});  // layout 1's Settings.0.Flags.0
        BackupFile backup;
        backup.addData(0, other.readMemory(0, 0x400));
        QString path = work.filePath(name);
        EXPECT_TRUE(backup.save(path).ok());
        return path;
    }

    // Lists what a run left in the data and state folders. Logs and last-result.json are left out,
    // so a dry run may write those without failing the test. A folder that was never created
    // counts as empty.
    QStringList stateFiles() const {
        QStringList files;
        for (const char* folder : {".local/share/palmora-tool", ".local/state/palmora-tool"})
            for (const auto& f : QDir(home.filePath(folder)).entryList(QDir::Files))
                if (!f.endsWith(".log") && f != "last-result.json") files << f;
        return files;
    }

    // The two folders are kept apart so that the backups a test writes into work are not mistaken
    // for files the program left in home.
    QTemporaryDir home;
    QTemporaryDir work;
    PtyUnitServer server;
    QString port;
};

}  // namespace

TEST_F(SettingsCommandsTest, ShowPrintsEverySettingAndSaysWhichLayout) {
    const QString path = backupFile("a.k4t9", 0x11);
    const Outcome text = palmora({"show", path});
    ASSERT_EQ(text.exitCode, 0) << text.err.toStdString();
    EXPECT_TRUE(text.err.contains("layout 1, the oldest")) << text.err.toStdString();
    // The channel's byte is the plain fill value 0x11. In the flags below, the volume keeps its
    // place in the byte instead of being shifted down: 0x24 & 0xF0 is 0x20, printed as 32.
    EXPECT_TRUE(text.out.contains(
        QRegularExpression(R"(^Radio\.0\.Channel\.0 +0x000010  11$)", QRegularExpression::MultilineOption)))
        << text.out.toStdString();
    // Layout 1's flags at 0x0014: 0x24 has Summertime (bit 2) set, Volume is the high nibble.
    EXPECT_TRUE(text.out.contains(
        QRegularExpression(R"(^Settings\.0\.Flags\.0 +0x000014  24  Buzzer=0 Backlight=0 Summertime=1 Volume=32$)",
                           QRegularExpression::MultilineOption)))
        << text.out.toStdString();

    // The same file is read again as if it were layout 2, so the bytes stay the same while names,
    // addresses and fields follow the other layout.
    const Outcome json = palmora({"show", "--json", "--from-layout", "2", path});
    ASSERT_EQ(json.exitCode, 0) << json.err.toStdString();
    EXPECT_EQ(json.json.value("task").toString(), "show");
    EXPECT_EQ(json.json.value("file").toString(), path);
    EXPECT_EQ(json.json.value("layout").toInt(), 2);
    const QJsonArray items = json.json.value("items").toArray();
    // The text output has one line for each setting of layout 1, so its newlines are the count to
    // compare with.
    EXPECT_EQ(items.size(), text.out.count('\n') + 1) << "layout 2 adds one setting";
    bool sawFlags = false;
    for (const auto& value : items) {
        const QJsonObject item = value.toObject();
        // The bit-field elements of the sample layouts: the flags, the auto-off and the timers' modes.
        EXPECT_EQ(item.contains("fields"),
                  item.value("item").toString().contains(QRegularExpression(R"(^Settings\.|\.Mode\.)")));
        if (item.value("item").toString() != "Settings.0.Flags.0") continue;
        sawFlags = true;
        // Layout 2 keeps the flags at 0x0200, where the file holds only the fill, so the byte is
        // 0x11 and not the 0x24 written at 0x0014.
        EXPECT_EQ(item.value("address").toString(), "0x000200");
        // Layout 2's flags: bits 4 to 7, and the low nibble moved up as the volume.
        EXPECT_EQ(item.value("bytes").toString(), "11");
        // 0x11 has bit 4 set, which is Buzzer, and bits 5 to 7 clear. Its low nibble is 1, moved
        // up by four bits to give a volume of 16.
        EXPECT_EQ(item.value("fields").toObject(),
                  (QJsonObject{{"Buzzer", 1}, {"Backlight", 0}, {"Summertime", 0}, {"KeyLock", 0}, {"Volume", 16}}));
    }
    // Without this, the checks on the flags would pass unnoticed if the loop never met that item.
    EXPECT_TRUE(sawFlags);
}

TEST_F(SettingsCommandsTest, UnusableFilesAreExitTwoWithTheCause) {
    const QString damaged = work.filePath("damaged.k4t9");
    // The undamaged good.k4t9 stays behind in the work folder and is used again by the cases
    // below.
    QFile::copy(backupFile("good.k4t9", 0x11), damaged);
    {
        // ReadWrite keeps the rest of the content, so a single byte is overwritten and the stored
        // hash no longer fits. The block closes the file, which flushes the change before a
        // process reads it.
        QFile f(damaged);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        f.seek(12);
        f.write("F");
    }
    struct Case {
        QStringList arguments;
        const char* cause;
    };
    const QString good = work.filePath("good.k4t9");
    // The diff case has the damaged file second, so the message has to name the file at fault and
    // not just the first argument.
    for (const auto& c : {Case{{"show", damaged}, "is not a valid backup"},
                          Case{{"show", work.filePath("missing.k4t9")}, "missing.k4t9"},
                          Case{{"show", "--from-layout", "9", good}, "no layout of version 9"},
                          Case{{"diff", good, damaged}, "damaged.k4t9 is not a valid backup"}}) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        const Outcome o = palmora(c.arguments);
        EXPECT_EQ(o.exitCode, 2);
        EXPECT_TRUE(o.err.contains(c.cause)) << o.err.toStdString();
        EXPECT_TRUE(o.out.isEmpty());
    }
    // With --json a failure still prints an object on standard output, carrying the error's name,
    // whereas the text runs above leave it empty.
    const Outcome json = palmora({"diff", "--json", damaged, good});
    EXPECT_EQ(json.exitCode, 2);
    EXPECT_EQ(json.json.value("task").toString(), "diff");
    EXPECT_EQ(json.json.value("error").toString(), "BackupFileError.InvalidHash");
}

// The exit codes tell three outcomes apart: 0 for equal, 1 for different, and 2 for files that
// can't be compared, as in the test above. Equal files print nothing.
TEST_F(SettingsCommandsTest, DiffExitsByWhetherTheSettingsDiffer) {
    const QString a = backupFile("a.k4t9", 0x11, 0x24);
    const QString same = backupFile("same.k4t9", 0x11, 0x24);
    const QString b = backupFile("b.k4t9", 0x11, 0x25);  // Buzzer 0 -> 1
    const Outcome equal = palmora({"diff", a, same});
    EXPECT_EQ(equal.exitCode, 0);
    EXPECT_TRUE(equal.out.isEmpty());

    const Outcome text = palmora({"diff", a, b});
    EXPECT_EQ(text.exitCode, 1);
    // 0x24 and 0x25 differ in bit 0 alone, so one setting is listed, and of its fields only the
    // one that changed.
    EXPECT_EQ(text.out, "Settings.0.Flags.0  24  25  Buzzer=0->1\n");

    const Outcome json = palmora({"diff", "--json", a, b});
    EXPECT_EQ(json.exitCode, 1);
    // The whole object is compared, so an extra or a missing key fails the test too.
    EXPECT_EQ(
        json.json,
        (QJsonObject{{"task", "diff"},
                     {"a", a},
                     {"b", b},
                     {"equal", false},
                     {"differences", QJsonArray{QJsonObject{{"item", "Settings.0.Flags.0"}, {"a", "24"}, {"b", "25"}}}},
                     {"onlyInA", QJsonArray{}},
                     {"onlyInB", QJsonArray{}}}));
}

TEST_F(SettingsCommandsTest, DryRunsListTheChangesAndWriteNothing) {
    VirtualUnit& unit = *server.unit();
    // A copy taken before the first run, to compare with the unit's memory at the end.
    const Bytes before = unit.memory();
    const QString path = backupFile("other.k4t9", 0x11);
    const QByteArray fileBefore = [&] {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();

    const Outcome restore = palmora({"--port", port, "--json", "restore", "--dry-run", path});
    ASSERT_EQ(restore.exitCode, 0) << restore.err.toStdString();
    EXPECT_TRUE(restore.json.value("dryRun").toBool());
    EXPECT_TRUE(restore.json.value("ok").toBool());
    EXPECT_FALSE(restore.json.contains("verified"));
    // The file is in layout 1 and the unit uses layout 2, so the settings are migrated first. The
    // setting that layout 1 lacks has no value in the file and gets its default.
    EXPECT_EQ(restore.json.value("migration").toObject().value("from").toInt(), 1);
    EXPECT_EQ(restore.json.value("migration").toObject().value("to").toInt(), 2);
    EXPECT_EQ(restore.json.value("migration").toObject().value("defaulted").toArray(),
              QJsonArray{"Settings.0.AutoOff.0"});
    const QJsonArray changes = restore.json.value("changes").toArray();
    ASSERT_FALSE(changes.isEmpty());
    const QJsonObject channel = changes.first().toObject();
    EXPECT_EQ(channel.value("item").toString(), "DeviceName.0.Name.0");
    EXPECT_EQ(channel.value("address").toString(), "0x000000");
    // 32 hex digits are 16 bytes, each the file's fill of 0x11.
    EXPECT_EQ(channel.value("to").toString(), QString(32, '1'));

    const QString target = work.filePath("update.k4t9");
    const Outcome update = palmora({"--port", port, "--json", "update", "--dry-run", target});
    ASSERT_EQ(update.exitCode, 0) << update.err.toStdString();
    // An update puts the unit's own settings back, so none of them is expected to change.
    EXPECT_TRUE(update.json.value("changes").toArray().isEmpty());
    const QJsonObject image = update.json.value("image").toObject();
    EXPECT_TRUE(image.value("file").toString().endsWith(".hex"));
    // A SHA-1 is 20 bytes, which makes 40 hex digits.
    EXPECT_EQ(image.value("sha1").toString().size(), 40);
    EXPECT_GT(image.value("records").toInt(), 0);
    // The unit already runs the image's version, 0x1A, and the dry run still reports the update
    // instead of refusing it.
    EXPECT_EQ(update.json.value("firmware").toObject(), (QJsonObject{{"from", 0x1A}, {"to", 0x1A}}));

    const Outcome text = palmora({"--port", port, "restore", "--dry-run", path});
    EXPECT_EQ(text.exitCode, 0);
    // The count comes from the JSON run above and must match, which also relies on that run having
    // left the unit as it was.
    EXPECT_TRUE(text.out.contains("restore would change " + QString::number(changes.size()) + " settings"))
        << text.out.toStdString();
    EXPECT_TRUE(text.out.contains("set to their defaults: Settings.0.AutoOff.0"));

    // Nothing written anywhere: memory, clock, FILE, the catalogue and the journal.
    EXPECT_EQ(unit.memory(), before);
    // Comparing the memory alone would miss a write of bytes that were already there, so the write
    // commands are counted as well.
    EXPECT_EQ(unit.commandCount(ProtocolCodes::MemoryWrite), 0u);
    EXPECT_FALSE(unit.clock().has_value());
    EXPECT_EQ(unit.mode(), VirtualUnit::Mode::Application);
    // The update was given this path for its backup, and a dry run must not create it.
    EXPECT_FALSE(QFile::exists(target));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), fileBefore);
    EXPECT_TRUE(stateFiles().isEmpty()) << stateFiles().join(' ').toStdString();
}

TEST_F(SettingsCommandsTest, DryRunFailsWhereTheTaskWould) {
    // A folder can't be written as a backup file, so the update has to be refused even though
    // nothing would be written in a dry run.
    const QString folder = work.filePath("folder");
    ASSERT_TRUE(QDir(work.path()).mkdir("folder"));
    EXPECT_EQ(palmora({"--port", port, "update", "--dry-run", folder}).exitCode, 2);
    EXPECT_EQ(palmora({"--port", port, "restore", "--dry-run", work.filePath("none.k4t9")}).exitCode, 2);
    EXPECT_EQ(palmora({"--port", port, "restore", "--dry-run", "--from-layout", "7", backupFile("x.k4t9", 1)}).exitCode,
              2);
    const Outcome json = palmora({"--port", port, "--json", "restore", "--dry-run", work.filePath("none.k4t9")});
    EXPECT_EQ(json.exitCode, 2);
    EXPECT_TRUE(json.json.value("dryRun").toBool());
    // The default of true makes a missing "ok" fail the test: the key has to be there and be
    // false.
    EXPECT_FALSE(json.json.value("ok").toBool(true));
    // The count covers all the runs above, which were given a working port, so each of them must
    // have failed on its arguments or files before asking the unit who it is.
    EXPECT_EQ(server.unit()->commandCount(ProtocolCodes::WhoAreYou), 0u) << "refused before the unit is touched";
    // A backup has no dry run, so the option is refused with the same exit code.
    EXPECT_EQ(palmora({"backup", "--dry-run", work.filePath("b.k4t9")}).exitCode, 2);
}
