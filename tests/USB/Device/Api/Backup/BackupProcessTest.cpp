#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <algorithm>

#include "../ProcessTestSupport.h"
#include "TestSupport/LogCapture.h"
#include "USB/Device/Api/Backup/BackupProcess.h"
#include "USB/Device/Api/Backup/File/BackupFileLoader.h"

using namespace palmora;
using namespace palmora::test;

namespace {

// State texts in the order a successful run reports them. The first comes after the boot loader is
// confirmed, the second after the file is saved, and the third even if the application did not
// start.
constexpr const char* kReading = "ZODIDU_Create the data backup...";
constexpr const char* kStarting = "ZODIDU_Start [DEVICE NAME]";
constexpr const char* kDone = "ZODIDU_Process successfully completed";

class BackupProcessTest : public ::testing::Test {
protected:
    // Returns null on success. The process gets path as it is at this moment, so a test that wants
    // another file must change it before the call. The completion callback is passed in both
    // branches because waitForEnd depends on it.
    ErrorPtr run(const Configuration& configuration, bool withCallbacks = true) {
        auto process = std::make_shared<BackupProcess>(simulated.device, configuration, path);
        if (withCallbacks) {
            process->startAsync(recorder.progress(), recorder.state(), recorder.completion());
        } else {
            process->startAsync(nullptr, nullptr, recorder.completion());
        }
        return recorder.waitForEnd();
    }
    VirtualUnit& unit() { return *simulated.unit; }

    LogCapture log{spdlog::level::debug};  // outlives the unit's threads
    QTemporaryDir dir;
    // Initialised from dir, so it has to be declared after it.
    QString path = dir.filePath("backup.k4t9");
    LoopbackUnit simulated;
    ProcessRecorder recorder;
};

TEST_F(BackupProcessTest, ReadsTheNewestLayoutsRangeIntoTheFileAndStartsTheApplication) {
    const Bytes memory = unit().readMemory(0, 0x400);
    EXPECT_EQ(run(newestSampleLayout()), nullptr);

    EXPECT_EQ(recorder.states(), (std::vector<std::string>{kReading, kStarting, kDone}));
    EXPECT_EQ(recorder.steps(),
              (std::vector<ProcessStep>{ProcessStep::Backup, ProcessStep::StartingUnit, ProcessStep::Completed}));
    // Boot loader confirmed, the read fractions, application confirmed: all in order on the process's queue.
    std::vector<double> expected{1.0};
    for (double f : fractions(64)) expected.push_back(f);
    expected.push_back(1.0);
    EXPECT_EQ(recorder.queueProgress(), expected);
    EXPECT_TRUE(recorder.otherProgress().empty());

    auto saved = BackupFileLoader::loadBackup(path);
    ASSERT_TRUE(saved.ok()) << describe(saved.error());
    EXPECT_EQ(saved.value()->hexDataRecords().size(), 0x400u);
    EXPECT_EQ(bytesOf(*saved.value(), 0, 0x3FF), memory);
    EXPECT_EQ(unit().mode(), VirtualUnit::Mode::Application);
    EXPECT_TRUE(log.containsText("Backup done in "));
    EXPECT_FALSE(log.containsText("Backup done with error in "));
}

TEST_F(BackupProcessTest, ReadsExactlyTheHeadersRange) {
    EXPECT_EQ(run(layoutWithRange("0x000100", "0x0001FF")), nullptr);
    std::vector<uint32_t> addresses;
    // The two low address bytes are enough here, as the range stays below 0x10000.
    for (const auto& r : unit().receivedRequests())
        if (r.modId == VirtualUnit::ModId::MemoryRead) addresses.push_back(r.payload[0] | (r.payload[1] << 8));
    std::vector<uint32_t> expected;
    // Both ends of the header's range are included: 16 reads from 0x100 to 0x1F0 cover 256 bytes.
    for (uint32_t a = 0x100; a < 0x200; a += 16) expected.push_back(a);
    EXPECT_EQ(addresses, expected);
    auto saved = BackupFileLoader::loadBackup(path);
    ASSERT_TRUE(saved.ok());
    EXPECT_EQ(saved.value()->hexDataRecords().size(), 256u);
    EXPECT_EQ(saved.value()->hexDataRecords().begin()->first, 0x100u);
}

// The header gives addresses as text, and both are checked before the unit is contacted. Refused
// are text without hex digits, a bare or doubled "0x", an empty string, and 0x1000000, which is
// one above the highest 24-bit address 0xFFFFFF.
TEST_F(BackupProcessTest, AnUnreadableAddressEndsAtOnceOnTheCallingThreadWithoutTraffic) {
    const struct {
        const char* start;
        const char* end;
        const char* field;
    } cases[] = {
        {"xyz", "0x01FF", "startAddress"},  {"0x", "0x01FF", "startAddress"},      {"", "0x01FF", "startAddress"},
        {"0x0000", "0x01FG", "endAddress"}, {"0x0000", "0x1000000", "endAddress"}, {"0x0x10", "0x01FF", "startAddress"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.start) + " .. " + c.end);
        // A recorder of its own lets each case expect exactly one completion.
        ProcessRecorder local;
        auto process = std::make_shared<BackupProcess>(simulated.device, layoutWithRange(c.start, c.end), path);
        process->startAsync(local.progress(), local.state(), local.completion());
        // Already there when startAsync returns, and on this thread.
        ASSERT_EQ(local.completions(), 1u);
        EXPECT_EQ(local.completionThread(), std::this_thread::get_id());
        ErrorPtr error = local.waitForEnd();
        ASSERT_NE(error, nullptr);
        EXPECT_EQ(error->describe(), std::string("ConfigurationError.InvalidHeaderField(") + c.field + ")");
        EXPECT_TRUE(local.states().empty());
    }
    EXPECT_TRUE(unit().receivedRequests().empty());
    // A refused address leaves no line from the process in the log, so not even the "done with
    // error" line of other failures appears.
    for (const auto& line : log.lines())
        EXPECT_EQ(line.source.find("BackupProcess"), std::string::npos) << line.message;
    EXPECT_FALSE(QFile::exists(path));
}

// The file is already saved when the application start fails, so the process reports success and
// the last state text. The failure shows in the log alone.
TEST_F(BackupProcessTest, AFailedApplicationStartIsLoggedAndIgnored) {
    unit().setErrorAnswer(VirtualUnit::ModId::StartApplication, 7);
    EXPECT_EQ(run(layoutWithRange("0x0000", "0x00FF")), nullptr);
    EXPECT_TRUE(QFile::exists(path));
    EXPECT_EQ(recorder.states(), (std::vector<std::string>{kReading, kStarting, kDone}));
    EXPECT_TRUE(log.contains(spdlog::level::err,
                             "Starting application ignore error DeviceError.CommunicationError(WriteCrcInvalid)"));
    EXPECT_TRUE(
        log.contains(spdlog::level::warn, "Application can not be startet after backup. Application may be broken."));
    EXPECT_TRUE(log.containsText("Backup done in "));
    // Only the boot loader confirmed.
    const auto progress = recorder.queueProgress();
    ASSERT_FALSE(progress.empty());
    EXPECT_EQ(progress.front(), 1.0);
    EXPECT_EQ(progress.back(), 1.0);
    // A run whose application start is confirmed would hold 1.0 three times.
    EXPECT_EQ(std::count(progress.begin(), progress.end(), 1.0), 2)
        << "the boot loader's 1 and the last read fraction, nothing for the failed application start";
}

TEST_F(BackupProcessTest, FailuresEndWithTheErrorTheLogLineAndNoFile) {
    const struct {
        const char* name;
        std::function<void(VirtualUnit&)> fault;
        const char* error;
        size_t statesSeen;
        // The command the unit leaves unanswered, and its wait, which passes on the test's clock.
        uint8_t silentModId = 0;
        double wait = 0;
    } cases[] = {
        {"boot loader silent", [](VirtualUnit& u) { u.setNoResponse(VirtualUnit::ModId::StartBootLoader); },
         "DeviceApiError.BootLoaderCouldNotStarted(Starting bootloader return no result)", 0,
         VirtualUnit::ModId::StartBootLoader, Timing::kSyncWait},
        {"boot loader error answer", [](VirtualUnit& u) { u.setErrorAnswer(VirtualUnit::ModId::StartBootLoader, 0); },
         "DeviceError.CommunicationError(Unknown)", 0},
        {"fifth read refused",
         [](VirtualUnit& u) {
             u.addFault({.kind = VirtualUnit::Fault::Kind::ErrorAnswer,
                         .modId = VirtualUnit::ModId::MemoryRead,
                         .skip = 4,
                         .value = 9});
         },
         "DeviceError.CommunicationError(WriteInvalidAdr)", 1},
        {"read unanswered", [](VirtualUnit& u) { u.setNoResponse(VirtualUnit::ModId::MemoryRead); },
         "DeviceError.InvalidResponseData", 1, VirtualUnit::ModId::MemoryRead,
         Timing::kCommandTimeout + Timing::kBlockingGrace},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto clock = FakeClock::create();
        LoopbackUnit fresh(waitsOn(clock));
        c.fault(*fresh.unit);
        LogCapture local{spdlog::level::info};
        ProcessRecorder recorder;
        auto process = std::make_shared<BackupProcess>(fresh.device, layoutWithRange("0x0000", "0x00FF"), path);
        process->startAsync(recorder.progress(), recorder.state(), recorder.completion());
        ErrorPtr error = c.silentModId ? endAfterSilence(recorder, *clock, *fresh.unit, c.silentModId, c.wait)
                                       : recorder.waitForEnd();
        ASSERT_NE(error, nullptr);
        EXPECT_EQ(error->describe(), c.error);
        EXPECT_EQ(recorder.states().size(), c.statesSeen);
        EXPECT_FALSE(QFile::exists(path));
        EXPECT_TRUE(local.containsText("Backup done with error in "));
        EXPECT_FALSE(local.containsText("Backup done in "));
        // The unit was only read: after the error it runs its application again.
        EXPECT_EQ(fresh.unit->mode(), VirtualUnit::Mode::Application);
    }
}

TEST_F(BackupProcessTest, AFileThatCannotBeWrittenEndsWithItsError) {
    // A file in a folder that does not exist cannot be written.
    path = dir.filePath("missing-folder/backup.k4t9");
    ErrorPtr error = run(layoutWithRange("0x0000", "0x001F"));
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->typeName(), "FileSystemError");
    EXPECT_TRUE(log.containsText("Backup done with error in "));
    EXPECT_EQ(recorder.states(), (std::vector<std::string>{kReading}));
    EXPECT_EQ(unit().mode(), VirtualUnit::Mode::Application) << "put back after the failed save";
}

TEST_F(BackupProcessTest, AnEarlierFileStaysAsItWasWhenTheReadFails) {
    {
        // The block closes the file, which puts its contents on disk before the process runs.
        QFile earlier(path);
        ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
        earlier.write("the user's older backup");
    }
    unit().setErrorAnswer(VirtualUnit::ModId::MemoryRead, 0);
    // The very first read is refused, so the process ends before it has anything to save.
    ASSERT_NE(run(layoutWithRange("0x0000", "0x00FF")), nullptr);
    EXPECT_EQ(readWholeFile(path), QByteArray("the user's older backup"));
}

// Progress and state callbacks may be null; the file and the application start must not depend on
// them.
TEST_F(BackupProcessTest, RunsTheSameWithoutProgressAndStateCallbacks) {
    EXPECT_EQ(run(layoutWithRange("0x0000", "0x00FF"), false), nullptr);
    auto saved = BackupFileLoader::loadBackup(path);
    ASSERT_TRUE(saved.ok());
    EXPECT_EQ(saved.value()->hexDataRecords().size(), 256u);
    EXPECT_EQ(unit().mode(), VirtualUnit::Mode::Application);
}

}  // namespace
