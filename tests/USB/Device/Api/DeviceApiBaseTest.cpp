#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <thread>

#include "../LinkTestSupport.h"
#include "TestSupport/FakeClock.h"
#include "TestSupport/LogCapture.h"
#include "USB/Device/Api/DeviceApiBase.h"
#include "USB/Device/Device.h"
#include "USB/Device/DeviceError.h"

using namespace palmora;
using namespace palmora::test;

namespace {

// Both optional parts stay empty, so test commands differ by modId alone. The title turns up in
// the Device's log, which is why one test looks for "Dropping request test".
DeviceCommandPtr command(uint8_t modId, std::string title = "test") {
    return std::make_shared<DeviceCommand>(modId, std::nullopt, std::nullopt, std::move(title));
}

class DeviceApiBaseTest : public ::testing::Test {
protected:
    // A failed assertion here makes gtest skip the test body, so no test runs on a closed Device.
    void SetUp() override { ASSERT_TRUE(device->open().ok()); }

    // Runs the blocking form on another thread and lets `seconds` pass once it waits (with the
    // Device's transmission, two waiters on the clock).
    DeviceCommandResult blockingAfter(const DeviceCommandPtr& cmd, const CancellationTokenPtr& token, double seconds) {
        // cmd and token are copied into the task, which shares their ownership; the fixture is
        // reached by reference and outlives the task because get() waits for it.
        auto pending =
            std::async(std::launch::async, [&, cmd, token] { return api.sendCommandWithTimeout(cmd, token); });
        // Time may move only after the call has begun to wait; advanced earlier, the clock would
        // count the limit from a later start and the last step would fall short of it.
        EXPECT_TRUE(clock->waitForWaiters(2));
        // Stops 10 ms short of the limit, at 6.99 for 7.0, to show that the call is still blocked
        // there. The second advance then reaches the limit itself.
        clock->advance(seconds - 0.01);
        EXPECT_TRUE(clock->settle());
        EXPECT_EQ(pending.wait_for(std::chrono::milliseconds(0)), std::future_status::timeout) << "ended too early";
        clock->advance(0.01);
        return pending.get();
    }

    LogCapture log{spdlog::level::warn};  // outlives the Device's threads, which may still be logging
    std::shared_ptr<FakeClock> clock = FakeClock::create();
    std::shared_ptr<LoopbackSerialPort> port = LoopbackSerialPort::create("loopback");
    ScriptedPeer peer{port};
    DevicePtr device = Device::create(port, 1000000, timingOn(clock));  // the real limits on a clock of the test's
    DeviceApiBase api{device};
};

// Runs each case through both forms, which must hand out the same result. Replies are built from
// the request: f[2] is its modId and f[3] goes back as it came. A reply under 0xFF carries an
// error code, and one under a different modId is refused; 0x10 is reported as InvalidModId(10), so
// the number is printed in hex.
TEST_F(DeviceApiBaseTest, AnswersPassThroughUnchanged) {
    struct Case {
        const char* name;
        uint8_t modId;
        std::function<Bytes(const Bytes&)> answer;
        std::string expected;  // describe() of the error, or "" for success
    } cases[] = {
        {"success without data", 0x18, [](const Bytes& f) { return responseFrame(f[2], f[3]); }, ""},
        {"error code 7", 0x04, [](const Bytes& f) { return responseFrame(0xFF, f[3], {7}); },
         "DeviceError.CommunicationError(WriteCrcInvalid)"},
        {"error code 200", 0x04, [](const Bytes& f) { return responseFrame(0xFF, f[3], {200}); },
         "DeviceError.CommunicationError(Unknown(200))"},
        {"foreign modId", 0x05, [](const Bytes& f) { return responseFrame(0x10, f[3], {0}); },
         "DeviceError.InvalidModId(10)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto answer = c.answer;
        // The 0x06 ahead of the answer is the ACK. The answer is copied into the callback because
        // the peer keeps it beyond this pass of the loop.
        peer.setAnswer([answer](const Bytes& frame, int) { return concat({{0x06}, answer(frame)}); });
        for (bool blocking : {false, true}) {
            // Only a start value: either branch replaces it before it is checked.
            DeviceCommandResult result = DeviceError::invalidResponseData();
            if (blocking) {
                result = api.sendCommandWithTimeout(command(c.modId), nullptr);
            } else {
                auto probe = std::make_shared<CompletionProbe>();
                api.sendCommandWithTimeoutAsync(command(c.modId), nullptr, std::nullopt, probe->callback());
                // An assertion rather than an expectation, since results[0] must not be read from
                // an empty list.
                ASSERT_TRUE(probe->wait());
                result = probe->results[0];
            }
            if (c.expected.empty()) {
                ASSERT_TRUE(result.ok()) << describe(result.error());
                EXPECT_EQ(result.value().modId, c.modId);
                // An answer without payload shows as no data at all, not as an empty byte string.
                EXPECT_FALSE(result.value().data.has_value());
            } else {
                ASSERT_FALSE(result.ok());
                EXPECT_EQ(result.error()->describe(), c.expected);
            }
        }
    }
}

// A limit of -1.0 has passed before the command starts, so both forms report TimeOut and no byte
// leaves the port.
TEST_F(DeviceApiBaseTest, NegativeTimeoutFailsAtOnceWithoutSending) {
    auto probe = std::make_shared<CompletionProbe>();
    api.sendCommandWithTimeoutAsync(command(0xFC), nullptr, -1.0, probe->callback());
    ASSERT_EQ(probe->count(), 1u);  // already there: called on this thread
    EXPECT_EQ(probe->threads[0], std::this_thread::get_id());
    EXPECT_EQ(probe->results[0].error()->describe(), "DeviceError.TimeOut");

    EXPECT_EQ(api.sendCommandWithTimeout(command(0xFC), nullptr, -1.0).error()->describe(), "DeviceError.TimeOut");
    // Without this, an empty list might only mean that a frame was still on its way.
    port->drain();
    EXPECT_TRUE(peer.sent().empty());
}

// A silent unit shows up in the blocking form as InvalidResponseData, not TimeOut, and the token
// the caller passed in is cancelled as a side effect.
TEST_F(DeviceApiBaseTest, BlockingFormGivesInvalidResponseDataAndCancelsTheCallersToken) {
    peer.setAnswer(nullptr);
    CancellationTokenSource caller;
    // Without a time-out: the 2 s default plus the 5 s grace.
    auto result = blockingAfter(command(0x05), caller.token, 7.0);
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.error()->describe(), "DeviceError.InvalidResponseData");
    EXPECT_TRUE(caller.isCancellationRequested());
}

TEST_F(DeviceApiBaseTest, TimeoutOfTheAsyncFormCancelsTheCallersToken) {
    peer.setAnswer(nullptr);
    CancellationTokenSource caller;
    auto probe = std::make_shared<CompletionProbe>();
    api.sendCommandWithTimeoutAsync(command(0x05), caller.token, 0.1, probe->callback());
    // Splits the 0.1 s limit into 0.099 and 0.001, so the cancellation is pinned to the limit
    // itself. No settle() follows the second step: the test relies on the token being cancelled
    // when advance() returns.
    clock->advance(0.099);
    EXPECT_FALSE(caller.isCancellationRequested());
    clock->advance(0.001);
    EXPECT_TRUE(caller.isCancellationRequested());
    EXPECT_EQ(probe->count(), 0u);  // a dropped request gets no completion
}

// Cancellation goes one way: a time-out cancels the caller's token, but a token cancelled by the
// caller leaves the command running to its normal answer.
TEST_F(DeviceApiBaseTest, CancellingTheCallersTokenDoesNotCancelTheCommand) {
    std::atomic<bool> release{false};
    // Holds the answer back until release is set, so the cancel below is certain to fall while the
    // command is unanswered.
    peer.setAnswer([&](const Bytes& frame, int occurrence) {
        while (!release) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return ScriptedPeer::ackAndEcho(frame, occurrence);
    });
    CancellationTokenSource caller;
    auto probe = std::make_shared<CompletionProbe>();
    api.sendCommandWithTimeoutAsync(command(0x05), caller.token, 2.0, probe->callback());
    ASSERT_TRUE(caller.cancel().ok());
    release = true;
    ASSERT_TRUE(probe->wait());
    EXPECT_TRUE(probe->results[0].ok());
}

// A command its caller gave up on must not keep the Device from serving the next one: whether
// the unit never acknowledged it or acknowledged it and never answered.
TEST_F(DeviceApiBaseTest, DeviceServesTheNextCommandAfterAnUnansweredOne) {
    struct Case {
        const char* name;
        Bytes firstReply;
    } cases[] = {{"no ACK", {}}, {"ACK without answer", {0x06}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Bytes firstReply = c.firstReply;
        const uint8_t unanswered = c.firstReply.empty() ? 0x01 : 0x02;
        peer.setAnswer([firstReply, unanswered](const Bytes& frame, int occurrence) {
            if (frame[2] == unanswered) return Bytes(firstReply);  // a copy: asked for on each resend
            return ScriptedPeer::ackAndEcho(frame, occurrence);
        });
        auto first = blockingAfter(command(unanswered), nullptr, 7.0);
        EXPECT_EQ(first.error()->describe(), "DeviceError.InvalidResponseData");
        auto next = api.sendCommandWithTimeout(command(0xFC), nullptr);
        ASSERT_TRUE(next.ok()) << describe(next.error());
        EXPECT_EQ(next.value().modId, 0xFC);
        EXPECT_TRUE(log.containsText("Dropping request test"));
    }
}

// The first command occupies the Device while the second waits behind it with a limit of 0.05 s.
// Once that has passed, the second must be discarded from the queue without a frame or a
// completion.
TEST_F(DeviceApiBaseTest, QueuedCommandWhoseTimeoutPassedIsNeverSent) {
    std::atomic<bool> release{false};
    peer.setAnswer([&](const Bytes& frame, int occurrence) {
        if (frame[2] == 0x01) {
            while (!release) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return ScriptedPeer::ackAndEcho(frame, occurrence);
    });
    auto first = std::make_shared<CompletionProbe>();
    auto stale = std::make_shared<CompletionProbe>();
    api.sendCommandWithTimeoutAsync(command(0x01), nullptr, 5.0, first->callback());
    api.sendCommandWithTimeoutAsync(command(0x02), nullptr, 0.05, stale->callback());
    clock->advance(0.05);  // the queued command's time-out passes while the first is held
    release = true;
    ASSERT_TRUE(first->wait());
    // Queued behind the stale command, so once this one is answered the stale one's turn has gone
    // by and its absence from the frames means something.
    auto after = api.sendCommandWithTimeout(command(0x03), nullptr);
    ASSERT_TRUE(after.ok());
    std::vector<uint8_t> modIds;  // the held first command is resent meanwhile: count each once
    // Folds neighbouring repeats: frames 0x01, 0x01, 0x03 give {0x01, 0x03}. The empty() test
    // comes first because back() needs an element.
    for (const auto& f : peer.frames())
        if (modIds.empty() || modIds.back() != f.bytes[2]) modIds.push_back(f.bytes[2]);
    EXPECT_EQ(modIds, (std::vector<uint8_t>{0x01, 0x03}));
    EXPECT_EQ(stale->count(), 0u);
}

TEST(DeviceApiBaseRealTiming, RoundTripWithTheDefaultTimeouts) {
    auto port = LoopbackSerialPort::create("loopback");
    ScriptedPeer peer(port);
    // Created without a timing argument, so the default limits run in real time.
    auto device = Device::create(port, 1000000);
    ASSERT_TRUE(device->open().ok());
    DeviceApiBase api(device);
    for (int i = 0; i < 3; ++i) {
        auto result = api.sendCommandWithTimeout(command(0xFC, "WhoAreYou"), nullptr);
        ASSERT_TRUE(result.ok());
        // No answer was set, so this is the peer's default reply to 0xFC.
        EXPECT_EQ(result.value().data, (Bytes{0x95}));
    }
}

}  // namespace
