#pragma once

#include <QDateTime>
#include <functional>

#include "Support/Cancellation.h"
#include "USB/Device/Api/DeviceApiBase.h"
#include "USB/Device/ProtocolCodes.h"

namespace palmora {

// The computer's clock cannot be sent: the unit's year byte holds 2000 to 2255 only.
class TimeApiError final : public Error {
public:
    explicit TimeApiError(int year_) : year(year_) {}
    const int year;
    std::string typeName() const override { return "TimeApiError"; }
    std::string caseDescription() const override { return "ClockOutOfRange(" + std::to_string(year) + ")"; }
};

// Sets the unit's clock (0x18) to the computer's local time.
class TimeApi : public DeviceApiBase {
public:
    using Clock = std::function<QDateTime()>;
    static constexpr uint8_t kModId = ProtocolCodes::SetTime;

    explicit TimeApi(std::shared_ptr<DeviceInterface> device, Clock clock = &QDateTime::currentDateTime)
        : DeviceApiBase(std::move(device)), _clock(std::move(clock)) {}

    void setTimeAsync(const CancellationTokenPtr& token, std::function<void(Result<bool>)> completion);
    Result<bool> setTimeSync(const CancellationTokenPtr& token);

    // year - 2000, month, day, hour, minute, second as plain bytes.
    static Result<Bytes> timeBytes(const QDateTime& localTime);

private:
    Clock _clock;
};

}  // namespace palmora
