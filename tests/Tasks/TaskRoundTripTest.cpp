/*
 * Runs whole backup, restore and update processes against a simulated unit and compares its memory
 * before and after. A recorder takes the callbacks of each process and waits for its end, where a
 * null error means success. One test sends the unit's own memory through a file and back, or
 * through an update; the other makes the unit drop writes and checks what the verification
 * reports.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "Tasks/BackupCatalogue.h"
#include "Tasks/TaskPreparation.h"
#include "TestSupport/LogCapture.h"
#include "USB/Device/Api/Hardware/DeviceInfo.h"
#include "USB/Device/Api/ProcessTestSupport.h"
#include "USB/Device/Api/Verify/VerifyError.h"

using namespace palmora;
using namespace palmora::test;

namespace {

// The process reports through callbacks taken from the local recorder, so this function has to
// wait for the end before it returns.
ErrorPtr runToEnd(const ProcessPtr& process) {
    ProcessRecorder recorder;
    process->startAsync(recorder.progress(), recorder.state(), recorder.completion());
    return recorder.waitForEnd(60);
}

// The simulated unit as discovery grades it: firmware build 0x1A, whose memory is in layout 2.
struct GradedUnit : LoopbackUnit {
    // The catalogue entry checked after a backup must show this firmware build, and layout 2 for
    // it.
    GradedUnit() {
        VersionInfo version;
        version.firmwareBuild = 0x1A;
        device->setInfo(std::make_shared<DeviceInfo>(version, DeviceStatus::Valid));
    }
};

// An ASSERT needs a function that returns void, so a failed load is recorded with EXPECT and the
// caller goes on with an empty image.
HexFile sampleImage() {
    auto image = TaskPreparation::loadFirmware(PALMORA_TEST_RESOURCES, ExperimentelOptions{});
    EXPECT_TRUE(image.ok());
    return image.ok() ? image.value() : HexFile{};
}

}  // namespace

// With the sample layouts layout 2 moves a bit-field item and adds others; a backup and a restore
// on one unit, or an update to the same firmware, must give the unit back its memory unchanged.
TEST(TaskRoundTripTest, BackupThenRestoreAndAnUpdateLeaveTheMemoryAsItWas) {
    LogCapture log{spdlog::level::warn};
    for (const bool update : {false, true}) {
        SCOPED_TRACE(update ? "update to the same firmware" : "backup, then restore");
        QTemporaryDir dir;
        const QString path = dir.filePath("unit.k4t9");
        // Each pass gets its own folder and unit, so the update cannot profit from what the
        // restore left behind.
        GradedUnit on;
        auto loader = sampleLayouts();
        const Configuration newest = newestSampleLayout();
        const Bytes before = on.unit->memory();

        if (update) {
            // The update gets a backup path as well; the catalogue check below expects a recorded
            // file there after either branch.
            ASSERT_EQ(runToEnd(TaskPreparation::makeUpdateProcess(on.device, newest, path, sampleImage(), loader, {})),
                      nullptr);
        } else {
            ASSERT_EQ(runToEnd(TaskPreparation::makeBackupProcess(on.device, newest, path, {}, loader)), nullptr);
            auto loaded = TaskPreparation::loadBackup(path);
            ASSERT_TRUE(loaded.ok());
            auto origin = TaskPreparation::restoreOrigin(*loaded.value(), *loader);
            ASSERT_TRUE(origin.ok());
            EXPECT_EQ(origin.value().layout, 2);
            // The layout must come from the entry that the backup process has just recorded, not
            // from another source.
            EXPECT_EQ(origin.value().source, TaskPreparation::MigrationOrigin::Source::Catalogue);
            ASSERT_EQ(runToEnd(TaskPreparation::makeRestoreProcess(on.device, loaded.value(), loader, {})), nullptr);
        }
        // Every described address, then every other one (padding and what no layout names).
        auto written = migratedCopy(*backupOf(*on.unit, 0, 0x3FF), loader, 2);
        // With an empty copy the next loop would compare nothing and pass.
        ASSERT_FALSE(written.empty());
        const Bytes after = on.unit->memory();
        for (const auto& [address, entry] : written.entries())
            ASSERT_EQ(after[address], before[address]) << "address " << address;
        for (size_t a = 0; a < before.size(); ++a) ASSERT_EQ(after[a], before[a]) << "address " << a;

        // The key is read from the written file itself, so the entry must match what is really on
        // disk.
        const auto recorded = BackupCatalogue().find(BackupCatalogue::hashLineOfFile(path).value_or(""));
        ASSERT_TRUE(recorded.has_value()) << "every backup the tool writes is in the catalogue";
        EXPECT_EQ(recorded->layout, 2);
        EXPECT_EQ(recorded->version->firmwareBuild, 0x1A);
        EXPECT_EQ(recorded->file, path);
    }
}

// A unit that acknowledges writes but keeps its memory: the read back finds it and names the items.
TEST(TaskRoundTripTest, VerifyFindsAUnitThatSwallowsWrites) {
    LogCapture log{spdlog::level::warn};
    GradedUnit on;
    auto loader = sampleLayouts();
    VirtualUnit other;
    // The backup comes from a second unit with other contents. A backup of the tested unit itself
    // would match its memory even when the writes are lost.
    other.fillMemory(0x5A);
    auto backup = backupOf(other, 0, 0x3FF);
    on.unit->addFault(
        {.kind = VirtualUnit::Fault::Kind::SwallowWrite, .modId = VirtualUnit::ModId::MemoryWrite, .count = 0});
    const Bytes before = on.unit->memory();

    ErrorPtr error = runToEnd(TaskPreparation::makeRestoreProcess(on.device, backup, loader, {}));
    ASSERT_NE(error, nullptr);
    const auto* mismatch = error->as<VerifyError>();
    ASSERT_NE(mismatch, nullptr) << error->describe();
    EXPECT_EQ(on.unit->memory(), before);
    // The expected bytes are worked out apart from the process, here from layout 1, whereas the
    // test above uses layout 2.
    const auto expected = migratedCopy(*backup, loader, 1);
    size_t differing = 0;
    // Each comparison adds 0 or 1. An address where the unit already holds the migrated byte adds
    // 0, since a lost write cannot be seen there.
    for (const auto& [address, entry] : expected.entries()) differing += before[address] != entry.data;
    ASSERT_EQ(mismatch->differences().size(), differing);
    for (const auto& d : mismatch->differences()) {
        // The writes were dropped, so the byte read back must be the one from before the restore.
        EXPECT_EQ(d.found, before[d.address]);
        EXPECT_EQ(d.expected, expected.entries().at(d.address).data);
    }
    const auto flags = std::find_if(mismatch->differences().begin(), mismatch->differences().end(),
                                    [](const MemoryDifference& d) { return d.address == 0x200; });
    // The iterator is dereferenced next, so the test must stop here when no difference lies at
    // 0x200.
    ASSERT_NE(flags, mismatch->differences().end());
    EXPECT_EQ(flags->item, "Settings.1.Flags.0");
    // A failed verification must still leave the unit in application mode.
    EXPECT_EQ(on.unit->mode(), VirtualUnit::Mode::Application);

    // Without the read back the same restore reports success.
    EXPECT_EQ(runToEnd(TaskPreparation::makeRestoreProcess(on.device, backup, loader, {}, {std::nullopt, false})), nullptr);
}
