/*
 * Checks how migrated entries become write commands: neighbouring addresses form a group, a group
 * is cut into blocks of at most 16 bytes, and each block is padded to a multiple of 4 bytes. The
 * fixture tests put a recording device in front of a scripted peer and compare the exact commands,
 * titles and progress values. The tests on the simulated unit look at its memory instead, where
 * the order of the blocks and the effect of a failed one become visible.
 */
#include <gtest/gtest.h>

#include "TestSupport/LogCapture.h"
#include "USB/Device/Api/Restore/RestoreApi.h"
#include "USB/Device/DeviceError.h"
#include "USB/ServiceTestSupport.h"

using namespace palmora;
using namespace palmora::test;

namespace {

// Takes the entries in any order; a test can list a higher address first to show that the writes
// still go out ascending.
MigratedBackupData entries(std::initializer_list<std::pair<uint64_t, uint8_t>> list) {
    MigratedBackupData data;
    for (const auto& [address, byte] : list) data.insert(Entry{address, byte});
    return data;
}

// `count` entries from `first` on, each holding the low byte of its address.
MigratedBackupData run(uint64_t first, size_t count) {
    MigratedBackupData data;
    for (size_t i = 0; i < count; ++i) data.insert(Entry{first + i, static_cast<uint8_t>(first + i)});
    return data;
}

// Joins parts by address. Parts whose addresses touch become one group when restored, so tests
// leave a gap where they want separate groups.
MigratedBackupData merged(std::initializer_list<MigratedBackupData> parts) {
    MigratedBackupData data;
    for (const auto& part : parts)
        for (const auto& [address, entry] : part.entries()) data.insert(entry);
    return data;
}

// One command as the unit gets it. `subId` holds the low and then the middle address byte, and
// `data` starts with the high one, followed by the block: address 0x12345E gives {0x5E, 0x34} and
// data beginning with 0x12.
struct Write {
    Bytes subId;
    Bytes data;
    bool operator==(const Write&) const = default;
};

Bytes range(uint8_t from, size_t count) {
    Bytes out;
    for (size_t i = 0; i < count; ++i) out.push_back(static_cast<uint8_t>(from + i));
    return out;
}

// Builds the expected `data` of a block: the high address byte, the bytes, then `padding` times
// 0xFF. The prefix does not count towards the multiple of 4, so 5 bytes need 3 of padding.
Bytes withPrefix(uint8_t addressHigh, Bytes bytes, size_t padding = 0) {
    bytes.insert(bytes.begin(), addressHigh);
    bytes.insert(bytes.end(), padding, 0xFF);
    return bytes;
}

class RestoreApiTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(inner->open().ok()); }

    LogCapture log{spdlog::level::warn};
    // The port is declared before the peer and the device because both are built from it; members
    // are constructed in this order and destroyed in reverse.
    std::shared_ptr<LoopbackSerialPort> port = LoopbackSerialPort::create("scripted");
    ScriptedPeer peer{port};  // acknowledges and answers every write
    DevicePtr inner = Device::create(port, 1000000);
};

// The cases cover the limits of a block: 16 entries fill one without padding, 17 leave a single
// byte that needs 3 of padding, and 20 leave 4, which need none. Runs at 0x20 and 0x24 stay two
// blocks because 0x23 is missing between them.
TEST_F(RestoreApiTest, GroupsEntriesIntoPaddedBlocksByAscendingAddress) {
    struct Case {
        const char* name;
        MigratedBackupData data;
        std::vector<Write> writes;
    } cases[] = {
        {"two single entries",
         entries({{0x12, 0xA2}, {0x10, 0xA1}}),
         {{{0x10, 0x00}, {0x00, 0xA1, 0xFF, 0xFF, 0xFF}}, {{0x12, 0x00}, {0x00, 0xA2, 0xFF, 0xFF, 0xFF}}}},
        {"5 entries at 0x200", run(0x200, 5), {{{0x00, 0x02}, withPrefix(0x00, range(0x00, 5), 3)}}},
        {"20 entries at 0x300",
         run(0x300, 20),
         {{{0x00, 0x03}, withPrefix(0x00, range(0x00, 16))}, {{0x10, 0x03}, withPrefix(0x00, range(0x10, 4))}}},
        {"17 entries",
         run(0x40, 17),
         {{{0x40, 0x00}, withPrefix(0x00, range(0x40, 16))}, {{0x50, 0x00}, withPrefix(0x00, {0x50}, 3)}}},
        {"exactly 16", run(0x80, 16), {{{0x80, 0x00}, withPrefix(0x00, range(0x80, 16))}}},
        {"groups side by side",
         merged({run(0x20, 3), run(0x24, 2)}),
         {{{0x20, 0x00}, withPrefix(0x00, range(0x20, 3), 1)}, {{0x24, 0x00}, withPrefix(0x00, range(0x24, 2), 2)}}},
        {"24-bit address", run(0x12345E, 3), {{{0x5E, 0x34}, {0x12, 0x5E, 0x5F, 0x60, 0xFF}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new recorder for each case, so the commands of one case do not show up in the next.
        auto recorder = std::make_shared<RecordingDevice>(inner);
        ProgressLog progress;
        auto restored = RestoreApi(recorder).restoreSync(c.data, nullptr, progress.callback());
        ASSERT_TRUE(restored.ok()) << describe(restored.error());
        std::vector<Write> writes;
        for (const auto& command : recorder->commands()) {
            EXPECT_EQ(command.modId, 0x04);
            writes.push_back({command.subId.value_or(Bytes{}), command.data.value_or(Bytes{})});
        }
        EXPECT_EQ(writes, c.writes);
        // Progress comes once per block as blocks done over blocks in total, so two blocks give
        // 0.5 and 1.0. The doubles are compared exactly, which works because both sides divide the
        // same whole numbers.
        std::vector<double> expected;
        for (size_t i = 1; i <= c.writes.size(); ++i) expected.push_back(double(i) / double(c.writes.size()));
        EXPECT_EQ(progress.values, expected);
        EXPECT_TRUE(progress.allOnThisThread());
    }
}

// Padding takes the backup's byte where it holds one (cells the layout does not describe), FF
// elsewhere; keys, order and lengths stay.
TEST_F(RestoreApiTest, PaddingKeepsTheBackupsOwnBytes) {
    // Addresses missing here show the fallback: the group at 0x204 pads 0x206 from the backup with
    // 0x76, but 0x207 has no byte and becomes 0xFF. Cells 0x202 and 0x203 exist only in the
    // backup, so they pad the group at 0x200 without joining it to the one at 0x204.
    const std::map<uint64_t, uint8_t> backup{{0x13, 0x5A},  {0x181, 0x61}, {0x182, 0x62}, {0x183, 0x63},
                                             {0x202, 0x72}, {0x203, 0x73}, {0x206, 0x76}};
    auto recorder = std::make_shared<RecordingDevice>(inner);
    auto data = merged({run(0x10, 3), entries({{0x180, 0x80}}), run(0x200, 2), run(0x204, 2)});
    ASSERT_TRUE(RestoreApi(recorder).restoreSync(data, nullptr, nullptr, backup).ok());
    std::vector<Write> writes;
    for (const auto& command : recorder->commands())
        writes.push_back({command.subId.value_or(Bytes{}), command.data.value_or(Bytes{})});
    EXPECT_EQ(writes, (std::vector<Write>{{{0x10, 0x00}, {0x00, 0x10, 0x11, 0x12, 0x5A}},
                                          {{0x80, 0x01}, {0x00, 0x80, 0x61, 0x62, 0x63}},
                                          {{0x00, 0x02}, {0x00, 0x00, 0x01, 0x72, 0x73}},
                                          {{0x04, 0x02}, {0x00, 0x04, 0x05, 0x76, 0xFF}}}));
    // Padding may cover the start of the next group, which its own block writes again.
    EXPECT_EQ(RestoreApi::paddingCells(merged({entries({{0x10, 1}, {0x12, 2}}), run(0x20, 17)})),
              (std::vector<uint64_t>{0x11, 0x12, 0x13, 0x13, 0x14, 0x15, 0x31, 0x32, 0x33}));
}

// The frame carries 24 address bits: a larger one is refused before the first block goes out.
TEST_F(RestoreApiTest, AnAddressAbove24BitsIsRefusedBeforeAnythingIsWritten) {
    auto recorder = std::make_shared<RecordingDevice>(inner);
    // The valid run at 0x10 sorts before the bad address, so a check made block by block would
    // already have sent it. Cut to 24 bits, 0x1000010 would land on 0x10, which is why it must be
    // refused.
    auto restored = RestoreApi(recorder).restoreSync(merged({run(0x10, 4), run(0x1000010, 1)}), nullptr, nullptr);
    ASSERT_FALSE(restored.ok());
    EXPECT_EQ(restored.error()->describe(), "ConfigurationError.InvalidConfiguration");
    EXPECT_TRUE(recorder->commands().empty());
}

// The address in a title is hex without leading zeros, and the data includes the high address byte
// in front and the padding behind, just as sent.
TEST_F(RestoreApiTest, TitlesNameTheKeyAndEveryDataByte) {
    auto recorder = std::make_shared<RecordingDevice>(inner);
    ASSERT_TRUE(
        RestoreApi(recorder)
            .restoreSync(merged({entries({{0x1F0, 0x01}, {0x1F1, 0x02}}), entries({{0x10, 0xA1}})}), nullptr, nullptr)
            .ok());
    EXPECT_EQ(recorder->titles(),
              (std::vector<std::string>{"restore 10 data: 0x00A1FFFFFF", "restore 1F0 data: 0x000102FFFF"}));
}

// With no blocks the progress callback is not called at all, not even with 1.0, so a caller cannot
// take a final value for granted.
TEST_F(RestoreApiTest, NoEntriesSendNothing) {
    auto recorder = std::make_shared<RecordingDevice>(inner);
    ProgressLog progress;
    EXPECT_TRUE(RestoreApi(recorder).restoreSync(MigratedBackupData(), nullptr, progress.callback()).ok());
    EXPECT_TRUE(recorder->commands().empty());
    EXPECT_TRUE(progress.values.empty());
}

// Against the simulated unit: the padding of a block may overwrite the start of the next group,
// whose own block comes later and writes the real bytes again.
TEST(RestoreApiOnTheUnit, WritesTheUnitsMemory) {
    LogCapture log{spdlog::level::warn};
    UnitOnLoopback loop;
    ASSERT_TRUE(loop.device->open().ok());
    loop.unit->fillMemory(0x00);
    auto data = merged({entries({{0x10, 0xA1}, {0x12, 0xA2}}), run(0x300, 20)});
    ASSERT_TRUE(RestoreApi(loop.device).restoreSync(data, CancellationTokenSource().token, nullptr).ok());
    // The block at 0x10 writes A1 FF FF FF and so covers 0x12 with FF; the block at 0x12 then
    // writes A2 FF FF FF. Sent in the other order, A2 would be lost.
    EXPECT_EQ(loop.unit->readMemory(0x10, 6), (Bytes{0xA1, 0xFF, 0xA2, 0xFF, 0xFF, 0xFF}));
    EXPECT_EQ(loop.unit->readMemory(0x300, 20), range(0x00, 20));
    EXPECT_EQ(loop.unit->readMemory(0x314, 1), Bytes{0x00});  // 0x310 block needed no padding
    // One block each for 0x10 and 0x12, and two for the 20 entries.
    EXPECT_EQ(loop.unit->commandCount(0x04), 4u);
}

TEST(RestoreApiOnTheUnit, AFailedBlockStopsTheRestore) {
    struct Case {
        const char* name;
        // On the third write block. Kept apart from the fault itself: GCC 12 at -O3 misreads a
        // table of faults (whose byte vectors it takes for uninitialised) and warns.
        VirtualUnit::Fault::Kind fault;
        uint8_t code;
        bool silent;  // the third block is left unanswered: its 5 s wait passes on the test's clock
        std::string expected;
    } cases[] = {
        {"error answer on the third block", VirtualUnit::Fault::Kind::ErrorAnswer, 2, false,
         "DeviceError.CommunicationError(Write)"},
        {"no answer to the third block", VirtualUnit::Fault::Kind::NoResponse, 0, true, "DeviceError.TimeOut"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log{spdlog::level::warn};
        auto clock = FakeClock::create();
        UnitOnLoopback loop("loopback", waitsOn(clock));
        ASSERT_TRUE(loop.device->open().ok());
        loop.unit->fillMemory(0x00);
        // Two writes pass before the fault applies, so it hits the block at 0x120.
        loop.unit->addFault({c.fault, 0x04, 2, 1, c.code});
        auto recorder = std::make_shared<RecordingDevice>(loop.device);
        ProgressLog progress;
        // 64 entries make four full blocks. The call is wrapped because the silent case must hand
        // it over to run while the fake clock is driven.
        auto restore = [&] { return RestoreApi(recorder).restoreSync(run(0x100, 64), nullptr, progress.callback()); };
        auto restored =
            c.silent ? afterSilence(
                           *clock, [&] { return loop.unit->commandCount(0x04) == 3; }, Timing::kSyncWait, restore)
                     : restore();
        ASSERT_FALSE(restored.ok());
        EXPECT_EQ(restored.error()->describe(), c.expected);
        EXPECT_EQ(recorder->commands().size(), 3u);  // no fourth block
        // Progress counts answered blocks only, so the failed third one adds no 0.75.
        EXPECT_EQ(progress.values, (std::vector<double>{0.25, 0.5}));
        // The blocks before stay written.
        EXPECT_EQ(loop.unit->readMemory(0x100, 32), range(0x00, 32));
        // The first cell of the third block still has its fill value; a completed write would have
        // left 0x20.
        EXPECT_EQ(loop.unit->readMemory(0x120, 1), Bytes{0x00});
    }
}

}  // namespace
