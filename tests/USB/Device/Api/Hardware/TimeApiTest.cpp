/*
 * Checks that setting the unit's clock sends the local time as six binary bytes, refuses years
 * that do not fit, and reports the unit's failures. TimeApi takes its time source as a function,
 * so each test supplies a fixed moment instead of the real clock. Results are checked both at the
 * recording wrapper, which sees the command, and at the simulated unit, which keeps the clock it
 * was given.
 */
#include <gtest/gtest.h>

#include "TestSupport/LogCapture.h"
#include "USB/Device/Api/Hardware/TimeApi.h"
#include "USB/Device/DeviceError.h"
#include "USB/ServiceTestSupport.h"

using namespace palmora;
using namespace palmora::test;

namespace {

class TimeApiTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(loop.device->open().ok()); }

    // The moment is captured by value, so the returned api stays usable after the argument is
    // gone.
    TimeApi apiAt(QDateTime when) {
        return TimeApi(device, [when] { return when; });
    }

    // Captures from debug level up because the success message looked for below is logged at
    // debug; a higher level would hide it.
    LogCapture log{spdlog::level::debug};
    UnitOnLoopback loop;
    std::shared_ptr<RecordingDevice> device = std::make_shared<RecordingDevice>(loop.device);
};

// Without an explicit time zone QDateTime means local time, which is what the unit is set to.
QDateTime local(int y, int mo, int d, int h, int mi, int s) { return QDateTime(QDate(y, mo, d), QTime(h, mi, s)); }

// The year is sent as its offset from 2000 and the rest as plain binary, not BCD: 2024 gives 24,
// or 0x18, and hour 14 gives 0x0E. The years 2000 and 2255 test both ends of the year byte, 0x00
// and 0xFF.
TEST_F(TimeApiTest, SendsTheLocalTimeAsSixPlainBytes) {
    struct Case {
        QDateTime when;
        Bytes expected;
    } cases[] = {
        {local(2024, 3, 5, 14, 7, 9), {0x18, 0x03, 0x05, 0x0E, 0x07, 0x09}},
        {local(2099, 12, 31, 23, 59, 59), {0x63, 0x0C, 0x1F, 0x17, 0x3B, 0x3B}},
        {local(2000, 1, 1, 0, 0, 0), {0x00, 0x01, 0x01, 0x00, 0x00, 0x00}},
        {local(2255, 12, 31, 23, 59, 59), {0xFF, 0x0C, 0x1F, 0x17, 0x3B, 0x3B}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.when.toString(Qt::ISODate).toStdString());
        auto set = apiAt(c.when).setTimeSync(CancellationTokenSource().token);
        ASSERT_TRUE(set.ok()) << describe(set.error());
        EXPECT_TRUE(set.value());
        // The recorder keeps the commands of earlier cases too, so the last one belongs to this
        // case.
        const auto command = device->commands().back();
        EXPECT_EQ(command.modId, 0x18);
        EXPECT_EQ(command.title, "Set Time");
        EXPECT_FALSE(command.subId);
        EXPECT_EQ(command.data, c.expected);
        const auto clock = loop.unit->clock();
        ASSERT_TRUE(clock);
        EXPECT_EQ(Bytes(clock->begin(), clock->end()), c.expected);
    }
    EXPECT_TRUE(log.contains(spdlog::level::debug, "Device time ok"));
}

// The year byte holds 2000..2255; a wrapped year would set the unit to another century.
TEST_F(TimeApiTest, AClockOutsideTheYearByteIsRefusedAndNothingIsSent) {
    // 1999 and 2256 lie just outside the range. Cut to one byte, 1999 would become 0xFF, read as
    // 2255, and 2256 would become 0x00, read as 2000.
    for (const auto& when : {local(1999, 12, 31, 23, 59, 59), local(2256, 1, 1, 0, 0, 0), local(1970, 1, 1, 0, 0, 0)}) {
        SCOPED_TRACE(when.date().year());
        auto set = apiAt(when).setTimeSync(nullptr);
        ASSERT_FALSE(set.ok());
        const auto* error = set.errorAs<TimeApiError>();
        ASSERT_NE(error, nullptr) << describe(set.error());
        EXPECT_EQ(error->year, when.date().year());
        EXPECT_EQ(error->describe(), "TimeApiError.ClockOutOfRange(" + std::to_string(when.date().year()) + ")");
    }
    // Checked after all the refused years, at both the wrapper and the unit, so a single stray
    // command would show.
    EXPECT_TRUE(device->commands().empty());
    EXPECT_EQ(loop.unit->commandCount(0x18), 0u);
}

// Each case gets its own unit and clock. Error code 0 is reported as Unknown, and silence ends in
// the time-out of the sync wait once the unit has counted the command.
TEST_F(TimeApiTest, FailuresOfTheUnit) {
    struct Case {
        const char* name;
        std::function<void(VirtualUnit&)> fault;
        bool silent;  // the answer never comes: the 5 s wait passes on the test's clock
        std::string expected;
    } cases[] = {
        {"error answer", [](VirtualUnit& u) { u.setErrorAnswer(0x18, 0); }, false,
         "DeviceError.CommunicationError(Unknown)"},
        {"no answer", [](VirtualUnit& u) { u.setNoResponse(0x18); }, true,
         "DeviceApiError.TimeOut(Set time return no result)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto clock = FakeClock::create();
        UnitOnLoopback fresh("loopback", waitsOn(clock));
        ASSERT_TRUE(fresh.device->open().ok());
        c.fault(*fresh.unit);
        auto run = [&] {
            return TimeApi(fresh.device, [] { return local(2024, 3, 5, 14, 7, 9); }).setTimeSync(nullptr);
        };
        auto set = c.silent ? afterSilence(
                                  *clock, [&] { return fresh.unit->commandCount(0x18) == 1; }, Timing::kSyncWait, run)
                            : run();
        ASSERT_FALSE(set.ok());
        EXPECT_EQ(set.error()->describe(), c.expected);
    }
}

TEST_F(TimeApiTest, TheAnswersDataHasNoEffect) {
    auto port = LoopbackSerialPort::create("scripted");
    // Acknowledges with 0x06 and answers at once, echoing two bytes of the request's frame so that
    // the reply matches it, but with three data bytes added. The call must still return true: the
    // arrival of a matching answer counts, not its content.
    ScriptedPeer peer(port, [](const Bytes& frame, int) {
        return concat({{0x06}, responseFrame(frame[2], frame[3], {0x01, 0x02, 0x03})});
    });
    auto scripted = Device::create(port, 1000000);
    ASSERT_TRUE(scripted->open().ok());
    auto set = TimeApi(scripted, [] { return local(2024, 3, 5, 14, 7, 9); }).setTimeSync(nullptr);
    ASSERT_TRUE(set.ok());
    EXPECT_TRUE(set.value());
}

}  // namespace
