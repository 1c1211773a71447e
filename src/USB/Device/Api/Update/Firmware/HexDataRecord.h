#pragma once

#include <cstdint>

#include "Support/Bytes.h"

namespace palmora {

// One data record of a firmware image, with the address parts the boot loader expects.
struct HexDataRecord {
    uint8_t extendedLinearAddress = 0;  // address bits 23..16, from the latest type-04 record
    uint16_t address = 0;               // address bits 15..0, the record's load offset
    Bytes data;

    // The record's 24-bit address.
    uint32_t fullAddress() const { return (uint32_t(extendedLinearAddress) << 16) | address; }

    bool operator==(const HexDataRecord&) const = default;
};

}  // namespace palmora
