#pragma once

#include <vector>

#include "Configuration/Configuration.h"
#include "USB/Device/Api/Hardware/DeviceInfo.h"

namespace palmora {

// Where every user gets the memory layouts from.
class ConfigurationLoaderInterface {
public:
    virtual ~ConfigurationLoaderInterface() = default;

    // All layouts by ascending version; the last one is the newest. Fails with a
    // ConfigurationError (DecodingError, MissingConfigurationInBundle).
    virtual Result<std::vector<Configuration>> loadConfigurations() = 0;

    // The layout whose firmware build equals the unit's, else the newest.
    virtual Result<Configuration> findConfiguration(const DeviceInfoInterface& deviceInfo) = 0;
};

}  // namespace palmora
