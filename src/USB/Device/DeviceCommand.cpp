/*
 * Turns one command for the unit into the bytes of its request frame. Either constructor leaves
 * subId as optional bytes, so framing has a single form to handle.
 */
#include "USB/Device/DeviceCommand.h"

#include "USB/Device/CRC16.h"
#include "USB/Device/DeviceError.h"
#include "USB/Device/ProtocolCodes.h"

namespace palmora {

DeviceCommand::DeviceCommand(uint8_t modId_, OptionalBytes subId_, OptionalBytes data_, std::string title_)
    : modId(modId_), subId(std::move(subId_)), data(std::move(data_)), title(std::move(title_)) {}

// A subId of 0x1234 becomes the bytes 34 12.
DeviceCommand::DeviceCommand(uint8_t modId_, uint16_t subId_, OptionalBytes data_, std::string title_)
    : modId(modId_),
      subId(Bytes{static_cast<uint8_t>(subId_ & 0xFF), static_cast<uint8_t>(subId_ >> 8)}),
      data(std::move(data_)),
      title(std::move(title_)) {}

size_t DeviceCommand::payloadSize() const { return (subId ? subId->size() : 0) + (data ? data->size() : 0); }

Result<Bytes> DeviceCommand::buildFrame(uint8_t packetId) const {
    const size_t payload = payloadSize();
    if (payload > kMaxPayload) return DeviceError::commandTooLong(payload);
    Bytes frame;
    frame.reserve(payload + 6);
    frame.push_back(ProtocolCodes::STX);
    frame.push_back(static_cast<uint8_t>(2 + payload));
    frame.push_back(modId);
    frame.push_back(packetId);
    if (subId) frame.insert(frame.end(), subId->begin(), subId->end());
    if (data) frame.insert(frame.end(), data->begin(), data->end());
    // The checksum covers everything from STX on, so it is taken before its own two bytes are
    // appended. With 3 payload bytes L is 5 and the CRC spans 7 bytes, the same L + 2 that
    // DeviceDataReader checks in an answer.
    const auto crc = CRC16::checksumBytes(frame);
    frame.push_back(crc[0]);
    frame.push_back(crc[1]);
    return frame;
}

}  // namespace palmora
