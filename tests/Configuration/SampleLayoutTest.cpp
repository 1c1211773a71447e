#include <gtest/gtest.h>

#include "Configuration/ConfigurationLoader.h"
#include "Configuration/HexNumber.h"
#include "USB/Device/Api/Backup/File/BackupFile.h"
#include "USB/Device/Api/Restore/Migrate/BackupMigration.h"

using namespace palmora;

// The sample product data shipped in resources/product, as the built tool finds it.
namespace {

std::shared_ptr<ConfigurationLoader> sampleLoader() {
    return std::make_shared<ConfigurationLoader>(QStringLiteral(PALMORA_TEST_RESOURCES));
}

// The simulated unit's default identity.
DeviceInfo simulatedUnit(uint16_t firmwareBuild = 0x1A) {
    VersionInfo version{0x10, 1, firmwareBuild, 3, 2, 1, 1, IntegratedMicroController::UC_ID_R5F104GL};
    return DeviceInfo(version, DeviceStatus::Valid);
}

BackupFile memoryImage(uint64_t lastAddress) {
    BackupFile backup;
    for (uint64_t a = 0; a <= lastAddress; ++a) backup.writeByte(a, static_cast<uint8_t>(a * 13 + 1));
    return backup;
}

}  // namespace

TEST(SampleLayouts, TwoVersionsWithTheAgreedHeaders) {
    auto layouts = sampleLoader()->loadConfigurations();
    ASSERT_TRUE(layouts.ok()) << describe(layouts.error());
    ASSERT_EQ(layouts.value().size(), 2u);
    const Header_V001& v1 = layouts.value()[0].header;
    const Header_V001& v2 = layouts.value()[1].header;
    EXPECT_EQ(v1.version, 1);
    EXPECT_EQ(v1.firmwareVersion, "0x19");
    EXPECT_EQ(v1.ucValid, 3);
    EXPECT_EQ(v1.startAddress, "0x0000");
    EXPECT_EQ(v1.endAddress, "0x01FF");
    EXPECT_EQ(v2.version, 2);
    EXPECT_EQ(v2.firmwareVersion, "0x1A");
    EXPECT_EQ(v2.ucValid, 3);
    EXPECT_EQ(v2.startAddress, "0x0000");
    EXPECT_EQ(v2.endAddress, "0x03FF");
    EXPECT_NE(v2.ucValid & rawValue(simulatedUnit().version().integratedMicroController), 0);

    auto loader = sampleLoader();
    EXPECT_EQ(loader->findConfiguration(simulatedUnit()).value().header.version, 2);
    EXPECT_EQ(loader->findConfiguration(simulatedUnit(0x19)).value().header.version, 1);
}

TEST(SampleLayouts, EachReadsAndWritesItsOwnRangeBack) {
    auto layouts = sampleLoader()->loadConfigurations();
    ASSERT_TRUE(layouts.ok());
    for (const auto& layout : layouts.value()) {
        BackupFile backup = memoryImage(0x3FF);
        auto values = layout.readData(backup);
        ASSERT_TRUE(values.ok()) << describe(values.error());
        auto written = layout.writeData(backup, values.value());
        ASSERT_TRUE(written.ok()) << describe(written.error());
        const uint64_t end = *hexNumber<uint64_t>(layout.header.endAddress);
        for (const auto& [address, entry] : written.value().entries()) EXPECT_LE(address, end);
    }
}

TEST(SampleLayouts, MigratingAVersionOneMemoryToVersionTwo) {
    // Only the first layout's range: every setting the second layout has is read from it.
    BackupFile backup = memoryImage(0x1FF);
    backup.writeByte(0x0014, 0xA5);  // Volume A, Summertime on, Backlight off, Buzzer on
    backup.writeByte(0x0180, 0x07);  // what the unit has where TxPower moved to
    auto migrated = BackupMigration(sampleLoader()).migrateToNewest(backup);
    ASSERT_TRUE(migrated.ok()) << describe(migrated.error());
    ASSERT_TRUE(migrated.value().has_value());
    const auto& entries = migrated.value()->entries();

    // Buzzer, Backlight and Summertime moved to bits 4 to 6, KeyLock is new (0), Volume to the low nibble.
    EXPECT_EQ(entries.at(0x0200).data, 0x5A);
    EXPECT_EQ(entries.at(0x0201).data, 0x1E);                             // AutoOff is new and takes its default
    EXPECT_EQ(entries.at(0x0180).data, backup.readByte(0x0013).value());  // TxPower moved with its value
    EXPECT_EQ(entries.at(0x0010).data, backup.readByte(0x0010).value());  // Channel stays
    EXPECT_FALSE(entries.contains(0x0013));                               // TxPower's old place is no longer written
    EXPECT_FALSE(entries.contains(0x0014));                               // nor the old flags
    EXPECT_EQ(entries.size(), 19u + 1u + 0x130u + 2u);
}
