#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Configuration/ConfigDataElement.h"

namespace palmora {

// One data item of a layout: a group of elements repeated `count` times.
class ConfigData {
public:
    std::string key;
    int64_t count = 0;
    std::optional<uint16_t> size;        // kept as described, used by no operation
    std::optional<std::string> address;  // hex text; without it `count` must be 1
    std::optional<std::vector<ConfigDataElement>> elements;

    // All repetitions and elements; errors as for the element.
    VoidResult readData(const BackupFileInterface& backup, ConfigValues& values,
                        const SettingReadVisitor* visit = nullptr) const;
    VoidResult writeData(BackupFileInterface& backup, const ConfigValues& values, MigratedBackupData& migrated) const;

private:
    template <class Step>
    VoidResult traverse(Step&& step) const;
};

}  // namespace palmora
