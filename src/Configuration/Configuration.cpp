#include "Configuration/Configuration.h"

#include "Configuration/ConfigurationError.h"
#include "Configuration/HexNumber.h"

namespace palmora {

namespace {

// The unit's memory has 24 address bits; a layout cannot describe more places than that.
constexpr uint64_t kAddressSpace = uint64_t{1} << 24;

// Whether walking the layout stays within the address space: every repetition of an element
// counts at least one place, even with size 0, so a huge count ends here at once instead of in a
// loop of minutes and gigabytes.
bool fitsAddressSpace(const Configuration& configuration) {
    uint64_t total = 0;
    for (const auto& item : configuration.data) {
        if (item.count < 1 || !item.elements) continue;
        uint64_t perRepetition = 0;
        for (const auto& element : *item.elements) {
            if (element.count < 1) continue;
            const uint64_t count = static_cast<uint64_t>(element.count);
            if (count > kAddressSpace) return false;
            perRepetition += count * std::max<uint64_t>(element.size.value_or(0), 1);
            if (perRepetition > kAddressSpace) return false;
        }
        // An item without "Adr" is walked once (or refused).
        const uint64_t repetitions = item.address ? static_cast<uint64_t>(item.count) : 1;
        if (repetitions > kAddressSpace) return false;
        total += repetitions * std::max<uint64_t>(perRepetition, 1);
        if (total > kAddressSpace) return false;
    }
    return true;
}

}  // namespace

Result<ConfigValues> Configuration::readData(const BackupFileInterface& backup, const SettingReadVisitor* visit) const {
    if (!fitsAddressSpace(*this)) return ConfigurationError::invalidConfiguration();
    ConfigValues values;
    for (const auto& item : data) {
        auto done = item.readData(backup, values, visit);
        if (!done) return done.error();
    }
    return values;
}

Result<MigratedBackupData> Configuration::writeData(BackupFileInterface& backup, const ConfigValues& values) const {
    if (!fitsAddressSpace(*this)) return ConfigurationError::invalidConfiguration();
    MigratedBackupData migrated;
    for (const auto& item : data) {
        auto done = item.writeData(backup, values, migrated);
        if (!done) return done.error();
    }
    return migrated;
}

Result<std::vector<LayoutSetting>> Configuration::settings() const {
    if (!fitsAddressSpace(*this)) return ConfigurationError::invalidConfiguration();
    std::vector<LayoutSetting> settings;
    for (const auto& item : data) {
        // The item walk of the codec: its "Adr" starts the running address, without one it is
        // walked once.
        std::optional<uint64_t> running;
        int64_t repetitions = item.count;
        if (item.address) {
            running = hexNumber<uint64_t>(*item.address);
        } else {
            if (item.count != 1) return ConfigurationError::invalidConfiguration();
            repetitions = 1;
        }
        if (repetitions >= 1 && !item.elements) return ConfigurationError::invalidConfiguration();
        for (int64_t i = 0; i < repetitions; ++i) {
            for (const auto& element : *item.elements) {
                std::optional<uint64_t> start = running;
                if (element.address)
                    if (auto own = hexNumber<uint64_t>(*element.address)) start = *own;
                if (!start || !element.size) return ConfigurationError::invalidConfiguration();
                if (element.count < 1) continue;
                std::vector<std::string> fields;
                for (const auto& operation : element.operations) fields.push_back(operation.key);
                const Bytes defaultValue = hexBytes(element.defaultValue);
                const uint16_t size = *element.size;
                for (int64_t j = 0; j < element.count; ++j) {
                    settings.push_back(
                        {settingName(item.key, i, element.key, j),
                         item.key + "." + std::to_string(i + 1) + "." + element.key + "." + std::to_string(j),
                         *start + static_cast<uint64_t>(j) * size, size, fields, defaultValue});
                }
                if (running) *running += static_cast<uint64_t>(element.count) * size;
            }
        }
    }
    return settings;
}

}  // namespace palmora
