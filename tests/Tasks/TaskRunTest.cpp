#include <gtest/gtest.h>

#include <QFileInfo>
#include <QTemporaryDir>

#include "Tasks/TaskRun.h"
#include "Tasks/UnitError.h"
#include "TestSupport/LogCapture.h"
#include "USB/Device/Api/Hardware/DeviceInfo.h"
#include "USB/Device/Api/ProcessSupport.h"
#include "USB/Device/Api/ProcessTestSupport.h"

using namespace palmora;
using namespace palmora::test;

namespace {

TaskRun::Setup setupFor(TaskKind kind, const QString& file) {
    TaskRun::Setup setup;
    setup.kind = kind;
    setup.file = file;
    setup.resourceDirectory = PALMORA_TEST_RESOURCES;
    setup.loader = sampleLayouts();
    return setup;
}

// The whole way of one run on `unit`: prepared, attached, run, finished.
TaskRun::Outcome runOn(GradedUnit& unit, TaskRun::Setup setup) {
    auto run = TaskRun::create(std::move(setup));
    auto prepared = run->prepare();
    EXPECT_TRUE(prepared.ok()) << prepared.error()->describe();
    auto attached = run->attach(unit.device, DeviceStatus::Valid, "loopback");
    EXPECT_TRUE(attached.ok()) << attached.error()->describe();
    if (!prepared.ok() || !attached.ok()) return {};
    return run->finish(runToEnd(run->process()));
}

}  // namespace

// Each task kind through the one run, with and without a unit that fails it: what becomes of the
// file is the run's to settle.
TEST(TaskRunTest, EachTaskRunsAndSettlesItsFile) {
    using After = BackupTarget::AfterFailure;
    struct Case {
        const char* name;
        TaskKind kind;
        std::optional<uint8_t> failingCommand;
        BackupTarget::Placeholder placeholder;
        After after;
        bool fileStays;
        unsigned skip = 0;  // the failing command's requests answered first
    };
    const Case cases[] = {
        {"backup", TaskKind::Backup, std::nullopt, BackupTarget::Placeholder::None, After::Untouched, true},
        {"failed backup removes its empty file", TaskKind::Backup, VirtualUnit::ModId::MemoryRead,
         BackupTarget::Placeholder::Create, After::Removed, false},
        {"restore", TaskKind::Restore, std::nullopt, BackupTarget::Placeholder::None, After::Untouched, true},
        {"failed restore leaves its backup", TaskKind::Restore, VirtualUnit::ModId::MemoryWrite,
         BackupTarget::Placeholder::None, After::Untouched, true},
        {"verify", TaskKind::Verify, std::nullopt, BackupTarget::Placeholder::None, After::Untouched, true},
        {"update", TaskKind::Update, std::nullopt, BackupTarget::Placeholder::None, After::Untouched, true},
        // The update reads its backup in the boot loader; the second start is the firmware's.
        {"failed update keeps the backup it wrote", TaskKind::Update, VirtualUnit::ModId::StartBootLoader,
         BackupTarget::Placeholder::Create, After::KeptBackup, true, 1},
    };
    LogCapture log{spdlog::level::critical};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString path = dir.filePath("unit.k4t9");
        GradedUnit unit;
        // A restore and a verify read a backup of this unit, made by a run of its own.
        if (c.kind == TaskKind::Restore || c.kind == TaskKind::Verify) {
            ASSERT_EQ(runOn(unit, setupFor(TaskKind::Backup, path)).error, nullptr);
        }
        if (c.failingCommand)
            unit.unit->addFault(
                {.kind = VirtualUnit::Fault::Kind::ErrorAnswer, .modId = c.failingCommand, .skip = c.skip, .count = 0});
        auto setup = setupFor(c.kind, path);
        setup.placeholder = c.placeholder;
        const auto outcome = runOn(unit, std::move(setup));
        EXPECT_EQ(outcome.error != nullptr, c.failingCommand.has_value())
            << (outcome.error ? outcome.error->describe() : "");
        EXPECT_EQ(outcome.file, c.after) << (outcome.error ? outcome.error->describe() : "");
        EXPECT_EQ(QFileInfo::exists(path), c.fileStays);
    }
}

// The grade rule is applied at the unit: a forbidden task builds no process and touches nothing.
TEST(TaskRunTest, TheGradeDecidesWhichTasksAUnitMayRun) {
    QTemporaryDir dir;
    const QString path = dir.filePath("unit.k4t9");
    GradedUnit unit{DeviceStatus::OnlyBackup};
    ASSERT_EQ(runOn(unit, setupFor(TaskKind::Backup, path)).error, nullptr);
    const QString copy = dir.filePath("copy.k4t9");
    for (const TaskKind kind : {TaskKind::Backup, TaskKind::Verify, TaskKind::Restore, TaskKind::Update}) {
        SCOPED_TRACE(static_cast<int>(kind));
        const bool reads = kind == TaskKind::Restore || kind == TaskKind::Verify;
        auto run = TaskRun::create(setupFor(kind, reads ? path : copy));
        ASSERT_TRUE(run->prepare().ok());
        auto attached = run->attach(unit.device, DeviceStatus::OnlyBackup, "/dev/ttyUSB0");
        if (gradeAllows(DeviceStatus::OnlyBackup, kind)) {
            EXPECT_TRUE(attached.ok());
            EXPECT_NE(run->process(), nullptr);
            continue;
        }
        ASSERT_FALSE(attached.ok());
        const auto* error = attached.error()->as<UnitError>();
        ASSERT_NE(error, nullptr);
        EXPECT_EQ(error->kind(), UnitError::Case::GradeForbids);
        EXPECT_EQ(error->port(), "/dev/ttyUSB0");
        EXPECT_EQ(run->process(), nullptr);
        EXPECT_FALSE(QFileInfo::exists(copy));
    }
}

// Unusable inputs are refused before any unit is attached.
TEST(TaskRunTest, UnusableInputsAreRefusedBeforeTheUnit) {
    QTemporaryDir dir;
    struct Case {
        TaskKind kind;
        QString file;
        std::optional<QString> image;
        TaskInputError::Case expected;
    };
    const Case cases[] = {
        {TaskKind::Restore, dir.filePath("absent.k4t9"), std::nullopt, TaskInputError::Case::BackupMissing},
        {TaskKind::Verify, dir.path(), std::nullopt, TaskInputError::Case::PathIsFolder},
        {TaskKind::Backup, dir.path(), std::nullopt, TaskInputError::Case::PathIsFolder},
        {TaskKind::Update, dir.filePath("new.k4t9"), dir.filePath("absent.hex"), TaskInputError::Case::FirmwareMissing},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        auto setup = setupFor(c.kind, c.file);
        setup.firmware.explicitHexFilePath = c.image;
        auto run = TaskRun::create(std::move(setup));
        auto prepared = run->prepare();
        ASSERT_FALSE(prepared.ok());
        const auto* error = prepared.error()->as<TaskInputError>();
        ASSERT_NE(error, nullptr) << prepared.error()->describe();
        EXPECT_EQ(error->kind(), c.expected);
    }
}

// Every task kind honours the stop token its run was handed: cancelled at the run's first phase,
// it ends with the stop and leaves the unit in its application.
TEST(TaskRunTest, EveryTaskKindStopsWhenAsked) {
    LogCapture log{spdlog::level::critical};
    for (const TaskKind kind : {TaskKind::Backup, TaskKind::Restore, TaskKind::Verify, TaskKind::Update}) {
        SCOPED_TRACE(static_cast<int>(kind));
        QTemporaryDir dir;
        const QString path = dir.filePath("unit.k4t9");
        GradedUnit unit;
        if (kind == TaskKind::Restore || kind == TaskKind::Verify) {
            ASSERT_EQ(runOn(unit, setupFor(TaskKind::Backup, path)).error, nullptr);
        }
        CancellationTokenSource stop;
        auto setup = setupFor(kind, path);
        setup.stop = stop.token;
        auto run = TaskRun::create(std::move(setup));
        ASSERT_TRUE(run->attach(unit.device, DeviceStatus::Valid, "loopback").ok());
        EXPECT_TRUE(run->process()->canStop());
        ProcessRecorder recorder;
        recorder.onState = [&](const std::string&) { (void)stop.cancel(); };
        run->process()->startAsync(recorder.progress(), recorder.state(), recorder.completion());
        const ErrorPtr error = recorder.waitForEnd(60);
        EXPECT_TRUE(isStop(error)) << (error ? error->describe() : "the run went to its end");
        EXPECT_EQ(unit.unit->mode(), VirtualUnit::Mode::Application);
    }
}
