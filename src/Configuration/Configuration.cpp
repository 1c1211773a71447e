#include "Configuration/Configuration.h"

#include "Configuration/ConfigurationError.h"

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

}  // namespace palmora
