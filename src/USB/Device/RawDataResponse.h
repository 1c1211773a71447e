#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "Support/Bytes.h"

namespace palmora {

// One response frame whose checksum was verified, as the receive parser hands it on.
struct RawDataResponse {
    uint8_t id = 0;                // packet id, frame byte 3
    uint8_t length = 0;            // the frame's length byte minus one
    uint8_t modId = 0;             // frame byte 2
    OptionalBytes data;            // frame bytes 4 .. L+1; absent (not empty) when the frame carries none
    std::array<uint8_t, 2> crc{};  // the checksum computed over the frame, low byte first
};

using RawDataResponsePtr = std::shared_ptr<const RawDataResponse>;

}  // namespace palmora
