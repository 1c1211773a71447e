#include "Configuration/BackupSettings.h"

#include <cstdio>

#include "Configuration/LayoutSetting.h"

namespace palmora {

Result<BackupSettings> BackupSettings::decode(const Configuration& layout, const BackupFileInterface& backup) {
    BackupSettings decoded;
    decoded._layout = layout.header.version;
    const SettingReadVisitor visit = [&decoded](const SettingRead& read) {
        // The codec counts the item's repetitions from 1, the names from 0.
        DecodedSetting setting{settingName(read.item.key, read.repetition - 1, read.element.key, read.index),
                               read.address, read.bytes, read.fields};
        // A layout that names one setting twice (the same item twice) keeps the later reading,
        // as the codec's values do.
        const auto [at, added] = decoded._byName.emplace(setting.name, decoded._settings.size());
        if (added)
            decoded._settings.push_back(std::move(setting));
        else
            decoded._settings[at->second] = std::move(setting);
    };
    auto read = layout.readData(backup, &visit);
    if (!read.ok()) return read.error();
    return decoded;
}

const DecodedSetting* BackupSettings::find(const std::string& name) const {
    const auto at = _byName.find(name);
    return at == _byName.end() ? nullptr : &_settings[at->second];
}

std::string BackupSettings::addressText(uint64_t address) {
    char text[24];
    std::snprintf(text, sizeof text, "0x%06llX", static_cast<unsigned long long>(address));
    return text;
}

std::string BackupSettings::bytesText(const Bytes& bytes) { return joinedHex(bytes, ""); }

}  // namespace palmora
