/*
 * Decodes a backup into settings with the layout its migration would start from, without touching
 * a unit. Both entry points first settle an origin, which is a layout version plus where that
 * choice came from, and then share decodeWith, which looks the version up among the installed
 * layouts and reads the backup through the one found. Each step hands its error up unchanged, so a
 * result holds both an origin and the decoded settings.
 */
#include "Tasks/BackupInspection.h"

#include "Tasks/BackupCatalogue.h"
#include "USB/Device/Api/Restore/Migrate/BackupMigrationError.h"

namespace palmora {

Result<Configuration> BackupInspection::layoutOfVersion(ConfigurationLoaderInterface& loader, int64_t version) {
    auto layouts = loader.loadConfigurations();
    if (!layouts.ok()) return layouts.error();
    for (const auto& layout : layouts.value())
        if (layout.header.version == version) return layout;
    // An origin given as an option is passed on without a look at the installed layouts, so an
    // unknown version, say 7 where 1 to 5 are installed, is first noticed here.
    return BackupMigrationError::invalidConfiguration("no layout of version " + std::to_string(version) +
                                                      " is installed");
}

Result<BackupInspection> BackupInspection::inspect(const BackupFileInterface& backup,
                                                   ConfigurationLoaderInterface& loader,
                                                   std::optional<int64_t> fromLayout) {
    // No file path is known here, so the hash for the catalogue is computed from the backup's
    // content, unless fromLayout settles the origin first.
    auto origin = TaskPreparation::restoreOrigin(backup, loader, fromLayout);
    if (!origin.ok()) return origin.error();
    return decodeWith(backup, loader, origin.value());
}

Result<BackupInspection> BackupInspection::decodeWith(const BackupFileInterface& backup,
                                                      ConfigurationLoaderInterface& loader,
                                                      const TaskPreparation::MigrationOrigin& origin) {
    auto layout = layoutOfVersion(loader, origin.layout);
    if (!layout.ok()) return layout.error();
    auto settings = BackupSettings::decode(layout.value(), backup);
    if (!settings.ok()) return settings.error();
    return BackupInspection{origin, std::move(settings).value()};
}

Result<BackupInspection> BackupInspection::open(const QString& path, ConfigurationLoaderInterface& loader,
                                                std::optional<int64_t> fromLayout) {
    auto backup = TaskPreparation::loadBackup(path);
    if (!backup.ok()) return backup.error();
    // Loading checked the file's hash line against its content; taken as it stands, it spares
    // encoding the whole backup again to look it up in the catalogue (the catalogue records
    // the hash lines of files as the tool saved them).
    auto origin = TaskPreparation::restoreOriginOfHash(BackupCatalogue::hashLineOfFile(path), loader, fromLayout);
    if (!origin.ok()) return origin.error();
    return decodeWith(*backup.value(), loader, origin.value());
}

}  // namespace palmora
