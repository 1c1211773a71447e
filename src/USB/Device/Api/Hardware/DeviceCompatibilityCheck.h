#pragma once

#include <memory>
#include <optional>

#include "Configuration/ConfigurationLoaderInterface.h"
#include "USB/Device/Api/Hardware/DeviceInfo.h"
#include "USB/Device/Api/Hardware/WhoAreYouApi.h"
#include "USB/Device/DeviceInterface.h"

namespace palmora {

// The grade of a unit and, unless it is Invalid, the versions it reported.
struct DeviceCompatiblityResult {
    std::optional<VersionInfo> version;
    DeviceStatus deviceStatus = DeviceStatus::Invalid;
    // What the unit said it is; absent when it did not answer WhoAreYou.
    std::optional<IAm> iAm;
};

std::string toString(DeviceStatus status);
std::string toString(IntegratedMicroController controller);

class DeviceCompatibilityCheckInterface {
public:
    virtual ~DeviceCompatibilityCheckInterface() = default;
    // Identifies the unit and grades it against the newest layout; blocks for up to about
    // ten seconds, so it runs on a worker thread.
    virtual DeviceCompatiblityResult checkDeviceSync(const std::shared_ptr<DeviceInterface>& device) = 0;
};

class DeviceCompatibilityCheck final : public DeviceCompatibilityCheckInterface {
public:
    explicit DeviceCompatibilityCheck(std::shared_ptr<ConfigurationLoaderInterface> configurationLoader)
        : _configurationLoader(std::move(configurationLoader)) {}

    DeviceCompatiblityResult checkDeviceSync(const std::shared_ptr<DeviceInterface>& device) override;

    // The grade of a version against a layout header, without any device traffic.
    static DeviceCompatiblityResult grade(const VersionInfo& version, const Header_V001& header);

private:
    std::shared_ptr<ConfigurationLoaderInterface> _configurationLoader;
};

}  // namespace palmora
