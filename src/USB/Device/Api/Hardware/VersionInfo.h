#pragma once

#include <cstdint>
#include <optional>

namespace palmora {

// The micro-controller a unit carries, by Renesas part number. The raw value is also a bit
// pattern: the compatibility check ANDs it with a layout's micro-controller mask.
enum class IntegratedMicroController : uint8_t {
    UC_ID_R5F100GL = 0,
    UC_ID_R5F104GL = 1,
    UC_ID_R5F104GK = 2,
    UC_ID_R5F104GJ = 3,
    UNKNOWN = 4,
};

// The case of a raw value 0..4; nothing for 5 and above.
inline std::optional<IntegratedMicroController> integratedMicroControllerFromRawValue(uint8_t rawValue) {
    if (rawValue > static_cast<uint8_t>(IntegratedMicroController::UNKNOWN)) return std::nullopt;
    return static_cast<IntegratedMicroController>(rawValue);
}

inline uint8_t rawValue(IntegratedMicroController controller) { return static_cast<uint8_t>(controller); }

// What a unit's Version answer says about its boot loader, firmware and hardware.
struct VersionInfo {
    uint16_t bootLoaderBuild = 0;
    uint8_t bootLoader = 0;
    uint16_t firmwareBuild = 0;  // compared with a layout's firmware build
    uint8_t firmware = 0;
    uint8_t dataStructure = 0;
    uint8_t dataStructureEE = 0;
    uint8_t hardwareRevision = 0;
    IntegratedMicroController integratedMicroController = IntegratedMicroController::UNKNOWN;

    bool operator==(const VersionInfo&) const = default;
};

}  // namespace palmora
