#pragma once

#include <mutex>
#include <optional>

#include "Support/Dispatch.h"

namespace palmora {

// The blocking wait on an asynchronous completion: the completion fills the slot on its thread,
// the caller waits for it with a time limit. The first result counts; one that comes after the
// wait has ended lands in a slot that nobody reads any more (hold the slot in a shared_ptr).
template <class T>
class CompletionSlot {
public:
    void fill(T value) {
        {
            std::lock_guard lock(_mutex);
            if (!_value) _value.emplace(std::move(value));
        }
        _done.signal();
    }
    // True when filled within `seconds` (on `clock`, the real one when absent).
    bool waitFor(double seconds, const Clock* clock = nullptr) { return _done.waitFor(seconds, clock); }
    // The result, when one came.
    std::optional<T> take() {
        std::lock_guard lock(_mutex);
        return std::move(_value);
    }

private:
    std::mutex _mutex;
    std::optional<T> _value;
    TimedSemaphore _done;
};

}  // namespace palmora
