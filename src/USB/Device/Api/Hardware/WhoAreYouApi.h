#pragma once

#include <functional>

#include "Support/Cancellation.h"
#include "USB/Device/Api/DeviceApiBase.h"
#include "USB/Device/ProtocolCodes.h"

namespace palmora {

// What the device says it is.
enum class IAm { NotSure, Q8M3 };
std::string toString(IAm iAm);

// Asks the device for its type (WhoAreYou, 0xFC) through the command layer.
class WhoAreYouApi : public DeviceApiBase {
public:
    using DeviceApiBase::DeviceApiBase;
    static constexpr uint8_t kModId = ProtocolCodes::WhoAreYou;
    // The first answer byte of the supported unit.
    static constexpr uint8_t kPalmoraType = 0x95;

    void whoAreYouAsync(const CancellationTokenPtr& token, std::function<void(Result<IAm>)> completion);
    Result<IAm> whoAreYouSync(const CancellationTokenPtr& token);

    static Result<IAm> interpret(const Result<DeviceCommandResponse>& answer);
};

}  // namespace palmora
