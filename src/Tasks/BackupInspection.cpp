#include "Tasks/BackupInspection.h"

#include "USB/Device/Api/Restore/Migrate/BackupMigrationError.h"

namespace palmora {

Result<Configuration> BackupInspection::layoutOfVersion(ConfigurationLoaderInterface& loader, int64_t version) {
    auto layouts = loader.loadConfigurations();
    if (!layouts.ok()) return layouts.error();
    for (const auto& layout : layouts.value())
        if (layout.header.version == version) return layout;
    return BackupMigrationError::invalidConfiguration("no layout of version " + std::to_string(version) +
                                                      " is installed");
}

Result<BackupInspection> BackupInspection::inspect(const BackupFileInterface& backup,
                                                   ConfigurationLoaderInterface& loader,
                                                   std::optional<int64_t> fromLayout) {
    auto origin = TaskPreparation::restoreOrigin(backup, loader, fromLayout);
    if (!origin.ok()) return origin.error();
    auto layout = layoutOfVersion(loader, origin.value().layout);
    if (!layout.ok()) return layout.error();
    auto settings = BackupSettings::decode(layout.value(), backup);
    if (!settings.ok()) return settings.error();
    return BackupInspection{origin.value(), std::move(settings).value()};
}

Result<BackupInspection> BackupInspection::open(const QString& path, ConfigurationLoaderInterface& loader,
                                                std::optional<int64_t> fromLayout) {
    auto backup = TaskPreparation::loadBackup(path);
    if (!backup.ok()) return backup.error();
    return inspect(*backup.value(), loader, fromLayout);
}

}  // namespace palmora
