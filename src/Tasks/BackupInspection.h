#pragma once

#include <QString>
#include <optional>

#include "Configuration/BackupSettings.h"
#include "Configuration/ConfigurationLoaderInterface.h"
#include "Support/Result.h"
#include "Tasks/TaskPreparation.h"

namespace palmora {

// A backup file read setting by setting with the layout a restore would migrate it from: the
// option's, the one the catalogue records, or the oldest. Reads no unit.
class BackupInspection {
public:
    // Fails as loading the backup fails (TaskInputError, BackupFileError), with the loader's
    // error, with BackupMigrationError.InvalidConfiguration when the chosen layout is not
    // installed, or as the codec's read fails.
    static Result<BackupInspection> open(const QString& path, ConfigurationLoaderInterface& loader,
                                         std::optional<int64_t> fromLayout = std::nullopt);
    // The same for a backup already loaded.
    static Result<BackupInspection> inspect(const BackupFileInterface& backup, ConfigurationLoaderInterface& loader,
                                            std::optional<int64_t> fromLayout = std::nullopt);

    // The installed layout of this version.
    static Result<Configuration> layoutOfVersion(ConfigurationLoaderInterface& loader, int64_t version);

    TaskPreparation::MigrationOrigin origin;
    BackupSettings settings;

private:
    static Result<BackupInspection> decodeWith(const BackupFileInterface& backup, ConfigurationLoaderInterface& loader,
                                               const TaskPreparation::MigrationOrigin& origin);
};

}  // namespace palmora
