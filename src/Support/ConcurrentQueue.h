/*
 * Guards a deque with one mutex; taking from an empty queue returns nothing at once instead of
 * waiting for an item.
 */
#pragma once

#include <deque>
#include <mutex>
#include <optional>

namespace palmora {

// First in, first out, safe from any thread.
template <class T>
class ConcurrentQueue {
public:
    void enqueue(T item) {
        std::lock_guard lock(_queue);
        _list.push_back(std::move(item));
    }
    std::optional<T> dequeue() {
        std::lock_guard lock(_queue);
        if (_list.empty()) return std::nullopt;
        T item = std::move(_list.front());
        _list.pop_front();
        return item;
    }
    // A snapshot: other threads may change the size before the caller acts on it.
    size_t count() const {
        std::lock_guard lock(_queue);
        return _list.size();
    }

private:
    mutable std::mutex _queue;
    std::deque<T> _list;
};

}  // namespace palmora
