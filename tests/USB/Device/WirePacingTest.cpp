#include <gtest/gtest.h>

#include <atomic>
#include <random>
#include <thread>

#include "LinkTestSupport.h"
#include "Support/CompletionSlot.h"
#include "TestSupport/FakeClock.h"
#include "USB/Device/Device.h"

using namespace palmora;
using namespace palmora::test;

namespace {

DeviceCommandPtr command(uint8_t modId) {
    return std::make_shared<DeviceCommand>(modId, std::nullopt, Bytes{0x01}, "test");
}

// A loopback port that notes the tool's clock at each write, where a late look from the unit's
// side could hide an early frame.
class TimedPort final : public SerialPortInterface {
public:
    TimedPort(std::shared_ptr<LoopbackSerialPort> inner, std::shared_ptr<FakeClock> clock)
        : _inner(std::move(inner)), _clock(std::move(clock)) {
        _inner->setReceiveHandler([this](const Bytes& b) { deliverReceived(b); });
        _inner->setRemovalHandler([this] { deliverRemoved(); });
    }
    struct Write {
        Bytes bytes;
        Clock::TimePoint at;
    };
    std::vector<Write> writes() const {
        std::lock_guard lock(_mutex);
        return _writes;
    }
    size_t frames() const {
        size_t n = 0;
        for (const auto& w : writes()) n += w.bytes[0] == 0x02;
        return n;
    }

    void setSettings(const SerialPortSettings& s) override { _inner->setSettings(s); }
    SerialPortSettings settings() const override { return _inner->settings(); }
    VoidResult open() override { return _inner->open(); }
    void close() override { _inner->close(); }
    bool isOpen() const override { return _inner->isOpen(); }
    bool send(const Bytes& bytes) override {
        {
            std::lock_guard lock(_mutex);
            _writes.push_back({bytes, _clock->now()});
        }
        return _inner->send(bytes);
    }
    std::string name() const override { return _inner->name(); }
    std::string path() const override { return _inner->path(); }
    std::string systemIdentity() const override { return _inner->systemIdentity(); }

private:
    std::shared_ptr<LoopbackSerialPort> _inner;
    std::shared_ptr<FakeClock> _clock;
    mutable std::mutex _mutex;
    std::vector<Write> _writes;
};

class WirePacingTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(device->open().ok()); }
    void TearDown() override {
        stopDriving = true;
        if (driver.joinable()) driver.join();
    }

    std::shared_ptr<CompletionProbe> send(uint8_t modId, const CancellationTokenPtr& token = nullptr) {
        auto probe = std::make_shared<CompletionProbe>();
        device->sendCommandAsync(command(modId), token, probe->callback());
        return probe;
    }

    // A caller that waits for the answer on its own thread, as the blocking services do: it holds
    // and writes its frame itself. Returns once the request is on its way (or was given up).
    std::shared_ptr<CompletionSlot<DeviceCommandResult>> startBlocking(uint8_t modId,
                                                                       const CancellationTokenPtr& token = nullptr) {
        auto slot = std::make_shared<CompletionSlot<DeviceCommandResult>>();
        const auto delivering = slot->delivering();
        device->sendCommandAsync(command(modId), token, [slot](const DeviceCommandResult& r) { slot->fill(r); });
        return slot;
    }
    bool sendBlocking(uint8_t modId) {
        auto slot = startBlocking(modId);
        if (!slot->waitFor(10.0)) return false;
        auto result = slot->take();
        return result && result->ok();
    }

    // Every frame after the first leaves no sooner than the pause after the ACK written before it.
    void expectNoFrameEarly() {
        std::optional<Clock::TimePoint> lastAck;
        for (const auto& w : port->writes()) {
            if (w.bytes == Bytes{0x06}) {
                lastAck = w.at;
            } else if (lastAck) {
                EXPECT_GE(w.at - *lastAck, Clock::duration(Timing::kPauseAfterAck));
            }
        }
    }

    std::shared_ptr<FakeClock> clock = FakeClock::create();
    TimingPtr timing = timingOn(clock, Timing::kPauseAfterAck);
    std::shared_ptr<LoopbackSerialPort> loopback = LoopbackSerialPort::create("loopback");
    ScriptedPeer peer{loopback};
    std::shared_ptr<TimedPort> port = std::make_shared<TimedPort>(loopback, clock);
    DevicePtr device = Device::create(port, 1000000, timing);
    std::atomic<bool> stopDriving{false};
    std::thread driver;
};

// Time moves in uneven steps at uneven moments, commands come from two threads at once (one
// waiting for each answer on its own thread, which then writes its frames itself) and the unit
// answers some of them late: whatever the order the threads run in, no frame is early.
TEST_F(WirePacingTest, NoRequestLeavesSoonerThanThePauseAfterTheAckBeforeIt) {
    peer.setAnswer([](const Bytes& frame, int occurrence) {
        if (occurrence % 7 == 3) std::this_thread::sleep_for(std::chrono::microseconds(300));
        return ScriptedPeer::ackAndEcho(frame, occurrence);
    });
    driver = std::thread([this] {
        std::mt19937 random(12345);
        std::uniform_int_distribution<int> step(50, 2500), rest(0, 300);
        while (!stopDriving) {
            clock->advance(step(random) * 1e-6);
            std::this_thread::sleep_for(std::chrono::microseconds(rest(random)));
        }
    });
    constexpr int kEach = 60;
    std::vector<std::thread> senders;
    std::vector<std::shared_ptr<CompletionProbe>> probes(kEach);
    for (int t = 0; t < 2; ++t) {
        senders.emplace_back([&, t] {
            for (int i = 0; i < kEach; ++i) {
                if (t == 1) {
                    ASSERT_TRUE(sendBlocking(0x05));
                    continue;
                }
                probes[i] = send(0x05);
                ASSERT_TRUE(probes[i]->wait(1, 10.0));
            }
        });
    }
    for (auto& s : senders) s.join();
    for (int i = 0; i < kEach; ++i) ASSERT_TRUE(probes[i] && probes[i]->count() == 1);
    EXPECT_GE(port->frames(), static_cast<size_t>(2 * kEach));
    expectNoFrameEarly();
}

// The answer reaches its caller right after its ACK, inside the pause; only the next frame waits.
TEST_F(WirePacingTest, TheAnswerArrivesWithinThePauseAndTheNextFrameWaitsForItsEnd) {
    ASSERT_TRUE(send(0x05)->wait());  // at once: the clock stands still
    auto next = send(0x05);
    ASSERT_TRUE(clock->waitForWaiters(1));
    clock->advance(Timing::kPauseAfterAck - 0.0001);
    ASSERT_TRUE(clock->settle());
    EXPECT_EQ(port->frames(), 1u) << "sent inside the pause";
    clock->advance(0.0001);
    ASSERT_TRUE(next->wait());
    expectNoFrameEarly();
}

// The next request comes after the pause is over (its caller was slow): it leaves at once.
TEST_F(WirePacingTest, ARequestAfterThePauseLeavesAtOnce) {
    ASSERT_TRUE(send(0x05)->wait());
    clock->advance(0.010);
    ASSERT_TRUE(send(0x05)->wait());  // no further time passes
    EXPECT_EQ(port->frames(), 2u);
}

// Given up while held to the end of the pause: the frame never goes out, the next one does.
TEST_F(WirePacingTest, ARequestCancelledDuringItsHoldIsNeverSent) {
    ASSERT_TRUE(send(0x05)->wait());
    CancellationTokenSource source;
    auto held = send(0x04, source.token);
    ASSERT_TRUE(clock->waitForWaiters(1));
    ASSERT_TRUE(source.cancel().ok());
    auto after = send(0x05);
    clock->advance(Timing::kPauseAfterAck);
    ASSERT_TRUE(after->wait());
    EXPECT_EQ(held->count(), 0u);
    for (const auto& w : port->writes()) EXPECT_NE(w.bytes.size() > 2 ? w.bytes[2] : 0, 0x04);
    expectNoFrameEarly();
}

// The same for a caller that holds its own frame: given up on another thread during the hold, the
// frame never goes out and the next request does.
TEST_F(WirePacingTest, ARequestCancelledWhileItsCallerHoldsItIsNeverSent) {
    ASSERT_TRUE(send(0x05)->wait());
    CancellationTokenSource source;
    std::atomic<bool> holdEnded{false};
    std::thread caller([&] {
        auto slot = startBlocking(0x04, source.token);
        holdEnded = true;
        EXPECT_FALSE(slot->take()) << "a given-up request was answered";
    });
    const bool holding = eventually([&] { return clock->isWaiting(caller.get_id()); });
    EXPECT_TRUE(source.cancel().ok());
    clock->advance(Timing::kPauseAfterAck);
    caller.join();
    ASSERT_TRUE(holding) << "the caller does not hold its own frame";
    EXPECT_TRUE(holdEnded);
    ASSERT_TRUE(send(0x05)->wait());
    EXPECT_EQ(port->frames(), 2u);
    for (const auto& w : port->writes()) EXPECT_NE(w.bytes.size() > 2 ? w.bytes[2] : 0, 0x04);
    expectNoFrameEarly();
}

// A caller that holds its own frame still gets the resend when the unit's ACK does not come: the
// transmission thread watches the request it did not write.
TEST_F(WirePacingTest, AFrameItsCallerWroteIsResentWhenTheAckDoesNotCome) {
    ASSERT_TRUE(send(0x05)->wait());
    peer.setAnswer([](const Bytes& frame, int occurrence) {
        if (occurrence == 1) return Bytes{};  // the second frame is lost on the line
        return ScriptedPeer::ackAndEcho(frame, occurrence);
    });
    std::shared_ptr<CompletionSlot<DeviceCommandResult>> slot;
    std::thread caller([&] { slot = startBlocking(0x05); });
    const bool holding = eventually([&] { return clock->isWaiting(caller.get_id()); });
    clock->advance(Timing::kPauseAfterAck);
    caller.join();
    ASSERT_TRUE(holding) << "the caller does not hold its own frame";
    ASSERT_TRUE(eventually([&] { return port->frames() == 2u; }));
    loopback->drain();
    EXPECT_FALSE(slot->take());
    clock->advance(Timing::kResendInterval);
    ASSERT_TRUE(slot->waitFor(3.0));
    auto result = slot->take();
    ASSERT_TRUE(result && result->ok());
    EXPECT_EQ(port->frames(), 3u);
    expectNoFrameEarly();
}

// The unit's ACK is lost and its answer comes alone: the answer is dropped unacknowledged, so no
// pause starts; the resend after the interval is answered properly and the next frame is held again.
TEST_F(WirePacingTest, AnAnswerBeforeItsAckIsRecoveredByTheResend) {
    peer.setAnswer([](const Bytes& frame, int occurrence) {
        if (occurrence == 0) return responseFrame(frame[2], frame[3], {0x95});
        return ScriptedPeer::ackAndEcho(frame, occurrence);
    });
    auto first = send(0x05);
    ASSERT_TRUE(eventually([&] { return port->frames() == 1u; }));
    loopback->drain();
    EXPECT_EQ(first->count(), 0u);
    EXPECT_EQ(port->writes().size(), 1u) << "the dropped answer was acknowledged";
    clock->advance(Timing::kResendInterval);
    ASSERT_TRUE(first->wait());
    ASSERT_TRUE(first->results[0].ok());
    auto second = send(0x05);
    ASSERT_TRUE(clock->waitForWaiters(1));
    clock->advance(Timing::kPauseAfterAck);
    ASSERT_TRUE(second->wait());
    EXPECT_EQ(port->frames(), 3u);
    expectNoFrameEarly();
}

}  // namespace

// Two answers in one chunk (the answer and a copy the unit sent again): each gets its ACK, the
// second no sooner than the pause after the first.
TEST_F(WirePacingTest, TwoAnswersInOneChunkKeepThePauseBetweenTheirAcks) {
    peer.setAnswer([](const Bytes& frame, int) {
        const Bytes answer = responseFrame(frame[2], frame[3], {0x95});
        return concat({{0x06}, answer, answer});
    });
    auto first = send(0x05);
    ASSERT_TRUE(first->wait());
    ASSERT_TRUE(clock->waitForWaiters(1)) << "the second ACK waits for the pause";
    auto acks = [&] {
        std::vector<Clock::TimePoint> at;
        for (const auto& w : port->writes())
            if (w.bytes == Bytes{0x06}) at.push_back(w.at);
        return at;
    };
    EXPECT_EQ(acks().size(), 1u);
    clock->advance(Timing::kPauseAfterAck);
    ASSERT_TRUE(eventually([&] { return acks().size() == 2; }));
    EXPECT_GE(acks()[1] - acks()[0], Clock::duration(Timing::kPauseAfterAck));
}
