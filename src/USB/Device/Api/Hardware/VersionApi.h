#pragma once

#include <functional>
#include <memory>

#include "Support/Cancellation.h"
#include "USB/Device/Api/Hardware/VersionInfo.h"
#include "USB/Device/DeviceInterface.h"
#include "USB/Device/ProtocolCodes.h"

namespace palmora {

// Asks the unit for its versions (Version, 0xFE) straight through the Device, without the
// command layer: cancelling the token drops the request while it still waits.
class VersionApi {
public:
    explicit VersionApi(std::shared_ptr<DeviceInterface> device_) : device(std::move(device_)) {}
    static constexpr uint8_t kModId = ProtocolCodes::Version;
    static constexpr size_t kAnswerLength = 10;

    void versionAsync(const CancellationTokenPtr& token, std::function<void(Result<VersionInfo>)> completion);
    Result<VersionInfo> versionSync(const CancellationTokenPtr& token);

    static Result<VersionInfo> interpret(const Result<DeviceCommandResponse>& answer);

    const std::shared_ptr<DeviceInterface> device;
};

}  // namespace palmora
