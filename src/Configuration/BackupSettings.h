#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "Configuration/Configuration.h"
#include "Support/Bytes.h"
#include "Support/Result.h"
#include "USB/Device/Api/Backup/File/BackupFileInterface.h"

namespace palmora {

// One setting of a backup: one repetition of a layout's element, by name.
struct DecodedSetting {
    std::string name;  // "Item.rep.Element.index", both counted from 0
    uint64_t address = 0;
    Bytes bytes;
    // For an element with bit-field operations: each field's value, in the operations' order.
    std::vector<std::pair<std::string, uint8_t>> fields;

    bool operator==(const DecodedSetting&) const = default;
};

// A backup read setting by setting with one layout, through the value codec.
class BackupSettings {
public:
    // Fails as the codec's read fails (ConfigurationError.InvalidConfiguration,
    // BackupFileError.AddressNotFound).
    static Result<BackupSettings> decode(const Configuration& layout, const BackupFileInterface& backup);

    int64_t layout() const { return _layout; }
    // In the layout's order.
    const std::vector<DecodedSetting>& settings() const { return _settings; }
    // The setting of this name, or null.
    const DecodedSetting* find(const std::string& name) const;

    // "0x000010"
    static std::string addressText(uint64_t address);
    // "0B1C", upper-case, no separator.
    static std::string bytesText(const Bytes& bytes);

private:
    int64_t _layout = 0;
    std::vector<DecodedSetting> _settings;
    std::unordered_map<std::string, size_t> _byName;
};

}  // namespace palmora
