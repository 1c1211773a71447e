#pragma once

#include <memory>
#include <optional>

#include "Configuration/ConfigurationLoaderInterface.h"
#include "Configuration/MigratedBackupData.h"
#include "Configuration/MigrationReport.h"
#include "USB/Device/Api/Backup/File/BackupFileInterface.h"

namespace palmora {

// Carries a backup from the layout it was read with to the layout the unit runs: every setting
// both layouts name keeps its value, one only the target has takes its default, one the target
// lacks is left out. Runs synchronously on the caller's queue.
class BackupMigration {
public:
    explicit BackupMigration(std::shared_ptr<ConfigurationLoaderInterface> configLoader);

    static constexpr uint64_t kMaximumAddress = 0xFFFFFF;

    struct Migration {
        MigratedBackupData data;  // the bytes to write, at the target layout's addresses
        MigrationReport report;
        Configuration target;  // the layout written, whose names the cells have
    };

    // Reads the backup with the layout of version `fromLayout` (absent: the oldest) and writes
    // its values with the layout of version `toLayout` (absent: the newest). Modifies the backup:
    // the bytes of bit-field elements are stored into it. Absent only when the loader has no
    // layouts on the second look. Fails with the loader's or the codec's ConfigurationError (also
    // for a layout address above 24 bits), BackupFileError.AddressNotFound, or
    // BackupMigrationError.InvalidConfiguration when no installed layout has a version asked for.
    Result<std::optional<Migration>> migrate(BackupFileInterface& backup, std::optional<int64_t> fromLayout,
                                             std::optional<int64_t> toLayout) const;

    // migrate() to the newest layout, the bytes only.
    Result<std::optional<MigratedBackupData>> migrateToNewest(BackupFileInterface& backup,
                                                              std::optional<int64_t> fromLayout = std::nullopt) const;

    // The layout a unit with this firmware build keeps its memory in: the newest whose firmware
    // version is not above the build; the oldest when none fits (0 without layouts).
    static int64_t layoutForFirmware(const std::vector<Configuration>& layouts, uint32_t firmwareBuild);
    // The same with the loader's layouts; the loader's error when it has none.
    Result<int64_t> layoutForFirmware(uint32_t firmwareBuild) const;

private:
    std::shared_ptr<ConfigurationLoaderInterface> _configLoader;
};

}  // namespace palmora
