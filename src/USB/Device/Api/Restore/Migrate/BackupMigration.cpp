/*
 * Steps a backup through a list of layouts and turns the values of the last step into bytes for a
 * unit. Both functions lean on the list order: the first layout counts as the oldest and the last
 * as the newest. Values read with one layout go into the next layout's write, with the same backup
 * object passed to each step, and a final write with the last layout gives the result.
 */
#include "USB/Device/Api/Restore/Migrate/BackupMigration.h"

#include <algorithm>

#include "Configuration/ConfigurationError.h"
#include "Configuration/HexNumber.h"
#include "Support/AppLogger.h"
#include "USB/Device/Api/Restore/Migrate/BackupMigrationError.h"

namespace palmora {

BackupMigration::BackupMigration(std::shared_ptr<ConfigurationLoaderInterface> configLoader)
    : _configLoader(std::move(configLoader)) {}

int64_t BackupMigration::layoutForFirmware(const std::vector<Configuration>& layouts, uint32_t firmwareBuild) {
    if (layouts.empty()) return 0;
    std::optional<std::pair<uint64_t, int64_t>> best;  // firmware build, layout version
    for (const auto& layout : layouts) {
        // A firmware version that does not parse as a hex number is skipped like one that is too
        // new. With parsed builds 16, 32 and 48 and a unit at 40, 48 is passed over and the layout
        // of 32 wins.
        const auto build = hexNumber<uint64_t>(layout.header.firmwareVersion);
        if (!build || *build > firmwareBuild) continue;
        // On equal builds the later layout in the list wins.
        if (!best || *build >= best->first) best = std::make_pair(*build, layout.header.version);
    }
    return best ? best->second : layouts.front().header.version;
}

Result<std::optional<MigratedBackupData>> BackupMigration::migrateToNewest(BackupFileInterface& backup,
                                                                           std::optional<int64_t> fromLayout) const {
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
    auto first = layouts.value().begin();
    if (fromLayout) {
        first = std::find_if(layouts.value().begin(), layouts.value().end(),
                             [&](const Configuration& c) { return c.header.version == *fromLayout; });
        if (first == layouts.value().end())
            return BackupMigrationError::invalidConfiguration("no layout of version " + std::to_string(*fromLayout) +
                                                              " is installed");
    }
    std::optional<ConfigValues> carried;
    // With layouts A, B and C and no origin the order is read A, write B, read B, write C, read C.
    // Results of writes in the loop are checked for errors and dropped.
    for (auto layout = first; layout != layouts.value().end(); ++layout) {
        if (carried) {
            auto written = layout->writeData(backup, *carried);
            if (!written) return written.error();
        }
        auto values = layout->readData(backup);
        if (!values) return values.error();
        carried = std::move(values).value();
    }
    // The loop has run at least once here, since the list is not empty and an unknown origin has
    // returned, so carried holds a value. When the migration starts at the newest layout, this is
    // its one write.
    auto migrated = layouts.value().back().writeData(backup, *carried);
    if (!migrated) return migrated.error();
    // The frame carries 24 address bits; a layout address above them would wrap onto another cell.
    if (!migrated.value().empty() && migrated.value().entries().rbegin()->first > kMaximumAddress)
        return ConfigurationError::invalidConfiguration();
    return std::optional<MigratedBackupData>(std::move(migrated).value());
}

}  // namespace palmora
