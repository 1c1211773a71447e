#pragma once

#include "USB/Device/Api/Hardware/VersionInfo.h"

namespace palmora {

// The grade a connected unit gets from the compatibility check.
enum class DeviceStatus { Invalid, Valid, InvalidUc, OnlyBackup };

// What the compatibility check learned about a unit; read by the screens and the layout lookup.
class DeviceInfoInterface {
public:
    virtual ~DeviceInfoInterface() = default;
    virtual VersionInfo version() const = 0;
    virtual DeviceStatus deviceStatus() const = 0;
};

class DeviceInfo final : public DeviceInfoInterface {
public:
    DeviceInfo(VersionInfo version, DeviceStatus deviceStatus) : _version(version), _deviceStatus(deviceStatus) {}

    VersionInfo version() const override { return _version; }
    DeviceStatus deviceStatus() const override { return _deviceStatus; }

private:
    VersionInfo _version;
    DeviceStatus _deviceStatus;
};

}  // namespace palmora
