#include "USB/Device/Api/ProcessSupport.h"

#include <cstdio>

#include "Configuration/ConfigurationError.h"
#include "Configuration/HexNumber.h"
#include "Support/AppLogger.h"
#include "USB/Device/Api/Hardware/DeviceSoftwareSwitchApi.h"

namespace palmora {

Result<AddressRange> readAddressRange(const Header_V001& header) {
    // The unit's addresses have 24 bits.
    const auto first = hexNumber(header.startAddress, 0xFFFFFF);
    if (!first) return ConfigurationError::invalidHeaderField("startAddress");
    const auto last = hexNumber(header.endAddress, 0xFFFFFF);
    if (!last) return ConfigurationError::invalidHeaderField("endAddress");
    return AddressRange{static_cast<uint32_t>(*first), static_cast<uint32_t>(*last)};
}

bool isStop(const ErrorPtr& error) { return error && error->as<CancellationError>(); }

bool returnToApplicationAfterStop(const DeviceInterfacePtr& device) {
    CancellationTokenSource source;
    auto started = DeviceSoftwareSwitchApi(device).startApplicationSync(source.token, nullptr);
    if (started.ok() && started.value()) {
        LOG_INFO("Stopped: the application was started again");
        return true;
    }
    LOG_WARNING("Stopped: the application could not be started again; the unit stays in its boot loader");
    return false;
}

std::string seconds(double value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.3f", value);
    return buffer;
}

}  // namespace palmora
