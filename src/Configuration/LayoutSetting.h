#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "Support/Bytes.h"

namespace palmora {

// One setting of a layout: one repetition of one element, a bit-field element with all its fields.
struct LayoutSetting {
    std::string name;                 // settingName(): "Radio.0.Channel.0"
    std::string valueKey;             // the codec's key of the value (the item counted from 1): "Radio.1.Channel.0"
    uint64_t address = 0;             // where the layout keeps its first byte
    uint16_t size = 0;                // its bytes
    std::vector<std::string> fields;  // the keys of its bit fields; empty for a plain element
    Bytes defaultValue;

    bool bitField() const { return !fields.empty(); }
    // The codec's keys this setting's value is stored under: its own, or one per field.
    std::vector<std::string> valueKeys() const;
};

// The name people and scripts see for one setting: item, its repetition, element, its index, all
// counted from 0 ("Timer.3.Mode.0").
std::string settingName(std::string_view item, int64_t repetition, std::string_view element, int64_t index);

}  // namespace palmora
