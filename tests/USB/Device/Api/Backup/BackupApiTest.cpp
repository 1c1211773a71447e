/*
 * Checks that a backup splits an inclusive address range into memory reads of at most 16 bytes,
 * refuses answers of another length and stops at the first failed read. The scripted peer answers
 * with bytes that equal the low byte of their address, so a misplaced byte shows in the result. A
 * RecordingDevice between the api and the opened device keeps the commands sent. The later tests
 * make the same call against a simulated unit with its own memory, faults and command counter.
 */
#include <gtest/gtest.h>

#include "TestSupport/LogCapture.h"
#include "USB/Device/Api/Backup/BackupApi.h"
#include "USB/Device/DeviceError.h"
#include "USB/ServiceTestSupport.h"

using namespace palmora;
using namespace palmora::test;

namespace {

// A memory of 24-bit addresses for the read command: the answer repeats the three address bytes
// and then gives `count` bytes whose value is the low byte of their address plus `extra` bytes more.
Bytes memoryAnswer(const Bytes& frame, size_t extra = 0) {
    // The request holds the address low byte first in bytes 4 to 6 and the count in byte 7: 0x10,
    // 0x01, 0x00 is address 0x110.
    const Bytes prefix{frame[4], frame[5], frame[6]};
    const uint32_t address = frame[4] | (frame[5] << 8) | (frame[6] << 16);
    Bytes data = prefix;
    for (size_t i = 0; i < frame[7] + extra; ++i) data.push_back(static_cast<uint8_t>(address + i));
    return concat({{0x06}, responseFrame(frame[2], frame[3], data)});
}

// The parts of a command that the range test compares. The 24-bit address is spread over two
// fields: subId has the low and middle bytes, data the high byte and then the count. One byte at
// 0x10010 is {0x10, 0x00} and {0x01, 0x01}.
struct Block {
    Bytes subId;
    Bytes data;
    std::string title;
    bool operator==(const Block&) const = default;
};

std::vector<Block> blocksOf(const RecordingDevice& device) {
    std::vector<Block> out;
    // A field the command lacks becomes empty bytes, so it fails the comparison instead of
    // throwing.
    for (const auto& c : device.commands())
        out.push_back({c.subId.value_or(Bytes{}), c.data.value_or(Bytes{}), c.title});
    return out;
}

class BackupApiTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(inner->open().ok()); }

    LogCapture log{spdlog::level::warn};
    // Declaration order matters: peer and inner are built from port, device from inner, and api
    // from device.
    std::shared_ptr<LoopbackSerialPort> port = LoopbackSerialPort::create("scripted");
    ScriptedPeer peer{port, [](const Bytes& frame, int) { return memoryAnswer(frame); }};
    DevicePtr inner = Device::create(port, 1000000);
    std::shared_ptr<RecordingDevice> device = std::make_shared<RecordingDevice>(inner);
    BackupApi api{device};
};

// The title gives the end of a block exclusively, while the range includes its last address. 0x100
// to 0x110 is 17 bytes: a full block "100-110", then one byte "110-111". Progress is the share of
// bytes read so far, here 16/17 and then 1.
TEST_F(BackupApiTest, ReadsTheRangeInSixteenByteBlocksWithTheLastAddressIncluded) {
    struct Case {
        uint32_t first, last;
        std::vector<Block> blocks;
        std::vector<double> progress;
    } cases[] = {
        {0x100,
         0x11F,
         {{{0x00, 0x01}, {0x00, 0x10}, "Backup 100-110"}, {{0x10, 0x01}, {0x00, 0x10}, "Backup 110-120"}},
         {0.5, 1.0}},
        {0x100,
         0x110,
         {{{0x00, 0x01}, {0x00, 0x10}, "Backup 100-110"}, {{0x10, 0x01}, {0x00, 0x01}, "Backup 110-111"}},
         {16.0 / 17, 1.0}},
        {0x100, 0x100, {{{0x00, 0x01}, {0x00, 0x01}, "Backup 100-101"}}, {1.0}},
        {0x0000, 0x000F, {{{0x00, 0x00}, {0x00, 0x10}, "Backup 00-10"}}, {1.0}},
        {0x1F0, 0x1FF, {{{0xF0, 0x01}, {0x00, 0x10}, "Backup 1F0-200"}}, {1.0}},
        {0x10000,
         0x10010,
         {{{0x00, 0x00}, {0x01, 0x10}, "Backup 10000-10010"}, {{0x10, 0x00}, {0x01, 0x01}, "Backup 10010-10011"}},
         {16.0 / 17, 1.0}},
        {0xFFFFF0, 0xFFFFFF, {{{0xF0, 0xFF}, {0xFF, 0x10}, "Backup FFFFF0-1000000"}}, {1.0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(hex2(c.first) + ".." + hex2(c.last));
        // A new recorder for each case keeps the commands of earlier cases out of the comparison.
        auto recorder = std::make_shared<RecordingDevice>(inner);
        ProgressLog progress;
        auto file = BackupApi(recorder).backupSync(c.first, c.last, nullptr, progress.callback());
        ASSERT_TRUE(file.ok()) << describe(file.error());
        EXPECT_EQ(blocksOf(*recorder), c.blocks);
        EXPECT_EQ(progress.values, c.progress);
        EXPECT_TRUE(progress.allOnThisThread());
        for (const auto& command : recorder->commands()) EXPECT_EQ(command.modId, 0x05);
        // Every byte of the range, each at its own address, and nothing else.
        const auto& bytes = file.value()->hexDataRecords();
        // With distinct addresses, the right count between the right lowest and highest address
        // leaves no room for a gap.
        ASSERT_EQ(bytes.size(), size_t(c.last - c.first + 1));
        EXPECT_EQ(bytes.begin()->first, c.first);
        EXPECT_EQ(bytes.rbegin()->first, c.last);
        for (const auto& [address, value] : bytes) EXPECT_EQ(value, static_cast<uint8_t>(address));
        EXPECT_EQ(file.value()->configVersion(), 1);
    }
}

// A first address above the last is an empty range, not an error: the file comes back empty and
// progress is never called, not even with 1.0.
TEST_F(BackupApiTest, AReversedRangeReadsNothing) {
    ProgressLog progress;
    auto file = api.backupSync(0x200, 0x1FF, nullptr, progress.callback());
    ASSERT_TRUE(file.ok());
    EXPECT_TRUE(file.value()->hexDataRecords().empty());
    EXPECT_TRUE(device->commands().empty());
    EXPECT_TRUE(progress.values.empty());
}

// The range 0x40 to 0x4F is a single read of 16 bytes, so the one accepted answer has 3 address
// bytes + 16 = 19 data bytes.
TEST_F(BackupApiTest, AnswerLengths) {
    struct Case {
        const char* name;
        std::function<Bytes(const Bytes&)> answer;
        std::optional<size_t> bytesAdded;  // absent: InvalidResponseData
    } cases[] = {
        {"19 data bytes", [](const Bytes& f) { return memoryAnswer(f); }, 16},
        // A short or long answer would leave holes or put bytes where nothing was read.
        {"3 data bytes",
         [](const Bytes& f) {
             return concat({{0x06}, responseFrame(f[2], f[3], {f[4], f[5], f[6]})});
         },
         std::nullopt},
        {"18 data bytes",
         [](const Bytes& f) {
             Bytes shortFrame = f;
             // The count in the copied request drops from 16 to 15, which gives 3 + 15 = 18 data
             // bytes.
             shortFrame[7] = 15;
             return memoryAnswer(shortFrame);
         },
         std::nullopt},
        {"20 data bytes", [](const Bytes& f) { return memoryAnswer(f, 1); }, std::nullopt},
        {"2 data bytes",
         [](const Bytes& f) {
             return concat({{0x06}, responseFrame(f[2], f[3], {f[4], f[5]})});
         },
         std::nullopt},
        {"no data",
         [](const Bytes& f) {
             return concat({{0x06}, responseFrame(f[2], f[3])});
         },
         std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The peer belongs to the fixture and outlives the local cases, so it gets its own copy of
        // the function.
        auto answer = c.answer;
        peer.setAnswer([answer](const Bytes& frame, int) { return answer(frame); });
        auto file = api.backupSync(0x40, 0x4F, nullptr, nullptr);
        if (c.bytesAdded) {
            ASSERT_TRUE(file.ok()) << describe(file.error());
            EXPECT_EQ(file.value()->hexDataRecords().size(), *c.bytesAdded);
        } else {
            ASSERT_FALSE(file.ok());
            EXPECT_EQ(file.error()->describe(), "DeviceError.InvalidResponseData");
        }
    }
}

// The whole range of the newest sample layout, against the simulated unit in its boot loader.
TEST(BackupApiOnTheUnit, ReadsTheUnitsMemory) {
    LogCapture log{spdlog::level::warn};
    UnitOnLoopback loop;
    // Needed for the read to work: with the application running the unit answers it with an error,
    // as the next test shows.
    loop.unit->setMode(VirtualUnit::Mode::BootLoader);
    ASSERT_TRUE(loop.device->open().ok());
    ProgressLog progress;
    auto file = BackupApi(loop.device).backupSync(0x0000, 0x03FF, CancellationTokenSource().token, progress.callback());
    ASSERT_TRUE(file.ok()) << describe(file.error());
    const Bytes memory = loop.unit->readMemory(0, 0x400);
    const auto& bytes = file.value()->hexDataRecords();
    ASSERT_EQ(bytes.size(), 0x400u);
    for (const auto& [address, value] : bytes) ASSERT_EQ(value, memory[address]) << address;
    // 0x400 bytes in blocks of 16 make 64 reads, each followed by one progress value.
    EXPECT_EQ(loop.unit->commandCount(0x05), 64u);
    ASSERT_EQ(progress.values.size(), 64u);
    EXPECT_DOUBLE_EQ(progress.values.front(), 1.0 / 64);
    EXPECT_EQ(progress.values.back(), 1.0);
}

// The range 0x0000 to 0x005F would take six reads. The unit's counter proves that none follows the
// failed one and that a failed read is not repeated.
TEST(BackupApiOnTheUnit, TheFirstFailureEndsTheBackup) {
    struct Case {
        const char* name;
        std::function<void(VirtualUnit&)> prepare;
        std::string expected;
        uint64_t reads;  // read commands the unit saw
        bool callerCancelled;
        bool silent = false;  // the last read is left unanswered: its 7 s wait passes on the test's clock
    } cases[] = {
        {"application running", [](VirtualUnit&) {}, "DeviceError.CommunicationError(Unknown)", 1, false},
        {"error on the second block",
         [](VirtualUnit& u) {
             u.setMode(VirtualUnit::Mode::BootLoader);
             // Skips one read, so the first block succeeds and the second gets error 9.
             u.addFault({VirtualUnit::Fault::Kind::ErrorAnswer, 0x05, 1, 1, 9});
         },
         "DeviceError.CommunicationError(WriteInvalidAdr)", 2, false},
        {"foreign modId",
         [](VirtualUnit& u) {
             u.setMode(VirtualUnit::Mode::BootLoader);
             u.setForeignModId(0x05, 0x10);
         },
         "DeviceError.InvalidModId(10)", 1, false},
        // The blocking send waits its own time-out plus the grace, then cancels the caller's token.
        {"no answer to the third block",
         [](VirtualUnit& u) {
             u.setMode(VirtualUnit::Mode::BootLoader);
             u.addFault({VirtualUnit::Fault::Kind::NoResponse, 0x05, 2, 1});
         },
         "DeviceError.InvalidResponseData", 3, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log{spdlog::level::warn};
        auto clock = FakeClock::create();
        UnitOnLoopback loop("loopback", waitsOn(clock));
        c.prepare(*loop.unit);
        ASSERT_TRUE(loop.device->open().ok());
        CancellationTokenSource caller;
        auto run = [&] { return BackupApi(loop.device).backupSync(0x0000, 0x005F, caller.token, nullptr); };
        // The silent case hands over a condition that holds once the unit has counted its last
        // read, and the full length of the wait, so the fake clock can stand in for real seconds.
        auto file = c.silent ? afterSilence(
                                   *clock, [&] { return loop.unit->commandCount(0x05) == c.reads; },
                                   Timing::kCommandTimeout + Timing::kBlockingGrace, run)
                             : run();
        ASSERT_FALSE(file.ok());
        EXPECT_EQ(file.error()->describe(), c.expected);
        EXPECT_EQ(loop.unit->commandCount(0x05), c.reads);
        // Error answers leave the caller's token alone; the time-out is the one case here that
        // cancels it.
        EXPECT_EQ(caller.isCancellationRequested(), c.callerCancelled);
    }
}

// The command layer passes cancellation from its command tokens to the caller's, never back.
TEST(BackupApiOnTheUnit, ACancelledCallerTokenDoesNotInterruptTheTransfer) {
    LogCapture log{spdlog::level::warn};
    UnitOnLoopback loop;
    loop.unit->setMode(VirtualUnit::Mode::BootLoader);
    ASSERT_TRUE(loop.device->open().ok());
    CancellationTokenSource caller;
    ASSERT_TRUE(caller.cancel().ok());
    // The token is cancelled before the first of four reads, and still all 0x40 bytes arrive.
    auto file = BackupApi(loop.device).backupSync(0x0000, 0x003F, caller.token, nullptr);
    ASSERT_TRUE(file.ok()) << describe(file.error());
    EXPECT_EQ(file.value()->hexDataRecords().size(), 0x40u);
}

}  // namespace
