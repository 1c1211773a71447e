#pragma once

#include <cstdint>
#include <string>

namespace palmora {

// One bit field of an element whose bytes form a big-endian integer.
struct ConfigDataElementOperation {
    std::string key;
    // Bit position of the field's lowest bit; negative values shift the other way.
    int64_t shift = 0;
    // Hex text of the mask applied after shifting when reading.
    std::string bitMaskFilter;
};

}  // namespace palmora
