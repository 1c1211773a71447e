#pragma once

#include <memory>
#include <optional>

#include "Support/Cancellation.h"
#include "USB/Device/DeviceCommand.h"
#include "USB/Device/DeviceInterface.h"

namespace palmora {

// The base of every command API: sends a command to its Device under a time-out of its own.
//
// Each command gets a command token that lives until its request ends. Its time-out is as long as
// its caller waits for it. When the time-out passes first, the command token is cancelled: that cancels the caller's
// token (never the other way) and makes the Device drop the request, so an unanswered command never keeps the Device
// from serving the next one. A dropped request gets no completion; callers bound their own wait.
class DeviceApiBase {
public:
    // Measures its time-outs by `timing`, the Device's own when none is given.
    explicit DeviceApiBase(DeviceInterfacePtr device, TimingPtr timing = nullptr);
    virtual ~DeviceApiBase() = default;

    // Returns at once. `token` may be null; `timeout` in seconds, absent means the wait of the
    // "Sync" services (5 s), which is how long every caller without a time-out waits. The completion runs at most once:
    // with the unit's answer on the thread that waits for it (a blocking caller's), or on the shared pool when
    // none waits; or at once on the calling thread with DeviceError.TimeOut when the time-out is negative (or not
    // a number); then nothing is sent.
    void sendCommandWithTimeoutAsync(const DeviceCommandPtr& command, const CancellationTokenPtr& token,
                                     std::optional<double> timeout, DeviceCommandCompletion completion) const;

    // Blocks until the answer is there, or for at most the time-out (whole seconds, 2 s when
    // absent) plus 5 s; the command's own time-out is that wait. Then
    // DeviceError.InvalidResponseData, and the caller's token is cancelled. Never call it on
    // the reader's working queue: the answer could not be parsed while it waits.
    DeviceCommandResult sendCommandWithTimeout(const DeviceCommandPtr& command, const CancellationTokenPtr& token,
                                               std::optional<double> timeout = std::nullopt) const;

    const TimingPtr& timing() const { return _timing; }
    // A stop request, checked before each command: once it is cancelled no further command is
    // sent and the completion gets CancellationError.Stopped at once. The command under way ends
    // as it would have.
    virtual void setStopToken(CancellationTokenPtr stop) { _stop = std::move(stop); }
    bool stopRequested() const { return _stop && _stop->isCancellationRequested(); }

    const DeviceInterfacePtr device;

private:
    TimingPtr _timing;
    CancellationTokenPtr _stop;
};

}  // namespace palmora
