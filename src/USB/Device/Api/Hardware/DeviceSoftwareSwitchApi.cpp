/*
 * Sends the two mode switch commands, which differ only in command code, title and the error used
 * when no answer comes. The public methods fill in those values and pass on to switchAsync, which
 * sends the command, or to switchSync, which blocks around switchAsync. Progress is a single step:
 * it goes to 1 on success and is not reported on failure.
 */
#include "USB/Device/Api/Hardware/DeviceSoftwareSwitchApi.h"

#include "USB/Device/Api/SyncCall.h"
#include "USB/Device/DeviceError.h"

namespace palmora {

// The command carries no payload, and an answer without an error counts as success whatever data
// it holds. With no time-out given, the base class applies its 5 s default.
void DeviceSoftwareSwitchApi::switchAsync(uint8_t modId, const char* title, const CancellationTokenPtr& token,
                                          ProgressCallback progress, std::function<void(Result<bool>)> completion) {
    auto command = std::make_shared<DeviceCommand>(modId, std::nullopt, std::nullopt, title);
    sendCommandWithTimeoutAsync(
        command, token, std::nullopt,
        [progress = std::move(progress), completion = std::move(completion)](Result<DeviceCommandResponse> answer) {
            if (!answer.ok()) {
                completion(answer.error());
                return;
            }
            // The completion runs before the progress, so a caller must still accept the progress
            // value after it has been told of success.
            completion(true);
            if (progress) progress(1.0);
        });
}

// Blocks until switchAsync completes or the wait ends. The two noResult arguments describe only
// the second case; an error from the command itself is returned unchanged.
Result<bool> DeviceSoftwareSwitchApi::switchSync(uint8_t modId, const char* title, const CancellationTokenPtr& token,
                                                 ProgressCallback progress, DeviceApiError::Case noResultCase,
                                                 const char* noResultMessage) {
    // The progress is reported here, on the caller's thread, before returning: from the delivery
    // queue it could reach the caller after its next step had begun, or after a late completion.
    auto result = waitForCompletion<bool>(
        *timing(), [&](auto done) { switchAsync(modId, title, token, nullptr, std::move(done)); },
        [&]() -> Result<bool> {
            // Cancelling makes the Device drop the unanswered request, so it does not hold up the
            // next command. If the cancel itself fails, its error replaces the no-result error;
            // with a null token there is nothing to cancel and the no-result error is returned
            // directly.
            if (token) {
                auto cancelled = token->cancel();
                if (!cancelled.ok()) return cancelled.error();
            }
            return DeviceApiError::make(noResultCase, noResultMessage);
        });
    if (result.ok() && progress) progress(1.0);
    return result;
}

void DeviceSoftwareSwitchApi::startBootLoaderAsync(const CancellationTokenPtr& token, ProgressCallback progress,
                                                   std::function<void(Result<bool>)> completion) {
    switchAsync(kStartBootLoader, "Start boot loader", token, std::move(progress), std::move(completion));
}

Result<bool> DeviceSoftwareSwitchApi::startBootLoaderSync(const CancellationTokenPtr& token,
                                                          ProgressCallback progress) {
    return switchSync(kStartBootLoader, "Start boot loader", token, std::move(progress),
                      DeviceApiError::Case::BootLoaderCouldNotStarted, "Starting bootloader return no result");
}

void DeviceSoftwareSwitchApi::startApplicationAsync(const CancellationTokenPtr& token, ProgressCallback progress,
                                                    std::function<void(Result<bool>)> completion) {
    switchAsync(kStartApplication, "Start application", token, std::move(progress), std::move(completion));
}

Result<bool> DeviceSoftwareSwitchApi::startApplicationSync(const CancellationTokenPtr& token,
                                                           ProgressCallback progress) {
    return switchSync(kStartApplication, "Start application", token, std::move(progress),
                      DeviceApiError::Case::ApplicationCouldNotStarted, "Starting application return no result");
}

}  // namespace palmora
