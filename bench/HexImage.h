#pragma once

#include <cstdint>
#include <string>

#include "Support/Bytes.h"

namespace palmora::bench {

// An Intel HEX image of about `bytes` characters: 16-byte data records from address 0 upwards
// (an extended linear address record at each 64 KiB), none of them empty flash, and the end record.
inline std::string hexImage(size_t bytes) {
    std::string text;
    text.reserve(bytes + 64);
    auto record = [&text](uint8_t type, uint16_t offset, const Bytes& data) {
        unsigned sum = data.size() + (offset >> 8) + (offset & 0xFF) + type;
        text += ':' + hex2(data.size()) + hex2(offset >> 8) + hex2(offset & 0xFF) + hex2(type);
        for (uint8_t b : data) text += hex2(b), sum += b;
        text += hex2((0x100 - (sum & 0xFF)) & 0xFF) + "\r\n";
    };
    Bytes data(16);
    for (uint32_t address = 0; text.size() < bytes; address += 16) {
        if ((address & 0xFFFF) == 0) record(0x04, 0, {0x00, static_cast<uint8_t>(address >> 16)});
        for (size_t k = 0; k < data.size(); ++k) data[k] = static_cast<uint8_t>(address + k);
        record(0x00, static_cast<uint16_t>(address), data);
    }
    record(0x01, 0, {});
    return text;
}

}  // namespace palmora::bench
