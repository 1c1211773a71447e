#include "Configuration/ConfigData.h"

#include "Configuration/ConfigurationError.h"
#include "Configuration/HexNumber.h"

namespace palmora {

namespace {
constexpr int64_t kMaximumRepetitions = int64_t{1} << 24;  // the unit's 24-bit address space
}  // namespace

// Reading and writing walk an item alike: `step(element, runningAddress, prefix, repetition)`
// returns the bytes the element consumed or wrote, which advance the running address.
template <class Step>
VoidResult ConfigData::traverse(Step&& step) const {
    std::optional<uint64_t> runningAddress;
    int64_t repetitions = count;
    if (address) {
        runningAddress = hexNumber<uint64_t>(*address);
    } else {
        if (count != 1) return ConfigurationError::invalidConfiguration();
        repetitions = 1;
    }
    if (repetitions >= 1 && !elements) return ConfigurationError::invalidConfiguration();
    // More repetitions than the unit has addresses cannot describe its memory; they would only
    // loop for ages.
    if (repetitions > kMaximumRepetitions) return ConfigurationError::invalidConfiguration();
    // Repetitions without elements do nothing.
    if (elements && elements->empty()) return {};
    for (int64_t i = 1; i <= repetitions; ++i) {
        const std::string prefix = key + "." + std::to_string(i);
        for (const auto& element : *elements) {
            Result<uint16_t> done = step(element, runningAddress, prefix, i);
            if (!done) return done.error();
            if (runningAddress) *runningAddress += done.value();
        }
    }
    return {};
}

VoidResult ConfigData::readData(const BackupFileInterface& backup, ConfigValues& values,
                                const SettingReadVisitor* visit) const {
    return traverse(
        [&](const ConfigDataElement& element, std::optional<uint64_t> running, const std::string& prefix,
            int64_t repetition) { return element.readData(backup, values, running, prefix, visit, this, repetition); });
}

VoidResult ConfigData::writeData(BackupFileInterface& backup, const ConfigValues& values,
                                 MigratedBackupData& migrated) const {
    return traverse([&](const ConfigDataElement& element, std::optional<uint64_t> running, const std::string& prefix,
                        int64_t) { return element.writeData(backup, values, running, prefix, migrated); });
}

}  // namespace palmora
