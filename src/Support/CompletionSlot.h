#pragma once

#include <memory>
#include <mutex>
#include <optional>

#include "Support/Dispatch.h"

namespace palmora {

// The blocking wait on an asynchronous completion: the completion fills the slot on its thread,
// the caller waits for it with a time limit. The first result counts; one that comes after the
// wait has ended lands in a slot that nobody reads any more (hold the slot in a shared_ptr).
//
// Requests made on the calling thread inside `delivering()` hand their completion to the waiting
// thread itself, which runs it while it waits (see WaiterQueue): one wake-up per result.
template <class T>
class CompletionSlot {
public:
    void fill(T value) {
        {
            std::lock_guard lock(_mutex);
            if (!_value) _value.emplace(std::move(value));
        }
        _queue->notify();
    }
    // While the returned scope lives, requests made on this thread deliver to this slot's waiter.
    WaiterQueue::Scope delivering() const { return WaiterQueue::Scope(_queue); }
    // True when filled within `seconds` (on `clock`, the real one when absent). Called once.
    bool waitFor(double seconds, const Clock* clock = nullptr) {
        if (!clock) clock = Clock::steady().get();
        return _queue->serveUntil(*clock, clock->deadlineAfter(seconds), [this] {
            std::lock_guard lock(_mutex);
            return _value.has_value();
        });
    }
    // The result, when one came.
    std::optional<T> take() {
        std::lock_guard lock(_mutex);
        return std::move(_value);
    }

private:
    std::mutex _mutex;
    std::optional<T> _value;
    const std::shared_ptr<WaiterQueue> _queue = std::make_shared<WaiterQueue>();
};

}  // namespace palmora
