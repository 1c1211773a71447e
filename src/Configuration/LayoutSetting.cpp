/*
 * Builds the dotted names by which a layout's settings are shown and the keys under which their
 * values are stored.
 */
#include "Configuration/LayoutSetting.h"

namespace palmora {

std::vector<std::string> LayoutSetting::valueKeys() const {
    // A bit-field setting has nothing under valueKey alone: with "Radio.1.Channel.0" and a field
    // "Low" the key is "Radio.1.Channel.0.Low".
    if (fields.empty()) return {valueKey};
    std::vector<std::string> keys;
    keys.reserve(fields.size());
    for (const auto& field : fields) keys.push_back(valueKey + "." + field);
    return keys;
}

std::string settingName(std::string_view item, int64_t repetition, std::string_view element, int64_t index) {
    std::string name;
    name.reserve(item.size() + element.size() + 8);
    name.append(item).append(".").append(std::to_string(repetition)).append(".");
    name.append(element).append(".").append(std::to_string(index));
    return name;
}

}  // namespace palmora
