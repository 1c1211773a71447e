#pragma once

#include <cstdint>

namespace palmora {

// Every code of the unit's serial protocol, in one place. Frames are
// STX, L, module id, packet id, payload, CRC low, CRC high; an ACK is one byte between frames.
namespace ProtocolCodes {

// ---- frame bytes
constexpr uint8_t STX = 0x02;  // first byte of every request and response frame
constexpr uint8_t ACK = 0x06;  // one byte between frames: "your frame arrived" (both directions)

// ---- module ids: byte 2 of a frame, one per service
constexpr uint8_t MemoryWrite = 0x04;       // write configuration memory (restore) or one firmware record (update)
constexpr uint8_t MemoryRead = 0x05;        // read up to 16 bytes of configuration memory (backup)
constexpr uint8_t StartApplication = 0x17;  // restart the unit into its application
constexpr uint8_t SetTime = 0x18;           // set the unit's clock: year-2000, month, day, hour, minute, second
constexpr uint8_t WhoAreYou = 0xFC;         // ask the device for its type; 0x95 is the Palmora
constexpr uint8_t StartBootLoader = 0xFD;   // restart the unit into its boot loader
constexpr uint8_t Version = 0xFE;           // boot loader, firmware and data-structure versions, micro-controller
constexpr uint8_t ErrorAnswer = 0xFF;       // the unit's error answer; its first data byte is the error code

// The commands that restart the unit; their answer may come as the restart package (packet id 0).
constexpr bool isSwitchCommand(uint8_t modId) { return modId == StartBootLoader || modId == StartApplication; }

}  // namespace ProtocolCodes
}  // namespace palmora
