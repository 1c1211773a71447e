/*
 * Checks the commands that move a unit between its application and its boot loader. A switch goes
 * out as a bare command without sub id or data; success gives true and one progress report of 1.0,
 * an error answer is passed on, and silence cancels the caller's token before failing. The fixture
 * sends through a RecordingDevice that keeps the commands for inspection, while the tests of
 * silence build a unit on a fake clock and let the five second wait pass themselves.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <future>

#include "TestSupport/FakeClock.h"
#include "TestSupport/LogCapture.h"
#include "USB/Device/Api/Hardware/DeviceSoftwareSwitchApi.h"
#include "USB/Device/DeviceError.h"
#include "USB/ServiceTestSupport.h"

using namespace palmora;
using namespace palmora::test;

namespace {

// Names the side to switch to, so that one table can drive both calls through runSync.
enum class Switch { BootLoader, Application };

// Counts over the whole log, so callers compare the number before and after a call. The message
// must match exactly, spelling included; if the logged text changes, this has to change with it.
size_t restartPackages(const LogCapture& log) {
    size_t n = 0;
    for (const auto& line : log.lines())
        if (line.message == "Received device restart pakage response with id 0") ++n;
    return n;
}

// Only the chosen branch is evaluated, so progress is moved from once.
Result<bool> runSync(DeviceSoftwareSwitchApi& api, Switch which, const CancellationTokenPtr& token,
                     ProgressCallback progress = nullptr) {
    return which == Switch::BootLoader ? api.startBootLoaderSync(token, std::move(progress))
                                       : api.startApplicationSync(token, std::move(progress));
}

class DeviceSoftwareSwitchApiTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(loop.device->open().ok()); }

    LogCapture log{spdlog::level::warn};
    UnitOnLoopback loop;
    // Wraps the loopback's own Device, so opening loop.device in SetUp is enough for both.
    std::shared_ptr<RecordingDevice> device = std::make_shared<RecordingDevice>(loop.device);
    DeviceSoftwareSwitchApi api{device};
};

// Asking for the side that already runs also succeeds with true and progress 1.0; the difference
// is that the unit sends no restart package.
TEST_F(DeviceSoftwareSwitchApiTest, SwitchesAnsweredWithOrWithoutTheRestartPackage) {
    struct Case {
        const char* name;
        VirtualUnit::Mode from;
        Switch which;
        bool restartPackage;  // the unit answers with packet id 0
        uint8_t modId;
        const char* title;
    } cases[] = {
        {"into the boot loader", VirtualUnit::Mode::Application, Switch::BootLoader, true, 0xFD, "Start boot loader"},
        {"into the application", VirtualUnit::Mode::BootLoader, Switch::Application, true, 0x17, "Start application"},
        {"boot loader already running", VirtualUnit::Mode::BootLoader, Switch::BootLoader, false, 0xFD,
         "Start boot loader"},
        {"application already running", VirtualUnit::Mode::Application, Switch::Application, false, 0x17,
         "Start application"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        loop.unit->setMode(c.from);
        ProgressLog progress;
        const size_t restartsBefore = restartPackages(log);
        // The temporary source lives until the end of this statement, and so for the whole
        // blocking call.
        auto result = runSync(api, c.which, CancellationTokenSource().token, progress.callback());
        ASSERT_TRUE(result.ok()) << describe(result.error());
        EXPECT_TRUE(result.value());
        EXPECT_EQ(progress.values, std::vector<double>{1.0});  // reported before the Sync form returned
        // The blocking form reports progress on the caller's thread, so the callback needs no
        // locking here.
        EXPECT_TRUE(progress.allOnThisThread());
        EXPECT_EQ(loop.unit->mode(),
                  c.which == Switch::BootLoader ? VirtualUnit::Mode::BootLoader : VirtualUnit::Mode::Application);
        EXPECT_EQ(restartPackages(log) - restartsBefore, c.restartPackage ? 1u : 0u);
        // The recorder still holds the commands of earlier cases; the last one belongs to this
        // case.
        const auto command = device->commands().back();
        EXPECT_EQ(command.modId, c.modId);
        EXPECT_EQ(command.title, c.title);
        EXPECT_FALSE(command.subId);
        EXPECT_FALSE(command.data);
        const auto requests = loop.unit->receivedRequests();
        EXPECT_TRUE(requests.back().payload.empty());
    }
}

// Error code 1 arrives as CommunicationError(Erase). The token stays uncancelled because the unit
// did answer; cancelling is kept for silence.
TEST_F(DeviceSoftwareSwitchApiTest, AnErrorAnswerFailsWithoutProgress) {
    loop.unit->setErrorAnswer(0xFD, 1);
    ProgressLog progress;
    CancellationTokenSource caller;
    auto result = api.startBootLoaderSync(caller.token, progress.callback());
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.error()->describe(), "DeviceError.CommunicationError(Erase)");
    EXPECT_TRUE(progress.values.empty());
    EXPECT_FALSE(caller.isCancellationRequested());
}

TEST_F(DeviceSoftwareSwitchApiTest, NoAnswerCancelsTheCallersToken) {
    struct Case {
        Switch which;
        uint8_t modId;
        std::string expected;
    } cases[] = {
        {Switch::BootLoader, 0xFD, "DeviceApiError.BootLoaderCouldNotStarted(Starting bootloader return no result)"},
        {Switch::Application, 0x17, "DeviceApiError.ApplicationCouldNotStarted(Starting application return no result)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        // A new clock, unit and token for each case: setNoResponse stays in force on a unit, and a
        // token cancelled by the first case would prove nothing in the second.
        auto clock = FakeClock::create();
        UnitOnLoopback fresh("loopback", waitsOn(clock));
        ASSERT_TRUE(fresh.device->open().ok());
        fresh.unit->setNoResponse(c.modId);
        DeviceSoftwareSwitchApi silent(fresh.device);
        CancellationTokenSource caller;
        ProgressLog progress;
        // The predicate marks the moment the command has reached the unit; only from then on may
        // the wait pass, or the silence tested would be that of a command still under way.
        auto result = afterSilence(
            *clock, [&] { return fresh.unit->commandCount(c.modId) == 1; }, Timing::kSyncWait,
            [&] { return runSync(silent, c.which, caller.token, progress.callback()); });
        ASSERT_FALSE(result.ok());
        EXPECT_EQ(result.error()->describe(), c.expected);
        EXPECT_TRUE(caller.isCancellationRequested());
        EXPECT_TRUE(progress.values.empty());
    }
}

// The caller's token cannot be cancelled any more: that failure is what the caller hears.
TEST(DeviceSoftwareSwitchApiSilent, NoAnswerWithADisposedTokenRaisesTheDisposal) {
    LogCapture log{spdlog::level::warn};
    auto clock = FakeClock::create();
    UnitOnLoopback loop("loopback", waitsOn(clock));
    ASSERT_TRUE(loop.device->open().ok());
    loop.unit->setNoResponse(0xFD);
    CancellationTokenSource caller;
    // Disposed before the call, so the attempt to cancel it after the silence fails, and
    // DisposedError takes the place of BootLoaderCouldNotStarted.
    ASSERT_TRUE(caller.dispose().ok());
    auto result = afterSilence(
        *clock, [&] { return loop.unit->commandCount(0xFD) == 1; }, Timing::kSyncWait,
        [&] { return DeviceSoftwareSwitchApi(loop.device).startBootLoaderSync(caller.token, nullptr); });
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.error()->describe(), "DisposedError.Disposed");
}

// The callback form reports its result first and its progress second, so a listener must not take
// progress 1.0 as a sign that the completion is still to come.
TEST_F(DeviceSoftwareSwitchApiTest, AsyncCompletionComesBeforeTheProgress) {
    // Shared with the callbacks, which run on the delivery thread and may outlive the wait.
    struct Events {
        std::mutex mutex;
        std::vector<std::string> list;
        TimedSemaphore done;
        // Takes the lock because the callbacks add from the delivery thread while the test thread
        // reads the list at the end.
        void add(std::string event) {
            std::lock_guard lock(mutex);
            list.push_back(std::move(event));
        }
    };
    auto events = std::make_shared<Events>();
    api.startBootLoaderAsync(
        nullptr,
        [events](double v) {
            events->add("progress " + std::to_string(v));
            // Signalled from the progress callback alone, as that is the later of the two; once
            // the wait ends, both events are in the list.
            events->done.signal();
        },
        [events](Result<bool> r) { events->add(r.ok() ? "true" : describe(r.error())); });
    ASSERT_TRUE(events->done.waitFor(3));
    std::lock_guard lock(events->mutex);
    EXPECT_EQ(events->list, (std::vector<std::string>{"true", "progress 1.000000"}));
}

// With the real waits: the caller hears of the silent unit after 5 seconds, not before.
TEST(DeviceSoftwareSwitchApiRealTiming, ASilentUnitFailsAfterFiveSeconds) {
    LogCapture log{spdlog::level::warn};
    auto clock = FakeClock::create();
    UnitOnLoopback loop("loopback", timingOn(clock));
    ASSERT_TRUE(loop.device->open().ok());
    loop.unit->setNoResponse(0xFD);
    CancellationTokenSource caller;
    // Runs on its own thread because the call blocks until the clock is moved from here.
    auto pending = std::async(std::launch::async, [&] {
        return DeviceSoftwareSwitchApi(loop.device).startBootLoaderSync(caller.token, nullptr);
    });
    ASSERT_TRUE(clock->waitForWaiters(2));  // the wait and the Device's transmission
    // Leaves 10 ms of the five seconds, so the poll below must find the call still waiting; the
    // next advance completes them.
    clock->advance(4.99);
    ASSERT_TRUE(clock->settle());
    EXPECT_EQ(pending.wait_for(std::chrono::milliseconds(0)), std::future_status::timeout);
    clock->advance(0.01);
    auto result = pending.get();
    ASSERT_FALSE(result.ok());
    const auto* error = result.errorAs<DeviceApiError>();
    // errorAs gives null for an error of a different type, so this must hold before kind() is
    // called.
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->kind(), DeviceApiError::Case::BootLoaderCouldNotStarted);
    EXPECT_TRUE(caller.isCancellationRequested());
}

}  // namespace
