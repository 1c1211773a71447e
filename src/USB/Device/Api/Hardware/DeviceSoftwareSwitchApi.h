#pragma once

#include <functional>

#include "Support/Cancellation.h"
#include "USB/Device/Api/DeviceApiBase.h"
#include "USB/Device/DeviceError.h"
#include "USB/Device/ProtocolCodes.h"

namespace palmora {

using ProgressCallback = std::function<void(double)>;

// Restarts the unit into its boot loader (0xFD) or starts its application (0x17).
class DeviceSoftwareSwitchApi : public DeviceApiBase {
public:
    using DeviceApiBase::DeviceApiBase;
    static constexpr uint8_t kStartBootLoader = ProtocolCodes::StartBootLoader;
    static constexpr uint8_t kStartApplication = ProtocolCodes::StartApplication;

    // The async forms hand true to the completion and then call the progress with 1, both on the
    // delivery queue. The Sync forms wait at most Timing::syncWait and call the progress on the
    // calling thread before they return true; without an answer they cancel the caller's token.
    void startBootLoaderAsync(const CancellationTokenPtr& token, ProgressCallback progress,
                              std::function<void(Result<bool>)> completion);
    Result<bool> startBootLoaderSync(const CancellationTokenPtr& token, ProgressCallback progress);
    void startApplicationAsync(const CancellationTokenPtr& token, ProgressCallback progress,
                               std::function<void(Result<bool>)> completion);
    Result<bool> startApplicationSync(const CancellationTokenPtr& token, ProgressCallback progress);

private:
    void switchAsync(uint8_t modId, const char* title, const CancellationTokenPtr& token, ProgressCallback progress,
                     std::function<void(Result<bool>)> completion);
    Result<bool> switchSync(uint8_t modId, const char* title, const CancellationTokenPtr& token,
                            ProgressCallback progress, DeviceApiError::Case noResultCase, const char* noResultMessage);
};

}  // namespace palmora
