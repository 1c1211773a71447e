/*
 * Checks how the WhoAreYou (modId 0xFC) and Version (modId 0xFE) requests turn a simulated unit's
 * answers into values or errors. A test first scripts the unit behind a loopback port, then calls
 * the API and compares the value or the error's describe() text. The fixture's tests can send
 * through a RecordingDevice, which also lets them inspect the requests. Tests about waiting build
 * their own unit on a FakeClock, so that a full Timing::kSyncWait can pass on the test's clock and
 * elapsed time can be compared exactly.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "TestSupport/LogCapture.h"
#include "USB/Device/Api/Hardware/VersionApi.h"
#include "USB/Device/Api/Hardware/WhoAreYouApi.h"
#include "USB/Device/DeviceError.h"
#include "USB/ServiceTestSupport.h"

using namespace palmora;
using namespace palmora::test;

namespace {

class IdentificationTest : public ::testing::Test {
protected:
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs against a port
    // that did not open.
    void SetUp() override { ASSERT_TRUE(loop.device->open().ok()); }

    // Members are destroyed in reverse order of declaration, so log has to stay first: device
    // goes, then loop with its Device, and the log capture last.
    LogCapture log{spdlog::level::warn};  // outlives the Device's threads
    UnitOnLoopback loop;
    // Must follow loop, because its initialiser reads loop.device.
    std::shared_ptr<RecordingDevice> device = std::make_shared<RecordingDevice>(loop.device);
};

// The neighbours 0x94 and 0x96 make sure that 0x95 is matched exactly and not as part of a range.
// An unknown or empty answer is still a success with the value NotSure; it is not an error.
TEST_F(IdentificationTest, WhoAreYouTellsThePalmoraByItsFirstByte) {
    struct Case {
        Bytes data;
        IAm expected;
    } cases[] = {
        {{0x95}, IAm::Q8M3},          {{0x94}, IAm::NotSure},
        {{0x96}, IAm::NotSure},       {{}, IAm::NotSure},  // an answer without data
        {{0x95, 0x00}, IAm::Q8M3},                         // further bytes are not looked at
        {{0x00, 0x95}, IAm::NotSure},
    };
    WhoAreYouApi api(device);
    for (const auto& c : cases) {
        SCOPED_TRACE(hexDump(c.data));
        loop.unit->setWhoAreYouAnswer(c.data);
        auto sync = api.whoAreYouSync(CancellationTokenSource().token);
        ASSERT_TRUE(sync.ok()) << describe(sync.error());
        EXPECT_EQ(sync.value(), c.expected);

        TimedSemaphore done;
        std::optional<Result<IAm>> async;
        // The callback stores the result before it signals. With the order reversed, the test
        // could wake up and dereference async while it is still empty.
        api.whoAreYouAsync(nullptr, [&](Result<IAm> r) {
            async = r;
            done.signal();
        });
        ASSERT_TRUE(done.waitFor(3));
        ASSERT_TRUE(async->ok());
        EXPECT_EQ(async->value(), c.expected);
    }
    // Read after the last case, so the sync and the async form are both held to the same request:
    // no subId and no data.
    for (const auto& command : device->commands()) {
        EXPECT_EQ(command.modId, 0xFC);
        EXPECT_EQ(command.title, "WhoAreYou");
        EXPECT_FALSE(command.subId);
        EXPECT_FALSE(command.data);
    }
}

// In the worked example bytes 0, 2, 3, 5, 6, 7 and 8 (12 01 56 02 03 04 05) fill the first seven
// fields in that order, and bytes 1 and 4 (34 and 78) are skipped. Byte 9 selects the controller:
// 0 gives UC_ID_R5F104GL, 1 gives UC_ID_R5F104GK, and 2, 3 and FF give UNKNOWN without failing the
// read. The length must be exactly ten; nine and eleven bytes are both refused.
TEST_F(IdentificationTest, VersionReadsTenBytesWithOneByteBuildNumbers) {
    struct Case {
        const char* name;
        Bytes data;
        std::optional<VersionInfo> expected;  // absent: InvalidResponseData
    } cases[] = {
        {"worked example",
         {0x12, 0x34, 0x01, 0x56, 0x78, 0x02, 0x03, 0x04, 0x05, 0x00},
         VersionInfo{0x12, 1, 0x56, 2, 3, 4, 5, IntegratedMicroController::UC_ID_R5F104GL}},
        {"bytes 1 and 4 ignored",
         {0x12, 0xFF, 0x01, 0x56, 0xFF, 0x02, 0x03, 0x04, 0x05, 0x00},
         VersionInfo{0x12, 1, 0x56, 2, 3, 4, 5, IntegratedMicroController::UC_ID_R5F104GL}},
        {"controller byte 1",
         {0, 0, 0, 0, 0, 0, 0, 0, 0, 1},
         VersionInfo{0, 0, 0, 0, 0, 0, 0, IntegratedMicroController::UC_ID_R5F104GK}},
        {"controller byte 2",
         {0, 0, 0, 0, 0, 0, 0, 0, 0, 2},
         VersionInfo{0, 0, 0, 0, 0, 0, 0, IntegratedMicroController::UNKNOWN}},
        {"controller byte 3",
         {0, 0, 0, 0, 0, 0, 0, 0, 0, 3},
         VersionInfo{0, 0, 0, 0, 0, 0, 0, IntegratedMicroController::UNKNOWN}},
        {"controller byte FF",
         {0, 0, 0, 0, 0, 0, 0, 0, 0, 0xFF},
         VersionInfo{0, 0, 0, 0, 0, 0, 0, IntegratedMicroController::UNKNOWN}},
        {"9 bytes", {1, 2, 3, 4, 5, 6, 7, 8, 9}, std::nullopt},
        {"11 bytes", {1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 1}, std::nullopt},
        {"no data", {}, std::nullopt},
    };
    VersionApi api(device);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        loop.unit->setVersionAnswer(c.data);
        auto version = api.versionSync(CancellationTokenSource().token);
        if (c.expected) {
            ASSERT_TRUE(version.ok()) << describe(version.error());
            EXPECT_EQ(version.value(), *c.expected);
        } else {
            ASSERT_FALSE(version.ok());
            EXPECT_EQ(version.error()->describe(), "DeviceError.InvalidResponseData");
        }
    }
    const auto commands = device->commands();
    // Stops the test here if nothing was recorded, since commands[0] on an empty list is
    // undefined.
    ASSERT_FALSE(commands.empty());
    EXPECT_EQ(commands[0].modId, 0xFE);
    EXPECT_EQ(commands[0].title, "Version");
    EXPECT_FALSE(commands[0].data);
}

// No answer is scripted, so this pins what the simulated unit says by itself. It also shows that
// both calls accept a null token.
TEST_F(IdentificationTest, TheSimulatedUnitsDefaultIdentity) {
    auto iAm = WhoAreYouApi(device).whoAreYouSync(nullptr);
    ASSERT_TRUE(iAm.ok());
    EXPECT_EQ(iAm.value(), IAm::Q8M3);
    auto version = VersionApi(device).versionSync(nullptr);
    ASSERT_TRUE(version.ok());
    // The parentheses keep the preprocessor from splitting the macro's arguments at the commas
    // inside the braces.
    EXPECT_EQ(version.value(), (VersionInfo{0x10, 1, 0x1A, 3, 2, 1, 1, IntegratedMicroController::UC_ID_R5F104GL}));
}

// Both requests must hand on the unit's failure unchanged. The foreign modId 0x10 shows as 10
// because the text is hexadecimal, and only the time-out text names the request that went
// unanswered.
TEST_F(IdentificationTest, FailuresOfTheUnitPassThrough) {
    struct Case {
        const char* name;
        std::function<void(VirtualUnit&, uint8_t modId)> fault;
        bool silent;            // no answer comes: the 5 s wait passes on the test's clock
        std::string whoAreYou;  // describe() of the error
        std::string version;
    } cases[] = {
        {"error answer", [](VirtualUnit& u, uint8_t m) { u.setErrorAnswer(m, 2); }, false,
         "DeviceError.CommunicationError(Write)", "DeviceError.CommunicationError(Write)"},
        {"foreign modId", [](VirtualUnit& u, uint8_t m) { u.setForeignModId(m, 0x10); }, false,
         "DeviceError.InvalidModId(10)", "DeviceError.InvalidModId(10)"},
        {"no answer", [](VirtualUnit& u, uint8_t m) { u.setNoResponse(m); }, true,
         "DeviceApiError.TimeOut(WhoAreYou return no result)", "DeviceApiError.TimeOut(Version return no result)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto clock = FakeClock::create();
        // Each case gets its own unit and clock, so a fault set in one case cannot reach the next.
        UnitOnLoopback fresh("loopback", waitsOn(clock));
        ASSERT_TRUE(fresh.device->open().ok());
        c.fault(*fresh.unit, 0xFC);
        c.fault(*fresh.unit, 0xFE);
        auto whoAreYou = [&] { return WhoAreYouApi(fresh.device).whoAreYouSync(CancellationTokenSource().token); };
        // In the silent case the condition turns true once the unit has counted this request,
        // which ties the time-out to a command that really arrived and stayed unanswered.
        auto iAm = c.silent
                       ? afterSilence(
                             *clock, [&] { return fresh.unit->commandCount(0xFC) == 1; }, Timing::kSyncWait, whoAreYou)
                       : whoAreYou();
        ASSERT_FALSE(iAm.ok());
        EXPECT_EQ(iAm.error()->describe(), c.whoAreYou);
        auto versionSync = [&] { return VersionApi(fresh.device).versionSync(CancellationTokenSource().token); };
        auto version =
            c.silent ? afterSilence(
                           *clock, [&] { return fresh.unit->commandCount(0xFE) == 1; }, Timing::kSyncWait, versionSync)
                     : versionSync();
        ASSERT_FALSE(version.ok());
        EXPECT_EQ(version.error()->describe(), c.version);
    }
}

// WhoAreYou goes through the command layer, which gives the request a token of its own; Version
// goes straight to the Device with the caller's token, so a cancelled one drops the request and
// the caller hears nothing until its wait has passed.
TEST(Identification, ACancelledTokenDropsVersionButNotWhoAreYou) {
    LogCapture log{spdlog::level::warn};
    auto clock = FakeClock::create();
    UnitOnLoopback loop("loopback", waitsOn(clock));
    ASSERT_TRUE(loop.device->open().ok());
    CancellationTokenSource cancelled;
    ASSERT_TRUE(cancelled.cancel().ok());
    EXPECT_TRUE(withoutWaiting(*clock, [&] { return WhoAreYouApi(loop.device).whoAreYouSync(cancelled.token); }).ok());
    // The condition is constantly true because the dropped request never reaches the unit; waiting
    // for its count to rise would never end.
    auto version = afterSilence(
        *clock, [] { return true; }, Timing::kSyncWait,
        [&] { return VersionApi(loop.device).versionSync(cancelled.token); });
    ASSERT_FALSE(version.ok());
    EXPECT_EQ(version.error()->describe(), "DeviceApiError.TimeOut(Version return no result)");
    // The counts tell the two outcomes apart: the time-out above came from a request that was
    // never sent, not from one the unit ignored.
    EXPECT_EQ(loop.unit->commandCount(0xFC), 1u);
    EXPECT_EQ(loop.unit->commandCount(0xFE), 0u);
}

// Version goes to the Device without a time-out of its own: when its wait gives up, the Device
// must drop it, or every later command would queue behind it for good.
TEST(Identification, AnUnansweredVersionDoesNotBlockTheNextCommand) {
    LogCapture log{spdlog::level::warn};
    auto clock = FakeClock::create();
    UnitOnLoopback loop("loopback", waitsOn(clock));
    ASSERT_TRUE(loop.device->open().ok());
    loop.unit->setNoResponse(0xFE);
    // The unit's count runs on over both rounds, so the expected total is 1 in the first and 2 in
    // the second.
    uint64_t versions = 0;
    // Covers a caller without a token and one whose token is never cancelled; in neither case may
    // the Device depend on the caller to get rid of the request.
    for (const CancellationTokenPtr& token : {CancellationTokenPtr(), CancellationTokenSource().token}) {
        ++versions;
        EXPECT_FALSE(afterSilence(
                         *clock, [&] { return loop.unit->commandCount(0xFE) == versions; }, Timing::kSyncWait,
                         [&] { return VersionApi(loop.device).versionSync(token); })
                         .ok());
        // Has to succeed without the clock moving on. A Version still occupying the Device would
        // keep this command from being sent.
        const auto iAm = withoutWaiting(*clock, [&] { return WhoAreYouApi(loop.device).whoAreYouSync(nullptr); });
        EXPECT_TRUE(iAm.ok()) << iAm.error()->describe();
    }
}

// The wait ends by its own limit, not before; an unanswered request never holds a caller longer.
TEST(Identification, ASilentUnitReleasesTheCallerAfterTheWait) {
    LogCapture log{spdlog::level::warn};
    auto clock = FakeClock::create();
    UnitOnLoopback loop("loopback", waitsOn(clock));
    ASSERT_TRUE(loop.device->open().ok());
    loop.unit->setSilent(true);
    const auto always = [] { return true; };
    EXPECT_FALSE(afterSilence(*clock, always, Timing::kSyncWait, [&] {
                     return WhoAreYouApi(loop.device).whoAreYouSync(nullptr);
                 }).ok());
    EXPECT_FALSE(afterSilence(*clock, always, Timing::kSyncWait, [&] {
                     return VersionApi(loop.device).versionSync(nullptr);
                 }).ok());
    // The calls run one after the other on the same clock, so two waits of 5 s must leave it at 10
    // s; a longer hold in either call would show here.
    EXPECT_DOUBLE_EQ(clock->elapsed(), 2 * Timing::kSyncWait);
}

// A stray 02 FF from the unit before its ACK promises a frame of 259 bytes; the parser drops that
// STX at once, so the ACK and the answer behind it are taken without a resend, and the next
// command finds nothing left over.
TEST(Identification, AStrayStxBeforeTheAckNeverStallsTheLink) {
    LogCapture log{spdlog::level::warn};
    auto clock = FakeClock::create();
    UnitOnLoopback loop("loopback", waitsOn(clock));
    ASSERT_TRUE(loop.device->open().ok());
    loop.unit->addFault({.kind = VirtualUnit::Fault::Kind::GarbageBeforeAck,
                         .modId = VirtualUnit::ModId::WhoAreYou,
                         .garbage = {0x02, 0xFF}});
    // A parser that waited for all 259 bytes would take the ACK and the answer for the inside of
    // that frame, and the call could not finish with the clock standing still.
    const auto iAm = withoutWaiting(*clock, [&] { return WhoAreYouApi(loop.device).whoAreYouSync(nullptr); });
    ASSERT_TRUE(iAm.ok()) << iAm.error()->describe();
    const auto version = withoutWaiting(*clock, [&] { return VersionApi(loop.device).versionSync(nullptr); });
    EXPECT_TRUE(version.ok());
    EXPECT_EQ(loop.unit->statistics().duplicates, 0u) << "nothing was sent twice";
    // An exact comparison is fine here, because a clock that was never advanced has had nothing
    // added to it.
    EXPECT_EQ(clock->elapsed(), 0.0);
}

// These raw values are not the controller byte of the Version answer. Here 3 is UC_ID_R5F104GJ and
// UNKNOWN has its own value 4, while a controller byte of 3 reads as UNKNOWN. Values above 4, such
// as 5 and 0xFF, give no result here instead of UNKNOWN.
TEST(IntegratedMicroController, RawValues) {
    EXPECT_EQ(integratedMicroControllerFromRawValue(3), IntegratedMicroController::UC_ID_R5F104GJ);
    EXPECT_EQ(integratedMicroControllerFromRawValue(4), IntegratedMicroController::UNKNOWN);
    EXPECT_FALSE(integratedMicroControllerFromRawValue(5));
    EXPECT_FALSE(integratedMicroControllerFromRawValue(0xFF));
}

}  // namespace
