#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>

#include "Support/Bytes.h"
#include "Support/Cancellation.h"
#include "Support/Dispatch.h"
#include "USB/Device/DeviceInterface.h"
#include "USB/Device/RawDataResponse.h"

namespace palmora {

// One framed request on its way to the unit, shared by the Device and the receive parser.
class RawDataRequest {
public:
    RawDataRequest(uint8_t id, Bytes data, DeviceCommandPtr command, const CancellationTokenPtr& token,
                   DeviceCommandCompletion completion);

    const uint8_t id;  // the packet id, byte 3 of `data`
    const Bytes data;  // the whole request frame
    const DeviceCommandPtr command;

    bool acknowledged() const;
    // Marks the unit's ACK for this request; runs the acknowledgement observer when it changes.
    // An ACK before the request was first sent cannot be for it (a late ACK of the previous
    // request's resent duplicate): it is refused, and false returned.
    bool setAcknowledged();
    // Set by the transmission just before the frame first goes out.
    void markTransmitted();
    bool transmitted() const;
    // Called (outside the request's lock) when the ACK arrives; set by the Device.
    void setAcknowledgedObserver(std::function<void()> observer);

    // The token the request was sent under, if it still exists (the request holds it weakly).
    CancellationTokenPtr cancellationToken() const;
    // A token that no longer exists counts as not cancelled.
    bool isCancellationRequested() const;

    // Success with the response's modId and data.
    void completeWithResponse(const RawDataResponse& response);
    // Runs the completion later: on the thread that waits for it when the request was made inside
    // a waiter's delivery scope (see WaiterQueue), else on the shared pool. Never on the calling
    // thread; only the first call of a request has effect.
    void complete(DeviceCommandResult result);
    bool isCompleted() const;

private:
    mutable std::mutex _syncQueue;
    WeakCancellationToken _cancellationToken;
    DeviceCommandCompletion _commandClosure;
    std::function<void()> _acknowledgedObserver;
    bool _acknowledged = false;
    bool _transmitted = false;
    bool _completed = false;
    // Where the completion runs; null for the shared pool.
    const std::shared_ptr<WaiterQueue> _delivery;
};

using RawDataRequestPtr = std::shared_ptr<RawDataRequest>;

}  // namespace palmora
