#pragma once

#include <vector>

#include "Configuration/ConfigData.h"
#include "Configuration/Header_V001.h"
#include "Configuration/LayoutSetting.h"

namespace palmora {

// One layout description file: which memory it covers and where every setting lives.
class Configuration {
public:
    Header_V001 header;
    std::vector<ConfigData> data;  // in processing order

    // Every setting of the backup by name. Fails with ConfigurationError.InvalidConfiguration
    // or BackupFileError.AddressNotFound.
    // `visit`, when given, hears of every element repetition read, with its address.
    Result<ConfigValues> readData(const BackupFileInterface& backup, const SettingReadVisitor* visit = nullptr) const;

    // The bytes to write for the values, defaults where a value is missing; stores the bytes of
    // bit-field elements into the backup as well. Fails with InvalidConfiguration.
    Result<MigratedBackupData> writeData(BackupFileInterface& backup, const ConfigValues& values) const;

    // Every setting in the order the codec walks them, at the places values of their own size
    // take. Fails with InvalidConfiguration where reading would.
    Result<std::vector<LayoutSetting>> settings() const;
};

}  // namespace palmora
