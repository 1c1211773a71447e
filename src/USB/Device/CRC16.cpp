/*
 * Computes a 16-bit checksum two ways that must agree: a byte at a time through a table built at
 * compile time, and bit by bit.
 */
#include "USB/Device/CRC16.h"

namespace palmora {

namespace {
constexpr uint16_t kReflectedPolynomial = 0x8408;
constexpr uint16_t kInitialValue = 0xFFFF;

constexpr std::array<uint16_t, 256> makeTable() {
    std::array<uint16_t, 256> table{};
    for (unsigned byte = 0; byte < 256; ++byte) {
        uint16_t reg = static_cast<uint16_t>(byte);
        // Eight shifts, one per bit: byte 1 becomes 0x8408 first and ends as 0x1189.
        for (int bit = 0; bit < 8; ++bit)
            reg =
                (reg & 1) ? static_cast<uint16_t>((reg >> 1) ^ kReflectedPolynomial) : static_cast<uint16_t>(reg >> 1);
        table[byte] = reg;
    }
    return table;
}
constexpr auto kTable = makeTable();
}  // namespace

uint16_t CRC16::checksum(const uint8_t* data, size_t size) {
    uint16_t reg = kInitialValue;
    // The low register byte XOR the data byte picks the entry: a single 0xFF gives index 0 and the
    // result 0x00FF. Empty input returns 0xFFFF.
    for (size_t i = 0; i < size; ++i) reg = static_cast<uint16_t>((reg >> 8) ^ kTable[(reg ^ data[i]) & 0xFF]);
    return reg;
}

uint16_t CRC16::checksumBitwise(const uint8_t* data, size_t size) {
    uint16_t reg = kInitialValue;
    for (size_t i = 0; i < size; ++i) {
        for (int bit = 0; bit < 8; ++bit) {
            const bool dataBit = (data[i] >> bit) & 1;
            const bool regBit = reg & 1;
            reg = static_cast<uint16_t>(reg >> 1);
            if (dataBit != regBit) reg ^= kReflectedPolynomial;
        }
    }
    return reg;
}

std::array<uint8_t, 2> CRC16::checksumBytes(const Bytes& bytes) {
    const uint16_t crc = checksum(bytes);
    return {static_cast<uint8_t>(crc & 0xFF), static_cast<uint8_t>(crc >> 8)};
}

}  // namespace palmora
