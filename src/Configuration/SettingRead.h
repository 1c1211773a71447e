#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "Support/Bytes.h"

namespace palmora {

class ConfigData;
class ConfigDataElement;

// What reading found for one repetition of an element: where it lies, its bytes and, for an
// element with bit-field operations, each field's value in the order of the operations.
struct SettingRead {
    const ConfigData& item;
    int64_t repetition;  // of the item, from 1 as in the value keys
    const ConfigDataElement& element;
    int64_t index;  // of the element's repetition, from 0
    uint64_t address;
    const Bytes& bytes;
    const std::vector<std::pair<std::string, uint8_t>>& fields;
};

// Hears of each element repetition as the codec reads it, in the layout's order.
using SettingReadVisitor = std::function<void(const SettingRead&)>;

}  // namespace palmora
