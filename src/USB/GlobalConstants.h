#pragma once

#include <cstdint>
#include <string>

namespace palmora {

// The system's fixed values.
struct GlobalConstants {
    static constexpr const char* isLanguageSelectedKey = "IsLanguageSelected";
    static constexpr uint16_t vendorID = 0x0403;   // FTDI
    static constexpr uint16_t productID = 0x6001;  // FT232 USB serial converter
    static constexpr uint8_t ack = 0x06;
    static constexpr uint8_t stx = 0x02;
    static constexpr uint8_t startApplication = 0x17;
    static constexpr uint8_t startBootLoader = 0xFD;
    static constexpr uint8_t memoryRead = 0x05;
    static constexpr uint8_t memoryWrite = 0x04;
    static constexpr uint8_t errorAnswer = 0xFF;
    static constexpr int32_t baudRate = 1000000;
    // Target version text of the update screen.
    static inline std::string targetVersion = "a.b.c.d";
};

}  // namespace palmora
