/*
 * Carries a backup's settings from one layout to another and picks the layout that suits a
 * firmware build. A migration reads the values by name with the source layout, fits their sizes to
 * the target layout, writes them with the target and then compares both layouts for a report. Both
 * jobs rely on the loader giving the layouts by ascending version, since the first and last
 * entries serve as oldest and newest. Failures of a step are returned at once, before any later
 * step runs.
 */
#include "USB/Device/Api/Restore/Migrate/BackupMigration.h"

#include <algorithm>

#include "Configuration/ConfigurationError.h"
#include "Configuration/HexNumber.h"
#include "Support/AppLogger.h"
#include "USB/Device/Api/Restore/Migrate/BackupMigrationError.h"

namespace palmora {

namespace {

// A plain value takes the size its new layout gives it: the bytes both sizes share are kept, the
// rest comes from the new default (0 beyond it). Written at another length it would shift every
// following element of its item.
void fitPlainValues(ConfigValues& values, const std::vector<LayoutSetting>& settings) {
    for (const auto& setting : settings) {
        // Bit fields keep the value that was read; only plain values are resized.
        if (setting.bitField()) continue;
        const auto found = values.find(setting.valueKey);
        // A setting the old layout did not deliver is not added here, so the set of keys stays as
        // it was read.
        if (found == values.end() || found->second.size() == setting.size) continue;
        Bytes& value = found->second;
        // The old size must be taken before the resize. Growing {5} to three bytes with the
        // default {1, 2} gives {5, 2, 0}: the 5 is kept, the 2 comes from the default, the 0 lies
        // beyond it. When the value shrinks, the old size exceeds the new one and the loop does
        // not run.
        const size_t kept = value.size();
        value.resize(setting.size);
        for (size_t k = kept; k < value.size(); ++k)
            value[k] = k < setting.defaultValue.size() ? setting.defaultValue[k] : uint8_t{0};
    }
}

}  // namespace

BackupMigration::BackupMigration(std::shared_ptr<ConfigurationLoaderInterface> configLoader)
    : _configLoader(std::move(configLoader)) {}

// Returns a layout version, not a build. With layouts for builds 10, 20 and 30 (hexadecimal, so
// 16, 32 and 48), a firmware build of 40 selects the second. A build below all of them falls back
// to the first layout, and an empty list gives 0.
int64_t BackupMigration::layoutForFirmware(const std::vector<Configuration>& layouts, uint32_t firmwareBuild) {
    if (layouts.empty()) return 0;
    // The layouts come by ascending version: the last that fits is the newest.
    std::optional<int64_t> newest;
    for (const auto& layout : layouts) {
        const auto build = hexNumber<uint64_t>(layout.header.firmwareVersion);
        // A layout whose firmware version does not read as a number is passed over instead of
        // failing the search.
        if (build && *build <= firmwareBuild) newest = layout.header.version;
    }
    return newest.value_or(layouts.front().header.version);
}

Result<int64_t> BackupMigration::layoutForFirmware(uint32_t firmwareBuild) const {
    auto layouts = _configLoader->loadConfigurations();
    if (!layouts) return layouts.error();
    // Caught here so that the 0 the static overload gives for an empty list is not taken for a
    // real layout version.
    if (layouts.value().empty()) return ConfigurationError::missingConfigurationInBundle();
    return layoutForFirmware(layouts.value(), firmwareBuild);
}

Result<std::optional<BackupMigration::Migration>> BackupMigration::migrate(BackupFileInterface& backup,
                                                                           std::optional<int64_t> fromLayout,
                                                                           std::optional<int64_t> toLayout) const {
    auto configurations = _configLoader->loadConfigurations();
    if (!configurations) return configurations.error();
    if (configurations.value().empty()) return ConfigurationError::missingConfigurationInBundle();

    auto loaded = _configLoader->loadConfigurations();
    if (!loaded) return loaded.error();
    const std::vector<Configuration>& layouts = loaded.value();
    if (layouts.empty()) return std::optional<Migration>();

    // Without a version the source is the oldest layout and the target the newest. A version that
    // is not installed is an error; no neighbouring layout is used in its place. The pointers lead
    // into `loaded`, which must therefore outlive them.
    auto layoutOf = [&](std::optional<int64_t> version, bool oldest) -> Result<const Configuration*> {
        if (!version) return oldest ? &layouts.front() : &layouts.back();
        const auto found = std::find_if(layouts.begin(), layouts.end(),
                                        [&](const Configuration& c) { return c.header.version == *version; });
        if (found == layouts.end())
            return BackupMigrationError::invalidConfiguration("no layout of version " + std::to_string(*version) +
                                                              " is installed");
        return &*found;
    };
    auto from = layoutOf(fromLayout, true);
    if (!from) return from.error();
    auto to = layoutOf(toLayout, false);
    if (!to) return to.error();
    const Configuration& source = *from.value();
    const Configuration& target = *to.value();
    // The backup's own version is only logged here; the source layout is chosen by `fromLayout`
    // alone.
    LOG_DEBUG("migrate backup from version " + std::to_string(backup.configVersion()) + " to " +
              std::to_string(target.header.version));

    // The values are named, not addressed: reading with one layout and writing with the other
    // moves each setting to its new place.
    auto values = source.readData(backup);
    if (!values) return values.error();
    auto sourceSettings = source.settings();
    if (!sourceSettings) return sourceSettings.error();
    auto targetSettings = target.settings();
    if (!targetSettings) return targetSettings.error();
    // Has to come before writeData, which takes the values at the length they have by then.
    fitPlainValues(values.value(), targetSettings.value());

    // The range check that follows looks at the last entry only, relying on entries ordered by
    // address, and tests for empty first because rbegin needs an entry. With 24 bits, 0x1000010
    // would land on 0x000010.
    auto migrated = target.writeData(backup, values.value());
    if (!migrated) return migrated.error();
    // The frame carries 24 address bits; a layout address above them would wrap onto another cell.
    if (!migrated.value().empty() && migrated.value().entries().rbegin()->first > kMaximumAddress)
        return ConfigurationError::invalidConfiguration();

    // The report still asks these values which keys the backup delivered, so only `migrated` is
    // moved from.
    const ConfigValues& read = values.value();
    Migration migration{
        std::move(migrated).value(),
        MigrationReport::compare(source.header.version, sourceSettings.value(), target.header.version,
                                 targetSettings.value(), [&](const std::string& key) { return read.count(key) > 0; }),
        target};
    LOG_INFO(migration.report.summary());
    return std::optional<Migration>(std::move(migration));
}

Result<std::optional<MigratedBackupData>> BackupMigration::migrateToNewest(BackupFileInterface& backup,
                                                                           std::optional<int64_t> fromLayout) const {
    // The absent target version selects the newest layout. Only the data is handed on; the report
    // has already been logged by migrate.
    auto migration = migrate(backup, fromLayout, std::nullopt);
    if (!migration) return migration.error();
    if (!migration.value()) return std::optional<MigratedBackupData>();
    return std::optional<MigratedBackupData>(std::move(migration.value()->data));
}

}  // namespace palmora
