#include "Configuration/Configuration.h"

namespace palmora {

Result<ConfigValues> Configuration::readData(const BackupFileInterface& backup) const {
    ConfigValues values;
    for (const auto& item : data) {
        auto done = item.readData(backup, values);
        if (!done) return done.error();
    }
    return values;
}

Result<MigratedBackupData> Configuration::writeData(BackupFileInterface& backup, const ConfigValues& values) const {
    MigratedBackupData migrated;
    for (const auto& item : data) {
        auto done = item.writeData(backup, values, migrated);
        if (!done) return done.error();
    }
    return migrated;
}

}  // namespace palmora
