#pragma once

#include <cstdint>
#include <string>

namespace palmora {

// The system's fixed values. The protocol's codes are in USB/Device/ProtocolCodes.h.
struct GlobalConstants {
    static constexpr const char* isLanguageSelectedKey = "IsLanguageSelected";
    static constexpr uint16_t vendorID = 0x0403;   // FTDI
    static constexpr uint16_t productID = 0x6001;  // FT232 USB serial converter
    static constexpr int32_t baudRate = 1000000;
    // Target version text of the update screen.
    static inline std::string targetVersion = "a.b.c.d";
};

}  // namespace palmora
