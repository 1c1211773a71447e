#pragma once

#include <memory>
#include <optional>

#include "Configuration/ConfigurationLoaderInterface.h"
#include "Configuration/MigratedBackupData.h"
#include "USB/Device/Api/Backup/File/BackupFileInterface.h"

namespace palmora {

// Carries a backup through every installed layout, oldest first, and gives the bytes to write
// with the newest one. Runs synchronously on the caller's queue.
class BackupMigration {
public:
    explicit BackupMigration(std::shared_ptr<ConfigurationLoaderInterface> configLoader);

    // Modifies the backup: the bytes of bit-field elements are stored into it on the way.
    // Absent only when the loader has no layouts on the second look. Fails with the loader's
    // or the codec's ConfigurationError, or BackupFileError.AddressNotFound.
    Result<std::optional<MigratedBackupData>> migrateToNewest(BackupFileInterface& backup) const;

private:
    std::shared_ptr<ConfigurationLoaderInterface> _configLoader;
};

}  // namespace palmora
