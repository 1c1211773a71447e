#include <gtest/gtest.h>

#include <functional>
#include <future>

#include "TestSupport/FakeClock.h"
#include "TestSupport/LogCapture.h"
#include "USB/Device/Api/Backup/BackupApi.h"
#include "USB/Device/Api/Hardware/DeviceSoftwareSwitchApi.h"
#include "USB/Device/Api/Update/UpdateApi.h"
#include "USB/ServiceTestSupport.h"

using namespace palmora;
using namespace palmora::test;

namespace {

// A unit that answers late, as the tool's clock sees it: the answer waits on the line while the
// test moves the clock on, then arrives.
TEST(LateAnswer, AnAnswerWithinTheCallersWaitSucceeds) {
    struct Case {
        const char* name;
        double answerAfter;  // seconds on the tool's clock
        VirtualUnit::Mode mode;
        std::function<VoidResult(const DevicePtr&)> run;
    } cases[] = {
        {"start boot loader after 2.5 s", 2.5, VirtualUnit::Mode::Application,
         [](const DevicePtr& d) -> VoidResult {
             auto r = DeviceSoftwareSwitchApi(d).startBootLoaderSync(nullptr, nullptr);
             if (!r.ok()) return r.error();
             return {};
         }},
        {"firmware record after 2.5 s", 2.5, VirtualUnit::Mode::BootLoader,
         [](const DevicePtr& d) {
             HexFile image({HexDataRecord{0, 0x0000, Bytes(16, 0x5A)}});
             return UpdateApi(d).updateSync(image, nullptr, nullptr);
         }},
        {"memory read after 2.5 s", 2.5, VirtualUnit::Mode::BootLoader,
         [](const DevicePtr& d) -> VoidResult {
             auto r = BackupApi(d).backupSync(0, 15, nullptr, nullptr);
             if (!r.ok()) return r.error();
             return {};
         }},
        {"memory read after 6.5 s", 6.5, VirtualUnit::Mode::BootLoader,
         [](const DevicePtr& d) -> VoidResult {
             auto r = BackupApi(d).backupSync(0, 15, nullptr, nullptr);
             if (!r.ok()) return r.error();
             return {};
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log{spdlog::level::warn};
        auto clock = FakeClock::create();
        UnitOnLoopback loop("loopback", timingOn(clock));
        loop.unit->setMode(c.mode);
        ASSERT_TRUE(loop.device->open().ok());
        loop.holdAnswers();
        auto run = c.run;
        auto pending = std::async(std::launch::async, [&] { return run(loop.device); });
        ASSERT_TRUE(eventually([&] { return loop.heldAnswers() == 1; }));
        ASSERT_TRUE(clock->waitForWaiters(2));  // the caller's wait and the Device's transmission
        clock->advance(c.answerAfter);
        ASSERT_TRUE(clock->settle());
        loop.releaseAnswers();
        const auto result = pending.get();
        EXPECT_TRUE(result.ok()) << describe(result.error());
        EXPECT_FALSE(log.containsText("Dropping request"));
    }
}

}  // namespace

namespace {

// The unit's ACK is lost and its answer, whose payload holds 0x06, comes first: the request is
// sent again after the resend interval, and the read succeeds with the unit's bytes.
TEST(LostAck, IsRecoveredByTheResendEvenWhenTheAnswerHolds06) {
    LogCapture log{spdlog::level::warn};
    auto clock = FakeClock::create();
    UnitOnLoopback loop("loopback", timingOn(clock));
    loop.unit->setMode(VirtualUnit::Mode::BootLoader);
    loop.unit->fillMemory(0x06);
    loop.unit->dropNextAcks(1);
    ASSERT_TRUE(loop.device->open().ok());
    auto pending =
        std::async(std::launch::async, [&] { return BackupApi(loop.device).backupSync(0, 15, nullptr, nullptr); });
    ASSERT_TRUE(eventually([&] { return log.containsText("Response received for not acknowledged request"); }));
    ASSERT_TRUE(clock->waitForWaiters(2));
    clock->advance(Timing::kResendInterval);
    const auto result = pending.get();
    ASSERT_TRUE(result.ok()) << describe(result.error());
    const auto& bytes = result.value()->hexDataRecords();
    ASSERT_EQ(bytes.size(), 16u);
    for (const auto& [address, value] : bytes) EXPECT_EQ(value, 0x06) << address;
    EXPECT_EQ(loop.unit->statistics().duplicates, 1u);  // the resend, answered again
}

}  // namespace

namespace {

// The simulated unit's cable is pulled while it works on a read: the caller hears Disconnected
// within one resend interval, long before its 7 s wait has passed.
TEST(Unplug, InTheMiddleOfACommandEndsTheCallersWaitAtOnce) {
    auto clock = FakeClock::create();
    UnitOnLoopback loop("loopback", timingOn(clock));
    std::weak_ptr<LoopbackSerialPort> weakPort = loop.port;
    loop.unit->setUnplugHandler([weakPort] {
        if (auto port = weakPort.lock()) port->simulateRemoval();
    });
    loop.unit->setMode(VirtualUnit::Mode::BootLoader);
    loop.unit->loseNextRequests(1000);  // the unit is gone before it acknowledges
    ASSERT_TRUE(loop.device->open().ok());
    auto pending =
        std::async(std::launch::async, [&] { return BackupApi(loop.device).backupSync(0, 15, nullptr, nullptr); });
    ASSERT_TRUE(eventually([&] { return loop.unit->statistics().lostRequests == 1; }));
    loop.unit->unplug();
    ASSERT_TRUE(eventually([&] { return !loop.device->portName().has_value(); }));
    clock->advance(Timing::kResendInterval);
    const auto result = pending.get();
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.error()->describe(), "DeviceError.Disconnected");
}

}  // namespace
