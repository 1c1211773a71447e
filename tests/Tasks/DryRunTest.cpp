/*
 * Runs dry runs against a simulated unit and compares what they announce with what really happens.
 * A dry run reads the unit's memory, migrates either a given backup or that memory, and leaves the
 * result in a ChangePreview. The tests set this against the unit's memory and its count of
 * received commands, and against a real restore that follows on the same unit. Other tests cover
 * the migration report alone and a stop during the run.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "Configuration/SettingsDiff.h"
#include "Tasks/DryRunProcess.h"
#include "Tasks/TaskPreparation.h"
#include "TestSupport/LogCapture.h"
#include "USB/Device/Api/Hardware/DeviceInfo.h"
#include "USB/Device/Api/ProcessSupport.h"
#include "USB/Device/Api/ProcessTestSupport.h"
#include "USB/Device/ProtocolCodes.h"

using namespace palmora;
using namespace palmora::test;

namespace {

// Another unit's memory, so that restoring it changes this one.
std::shared_ptr<BackupFile> foreignBackup() {
    // Every fifth cell gets a quarter of its address over the 0x3C filling: address 10 gets 2, and
    // the last one, 1020, gets 255, so the cast to a byte loses nothing.
    VirtualUnit other;
    other.fillMemory(0x3C);
    for (uint32_t a = 0; a < 0x400; a += 5) other.writeMemory(a, {static_cast<uint8_t>(a >> 2)});
    return backupOf(other, 0, 0x3FF);
}

// Reads the memory by the newest layout, whatever layout a backup came from. A failed decode is
// reported and gives empty settings, so the caller never takes the value of a failed result.
BackupSettings decodedMemory(const VirtualUnit& unit) {
    auto settings = BackupSettings::decode(newestSampleLayout(), *backupOf(unit, 0, 0x3FF));
    EXPECT_TRUE(settings.ok());
    return settings.ok() ? settings.value() : BackupSettings{};
}

// Equal memory alone would not show a write of the bytes already there, so the commands received
// are counted as well.
void expectNothingWritten(const VirtualUnit& unit, const Bytes& before) {
    EXPECT_EQ(unit.memory(), before);
    EXPECT_EQ(unit.commandCount(ProtocolCodes::MemoryWrite), 0u);
    EXPECT_EQ(unit.commandCount(ProtocolCodes::SetTime), 0u);
    EXPECT_TRUE(unit.flashRecords().empty());
    EXPECT_FALSE(unit.clock().has_value());
    EXPECT_EQ(unit.mode(), VirtualUnit::Mode::Application);
}

}  // namespace

// The dry run of a restore from either layout writes nothing, and lists exactly the settings that
// the real restore then changes, with the values it leaves.
TEST(DryRunTest, RestoreListsWhatTheRealRestoreThenWritesAndWritesNothing) {
    LogCapture log{spdlog::level::warn};
    for (const int64_t origin : {1, 2}) {
        SCOPED_TRACE("from layout " + std::to_string(origin));
        GradedUnit on;
        auto loader = sampleLayouts();
        auto backup = foreignBackup();
        const Bytes before = on.unit->memory();
        // Decoded before anything runs: this is the state the real restore is compared with
        // further down.
        const BackupSettings now = decodedMemory(*on.unit);

        // No target layout is given here, yet the preview has to name layout 2 as its target.
        auto dryRun = std::make_shared<DryRunProcess>(on.device, backup, origin, std::nullopt, loader, nullptr);
        ASSERT_EQ(runToEnd(dryRun), nullptr);
        expectNothingWritten(*on.unit, before);
        const ChangePreview& preview = dryRun->preview();
        EXPECT_EQ(preview.from, origin);
        EXPECT_EQ(preview.to, 2);
        ASSERT_FALSE(preview.changes.empty());

        // Runs on the same unit, which works as a comparison only because the dry run left it as
        // it was. The false leaves out the read back after writing.
        ASSERT_EQ(runToEnd(TaskPreparation::makeRestoreProcess(on.device, backup, loader, {}, {origin, false})),
                  nullptr);
        const auto written = SettingsDiff::compare(now, decodedMemory(*on.unit));
        // The sizes must match before the loop, which uses one index for both lists. The loop thus
        // also asks for the same order.
        ASSERT_EQ(written.differences.size(), preview.changes.size());
        for (size_t k = 0; k < written.differences.size(); ++k) {
            EXPECT_EQ(preview.changes[k].a, written.differences[k].a);
            EXPECT_EQ(preview.changes[k].b, written.differences[k].b);
        }
    }
}

// Layout 2 adds Settings.0.AutoOff.0 (written with its default) and drops nothing of layout 1;
// every other setting of layout 2 takes its value from the backup.
TEST(DryRunTest, MigrationReportNamesDefaultedAndDroppedSettings) {
    LogCapture log{spdlog::level::warn};
    auto loader = sampleLayouts();
    auto memory = foreignBackup();
    // The same memory serves as the unit's content and as the backup, so only the layout it is
    // read by differs between the two calls.
    auto fromOne = ChangePreview::find(*memory, *memory, 1, loader);
    ASSERT_TRUE(fromOne.ok()) << describe(fromOne.error());
    EXPECT_EQ(fromOne.value().defaulted, std::vector<std::string>{"Settings.0.AutoOff.0"});
    EXPECT_TRUE(fromOne.value().dropped.empty());
    const size_t settings = decodedMemory(VirtualUnit{}).settings().size();
    // One setting, AutoOff, comes from its default, so the carried ones are one fewer than layout
    // 2 has.
    EXPECT_EQ(fromOne.value().carried, settings - 1);

    auto same = ChangePreview::find(*memory, *memory, 2, loader);
    ASSERT_TRUE(same.ok());
    EXPECT_TRUE(same.value().changes.empty()) << "the unit already holds its own memory";
    EXPECT_TRUE(same.value().defaulted.empty());
    EXPECT_EQ(same.value().carried, settings);
}

// An update's dry run reads the unit once, migrates that memory and leaves firmware and memory alone.
TEST(DryRunTest, UpdateReadsOnceAndWritesNothing) {
    LogCapture log{spdlog::level::warn};
    GradedUnit on;
    auto loader = sampleLayouts();
    const Bytes before = on.unit->memory();
    // Without a backup the process takes the memory it reads from the unit. That is already in
    // layout 2, the target, so no change may be listed.
    auto dryRun = std::make_shared<DryRunProcess>(on.device, nullptr, 2, newestSampleLayout(), loader, nullptr);
    ASSERT_EQ(runToEnd(dryRun), nullptr);
    expectNothingWritten(*on.unit, before);
    // One start of the boot loader means the unit was entered for a single reading.
    EXPECT_EQ(on.unit->commandCount(ProtocolCodes::StartBootLoader), 1u);
    EXPECT_TRUE(dryRun->preview().changes.empty());
}

// Stopped, it ends with the stop and leaves the unit in its application, unchanged.
TEST(DryRunTest, StopEndsItWithTheUnitInItsApplication) {
    LogCapture log{spdlog::level::err};
    GradedUnit on;
    const Bytes before = on.unit->memory();
    auto dryRun =
        std::make_shared<DryRunProcess>(on.device, foreignBackup(), 2, std::nullopt, sampleLayouts(), nullptr);
    CancellationTokenSource stop;
    // Set before the start, so that the process has the token from its first step.
    dryRun->setStopToken(stop.token);
    ProcessRecorder recorder;
    // The first state report triggers the stop, so it arrives while the process is running. Later
    // reports cancel again, and the result is ignored.
    recorder.onState = [&](const std::string&) { (void)stop.cancel(); };
    dryRun->startAsync(recorder.progress(), recorder.state(), recorder.completion());
    const ErrorPtr error = recorder.waitForEnd(60);
    ASSERT_NE(error, nullptr);
    EXPECT_TRUE(isStop(error)) << describe(error);
    // Polled instead of read once, which gives the unit time to get back to its application.
    EXPECT_TRUE(eventually([&] { return on.unit->mode() == VirtualUnit::Mode::Application; }));
    EXPECT_EQ(on.unit->memory(), before);
    EXPECT_EQ(on.unit->commandCount(ProtocolCodes::MemoryWrite), 0u);
}
