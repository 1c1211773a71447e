/*
 * Runs BackupMigration over small hand-made layouts and backups and checks which address and byte
 * pairs come out, what is written into the backup on the way, and which errors end the run. The
 * layouts are JSON text decoded into a Configuration, mostly with a bit-field byte and a two-byte
 * plain value at addresses the test picks. Giving layout 2 other addresses than layout 1 is what
 * makes values move. FixedLoader feeds these layouts to the migration. The backup is passed by
 * reference and may hold different bytes after a run.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "Configuration/ConfigurationError.h"
#include "Configuration/LayoutFixtures.h"
#include "TestSupport/LogCapture.h"
#include "USB/Device/Api/Backup/File/BackupFile.h"
#include "USB/Device/Api/Backup/File/BackupFileError.h"
#include "USB/Device/Api/Restore/Migrate/BackupMigration.h"
#include "USB/Device/Api/Restore/Migrate/BackupMigrationError.h"
#include "USB/Device/Api/Restore/Migrate/OriginalBytesBackup.h"

using namespace palmora;
using palmora::test::decodeLayout;
using palmora::test::layoutJson;

namespace {

// Hands out fixed layouts; `secondAnswer` replaces the list from the second call on.
class FixedLoader final : public ConfigurationLoaderInterface {
public:
    explicit FixedLoader(std::vector<Configuration> layouts) : _layouts(std::move(layouts)) {}
    // An empty list set here differs from no list: the later call then succeeds with no layouts,
    // whereas an empty _layouts ends in an error.
    std::optional<std::vector<Configuration>> secondAnswer;

    Result<std::vector<Configuration>> loadConfigurations() override {
        // The count is tested before it goes up, so the first call sees 0 and falls through to
        // _layouts. It stands on the left of the && so that it also rises when no second answer is
        // set.
        if (_calls++ > 0 && secondAnswer) return *secondAnswer;
        if (_layouts.empty()) return ConfigurationError::missingConfigurationInBundle();
        return _layouts;
    }
    // Needs at least one layout, since back() on an empty vector is undefined.
    Result<Configuration> findConfiguration(const DeviceInfoInterface&) override { return _layouts.back(); }

private:
    std::vector<Configuration> _layouts;
    int _calls = 0;
};

// Layouts made here share the same "0x19" and differ by version and items; the test of
// layoutForFirmware calls layoutJson itself to vary that argument.
Configuration layout(long long version, const std::string& items) {
    return decodeLayout(layoutJson(version, "0x19", items));
}

// Flags: a bit-field byte; Name: a plain two-byte value.
std::string flagsAndName(const char* flagsAddress, const char* nameAddress) {
    // Mode covers bits 0 to 3 and Lock covers bit 7, so together they describe the mask 0x8F and
    // leave bits 4 to 6 to nobody. Name has no Operation list and is carried as whole bytes.
    return std::string(R"([{"Key": "Settings", "Anz": 1, "Adr": ")") + flagsAddress + R"(", "Elemente": [
        {"Key": "Flags", "Anz": 1, "Size": 1, "Default": "00", "Operation": [
            {"Key": "Mode", "Shift": 0, "Filter": "0x0F"}, {"Key": "Lock", "Shift": 7, "Filter": "0x01"}]}]},
      {"Key": "Name", "Anz": 1, "Adr": ")" +
           nameAddress + R"(", "Elemente": [
        {"Key": "Text", "Anz": 1, "Size": 2, "Default": "2020"}]}])";
}

// Keeps just address and data of each entry, so that a result can be compared with a literal list.
// The comparison depends on order, and the expected lists are written in ascending addresses.
std::vector<std::pair<uint64_t, uint8_t>> entries(const MigratedBackupData& migrated) {
    std::vector<std::pair<uint64_t, uint8_t>> out;
    for (const auto& [address, entry] : migrated.entries()) out.emplace_back(address, entry.data);
    return out;
}

using Entries = std::vector<std::pair<uint64_t, uint8_t>>;

// Gives no starting layout, so the run begins at the oldest one. The backup is taken by reference
// because some tests look at what the migration wrote into it.
Result<std::optional<MigratedBackupData>> migrate(std::vector<Configuration> layouts, BackupFileInterface& backup) {
    return BackupMigration(std::make_shared<FixedLoader>(std::move(layouts))).migrateToNewest(backup);
}

}  // namespace

TEST(BackupMigration, OneLayoutGivesTheBackupBytesWithUncoveredBitsCleared) {
    BackupFile backup;
    // 0xF5 holds Mode 5, Lock 1 and three set bits that no field describes; 0xF5 & 0x8F leaves the
    // expected 0x85.
    backup.addData(0x10, {0xF5});
    backup.addData(0x20, {0x41, 0x42});
    backup.addData(0x30, {0x99});  // described by no layout
    auto migrated = migrate({layout(1, flagsAndName("0x10", "0x20"))}, backup);
    ASSERT_TRUE(migrated.ok()) << describe(migrated.error());
    ASSERT_TRUE(migrated.value().has_value());
    EXPECT_EQ(entries(*migrated.value()), (Entries{{0x10, 0x85}, {0x20, 0x41}, {0x21, 0x42}}));
}

TEST(BackupMigration, MovedBitFieldAndMovedPlainElementBothCarryTheirValues) {
    BackupFile backup;
    backup.addData(0x10, {0x83});        // old Flags
    backup.addData(0x20, {0x41, 0x42});  // old Name
    backup.addData(0x60, {0x51, 0x52});  // what the unit has where the new Name lives
    test::LogCapture capture(spdlog::level::debug);
    auto migrated = migrate({layout(1, flagsAndName("0x10", "0x20")), layout(2, flagsAndName("0x50", "0x60"))}, backup);
    ASSERT_TRUE(migrated.ok()) << describe(migrated.error());
    // Address 0x60 must give 0x41 from the old Name and not the 0x51 the backup already held
    // there: the value follows the element, not the address.
    EXPECT_EQ(entries(*migrated.value()), (Entries{{0x50, 0x83}, {0x60, 0x41}, {0x61, 0x42}}));
    EXPECT_EQ(backup.readByte(0x50).value(), 0x83);  // the backup object is changed on the way
    EXPECT_TRUE(capture.contains(spdlog::level::debug, "migrate backup from version 1 to 2"));
}

TEST(BackupMigration, ANewBitFieldElementGetsItsDefault) {
    // Timeout follows the one-byte Flags within the same item, which puts it at 0x11. Its default
    // "1E" is read as hexadecimal, hence 0x1E in the result. This layout has no Name, so 0x20 and
    // 0x21 drop out.
    const std::string withTimeout = R"([{"Key": "Settings", "Anz": 1, "Adr": "0x10", "Elemente": [
        {"Key": "Flags", "Anz": 1, "Size": 1, "Default": "00", "Operation": [
            {"Key": "Mode", "Shift": 0, "Filter": "0x0F"}, {"Key": "Lock", "Shift": 7, "Filter": "0x01"}]},
        {"Key": "Timeout", "Anz": 1, "Size": 1, "Default": "1E", "Operation": [
            {"Key": "Minutes", "Shift": 0, "Filter": "0xFF"}]}]}])";
    // Nothing is stored at 0x11, and that is no error, because layout 1 has no Timeout whose value
    // could be missing.
    BackupFile backup;
    backup.addData(0x10, {0x02});
    backup.addData(0x20, {0, 0});
    auto migrated = migrate({layout(1, flagsAndName("0x10", "0x20")), layout(2, withTimeout)}, backup);
    ASSERT_TRUE(migrated.ok()) << describe(migrated.error());
    EXPECT_EQ(entries(*migrated.value()), (Entries{{0x10, 0x02}, {0x11, 0x1E}}));
}

// The backup holds each byte layout 2 describes but none at the old places 0x10 and 0x20. Flags
// and Name exist in both layouts, so their old values are required; falling back to defaults would
// lose settings without notice.
TEST(BackupMigration, AByteOnlyTheOldLayoutReadsMustBePresent) {
    BackupFile backup;
    backup.addData(0x50, {0x01});
    backup.addData(0x60, {0x51, 0x52});
    auto migrated = migrate({layout(1, flagsAndName("0x10", "0x20")), layout(2, flagsAndName("0x50", "0x60"))}, backup);
    ASSERT_FALSE(migrated.ok());
    ASSERT_NE(migrated.errorAs<BackupFileError>(), nullptr) << describe(migrated.error());
    EXPECT_EQ(migrated.errorAs<BackupFileError>()->kind(), BackupFileError::Case::AddressNotFound);
}

TEST(BackupMigration, LoaderAndLayoutErrorsPassThrough) {
    BackupFile backup;
    auto none = migrate({}, backup);
    ASSERT_NE(none.errorAs<ConfigurationError>(), nullptr);
    EXPECT_EQ(none.errorAs<ConfigurationError>()->kind(), ConfigurationError::Case::MissingConfigurationInBundle);

    // The item has neither an address nor elements. Decoding has already returned a Configuration
    // by then, so the refusal comes from the migration.
    auto unusable = migrate({layout(1, R"([{"Key": "I", "Anz": 2, "Elemente": []}])")}, backup);
    ASSERT_NE(unusable.errorAs<ConfigurationError>(), nullptr);
    EXPECT_EQ(unusable.errorAs<ConfigurationError>()->kind(), ConfigurationError::Case::InvalidConfiguration);

    // A new bit field beyond the 24-bit addresses: its default passes through the backup, but the
    // unit would get it at the wrapped address 0.
    BackupFile full;
    // Holds the bytes layout 1 describes, so that the address in layout 2 is the one thing left to
    // fail. The highest 24-bit address is 0xFFFFFF, and 0x1000000 is the first beyond it.
    full.addData(0x10, {0x02});
    full.addData(0x20, {0, 0});
    auto beyond =
        migrate({layout(1, flagsAndName("0x10", "0x20")), layout(2, flagsAndName("0x1000000", "0x20"))}, full);
    ASSERT_NE(beyond.errorAs<ConfigurationError>(), nullptr) << describe(beyond.error());
    EXPECT_EQ(beyond.errorAs<ConfigurationError>()->kind(), ConfigurationError::Case::InvalidConfiguration);
}

TEST(BackupMigration, NoResultWhenTheSecondLookFindsNoLayouts) {
    auto loader = std::make_shared<FixedLoader>(std::vector<Configuration>{layout(1, "[]")});
    // The migration asks the loader more than once. The first answer has a layout and the second
    // has none, which must end as a success without a value, so callers have to check for that as
    // well as for an error.
    loader->secondAnswer = std::vector<Configuration>{};
    BackupFile backup;
    auto migrated = BackupMigration(loader).migrateToNewest(backup);
    ASSERT_TRUE(migrated.ok());
    EXPECT_FALSE(migrated.value().has_value());
    EXPECT_EQ(BackupMigrationError::invalidBackup()->describe(), "BackupMigrationError.InvalidBackup");
}

// Started at the layout the backup was read with, a moved bit field is taken from its new place
// and the old place is never read.
TEST(BackupMigration, StartsAtTheLayoutTheBackupWasReadWith) {
    BackupFile backup;
    // Nothing is stored at 0x10 or 0x20, so a run from layout 1 would end in AddressNotFound. 0x8A
    // lies wholly within the mask 0x8F and therefore comes through unchanged.
    backup.addData(0x50, {0x8A});
    backup.addData(0x60, {0x51, 0x52});
    const std::vector<Configuration> layouts{layout(1, flagsAndName("0x10", "0x20")),
                                             layout(2, flagsAndName("0x50", "0x60"))};
    auto fromTwo = BackupMigration(std::make_shared<FixedLoader>(layouts)).migrateToNewest(backup, 2);
    ASSERT_TRUE(fromTwo.ok()) << describe(fromTwo.error());
    EXPECT_EQ(entries(*fromTwo.value()), (Entries{{0x50, 0x8A}, {0x60, 0x51}, {0x61, 0x52}}));

    // A version that is not installed is refused by number; no neighbouring layout is taken in its
    // place.
    auto unknown = BackupMigration(std::make_shared<FixedLoader>(layouts)).migrateToNewest(backup, 7);
    ASSERT_FALSE(unknown.ok());
    EXPECT_EQ(unknown.error()->describe(),
              "BackupMigrationError.InvalidConfiguration(no layout of version 7 is installed)");
}

// Build 0x2F lies between 0x1A and 0x30 and so gets layout 2. Builds below the lowest entry, 0x18
// and 0, have no layout at or under them and get the lowest one, 1, instead of an error.
TEST(BackupMigration, TheLayoutForAFirmwareIsTheHighestNotAboveItsBuild) {
    const std::vector<Configuration> layouts{decodeLayout(layoutJson(1, "0x19")), decodeLayout(layoutJson(2, "0x1A")),
                                             decodeLayout(layoutJson(3, "0x30"))};
    const struct {
        uint32_t build;
        int64_t layout;
    } cases[] = {{0x19, 1}, {0x1A, 2}, {0x2F, 2}, {0x30, 3}, {0xFFFF, 3}, {0x18, 1}, {0, 1}};
    for (const auto& c : cases) EXPECT_EQ(BackupMigration::layoutForFirmware(layouts, c.build), c.layout) << c.build;
}

// The frame carries 24 address bits: a layout that moves a bit field above them is refused
// instead of wrapping onto 0x000010.
TEST(BackupMigration, AnAddressAbove24BitsIsInvalidConfiguration) {
    // The low 24 bits of 0x1000010 are 0x10, where this backup has a byte, so a wrapped write
    // would pass for a good one.
    BackupFile backup;
    backup.addData(0x10, {0x81});
    backup.addData(0x20, {0x41, 0x42});
    auto migrated =
        migrate({layout(1, flagsAndName("0x10", "0x20")), layout(2, flagsAndName("0x1000010", "0x20"))}, backup);
    ASSERT_FALSE(migrated.ok());
    EXPECT_EQ(migrated.error()->describe(), "ConfigurationError.InvalidConfiguration");
}

// The target layout's bit field is written into the backup on the way; the bytes the backup was
// read with stay known for the restore's padding.
TEST(BackupMigration, TheOriginalBytesSurviveTheMigrationsWrites) {
    BackupFile backup;
    backup.addData(0x10, {0x83, 0x11, 0x12, 0x44});
    backup.addData(0x20, {0x41, 0x42});
    // Has to wrap the backup before the run, and the run has to go through the wrapper; after a
    // write straight to the backup the old byte would be gone.
    OriginalBytesBackup recorded(backup);
    auto migrated =
        migrate({layout(1, flagsAndName("0x10", "0x20")), layout(2, flagsAndName("0x13", "0x20"))}, recorded);
    ASSERT_TRUE(migrated.ok()) << describe(migrated.error());
    EXPECT_EQ(backup.readByte(0x13).value(), 0x83);  // the target layout's Flags
    // Flags moved onto 0x13 and replaced 0x44 with 0x83, yet the original 0x44 is still given
    // back. Address 0x14 was never in the backup and is left out of the map without an error.
    EXPECT_EQ(recorded.originalBytes({0x11, 0x13, 0x14}), (std::map<uint64_t, uint8_t>{{0x11, 0x11}, {0x13, 0x44}}));
}
