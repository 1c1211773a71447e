#include "USB/Device/Api/DeviceApiBase.h"

#include <cmath>

#include "Support/AppLogger.h"
#include "Support/CompletionSlot.h"
#include "Support/Dispatch.h"
#include "Support/Timing.h"
#include "USB/Device/DeviceError.h"

namespace palmora {

namespace {

// Longer delays than this are taken as "no time-out": the clocks below cannot represent them.
constexpr double kLongestDelay = 1e9;

// Cancels the caller's token when the given token is cancelled; holds the caller's token weakly.
void passCancellationOn(const CancellationTokenPtr& from, const CancellationTokenPtr& callerToken) {
    WeakCancellationToken weakCaller = callerToken;
    from->registerObserver([weakCaller] {
        if (auto caller = weakCaller.lock()) (void)caller->cancel();
    });
}

}  // namespace

DeviceApiBase::DeviceApiBase(DeviceInterfacePtr device_) : device(std::move(device_)) {}

void DeviceApiBase::sendCommandWithTimeoutAsync(const DeviceCommandPtr& command, const CancellationTokenPtr& token,
                                                std::optional<double> timeout,
                                                DeviceCommandCompletion completion) const {
    if (stopRequested()) {
        LOG_INFO("Command " + command->title + " not sent: the run was asked to stop");
        if (completion) completion(DeviceCommandResult(makeError<CancellationError>()));
        return;
    }
    if (AppLogger::isDebugEnabled()) {
        LOG_DEBUG("Start sending command " + command->title + " to device " + device->description());
    }
    auto source = std::make_shared<CancellationTokenSource>();
    passCancellationOn(source->token, token);

    const double seconds = timeout.value_or(Timing::commandTimeout.load());
    VoidResult scheduled;
    if (std::isnan(seconds)) {
        scheduled = makeError<IntervalError>();
    } else if (seconds <= kLongestDelay) {
        scheduled = source->token->cancelAfter(seconds);
    }
    if (!scheduled.ok()) {
        if (scheduled.errorAs<IntervalError>()) {
            if (completion) completion(DeviceCommandResult(DeviceError::timeOut()));
        } else {
            LOG_ERROR("Unknown execution error " + describe(scheduled.error()));
        }
        return;
    }
    // The completion owns the command source, so the command token (and its time-out) lives as
    // long as the request does, and no longer.
    device->sendCommandAsync(command, source->token,
                             [source, completion = std::move(completion)](const DeviceCommandResult& result) {
                                 if (completion) completion(result);
                             });
}

DeviceCommandResult DeviceApiBase::sendCommandWithTimeout(const DeviceCommandPtr& command,
                                                          const CancellationTokenPtr& token,
                                                          std::optional<double> timeout) const {
    auto slot = std::make_shared<CompletionSlot<DeviceCommandResult>>();

    CancellationTokenSource waitSource;
    passCancellationOn(waitSource.token, token);

    // The command gets the caller's time-out, so a longer one is not cut short by the default.
    sendCommandWithTimeoutAsync(command, waitSource.token, timeout, [slot](const DeviceCommandResult& result) {
        slot->fill(result);
    });

    const double given = timeout.value_or(Timing::commandTimeout.load());
    double wait = Timing::blockingGrace.load();
    if (std::isfinite(given) && std::fabs(given) <= kLongestDelay) {
        wait += std::trunc(given);
    } else if (!std::isnan(given)) {
        wait = kLongestDelay;
    }
    if (!slot->waitFor(std::max(0.0, wait))) {
        (void)waitSource.cancel();
        // When the command's own time-out is cancelling the wait token on another thread at this
        // moment, the line above returns before that passes on: the caller's token must be
        // cancelled when we return.
        if (token) (void)token->cancel();
    }

    if (auto result = slot->take()) return std::move(*result);
    return DeviceError::invalidResponseData();
}

}  // namespace palmora
