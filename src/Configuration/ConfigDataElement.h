#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Configuration/ConfigDataElementOperation.h"
#include "Configuration/ConfigValues.h"
#include "Configuration/MigratedBackupData.h"
#include "Configuration/SettingRead.h"
#include "Support/Result.h"
#include "USB/Device/Api/Backup/File/BackupFileInterface.h"

namespace palmora {

// One value of a data item, repeated `count` times back to back.
class ConfigDataElement {
public:
    std::string key;
    int64_t count = 0;
    std::optional<uint16_t> size;        // bytes of one repetition; reading and writing need it
    std::optional<std::string> address;  // hex text; overrides the item's running address
    std::string defaultValue;            // hex byte text, written where a backup has no value
    std::vector<ConfigDataElementOperation> operations;

    // Reads every repetition into `values` and returns the bytes consumed. Fails with
    // ConfigurationError.InvalidConfiguration or BackupFileError.AddressNotFound. `visit`, when
    // given, hears of each repetition read (of `item`'s repetition `repetition`).
    Result<uint16_t> readData(const BackupFileInterface& backup, ConfigValues& values,
                              std::optional<uint64_t> runningAddress, const std::string& prefix,
                              const SettingReadVisitor* visit = nullptr, const ConfigData* item = nullptr,
                              int64_t repetition = 0) const;

    // Turns the values (or the default) into entries of `migrated` and returns the bytes
    // written. Bit-field elements are also stored into the backup's byte map.
    Result<uint16_t> writeData(BackupFileInterface& backup, const ConfigValues& values,
                               std::optional<uint64_t> runningAddress, const std::string& prefix,
                               MigratedBackupData& migrated) const;

private:
    Result<uint64_t> startAddress(std::optional<uint64_t> runningAddress) const;
    Result<Bytes> valueOrDefault(const ConfigValues& values, const std::string& valueKey) const;
    Result<uint16_t> writeBitFields(BackupFileInterface& backup, const ConfigValues& values, uint64_t address,
                                    const std::string& prefix, MigratedBackupData& migrated) const;
    Result<uint16_t> writePlain(const ConfigValues& values, uint64_t address, const std::string& prefix,
                                MigratedBackupData& migrated) const;
};

}  // namespace palmora
