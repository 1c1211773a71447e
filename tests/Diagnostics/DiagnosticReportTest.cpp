/*
 * Records task results through DiagnosticReport and reads them back by unit, as the latest result,
 * and inside a composed report. The fixture points XDG_STATE_HOME at a temporary folder, so the
 * record file starts out absent in each test. The tests cover how a unit is identified, how a file
 * holding a single record is taken over, and how concurrent writers and the limit on units are
 * handled.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <thread>

#include "Diagnostics/DiagnosticReport.h"

using namespace palmora;

namespace {

// Each test keeps its records in a folder of its own.
class DiagnosticReportTest : public ::testing::Test {
protected:
    // This has to precede the first use of DiagnosticReport in a test, because the record's path
    // depends on the variable.
    void SetUp() override {
        saved = qgetenv("XDG_STATE_HOME");
        qputenv("XDG_STATE_HOME", state.path().toLocal8Bit());
    }
    // The environment belongs to the whole process, so the former value goes back for the tests
    // that follow.
    void TearDown() override { qputenv("XDG_STATE_HOME", saved); }
    static QJsonObject result(const char* task, bool ok) { return {{"task", task}, {"ok", ok}}; }

    // Deletes the folder and the records in it when the fixture is destroyed, which is after
    // TearDown.
    QTemporaryDir state;
    QByteArray saved;
};

// A unit is known by its serial number, or by its port when the serial is empty or missing.
TEST_F(DiagnosticReportTest, EachUnitKeepsItsOwnLastResultBySerialElsePort) {
    const QJsonObject withSerial{{"port", "/dev/ttyUSB0"}, {"serial", "FT4XK2Q1"}};
    const QJsonObject withoutSerial{{"port", "/dev/pts/5"}, {"serial", ""}};
    DiagnosticReport::recordLastResult(result("backup", false), withSerial);
    DiagnosticReport::recordLastResult(result("update", true), withoutSerial);
    // The same unit on another port is the same unit.
    DiagnosticReport::recordLastResult(result("restore", true), QJsonObject{{"port", "/dev/ttyUSB3"}, {"serial", "FT4XK2Q1"}});

    EXPECT_EQ(DiagnosticReport::recordedResult("FT4XK2Q1")->value("task").toString(), "restore");
    EXPECT_EQ(DiagnosticReport::recordedUnit("FT4XK2Q1")->value("port").toString(), "/dev/ttyUSB3");
    EXPECT_EQ(DiagnosticReport::recordedResult("/dev/pts/5")->value("task").toString(), "update");
    // The port of a unit that has a serial is no key to its record.
    EXPECT_FALSE(DiagnosticReport::recordedResult("/dev/ttyUSB0"));
    // Without a unit named: the latest.
    EXPECT_EQ(DiagnosticReport::recordedResult()->value("task").toString(), "restore");

    // A report of a named unit carries that unit's last task, and none for a unit never seen.
    DiagnosticReport::Contents contents{"palmora", "1.0", withoutSerial, std::nullopt};
    const QString text = DiagnosticReport::compose(contents);
    // Cuts out the text between the heading of this section and the next heading, so that a match
    // elsewhere in the report does not count.
    const QString lastTask = text.section("== last task\n", 1).section("\n== ", 0, 0);
    EXPECT_TRUE(lastTask.contains("\"update\"")) << lastTask.toStdString();
    contents.unit = QJsonObject{{"port", "/dev/ttyUSB9"}};
    EXPECT_TRUE(DiagnosticReport::compose(contents).contains("== last task\n(none)\n"));
}

// The file holds one result and one unit at its top level, where the present form has a "units"
// object.
TEST_F(DiagnosticReportTest, ARecordOfOneUnitAsEarlierVersionsWroteItIsThatUnitsAndKept) {
    // Opening a QFile does not create missing folders, and nothing has been recorded yet that
    // would have.
    QDir().mkpath(state.filePath("palmora-tool"));
    QFile old(DiagnosticReport::recordPath());
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write(R"({"time": "2026-12-01T10:00:00", "result": {"task": "backup", "ok": true}, "unit": {"port": "/dev/ttyUSB0"}})");
    old.close();
    EXPECT_EQ(DiagnosticReport::recordedResult()->value("task").toString(), "backup");
    DiagnosticReport::recordLastResult(result("verify", true), QJsonObject{{"port", "/dev/ttyUSB1"}});
    // The rewrite for ttyUSB1 must carry the older record over.
    EXPECT_EQ(DiagnosticReport::recordedResult("/dev/ttyUSB0")->value("task").toString(), "backup");
    EXPECT_EQ(DiagnosticReport::recordedResult()->value("task").toString(), "verify");
}

// Units ending at once, from threads of one program: none loses its record to another's rewrite.
TEST_F(DiagnosticReportTest, RecordsWrittenAtOnceFromManyThreadsAreAllKept) {
    // Eight threads record five results each under a port of their own. A rewrite based on a stale
    // read would drop another thread's unit.
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([t] {
            for (int i = 0; i < 5; ++i)
                DiagnosticReport::recordLastResult(result("backup", i % 2 == 0),
                                                   QJsonObject{{"port", QString("/dev/ttyUSB%1").arg(t)}});
        });
    for (auto& thread : threads) thread.join();
    for (int t = 0; t < 8; ++t) EXPECT_TRUE(DiagnosticReport::recordedResult(QString("/dev/ttyUSB%1").arg(t))) << t;

    // Beyond the bound the oldest go.
    std::vector<DiagnosticReport::UnitResult> many;
    // With the eight units from the threads this makes 13 more than the bound, so 13 must go.
    for (int u = 0; u < DiagnosticReport::kRecordedUnits + 5; ++u)
        many.push_back({result("identify", true), QJsonObject{{"serial", QString("S%1").arg(u)}}});
    DiagnosticReport::recordLastResults(many);
    QFile file(DiagnosticReport::recordPath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(QJsonDocument::fromJson(file.readAll()).object().value("units").toObject().size(),
              DiagnosticReport::kRecordedUnits);
    EXPECT_EQ(DiagnosticReport::recordedResult()->value("task").toString(), "identify");
}

}  // namespace
