/*
 * Encodes the clock's local time as six bytes and sends them to the unit. setTimeAsync does both
 * steps and setTimeSync blocks around it, so a year that cannot be encoded is reported through the
 * same completion as a failed command.
 */
#include "USB/Device/Api/Hardware/TimeApi.h"

#include "Support/AppLogger.h"
#include "USB/Device/Api/SyncCall.h"
#include "USB/Device/DeviceError.h"

namespace palmora {

Result<Bytes> TimeApi::timeBytes(const QDateTime& localTime) {
    const QDate date = localTime.date();
    // For example, 2255 is sent as 255, while 2256 would give 256 and wrap to 0, the byte for
    // 2000. An invalid date has year 0 in Qt and is refused here too.
    const QTime time = localTime.time();
    // A wrapped year would set the unit to a wrong century without anyone noticing.
    if (date.year() < 2000 || date.year() > 2255) return makeError<TimeApiError>(date.year());
    return Bytes{static_cast<uint8_t>(date.year() - 2000), static_cast<uint8_t>(date.month()),
                 static_cast<uint8_t>(date.day()),         static_cast<uint8_t>(time.hour()),
                 static_cast<uint8_t>(time.minute()),      static_cast<uint8_t>(time.second())};
}

void TimeApi::setTimeAsync(const CancellationTokenPtr& token, std::function<void(Result<bool>)> completion) {
    // The clock is read when the call is made, so time the command then spends waiting is not made
    // up for. On a bad year the completion runs at once on the calling thread and nothing is sent.
    auto bytes = timeBytes(_clock().toLocalTime());
    if (!bytes.ok()) {
        completion(bytes.error());
        return;
    }
    auto command = std::make_shared<DeviceCommand>(kModId, std::nullopt, std::move(bytes).value(), "Set Time");
    sendCommandWithTimeoutAsync(command, token, std::nullopt,
                                [completion = std::move(completion)](Result<DeviceCommandResponse> answer) {
                                    if (!answer.ok()) {
                                        completion(answer.error());
                                        return;
                                    }
                                    LOG_DEBUG("Device time ok");
                                    completion(true);
                                });
}

// When the wait gives up, the caller's token is left alone; the request ends by its own time-out
// in the base class.
Result<bool> TimeApi::setTimeSync(const CancellationTokenPtr& token) {
    return waitForCompletion<bool>(
        *timing(), [&](auto done) { setTimeAsync(token, std::move(done)); },
        [] { return Result<bool>(DeviceApiError::make(DeviceApiError::Case::TimeOut, "Set time return no result")); });
}

}  // namespace palmora
