/*
 * Carries one request from transmission to its single completion. It must be marked transmitted
 * before an acknowledgement counts, and the first result to arrive completes it, while later ones
 * are dropped. One mutex guards the flags, the callbacks and the token, but the observer and the
 * completion are started after it is released, so they can call back into the request.
 */
#include "USB/Device/RawDataRequest.h"

#include "Support/Dispatch.h"

namespace palmora {

// The queue current at construction is kept, so where a request is created decides where its
// completion is delivered.
RawDataRequest::RawDataRequest(uint8_t id_, Bytes data_, DeviceCommandPtr command_, const CancellationTokenPtr& token,
                               DeviceCommandCompletion completion)
    : id(id_),
      data(std::move(data_)),
      command(std::move(command_)),
      _cancellationToken(token),
      _commandClosure(std::move(completion)),
      _delivery(WaiterQueue::current()) {}

bool RawDataRequest::acknowledged() const {
    std::lock_guard lock(_syncQueue);
    return _acknowledged;
}

// False means the acknowledgement came before transmission and was ignored; a repeated one returns
// true without calling the observer again.
bool RawDataRequest::setAcknowledged() {
    std::function<void()> observer;
    {
        std::lock_guard lock(_syncQueue);
        if (!_transmitted) return false;
        if (_acknowledged) return true;
        _acknowledged = true;
        observer = _acknowledgedObserver;
    }
    if (observer) observer();
    return true;
}

void RawDataRequest::markTransmitted() {
    std::lock_guard lock(_syncQueue);
    _transmitted = true;
}

bool RawDataRequest::transmitted() const {
    std::lock_guard lock(_syncQueue);
    return _transmitted;
}

// An observer set after the acknowledgement is not called for it, so it has to be in place
// beforehand.
void RawDataRequest::setAcknowledgedObserver(std::function<void()> observer) {
    std::lock_guard lock(_syncQueue);
    _acknowledgedObserver = std::move(observer);
}

CancellationTokenPtr RawDataRequest::cancellationToken() const {
    std::lock_guard lock(_syncQueue);
    return _cancellationToken.lock();
}

bool RawDataRequest::isCancellationRequested() const {
    auto token = cancellationToken();
    return token && token->isCancellationRequested();
}

void RawDataRequest::completeWithResponse(const RawDataResponse& response) {
    DeviceCommandResponse answer;
    answer.modId = response.modId;
    if (response.length != 0) answer.data = response.data;
    complete(DeviceCommandResult(std::move(answer)));
}

void RawDataRequest::complete(DeviceCommandResult result) {
    DeviceCommandCompletion closure;
    {
        std::lock_guard lock(_syncQueue);
        if (_completed) return;
        _completed = true;
        _cancellationToken.reset();
        closure = std::move(_commandClosure);
        _commandClosure = nullptr;
    }
    if (!closure) return;
    Task task = [closure = std::move(closure), result = std::move(result)] { closure(result); };
    if (_delivery) {
        _delivery->post(std::move(task));
    } else {
        // With no queue noted at construction, the completion goes to the shared pool.
        ThreadPool::shared().async(std::move(task));
    }
}

bool RawDataRequest::isCompleted() const {
    std::lock_guard lock(_syncQueue);
    return _completed;
}

}  // namespace palmora
