/*
 * Feeds raw byte chunks to a DeviceDataReader and checks what becomes of them: responses
 * delivered, ACKs sent, bytes dropped or kept. Chunks enter through processChunk(), whose effects
 * are checked as soon as it returns, or through receive() and the port's events, which finish
 * later and must be waited for. The request set by makeActive() decides whether an ACK or a
 * response is accepted. Delivered responses collect in one list under a mutex, ACKs are counted at
 * the peer, and the rest shows in the captured log.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <mutex>

#include "LinkTestSupport.h"
#include "TestSupport/FakeClock.h"
#include "TestSupport/LogCapture.h"
#include "USB/Device/DeviceDataReader.h"

using namespace palmora;
using namespace palmora::test;
using spdlog::level::debug;
using spdlog::level::err;
using spdlog::level::warn;

namespace {

// Start byte 02, length 03, module FC, packet id 01, data 95, two checksum bytes. The length byte
// counts module, id and data, so a whole frame has length + 4 bytes, here 3 + 4 = 7.
const Bytes kWhoAreYouAnswer{0x02, 0x03, 0xFC, 0x01, 0x95, 0xA6, 0xF0};

// The port is open before the reader is created, and no request is active until a test sets one. A
// response that arrives before that is acknowledged but not delivered.
class DeviceDataReaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(port->open().ok());
        reader = DeviceDataReader::create(
            port, token,
            [this](const RawDataResponsePtr& r) {
                // Delivery can happen on the reader's queue while the test thread looks at the
                // list, so both sides take the mutex, and responses() returns a copy.
                std::lock_guard lock(mutex);
                delivered.push_back(r);
            },
            timing);
    }

    // Puts a WhoAreYou request into the state it has after transmission, without sending anything.
    // markTransmitted() matters because the reader ignores an ACK for a request that was not sent
    // yet. With `acknowledged` false, an 0x06 must come in before a response is accepted.
    RawDataRequestPtr makeActive(bool acknowledged, uint8_t id = 1) {
        auto command = std::make_shared<DeviceCommand>(0xFC, std::nullopt, std::nullopt, "WhoAreYou");
        auto request = std::make_shared<RawDataRequest>(id, command->buildFrame(id).value(), command, nullptr,
                                                        [](const DeviceCommandResult&) {});
        request->markTransmitted();
        if (acknowledged) request->setAcknowledged();
        reader->setActiveRequest(request);
        return request;
    }
    std::vector<RawDataResponsePtr> responses() {
        std::lock_guard lock(mutex);
        return delivered;
    }
    // The ACKs the reader sent, once the loopback has handed them over.
    size_t acksSent() {
        port->drain();
        size_t acks = 0;
        // Compares whole chunks, so an 0x06 inside a longer chunk does not count; the comparison
        // adds 1 or 0.
        for (const auto& chunk : peer.sent()) acks += chunk == Bytes{0x06};
        return acks;
    }

    std::shared_ptr<FakeClock> clock = FakeClock::create();
    TimingPtr timing = timingOn(clock);  // no pause after an ACK
    std::shared_ptr<LoopbackSerialPort> port = LoopbackSerialPort::create("loopback");
    // The null script keeps the peer silent, so the reader sees just the bytes that a test feeds
    // in.
    ScriptedPeer peer{port, nullptr};
    CancellationTokenSource cts;
    CancellationTokenPtr token = cts.token;
    DeviceDataReaderPtr reader;
    std::mutex mutex;
    std::vector<RawDataResponsePtr> delivered;
};

TEST_F(DeviceDataReaderTest, ValidResponseIsAcknowledgedThenDelivered) {
    LogCapture log;
    makeActive(true);
    reader->processChunk(kWhoAreYouAnswer);

    ASSERT_EQ(responses().size(), 1u);
    const auto& r = *responses()[0];
    EXPECT_EQ(r.id, 1);
    // One less than the length byte: 3 - 1 = 2.
    EXPECT_EQ(r.length, 2);
    EXPECT_EQ(r.modId, 0xFC);
    EXPECT_EQ(r.data, (Bytes{0x95}));
    EXPECT_EQ(r.crc, (std::array<uint8_t, 2>{0xA6, 0xF0}));
    EXPECT_EQ(reader->bufferedSize(), 0u);
    EXPECT_EQ(acksSent(), 1u);
    EXPECT_TRUE(log.contains(debug, "Data recived: 02-03-FC-01-95-A6-F0 length: 7"));
    EXPECT_TRUE(log.contains(debug, "Received new valid response 95"));

    // The ACK goes out before the response is handed on.
    auto lines = log.lines();
    // Gives the index of the first line with this text, or lines.size() if there is none. A
    // missing "Send ACK" thus fails the comparison below, and a missing response line has already
    // failed the check above.
    auto at = [&](const std::string& text) {
        for (size_t i = 0; i < lines.size(); ++i)
            if (lines[i].message == text) return i;
        return lines.size();
    };
    EXPECT_LT(at("Send ACK"), at("Received new valid response 95"));
}

TEST_F(DeviceDataReaderTest, ResponseWithoutDataHasAbsentData) {
    makeActive(true);
    reader->processChunk(responseFrame(0xFC, 1));
    ASSERT_EQ(responses().size(), 1u);
    // The length byte is 2 here, for module and id alone, and 2 - 1 = 1. The data is then an
    // absent optional, not an empty vector.
    EXPECT_EQ(responses()[0]->length, 1);
    EXPECT_FALSE(responses()[0]->data.has_value());
}

TEST_F(DeviceDataReaderTest, SplitFrameIsDeliveredOnceAfterItsLastPart) {
    LogCapture log;
    makeActive(true);
    // Three data bytes give the length byte 5 and a frame of 5 + 4 = 9 bytes, fed below in parts
    // of 3, 4 and 2.
    const Bytes frame = responseFrame(0xFC, 1, {0x10, 0x20, 0x30});
    reader->processChunk(Bytes(frame.begin(), frame.begin() + 3));
    EXPECT_TRUE(log.contains(debug, "Incomplete response received, waiting for data"));
    EXPECT_EQ(responses().size(), 0u);

    // A capture of its own is needed, since `log` already holds the message from the first part
    // and could not show that it was not repeated.
    LogCapture second;
    reader->processChunk(Bytes(frame.begin() + 3, frame.begin() + 7));  // 7 of 9 bytes: wait without a message
    EXPECT_EQ(responses().size(), 0u);
    EXPECT_FALSE(second.contains(debug, "Incomplete response received, waiting for data"));
    EXPECT_EQ(reader->bufferedSize(), 7u);

    reader->processChunk(Bytes(frame.begin() + 7, frame.end()));
    ASSERT_EQ(responses().size(), 1u);
    EXPECT_EQ(responses()[0]->data, (Bytes{0x10, 0x20, 0x30}));
    EXPECT_EQ(reader->bufferedSize(), 0u);
}

TEST_F(DeviceDataReaderTest, AckAndResponseInOneChunkAreBothHandledInOrder) {
    auto request = makeActive(false);
    reader->processChunk(concat({{0x06}, kWhoAreYouAnswer}));
    EXPECT_TRUE(request->acknowledged());
    ASSERT_EQ(responses().size(), 1u);
    EXPECT_EQ(reader->bufferedSize(), 0u);
}

TEST_F(DeviceDataReaderTest, AckBeforeTheRequestWasSentDoesNotCount) {
    LogCapture log;
    auto command = std::make_shared<DeviceCommand>(0x05, std::nullopt, std::nullopt, "read");
    // Built by hand because makeActive() would mark the request as transmitted, and that missing
    // mark is what makes the reader ignore the ACK.
    auto request = std::make_shared<RawDataRequest>(2, command->buildFrame(2).value(), command, nullptr, nullptr);
    reader->setActiveRequest(request);
    reader->processChunk({0x06});
    EXPECT_FALSE(request->acknowledged());
    EXPECT_TRUE(log.contains(warn, "Ignoring acknowledge for request read id (2), which was not sent yet"));
}

TEST_F(DeviceDataReaderTest, GarbageBeforeAFrameIsDroppedByteByByte) {
    LogCapture log;
    auto request = makeActive(false);
    // The 0x06 stands between garbage bytes and must still count. If it were dropped with them,
    // the response behind it would be rejected as one for an unacknowledged request.
    reader->processChunk(concat({{0x00, 0xAB}, {0x06}, {0x55}, kWhoAreYouAnswer}));
    EXPECT_TRUE(log.contains(warn, "Removing invalid received byte 00 from receive queue"));
    EXPECT_TRUE(log.contains(warn, "Removing invalid received byte AB from receive queue"));
    EXPECT_TRUE(log.contains(warn, "Removing invalid received byte 55 from receive queue"));
    EXPECT_TRUE(request->acknowledged());
    EXPECT_EQ(responses().size(), 1u);
}

TEST_F(DeviceDataReaderTest, WrongChecksumIsNeitherAcknowledgedNorDelivered) {
    LogCapture log;
    makeActive(true);
    Bytes bad = kWhoAreYouAnswer;
    // Turns the last checksum byte from F0 into F1, so the value 240 in the log line below can
    // come only from the reader's own calculation.
    bad[6] ^= 0x01;
    reader->processChunk(bad);
    EXPECT_EQ(responses().size(), 0u);
    EXPECT_EQ(acksSent(), 0u);
    // Computed over 02 03 FC 01 95: A6 F0 as decimals, low byte first.
    EXPECT_TRUE(log.contains(err, "Invalid CRC checksum [166, 240] for received response 5 bytes"));
    // Only the STX went; the rest was scanned byte by byte (03 and FC are not frame starts).
    EXPECT_TRUE(log.contains(warn, "Removing invalid received byte 03 from receive queue"));
    EXPECT_TRUE(log.contains(warn, "Removing invalid received byte FC from receive queue"));
    // None of the bytes behind the STX (03 FC 01 95 A6 F1) is 02 or 06, so the scan finds nothing
    // to stop at and empties the buffer.
    EXPECT_EQ(reader->bufferedSize(), 0u);
}

TEST_F(DeviceDataReaderTest, ResponseBeforeTheUnitsAckIsRejected) {
    LogCapture log;
    makeActive(false);
    reader->processChunk(kWhoAreYouAnswer);
    EXPECT_TRUE(log.contains(err, "Response received for not acknowledged request 1"));
    EXPECT_EQ(responses().size(), 0u);
    // No ACK may go back for a rejected response, unlike the case without an active request, where
    // the unit does get one.
    EXPECT_EQ(acksSent(), 0u);
}

// The unit's ACK was lost and its answer came first: an 0x06 in that answer (or in a damaged
// one) is payload, not the ACK, so the request stays unacknowledged and is sent again.
TEST_F(DeviceDataReaderTest, An06InsideAFrameIsNeverTheAck) {
    struct Case {
        const char* name;
        Bytes chunk;
    } cases[] = {
        {"answer overtaking its ACK", responseFrame(0xFC, 1, {0x06, 0x00, 0x06})},
        {"damaged answer",
         [] {
             Bytes b = responseFrame(0xFC, 1, {0x06, 0x06});
             // Inverting the last checksum byte makes the frame invalid. Its 06 bytes are then
             // discarded with the rest and must not be taken for an ACK on the way.
             b.back() ^= 0xFF;
             return b;
         }()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        // A fresh request per case, because the previous round ended with an ACK that would let
        // the next answer through.
        auto request = makeActive(false);
        reader->processChunk(c.chunk);
        EXPECT_FALSE(request->acknowledged());
        EXPECT_EQ(responses().size(), 0u);
        EXPECT_EQ(acksSent(), 0u);
        EXPECT_FALSE(log.containsText("Acknowledge received"));
        EXPECT_EQ(reader->bufferedSize(), 0u);
        // An ACK between frames still counts.
        reader->processChunk({0x06});
        EXPECT_TRUE(request->acknowledged());
        // acksSent() counts all that the peer has recorded, so the record is emptied between the
        // cases.
        peer.clear();
    }
}

TEST_F(DeviceDataReaderTest, ResponseWithoutActiveRequestIsAcknowledgedButNotDelivered) {
    LogCapture log;
    reader->processChunk(kWhoAreYouAnswer);
    EXPECT_TRUE(log.contains(err, "Response received for unknown request"));
    EXPECT_EQ(responses().size(), 0u);
    EXPECT_EQ(acksSent(), 1u);

    reader->processChunk({0x06});
    EXPECT_TRUE(log.contains(err, "Acknowledge received for unknown request"));
    EXPECT_EQ(reader->bufferedSize(), 0u);
}

TEST_F(DeviceDataReaderTest, LengthBelowTwoDropsTheStx) {
    LogCapture log;
    makeActive(true);
    // A length of 1 cannot cover both module and packet id, which take 2 bytes, so no valid frame
    // can start here.
    reader->processChunk({0x02, 0x01, 0xFC, 0x01, 0x00, 0x00});
    EXPECT_TRUE(log.contains(debug, "Received invaid response with data length 1 for request 1"));
    EXPECT_EQ(responses().size(), 0u);
}

TEST_F(DeviceDataReaderTest, LengthByte255WaitsForAll259Bytes) {
    makeActive(true);
    // 253 data bytes plus module and id give 255, the most a length byte can hold. The frame size
    // 255 + 4 = 259 no longer fits in 8 bits; wrapped, it would be 3 and the frame would seem
    // complete far too early.
    const Bytes frame = responseFrame(0x05, 1, Bytes(253, 0x5A));
    ASSERT_EQ(frame.size(), 259u);
    reader->processChunk(Bytes(frame.begin(), frame.begin() + 258));
    EXPECT_EQ(responses().size(), 0u);
    EXPECT_EQ(reader->bufferedSize(), 258u);
    reader->processChunk({frame.back()});
    ASSERT_EQ(responses().size(), 1u);
    EXPECT_EQ(responses()[0]->length, 254);
    EXPECT_EQ(responses()[0]->data->size(), 253u);
}

TEST_F(DeviceDataReaderTest, EmptyChunk) {
    {
        LogCapture log;
        reader->processChunk({});
        EXPECT_TRUE(log.contains(err, "Received data with length 0"));
    }
    {
        port->close();  // a closed port's empty read is no news
        LogCapture log;
        reader->processChunk({});
        EXPECT_FALSE(log.contains(err, "Received data with length 0"));
    }
}

TEST_F(DeviceDataReaderTest, ChunksAfterCancellationAreDiscarded) {
    makeActive(true);
    reader->processChunk(Bytes(kWhoAreYouAnswer.begin(), kWhoAreYouAnswer.begin() + 3));
    ASSERT_TRUE(cts.cancel().ok());
    reader->processChunk(Bytes(kWhoAreYouAnswer.begin() + 3, kWhoAreYouAnswer.end()));
    // The 3 bytes from before the cancellation stay in the buffer, and the 4 that came later are
    // not added.
    EXPECT_EQ(reader->bufferedSize(), 3u);
    EXPECT_EQ(responses().size(), 0u);
}

TEST_F(DeviceDataReaderTest, PausesAfterEachAckItSends) {
    // A pause after each ACK that only the test lets pass.
    reader = DeviceDataReader::create(
        port, token,
        [this](const RawDataResponsePtr& r) {
            std::lock_guard lock(mutex);
            delivered.push_back(r);
        },
        timingOn(clock, 0.05));
    makeActive(true);
    // receive() returns before the chunk is worked off, which leaves this thread free to advance
    // the clock. processChunk() would sit in the pause on the very thread that has to end it.
    reader->receive(concat({kWhoAreYouAnswer, kWhoAreYouAnswer}));
    // The clock may move only once the pause has begun, hence the wait for a waiter first. Then
    // 0.049 s must not be enough and another 0.001 s must complete the 0.05 s.
    for (size_t answered = 0; answered < 2; ++answered) {
        // Each ACK is followed by the pause, and the response is delivered only after it.
        ASSERT_TRUE(clock->waitForWaiters(1));
        ASSERT_TRUE(eventually([&] { return acksSent() == answered + 1; }));
        clock->advance(0.049);
        ASSERT_TRUE(clock->settle());
        EXPECT_EQ(responses().size(), answered);
        clock->advance(0.001);
        ASSERT_TRUE(eventually([&] { return responses().size() == answered + 1; }));
    }
    reader->waitUntilIdle();
    EXPECT_DOUBLE_EQ(clock->elapsed(), 0.1);
}

TEST_F(DeviceDataReaderTest, PortEventsArriveInOrderOnTheWorkingQueue) {
    makeActive(true);
    const Bytes frame = responseFrame(0xFC, 1, {1, 2, 3, 4});
    // Each byte is a chunk of its own. Four data bytes make the length byte 06, which arrives
    // alone and must still be read as part of the frame, not as an ACK.
    for (uint8_t b : frame) port->deliverFromPeer({b});
    // The port has to hand over its chunks first; before that, an idle reader would not mean that
    // the whole frame was processed.
    port->drain();
    reader->waitUntilIdle();
    ASSERT_EQ(responses().size(), 1u);
    EXPECT_EQ(responses()[0]->data, (Bytes{1, 2, 3, 4}));
}

TEST_F(DeviceDataReaderTest, RemovalEventClearsThePortAndReportsIt) {
    SerialPortPtr reported;
    reader->setSystemRemoveEvent([&](const SerialPortPtr& p) { reported = p; });
    port->simulateRemoval();
    port->drain();
    EXPECT_EQ(reported, port);

    LogCapture log;
    makeActive(true);
    // The removal took the port away from the reader, so even a valid response to an acknowledged
    // request ends in an error when its ACK is due.
    reader->processChunk(kWhoAreYouAnswer);
    EXPECT_TRUE(log.contains(err, "Sending Ack failed by missing connection"));
}

}  // namespace
