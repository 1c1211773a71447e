#include "USB/Device/Api/Restore/Migrate/BackupMigration.h"

#include "Configuration/ConfigurationError.h"
#include "Support/AppLogger.h"
#include "USB/Device/Api/Backup/File/BackupFile.h"

namespace palmora {

BackupMigration::BackupMigration(std::shared_ptr<ConfigurationLoaderInterface> configLoader)
    : _configLoader(std::move(configLoader)) {}

Result<std::optional<MigratedBackupData>> BackupMigration::migrateToNewest(BackupFileInterface& backup) const {
    auto configurations = _configLoader->loadConfigurations();
    if (!configurations) return configurations.error();
    if (configurations.value().empty()) return ConfigurationError::missingConfigurationInBundle();
    LOG_DEBUG("migrate backup from version " + std::to_string(backup.configVersion()) + " to " +
              std::to_string(configurations.value().back().header.version));

    auto layouts = _configLoader->loadConfigurations();
    if (!layouts) return layouts.error();
    if (layouts.value().empty()) return std::optional<MigratedBackupData>();

    // The values are named, not addressed: reading with one layout and writing with the next
    // moves each setting to its new place.
    std::optional<ConfigValues> carried;
    for (const auto& layout : layouts.value()) {
        if (carried) {
            auto written = layout.writeData(backup, *carried);
            if (!written) return written.error();
        }
        auto values = layout.readData(backup);
        if (!values) return values.error();
        carried = std::move(values).value();
    }
    auto migrated = layouts.value().back().writeData(backup, *carried);
    if (!migrated) return migrated.error();
    // The unit takes 24-bit addresses: a byte beyond them would be written at the wrapped address.
    const auto& entries = migrated.value().entries();
    if (!entries.empty() && entries.rbegin()->first > BackupFile::maximumAddress)
        return ConfigurationError::invalidConfiguration();
    return std::optional<MigratedBackupData>(std::move(migrated).value());
}

}  // namespace palmora
