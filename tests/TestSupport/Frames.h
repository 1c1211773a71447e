#pragma once

#include <initializer_list>

#include "USB/Device/CRC16.h"
#include "USB/Device/DeviceCommand.h"
#include "USB/Device/ProtocolCodes.h"

namespace palmora::test {

// A response frame as the unit sends it: STX, L, modId, packet id, data, CRC low, CRC high.
inline Bytes responseFrame(uint8_t modId, uint8_t packetId, const Bytes& data = {}) {
    Bytes frame;
    frame.reserve(data.size() + 6);  // built in one buffer: GCC 12 warns of a bounds overrun otherwise
    frame.push_back(ProtocolCodes::STX);
    frame.push_back(static_cast<uint8_t>(2 + data.size()));
    frame.push_back(modId);
    frame.push_back(packetId);
    frame.insert(frame.end(), data.begin(), data.end());
    const auto crc = CRC16::checksumBytes(frame);
    frame.push_back(crc[0]);
    frame.push_back(crc[1]);
    return frame;
}

inline Bytes concat(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

}  // namespace palmora::test
