/*
 * Checks how a JSON layout maps the bytes of a backup to named values and back. Most tests decode
 * a layout, call readData() to fill a value map, and call writeData() to turn values or defaults
 * into address and byte pairs; others drive a single ConfigDataElement with a start address and
 * key prefix of their own. writeData() also stores bit-field bytes in the backup it is given, so a
 * backup used after a write is no longer the original input. Descriptions that cannot be used are
 * expected to fail with InvalidConfiguration, a byte absent from the backup with AddressNotFound.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "Configuration/ConfigurationError.h"
#include "LayoutFixtures.h"
#include "TestSupport/LogCapture.h"
#include "USB/Device/Api/Backup/File/BackupFile.h"
#include "USB/Device/Api/Backup/File/BackupFileError.h"

using namespace palmora;
using palmora::test::decodeLayout;
using palmora::test::layoutJson;
using ::testing::ElementsAre;
using ::testing::Pair;

namespace {

// Each timer takes three bytes, two for On and one for Flags, so the first covers 0x100 to 0x102
// and the second 0x103 to 0x105. Mode is the low nibble and Day the three bits above it, which
// leaves bit 7 of Flags outside both fields.
const std::string timerItems = R"([{"Key": "Timer", "Anz": 2, "Adr": "0x0100", "Elemente": [
    {"Key": "On", "Anz": 1, "Size": 2, "Default": "0000"},
    {"Key": "Flags", "Anz": 1, "Size": 1, "Default": "00", "Operation": [
        {"Key": "Mode", "Shift": 0, "Filter": "0x0F"}, {"Key": "Day", "Shift": 4, "Filter": "0x07"}]}]}])";

BackupFile backupWith(uint64_t address, const Bytes& bytes) {
    BackupFile backup;
    backup.addData(address, bytes);
    return backup;
}

// Flattens the result into pairs that compare and print easily, and checks on the way that each
// map key equals the address stored in its entry.
std::vector<std::pair<uint64_t, uint8_t>> entries(const MigratedBackupData& migrated) {
    std::vector<std::pair<uint64_t, uint8_t>> out;
    for (const auto& [address, entry] : migrated.entries()) {
        EXPECT_EQ(address, entry.address);
        out.emplace_back(address, entry.data);
    }
    return out;
}

// A null error or one of another type records a failure and yields DecodingError. No test here
// expects that kind, so the caller's comparison fails as well instead of a null pointer being
// followed.
ConfigurationError::Case configurationCase(const ErrorPtr& error) {
    const auto* e = error ? error->as<ConfigurationError>() : nullptr;
    EXPECT_NE(e, nullptr) << describe(error);
    return e ? e->kind() : ConfigurationError::Case::DecodingError;
}

// Builds an element directly, without JSON, so a test can leave out the size or pass text that is
// not valid hex. Its key is "E" and its address stays unset, so values appear under names such as
// "I.1.E.0.A" and the address passed by the test applies.
ConfigDataElement element(std::optional<uint16_t> size, std::string defaultValue,
                          std::vector<ConfigDataElementOperation> operations = {}, int64_t count = 1) {
    ConfigDataElement e;
    e.key = "E";
    e.count = count;
    e.size = size;
    e.defaultValue = std::move(defaultValue);
    e.operations = std::move(operations);
    return e;
}

using Entries = std::vector<std::pair<uint64_t, uint8_t>>;

}  // namespace

TEST(ConfigValueCodec, TimerExampleReadsAndWritesBack) {
    const Configuration layout = decodeLayout(layoutJson(1, "0x19", timerItems));
    BackupFile backup = backupWith(0x0100, {0x12, 0x34, 0xA5, 0x56, 0x78, 0x3C});

    // In place before the read so that its log lines are caught; the checks on writing further
    // down use the same capture.
    test::LogCapture capture(spdlog::level::info);
    auto values = layout.readData(backup);
    ASSERT_TRUE(values.ok()) << describe(values.error());
    // For the first Flags byte, 0xA5 & 0x0F gives Mode 0x05 and (0xA5 >> 4) & 0x07 gives Day 0x02.
    // The expected order is that of the key text, not of the layout, so Day comes before Mode and
    // Flags before On.
    EXPECT_THAT(values.value(),
                ElementsAre(Pair("Timer.1.Flags.0.Day", Bytes{0x02}), Pair("Timer.1.Flags.0.Mode", Bytes{0x05}),
                            Pair("Timer.1.On.0", (Bytes{0x12, 0x34})), Pair("Timer.2.Flags.0.Day", Bytes{0x03}),
                            Pair("Timer.2.Flags.0.Mode", Bytes{0x0C}), Pair("Timer.2.On.0", (Bytes{0x56, 0x78}))));
    // These lines pin the log format: the address in hex and then in decimal, with "data" before a
    // plain value and "t" before a bit field.
    EXPECT_TRUE(capture.contains(spdlog::level::info, "Read @ 100 (256) for key Timer.1.On.0 data 1234"));
    EXPECT_TRUE(capture.contains(spdlog::level::info, "Read @ 102 (258) for key Timer.1.Flags.0.Mode t 05"));
    EXPECT_TRUE(capture.contains(spdlog::level::info, "Read @ 105 (261) for key Timer.2.Flags.0.Day t 03"));

    auto migrated = layout.writeData(backup, values.value());
    ASSERT_TRUE(migrated.ok()) << describe(migrated.error());
    // The fields are put together again: 0x05 | (0x02 << 4) is 0x25, and 0x0C | (0x03 << 4) is
    // 0x3C. The second byte comes back unchanged because its bit 7 was already clear.
    EXPECT_EQ(entries(migrated.value()),
              (Entries{{0x100, 0x12}, {0x101, 0x34}, {0x102, 0x25}, {0x103, 0x56}, {0x104, 0x78}, {0x105, 0x3C}}));
    // Bit-field bytes also go into the backup; the top bit of A5 had no field and is cleared.
    EXPECT_EQ(backup.readByte(0x102).value(), 0x25);
    EXPECT_EQ(backup.readByte(0x105).value(), 0x3C);
    EXPECT_EQ(backup.readByte(0x100).value(), 0x12);
    EXPECT_TRUE(capture.contains(spdlog::level::info, "Writing @ 102 (258) for key Timer.1.Flags.0 bytes 25"));
    EXPECT_TRUE(capture.contains(spdlog::level::info, "Writing @ 103 (259) for key Timer.2.On.0 bytes 5678"));

    // With no values given, the defaults are written for both repetitions, so all six addresses
    // appear in the result even though each byte is 0.
    auto defaults = layout.writeData(backup, ConfigValues{});
    ASSERT_TRUE(defaults.ok());
    EXPECT_EQ(entries(defaults.value()),
              (Entries{{0x100, 0}, {0x101, 0}, {0x102, 0}, {0x103, 0}, {0x104, 0}, {0x105, 0}}));
}

TEST(ConfigValueCodec, TextForms) {
    MigratedBackupData migrated;
    // Inserted out of order and with address 16 twice: the text must list addresses in ascending
    // order, keep the later byte for a repeated address, and print in decimal, so 0x5B shows as
    // 91.
    migrated.insert(Entry{16, 0x5A});
    migrated.insert(Entry{2, 1});
    migrated.insert(Entry{16, 0x5B});
    EXPECT_EQ(migrated.toString(), "records: [address:2 data:1, address:16 data:91]");
    EXPECT_EQ(MigratedBackupData().toString(), "records: []");
}

TEST(ConfigValueCodec, MissingByteFailsWithAddressNotFound) {
    const Configuration layout = decodeLayout(layoutJson(1, "0x19", timerItems));
    // One byte short: the Flags byte of the second timer at 0x105 is absent. The whole read must
    // fail, although the five bytes before it could be read.
    BackupFile backup = backupWith(0x0100, {0x12, 0x34, 0xA5, 0x56, 0x78});
    auto values = layout.readData(backup);
    ASSERT_FALSE(values.ok());
    ASSERT_NE(values.errorAs<BackupFileError>(), nullptr);
    EXPECT_EQ(values.errorAs<BackupFileError>()->kind(), BackupFileError::Case::AddressNotFound);
}

TEST(ConfigValueCodec, ElementAddressOverridesButTheRunningAddressStillAdvances) {
    // Own has no item address and is readable because its element brings one. Mixed has both
    // kinds, which shows that an element's own address replaces the running one for that element
    // alone.
    const Configuration layout = decodeLayout(layoutJson(1, "0x19", R"([
        {"Key": "Own", "Anz": 1, "Elemente": [{"Key": "A", "Anz": 1, "Size": 1, "Adr": "0x50", "Default": "00"}]},
        {"Key": "Mixed", "Anz": 1, "Adr": "0x10", "Elemente": [
            {"Key": "A", "Anz": 1, "Size": 2, "Adr": "0x40", "Default": "0000"},
            {"Key": "B", "Anz": 1, "Size": 1, "Default": "00"}]}])"));
    // The bytes 0x01 and 0x02 lie where Mixed's A would be read if its own address were ignored,
    // so a wrong lookup shows up as a wrong value.
    BackupFile backup = backupWith(0x10, {0x01, 0x02, 0x03});
    backup.addData(0x40, {0xAA, 0xBB});
    backup.addData(0x50, {0xCC});
    auto values = layout.readData(backup);
    ASSERT_TRUE(values.ok()) << describe(values.error());
    EXPECT_EQ(values.value().at("Own.1.A.0"), Bytes{0xCC});
    EXPECT_EQ(values.value().at("Mixed.1.A.0"), (Bytes{0xAA, 0xBB}));
    EXPECT_EQ(values.value().at("Mixed.1.B.0"), Bytes{0x03});  // 0x10 + 2, not 0x42
}

TEST(ConfigValueCodec, RepetitionsOfElementsAndItemsCountFromZeroAndOne) {
    // Items are numbered from 1 and element repetitions from 0. The bytes lie item by item:
    // Actor.2.Scene.0 is at (2 - 1) * 2 + 0 = 2, which holds 3.
    const Configuration layout = decodeLayout(layoutJson(1, "0x19", R"([
        {"Key": "Actor", "Anz": 2, "Adr": "0x00", "Elemente": [{"Key": "Scene", "Anz": 2, "Size": 1, "Default": "FF"}]}])"));
    BackupFile backup = backupWith(0, {1, 2, 3, 4});
    auto values = layout.readData(backup);
    ASSERT_TRUE(values.ok());
    EXPECT_THAT(values.value(), ElementsAre(Pair("Actor.1.Scene.0", Bytes{1}), Pair("Actor.1.Scene.1", Bytes{2}),
                                            Pair("Actor.2.Scene.0", Bytes{3}), Pair("Actor.2.Scene.1", Bytes{4})));
}

TEST(ConfigValueCodec, CountZeroDoesNothing) {
    // An item with count 0 may lack Elemente, while the same item with count 1 is refused in a
    // later test. The element None takes no room in spite of its size of 4, so B stays at address
    // 0 and the one-byte backup is enough.
    const Configuration layout = decodeLayout(layoutJson(1, "0x19", R"([
        {"Key": "Empty", "Anz": 0, "Adr": "0x00"},
        {"Key": "Item", "Anz": 1, "Adr": "0x00", "Elemente": [
            {"Key": "None", "Anz": 0, "Size": 4, "Default": "00000000"},
            {"Key": "B", "Anz": 1, "Size": 1, "Default": "07"}]}])"));
    BackupFile backup = backupWith(0, {9});
    auto values = layout.readData(backup);
    ASSERT_TRUE(values.ok()) << describe(values.error());
    EXPECT_THAT(values.value(), ElementsAre(Pair("Item.1.B.0", Bytes{9})));
    auto migrated = layout.writeData(backup, {});
    ASSERT_TRUE(migrated.ok());
    // The default 7 is written, not the 9 in the backup: a value that was not passed in is not
    // taken over from the stored byte.
    EXPECT_EQ(entries(migrated.value()), (Entries{{0, 7}}));
}

// The length of the value given, not Size, moves the running address. A's first repetition takes
// 0x10 to 0x12, the second falls back to its two default bytes at 0x13 and 0x14, and B lands on
// 0x15 instead of 0x14.
TEST(ConfigValueCodec, PlainValueOfAnotherLengthShiftsWhatFollows) {
    const Configuration layout = decodeLayout(layoutJson(1, "0x19", R"([
        {"Key": "I", "Anz": 1, "Adr": "0x10", "Elemente": [
            {"Key": "A", "Anz": 2, "Size": 2, "Default": "0000"},
            {"Key": "B", "Anz": 1, "Size": 1, "Default": "BB"}]}])"));
    BackupFile backup;
    auto migrated = layout.writeData(backup, ConfigValues{{"I.1.A.0", {1, 2, 3}}});
    ASSERT_TRUE(migrated.ok());
    EXPECT_EQ(entries(migrated.value()),
              (Entries{{0x10, 1}, {0x11, 2}, {0x12, 3}, {0x13, 0}, {0x14, 0}, {0x15, 0xBB}}));
    EXPECT_TRUE(backup.hexDataRecords().empty());  // plain elements leave the backup alone
}

// One round trip through a bit-field element. fieldValues needs an entry for each operation, since
// the test indexes both lists together. stored and writtenBack differ wherever stored bits belong
// to no field.
struct FieldCase {
    const char* name;
    uint16_t size;
    std::vector<ConfigDataElementOperation> operations;
    Bytes stored;                    // the element's bytes in the backup
    std::vector<Bytes> fieldValues;  // read, one per operation
    Bytes writtenBack;               // written from those values
};

class BitFieldTest : public ::testing::TestWithParam<FieldCase> {};

TEST_P(BitFieldTest, ReadsFieldsAndWritesThemBack) {
    const auto& c = GetParam();
    // The default plays no part here, because the read fills in a value for each operation before
    // the write.
    const ConfigDataElement e = element(c.size, "00", c.operations);
    BackupFile backup = backupWith(0x20, c.stored);
    ConfigValues values;
    auto read = e.readData(backup, values, 0x20, "I.1");
    ASSERT_TRUE(read.ok()) << describe(read.error());
    // The return value is the number of bytes the element covers, which for a single repetition is
    // its size.
    EXPECT_EQ(read.value(), c.size);
    for (size_t i = 0; i < c.operations.size(); ++i)
        EXPECT_EQ(values.at("I.1.E.0." + c.operations[i].key), c.fieldValues[i]) << c.operations[i].key;

    MigratedBackupData migrated;
    auto written = e.writeData(backup, values, 0x20, "I.1", migrated);
    ASSERT_TRUE(written.ok()) << describe(written.error());
    EXPECT_EQ(written.value(), c.size);
    // Gathered in address order, so the bytes can be compared with writtenBack as one run starting
    // at 0x20.
    Bytes emitted;
    for (const auto& [address, entry] : migrated.entries()) emitted.push_back(entry.data);
    EXPECT_EQ(emitted, c.writtenBack);
    // The same bytes must also have reached the backup, as these are bit fields.
    for (size_t k = 0; k < emitted.size(); ++k) EXPECT_EQ(backup.readByte(0x20 + k).value(), emitted[k]);
}

// In NegativeShift, 0xA7 moved up by 4 is 0xA70, and the filter 0xF0 leaves 0x70; written back
// that is 0x07, so the upper nibble A is lost. In ShiftOf63 the field is the top bit of eight
// bytes, the furthest shift that still reaches one. ExtremeShifts includes the smallest int64_t,
// whose negation does not fit the type, so the distance of a negative shift cannot be found by
// plain negation. The names go into the test names, where GoogleTest wants unique alphanumeric
// text.
INSTANTIATE_TEST_SUITE_P(
    Cases, BitFieldTest,
    ::testing::Values(
        // Shift -4 with filter F0 reads the low nibble moved up; writing moves it back down.
        FieldCase{"NegativeShift", 1, {{"Low", -4, "0xF0"}}, {0xA7}, {{0x70}}, {0x07}},
        // Big-endian: the first byte is the most significant; Size 3 writes the lowest 24 bits.
        FieldCase{"ThreeBytesBigEndian",
                  3,
                  {{"Top", 16, "0xFF"}, {"Mid", 8, "0xFF"}, {"Low", 0, "0xFF"}},
                  {0x12, 0x34, 0x56},
                  {{0x12}, {0x34}, {0x56}},
                  {0x12, 0x34, 0x56}},
        // With more than eight bytes only the last eight count, and bytes beyond them write 0.
        FieldCase{"NineBytes",
                  9,
                  {{"Top", 56, "0xFF"}, {"Low", 0, "0xFF"}},
                  {0xEE, 0x11, 0, 0, 0, 0, 0, 0, 0x22},
                  {{0x11}, {0x22}},
                  {0, 0x11, 0, 0, 0, 0, 0, 0, 0x22}},
        // A shift of 64 or more in either direction gives 0 and contributes nothing.
        FieldCase{"ShiftOf64", 1, {{"Far", 64, "0xFF"}, {"FarBack", -64, "0xFF"}}, {0xFF}, {{0}, {0}}, {0}},
        FieldCase{"ExtremeShifts",
                  1,
                  {{"Max", std::numeric_limits<int64_t>::max(), "0xFF"},
                   {"Min", std::numeric_limits<int64_t>::min(), "0xFF"}},
                  {0xFF},
                  {{0}, {0}},
                  {0}},
        FieldCase{
            "ShiftOf63", 8, {{"Top", 63, "0x1"}}, {0x80, 0, 0, 0, 0, 0, 0, 0}, {{1}}, {0x80, 0, 0, 0, 0, 0, 0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ConfigValueCodec, BitFieldDefaultsAndTheirLimits) {
    BackupFile backup;
    MigratedBackupData migrated;
    // The default byte is used for every field without a value; the filter is not applied.
    auto written =
        element(2, "0x03", {{"A", 0, "0x01"}, {"B", 8, "0x01"}}).writeData(backup, {}, 0x10, "I.1", migrated);
    ASSERT_TRUE(written.ok());
    // Both fields take the default byte 0x03, giving 0x03 | (0x03 << 8) = 0x0303. Big-endian order
    // puts B's byte at 0x10 and A's at 0x11. With the filter 0x01 applied, both would be 0x01.
    EXPECT_EQ(entries(migrated), (Entries{{0x10, 0x03}, {0x11, 0x03}}));

    // A bit field takes exactly one byte, unlike a plain element, where a longer value is accepted
    // and moves what follows.
    const ConfigValues twoBytes{{"I.1.E.0.A", {1, 2}}};
    // Each row breaks one rule. "0x012" and "123" have an odd number of hex digits, so the last
    // byte is incomplete; the size 2 repeated 40000 times makes 80000 bytes, above the limit of
    // 65535.
    for (const auto& [what, e, values] :
         {std::tuple{"two-byte value", element(1, "00", {{"A", 0, "1"}}), twoBytes},
          std::tuple{"empty default", element(1, "", {{"A", 0, "1"}}), ConfigValues{}},
          std::tuple{"default with a lone digit", element(1, "0x012", {{"A", 0, "1"}}), ConfigValues{}},
          std::tuple{"plain default with a lone digit", element(2, "123"), ConfigValues{}},
          std::tuple{"no size", element(std::nullopt, "00"), ConfigValues{}},
          std::tuple{"over 65535 bytes", element(2, "0000", {{"A", 0, "1"}}, 40000), ConfigValues{}}}) {
        MigratedBackupData m;
        auto failed = e.writeData(backup, values, 0x10, "I.1", m);
        ASSERT_FALSE(failed.ok()) << what;
        EXPECT_EQ(configurationCase(failed.error()), ConfigurationError::Case::InvalidConfiguration) << what;
    }
}

// The third part of each row is the running address, and the first row has neither that nor one of
// its own. Two repetitions of 65535 bytes make 131070, over the byte limit, while 2^62 repetitions
// of size 0 add up to no bytes at all, so the repetitions need a limit of their own.
TEST(ConfigValueCodec, UnusableDescriptionsFailWithInvalidConfiguration) {
    // Filled with 0xFF so that the filter 0x1FF really yields 0x1FF, or 511, which does not fit in
    // the single byte of a field value.
    BackupFile backup = backupWith(0, Bytes(16, 0xFF));
    for (const auto& [what, e, running] :
         {std::tuple{"no address at all", element(1, "00"), std::optional<uint64_t>()},
          std::tuple{"no size", element(std::nullopt, "00"), std::optional<uint64_t>(0)},
          std::tuple{"filter not hex", element(1, "00", {{"A", 0, "zz"}}), std::optional<uint64_t>(0)},
          std::tuple{"field above 255", element(2, "00", {{"A", 0, "0x1FF"}}), std::optional<uint64_t>(0)},
          std::tuple{"over 65535 bytes", element(65535, "00", {}, 2), std::optional<uint64_t>(0)},
          std::tuple{"over 65535 repetitions of nothing", element(0, "", {}, int64_t{1} << 62),
                     std::optional<uint64_t>(0)}}) {
        ConfigValues values;
        auto failed = e.readData(backup, values, running, "I.1");
        ASSERT_FALSE(failed.ok()) << what;
        EXPECT_EQ(configurationCase(failed.error()), ConfigurationError::Case::InvalidConfiguration) << what;
    }
    // Writing empty values a huge number of times would loop without ever reaching the byte limit.
    MigratedBackupData migrated;
    auto failed = element(1, "", {}, int64_t{1} << 62).writeData(backup, {}, 0, "I.1", migrated);
    ASSERT_FALSE(failed.ok());
    EXPECT_EQ(configurationCase(failed.error()), ConfigurationError::Case::InvalidConfiguration);
    // An element address that does not parse falls back to the running address.
    ConfigDataElement badOwnAddress = element(1, "00");
    // An item's Adr that does not parse is an error in the next test, whereas here the read goes
    // on at the running address 3, which the backup holds.
    badOwnAddress.address = "0xZZ";
    ConfigValues values;
    EXPECT_TRUE(badOwnAddress.readData(backup, values, 3, "I.1").ok());
}

// An item repeated twice needs an Adr even if its element has an address; a single one does not.
// The highest count accepted here is 2^24 = 16777216, while 2^62 is refused, also when the only
// element has count 0 and no repetition covers a byte.
TEST(ConfigValueCodec, ItemsWithoutAddressOrElements) {
    BackupFile backup = backupWith(0, Bytes(4, 0x11));
    for (const auto& [what, items, works] : {
             std::tuple{"no Adr, Anz 2", R"([{"Key": "I", "Anz": 2,
                 "Elemente": [{"Key": "E", "Anz": 1, "Size": 1, "Adr": "0", "Default": "00"}]}])",
                        false},
             std::tuple{"no Adr, Anz 1, element addresses", R"([{"Key": "I", "Anz": 1,
                 "Elemente": [{"Key": "E", "Anz": 1, "Size": 1, "Adr": "0", "Default": "00"}]}])",
                        true},
             std::tuple{"no Adr, Anz 1, element without address", R"([{"Key": "I", "Anz": 1,
                 "Elemente": [{"Key": "E", "Anz": 1, "Size": 1, "Default": "00"}]}])",
                        false},
             std::tuple{"Adr that does not parse", R"([{"Key": "I", "Anz": 1, "Adr": "0xG",
                 "Elemente": [{"Key": "E", "Anz": 1, "Size": 1, "Default": "00"}]}])",
                        false},
             std::tuple{"Anz 1 without Elemente", R"([{"Key": "I", "Anz": 1, "Adr": "0"}])", false},
             // More repetitions than the unit has addresses fail rather than loop for ages.
             std::tuple{"huge Anz, empty Elemente", R"([{"Key": "I", "Anz": 4611686018427387904, "Adr": "0",
                 "Elemente": []}])",
                        false},
             std::tuple{"2^24 Anz, empty Elemente", R"([{"Key": "I", "Anz": 16777216, "Adr": "0",
                 "Elemente": []}])",
                        true},
             std::tuple{"huge Anz", R"([{"Key": "I", "Anz": 4611686018427387904, "Adr": "0",
                 "Elemente": [{"Key": "E", "Anz": 0, "Size": 1, "Default": "00"}]}])",
                        false},
         }) {
        const Configuration layout = decodeLayout(layoutJson(1, "0x19", items));
        auto read = layout.readData(backup);
        auto written = layout.writeData(backup, {});
        // Reading and writing must agree on whether a layout is usable. These are expectations
        // rather than assertions, so one bad row does not hide the rows after it.
        EXPECT_EQ(read.ok(), works) << what;
        EXPECT_EQ(written.ok(), works) << what;
        if (!works) {
            EXPECT_EQ(configurationCase(read.error()), ConfigurationError::Case::InvalidConfiguration) << what;
            EXPECT_EQ(configurationCase(written.error()), ConfigurationError::Case::InvalidConfiguration) << what;
        }
    }
}

// In the last layout, item A covers 65536 * 256 = 16777216 bytes, exactly what 24 bits can
// address, and B adds one more. B starts again at address 0, so it is the sum over the items that
// goes over the limit, not the highest address.
TEST(ConfigValueCodec, LayoutsBeyondTheAddressSpaceEndAtOnce) {
    // Each of these walked for minutes and took gigabytes before being refused (or never was).
    const std::string cases[] = {
        // a huge repetition count of an element of size 0
        R"([{"Key": "A", "Anz": 1, "Adr": "0x0", "Elemente": [
            {"Key": "E", "Anz": 4000000000000, "Size": 0, "Default": ""}]}])",
        // a huge repetition count of an item whose element has size 0
        R"([{"Key": "A", "Anz": 4000000000000, "Adr": "0x0", "Elemente": [
            {"Key": "E", "Anz": 1, "Size": 0, "Default": ""}]}])",
        // more addresses than 24 bits hold, spread over items
        R"([{"Key": "A", "Anz": 65536, "Adr": "0x0", "Elemente": [
            {"Key": "E", "Anz": 1, "Size": 256, "Default": "00"}]},
            {"Key": "B", "Anz": 1, "Adr": "0x0", "Elemente": [{"Key": "E", "Anz": 1, "Size": 1, "Default": "00"}]}])",
    };
    for (const std::string& items : cases) {
        const Configuration layout = decodeLayout(layoutJson(1, "0x19", items));
        // The backup holds just 16 bytes, so a read that walked the last layout would run out of
        // data; the expected error is still InvalidConfiguration and not AddressNotFound.
        BackupFile backup = backupWith(0, Bytes(16, 0));
        EXPECT_EQ(configurationCase(layout.readData(backup).error()), ConfigurationError::Case::InvalidConfiguration);
        EXPECT_EQ(configurationCase(layout.writeData(backup, ConfigValues{}).error()),
                  ConfigurationError::Case::InvalidConfiguration);
    }
}
