/*
 * Builds HEX text for tests: hexRecord makes single lines and hexLines joins lines into a text,
 * ending the last one too.
 */
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>

#include "Support/Bytes.h"

namespace palmora::test {

// One Intel HEX record line with a correct byte count and checksum.
inline std::string hexRecord(uint8_t type, uint16_t offset, const Bytes& data) {
    // The count is a single byte, so data must not exceed 255 bytes; 256 would be written as 00.
    Bytes body{static_cast<uint8_t>(data.size()), static_cast<uint8_t>(offset >> 8), static_cast<uint8_t>(offset),
               type};
    body.insert(body.end(), data.begin(), data.end());
    unsigned sum = 0;
    std::string line = ":";
    for (uint8_t b : body) {
        line += hex2(b);
        sum += b;
    }
    // For 02 00 00 04 00 03 the sum is 9, giving F7. The outer mask turns 0x100 into 00 when the
    // low byte of the sum is zero.
    return line + hex2((0x100 - (sum & 0xFF)) & 0xFF);
}

inline std::string hexLines(std::initializer_list<std::string> lines, const char* end = "\n") {
    std::string text;
    for (const auto& l : lines) text += l + end;
    return text;
}

}  // namespace palmora::test
