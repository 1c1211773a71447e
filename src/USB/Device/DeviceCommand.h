#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "Support/Bytes.h"
#include "Support/Result.h"

namespace palmora {

// A command for the unit. Shared by reference between the caller and the link.
class DeviceCommand {
public:
    // subId and data together may hold at most this many bytes: the length byte is 2 + both.
    static constexpr size_t kMaxPayload = 253;

    DeviceCommand(uint8_t modId, OptionalBytes subId, OptionalBytes data, std::string title);
    // The 16-bit subId of the memory commands, stored low byte first.
    DeviceCommand(uint8_t modId, uint16_t subId, OptionalBytes data, std::string title);

    uint8_t modId;
    OptionalBytes subId;
    OptionalBytes data;
    std::string title;

    size_t payloadSize() const;
    // The request frame: STX, L, modId, packet id, subId, data, CRC low, CRC high.
    // A command whose payload does not fit the length byte is refused with
    // DeviceError.CommandTooLong instead of going out with a wrong length.
    Result<Bytes> buildFrame(uint8_t packetId) const;
};

using DeviceCommandPtr = std::shared_ptr<const DeviceCommand>;

// The unit's answer: its modId and its data bytes, absent when it sent none.
struct DeviceCommandResponse {
    uint8_t modId = 0;
    OptionalBytes data;
};

using DeviceCommandResponsePtr = std::shared_ptr<const DeviceCommandResponse>;

namespace Frame {
// Packet ids run 1..255 and then 1 again; never 0.
constexpr uint8_t nextPacketId(uint8_t id) { return id == 255 ? 1 : static_cast<uint8_t>(id + 1); }
}  // namespace Frame

}  // namespace palmora
