/*
 * Runs the built command-line binary as a child process and checks its exit codes, its two output
 * streams and the files it leaves behind. The fixture's helper gives each run the same temporary
 * home, which lasts for one test, so a later run in a test sees the log and the last result of the
 * earlier ones. The log and report tests depend on that order: a simulated backup runs first, and
 * its traces are then looked for. The doctor test points the binary at a nearly empty system tree
 * instead of the real machine.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

namespace {

// What one finished run left. When stdout is not a JSON object, json() gives an empty object, so a
// lookup in it falls back to its default and the check fails without a crash.
struct Ran {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
    QJsonObject json() const { return QJsonDocument::fromJson(out).object(); }
};

// The built palmora with a private home and state folder, on the built-in simulated unit.
class CliConventionsTest : public ::testing::Test {
protected:
    Ran palmora(const QStringList& arguments, const QProcessEnvironment& extra = {}) const {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("HOME", home.path());
        env.insert("XDG_CONFIG_HOME", home.filePath(".config"));
        env.insert("XDG_STATE_HOME", home.filePath("state"));
        env.insert("XDG_DATA_HOME", home.filePath("data"));
        // A value inherited from the developer's shell would change what the runs find. Both go
        // before `extra` is applied, so a test can still set its own PALMORA_SYSROOT.
        env.remove("PALMORA_RESOURCES");
        env.remove("PALMORA_SYSROOT");
        // The expected texts are English, so the inherited LANG is replaced.
        env.insert("LANG", "C.UTF-8");
        for (const QString& key : extra.keys()) env.insert(key, extra.value(key));
        QProcess process;
        process.setProcessEnvironment(env);
        process.setWorkingDirectory(home.path());
        process.start(PALMORA_CLI_BINARY, arguments);
        EXPECT_TRUE(process.waitForFinished(60000)) << arguments.join(' ').toStdString();
        // After a crash exitCode() means nothing, so -1 takes its place; no test expects -1, and a
        // crash therefore fails the exit code check.
        return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1, process.readAllStandardOutput(),
                process.readAllStandardError()};
    }
    // Lies below the XDG_STATE_HOME set in palmora(); the two paths must change together.
    QString logFile() const { return home.filePath("state/palmora-tool/palmora.log"); }
    QTemporaryDir home;
};

TEST_F(CliConventionsTest, HelpAndVersionForms) {
    const Ran full = palmora({"-h"});
    EXPECT_EQ(full.exitCode, 0);
    for (const char* part : {"Exit codes", "PALMORA_RESOURCES", "$XDG_STATE_HOME/palmora-tool/",
                             "$XDG_DATA_HOME/palmora-tool/backups.jsonl", "updates.jsonl", "OnlyBackup", "InvalidUc",
                             "doctor", "report FILE", "--no-verify", "--from-layout"})
        EXPECT_TRUE(full.out.contains(part)) << part;
    // The long form must print the same bytes as the short one, so the parts need checking only
    // once.
    EXPECT_EQ(palmora({"--help"}).out, full.out);
    struct Case {
        QStringList arguments;
        const char* startsWith;
    };
    // The help option may stand before or after the command and still picks that command's page.
    // The version cases check only the name and the space after it, so a new version number breaks
    // nothing.
    for (const Case& c : {Case{{"backup", "--help"}, "Usage: palmora [OPTIONS] backup FILE"},
                          Case{{"--help", "doctor"}, "Usage: palmora [OPTIONS] doctor"},
                          Case{{"restore", "-h"}, "Usage: palmora [OPTIONS] restore FILE"}, Case{{"-V"}, "palmora "},
                          Case{{"--version"}, "palmora "}}) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        const Ran run = palmora(c.arguments);
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_TRUE(run.out.startsWith(c.startsWith)) << run.out.left(80).toStdString();
    }
}

TEST_F(CliConventionsTest, OptionValuesWithEqualsOrApartAndTheirErrors) {
    // Both forms of a value must parse alike. The status stays "Valid" although German is chosen,
    // because JSON values are not translated.
    for (const QStringList& arguments : {QStringList{"--simulate", "--json", "--lang=de", "identify"},
                                         QStringList{"--simulate", "--json", "--lang", "de", "identify"}}) {
        SCOPED_TRACE(arguments.join(' ').toStdString());
        const Ran run = palmora(arguments);
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        EXPECT_EQ(run.json().value("status").toString(), "Valid");
    }
    struct Case {
        QStringList arguments;
        const char* message;
    };
    for (const Case& c : {Case{{"--json=yes", "identify"}, "--json takes no value"},
                          Case{{"--port=", "identify"}, "--port needs a PATH"},
                          Case{{"--lang=xx", "ports"}, "the language xx is not shipped"},
                          Case{{"--lang=xx", "doctor"}, "the language xx is not shipped"},
                          Case{{"--no-verify", "backup", "f.k4t9"}, "--no-verify belongs to"},
                          Case{{"--from-layout=x", "restore", "f.k4t9"}, "--from-layout needs"},
                          Case{{"-x", "identify"}, "unknown option -x"}}) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        const Ran run = palmora(c.arguments);
        // Exit code 2 marks a usage error. The message goes to stderr and stdout stays empty, so a
        // script reading the output gets no half result.
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_TRUE(run.err.contains(c.message)) << run.err.toStdString();
        EXPECT_TRUE(run.out.isEmpty());
    }
}

TEST_F(CliConventionsTest, TheLogIsKeptByDefaultAtInfoAndDebugOnRequest) {
    // The first run creates the log that the rest of the test reads, so a failure here ends the
    // test.
    ASSERT_EQ(palmora({"--simulate", "backup", home.filePath("a.k4t9")}).exitCode, 0);
    QFile log(logFile());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QByteArray info = log.readAll();
    EXPECT_TRUE(info.contains(" info: ")) << info.toStdString();
    EXPECT_FALSE(info.contains(" debug: "));
    EXPECT_FALSE(info.contains(" warning: Device ")) << "a normal close is no warning";
    ASSERT_EQ(palmora({"--simulate", "--log-level=debug", "identify"}).exitCode, 0);
    // The file is still open at its end from the first read. Going back to the start takes in the
    // lines of the second run too, which holds only while that run writes into the same file and
    // does not replace it.
    log.seek(0);
    EXPECT_TRUE(log.readAll().contains(" debug: "));
    // --log-file alone logs at info into that file.
    const QString own = home.filePath("own.log");
    ASSERT_EQ(palmora({"--simulate", "--log-file", own, "identify"}).exitCode, 0);
    QFile ownLog(own);
    ASSERT_TRUE(ownLog.open(QIODevice::ReadOnly));
    const QByteArray written = ownLog.readAll();
    EXPECT_TRUE(written.contains(" info: "));
    EXPECT_FALSE(written.contains(" debug: "));
}

TEST_F(CliConventionsTest, TheReportHoldsVersionsUnitLastResultAndLog) {
    // The last result and the log lines looked for in the report come from this run; without it
    // the report would have no backup to tell of.
    ASSERT_EQ(palmora({"--simulate", "backup", home.filePath("r.k4t9")}).exitCode, 0);
    const QString report = home.filePath("report.txt");
    const Ran run = palmora({"report", report});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    QFile file(report);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    for (const char* part : {"tool:", "Qt:", "system:", "\"status\": \"Valid\"", "\"task\": \"backup\"", "\"ok\": true",
                             "Backup done in "})
        EXPECT_TRUE(text.contains(part)) << part << "\n" << text.toStdString();
    // "-" is standard output: the report and nothing else.
    const Ran out = palmora({"report", "-"});
    EXPECT_EQ(out.exitCode, 0) << out.err.toStdString();
    // Comparing the first 20 bytes is enough to show that the report begins at once, with no other
    // line before it.
    EXPECT_TRUE(out.out.startsWith(text.left(20))) << out.out.left(200).toStdString();
    EXPECT_FALSE(out.out.contains("report written to"));
    // The runs work in the home folder, so a "-" taken for a file name would show up here.
    EXPECT_FALSE(QFile::exists(home.filePath("-")));
    // A folder as the target and a file in a folder that does not exist are both refused with 2,
    // like a usage error.
    EXPECT_EQ(palmora({"report", home.path()}).exitCode, 2);
    EXPECT_EQ(palmora({"report", home.filePath("no/such/folder/r.txt")}).exitCode, 2);
}

TEST_F(CliConventionsTest, DoctorOnAFakeMachine) {
    QTemporaryDir root;
    // The USB device folder exists but is empty, so no converter can be found and the usb check
    // fails on whatever machine runs the test.
    QDir().mkpath(root.filePath("sys/bus/usb/devices"));
    QProcessEnvironment env;
    env.insert("PALMORA_SYSROOT", root.path());
    const Ran json = palmora({"--json", "doctor"}, env);
    EXPECT_EQ(json.exitCode, 1);
    const QJsonObject result = json.json();
    // The default is true, so a missing "ok" fails the check as well.
    EXPECT_FALSE(result.value("ok").toBool(true));
    const QJsonArray checks = result.value("checks").toArray();
    // first() below needs a filled array. A new doctor check has to raise this number.
    ASSERT_EQ(checks.size(), 8);
    const QJsonObject usb = checks.first().toObject();
    // QJsonObject returns its keys sorted, so this compares the set of keys and not the order of
    // printing.
    EXPECT_EQ(usb.keys(), (QStringList{"detail", "fix", "name", "ok"}));
    EXPECT_EQ(usb.value("name").toString(), "usb");
    EXPECT_FALSE(usb.value("fix").toString().isEmpty());
    const Ran text = palmora({"doctor"}, env);
    EXPECT_EQ(text.exitCode, 1);
    EXPECT_TRUE(text.out.contains("[FAIL] usb: ")) << text.out.toStdString();
    EXPECT_TRUE(text.out.contains("fix: "));
}

}  // namespace
