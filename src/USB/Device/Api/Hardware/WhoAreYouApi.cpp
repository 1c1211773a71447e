/*
 * Asks the unit for its type and reduces the answer to IAm, with interpret as the one place where
 * both call forms judge the answer.
 */
#include "USB/Device/Api/Hardware/WhoAreYouApi.h"

#include "USB/Device/Api/SyncCall.h"
#include "USB/Device/DeviceError.h"

namespace palmora {

std::string toString(IAm iAm) { return iAm == IAm::Q8M3 ? "Q8M3" : "NotSure"; }

Result<IAm> WhoAreYouApi::interpret(const Result<DeviceCommandResponse>& answer) {
    if (!answer.ok()) return answer.error();
    const auto& data = answer.value().data;
    // An empty answer is a result, not an error: the unit did respond, and the compatibility check
    // then closes the port instead of logging a failed query.
    if (!data || data->empty()) return IAm::NotSure;
    // Only the first byte decides; further bytes are ignored.
    return (*data)[0] == kPalmoraType ? IAm::Q8M3 : IAm::NotSure;
}

void WhoAreYouApi::whoAreYouAsync(const CancellationTokenPtr& token, std::function<void(Result<IAm>)> completion) {
    auto command = std::make_shared<DeviceCommand>(kModId, std::nullopt, std::nullopt, "WhoAreYou");
    sendCommandWithTimeoutAsync(
        command, token, std::nullopt,
        [completion = std::move(completion)](Result<DeviceCommandResponse> answer) { completion(interpret(answer)); });
}

Result<IAm> WhoAreYouApi::whoAreYouSync(const CancellationTokenPtr& token) {
    return waitForCompletion<IAm>(
        *timing(), [&](auto done) { whoAreYouAsync(token, std::move(done)); },
        [] { return Result<IAm>(DeviceApiError::make(DeviceApiError::Case::TimeOut, "WhoAreYou return no result")); });
}

}  // namespace palmora
