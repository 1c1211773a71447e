/*
 * Feeds raw request bytes into a simulated VirtualUnit and compares the exact bytes it sends back,
 * along with its memory, flash, clock, mode and counters. The fixture connects one unit to one
 * OutputCollector; a test passes a frame to receive() and drains the collector with take(), or
 * waits for the bytes where output is delayed. State carries over between the exchanges of a test,
 * so the order of steps matters: the mode decides what a write reaches, and a repeated frame
 * counts as a duplicate until the tool's ACK arrives. The last test plays a whole update through
 * in one session.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "SimTestSupport.h"
#include "VirtualUnit.h"

using namespace palmora;
using namespace palmora::simtest;
using namespace std::chrono_literals;

namespace {

// The same byte travels both ways: the unit sends it when it accepts a frame, and the tests send
// it to confirm that a response arrived.
constexpr uint8_t ACK = 0x06;

// Google Test builds a new fixture for each test, so each starts with default memory, no clock,
// zero counters and no faults set.
class VirtualUnitTest : public ::testing::Test {
protected:
    void SetUp() override { out.attach(unit); }

    // Sends one frame and returns everything the unit answered synchronously.
    Bytes exchange(const Bytes& frame) {
        // With no response delay set, the answer is complete when receive() returns, so it can be
        // taken at once. Output left over from an earlier receive() is returned as well, so drain
        // it first unless the test wants both.
        unit.receive(frame);
        return out.take();
    }
    // The normal reply to an accepted frame is the ACK byte followed by the response frame, and
    // error answers (modId 0xFF) follow the same pattern.
    Bytes ackAnd(const Bytes& frame) { return concat({{ACK}, frame}); }

    VirtualUnit unit;
    OutputCollector out;
};

// Pins the frame layout the other tests rely on: 0x02, length, modId, packet id, data, two
// checksum bytes. The length counts modId, id and data, so the request has length 2 and 6 bytes in
// all, and the answer with one data byte has length 3 and 7 bytes.
TEST_F(VirtualUnitTest, AnswersWhoAreYouAsOnTheWire) {
    // The tool's first request of a session and the unit's answer, byte for byte.
    unit.receive(Bytes{0x02, 0x02, 0xFC, 0x01, 0xCE, 0x4B});
    // calls() keeps the output calls apart, which shows that the ACK goes out in a call of its own
    // before the response.
    EXPECT_EQ(out.calls(), (std::vector<Bytes>{{ACK}, {0x02, 0x03, 0xFC, 0x01, 0x95, 0xA6, 0xF0}}));
    EXPECT_EQ(unit.commandCount(0xFC), 1u);
}

TEST_F(VirtualUnitTest, AnswersVersionWithTheConfiguredBytes) {
    EXPECT_EQ(exchange(request(0xFE, 2)),
              ackAnd(response(0xFE, 2, {0x10, 0x00, 0x01, 0x1A, 0x00, 0x03, 0x02, 0x01, 0x01, 0x00})));
    // Nine bytes instead of the default ten, and then none at all, show that the frame length
    // follows the configured data.
    unit.setVersionAnswer({1, 2, 3, 4, 5, 6, 7, 8, 9});
    unit.setWhoAreYouAnswer({});
    EXPECT_EQ(exchange(request(0xFE, 3)), ackAnd(response(0xFE, 3, {1, 2, 3, 4, 5, 6, 7, 8, 9})));
    EXPECT_EQ(exchange(request(0xFC, 4)), ackAnd(response(0xFC, 4)));
}

TEST_F(VirtualUnitTest, FindsFramesInAnyChunkingAndResynchronises) {
    const Bytes who = request(0xFC, 1);
    Bytes badCrc = request(0xFC, 2);
    // Flipping one bit in the last checksum byte leaves the length valid, so the frame is still
    // cut at the right place and fails on its checksum alone.
    badCrc.back() ^= 0x01;
    struct Case {
        const char* name;
        std::vector<Bytes> chunks;
        Bytes expected;
    } cases[] = {
        {"byte by byte",
         {{who[0]}, {who[1]}, {who[2]}, {who[3]}, {who[4]}, {who[5]}},
         ackAnd(response(0xFC, 1, {0x95}))},
        {"two frames in one chunk",
         {concat({who, request(0xFE, 2)})},
         concat({ackAnd(response(0xFC, 1, {0x95})), ackAnd(response(0xFE, 2, VirtualUnit::defaultVersionAnswer()))})},
        {"garbage before", {concat({{0x00, 0x55, 0xFF, 0x13}, who})}, ackAnd(response(0xFC, 1, {0x95}))},
        {"bad checksum gets nothing", {badCrc}, {}},
        {"bad checksum, then a good frame", {badCrc, who}, ackAnd(response(0xFC, 1, {0x95}))},
        // A stray STX takes the real frame's first bytes as its own; its checksum fails and the
        // frame behind it is still found.
        {"stray STX before a frame", {concat({{0x02}, who})}, ackAnd(response(0xFC, 1, {0x95}))},
        {"length below two", {concat({{0x02, 0x01}, who})}, ackAnd(response(0xFC, 1, {0x95}))},
        {"the tool's ACKs are ignored", {concat({{ACK, ACK}, who, {ACK}})}, ackAnd(response(0xFC, 1, {0x95}))},
    };
    for (const auto& c : cases) {
        // A new unit per case keeps unfinished bytes and the unacknowledged request of one case
        // from affecting the next.
        VirtualUnit fresh;
        OutputCollector collected;
        collected.attach(fresh);
        for (const auto& chunk : c.chunks) fresh.receive(chunk);
        EXPECT_EQ(collected.take(), c.expected) << c.name;
    }
}

TEST_F(VirtualUnitTest, BadFramesAreCountedAndNotAcknowledged) {
    Bytes bad = request(0xFC, 1);
    // Index 4 is the first checksum byte of a six-byte frame; modId and id stay intact, so the
    // zero command count shows that the checksum is tested before the command is looked at.
    bad[4] ^= 0xFF;
    EXPECT_TRUE(exchange(bad).empty());
    const auto stats = unit.statistics();
    EXPECT_EQ(stats.badCrcFrames, 1u);
    EXPECT_EQ(stats.goodFrames, 0u);
    EXPECT_EQ(unit.commandCount(0xFC), 0u);
}

// A false start with a large length must not block the unit until that many bytes arrive. The
// complete frame behind it is found as soon as its last byte is in, and the three bytes before it
// (0x02, 0xFF, 0x00) are counted as dropped.
TEST_F(VirtualUnitTest, AFrameWaitingForBytesGivesWayToACompleteOne) {
    unit.receive(Bytes{0x02, 0xFF, 0x00});  // would wait for 259 bytes
    const Bytes who = request(0xFC, 1);
    unit.receive(Bytes(who.begin(), who.begin() + 3));
    EXPECT_TRUE(out.take().empty());
    EXPECT_EQ(exchange(Bytes(who.begin() + 3, who.end())), ackAnd(response(0xFC, 1, {0x95})));
    EXPECT_EQ(unit.statistics().droppedBytes, 3u);
}

TEST_F(VirtualUnitTest, SwitchesModesWithTheRestartPackage) {
    ASSERT_EQ(unit.mode(), VirtualUnit::Mode::Application);
    // A real mode change is answered with packet id 0 instead of the request's id 5. That is how
    // the restart package differs from a normal answer, which repeats the id.
    EXPECT_EQ(exchange(request(0xFD, 5)), ackAnd(response(0xFD, 0)));
    EXPECT_EQ(unit.mode(), VirtualUnit::Mode::BootLoader);
    // Already there: no restart, a normal answer.
    EXPECT_EQ(exchange(request(0xFD, 6)), ackAnd(response(0xFD, 6)));
    EXPECT_EQ(exchange(request(0x17, 7)), ackAnd(response(0x17, 0)));
    EXPECT_EQ(unit.mode(), VirtualUnit::Mode::Application);
    EXPECT_EQ(exchange(request(0x17, 8)), ackAnd(response(0x17, 8)));

    // With the restart package off, the mode still changes but the answer carries the request's
    // own id, 9.
    unit.setRestartPackageOnSwitch(false);
    EXPECT_EQ(exchange(request(0xFD, 9)), ackAnd(response(0xFD, 9)));
    EXPECT_EQ(unit.mode(), VirtualUnit::Mode::BootLoader);
}

TEST_F(VirtualUnitTest, CommandsWorkOnlyInTheirMode) {
    using Mode = VirtualUnit::Mode;
    const Bytes clock{0x18, 0x03, 0x05, 0x0E, 0x07, 0x09};
    struct Case {
        const char* name;
        Mode mode;
        Bytes frame;
        uint8_t answerModId;
        Bytes answerData;
    } cases[] = {
        {"read in the application", Mode::Application, readCommand(0, 16, 1), 0xFF, {0}},
        {"clock in the boot loader", Mode::BootLoader, request(0x18, 1, std::nullopt, clock), 0xFF, {0}},
        {"clock in the application", Mode::Application, request(0x18, 1, std::nullopt, clock), 0x18, {}},
        {"unknown command", Mode::Application, request(0x33, 1), 0xFF, {0}},
        {"unknown command in the boot loader", Mode::BootLoader, request(0x33, 1), 0xFF, {0}},
        {"WhoAreYou in the boot loader", Mode::BootLoader, request(0xFC, 1), 0xFC, {0x95}},
    };
    for (const auto& c : cases) {
        // setMode() changes the mode directly, so no 0xFD or 0x17 exchange adds its answer to the
        // expected bytes.
        unit.setMode(c.mode);
        unit.receive(Bytes{ACK});  // the tool took the previous answer, so a same frame is new
        EXPECT_EQ(exchange(c.frame), ackAnd(response(c.answerModId, 1, c.answerData))) << c.name;
    }
}

TEST_F(VirtualUnitTest, MemoryWriteInTheApplicationReadsBackInTheBootLoader) {
    const Bytes before = unit.memory();
    ASSERT_EQ(before.size(), VirtualUnit::kMemorySize);
    EXPECT_EQ(before[0x123], VirtualUnit::defaultMemoryByte(0x123));
    // If the default memory were uniform, a read from the wrong address would return the right
    // bytes and go unnoticed.
    EXPECT_NE(unit.readMemory(0, 16), Bytes(16, before[0])) << "the default memory is not uniform";

    // Eight bytes from 0x0123 fill 0x0123 to 0x012A, so the checks on 0x0122 and 0x012B below
    // catch a write that spills over either edge.
    EXPECT_EQ(exchange(writeCommand(0x0123, {0xDE, 0xAD, 0xBE, 0xEF, 1, 2, 3, 4}, 1)), ackAnd(response(0x04, 1)));
    EXPECT_EQ(unit.readMemory(0x0123, 8), (Bytes{0xDE, 0xAD, 0xBE, 0xEF, 1, 2, 3, 4}));
    EXPECT_EQ(unit.readMemory(0x0122, 1), Bytes{before[0x122]});
    EXPECT_EQ(unit.readMemory(0x012B, 1), Bytes{before[0x12B]});

    unit.setMode(VirtualUnit::Mode::BootLoader);
    // The answer repeats the address bytes, then the memory.
    EXPECT_EQ(exchange(readCommand(0x0121, 6, 2)),
              ackAnd(response(0x05, 2, {0x21, 0x01, 0x00, before[0x121], before[0x122], 0xDE, 0xAD, 0xBE, 0xEF})));
    // The last 16 bytes are still readable: 0xFFF0 + 16 is exactly 0x10000, the end of the memory.
    // Address bytes go low byte first, so 0xFFF0 appears as F0 FF 00.
    EXPECT_EQ(exchange(readCommand(0xFFF0, 16, 3)),
              ackAnd(response(0x05, 3, concat({{0xF0, 0xFF, 0x00}, unit.readMemory(0xFFF0, 16)}))));
}

// The error code depends on what is wrong: 6 for a write with an unusable size or shape, 0 for
// such a read, and 9 for a range that leaves the memory. For example, 8 bytes at 0xFFFC would end
// at 0x10004, and 16 bytes at 0xFFF8 at 0x10008.
TEST_F(VirtualUnitTest, RefusesUnusableMemoryRequests) {
    struct Case {
        const char* name;
        VirtualUnit::Mode mode;
        Bytes frame;
        uint8_t code;
    } cases[] = {
        {"write of 3 bytes", VirtualUnit::Mode::Application, writeCommand(0x10, {1, 2, 3}, 1), 6},
        {"write of 20 bytes", VirtualUnit::Mode::Application, writeCommand(0x10, Bytes(20, 1), 1), 6},
        {"write without data", VirtualUnit::Mode::Application, writeCommand(0x10, {}, 1), 6},
        {"write without address", VirtualUnit::Mode::Application, request(0x04, 1, Bytes{0x10}), 6},
        {"write past the end", VirtualUnit::Mode::Application, writeCommand(0xFFFC, Bytes(8, 1), 1), 9},
        {"write above 64 KiB", VirtualUnit::Mode::Application, writeCommand(0x10000, Bytes(4, 1), 1), 9},
        {"read of 0 bytes", VirtualUnit::Mode::BootLoader, readCommand(0x10, 0, 1), 0},
        {"read of 17 bytes", VirtualUnit::Mode::BootLoader, readCommand(0x10, 17, 1), 0},
        {"read past the end", VirtualUnit::Mode::BootLoader, readCommand(0xFFF8, 16, 1), 9},
        {"read of wrong shape", VirtualUnit::Mode::BootLoader, request(0x05, 1, Bytes{0x10, 0x00}), 0},
    };
    const Bytes before = unit.memory();
    for (const auto& c : cases) {
        unit.setMode(c.mode);
        EXPECT_EQ(exchange(c.frame), ackAnd(response(0xFF, 1, {c.code}))) << c.name;
    }
    // Comparing the whole memory shows that a refused write stores nothing, not even the part that
    // would have fitted before the end.
    EXPECT_EQ(unit.memory(), before);
}

TEST_F(VirtualUnitTest, FirmwareRecordsGoIntoTheFlash) {
    // In the boot loader, the 0x04 command programs flash instead of memory. The answer to the
    // switch is thrown away so that it does not end up in the first exchange.
    unit.receive(request(0xFD, 1));
    out.take();
    EXPECT_EQ(exchange(writeCommand(0x012340, {0x0A, 0x0B}, 2)), ackAnd(response(0x04, 2)));
    EXPECT_EQ(exchange(writeCommand(0x000000, Bytes(16, 0x5A), 3)), ackAnd(response(0x04, 3)));
    // An odd length is fine for firmware records.
    EXPECT_EQ(exchange(writeCommand(0x000010, {1, 2, 3}, 4)), ackAnd(response(0x04, 4)));
    const std::map<uint32_t, Bytes> expected{
        {0x000000, Bytes(16, 0x5A)}, {0x000010, {1, 2, 3}}, {0x012340, {0x0A, 0x0B}}};
    EXPECT_EQ(unit.flashRecords(), expected);
    // One byte is read on each side of the two-byte record at 0x012340; cells that were never
    // programmed read as 0xFF.
    EXPECT_EQ(unit.readFlash(0x01233F, 4), (Bytes{0xFF, 0x0A, 0x0B, 0xFF}));
    EXPECT_EQ(unit.memory()[0x10], VirtualUnit::defaultMemoryByte(0x10)) << "firmware does not touch the memory";

    // The same data again is harmless; other data on programmed cells is refused.
    EXPECT_EQ(exchange(writeCommand(0x000010, {1, 2, 3}, 5)), ackAnd(response(0x04, 5)));
    // Address 0x000011 already holds 2 from the record at 0x000010, so writing 9 there is refused
    // with code 3. The refused writes here leave the records as they were.
    EXPECT_EQ(exchange(writeCommand(0x000011, {9}, 6)), ackAnd(response(0xFF, 6, {3})));
    // The first byte would still fit in the last flash cell but the second would not, so the whole
    // record is refused with code 9.
    EXPECT_EQ(exchange(writeCommand(VirtualUnit::kDefaultFlashSize - 1, {1, 2}, 7)), ackAnd(response(0xFF, 7, {9})));
    // Only two of the three address bytes are present, which gives code 6 as it does for a memory
    // write.
    EXPECT_EQ(exchange(request(0x04, 8, Bytes{0x00, 0x00}, Bytes{0x00})), ackAnd(response(0xFF, 8, {6})));

    // A new boot loader session starts from an erased flash, so an update can run again.
    unit.receive(request(0xFD, 9));
    EXPECT_EQ(exchange(writeCommand(0x000011, {9}, 10)),
              concat({ackAnd(response(0xFD, 9)), ackAnd(response(0x04, 10))}));
    EXPECT_EQ(unit.flashRecords(), (std::map<uint32_t, Bytes>{{0x000011, {9}}}));
}

TEST_F(VirtualUnitTest, StoresTheClock) {
    EXPECT_FALSE(unit.clock().has_value());
    // The six bytes are 99, 12, 31, 23, 59 and 59 in decimal and are stored as sent.
    EXPECT_EQ(exchange(request(0x18, 1, std::nullopt, Bytes{0x63, 0x0C, 0x1F, 0x17, 0x3B, 0x3B})),
              ackAnd(response(0x18, 1)));
    EXPECT_EQ(unit.clock(), (std::array<uint8_t, 6>{0x63, 0x0C, 0x1F, 0x17, 0x3B, 0x3B}));
    // Each entry breaks one rule: 13 in the second byte, 0 in the third, 24 in the fourth, or only
    // five bytes instead of six. The final check shows that a refused clock leaves the stored one
    // in place.
    for (const Bytes& bad : {Bytes{0x18, 13, 5, 14, 7, 9}, Bytes{0x18, 3, 0, 14, 7, 9}, Bytes{0x18, 3, 5, 24, 7, 9},
                             Bytes{0x18, 3, 5, 14, 7}}) {
        EXPECT_EQ(exchange(request(0x18, 2, std::nullopt, bad)), ackAnd(response(0xFF, 2, {0})));
    }
    EXPECT_EQ(unit.clock(), (std::array<uint8_t, 6>{0x63, 0x0C, 0x1F, 0x17, 0x3B, 0x3B}));
}

TEST_F(VirtualUnitTest, ResentRequestIsAcknowledgedAgainButRunsOnce) {
    // Two dropped ACKs lead to three sendings of one frame. Each gets the response, but the write
    // runs once, and the second and third sendings count as duplicates.
    unit.dropNextAcks(2);
    const Bytes write = writeCommand(0x40, {1, 2, 3, 4}, 1);
    // The ACK is lost, the response still goes out (and the tool refuses it).
    EXPECT_EQ(exchange(write), response(0x04, 1));
    EXPECT_EQ(exchange(write), response(0x04, 1));
    EXPECT_EQ(exchange(write), ackAnd(response(0x04, 1)));
    EXPECT_EQ(unit.commandCount(0x04), 1u);
    EXPECT_EQ(unit.statistics().duplicates, 2u);
    const auto history = unit.receivedRequests();
    // Duplicates are recorded in the history too, so it holds three entries; the assertion stops
    // the test before the indexing below if it does not.
    ASSERT_EQ(history.size(), 3u);
    EXPECT_FALSE(history[0].duplicate);
    EXPECT_TRUE(history[2].duplicate);
    // The payload leaves out modId and packet id: it starts with the three address bytes, low byte
    // first, followed by the data.
    EXPECT_EQ(history[0].payload, (Bytes{0x40, 0x00, 0x00, 1, 2, 3, 4}));

    // Once the tool acknowledged the response, the same frame is a new request.
    unit.receive(Bytes{ACK});
    EXPECT_EQ(exchange(write), ackAnd(response(0x04, 1)));
    EXPECT_EQ(unit.commandCount(0x04), 2u);
}

TEST_F(VirtualUnitTest, LostRequestsAreNotExecuted) {
    // A lost request leaves no trace but the lostRequests counter: no ACK, no response, no
    // execution. The same frame sent again is therefore carried out as a new request and not
    // treated as a duplicate.
    unit.loseNextRequests(1);
    const Bytes write = writeCommand(0x40, {1, 2, 3, 4}, 1);
    EXPECT_TRUE(exchange(write).empty());
    EXPECT_NE(unit.readMemory(0x40, 4), (Bytes{1, 2, 3, 4}));
    EXPECT_EQ(exchange(write), ackAnd(response(0x04, 1)));
    EXPECT_EQ(unit.readMemory(0x40, 4), (Bytes{1, 2, 3, 4}));
    EXPECT_EQ(unit.statistics().lostRequests, 1u);
    EXPECT_EQ(unit.commandCount(0x04), 1u);
}

TEST_F(VirtualUnitTest, AnswerFaults) {
    unit.setErrorAnswer(0x04, 7);
    const Bytes before = unit.readMemory(0x40, 4);
    EXPECT_EQ(exchange(writeCommand(0x40, {1, 2, 3, 4}, 1)), ackAnd(response(0xFF, 1, {7})));
    EXPECT_EQ(unit.readMemory(0x40, 4), before) << "an error answer does not execute";
    EXPECT_EQ(exchange(request(0xFC, 2)), ackAnd(response(0xFC, 2, {0x95}))) << "other commands are unaffected";

    // The faults set here last beyond one request, so each must be cleared before the next step;
    // otherwise the foreign modId, for instance, would still show up in the garbage test.
    unit.clearFaults();
    unit.setNoResponse(0xFC);
    // The request is still acknowledged; only the response is left out, unlike a lost or silenced
    // request, which gets nothing.
    EXPECT_EQ(exchange(request(0xFC, 3)), Bytes{ACK});

    unit.clearFaults();
    unit.setForeignModId(0xFC, 0x10);
    EXPECT_EQ(exchange(request(0xFC, 4)), ackAnd(response(0x10, 4, {0x95})));

    unit.clearFaults();
    unit.sendGarbageBeforeNextResponse({0x55, 0xAA});
    // The garbage goes between the ACK and the response, where a receiver has to skip it to find
    // the start of the frame.
    EXPECT_EQ(exchange(request(0xFC, 5)), concat({{ACK, 0x55, 0xAA}, response(0xFC, 5, {0x95})}));
    EXPECT_EQ(exchange(request(0xFC, 6)), ackAnd(response(0xFC, 6, {0x95}))) << "garbage only once";
}

TEST_F(VirtualUnitTest, CorruptChecksumThenCorrectResend) {
    unit.corruptNextResponseCrc();
    const Bytes who = request(0xFC, 1);
    Bytes corrupted = response(0xFC, 1, {0x95});
    // The fault inverts all bits of the last checksum byte, so the expected frame is built the
    // same way and the rest of it must be intact.
    corrupted.back() ^= 0xFF;
    EXPECT_EQ(exchange(who), ackAnd(corrupted));
    // The tool did not acknowledge the broken response; a repeated request gets it right.
    EXPECT_EQ(exchange(who), ackAnd(response(0xFC, 1, {0x95})));
    // Without a tool ACK the second request is a duplicate, so the response is sent again, this
    // time correctly, while the command has run only once.
    EXPECT_EQ(unit.commandCount(0xFC), 1u);
}

TEST_F(VirtualUnitTest, FaultsCanTargetAnOccurrence) {
    // The third memory write fails, the others pass.
    unit.addFault({.kind = VirtualUnit::Fault::Kind::ErrorAnswer, .modId = 0x04, .skip = 2, .count = 1, .value = 2});
    std::vector<uint8_t> answers;
    for (uint8_t id = 1; id <= 5; ++id) {
        unit.receive(request(0xFC, static_cast<uint8_t>(100 + id)));  // does not count for the rule
        out.take();
        const Bytes answer = exchange(writeCommand(0x100 + id * 4, {1, 2, 3, 4}, id));
        ASSERT_GE(answer.size(), 4u);
        // Index 3 is the modId, behind the ACK, 0x02 and the length: 0x04 for a completed write,
        // 0xFF for an error.
        answers.push_back(answer[3]);
    }
    EXPECT_EQ(answers, (std::vector<uint8_t>{0x04, 0x04, 0xFF, 0x04, 0x04}));
}

TEST_F(VirtualUnitTest, SilenceAndUnplugging) {
    unit.setSilent(true);
    EXPECT_TRUE(exchange(request(0xFC, 1)).empty());
    EXPECT_EQ(unit.commandCount(0xFC), 0u);
    unit.setSilent(false);
    EXPECT_FALSE(exchange(request(0xFC, 2)).empty());

    std::atomic<int> unplugs{0};
    Bytes seenAtUnplug;
    unit.setUnplugHandler([&] {
        ++unplugs;
        seenAtUnplug = out.take();
    });
    // Counting starts at this call, so requests 3 and 4 are the two that matter and the earlier
    // ones are not included.
    unit.unplugAfterRequests(2);
    // The output is not drained between the two requests, so the handler's take() collects both
    // answers, the last one included.
    unit.receive(request(0xFC, 3));
    EXPECT_EQ(unplugs, 0);
    unit.receive(request(0xFC, 4));
    EXPECT_EQ(unplugs, 1);
    EXPECT_EQ(seenAtUnplug, concat({ackAnd(response(0xFC, 3, {0x95})), ackAnd(response(0xFC, 4, {0x95}))}))
        << "the handler runs after the last answer went out";
    EXPECT_TRUE(unit.unplugged());
    EXPECT_TRUE(exchange(request(0xFC, 5)).empty());
    unit.replug();
    EXPECT_EQ(exchange(request(0xFC, 6)), ackAnd(response(0xFC, 6, {0x95})));
}

TEST_F(VirtualUnitTest, ChunkedAndDelayedOutputKeepsItsOrder) {
    unit.setOutputChunking(3);
    const Bytes expected =
        concat({ackAnd(response(0xFE, 1, VirtualUnit::defaultVersionAnswer())), ackAnd(response(0xFC, 2, {0x95}))});
    unit.receive(concat({request(0xFE, 1), request(0xFC, 2)}));
    for (const auto& call : out.calls()) EXPECT_LE(call.size(), 3u);
    EXPECT_EQ(out.take(), expected);

    unit.setOutputChunking(2, 2ms);
    unit.setResponseDelay(20ms);
    unit.receive(request(0xFE, 1));
    // This must run before the 20 ms delay ends, or part of the response would already be
    // collected.
    EXPECT_EQ(out.take(), Bytes{ACK}) << "the ACK goes out at once, the response later";
    unit.receive(request(0xFC, 2));  // queued behind the delayed response
    // The first ACK has been taken already, so one byte fewer is awaited: 25 bytes for both
    // answers, less 1. The second ACK must come after the first response and not overtake it.
    ASSERT_TRUE(out.waitFor(expected.size() - 1));
    EXPECT_EQ(concat({{ACK}, out.take()}), expected);
}

TEST_F(VirtualUnitTest, ResendsTheResponseUntilTheToolAcknowledges) {
    unit.setResponseResend(10ms, 2);
    unit.receive(request(0xFC, 1));
    const Bytes answer = response(0xFC, 1, {0x95});
    // One ACK plus the seven-byte response three times, the original and two resends, makes 22
    // bytes.
    ASSERT_TRUE(out.waitFor(1 + 3 * answer.size()));
    // Waits several resend intervals longer, so that a third resend would show up in the output.
    std::this_thread::sleep_for(50ms);
    EXPECT_EQ(out.take(), concat({{ACK}, answer, answer, answer})) << "at most two resends";
    EXPECT_EQ(unit.statistics().responseResends, 2u);

    unit.receive(request(0xFC, 2));
    // The ACK has to arrive within the 10 ms interval; it cancels the resends, so one copy of the
    // response remains after the wait.
    unit.receive(Bytes{ACK});
    std::this_thread::sleep_for(50ms);
    EXPECT_EQ(out.take(), ackAnd(response(0xFC, 2, {0x95})));
}

TEST_F(VirtualUnitTest, OutputMayCallBackIntoTheUnit) {
    // A tool that acknowledges each response from inside the output call.
    unit.setOutput([this](const Bytes& bytes) {
        // A lone ACK is one byte long, so the size check picks out responses and keeps the
        // indexing below in range.
        if (bytes.size() > 1) unit.receive(Bytes{ACK});
        // Only the response to the first request triggers another one, so the nesting ends after
        // the 0xFE answer. Two responses, each acknowledged, give the two tool ACKs expected
        // below.
        if (bytes.size() > 1 && bytes[2] == 0xFC && bytes[3] == 1) unit.receive(request(0xFE, 2));
    });
    unit.receive(request(0xFC, 1));
    EXPECT_EQ(unit.commandCount(0xFE), 1u);
    EXPECT_EQ(unit.statistics().toolAcks, 2u);
}

TEST_F(VirtualUnitTest, ClearHistoryResetsCounters) {
    unit.receive(request(0xFC, 1));
    unit.clearHistory();
    EXPECT_EQ(unit.commandCount(0xFC), 0u);
    EXPECT_TRUE(unit.receivedRequests().empty());
    EXPECT_EQ(unit.statistics().goodFrames, 0u);
}

}  // namespace

namespace {

// The command sequence of a firmware update, as the tool sends it, with the tool's ACK after
// every response: back up, flash, start the application, restore, set the clock.
TEST(VirtualUnitSequence, ServesAWholeUpdate) {
    VirtualUnit unit;
    OutputCollector out;
    out.attach(unit);
    uint8_t id = 1;
    // The caller builds the frame with the current id before the call, and the id moves on only
    // afterwards. The ACK and the new id keep each request from being taken for a duplicate, which
    // the zero count at the end confirms.
    auto send = [&](const Bytes& frame) {
        unit.receive(frame);
        unit.receive(Bytes{ACK});
        id = Frame::nextPacketId(id);
        const Bytes answer = out.take();
        EXPECT_GE(answer.size(), 7u);
        EXPECT_EQ(answer[0], ACK);
        return answer.size() >= 7 ? answer[3] : uint8_t(0);  // the answer's modId
    };
    const Bytes original = unit.readMemory(0, 0x400);
    EXPECT_EQ(send(request(0xFD, id)), 0xFD);
    Bytes backup;
    for (uint32_t a = 0; a < 0x400; a += 16) {
        unit.receive(readCommand(a, 16, id));
        unit.receive(Bytes{ACK});
        id = Frame::nextPacketId(id);
        const Bytes answer = out.take();
        // One ACK, six bytes of frame, three address bytes and 16 data bytes make 26. The data
        // starts at index 8 and ends before the two checksum bytes, and this check keeps those
        // offsets valid.
        ASSERT_EQ(answer.size(), 1u + 6 + 19);
        backup.insert(backup.end(), answer.begin() + 8, answer.end() - 2);
    }
    EXPECT_EQ(backup, original);
    EXPECT_EQ(send(request(0x17, id)), 0x17);
    EXPECT_EQ(send(request(0xFD, id)), 0xFD);
    // Each of the 32 records is filled with its own number, a >> 4, so a record stored at the
    // wrong address would show; the last one, at 0x1F0, holds 0x1F.
    for (uint32_t a = 0; a < 0x200; a += 16) EXPECT_EQ(send(writeCommand(a, Bytes(16, uint8_t(a >> 4)), id)), 0x04);
    EXPECT_EQ(send(request(0x17, id)), 0x17);
    // Writes reach the memory only after the switch back to the application; in the boot loader
    // the backup would go to flash.
    for (uint32_t a = 0; a < 0x400; a += 16)
        EXPECT_EQ(send(writeCommand(a, Bytes(backup.begin() + a, backup.begin() + a + 16), id)), 0x04);
    EXPECT_EQ(send(request(0x18, id, std::nullopt, Bytes{0x18, 3, 5, 14, 7, 9})), 0x18);

    EXPECT_EQ(unit.flashRecords().size(), 0x20u);
    EXPECT_EQ(unit.readFlash(0x1F0, 16), Bytes(16, 0x1F));
    EXPECT_EQ(unit.readMemory(0, 0x400), original);
    EXPECT_EQ(unit.mode(), VirtualUnit::Mode::Application);
    EXPECT_TRUE(unit.clock().has_value());
    EXPECT_EQ(unit.statistics().duplicates, 0u);
    EXPECT_EQ(unit.commandCount(0x05), 0x40u);
}

}  // namespace
