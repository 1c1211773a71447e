/*
 * Exercises Device against an in-memory serial port, with a scripted peer in the unit's place and
 * a fake clock behind the fixture's time limits. The fixture opens a Device before each test body;
 * send() queues a command, the peer's answer function replies to the request frame, and the
 * outcome reaches a CompletionProbe from another thread. Tests therefore wait for an event, such
 * as a chunk, a log line or a completion, before they assert on it. To show that something does
 * not happen, they advance the clock, call settle() and then count the frames. The last test
 * builds its own Device to check destruction.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <set>
#include <thread>

#include "LinkTestSupport.h"
#include "TestSupport/FakeClock.h"
#include "TestSupport/LogCapture.h"
#include "USB/Device/Device.h"
#include "USB/Device/DeviceError.h"
#include "USB/Device/SerialPortError.h"

using namespace palmora;
using namespace palmora::test;
using spdlog::level::debug;
using spdlog::level::err;
using spdlog::level::warn;

namespace {

// Leaves out the sub id, so a frame built from this carries just the module id, the packet id and
// `data`, if given. Tests that need a sub id build the DeviceCommand themselves.
DeviceCommandPtr command(uint8_t modId, OptionalBytes data = std::nullopt, std::string title = "test") {
    return std::make_shared<DeviceCommand>(modId, std::nullopt, std::move(data), std::move(title));
}

class DeviceTest : public ::testing::Test {
protected:
    // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests may take an open
    // device for granted.
    void SetUp() override { ASSERT_TRUE(device->open().ok()); }

    // Returns as soon as the command is handed over; the caller waits on the probe. A null token
    // means the command cannot be cancelled by the test.
    std::shared_ptr<CompletionProbe> send(const DeviceCommandPtr& cmd, const CancellationTokenPtr& token = nullptr) {
        auto probe = std::make_shared<CompletionProbe>();
        device->sendCommandAsync(cmd, token, probe->callback());
        return probe;
    }

    // Lines logged since `mark`.
    bool loggedSince(size_t mark, spdlog::level::level_enum level, const std::string& text) const {
        // The search runs on a snapshot: lines that other threads log meanwhile are not seen.
        // Callers wait for the completion first, or poll the log with eventually().
        auto lines = log.lines();
        for (size_t i = mark; i < lines.size(); ++i)
            if (lines[i].level == level && lines[i].message == text) return true;
        return false;
    }

    // After `frames` transmissions: the next one comes exactly one resend interval later.
    void expectResendAfterTheInterval(size_t frames) {
        // A failed ASSERT in here returns from this helper alone; the calling test goes on with
        // its next statement.
        ASSERT_TRUE(peer.waitForChunks(frames));
        // Chunks include the single-byte ACKs the device sends, frames do not, so the exact number
        // of requests is checked separately.
        ASSERT_TRUE(eventually([&] { return peer.frames().size() == frames; }));
        // Stops 0.01 s short of the interval, so a resend that comes too early shows up in the
        // count below.
        clock->advance(Timing::kResendInterval - 0.01);
        // The clock must settle before the count: a thread woken by the advance could otherwise
        // transmit just after the check and go unnoticed.
        ASSERT_TRUE(clock->settle());
        EXPECT_EQ(peer.frames().size(), frames) << "sent again before the interval";
        clock->advance(0.01);
        EXPECT_TRUE(eventually([&] { return peer.frames().size() == frames + 1; })) << "not sent again after it";
    }

    // Declared first so that it outlives the Device's threads, which may still be logging.
    LogCapture log;
    // Members are built in this order and destroyed in reverse: the timing needs the clock, the
    // peer and the device need the port, and the device goes first.
    std::shared_ptr<FakeClock> clock = FakeClock::create();
    TimingPtr timing = timingOn(clock);  // the real limits; time passes only when a test advances it
    std::shared_ptr<LoopbackSerialPort> port = LoopbackSerialPort::create("loopback");
    ScriptedPeer peer{port};
    // The fixture shares `port` with the device, so tests can still inspect it after the device
    // has closed or dropped it.
    DevicePtr device = Device::create(port, 1000000, timing);
};

// Follows one exchange in full: request, ACK and answer from the peer, then the device's own ACK
// for the answer.
TEST_F(DeviceTest, WhoAreYouRoundTripOnTheWire) {
    auto probe = send(command(0xFC, std::nullopt, "WhoAreYou"));
    ASSERT_TRUE(probe->wait());
    const auto& result = probe->results[0];
    ASSERT_TRUE(result.ok()) << describe(result.error());
    EXPECT_EQ(result.value().modId, 0xFC);
    EXPECT_EQ(result.value().data, (Bytes{0x95}));
    // Completions run on a thread of the device or port, not on the sender's, so callbacks that
    // touch test state need their own synchronisation.
    EXPECT_NE(probe->threads[0], std::this_thread::get_id());

    // The second chunk is the device's ACK of the answer. It is awaited on its own because the
    // completion alone does not prove that it has been sent.
    ASSERT_TRUE(peer.waitForChunks(2));
    clock->advance(0.6);  // the ACK stopped the second transmission
    ASSERT_TRUE(clock->settle());
    port->drain();
    // Request layout: start byte 0x02, length 0x02 (module id and packet id), module 0xFC, packet
    // id 1, then two checksum bytes. The lone 0x06 is the ACK.
    EXPECT_EQ(peer.sent(), (std::vector<Bytes>{{0x02, 0x02, 0xFC, 0x01, 0xCE, 0x4B}, {0x06}}));
    EXPECT_EQ(device->activeRequest(), nullptr);
}

// A Device's reader parses on the port's thread: the Device adds its transmission thread and no
// idle thread of the reader's. Read from the names the system shows.
TEST_F(DeviceTest, ItsThreadsAreNamedAndTheReaderStartsNone) {
    const auto names = [] {
        // A multiset keeps threads of the same name apart, so count() gives the number of threads
        // and not just whether the name occurs.
        std::multiset<std::string> all;
        for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
            // A thread may end between the listing and this read; the name then stays empty and
            // matches neither of the names looked for.
            std::ifstream comm(task.path() / "comm");
            std::string name;
            std::getline(comm, name);
            all.insert(name);
        }
        return all;
    };
    // A thread names itself as it starts.
    EXPECT_TRUE(eventually([&] { return names().count("tx loopback") == 1; }));
    const auto running = names();
    // Linux keeps 15 characters of a thread name, so a longer name has to be looked up in its cut
    // form, as here.
    EXPECT_EQ(running.count("DeviceDataReade"), 0u);
}

// The fixture passes just the baud rate; the other values are expected without the test having
// asked for them.
TEST_F(DeviceTest, LineSettingsAreTheUnits) {
    const auto s = port->settings();
    EXPECT_EQ(s.baudRate, 1000000);
    EXPECT_EQ(s.dataBits, 8);
    EXPECT_EQ(s.parity, SerialPortSettings::Parity::None);
    EXPECT_EQ(s.stopBits, SerialPortSettings::StopBits::One);
    EXPECT_TRUE(s.rts);
    EXPECT_TRUE(s.dtr);
}

// The id is one byte and 0 is left out, so the cycle is 255 long: the 255th command has id 255,
// the 256th has id 1 again. The 257th shows that counting goes on from there.
TEST_F(DeviceTest, PacketIdsRunFrom1To255ThenStartAgainAt1) {
    std::vector<std::shared_ptr<CompletionProbe>> probes;
    // Everything is queued without waiting for answers, so the ids are also checked across
    // commands that had to wait for their turn.
    for (int i = 0; i < 257; ++i) probes.push_back(send(command(0x05)));
    for (auto& p : probes) ASSERT_TRUE(p->wait());
    std::vector<uint8_t> ids;
    for (const auto& f : peer.frames()) ids.push_back(f.bytes[3]);
    // Guards the fixed indexes below and shows that no frame went out twice; the clock stands
    // still, so no resend falls due.
    ASSERT_EQ(ids.size(), 257u);
    EXPECT_EQ(ids[0], 1);
    EXPECT_EQ(ids[254], 255);
    EXPECT_EQ(ids[255], 1);
    EXPECT_EQ(ids[256], 2);
}

TEST_F(DeviceTest, UnacknowledgedRequestIsResentEachIntervalUntilClosed) {
    // A null answer function makes the peer silent: it still records frames but sends neither ACK
    // nor answer.
    peer.setAnswer(nullptr);
    send(command(0xFC));
    // Each round starts with `frames` transmissions and ends with one more, so rounds 1 to 4 leave
    // five frames on the wire.
    for (size_t frames = 1; frames < 5; ++frames) expectResendAfterTheInterval(frames);
    ASSERT_TRUE(device->close().ok());
    // Two seconds would be long enough for further resends, so the unchanged count shows that
    // close() ended them.
    clock->advance(2.0);
    ASSERT_TRUE(clock->settle());
    EXPECT_EQ(peer.frames().size(), 5u);

    const auto frames = peer.frames();
    for (size_t i = 1; i < 5; ++i) EXPECT_EQ(frames[i].bytes, frames[0].bytes);  // same frame, same packet id
}

TEST_F(DeviceTest, ResendUsesTheRealHalfSecond) {
    // `occurrence` starts at 0, so the values 0 and 1 are the first two transmissions and get an
    // empty reply.
    peer.setAnswer([](const Bytes& frame, int occurrence) {
        // The third transmission is acknowledged and answered.
        return occurrence < 2 ? Bytes{} : ScriptedPeer::ackAndEcho(frame, occurrence);
    });
    auto probe = send(command(0xFC));
    expectResendAfterTheInterval(1);
    expectResendAfterTheInterval(2);
    // The wait of up to three seconds is in real time; the fake clock does not move during it.
    ASSERT_TRUE(probe->wait(1, 3.0));
    // Goes past another interval to show that the answered request is not sent a fourth time.
    clock->advance(0.6);
    ASSERT_TRUE(clock->settle());
    EXPECT_EQ(peer.frames().size(), 3u);
}

// An ACK ends the resending but not the request: it stays active while the answer is outstanding.
TEST_F(DeviceTest, AckWithoutAnswerStopsTheResending) {
    peer.setAnswer([](const Bytes&, int) { return Bytes{0x06}; });
    send(command(0xFC));
    ASSERT_TRUE(peer.waitForChunks(1));
    // The ACK must have been processed before time moves on, or a resend would be due and correct.
    // The null check comes first because activeRequest() is null when nothing is active.
    ASSERT_TRUE(eventually([&] { return device->activeRequest() && device->activeRequest()->acknowledged(); }));
    clock->advance(2.0);
    ASSERT_TRUE(clock->settle());
    EXPECT_EQ(peer.frames().size(), 1u);
}

// Runs one exchange per table row and checks both the result and the log line that goes with it.
TEST_F(DeviceTest, UnitAnswersBecomeResults) {
    // A unit reports an error with module id 0xFF and the code as the first data byte: {0x02}
    // becomes Write, no data becomes Unknown, and 13, which has no name, becomes Unknown(13).
    struct Case {
        const char* name;
        uint8_t modId;
        Bytes answer;          // response frame after the ACK
        std::string expected;  // describe() of the error, or "" for success
    } cases[] = {
        {"success", 0x05, responseFrame(0x05, 1, {0x01, 0x02}), ""},
        {"error code 2", 0x05, responseFrame(0xFF, 1, {0x02}), "DeviceError.CommunicationError(Write)"},
        {"error code 7", 0x04, responseFrame(0xFF, 1, {0x07}), "DeviceError.CommunicationError(WriteCrcInvalid)"},
        {"error without data", 0x04, responseFrame(0xFF, 1), "DeviceError.CommunicationError(Unknown)"},
        {"error code 13", 0x04, responseFrame(0xFF, 1, {13}), "DeviceError.CommunicationError(Unknown(13))"},
        {"foreign modId", 0x05, responseFrame(0x10, 1, {0x00}), "DeviceError.InvalidModId(10)"},
    };
    // Each row gets its own port, peer and Device because the answers carry packet id 1, which is
    // the id of a Device's first command.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto localPort = LoopbackSerialPort::create("loopback");
        const Bytes answer = c.answer;
        // The lambda owns a copy of the answer and ignores the request, so the reply is the same
        // whatever was sent.
        ScriptedPeer localPeer(localPort, [answer](const Bytes&, int) { return concat({{0x06}, answer}); });
        auto localDevice = Device::create(localPort, 1000000, timing);
        ASSERT_TRUE(localDevice->open().ok());
        // The log is shared by all rows; the mark keeps a line from an earlier row from satisfying
        // this one.
        const size_t mark = log.lines().size();
        auto probe = std::make_shared<CompletionProbe>();
        localDevice->sendCommandAsync(command(c.modId), nullptr, probe->callback());
        ASSERT_TRUE(probe->wait());
        const auto& r = probe->results[0];
        if (c.expected.empty()) {
            ASSERT_TRUE(r.ok());
            EXPECT_EQ(r.value().data, (Bytes{0x01, 0x02}));
        } else {
            ASSERT_FALSE(r.ok());
            EXPECT_EQ(r.error()->describe(), c.expected);
        }
        // Byte 2 of a frame is the module id, after the start and length bytes.
        if (c.answer[2] == 0xFF) {
            EXPECT_TRUE(loggedSince(mark, err, "Error received for request RawDataResponse"));
        }
        // The log writes the foreign id in decimal (16) while describe() above writes the same id
        // in hex (10).
        if (c.answer[2] == 0x10) {
            EXPECT_TRUE(loggedSince(mark, err, "Invalid modId 16 reviced for active request modId 5"));
        }
        // A frame without data has 6 bytes, and index 4 is then a checksum byte. From 7 bytes on,
        // index 4 is the first data byte, here the error code.
        if (c.answer.size() > 6 && c.answer[4] == 13) {
            EXPECT_TRUE(loggedSince(mark, warn, "Unit reported error code 13 which has no known meaning"));
        }
        // The completion may run before the reader's queue has cleared the active place.
        EXPECT_TRUE(eventually([&] { return localDevice->activeRequest() == nullptr; }));
    }
}

// An answer with packet id 0 matches no request id, since ids run from 1. It completes a request
// for 0xFD or 0x17 and is refused for another module such as 0xFC.
TEST_F(DeviceTest, RestartPackageIsAcceptedOnlyForTheSwitchCommands) {
    peer.setAnswer([](const Bytes& frame, int) { return concat({{0x06}, responseFrame(frame[2], 0, {0x01})}); });
    for (uint8_t modId : {0xFD, 0x17}) {
        // Taken anew in each round, since the warning of the first round would otherwise also
        // satisfy the second.
        const size_t mark = log.lines().size();
        auto probe = send(command(modId));
        ASSERT_TRUE(probe->wait());
        EXPECT_TRUE(probe->results[0].ok());
        EXPECT_TRUE(loggedSince(mark, warn, "Received device restart pakage response with id 0"));
    }
    auto probe = send(command(0xFC));  // packet id 3
    ASSERT_TRUE(eventually([&] { return log.contains(err, "Invalid package id 0 received for request 3"); }));
    // The refused answer neither completes nor fails the request: it stays active under its own
    // id.
    EXPECT_EQ(probe->count(), 0u);
    ASSERT_NE(device->activeRequest(), nullptr);
    EXPECT_EQ(device->activeRequest()->id, 3);
}

// On a slow line "Start application" was resent and answered twice; the late second answer
// (packet id 0, module 0x17) arrives while "Start boot loader" is active and is not its answer.
TEST_F(DeviceTest, ALateRestartAnswerOfTheOtherSwitchCommandIsStale) {
    // Module 0x17 gets its restart answer at once. Any other request first gets the stale 0x17
    // answer and then its own, both with packet id 0, so the module id is all that tells them
    // apart.
    peer.setAnswer([](const Bytes& frame, int) {
        if (frame[2] == 0x17) return concat({{0x06}, responseFrame(0x17, 0)});
        return concat({{0x06}, responseFrame(0x17, 0), responseFrame(frame[2], 0)});
    });
    ASSERT_TRUE(send(command(0x17))->wait());
    const size_t mark = log.lines().size();
    auto probe = send(command(0xFD));  // packet id 2
    ASSERT_TRUE(probe->wait());
    ASSERT_TRUE(probe->results[0].ok()) << describe(probe->results[0].error());
    // Taking the first answer would have given 0x17 here.
    EXPECT_EQ(probe->results[0].value().modId, 0xFD);
    EXPECT_TRUE(loggedSince(mark, debug, "Discarding stale restart answer of module 17 for request 2 (module FD)"));
}

TEST_F(DeviceTest, RepeatedWrongPacketIdsStartTheDebounce) {
    // Both answers carry the right module but ids 99 and 98, while the fresh device's first
    // request has id 1. Neither fits, and the second makes it a repeated mismatch.
    peer.setAnswer([](const Bytes& frame, int) {
        return concat({{0x06}, responseFrame(frame[2], 99), responseFrame(frame[2], 98)});
    });
    send(command(0xFC));
    EXPECT_TRUE(eventually(
        [&] { return log.contains(warn, "Start debouncing command resending. Wait for old device buffer garbage"); }));
}

// One request is active at a time, and an error from the unit has to free the place just as a
// success does.
TEST_F(DeviceTest, NextCommandStartsWhenTheActiveOneEndsWithSuccessOrFailure) {
    // `occurrence` counts over all frames of this peer, not per command: 0 is the frame of 0x04,
    // which gets the error, and 1 is that of 0x05, which succeeds.
    peer.setAnswer([](const Bytes& frame, int occurrence) {
        if (occurrence == 0) return concat({{0x06}, responseFrame(0xFF, frame[3], {0x02})});
        return ScriptedPeer::ackAndEcho(frame, occurrence);
    });
    auto first = send(command(0x04));
    auto second = send(command(0x05));
    ASSERT_TRUE(first->wait());
    ASSERT_TRUE(second->wait());
    EXPECT_FALSE(first->results[0].ok());
    EXPECT_TRUE(second->results[0].ok());
    const auto frames = peer.frames();
    // Two frames in order of sending: the failed command was not repeated.
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[0].bytes[2], 0x04);
    EXPECT_EQ(frames[1].bytes[2], 0x05);
}

// The unit ACKs a resent duplicate again; that late ACK may come when the next request is already
// active but not yet sent. It must not count for it, or the next request would never go out.
TEST_F(DeviceTest, LateAckOfThePreviousRequestDoesNotSuppressTheNext) {
    peer.setAnswer([](const Bytes& frame, int occurrence) {
        Bytes reply = ScriptedPeer::ackAndEcho(frame, occurrence);
        // The extra ACK follows the complete answer, so it arrives around the moment when the
        // second request becomes active.
        if (frame[2] == 0x01) reply.push_back(0x06);
        return reply;
    });
    // Whether the extra ACK meets the second request before it is sent depends on thread timing,
    // so the exchange is repeated to give that order a chance to occur.
    for (int round = 0; round < 20; ++round) {
        auto first = send(command(0x01));
        auto second = send(command(0x02));
        ASSERT_TRUE(first->wait());
        // The fake clock stands still, so a request wrongly taken as acknowledged would not be
        // rescued by a resend; the wait would run out after one real second.
        ASSERT_TRUE(second->wait(1, 1.0)) << "round " << round;
    }
}

TEST_F(DeviceTest, QueuedRequestCancelledBeforeItsTurnIsDroppedWithoutCallback) {
    // The first request is held until the test lets the unit answer it.
    std::atomic<bool> release{false};
    // Holding back the first reply keeps that request active, so the other two are certain to be
    // still queued when the token is cancelled.
    peer.setAnswer([&](const Bytes& frame, int occurrence) {
        if (occurrence == 0) {
            while (!release) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return ScriptedPeer::ackAndEcho(frame, occurrence);
    });
    auto first = send(command(0x01));
    CancellationTokenSource cancelled;
    auto second = send(command(0x02), cancelled.token);
    auto third = send(command(0x03));
    // Must come before `release`: once the first request is answered, the second could become
    // active and be sent.
    ASSERT_TRUE(cancelled.cancel().ok());
    release = true;
    ASSERT_TRUE(first->wait());
    ASSERT_TRUE(third->wait());
    // Checked after the third has completed. By then the second one's turn has passed, so a zero
    // count is final and not just early.
    EXPECT_EQ(second->count(), 0u);
    std::vector<uint8_t> modIds;
    for (const auto& f : peer.frames()) modIds.push_back(f.bytes[2]);
    EXPECT_EQ(modIds, (std::vector<uint8_t>{0x01, 0x03}));
}

// close() cancels the tokens of the queued requests in queue order and then that of the active
// one. The completions are not called; the token is how the sender learns of it.
TEST_F(DeviceTest, CloseCancelsQueuedThenActiveTokens) {
    peer.setAnswer(nullptr);
    std::mutex m;
    std::vector<int> order;
    std::vector<std::unique_ptr<CancellationTokenSource>> sources;
    std::vector<std::shared_ptr<CompletionProbe>> probes;
    for (int i = 0; i < 3; ++i) {
        sources.push_back(std::make_unique<CancellationTokenSource>());
        // Observers are registered before the send so that no cancellation is missed. `i` is
        // copied because the loop variable is gone when they run.
        sources.back()->token->registerObserver([&, i] {
            std::lock_guard lock(m);
            order.push_back(i);
        });
        probes.push_back(send(command(0x05), sources.back()->token));
    }
    // The first request must have been transmitted, and so be the active one, or the expected
    // order below would not hold.
    ASSERT_TRUE(peer.waitForChunks(1));
    ASSERT_TRUE(device->close().ok());
    // With request 0 active and 1 and 2 queued the order is 1, 2, 0. The list is read without
    // waiting, so close() must have notified the observers when it returns.
    EXPECT_EQ(order, (std::vector<int>{1, 2, 0}));
    // A normal close is logged, but not as a fault.
    EXPECT_TRUE(log.contains(spdlog::level::info, "Device loopback closed"));
    EXPECT_FALSE(log.contains(warn, "Device loopback closed"));
    EXPECT_FALSE(port->isOpen());
    EXPECT_EQ(device->queuedRequestCount(), 0u);
    for (auto& p : probes) EXPECT_EQ(p->count(), 0u);
}

// Three refusals: the device is already open, there is no port object, and the port itself
// refuses. Each block checks the wording that callers get.
TEST_F(DeviceTest, OpenFailures) {
    {
        // The fixture has already opened this device. The refused second open must leave it open.
        auto result = device->open();
        ASSERT_FALSE(result.ok());
        EXPECT_EQ(result.error()->describe(), "DeviceError.OpenError(Device loopback is already open)");
        EXPECT_TRUE(device->isOpen());
    }
    {
        auto noPort = Device::create(SerialPortPtr{}, 1000000);
        auto result = noPort->open();
        ASSERT_FALSE(result.ok());
        ASSERT_NE(result.errorAs<DeviceError>(), nullptr);
        EXPECT_EQ(result.errorAs<DeviceError>()->message(), "Device not found");
        EXPECT_TRUE(log.contains(debug, "Start opening serial port UNKNOWN"));
    }
    {
        auto refusing = LoopbackSerialPort::create("ttyUSB7", "/dev/ttyUSB7");
        // The refusal is planted for the next open; Device wraps it in an OpenError that names the
        // port and keeps the original as its cause.
        refusing->failNextOpen(SerialPortError::make(SerialPortError::Case::Busy, "/dev/ttyUSB7"));
        auto busy = Device::create(refusing, 1000000);
        auto result = busy->open();
        ASSERT_FALSE(result.ok());
        // errorAs gives null when the error is of another type, hence the check before the pointer
        // is used.
        const auto* error = result.errorAs<DeviceError>();
        ASSERT_NE(error, nullptr);
        EXPECT_EQ(error->kind(), DeviceError::Case::OpenError);
        EXPECT_EQ(error->message(), "Device ttyUSB7 can not be open");
        // The port's own error travels with it, for the front ends to word.
        ASSERT_NE(error->cause(), nullptr);
        ASSERT_NE(error->cause()->as<SerialPortError>(), nullptr);
        EXPECT_EQ(error->cause()->as<SerialPortError>()->kind(), SerialPortError::Case::Busy);
    }
}

// The cable is pulled in the middle of a command: the active and the queued requests fail with
// Disconnected at the next transmission, one resend interval later; later commands at once.
TEST_F(DeviceTest, AnUnplugFailsPendingRequestsAtOnceByName) {
    peer.setAnswer(nullptr);
    CancellationTokenSource source;
    auto active = send(command(0x05), source.token);
    auto queued = send(command(0x04));
    // The active request is now on the wire but not acknowledged, so it waits for its next resend,
    // which is where the failure will be noticed.
    ASSERT_TRUE(peer.waitForChunks(1));
    port->simulateRemoval();
    // The removal must be known to the device before time moves on, or the resend could still go
    // to the old port.
    ASSERT_TRUE(eventually([&] { return log.contains(warn, "Device loopback was disconnected"); }));
    clock->advance(Timing::kResendInterval);
    ASSERT_TRUE(active->wait());
    ASSERT_TRUE(queued->wait());
    EXPECT_EQ(active->results[0].error()->describe(), "DeviceError.Disconnected");
    EXPECT_EQ(queued->results[0].error()->describe(), "DeviceError.Disconnected");
    // After a removal the device has no port at all, so there is no name either.
    EXPECT_FALSE(device->portName().has_value());
    EXPECT_FALSE(device->isOpen());
    // Freed by the transmission thread right after it failed the requests.
    EXPECT_TRUE(eventually([&] { return device->activeRequest() == nullptr; }));
    EXPECT_TRUE(log.contains(warn, "Device loopback was disconnected"));

    // Later commands find no port; their tokens are cancelled and they fail by name, nothing hangs.
    CancellationTokenSource later;
    // Unlike close(), which cancels tokens without a callback, a send without a port does both: it
    // cancels the token and completes with the error.
    auto next = send(command(0x05), later.token);
    ASSERT_TRUE(next->wait());
    EXPECT_EQ(next->results[0].error()->describe(), "DeviceError.Disconnected");
    EXPECT_TRUE(later.isCancellationRequested());
    EXPECT_TRUE(log.contains(err, "Send request to missing port"));
}

// The unit had acknowledged the read and was still working on it when the cable went: the read
// and the request queued behind it fail by name at once, without any time passing.
TEST_F(DeviceTest, AnUnplugAfterTheAckFailsTheRequestWithoutWaiting) {
    peer.setAnswer([](const Bytes&, int) { return Bytes{0x06}; });
    auto active = send(command(0x05));
    auto queued = send(command(0x04));
    // Pulling the port before the ACK is processed would lead to the path that needs a resend
    // interval, and no time passes in this test.
    ASSERT_TRUE(eventually([&] { return device->activeRequest() && device->activeRequest()->acknowledged(); }));
    port->simulateRemoval();
    ASSERT_TRUE(active->wait());
    ASSERT_TRUE(queued->wait());
    EXPECT_EQ(active->results[0].error()->describe(), "DeviceError.Disconnected");
    EXPECT_EQ(queued->results[0].error()->describe(), "DeviceError.Disconnected");
    EXPECT_DOUBLE_EQ(clock->elapsed(), 0.0);
    // The single frame is the first request; the queued one failed without having been sent.
    EXPECT_EQ(peer.frames().size(), 1u);
}

TEST_F(DeviceTest, CommandTooLongFailsAtOnceWithoutSending) {
    // 3 sub id bytes and 251 data bytes make 254. With module id and packet id the length would be
    // 256, one more than the length byte can hold.
    auto probe = send(std::make_shared<DeviceCommand>(0x04, Bytes(3, 0), Bytes(251, 0), "too long"));
    ASSERT_TRUE(probe->wait());
    EXPECT_EQ(probe->results[0].error()->describe(), "DeviceError.CommandTooLong(254)");
    // Shows that the refused command did not keep the active place.
    auto next = send(command(0xFC));
    ASSERT_TRUE(next->wait());
    ASSERT_EQ(peer.frames().size(), 1u);
    EXPECT_EQ(peer.frames()[0].bytes[2], 0xFC);
}

TEST_F(DeviceTest, ConcurrentSendersEachGetTheirOwnAnswer) {
    // The unit echoes the request's data, so a mixed-up match shows.
    peer.setAnswer([](const Bytes& frame, int) {
        // Cuts out the data between the four leading bytes (start, length, module id, packet id)
        // and the two checksum bytes. For the 8-byte frames here these are bytes 4 and 5.
        return concat({{0x06}, responseFrame(frame[2], frame[3], Bytes(frame.begin() + 4, frame.end() - 2))});
    });
    constexpr int kThreads = 6, kEach = 40;
    std::atomic<int> good{0};
    std::vector<std::thread> threads;
    // Sized before the threads start, so each thread writes to its own slots and needs no lock:
    // thread 2, command 5 uses slot 2 * 40 + 5 = 85.
    std::vector<std::shared_ptr<CompletionProbe>> all(static_cast<size_t>(kThreads) * kEach);
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < kEach; ++i) {
                // The pair of thread and command number is unique among the 240 commands, so an
                // answer given to the wrong sender cannot compare equal.
                const Bytes data{static_cast<uint8_t>(t), static_cast<uint8_t>(i)};
                auto probe = std::make_shared<CompletionProbe>();
                all[t * kEach + i] = probe;
                device->sendCommandAsync(command(0x05, data), nullptr,
                                         [probe, data, &good](const DeviceCommandResult& r) {
                                             // Counted before the probe is told, so once the
                                             // probes have been waited for, `good` holds its final
                                             // value.
                                             if (r.ok() && r.value().data == data) ++good;
                                             probe->callback()(r);
                                         });
            }
        });
    }
    for (auto& th : threads) th.join();
    for (auto& p : all) ASSERT_TRUE(p->wait(1, 5.0));
    EXPECT_EQ(good.load(), kThreads * kEach);
    EXPECT_EQ(peer.frames().size(), static_cast<size_t>(kThreads * kEach));
}

// The peer stays silent, so the request is still pending when the Device goes. Destruction closes
// the port but, unlike close(), leaves the token alone.
TEST(DeviceLifetime, DestroyedDeviceClosesItsPortWithoutCancellingTokens) {
    ShortTiming timing;
    auto port = LoopbackSerialPort::create("loopback");
    ScriptedPeer peer(port, nullptr);
    CancellationTokenSource source;
    {
        auto device = Device::create(port, 1000000);
        ASSERT_TRUE(device->open().ok());
        // A null completion is accepted: the sender need not care about the outcome.
        device->sendCommandAsync(command(0x05), source.token, nullptr);
        // Makes sure that the request is under way before the block ends and the test's reference
        // is dropped.
        ASSERT_TRUE(peer.waitForChunks(1));
    }
    // The transmission thread may hold the Device for a moment longer; then it is the last owner.
    for (int i = 0; i < 200 && port->isOpen(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_FALSE(port->isOpen());
    EXPECT_FALSE(source.isCancellationRequested());
}

}  // namespace
