#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "Support/Bytes.h"

namespace palmora {

// CRC-16/MCRF4XX: polynomial 0x1021 reflected (0x8408), initial 0xFFFF, no final XOR.
struct CRC16 {
    static uint16_t checksum(const uint8_t* data, size_t size);
    static uint16_t checksum(const Bytes& bytes) { return checksum(bytes.data(), bytes.size()); }
    // Low byte first, as appended to frames.
    static std::array<uint8_t, 2> checksumBytes(const Bytes& bytes);
    // The bit-by-bit rule the table is made from; kept for checking the table.
    static uint16_t checksumBitwise(const uint8_t* data, size_t size);
};

}  // namespace palmora
