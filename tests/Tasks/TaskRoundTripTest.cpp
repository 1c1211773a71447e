#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "Tasks/BackupCatalogue.h"
#include "Tasks/TaskPreparation.h"
#include "TestSupport/LogCapture.h"
#include "USB/Device/Api/Hardware/DeviceInfo.h"
#include "USB/Device/Api/ProcessTestSupport.h"
#include "USB/Device/Api/Verify/VerifyApi.h"
#include "USB/Device/Api/Verify/VerifyError.h"
#include "VirtualUnit.h"

using namespace palmora;
using namespace palmora::test;

namespace {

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
    auto plan = TaskPreparation::planRestore(*backup, loader, 1, 2);
    ASSERT_TRUE(plan.ok());
    // The read back covers every cell written, the padding (the backup's own bytes) included.
    const auto& expected = plan.value().expected;
    size_t differing = 0;
    for (const auto& [address, entry] : expected.entries()) differing += before[address] != entry.data;
    ASSERT_EQ(mismatch->differences().size(), differing);
    for (const auto& d : mismatch->differences()) {
        EXPECT_EQ(d.found, before[d.address]);
        EXPECT_EQ(d.expected, expected.entries().at(d.address).data);
    }
    const auto flags = std::find_if(mismatch->differences().begin(), mismatch->differences().end(),
                                    [](const MemoryDifference& d) { return d.address == 0x200; });
    ASSERT_NE(flags, mismatch->differences().end());
    EXPECT_EQ(flags->item, "Settings.0.Flags.0");
    EXPECT_EQ(on.unit->mode(), VirtualUnit::Mode::Application);

    // Without the read back the same restore reports success.
    EXPECT_EQ(runToEnd(TaskPreparation::makeRestoreProcess(on.device, backup, loader, {}, {std::nullopt, false})),
              nullptr);
}

namespace {

// The simulated unit on older firmware: build 0x19, whose memory is in layout 1.
struct OlderUnit : LoopbackUnit {
    OlderUnit() {
        Bytes answer = VirtualUnit::defaultVersionAnswer();
        answer[3] = 0x19;
        unit->setVersionAnswer(answer);
        VersionInfo version;
        version.firmwareBuild = 0x19;
        device->setInfo(std::make_shared<DeviceInfo>(version, DeviceStatus::Valid));
    }
};

// A memory unlike the unit's own, so that every cell a task writes shows.
Bytes otherMemory() {
    Bytes memory(VirtualUnit::kMemorySize);
    for (size_t a = 0; a < memory.size(); ++a) memory[a] = static_cast<uint8_t>(a * 13 + 7);
    return memory;
}

// The requests after the last write, by command code.
std::vector<uint8_t> requestsAfterLastWrite(const VirtualUnit& unit) {
    const auto all = unit.receivedRequests();
    std::vector<uint8_t> after;
    for (const auto& r : all) {
        if (r.modId == VirtualUnit::ModId::MemoryWrite)
            after.clear();
        else
            after.push_back(r.modId);
    }
    return after;
}

}  // namespace

// A layout-1 backup restored into a unit that runs layout 1's firmware lands at layout 1's
// addresses; layout 2's cells are left alone. The check reads back exactly the written runs,
// then the clock is the last thing set.
TEST(TaskRoundTripTest, ARestoreWritesTheLayoutTheUnitRuns) {
    LogCapture log{spdlog::level::warn};
    OlderUnit on;
    auto loader = sampleLayouts();
    VirtualUnit other;
    const Bytes memory = otherMemory();
    other.writeMemory(0, memory);
    auto backup = backupOf(other, 0, 0x1FF);
    const Bytes before = on.unit->memory();

    std::optional<MigrationReport> report;
    TaskPreparation::TaskChoices choices{1, true};
    choices.onMigration = [&](const MigrationReport& r) { report = r; };
    ASSERT_EQ(runToEnd(TaskPreparation::makeRestoreProcess(on.device, backup, loader, {}, std::move(choices))),
              nullptr);
    ASSERT_TRUE(report);
    EXPECT_EQ(report->from, 1);
    EXPECT_EQ(report->to, 1);
    EXPECT_TRUE(report->defaulted.empty());

    const Bytes after = on.unit->memory();
    EXPECT_EQ(Bytes(after.begin(), after.begin() + 0x14), Bytes(memory.begin(), memory.begin() + 0x14));
    EXPECT_EQ(after[0x14], memory[0x14] & 0xF7) << "Flags, its one uncovered bit cleared";
    for (uint32_t a = 0x180; a < 0x181; ++a) EXPECT_EQ(after[a], before[a]) << "layout 2's TxPower";
    for (uint32_t a = 0x200; a < 0x204; ++a) EXPECT_EQ(after[a], before[a]) << "layout 2's Settings";

    const auto plan = TaskPreparation::planRestore(*backup, loader, 1, 1);
    ASSERT_TRUE(plan.ok());
    const auto reads = VerifyApi::readRuns(plan.value().expected);
    EXPECT_EQ(on.unit->commandCount(VirtualUnit::ModId::MemoryRead), reads.size());
    EXPECT_LE(reads.size(), RestoreApi::blocks(plan.value().data).size());
    const auto tail = requestsAfterLastWrite(*on.unit);
    ASSERT_GE(tail.size(), 3u);
    EXPECT_EQ(tail.front(), VirtualUnit::ModId::StartBootLoader);
    EXPECT_EQ(tail[tail.size() - 2], VirtualUnit::ModId::StartApplication);
    EXPECT_EQ(tail.back(), VirtualUnit::ModId::SetTime) << "the clock is the last thing set";
    EXPECT_EQ(static_cast<size_t>(std::count(tail.begin(), tail.end(), VirtualUnit::ModId::MemoryRead)), reads.size());
}

// An update from firmware 0x19 (layout 1) to the image of build 0x1A (layout 2): the moved plain
// TxPower keeps its value at its new address, the new AutoOff takes its default, a padding cell
// the layout-1 backup has no byte for keeps the unit's own, and the read back finds it all.
TEST(TaskRoundTripTest, AnUpdateAcrossLayoutsCarriesEverySetting) {
    LogCapture log{spdlog::level::warn};
    QTemporaryDir dir;
    OlderUnit on;
    on.unit->setFirmwareBuildAfterFlash(0x1A);
    auto loader = sampleLayouts();
    const Bytes before = on.unit->memory();
    auto layout1 = loader->findConfiguration(*on.device->info());
    ASSERT_TRUE(layout1.ok());
    ASSERT_EQ(layout1.value().header.version, 1);

    std::optional<MigrationReport> report;
    TaskPreparation::TaskChoices choices{std::nullopt, true};
    choices.journalPath = dir.filePath("updates.jsonl");
    choices.onMigration = [&](const MigrationReport& r) { report = r; };
    ASSERT_EQ(runToEnd(TaskPreparation::makeUpdateProcess(on.device, layout1.value(), dir.filePath("unit.k4t9"),
                                                          sampleImage(), loader, {}, std::move(choices))),
              nullptr);
    ASSERT_TRUE(report);
    EXPECT_EQ(report->from, 1);
    EXPECT_EQ(report->to, 2);
    EXPECT_EQ(report->defaulted, (std::vector<std::string>{"Settings.0.AutoOff.0"}));
    EXPECT_TRUE(report->dropped.empty());

    const Bytes after = on.unit->memory();
    EXPECT_EQ(after[0x180], before[0x13]) << "TxPower moved with its value";
    EXPECT_EQ(after[0x201], 0x1E) << "AutoOff's default";
    EXPECT_EQ(after[0x202], before[0x202]) << "padding keeps the unit's own byte";
    EXPECT_EQ(after[0x203], before[0x203]);
    EXPECT_EQ(requestsAfterLastWrite(*on.unit).back(), VirtualUnit::ModId::SetTime);
}

// A read-back that fails ends the restore before the clock, with the unit back in its application.
TEST(TaskRoundTripTest, AFailedReadBackLeavesTheUnitInItsApplicationAndTheClockUnset) {
    LogCapture log{spdlog::level::err};
    GradedUnit on;
    auto backup = backupOf(*on.unit, 0, 0x3FF);
    on.unit->setErrorAnswer(VirtualUnit::ModId::MemoryRead, 9);
    ErrorPtr error = runToEnd(TaskPreparation::makeRestoreProcess(on.device, backup, sampleLayouts(), {}));
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->describe(), "DeviceError.CommunicationError(WriteInvalidAdr)");
    EXPECT_EQ(on.unit->mode(), VirtualUnit::Mode::Application);
    EXPECT_EQ(on.unit->commandCount(VirtualUnit::ModId::SetTime), 0u);
}
