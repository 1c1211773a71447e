/*
 * Checks that a layout turns a backup's raw bytes into named settings, and that two decoded
 * backups are compared setting by setting. Most tests build their layout from items() and decode
 * the bytes of sampleBackup() with it. The expected values follow from those two, so a change to
 * either needs laterSettings(), the parameter cases and the diff tests changed with it. The last
 * test has a small layout of its own, where the same fields can sit at other bits.
 */
#include <gtest/gtest.h>

#include "Configuration/BackupSettings.h"
#include "Configuration/SettingsDiff.h"
#include "LayoutFixtures.h"
#include "USB/Device/Api/Backup/File/BackupFile.h"
#include "USB/Device/Api/Backup/File/BackupFileError.h"

using namespace palmora;
using palmora::test::decodeLayout;
using palmora::test::layoutJson;

namespace {

// Plain elements, an element repeated twice, a repeated item with bit fields, and an item
// without an address whose element has its own, with a two-byte bit field and a negative shift.
std::string items(int networkIdSize) {
    // An element without its own address follows the one before it, and a repeated item follows
    // its last repetition: one Timer takes 2 + 1 bytes, so Timer.1 starts at 0x100 + 3 = 0x103.
    // The width of NetworkId moves only the Scene bytes, as Timer and Clock have addresses of
    // their own.
    return R"([{"Key": "Radio", "Anz": 1, "Adr": "0x0010", "Elemente": [
        {"Key": "Channel", "Anz": 1, "Size": 1, "Default": "0B"},
        {"Key": "NetworkId", "Anz": 1, "Size": )" +
           std::to_string(networkIdSize) + R"(, "Default": "0000"},
        {"Key": "Scene", "Anz": 2, "Size": 1, "Default": "FF"}]},
      {"Key": "Timer", "Anz": 2, "Adr": "0x0100", "Elemente": [
        {"Key": "On", "Anz": 1, "Size": 2, "Default": "0000"},
        {"Key": "Flags", "Anz": 1, "Size": 1, "Default": "00", "Operation": [
            {"Key": "Mode", "Shift": 0, "Filter": "0x0F"}, {"Key": "Day", "Shift": 4, "Filter": "0x07"}]}]},
      {"Key": "Clock", "Anz": 1, "Elemente": [
        {"Key": "Word", "Anz": 1, "Size": 2, "Adr": "0x0200", "Default": "00", "Operation": [
            {"Key": "Hi", "Shift": 8, "Filter": "0xFF"}, {"Key": "Lo", "Shift": -4, "Filter": "0xF0"}]}]}])";
}

BackupFile backupWith(uint64_t address, const Bytes& bytes) {
    BackupFile backup;
    backup.addData(address, bytes);
    return backup;
}

// Radio gets six bytes although a two-byte NetworkId needs only five (0x10 to 0x14). The sixth is
// the last Scene byte when NetworkId is three wide; without it that layout would not decode.
BackupFile sampleBackup() {
    BackupFile backup;
    backup.addData(0x0010, {0x0B, 0x12, 0x34, 0xFF, 0x01, 0x02});
    backup.addData(0x0100, {0x12, 0x34, 0xA5, 0x56, 0x78, 0x3C});
    backup.addData(0x0200, {0xAB, 0xCD});
    return backup;
}

using Fields = std::vector<std::pair<std::string, uint8_t>>;
// Names are item, item index, element, element index. A field is the value shifted right, then
// masked: of 0xA5, Mode is A5 & 0F = 5 and Day is (A5 >> 4) & 07 = 0A & 07 = 2, so the top bit
// belongs to no field. Two bytes are read high byte first.
std::vector<DecodedSetting> laterSettings() {
    return {{"Timer.0.On.0", 0x100, {0x12, 0x34}, {}},
            {"Timer.0.Flags.0", 0x102, {0xA5}, Fields{{"Mode", 0x05}, {"Day", 0x02}}},
            {"Timer.1.On.0", 0x103, {0x56, 0x78}, {}},
            {"Timer.1.Flags.0", 0x105, {0x3C}, Fields{{"Mode", 0x0C}, {"Day", 0x03}}},
            // 0xABCD shifted up by 4 and masked with F0: the low nibble D moved up.
            {"Clock.0.Word.0", 0x200, {0xAB, 0xCD}, Fields{{"Hi", 0xAB}, {"Lo", 0xD0}}}};
}

// The expected Radio settings stand here because their places depend on networkIdSize;
// laterSettings() supplies the rest for both cases.
struct DecodeCase {
    const char* name;
    int networkIdSize;
    std::vector<DecodedSetting> radio;
};

class BackupSettingsDecode : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(BackupSettingsDecode, NamesAddressesBytesAndFieldsAsComputedByHand) {
    const auto& c = GetParam();
    const Configuration layout = decodeLayout(layoutJson(4, "0x19", items(c.networkIdSize)));
    auto decoded = BackupSettings::decode(layout, sampleBackup());
    ASSERT_TRUE(decoded.ok()) << describe(decoded.error());
    auto expected = c.radio;
    // Appended after Radio because the comparison below also checks the order, which is the
    // layout's.
    for (auto& s : laterSettings()) expected.push_back(s);
    EXPECT_EQ(decoded.value().settings(), expected);
    EXPECT_EQ(decoded.value().layout(), 4);
    ASSERT_NE(decoded.value().find("Timer.1.Flags.0"), nullptr);
    EXPECT_EQ(decoded.value().find("Timer.1.Flags.0")->address, 0x105u);
    // Timer is repeated twice, so its indices end at 1.
    EXPECT_EQ(decoded.value().find("Timer.2.Flags.0"), nullptr);
}

// The same bytes are read both ways: the FF at 0x13 is Scene.0 in the first case and the last byte
// of NetworkId in the second.
INSTANTIATE_TEST_SUITE_P(Layouts, BackupSettingsDecode,
                         ::testing::Values(DecodeCase{"TwoByteNetworkId",
                                                      2,
                                                      {{"Radio.0.Channel.0", 0x10, {0x0B}, {}},
                                                       {"Radio.0.NetworkId.0", 0x11, {0x12, 0x34}, {}},
                                                       {"Radio.0.Scene.0", 0x13, {0xFF}, {}},
                                                       {"Radio.0.Scene.1", 0x14, {0x01}, {}}}},
                                           // A wider element moves every later element of its item one place on.
                                           DecodeCase{"ThreeByteNetworkId",
                                                      3,
                                                      {{"Radio.0.Channel.0", 0x10, {0x0B}, {}},
                                                       {"Radio.0.NetworkId.0", 0x11, {0x12, 0x34, 0xFF}, {}},
                                                       {"Radio.0.Scene.0", 0x14, {0x01}, {}},
                                                       {"Radio.0.Scene.1", 0x15, {0x02}, {}}}}),
                         [](const auto& info) { return std::string(info.param.name); });

// Addresses are padded to six digits and each byte to two, so 0x0B keeps its leading zero.
TEST(BackupSettings, TextsOfAddressesAndBytes) {
    EXPECT_EQ(BackupSettings::addressText(0x10), "0x000010");
    EXPECT_EQ(BackupSettings::addressText(0xABCDEF), "0xABCDEF");
    EXPECT_EQ(BackupSettings::bytesText({0x0B, 0xA5, 0x00}), "0BA500");
    EXPECT_EQ(BackupSettings::bytesText({}), "");
}

TEST(BackupSettings, MissingByteFailsAsTheCodecDoes) {
    const Configuration layout = decodeLayout(layoutJson(1, "0x19", items(2)));
    BackupFile backup = sampleBackup();
    BackupFile partial;
    // 0x104 is the second byte of Timer.1.On.0, so the gap falls inside a setting whose first byte
    // is present.
    for (const auto& [address, value] : backup.hexDataRecords())
        if (address != 0x104) partial.writeByte(address, value);
    auto decoded = BackupSettings::decode(layout, partial);
    ASSERT_FALSE(decoded.ok());
    ASSERT_NE(decoded.error()->as<BackupFileError>(), nullptr) << describe(decoded.error());
}

TEST(SettingsDiff, OneBitFieldApartIsOneDifferenceWithBothValues) {
    const Configuration layout = decodeLayout(layoutJson(1, "0x19", items(2)));
    BackupFile a = sampleBackup();
    BackupFile b = sampleBackup();
    b.writeByte(0x105, 0x3D);  // Timer.1.Flags.0 Mode 0C -> 0D
    auto da = BackupSettings::decode(layout, a);
    auto db = BackupSettings::decode(layout, b);
    ASSERT_TRUE(da.ok() && db.ok());
    EXPECT_TRUE(SettingsDiff::compare(da.value(), da.value()).equal());
    const auto diff = SettingsDiff::compare(da.value(), db.value());
    EXPECT_FALSE(diff.equal());
    // Differences are counted per setting, not per field or byte. Asserted, because the lines
    // below index the first one.
    ASSERT_EQ(diff.differences.size(), 1u);
    EXPECT_EQ(diff.differences[0].a.name, "Timer.1.Flags.0");
    EXPECT_EQ(diff.differences[0].a.bytes, Bytes{0x3C});
    EXPECT_EQ(diff.differences[0].b.bytes, Bytes{0x3D});
    EXPECT_EQ(diff.differences[0].b.fields, (Fields{{"Mode", 0x0D}, {"Day", 0x03}}));
    EXPECT_TRUE(diff.onlyInA.empty());
    EXPECT_TRUE(diff.onlyInB.empty());
}

TEST(SettingsDiff, EachBackupWithItsOwnLayoutByName) {
    const Configuration narrow = decodeLayout(layoutJson(1, "0x19", items(2)));
    // The newer layout widens NetworkId and drops the clock.
    std::string wider = items(3);
    // Cuts the text before the comma that leads to Clock and closes the array again. The raw
    // string must match the line break and indentation in items() exactly: otherwise find()
    // returns npos, the whole text stays and the extra bracket makes it invalid JSON.
    wider = wider.substr(0, wider.find(R"(,
      {"Key": "Clock")")) +
            "]";
    const Configuration wide = decodeLayout(layoutJson(2, "0x1A", wider));
    auto a = BackupSettings::decode(narrow, sampleBackup());
    auto b = BackupSettings::decode(wide, sampleBackup());
    ASSERT_TRUE(a.ok() && b.ok());
    const auto diff = SettingsDiff::compare(a.value(), b.value());
    std::vector<std::string> differing;
    for (const auto& d : diff.differences) differing.push_back(d.a.name);
    // Scene.0 goes from FF at 0x13 to 01 at 0x14 and Scene.1 from 01 to 02, only because the wider
    // NetworkId pushed them along. Channel and the Timer settings read the same bytes in both
    // layouts.
    EXPECT_EQ(differing, (std::vector<std::string>{"Radio.0.NetworkId.0", "Radio.0.Scene.0", "Radio.0.Scene.1"}));
    EXPECT_EQ(diff.onlyInA, std::vector<std::string>{"Clock.0.Word.0"});
    EXPECT_TRUE(diff.onlyInB.empty());
}

// Layouts that keep the same fields at other bits: equal by fields, unequal by bytes.
TEST(SettingsDiff, BitFieldsOfTwoLayoutsComparedByTheirFields) {
    const auto layout = [](int version, int shift) {
        return decodeLayout(layoutJson(version, "0x19",
                                       R"([{"Key": "S", "Anz": 1, "Adr": "0x10", "Elemente": [
            {"Key": "Flags", "Anz": 1, "Size": 1, "Default": "00", "Operation": [
                {"Key": "Buzzer", "Shift": )" +
                                           std::to_string(shift) + R"(, "Filter": "0x01"},
                {"Key": "Light", "Shift": )" +
                                           std::to_string(shift + 1) + R"(, "Filter": "0x01"}]}]}])"));
    };
    // Buzzer is bit 0 in a and bit 4 in b, so 0x01 and 0x10 both give Buzzer 1 and Light 0. In c,
    // (0x20 >> 4) & 1 = 0 for Buzzer and (0x20 >> 5) & 1 = 1 for Light.
    auto a = BackupSettings::decode(layout(1, 0), backupWith(0x10, {0x01}));
    auto b = BackupSettings::decode(layout(2, 4), backupWith(0x10, {0x10}));
    auto c = BackupSettings::decode(layout(2, 4), backupWith(0x10, {0x20}));
    ASSERT_TRUE(a.ok() && b.ok() && c.ok());
    EXPECT_TRUE(SettingsDiff::compare(a.value(), b.value(), SettingsDiff::Comparison::Fields).equal());
    EXPECT_EQ(SettingsDiff::compare(a.value(), b.value()).differences.size(), 1u);
    // Both fields differ here, yet they belong to the one setting and count once.
    EXPECT_EQ(SettingsDiff::compare(a.value(), c.value(), SettingsDiff::Comparison::Fields).differences.size(), 1u);
}

}  // namespace
