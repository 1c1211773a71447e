#pragma once

#include <memory>
#include <optional>

#include "Configuration/ConfigurationLoaderInterface.h"
#include "Configuration/MigratedBackupData.h"
#include "USB/Device/Api/Backup/File/BackupFileInterface.h"

namespace palmora {

// Carries a backup through the installed layouts, from the one it was read with (the oldest
// unless told) to the newest, and gives the bytes to write with the newest one. Runs
// synchronously on the caller's queue.
class BackupMigration {
public:
    explicit BackupMigration(std::shared_ptr<ConfigurationLoaderInterface> configLoader);

    static constexpr uint64_t kMaximumAddress = 0xFFFFFF;

    // Modifies the backup: the bytes of bit-field elements are stored into it on the way.
    // Absent only when the loader has no layouts on the second look. Fails with the loader's
    // or the codec's ConfigurationError (also for a layout address above 24 bits),
    // BackupFileError.AddressNotFound, or BackupMigrationError.InvalidConfiguration when no
    // installed layout has the version `fromLayout`.
    Result<std::optional<MigratedBackupData>> migrateToNewest(BackupFileInterface& backup,
                                                              std::optional<int64_t> fromLayout = std::nullopt) const;

    // The layout a unit with this firmware build keeps its memory in: the one whose firmware
    // version is the highest not above the build; the oldest when none fits (0 without layouts).
    static int64_t layoutForFirmware(const std::vector<Configuration>& layouts, uint32_t firmwareBuild);

private:
    std::shared_ptr<ConfigurationLoaderInterface> _configLoader;
};

}  // namespace palmora
