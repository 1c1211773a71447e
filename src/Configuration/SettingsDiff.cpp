#include "Configuration/SettingsDiff.h"

namespace palmora {

SettingsDiff SettingsDiff::compare(const BackupSettings& a, const BackupSettings& b) {
    SettingsDiff diff;
    for (const auto& setting : a.settings()) {
        const DecodedSetting* other = b.find(setting.name);
        if (!other)
            diff.onlyInA.push_back(setting.name);
        else if (other->bytes != setting.bytes)
            diff.differences.push_back({setting, *other});
    }
    for (const auto& setting : b.settings())
        if (!a.find(setting.name)) diff.onlyInB.push_back(setting.name);
    return diff;
}

}  // namespace palmora
