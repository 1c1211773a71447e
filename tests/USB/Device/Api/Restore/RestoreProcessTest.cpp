/*
 * Runs the whole restore against a simulated unit and checks what a user and the unit see. The
 * process starts the application, migrates the backup, writes the blocks, starts the application
 * again, sets the clock and reports completion. A recorder collects state texts, steps, progress
 * and the final error, and the tests read the unit's counters, memory and clock to see how far a
 * run got. A failure at any of these points ends the run with its error, except the second
 * application start, which is only logged.
 */
#include <gtest/gtest.h>

#include "../ProcessTestSupport.h"
#include "TestSupport/LogCapture.h"
#include "USB/Device/Api/Restore/RestoreProcess.h"

using namespace palmora;
using namespace palmora::test;

namespace {

// Compared as exact strings. `kStarting` comes before the first command, `kWriting` once the
// migration has given a result, and `kDone` only after success, so the list of states shows where
// a run stopped.
constexpr const char* kStarting = "ZODIDU_Start [DEVICE NAME]";
constexpr const char* kWriting = "ZODIDU_Restore backup...";
constexpr const char* kDone = "ZODIDU_Process successfully completed";

// Layouts from a list; the second and later looks may give other lists.
class ScriptedLayouts final : public ConfigurationLoaderInterface {
public:
    // Needs at least one list, and the first list must hold a layout, because `findConfiguration`
    // takes the last layout of the first list.
    explicit ScriptedLayouts(std::vector<std::vector<Configuration>> looks) : _looks(std::move(looks)) {}
    Result<std::vector<Configuration>> loadConfigurations() override {
        // Each call moves one list on and the last list then repeats: with two lists, the calls
        // use 0, 1, 1 and so on.
        const size_t look = std::min(_calls++, _looks.size() - 1);
        return _looks[look];
    }
    Result<Configuration> findConfiguration(const DeviceInfoInterface&) override { return _looks.front().back(); }

private:
    std::vector<std::vector<Configuration>> _looks;
    size_t _calls = 0;
};

class RestoreProcessTest : public ::testing::Test {
protected:
    // Starts the process and blocks until the completion arrives, returning its error or null on
    // success. Hooks on `recorder` and faults on the unit must be set before this call.
    ErrorPtr run(std::shared_ptr<BackupFileInterface> backup,
                 std::shared_ptr<ConfigurationLoaderInterface> layouts = sampleLayouts()) {
        auto process = std::make_shared<RestoreProcess>(simulated.device, std::move(backup),
                                                        std::make_shared<BackupMigration>(layouts), &fixedClock);
        process->startAsync(recorder.progress(), recorder.state(), recorder.completion());
        return recorder.waitForEnd();
    }
    VirtualUnit& unit() { return *simulated.unit; }
    uint64_t writes() { return unit().commandCount(VirtualUnit::ModId::MemoryWrite); }

    LogCapture log{spdlog::level::debug};
    LoopbackUnit simulated;
    ProcessRecorder recorder;
};

// A backup taken from another unit whose memory holds other bytes, so that writing it changes something.
std::shared_ptr<BackupFile> foreignBackup() {
    VirtualUnit other;
    other.fillMemory(0x5A);
    // Every seventh cell holds its own low address byte and the rest 0x5A, so a block written to
    // the wrong place is likely to show. The range 0 to 0x3FF includes its end, which makes 0x400
    // cells.
    for (uint32_t a = 0; a < 0x400; a += 7) other.writeMemory(a, {static_cast<uint8_t>(a)});
    return backupOf(other, 0, 0x3FF);
}

TEST_F(RestoreProcessTest, WritesTheMigratedBackupStartsTheApplicationAndSetsTheClock) {
    auto backup = foreignBackup();
    const MigratedBackupData migrated = migratedCopy(*backup);
    // Must be worked out before the run, since it starts from the unit's present memory, which the
    // restore changes. It takes the backup as well because padding bytes come from there.
    const Bytes expected = memoryAfterRestore(unit().memory(), migrated, *backup);
    std::vector<size_t> requestsAtStates;
    recorder.onState = [&](const std::string&) { requestsAtStates.push_back(unit().receivedRequests().size()); };
    // Starts as true so that the check at the end also fails if the completion hook is never
    // called.
    bool loggedBeforeCompletion = true;
    recorder.onCompletion = [&](const ErrorPtr&) { loggedBeforeCompletion = log.containsText("Restore done in "); };

    EXPECT_EQ(run(backup), nullptr);

    EXPECT_EQ(recorder.states(), (std::vector<std::string>{kStarting, kWriting, kDone}));
    EXPECT_EQ(recorder.steps(),
              (std::vector<ProcessStep>{ProcessStep::StartingUnit, ProcessStep::Restore, ProcessStep::Completed}));
    EXPECT_EQ(requestsAtStates.front(), 0u) << "the first state text comes before any command";
    // The queue reports 0.0 and 1.0 before the first block and one more 1.0 after the last. The
    // block count is taken from the migrated data, so this expectation follows the sample layouts
    // when they change.
    std::vector<double> queue{0.0, 1.0};
    const auto blocks = fractions(RestoreApi::blocks(migrated).size());
    queue.insert(queue.end(), blocks.begin(), blocks.end());
    queue.push_back(1.0);
    EXPECT_EQ(recorder.queueProgress(), queue);
    EXPECT_TRUE(recorder.otherProgress().empty());

    EXPECT_EQ(unit().memory(), expected);
    // Checks the migrated cells directly as well, independent of how `expected` was computed.
    for (const auto& [address, entry] : migrated.entries()) ASSERT_EQ(unit().readMemory(address, 1)[0], entry.data);
    EXPECT_EQ(unit().clock(), kFixedClockBytes);
    EXPECT_EQ(unit().mode(), VirtualUnit::Mode::Application);
    // One start before the writing and one after it.
    EXPECT_EQ(unit().commandCount(VirtualUnit::ModId::StartApplication), 2u);
    // The completion first, then the log line.
    EXPECT_FALSE(loggedBeforeCompletion);
    EXPECT_TRUE(log.containsText("Restore done in "));
}

TEST_F(RestoreProcessTest, AnEmptyMigrationWritesNothingAndStillSetsTheClock) {
    // This layout has an address range but gives the migration no entries to carry, so there are
    // no blocks. The states and both application starts stay the same as in a full run.
    Configuration empty = layoutWithRange("0x0000", "0x00FF");
    EXPECT_EQ(run(foreignBackup(), std::make_shared<ScriptedLayouts>(std::vector<std::vector<Configuration>>{{empty}})),
              nullptr);
    EXPECT_EQ(writes(), 0u);
    EXPECT_EQ(unit().commandCount(VirtualUnit::ModId::StartApplication), 2u);
    EXPECT_EQ(unit().clock(), kFixedClockBytes);
    EXPECT_EQ(recorder.states(), (std::vector<std::string>{kStarting, kWriting, kDone}));
}

TEST_F(RestoreProcessTest, AMigrationWithoutResultEndsWithInvalidBackupAndNoLogLine) {
    // Layouts on the first look, none on the second: the migration gives no result.
    auto layouts =
        std::make_shared<ScriptedLayouts>(std::vector<std::vector<Configuration>>{{newestSampleLayout()}, {}});
    ErrorPtr error = run(foreignBackup(), layouts);
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->describe(), "BackupMigrationError.InvalidBackup");
    // The short text matches both the success line and the error line, so neither may appear.
    EXPECT_FALSE(log.containsText("Restore done"));
    EXPECT_EQ(writes(), 0u);
}

// The rows follow the order of the process, from the first command to the last. Each one gives the
// states and the number of application starts reached by then, which pins down the point of
// failure.
TEST_F(RestoreProcessTest, FailuresEndWithTheErrorAndTheLogLine) {
    const struct {
        const char* name;
        std::function<void(VirtualUnit&)> fault;
        std::shared_ptr<BackupFile> backup;
        const char* error;
        std::vector<std::string> states;
        // 1 means the run ended before the second start, which follows the last block; 2 means
        // that it got past the writing.
        uint64_t applicationStarts;
        bool clockSet;
        // The command the unit leaves unanswered; its 5 s wait passes on the test's clock.
        uint8_t silentModId = 0;
    } cases[] = {
        {"first application start refused",
         [](VirtualUnit& u) { u.setErrorAnswer(VirtualUnit::ModId::StartApplication, 0); },
         foreignBackup(),
         "DeviceError.CommunicationError(Unknown)",
         {kStarting},
         1,
         false},
        {"first application start silent",
         [](VirtualUnit& u) { u.setNoResponse(VirtualUnit::ModId::StartApplication); },
         foreignBackup(),
         "DeviceApiError.ApplicationCouldNotStarted(Starting application return no result)",
         {kStarting},
         1,
         false,
         VirtualUnit::ModId::StartApplication},
        {"backup too short for the layouts",
         [](VirtualUnit&) {},
         backupOf(VirtualUnit(), 0, 0xFF),
         "BackupFileError.AddressNotFound",
         {kStarting},
         1,
         false},
        {"third block refused",
         [](VirtualUnit& u) {
             // The first two blocks are accepted. The state `kWriting` is already out by then, but
             // the application is not started a second time.
             u.addFault({.kind = VirtualUnit::Fault::Kind::ErrorAnswer,
                         .modId = VirtualUnit::ModId::MemoryWrite,
                         .skip = 2,
                         .value = 6});
         },
         foreignBackup(),
         "DeviceError.CommunicationError(WriteHeaderLengthMismatch)",
         {kStarting, kWriting},
         1,
         false},
        {"clock silent",
         [](VirtualUnit& u) { u.setNoResponse(VirtualUnit::ModId::SetTime); },
         foreignBackup(),
         "DeviceApiError.TimeOut(Set time return no result)",
         {kStarting, kWriting},
         2,
         false,
         VirtualUnit::ModId::SetTime},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own clock, unit, log and recorder, because a fault stays with its
        // unit. The local recorder hides the one of the fixture, whose unit is not used here.
        auto clock = FakeClock::create();
        LoopbackUnit fresh(waitsOn(clock));
        c.fault(*fresh.unit);
        LogCapture local{spdlog::level::info};
        ProcessRecorder recorder;
        auto process = std::make_shared<RestoreProcess>(
            fresh.device, c.backup, std::make_shared<BackupMigration>(sampleLayouts()), &fixedClock);
        process->startAsync(recorder.progress(), recorder.state(), recorder.completion());
        ErrorPtr error = c.silentModId
                             ? endAfterSilence(recorder, *clock, *fresh.unit, c.silentModId, Timing::kSyncWait)
                             : recorder.waitForEnd();
        ASSERT_NE(error, nullptr);
        EXPECT_EQ(error->describe(), c.error);
        EXPECT_EQ(recorder.states(), c.states);
        EXPECT_TRUE(local.containsText("Restore done with error in "));
        // The two log texts differ right after "Restore done ", so the success text cannot match
        // inside the error line.
        EXPECT_FALSE(local.containsText("Restore done in "));
        EXPECT_EQ(fresh.unit->commandCount(VirtualUnit::ModId::StartApplication), c.applicationStarts);
        EXPECT_EQ(fresh.unit->clock().has_value(), c.clockSet);
    }
}

// By the second start the backup is already in memory, so a refusal does not fail the run: it ends
// without an error and with `kDone`. The same refusal on the first start ends the process at once.
TEST_F(RestoreProcessTest, ARefusedSecondApplicationStartIsLoggedAndTheClockStillSet) {
    // Skipping one command lets the first start pass and refuses the second.
    unit().addFault({.kind = VirtualUnit::Fault::Kind::ErrorAnswer,
                     .modId = VirtualUnit::ModId::StartApplication,
                     .skip = 1,
                     .value = 0});
    EXPECT_EQ(run(foreignBackup()), nullptr);
    EXPECT_EQ(unit().clock(), kFixedClockBytes);
    EXPECT_TRUE(
        log.contains(spdlog::level::err, "Starting application ignore error DeviceError.CommunicationError(Unknown)"));
    EXPECT_TRUE(
        log.contains(spdlog::level::warn, "Application can not be startet after backup. Application may be broken."));
    EXPECT_EQ(recorder.states(), (std::vector<std::string>{kStarting, kWriting, kDone}));
}

}  // namespace
