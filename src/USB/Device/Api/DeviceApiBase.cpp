#include "USB/Device/Api/DeviceApiBase.h"

#include <cmath>

#include "Support/AppLogger.h"
#include "Support/CompletionSlot.h"
#include "Support/Dispatch.h"
#include "Support/Timing.h"
#include "USB/Device/DeviceError.h"

namespace palmora {

namespace {

// Cancels the caller's token when the given token is cancelled; holds the caller's token weakly.
void passCancellationOn(const CancellationTokenPtr& from, const CancellationTokenPtr& callerToken) {
    WeakCancellationToken weakCaller = callerToken;
    from->registerObserver([weakCaller] {
        if (auto caller = weakCaller.lock()) (void)caller->cancel();
    });
}

}  // namespace

DeviceApiBase::DeviceApiBase(DeviceInterfacePtr device_, TimingPtr timing) : device(std::move(device_)) {
    if (!timing && device) timing = device->timing();
    _timing = timing ? std::move(timing) : Timing::standard();
}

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

    // Without a time-out of its own a command lasts as long as its caller waits for it (the
    // services' 5 s): a shorter one would drop an answer that still comes within that wait.
    const double seconds = timeout.value_or(_timing->syncWait);
    // Not a number is no time at all; a delay the clock cannot hold means no time-out.
    VoidResult scheduled = std::isnan(seconds) ? VoidResult(makeError<IntervalError>())
                                               : source->token->cancelAfter(seconds, _timing->clock);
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

    const double given = timeout.value_or(_timing->commandTimeout);
    double wait = _timing->blockingGrace;
    if (std::isfinite(given) && std::fabs(given) < Clock::kNever) {
        wait += std::trunc(given);
    } else if (!std::isnan(given)) {
        wait = Clock::kNever;
    }
    wait = std::max(0.0, wait);

    // The command lasts as long as this wait, so an answer within it is taken and none after it
    // keeps the Device busy. A negative (or not a number) time-out still fails at once.
    const double commandTimeout = given < 0 || std::isnan(given) ? given : wait;
    {
        // The answer's completion runs on this thread while it waits below.
        const auto delivering = slot->delivering();
        sendCommandWithTimeoutAsync(command, waitSource.token, commandTimeout,
                                    [slot](const DeviceCommandResult& result) { slot->fill(result); });
    }

    if (!slot->waitFor(wait, _timing->clock.get())) {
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
