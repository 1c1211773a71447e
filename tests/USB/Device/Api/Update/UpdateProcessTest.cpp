/*
 * Runs UpdateProcess from end to end against a simulated unit: back up the memory, write the
 * firmware, restore the migrated data, set the clock. The process works asynchronously and reports
 * through a ProcessRecorder, so a test starts it, waits for its end and then compares states,
 * progress, unit mode, flash, memory and the backup file. The failure tests pin down how far a run
 * gets, in which mode it leaves the unit and whether the backup survives. Steps depend on the
 * unit's mode: reads and firmware writes happen in the boot loader, the restore after the
 * application has started.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "../ProcessTestSupport.h"
#include "Tasks/TaskPreparation.h"
#include "TestSupport/LogCapture.h"
#include "USB/Device/Api/Backup/File/BackupFileLoader.h"
#include "USB/Device/Api/Update/Firmware/HexFileInterpreterError.h"
#include "USB/Device/Api/Update/UpdateProcess.h"
#include "USB/ServiceTestSupport.h"

using namespace palmora;
using namespace palmora::test;

namespace {

// The state texts in the order a full run reports them. They are compared character by character,
// prefix included, so a changed text in the process needs the same change here.
constexpr const char* kBackup = "ZODIDU_Create the data backup...";
constexpr const char* kFirmware = "ZODIDU_Firmware is being updated...";
constexpr const char* kRestore = "ZODIDU_Data backup is being restored...";
constexpr const char* kDone = "ZODIDU_Process successfully completed";

// A failed load is recorded as a test failure and yields an empty image, because ASSERT cannot be
// used in a function that returns a value.
HexFile sampleImage() {
    auto image = TaskPreparation::loadFirmware(PALMORA_TEST_RESOURCES, ExperimentelOptions{});
    EXPECT_TRUE(image.ok()) << describe(image.error());
    return image.ok() ? image.value() : HexFile{};
}

// Hands out an image, or an error, and remembers the unit's mode when it was asked.
class ScriptedImage final : public HexFileLoadServiceInterface {
public:
    ScriptedImage(Result<HexFile> image, std::shared_ptr<VirtualUnit> unit)
        : _image(std::move(image)), _unit(std::move(unit)) {}
    Result<HexFile> loadHexFile() override {
        // Taken at the moment of the call, since the unit's mode may have changed again by the
        // time the run has ended.
        modeWhenLoaded = _unit->mode();
        return _image;
    }
    // Stays empty as long as the process has not asked for the image.
    std::optional<VirtualUnit::Mode> modeWhenLoaded;

private:
    Result<HexFile> _image;
    std::shared_ptr<VirtualUnit> _unit;
};

class UpdateProcessTest : public ::testing::Test {
protected:
    // Builds a process on the given unit, writing its backup to the fixture's path. Without a
    // loader it gets the sample image. The clock is passed in as a function, so the time set on
    // the unit can be compared with fixed bytes.
    std::shared_ptr<UpdateProcess> make(LoopbackUnit& on, Configuration configuration,
                                        std::shared_ptr<HexFileLoadServiceInterface> loader = nullptr) {
        if (!loader) loader = std::make_shared<ScriptedImage>(sampleImage(), on.unit);
        return std::make_shared<UpdateProcess>(on.device, std::move(configuration), path, std::move(loader),
                                               std::make_shared<BackupMigration>(sampleLayouts()), &fixedClock);
    }
    // Starts the process and blocks until it reports its end; null means success. The pointer is
    // held by value, so the process stays alive throughout the wait. The fixture's recorder
    // collects everything, which suits one run per test.
    ErrorPtr run(std::shared_ptr<UpdateProcess> process) {
        process->startAsync(recorder.progress(), recorder.state(), recorder.completion());
        return recorder.waitForEnd(60);
    }
    VirtualUnit& unit() { return *simulated.unit; }

    LogCapture log{spdlog::level::info};
    QTemporaryDir dir;
    // Must come after dir, whose temporary directory it lies in.
    QString path = dir.filePath("update.k4t9");
    LoopbackUnit simulated;
    ProcessRecorder recorder;
};

TEST_F(UpdateProcessTest, BacksUpWritesTheFirmwareRestoresAndSetsTheClock) {
    const HexFile image = sampleImage();
    // Memory, snapshot and migrated copy are taken before the run, because the run changes the
    // unit. They are the basis for the expected backup file, restore blocks and final memory.
    const Bytes before = unit().memory();
    auto snapshot = backupOf(unit(), 0, 0x3FF);
    const MigratedBackupData migrated = migratedCopy(*snapshot);

    EXPECT_EQ(run(make(simulated, newestSampleLayout())), nullptr);

    EXPECT_EQ(recorder.states(), (std::vector<std::string>{kBackup, kFirmware, kRestore, kDone}));
    EXPECT_EQ(recorder.steps(), (std::vector<ProcessStep>{ProcessStep::Backup, ProcessStep::Firmware,
                                                          ProcessStep::Restore, ProcessStep::Completed}));
    // 0; boot loader 1; reads; application 1; 0; boot loader 1; records; 0; application 1; writes.
    std::vector<double> expected{0.0, 1.0};
    // The range 0 to 0x3FF holds 1024 bytes, so 64 reads mean 16 bytes each.
    for (double f : fractions(64)) expected.push_back(f);
    // Starting the application ends the backup with 1; the 0 and 1 after it belong to the second
    // start of the boot loader, before the firmware records.
    expected.insert(expected.end(), {1.0, 0.0, 1.0});
    for (double f : fractions(image.records().size())) expected.push_back(f);
    expected.insert(expected.end(), {0.0, 1.0});
    // The number of restore writes depends on the migrated data, so it is asked of RestoreApi
    // instead of being written down as a number.
    for (double f : fractions(RestoreApi::blocks(migrated).size())) expected.push_back(f);
    EXPECT_EQ(recorder.queueProgress(), expected);
    EXPECT_TRUE(recorder.otherProgress().empty());

    auto saved = BackupFileLoader::loadBackup(path);
    ASSERT_TRUE(saved.ok());
    // The file must hold the memory as it was before the update. The end address 0x3FF is
    // inclusive, hence 0x400 bytes.
    EXPECT_EQ(bytesOf(*saved.value(), 0, 0x3FF), Bytes(before.begin(), before.begin() + 0x400));
    // A map keyed by full address, like the unit's flash: if two records shared an address, the
    // later one would stand in both.
    std::map<uint32_t, Bytes> records;
    for (const auto& r : image.records()) records[r.fullAddress()] = r.data;
    EXPECT_EQ(unit().flashRecords(), records);
    EXPECT_EQ(unit().memory(), memoryAfterRestore(before, migrated, *snapshot));
    EXPECT_EQ(unit().clock(), kFixedClockBytes);
    EXPECT_EQ(unit().mode(), VirtualUnit::Mode::Application);
    // The application is started once after the backup and once before the restore, not after it.
    EXPECT_EQ(unit().commandCount(VirtualUnit::ModId::StartApplication), 2u);
    for (const char* line : {"Backup done in ", "Restore done in "}) EXPECT_TRUE(log.containsText(line)) << line;
    size_t updateDone = 0;
    // rfind with position 0 matches at the start of the message only, and each match adds one.
    // containsText would not do, as it cannot tell one such line from two.
    for (const auto& l : log.lines()) updateDone += l.message.rfind("Update done in ", 0) == 0;
    EXPECT_EQ(updateDone, 2u) << "the firmware step and the whole run";
    EXPECT_FALSE(log.containsText("Update process run in error with time "));
}

TEST_F(UpdateProcessTest, FailuresEndTheRunWithTheErrorAndKeepACompletedBackup) {
    const struct {
        const char* name;
        // Applied to a new unit before the process starts.
        std::function<void(VirtualUnit&)> fault;
        const char* error;
        std::vector<std::string> states;
        // Whether a loadable backup file exists afterwards. It is true as soon as the backup step
        // has completed, even if the application start after it is refused.
        bool backupWritten;
        // A failure during the backup reads still leads back to the application, while a failed
        // firmware record leaves the unit in the boot loader.
        VirtualUnit::Mode leftIn;
        // The command the unit leaves unanswered; its 5 s wait passes on the test's clock.
        uint8_t silentModId = 0;
    } cases[] = {
        {"first boot loader start refused",
         [](VirtualUnit& u) { u.setErrorAnswer(VirtualUnit::ModId::StartBootLoader, 0); },
         "DeviceError.CommunicationError(Unknown)",
         {kBackup},
         false,
         VirtualUnit::Mode::Application},
        {"read refused",
         [](VirtualUnit& u) {
             // Ten reads pass and the eleventh is refused, so the backup breaks off partway. No
             // loadable file may remain from the part already read.
             u.addFault({.kind = VirtualUnit::Fault::Kind::ErrorAnswer,
                         .modId = VirtualUnit::ModId::MemoryRead,
                         .skip = 10,
                         .value = 9});
         },
         "DeviceError.CommunicationError(WriteInvalidAdr)",
         {kBackup},
         false,
         VirtualUnit::Mode::Application},
        // Unlike the backup process, the update does not go on without its application.
        {"application start after the backup refused",
         [](VirtualUnit& u) { u.setErrorAnswer(VirtualUnit::ModId::StartApplication, 0); },
         "DeviceError.CommunicationError(Unknown)",
         {kBackup},
         true,
         VirtualUnit::Mode::BootLoader},
        {"second boot loader start refused",
         [](VirtualUnit& u) {
             // The first start, for the backup, passes and the second, for the firmware, is
             // refused. The application was started in between, so the unit is still running it.
             u.addFault({.kind = VirtualUnit::Fault::Kind::ErrorAnswer,
                         .modId = VirtualUnit::ModId::StartBootLoader,
                         .skip = 1,
                         .value = 7});
         },
         "DeviceError.CommunicationError(WriteCrcInvalid)",
         {kBackup, kFirmware},
         true,
         VirtualUnit::Mode::Application},
        {"firmware record refused",
         [](VirtualUnit& u) {
             // No memory write comes before the firmware: this is its sixth record.
             u.addFault({.kind = VirtualUnit::Fault::Kind::ErrorAnswer,
                         .modId = VirtualUnit::ModId::MemoryWrite,
                         .skip = 5,
                         .value = 3});
         },
         "DeviceError.CommunicationError(WriteOldDataAvailable)",
         {kBackup, kFirmware},
         true,
         VirtualUnit::Mode::BootLoader},
        {"clock refused after a complete restore",
         [](VirtualUnit& u) { u.setErrorAnswer(VirtualUnit::ModId::SetTime, 0); },
         "DeviceError.CommunicationError(Unknown)",
         {kBackup, kFirmware, kRestore},
         true,
         VirtualUnit::Mode::Application},
        {"clock silent",
         [](VirtualUnit& u) { u.setNoResponse(VirtualUnit::ModId::SetTime); },
         "DeviceApiError.TimeOut(Set time return no result)",
         {kBackup, kFirmware, kRestore},
         true,
         VirtualUnit::Mode::Application,
         VirtualUnit::ModId::SetTime},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto clock = FakeClock::create();
        LoopbackUnit fresh(waitsOn(clock));
        c.fault(*fresh.unit);
        // The fixture's log spans the whole test, so each case captures its own; otherwise lines
        // from an earlier case could satisfy the checks below.
        LogCapture local{spdlog::level::info};
        ProcessRecorder recorder;
        // The cases share one path. A backup left by the previous case would make the check for a
        // written backup pass wrongly.
        QFile::remove(path);
        // The pointer returned by make is gone at the end of this statement, while the run has
        // barely begun. The process must therefore keep itself alive until it has reported its
        // end.
        make(fresh, newestSampleLayout())->startAsync(recorder.progress(), recorder.state(), recorder.completion());
        // A silent command needs the fake clock moved on by the wait of a synchronous command; the
        // other cases end by themselves. A module id of 0 means that nothing is silent.
        ErrorPtr error = c.silentModId
                             ? endAfterSilence(recorder, *clock, *fresh.unit, c.silentModId, Timing::kSyncWait)
                             : recorder.waitForEnd(60);
        ASSERT_NE(error, nullptr);
        EXPECT_EQ(error->describe(), c.error);
        EXPECT_EQ(recorder.states(), c.states);
        EXPECT_EQ(BackupFileLoader::loadBackup(path).ok(), c.backupWritten);
        EXPECT_EQ(fresh.unit->mode(), c.leftIn);
        EXPECT_TRUE(local.containsText("Update process run in error with time "));
        // The steps that ended log their own line; the run as a whole does not.
        EXPECT_EQ(local.containsText("Update done in "), c.states.size() >= 3);
        // Reaching the restore state means the firmware step has ended. The rows that get this far
        // fail at the clock, which is set after the restore, so the restore has logged its line
        // too.
        EXPECT_EQ(local.containsText("Restore done in "), c.states.size() >= 3);
    }
}

// A backup that cannot be migrated is found before the firmware: the unit keeps its old
// firmware and runs its application, and the backup stays.
TEST_F(UpdateProcessTest, ABackupThatDoesNotMigrateStopsTheRunBeforeTheFirmware) {
    // A layout that reads a cell the backup's range does not hold.
    Configuration far = newestSampleLayout();
    ConfigDataElement element;
    element.key = "Far";
    element.count = 1;
    element.size = 1;
    element.defaultValue = "0x00";
    ConfigData item;
    item.key = "Far";
    item.count = 1;
    // The backup ends at 0x03FF, so migration looks for address 0x0500 in vain.
    item.address = "0x0500";
    item.elements = std::vector<ConfigDataElement>{element};
    far.data.push_back(item);
    // The process itself gets the normal layout, so the backup is read and saved as usual. The far
    // layout is known to the migration alone, which places the failure between backup and
    // firmware.
    auto process = std::make_shared<UpdateProcess>(
        simulated.device, newestSampleLayout(), path, std::make_shared<ScriptedImage>(sampleImage(), simulated.unit),
        std::make_shared<BackupMigration>(std::make_shared<FixedConfigurationLoader>(std::vector<Configuration>{far})),
        &fixedClock);
    ErrorPtr error = run(process);
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->describe(), "BackupFileError.AddressNotFound");
    EXPECT_EQ(recorder.states(), (std::vector<std::string>{kBackup}));
    EXPECT_EQ(unit().commandCount(VirtualUnit::ModId::MemoryWrite), 0u) << "no firmware command";
    EXPECT_TRUE(unit().flashRecords().empty());
    // Migration fails with the application running, before the boot loader is started a second
    // time, so the unit remains usable with its old firmware.
    EXPECT_EQ(unit().mode(), VirtualUnit::Mode::Application);
    EXPECT_TRUE(BackupFileLoader::loadBackup(path).ok());
}

TEST_F(UpdateProcessTest, AnUnreadableImageEndsTheRunInTheBootLoaderBeforeAnyFirmwareWrite) {
    // The loader returns an error in place of an image, so the failure arises when the process
    // asks for the firmware and not when it is constructed.
    auto image = std::make_shared<ScriptedImage>(
        Result<HexFile>(HexFileInterpreterError::make(HexFileInterpreterError::Case::MissingEndRecord)),
        simulated.unit);
    ErrorPtr error = run(make(simulated, newestSampleLayout(), image));
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->describe(), "HexFileInterpreterError.MissingEndRecord");
    // Asked for the image only once the boot loader ran again, and nothing was written after.
    EXPECT_EQ(image->modeWhenLoaded, VirtualUnit::Mode::BootLoader);
    EXPECT_EQ(unit().commandCount(VirtualUnit::ModId::MemoryWrite), 0u);
    EXPECT_TRUE(unit().flashRecords().empty());
    // The process does not start the application after this failure, unlike after a refused read
    // during the backup.
    EXPECT_EQ(unit().mode(), VirtualUnit::Mode::BootLoader);
    EXPECT_TRUE(BackupFileLoader::loadBackup(path).ok()) << "the completed backup is kept";
    EXPECT_TRUE(log.containsText("Update process run in error with time "));
}

TEST_F(UpdateProcessTest, AnUnreadableAddressEndsTheRunAfterTheBootLoaderStarted) {
    // The start address is readable and the end address is not. The range is looked at after the
    // first boot loader start, so the run fails with the unit already in the boot loader, before
    // any read and without a backup file.
    ErrorPtr error = run(make(simulated, layoutWithRange("0x0000", "nope")));
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->describe(), "ConfigurationError.InvalidHeaderField(endAddress)");
    EXPECT_EQ(unit().mode(), VirtualUnit::Mode::BootLoader);
    EXPECT_EQ(unit().commandCount(VirtualUnit::ModId::MemoryRead), 0u);
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_TRUE(log.containsText("Update process run in error with time "));
}

}  // namespace
